#pragma once
// Start-up and shut-down of the main window in their fixed order, without
// widgets: the window is reached through HauptfensterPort, so the order
// can be checked by a test that records the calls.

#include "monitor/einstellungen.h"
#include "monitor/monitor.h"

#include <QString>

namespace monitor {

class HauptfensterPort {
public:
    virtual ~HauptfensterPort() = default;
    virtual void zufallInitialisieren() = 0;
    virtual void farbtiefePruefen() = 0;
    virtual void titelbildLaden() = 0;
    virtual void fensterZeigen() = 0;
    virtual void hilfedateiSetzen(const QString& pfad) = 0;
    virtual bool hooksRegistrieren() = 0; // SETTHEHOOK(window, HookMessage)
    virtual void hooksEntfernen() = 0;    // UNSETTHEHOOK
    virtual void beendenAnfordern(int exitCode) = 0;
    // Information box with OK.
    virtual void meldung(const QString& text) = 0;
    // Error box (conversion and write failures).
    virtual void fehler(const QString& text) = 0;
    // On stderr: at the end of the session nobody is left to answer a box.
    virtual void stoerungAusgeben(const QString& text) = 0;
    // TInfoForm1, then TInfoForm2 with CBShowInfo preset; returns CBShowInfo.
    virtual bool willkommenZeigen(bool showInfo) = 0;
    virtual void startKnopfAnzeigen(bool aktiv) = 0;
    virtual void captionSetzen(const QString& caption) = 0;
    // Yes/No box; true for "Ja".
    virtual bool frage(const QString& text) = 0;
};

inline const QString kProgrammTitel = QStringLiteral("Z.E.B. - Lockerhand");

QString beendenFrage();      // the three-line quit question
QString hookFehlerMeldung(); // the message when the hooks cannot be installed

class Lebenszyklus {
public:
    Lebenszyklus(Monitor& monitor, const EinstellungsDatei& datei, HauptfensterPort& fenster, QString hilfeDatei);

    // The start-up sequence. It stops where a session end came in through a
    // nested loop (a start-up box, a welcome page).
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    // The desktop session ends: no question, settings written at once; a
    // failed write goes to stderr.
    void sitzungsEnde();
    // After a dialog: a record its OK changed is written at once, so the file
    // always holds what the close would write.
    void nachDialog();
    // The program is ending (closed, or the session ended).
    bool beendet() const { return m_beendet; }

private:
    enum class Meldeweg { Box, Stderr };
    void speichern(Meldeweg weg);
    void schreiben(Meldeweg weg);
    void hooksEntfernen();

    Monitor& m_monitor;
    const EinstellungsDatei& m_datei;
    HauptfensterPort& m_fenster;
    QString m_hilfeDatei;
    TEinstellungsDaten m_zuletztGeschrieben; // what the file holds since loading
    bool m_geladen = false;                  // before loading, the record holds no settings worth writing
    bool m_gespeichert = false;
    bool m_hooksAktiv = false;
    bool m_beendet = false;
};

} // namespace monitor
