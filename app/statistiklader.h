#pragma once
// Statistiklader: the window "Statistik" lives in a library of its own
// with the chart library behind it; this loads it the first time the
// window is asked for (the tray, the desktop entry's action, a second
// start with --statistik) and shows the one window from then on.

#include "dialogs/statistik/statistikfenster.h"

#include <QPointer>
#include <QWidget>

namespace app {

class Statistiklader {
public:
    explicit Statistiklader(statistik::StatistikKontext kontext) : m_kontext(std::move(kontext)) {}
    Statistiklader(const Statistiklader&) = delete;
    Statistiklader& operator=(const Statistiklader&) = delete;

    // Shows the window (raised where it is open already); where the library
    // cannot be loaded, says so once in German.
    void zeigen(QWidget* parent);
    QWidget* fenster() const { return m_fenster; }

private:
    statistik::StatistikKontext m_kontext;
    statistik::FensterErzeugen m_erzeugen = nullptr;
    QPointer<QWidget> m_fenster;
};

} // namespace app
