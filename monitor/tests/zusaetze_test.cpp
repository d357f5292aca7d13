// Pause for a while, quiet while presenting and a locked screen, over a
// simulated clock.
#include "monitor/zeitpause.h"
#include "testhelfer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace monitor;

namespace {

// Leaves the pause reminder as the one thing that can fall due: a limit of 0 switches its reminder
// off. Called before start(), so that the monitor begins with these values.
void nurPause(TEinstellungsDaten& e, quint16 pause, bool standBy = true)
{
    e.MaxKlicks = e.MaxKeys = e.MaxKlicksStunde = e.MaxKeysStunde = e.MaxKlicksTag = e.MaxKeysTag = 0;
    e.SeksPauseMax = pause;
    e.SeksUebungMax = 0;
    e.StandBy = standBy;
    e.BeepOnEvent = true;
}

// Ticks the monitor and the pause's check once per simulated second.
void sekunden(MonitorSim& sim, ZeitPause& pause, int n)
{
    // pruefen() runs before the timer's tick, so the second in which a pause ends is already
    // counted by the monitor. The other way round, that second would be lost and the counts
    // expected below would be one lower.
    for (int i = 0; i < n; ++i) {
        sim.uhr.advanceMs(1000);
        pause.pruefen();
        sim.monitor.MainTimerTimer();
    }
}

// Checks both sides of the end: one second before it the monitor still stands, at the exact second
// it runs again.
TEST(ZeitPause, HaeltDenMonitorAnUndStartetIhnVonSelbst)
{
    const struct {
        const char* fall;
        bool vorherAktiv;
        int minuten;
        int sekundenBisZurueck; // counted seconds until the monitor runs again
    } faelle[] = {
        {"30 minutes", true, 30, 30 * 60},
        {"one hour", true, 60, 60 * 60},
        {"a stopped monitor runs after the pause too", false, 30, 30 * 60},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        MonitorSim sim;
        // 7200 seconds is longer than the longest pause here (3600), so no reminder can come in
        // between.
        nurPause(sim.e(), 7200);
        if (f.vorherAktiv)
            sim.start();
        ZeitPause pause(sim.uhr, sim.monitor);
        int meldungen = 0;
        // Set before starten(), which already reports the first change.
        pause.setListener([&] { ++meldungen; });
        sim.tick(5);
        // The counter as it stood before the pause; it must be the same at the end of it.
        const quint16 vorher = sim.monitor.timerZustand().PauseSekunden;

        pause.starten(f.minuten);
        EXPECT_TRUE(pause.aktiv());
        EXPECT_FALSE(sim.monitor.mainTimerEnabled());
        EXPECT_EQ(pause.ende(), sim.uhr.now().addSecs(f.minuten * 60));
        // For 30 minutes these are 1799 seconds. The clock is then one second short of ende(), and
        // pruefen() keeps switching the timer off.
        sekunden(sim, pause, f.sekundenBisZurueck - 1);
        EXPECT_FALSE(sim.monitor.mainTimerEnabled());
        EXPECT_EQ(sim.monitor.timerZustand().PauseSekunden, vorher) << "a pause counts nothing";
        sim.tasten(50);
        EXPECT_EQ(sim.akt().MinutenKeys()[static_cast<std::size_t>(sim.uhr.now().time().minute())], 0);

        // At second 1800 the clock equals ende(), which counts as reached. pruefen() starts the
        // timer, and the tick in the same second adds the one counted below.
        sekunden(sim, pause, 1);
        EXPECT_TRUE(sim.monitor.mainTimerEnabled());
        EXPECT_FALSE(pause.aktiv());
        // One report from starten() and one from the end; the checks in between report nothing.
        EXPECT_EQ(meldungen, 2);
        EXPECT_EQ(sim.monitor.timerZustand().PauseSekunden, vorher + 1) << "counting goes on where it stood";
    }
}

// Each case gets a fresh, running monitor and plays its own steps on it.
TEST(ZeitPause, RandFaelle)
{
    struct Fall {
        const char* fall;
        quint16 pauseAlle; // a pause reminder this often, set before the start; 0: as the simulation has it
        std::function<void(MonitorSim&, ZeitPause&)> ablauf; // steps and checks after the start
    };
    const Fall faelle[] = {
        {"switched on by hand: the pause ends, the monitor stays on", 0,
         [](MonitorSim& sim, ZeitPause& pause) {
             pause.starten(30);
             // The click switches the stopped timer on. Without abbrechen() the next pruefen()
             // would find the pause still active and switch it off again.
             sim.monitor.SBStartClick();
             pause.abbrechen();
             sekunden(sim, pause, 10);
             EXPECT_TRUE(sim.monitor.mainTimerEnabled());
             EXPECT_FALSE(pause.aktiv());
         }},
        {"switched off by hand: it stays off after the pause's end", 0,
         [](MonitorSim& sim, ZeitPause& pause) {
             pause.starten(1);
             // Two clicks switch the monitor on and off again. The 120 seconds reach well past the
             // end of the one-minute pause, where pruefen() would have started the timer had the
             // pause not been cancelled.
             sim.monitor.SBStartClick();
             sim.monitor.SBStartClick();
             pause.abbrechen();
             sekunden(sim, pause, 120);
             EXPECT_FALSE(sim.monitor.mainTimerEnabled());
         }},
        {"the clock set back ends the pause instead of stretching it", 0,
         [](MonitorSim& sim, ZeitPause& pause) {
             pause.starten(30);
             // The clock now lies before the beginning of the pause. Compared with the end alone,
             // the pause would last 90 minutes instead of 30.
             sim.uhr.advanceSeconds(-3600);
             pause.pruefen();
             EXPECT_TRUE(sim.monitor.mainTimerEnabled());
             EXPECT_FALSE(pause.aktiv());
         }},
        {"a second pause replaces the first", 0,
         [](MonitorSim& sim, ZeitPause& pause) {
             pause.starten(60);
             sekunden(sim, pause, 60);
             // The new minute counts from this call, not from the first one: the monitor runs
             // again 120 seconds after the first starten().
             pause.starten(1);
             sekunden(sim, pause, 59);
             EXPECT_FALSE(sim.monitor.mainTimerEnabled());
             sekunden(sim, pause, 1);
             EXPECT_TRUE(sim.monitor.mainTimerEnabled());
         }},
        {"begun while a reminder is open: the timer stays off after the reminder", 40,
         [](MonitorSim& sim, ZeitPause& pause) {
             // The pause begins inside the tick that shows the reminder. Closing the reminder
             // starts the timer again, and it is the pruefen() of the next second that stops it.
             // The 60 seconds leave room for that after the reminder at 40.
             sim.reminder.waehrendDessen = [&] { pause.starten(30); };
             sekunden(sim, pause, 60);
             ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
             EXPECT_TRUE(pause.aktiv());
             EXPECT_FALSE(sim.monitor.mainTimerEnabled());
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        MonitorSim sim;
        // The settings must be in place before start(); with 0 the simulation's own stay
        // untouched.
        if (f.pauseAlle)
            nurPause(sim.e(), f.pauseAlle);
        sim.start();
        ZeitPause pause(sim.uhr, sim.monitor);
        f.ablauf(sim, pause);
    }
}

TEST(RuheBeiVollbild, EinFaelligerHinweisWartetOhneTon)
{
    const struct {
        const char* fall;
        bool schalter;
        int vollbildBis;    // the full-screen window is active up to this tick
        int erwarteterTick; // tick at which the pause reminder shows; 0: none within 79
        int erwarteteTonsignale;
    } faelle[] = {
        {"no full-screen window: at once", true, 0, 40, 1},
        {"full screen holds it back silently, then it shows", true, 75, 76, 1},
        {"switched off: full screen changes nothing", false, 75, 40, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Starting at second 50 puts the due tick 40 at 09:01:30, outside the start minute, in
        // which no reminder is shown.
        MonitorSim sim(um(4, 9, 0, 50));
        // Absence detection is off, so the long run of ticks without any input is counted in full.
        nurPause(sim.e(), 40, false);
        sim.e().RuheBeiVollbild = f.schalter;
        sim.start();
        int tick = 0;
        int gefragt = 0;
        // Both callbacks read the loop's own counter by reference and so know the tick they are
        // called in.
        sim.monitor.setVollbildPruefung([&] {
            ++gefragt;
            return tick <= f.vollbildBis;
        });
        int gezeigtBei = 0;
        sim.reminder.waehrendDessen = [&] { gezeigtBei = tick; };
        // Stops one tick short of 80, twice the interval, so that a second reminder cannot
        // overwrite gezeigtBei.
        for (tick = 1; tick <= 79; ++tick)
            sim.tick();
        EXPECT_EQ(gezeigtBei, f.erwarteterTick);
        EXPECT_EQ(sim.beep.count(), f.erwarteteTonsignale);
        if (f.schalter)
            EXPECT_EQ(gefragt, f.vollbildBis > 0 ? f.vollbildBis - 40 + 3 : 1)
                << "asked only while a reminder is due (twice at the tick it falls due)";
        else
            EXPECT_EQ(gefragt, 0);
    }
}

TEST(GesperrterBildschirm, ZaehltSofortAlsAbwesenheit)
{
    const struct {
        const char* fall;
        bool standBy;
        // Both ends are included; 0 to -1 is an empty range, so that case is not locked at all.
        int gesperrtVon, gesperrtBis;
        quint16 pauseSekundenNach100;
    } faelle[] = {
        {"not locked", true, 0, -1, 100},
        {"locked from tick 11 to 60: fifty ticks not counted", true, 11, 60, 50},
        {"without absence detection a lock changes nothing", false, 11, 60, 100},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        MonitorSim sim;
        nurPause(sim.e(), 7200, f.standBy);
        sim.start();
        for (int t = 1; t <= 100; ++t) {
            sim.monitor.setBildschirmGesperrt(t >= f.gesperrtVon && t <= f.gesperrtBis);
            // A key before each tick keeps the input fresh, so the lock alone can make the user
            // count as absent. Of 100 ticks, 10 before and 40 after the lock remain.
            sim.tasten(1);
            sim.tick();
        }
        EXPECT_EQ(sim.monitor.timerZustand().PauseSekunden, f.pauseSekundenNach100);
    }
}

TEST(GesperrterBildschirm, EinWartenderHinweisKommtErstNachDemEntsperren)
{
    MonitorSim sim(um(4, 9, 0, 10));
    nurPause(sim.e(), 40);
    sim.start();
    // 39 ticks leave the reminder one second short of its 40.
    sim.tick(39);
    sim.monitor.setBildschirmGesperrt(true);
    // The locked ticks also carry the clock out of the start minute, to 09:02:29, so it is the
    // lock that holds the reminder back and not that minute.
    sim.tick(100);
    EXPECT_TRUE(sim.reminder.gezeigt.empty());
    sim.monitor.setBildschirmGesperrt(false);
    sim.tick(1);
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
}

} // namespace

namespace {

// What the typing guard of a reminder asks: when the last key came, also
// while the monitor stands still (a reminder open, the monitor off), and
// only keys: clicks leave it.
TEST(LetzteTaste, IstDieZeitDerLetztenTaste)
{
    MonitorSim sim;
    nurPause(sim.e(), 0);
    sim.start();
    sim.tick(3);
    EXPECT_EQ(sim.monitor.letzteTaste(), Monitor::kKeineTaste) << "no key yet";
    const struct {
        const char* fall;
        bool laeuft;
        bool taste; // else a click
        bool zaehlt;
    } faelle[] = {
        {"a key of the running monitor", true, true, true},
        {"a click leaves it", true, false, false},
        {"a key while the monitor stands still", false, true, true},
    };
    // The cases share one monitor and build on each other: the click must leave the time that the
    // key of the first case set.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        sim.monitor.setMainTimerEnabled(f.laeuft);
        const qint64 vorher = sim.monitor.letzteTaste();
        // The clock moves without a tick and by no whole second, so the expected value can come
        // only from the clock at the moment of the key.
        sim.uhr.advanceMs(1234);
        const qint64 jetzt = sim.uhr.now().toMSecsSinceEpoch();
        if (f.taste)
            sim.tasten(1);
        else
            sim.klicks(1);
        EXPECT_EQ(sim.monitor.letzteTaste(), f.zaehlt ? jetzt : vorher);
    }
}

} // namespace
