#pragma once
// TUebungForm: one exercise at a time — title, description, an animation
// of its pictures — with the catalogue's groups as tabs, navigation, random
// choice, speed bar, group notes and help. It reads the catalogue afresh on
// every lookup; it does not write the speed back into the settings (its
// caller decides that).

#include "exercises/gui/dialograhmen.h"
#include "exercises/katalog.h"
#include "monitor/programmzustand.h"

#include <QStringList>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace uebung {

class Registerleiste;

class TUebungForm final : public uebung::ZebDialog {
    Q_OBJECT
public:
    TUebungForm(UebungsKontext& kontext, QWidget* parent);
    ~TUebungForm() override;

    // The tab index of TNUebungen (the current group); -1 without groups.
    int gruppe() const;
    void setzeGruppe(int index);
    int gruppenAnzahl() const;
    int uebungNr() const { return m_uebungNr; }

    int speed() const; // position of SBSpeed, 1..5
    void setzeSpeed(int position);

    int WaehleGruppe(bool zweiteMeiden);
    void ZufallsUebung();
    void LadeUebung(int nummer, int gruppe);

    void BPrevClick();
    void BNextClick();
    void BNextUebungClick();
    void SBInfoClick();
    void BHelpClick();
    void SBSpeedChange();
    void BildTimerTimer();
    void FormActivate() override;
    void FormDeactivate() override;
    // True once every frame of the current exercise is decoded.
    bool bilderVorgeladen() const { return m_vorladen.isEmpty(); }

private:
    void baueOberflaeche();
    void TNUebungenChange(int index);
    void ZeigeBild();
    void NaechstesBildVorladen();
    void ZeigeGruppenInfo();
    QString sektion(int index) const;
    bool hatGruppen() const { return gruppenAnzahl() > 0; }

    monitor::EventAktivSperre m_sperre; // FEventAktivAlt
    UebungsKatalog m_katalog;           // UebungProfile
    bool m_initialisierung = true;
    int m_uebungNr = 1;
    int m_anzahl = 0;
    int m_bildNr = 1;

    QTimer m_bildTimer;
    QTimer m_vorladeTimer;  // one frame per idle turn of the event loop
    QStringList m_vorladen; // frames of the current exercise still to decode
    QLabel* m_lTitel = nullptr;
    QLabel* m_iUebung = nullptr;
    QToolButton* m_sbInfo = nullptr;
    QPlainTextEdit* m_mBeschreibung = nullptr;
    Registerleiste* m_tnUebungen = nullptr;
    QScrollBar* m_sbSpeed = nullptr;
    QLabel* m_hintPanel = nullptr;
};

enum class Gruppenwahl { Entspannung, Bewegung };

// What the reminder buttons do: a new exercise dialog on the relaxation group
// (the second) or a movement group (any but the second), with a random
// exercise, shown modally and destroyed. With too few groups it opens
// without choosing any.
void zeigeUebungenAusErinnerung(UebungsKontext& kontext, QWidget* parent, Gruppenwahl wahl);

// The store the catalogue lookups go through, shared by every dialog.
platform::ProfileStore& katalogSpeicher();

} // namespace uebung
