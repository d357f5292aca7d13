#pragma once
// Helpers for the widget tests: a script of actions for the modal dialogs
// that open while the code under test runs, so no test blocks in exec(),
// and the fake services a main window runs on.

#include "dialogs/mainform.h"
#include "exercises/gui/uebungskontext.h"
#include "monitor/monitor.h"
#include "monitor/programmzustand.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/memoryprofilestore.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

class DialogSkript final : public QObject {
public:
    using Aktion = std::function<void(QWidget*)>;
    DialogSkript();
    ~DialogSkript() override;

    // The next modal window that appears is handed to aktion, which must
    // close it. Windows beyond the script are closed and counted.
    DialogSkript& dann(Aktion aktion);
    int offen() const { return static_cast<int>(m_aktionen.size()); }
    int unerwartet() const { return m_unerwartet; }

private:
    void pruefen();
    QTimer m_timer;
    QPointer<QWidget> m_letzter;
    std::deque<Aktion> m_aktionen;
    int m_unerwartet = 0;
};

// Waits until w is the active window for widgets and for the window system
// (shortcuts and hint handlers need both).
bool aktivAbwarten(QWidget* w);
// Presses a child button of the dialog by object name.
void klicke(QWidget* fenster, const char* name);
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
    Programmzustand zustand;
    Monitor monitor{uhr, beep, zustand};
    UebungsKontext kontext{zustand.Einstellungen, zustand.EventAktiv, QStringLiteral("/zeb/data"), kHilfe, hilfe,
                           meldungen, zufall};

    HauptprogrammDienste dienste(bool (*hookSetzen)(quint16, quint16), void (*hookEntfernen)());
    // Every reminder the monitor announces counts and closes at once.
    void erinnerungenZaehlen(int& gezeigt);
};
