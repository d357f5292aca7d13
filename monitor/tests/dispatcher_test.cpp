// The one-second tick, the intervals, absence and the reminder dispatcher,
// over a simulated clock.
#include "testhelfer.h"

#include <gtest/gtest.h>

using namespace monitor;

namespace {

void nurIntervalle(TEinstellungsDaten& e, quint16 pause, quint16 uebung, bool standBy)
{
    e.MaxKlicks = e.MaxKeys = e.MaxKlicksStunde = e.MaxKeysStunde = e.MaxKlicksTag = e.MaxKeysTag = 0;
    e.SeksPauseMax = pause;
    e.SeksUebungMax = uebung;
    e.StandBy = standBy;
}

// Runs `ticks` seconds; before tick n (1-based) the user types tasten(n) keys.
void lauf(MonitorSim& sim, int ticks, const std::function<int(int)>& tasten = {})
{
    for (int n = 1; n <= ticks; ++n) {
        sim.uhr.advanceMs(1000);
        if (tasten)
            sim.tasten(tasten(n));
        sim.monitor.MainTimerTimer();
    }
}

std::function<int(int)> tippt(int von, int bis)
{
    return [=](int n) { return n >= von && n <= bis ? 1 : 0; };
}

Gezeigt pause(const QDateTime& t)
{
    return {ekPause, t, {}};
}
Gezeigt uebung(const QDateTime& t)
{
    return {ekUebung, t, {}};
}

struct Szenario {
    const char* name;
    QDateTime start;
    std::function<void(TEinstellungsDaten&)> setze;
    int ticks;
    std::function<int(int)> tasten;
    std::vector<Gezeigt> erwartet;
};

TEST(Dispatcher, WannErinnerungenErscheinen)
{
    const std::vector<Szenario> faelle{
        {"pause every 7200 ticks; the first falls on the start minute's value and waits a minute",
         um(4, 9, 5, 30),
         [](auto& e) { nurIntervalle(e, 7200, 0, false); },
         14410,
         {},
         {pause(um(4, 11, 6, 0)), pause(um(4, 13, 5, 30))}},
        {"no reminder in the minute the program started",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 10, 0, false); },
         30,
         {},
         {pause(um(4, 9, 1, 0))}},
        {"both intervals run out at one quiet tick: pause at once, exercise next minute",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 60, 60, false); },
         90,
         {},
         {pause(um(4, 9, 1, 30)), uebung(um(4, 9, 2, 0))}},
        {"both have to wait while the user types: exercise first, pause a minute later",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 60, 60, false); },
         100,
         tippt(1, 65),
         {uebung(um(4, 9, 1, 36)), pause(um(4, 9, 2, 0))}},
        {"intervals 0 switch both reminders off",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 0, 0, false); },
         20000,
         {},
         {}},
        {"exercise interval 0 leaves the pause on",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 100, 0, false); },
         200,
         {},
         {pause(um(4, 9, 2, 10)), pause(um(4, 9, 3, 50))}},
        {"pause interval 0 leaves the exercise on",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 0, 100, false); },
         200,
         {},
         {uebung(um(4, 9, 2, 10)), uebung(um(4, 9, 3, 50))}},
        {"without StandBy the intervals advance with nobody there",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 400, 0, false); },
         500,
         {},
         {pause(um(4, 9, 7, 10))}},
        {"with StandBy, 300 quiet ticks count as away and the intervals stop",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 400, 0, true); },
         2000,
         {},
         {}},
        // Ticks 1..301 count, 302..999 do not; the key before tick 1000
        // makes it count again, so the 400th counted tick is tick 1098.
        {"with StandBy, the first input after absence lets the next tick count",
         um(4, 9, 0, 30),
         [](auto& e) { nurIntervalle(e, 400, 0, true); },
         1200,
         tippt(1000, 1000),
         {pause(um(4, 9, 18, 48))}},
        {"after a whole night without input the user still counts as away",
         um(4, 18, 0, 30),
         [](auto& e) { nurIntervalle(e, 7200, 6300, true); },
         13 * 3600,
         {},
         {}},
        // 5 weighted-double keys reach MaxKeys 10 before tick 30 (09:01:00);
        // the pause due at 09:01:15 must wait for the next minute.
        {"one reminder per clock minute: a pause after a limit reminder waits",
         um(4, 9, 0, 30),
         [](auto& e) {
             nurIntervalle(e, 45, 0, false);
             e.MaxKeys = 10;
         },
         100,
         [](int n) { return n == 30 ? 5 : 0; },
         {{ekGrenze, um(4, 9, 1, 1), "10 Tastenanschlägen (10-Finger-Faktor : 2)"}, pause(um(4, 9, 2, 0))}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        MonitorSim sim(f.start);
        f.setze(sim.e());
        sim.start();
        lauf(sim, f.ticks, f.tasten);
        EXPECT_EQ(sim.reminder.gezeigt, f.erwartet);
    }
}

TEST(Dispatcher, HoeflichkeitPiepsJedenTickZeigtBeimZweitenRuhigenTick)
{
    struct Fall {
        const char* name;
        quint16 pause;
        int tippVon, tippBis;
        bool beepOnEvent;
        int piepse;
        QDateTime gezeigt;
    };
    // Pause 40 falls due at tick 40 (09:01:10): that tick beeps for the due
    // pause and for the retry, ticks 41..49 for the retry; the last key came
    // before tick 49, so tick 50 is the second quiet one.
    const std::vector<Fall> faelle{
        {"typing holds a due reminder and beeps once a tick", 40, 35, 49, false, 11, um(4, 9, 1, 20)},
        {"BeepOnEvent adds the reminder's own beep only", 40, 35, 49, true, 12, um(4, 9, 1, 20)},
        {"no beep in a minute that already had its reminder", 10, 1, 20, false, 0, um(4, 9, 1, 0)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        MonitorSim sim(um(4, 9, 0, 30));
        nurIntervalle(sim.e(), f.pause, 0, false);
        sim.e().BeepOnEvent = f.beepOnEvent;
        sim.start();
        std::vector<int> piepsBeiTick;
        for (int n = 1; sim.reminder.gezeigt.empty() && n < 200; ++n) {
            sim.uhr.advanceMs(1000);
            sim.tasten(n >= f.tippVon && n <= f.tippBis ? 1 : 0);
            sim.monitor.MainTimerTimer();
        }
        ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
        EXPECT_EQ(sim.reminder.gezeigt[0].wann, f.gezeigt);
        EXPECT_EQ(sim.beep.count(), f.piepse);
    }
}

TEST(Dispatcher, LastgrenzeNieImMomentDerEingabe)
{
    MonitorSim sim(um(4, 9, 0, 30));
    nurIntervalle(sim.e(), 0, 0, false);
    sim.e().MaxKlicks = 3;
    sim.e().BeepOnEvent = false;
    sim.start();
    sim.tick(40); // out of the start minute
    sim.klicks(3);
    EXPECT_TRUE(sim.reminder.gezeigt.empty());
    EXPECT_EQ(sim.beep.count(), 1) << "the request at the input beeps and waits";
    EXPECT_EQ(sim.monitor.Anstehend(), 1u << ekGrenze);
    sim.tick();
    EXPECT_TRUE(sim.reminder.gezeigt.empty()) << "first tick after the input";
    sim.tick();
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
    EXPECT_EQ(sim.reminder.gezeigt[0].grenzText, "3 Maus-Klicks");
    EXPECT_TRUE(sim.akt().GrenzText.isEmpty());
    EXPECT_EQ(sim.monitor.Anstehend(), 0u);
}

// While a reminder is open the nested event loop may still deliver hook
// messages and queued ticks; none of them may count.
TEST(Dispatcher, WaehrendEinerErinnerungZaehltNichts)
{
    MonitorSim sim(um(4, 9, 0, 30));
    nurIntervalle(sim.e(), 40, 0, false);
    sim.e().MaxKlicks = 5;
    std::vector<bool> timerZustaende;
    sim.monitor.setTimerListener([&](bool an) { timerZustaende.push_back(an); });
    sim.start();
    bool geprueft = false;
    sim.reminder.waehrendDessen = [&] {
        geprueft = true;
        EXPECT_TRUE(sim.monitor.EventAktiv);
        EXPECT_FALSE(sim.monitor.mainTimerEnabled());
        const auto vorher = sim.monitor.timerZustand();
        sim.klicks(100);
        for (int i = 0; i < 5; ++i) {
            sim.uhr.advanceMs(1000);
            sim.monitor.MainTimerTimer();
        }
        sim.monitor.StarteEvent(ekUebung);
        EXPECT_EQ(sim.minutenKlicksSumme(), 0);
        EXPECT_EQ(sim.monitor.timerZustand().PauseSekunden, vorher.PauseSekunden);
        EXPECT_EQ(sim.reminder.gezeigt.size(), 1u) << "no second reminder from inside the first";
    };
    sim.tick(40);
    ASSERT_TRUE(geprueft);
    EXPECT_FALSE(sim.monitor.EventAktiv);
    EXPECT_TRUE(sim.monitor.mainTimerEnabled());
    EXPECT_EQ(timerZustaende, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(sim.monitor.Anstehend() & (1u << ekUebung)) << "the request from inside waits";
}

// The exercise dialog opened from the main window sets EventAktiv but lets
// the timer run: input and intervals count, reminders collect.
TEST(Dispatcher, UebungsdialogOffenSammeltErinnerungen)
{
    MonitorSim sim(um(4, 9, 0, 30));
    nurIntervalle(sim.e(), 60, 0, false);
    sim.start();
    {
        EventAktivSperre sperre(sim.monitor.EventAktiv);
        sim.klicks(4);
        sim.tick(150);
        EXPECT_EQ(sim.minutenKlicksSumme(), 4);
        EXPECT_TRUE(sim.reminder.gezeigt.empty());
        EXPECT_TRUE(sim.monitor.Anstehend() & (1u << ekPause));
    }
    sim.tick();
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
    EXPECT_EQ(sim.reminder.gezeigt[0], pause(um(4, 9, 3, 1)));
}

TEST(Dispatcher, AusschaltenSetztNichtsZurueck)
{
    MonitorSim sim(um(4, 9, 0, 30));
    nurIntervalle(sim.e(), 100, 0, false);
    sim.e().MaxKlicks = 1000;
    sim.start();
    sim.tick(50);
    sim.klicks(3);
    EXPECT_FALSE(sim.monitor.SBStartClick());
    sim.tick(1000); // a stopped timer does not tick; stray calls change nothing
    EXPECT_TRUE(sim.monitor.SBStartClick());
    sim.tick(50);
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
    EXPECT_EQ(sim.reminder.gezeigt[0], pause(um(4, 9, 0, 30).addSecs(1100)));
    EXPECT_EQ(sim.akt().KlicksZaehler(), 3);
}

// Once the reminder that was waiting has been shown directly, nothing is
// left to show: typing then must not beep, and the next reminder may use
// the next minute.
TEST(Dispatcher, NachDemDirektenZeigenBleibtKeineLeereAnfrage)
{
    MonitorSim sim(um(4, 9, 0, 30));
    nurIntervalle(sim.e(), 40, 0, false);
    sim.e().BeepOnEvent = false;
    sim.start();
    // Due at tick 40 while typing; the last key before tick 79 makes tick
    // 80 the first free one, where the pause falls due again and is shown.
    lauf(sim, 80, tippt(31, 79));
    ASSERT_EQ(sim.reminder.gezeigt, (std::vector<Gezeigt>{pause(um(4, 9, 1, 50))}));
    const int piepsVorher = sim.beep.count();
    lauf(sim, 40, tippt(1, 20)); // ticks 81..120, typing until 09:02:10
    EXPECT_EQ(sim.beep.count(), piepsVorher);
    EXPECT_EQ(sim.reminder.gezeigt, (std::vector<Gezeigt>{pause(um(4, 9, 1, 50)), pause(um(4, 9, 2, 30))}));
}

} // namespace

// The dispatcher only announces: StarteEvent returns at once, and until the
// one who shows the reminder says it closed, the timer stays stopped,
// EventAktiv stays set and nothing counts or is announced again.
TEST(Dispatcher, AngekuendigteErinnerungWartetAufDasSchliessen)
{
    TestUhr uhr(um(4, 9, 0, 30));
    platform::testing::FakeBeep beep;
    Programmzustand zustand;
    Monitor monitor(uhr, beep, zustand);
    std::vector<EventArt> angekuendigt;
    QObject::connect(&monitor, &Monitor::erinnerungFaellig, &monitor,
                     [&](EventArt art, const QString&) { angekuendigt.push_back(art); });
    monitor.InitAktivitaet();
    monitor.einstellungenGeladen();
    nurIntervalle(monitor.Einstellungen, 40, 0, false);
    monitor.SBStartClick();
    const auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) {
            uhr.advanceMs(1000);
            monitor.MainTimerTimer();
        }
    };
    tick(40);
    ASSERT_EQ(angekuendigt, std::vector<EventArt>{ekPause});
    EXPECT_TRUE(monitor.erinnerungOffen());
    EXPECT_TRUE(zustand.EventAktiv);
    EXPECT_FALSE(monitor.mainTimerEnabled());

    const auto vorher = monitor.timerZustand();
    monitor.WMEingabe(ikLinks);
    tick(120);
    monitor.StarteEvent(ekUebung);
    EXPECT_EQ(angekuendigt.size(), 1u) << "nothing more while it stands open";
    EXPECT_EQ(monitor.aktivitaet().KlicksZaehler(), 0);
    EXPECT_EQ(monitor.timerZustand().PauseSekunden, vorher.PauseSekunden);

    monitor.erinnerungGeschlossen();
    EXPECT_FALSE(monitor.erinnerungOffen());
    EXPECT_FALSE(zustand.EventAktiv);
    EXPECT_TRUE(monitor.mainTimerEnabled());

    // A second word of closing finds nothing open and leaves the switch alone.
    EXPECT_FALSE(monitor.SBStartClick());
    monitor.erinnerungGeschlossen();
    EXPECT_FALSE(monitor.mainTimerEnabled());
}
