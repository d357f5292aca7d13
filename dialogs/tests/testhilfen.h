#pragma once
// Helpers for the widget tests of the main window and the user dialogs,
// and the fake services a main window runs on; modal dialogs are driven by
// platform::testing::ModalScript.

#include "dialogs/mainform.h"
#include "exercises/gui/uebungsdialoge.h"
#include "exercises/gui/uebungskontext.h"
#include "monitor/monitor.h"
#include "monitor/programmzustand.h"
#include "platform/gui/testing/modalscript.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/memoryprofilestore.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

using platform::testing::klicke;
using platform::testing::ModalScript;

// Waits until w is the active window for widgets and for the window system
// (shortcuts and hint handlers need both).
bool aktivAbwarten(QWidget* w);
// Sends a key to the window as a user would (through its focus widget).
void taste(QWidget* fenster, int key, Qt::KeyboardModifiers mod = Qt::NoModifier);
// The folder for screenshots, created on demand.
QString fotoOrdner();

// Fakes for every service of TMainForm, with the shared state, the monitor
// and the exercise context the composition root would hand it; the program
// folder is /zeb, which exists only in the memory profile store.
struct TestDienste {
    static inline const QString kIni = QStringLiteral("/zeb/ZEB_LOHA.INI");
    static inline const QString kHilfe = QStringLiteral("/zeb/ZEB_LOHA.HLP");

    platform::testing::FakeClock uhr;
    platform::testing::FakeBeep beep;
    platform::testing::FakeMessageBox meldungen;
    platform::testing::FakeHelpViewer hilfe;
    platform::testing::FakeDisplay anzeige;
    platform::testing::MemoryProfileStore profile;
    platform::Random zufall;
    monitor::Programmzustand zustand;
    monitor::Monitor monitor{uhr, beep, zustand};
    uebung::UebungsKontext kontext{
        zustand.Einstellungen, zustand.EventAktiv, QStringLiteral("/zeb/data"), kHilfe, hilfe, meldungen, zufall};

    dialoge::HauptprogrammDienste dienste(bool (*hookSetzen)(quint16, quint16), void (*hookEntfernen)());
    // Every reminder the monitor announces counts and closes at once.
    void erinnerungenZaehlen(int& gezeigt);
    // The real reminder dialogs, connected as the program connects them.
    void erinnerungenAnschliessen(uebung::Erinnerungsdialoge& dialoge, dialoge::TMainForm& form);
};
