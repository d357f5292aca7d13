#pragma once
// The program's parts and how they are connected, on the services handed
// in: the shared state (the settings record and EventAktiv), the monitor,
// the main window, the reminder dialogs, the pause for a while and the tray.
// The program builds it on the desktop's services, the benchmark and the
// tests on stand-ins, so all three run the same wiring. What only a desktop
// has (the full-screen probe, the screen lock, the session, a second start)
// the program connects through the anschliessen calls. A new part is a
// member here, built and connected in the constructor.

#include "app/statistiklader.h"
#include "dialogs/infobereich.h"
#include "dialogs/mainform.h"
#include "exercises/gui/uebungsdialoge.h"
#include "exercises/gui/uebungskontext.h"
#include "monitor/monitor.h"
#include "monitor/programmzustand.h"
#include "monitor/zeitpause.h"
#include "verlauf/aufzeichnung.h"

#include <QTimer>

#include <functional>

class QGuiApplication;

namespace platform {
class ScreenLockWatcher;
class SessionEndWatcher;
class SingleInstance;
} // namespace platform

namespace app {

// What differs between an installed program and a copy beside its files.
struct Einsatz {
    // Where a user's own catalogue may lie.
    uebung::KatalogOrt katalogOrt = {};
    // The history file; empty keeps no history (the tests and benchmarks).
    QString verlaufsDatei;
};

class Verdrahtung {
public:
    explicit Verdrahtung(const dialoge::HauptprogrammDienste& dienste, const Einsatz& einsatz = {});
    Verdrahtung(const Verdrahtung&) = delete;
    Verdrahtung& operator=(const Verdrahtung&) = delete;

    // Asked only when a reminder is due: is a full-screen window in front?
    void vollbildPruefungAnschliessen(std::function<bool()> pruefung);
    // A locked screen counts as absence.
    void bildschirmsperreAnschliessen(platform::ScreenLockWatcher& sperre);
    // The end of the session (a signal or the session manager) ends the
    // program as its own close does; SIGUSR1 asks for the activity line.
    void sitzungAnschliessen(platform::SessionEndWatcher& sitzung, QGuiApplication& anwendung);
    // A second start shows this one's window, or with --statistik the
    // window "Statistik".
    void zweiterStartAnschliessen(platform::SingleInstance& instanz);

    // Shows the tray icon and starts the main window (its FormCreate).
    void starten();
    // The message loop until the program ends; its exit status.
    int laufen();

    monitor::Programmzustand& zustand() { return m_zustand; }
    monitor::Monitor& monitor() { return m_monitor; }
    uebung::UebungsKontext& kontext() { return m_kontext; }
    dialoge::TMainForm& hauptfenster() { return m_hauptfenster; }
    uebung::Erinnerungsdialoge& erinnerungen() { return m_erinnerungen; }
    monitor::ZeitPause& zeitPause() { return m_zeitPause; }
    dialoge::Infobereich& infobereich() { return m_infobereich; }
    verlauf::Aufzeichnung& verlauf() { return m_verlauf; }
    // Opens the window "Statistik" (its library is loaded the first time).
    void statistikZeigen() { m_statistik.zeigen(&m_hauptfenster); }
    QWidget* statistikFenster() const { return m_statistik.fenster(); }

private:
    // The pause's check, the history's second and the tray, once a second.
    void jedeSekunde();
    monitor::Programmzustand m_zustand;
    monitor::Monitor m_monitor;
    verlauf::Aufzeichnung m_verlauf;
    Statistiklader m_statistik;
    uebung::UebungsKontext m_kontext;
    dialoge::TMainForm m_hauptfenster;
    uebung::Erinnerungsdialoge m_erinnerungen;
    monitor::ZeitPause m_zeitPause;
    dialoge::HauptfensterAnschluss m_anschluss;
    dialoge::Infobereich m_infobereich;
    QTimer m_sekunde;
};

} // namespace app
