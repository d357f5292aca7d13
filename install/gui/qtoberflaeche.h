#pragma once
// The run's user interface on the desktop: boxes with the language's
// buttons, the dialog's status line, the bell, the background window's
// picture, message handling between lines and blocks. It neither starts
// nor steps the run; the controller does.

#include "install/lauf/oberflaeche.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace installer {

class Hintergrundfenster;
class Installationsdialog;

class QtOberflaeche : public Oberflaeche {
public:
    QtOberflaeche(Hintergrundfenster& hintergrund, std::function<int()> sprache);

    // The dialog once it exists (status line, parent of the boxes).
    void setzeDialog(Installationsdialog* dialog);
    // Where #ICONIZE goes (the desktop services); without it nothing happens.
    void setzeMinimierer(std::function<void()> minimierer) { m_minimierer = std::move(minimierer); }
    // Replaces the real wait (tests).
    void setzeWarten(std::function<void(int)> warten) { m_warten = std::move(warten); }
    // Replaces the bell (tests).
    void setzePiep(std::function<void()> piep) { m_piep = std::move(piep); }
    // Replaces the modal box (tests); gets kind, caption and text.
    using Boxanzeige = std::function<bool(BoxArt, const QString&, const QString&)>;
    void setzeBoxanzeige(Boxanzeige anzeige) { m_boxanzeige = std::move(anzeige); }

    // The status last posted, also before the dialog exists.
    QString letzterStatus() const { return m_status; }

    bool zeigeBox(BoxArt art, const QString& titel, const QString& text) override;
    void zeigeStatus(const QString& text) override;
    void piep() override;
    bool verarbeiteNachrichten() override;
    void ladeBildDatei(const QString& linuxPfad) override;
    void ladeBildRessource(const QString& name) override;
    void zeichneHintergrund() override;
    void minimiereAndereFenster() override;
    void warteSekunden(int sekunden) override;
    // After EXITWINDOWS the run no longer refuses the end of the session.
    void erlaubeSitzungsende() override { m_sitzungsendeErlaubt = true; }
    bool sitzungsendeErlaubt() const { return m_sitzungsendeErlaubt; }

    // The box as the desktop shows it: icon by kind, buttons in the language.
    static bool modaleBox(QWidget* eltern, BoxArt art, const QString& titel, const QString& text, int sprache);

private:
    Hintergrundfenster& m_hintergrund;
    QPointer<Installationsdialog> m_dialog;
    std::function<int()> m_sprache;
    std::function<void()> m_minimierer;
    bool m_sitzungsendeErlaubt = false;
    std::function<void(int)> m_warten;
    std::function<void()> m_piep;
    Boxanzeige m_boxanzeige;
    QString m_status;
};

} // namespace installer
