#pragma once
// Stand-ins for every service the main window takes, for the tests of the
// dialogs and of the program's whole wiring, and hook functions that count
// what they were asked. The program folder is /zeb, which exists only in
// the memory profile store.

#include "dialogs/mainform.h"
#include "platform/random.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/memoryprofilestore.h"

namespace dialoge::testing {

struct HookProtokoll {
    bool ergebnis = true; // what setting the hook answers
    int gesetzt = 0;
    int entfernt = 0;
    quint16 fenster = 0;
    quint16 nachricht = 0;
};
inline HookProtokoll g_hook;

inline bool hookSetzen(quint16 fenster, quint16 nachricht)
{
    ++g_hook.gesetzt;
    g_hook.fenster = fenster;
    g_hook.nachricht = nachricht;
    return g_hook.ergebnis;
}

inline void hookEntfernen()
{
    ++g_hook.entfernt;
}

struct Ersatzdienste {
    static inline const QString kIni = QStringLiteral("/zeb/ZEB_LOHA.INI");
    static inline const QString kHilfe = QStringLiteral("/zeb/ZEB_LOHA.HLP");
    static inline const QString kDaten = QStringLiteral("/zeb/data");

    platform::testing::FakeClock uhr;
    platform::testing::FakeBeep beep;
    platform::testing::FakeMessageBox meldungen;
    platform::testing::FakeHelpViewer hilfe;
    platform::testing::FakeDisplay anzeige;
    platform::testing::MemoryProfileStore profile;
    platform::Random zufall;

    // The services with these stand-ins; meldungen, where given, answers
    // the message boxes instead.
    HauptprogrammDienste dienste(bool (*setzen)(quint16, quint16) = hookSetzen, void (*entfernen)() = hookEntfernen,
                                 platform::MessageBox* andereMeldungen = nullptr)
    {
        return HauptprogrammDienste{
            .uhr = uhr,
            .beep = beep,
            .meldungen = andereMeldungen ? *andereMeldungen : meldungen,
            .hilfe = hilfe,
            .anzeige = anzeige,
            .profile = profile,
            .zufall = zufall,
            .einstellungsDatei = kIni,
            .hilfeDatei = kHilfe,
            .datenVerzeichnis = kDaten,
            .hookSetzen = setzen,
            .hookEntfernen = entfernen,
        };
    }
};

} // namespace dialoge::testing
