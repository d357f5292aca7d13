#pragma once
// Tippschutz: a reminder that opens while the user is typing into another
// window must not take those keys. It is shown on top without the focus,
// so the keys still reach the window they were meant for, and takes the
// focus (its default button with it) once no key has come for a quiet
// spell, or at once when the user clicks it. Should a window manager hand
// it the focus anyway, keys that would press its buttons are held back
// until then; Esc still closes it, as it opens nothing. When the last key
// came is what the program counted from the input hook, never the dialog's
// own key events: without the focus it gets none.

#include "platform/clock.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace uebung {

class Tippschutz final : public QObject {
    Q_OBJECT
public:
    // A key this shortly before the showing means the user is typing.
    static constexpr qint64 kTippenMs = 5000;
    // The quiet that gives the reminder the focus, counted from its showing
    // or from the last key, whichever came later.
    static constexpr qint64 kRuheMs = 2000;

    // Guards `dialog` and becomes its child. letzteTaste tells when the last
    // key came, in milliseconds since the epoch by `uhr` (the smallest
    // value: none yet).
    Tippschutz(QWidget* dialog, const platform::Clock& uhr, std::function<qint64()> letzteTaste);

    // Whether the reminder stands without the focus, waiting for the quiet.
    bool aktiv() const { return m_aktiv; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beimZeigen();
    void pruefen();
    void fokusNehmen();
    void ohneFokus(bool ohne);
    bool imDialog(QObject* object) const;

    QWidget* m_dialog;
    const platform::Clock& m_uhr;
    std::function<qint64()> m_letzteTaste;
    QTimer m_warten;
    qint64 m_ruheAb = 0; // the showing, or a later key
    bool m_angezeigt = false;
    bool m_aktiv = false;
};

} // namespace uebung
