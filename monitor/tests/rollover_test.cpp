// Roll-over of the load windows by clock minute, hour and day, whatever the
// ticks and the clock do.
#include "testhelfer.h"

#include <gtest/gtest.h>

namespace {

struct Schritt {
    QDateTime zeit; // the clock at this tick
    int klicks;     // clicks right after the tick
};

struct Fall {
    const char* name;
    std::vector<Schritt> schritte;
    qint32 slot59, slot58; // clicks of the current and the previous minute
    qint64 minutenSumme;   // all 60 minute slots
    qint64 tagesSumme;     // all 24 hour slots
    int stunde = -1;       // where given: the hour slot of the last clicks
    qint32 imStundenSlot = 0;
};

// Runs the steps on a monitor started at the first of them, then checks.
void pruefe(const Fall& f)
{
    SCOPED_TRACE(f.name);
    MonitorSim sim(f.schritte.front().zeit);
    sim.e().MaxKlicks = sim.e().MaxKlicksStunde = sim.e().MaxKlicksTag = 0;
    sim.start();
    for (const auto& s : f.schritte) {
        sim.uhr.set(s.zeit);
        sim.monitor.MainTimerTimer();
        sim.klicks(s.klicks);
    }
    EXPECT_EQ(sim.akt().MinutenKlicks()[59], f.slot59);
    EXPECT_EQ(sim.akt().MinutenKlicks()[58], f.slot58);
    EXPECT_EQ(sim.minutenKlicksSumme(), f.minutenSumme);
    EXPECT_EQ(sim.tagesKlicksSumme(), f.tagesSumme);
    if (f.stunde >= 0) {
        EXPECT_EQ(sim.akt().AktStunde, f.stunde);
        EXPECT_EQ(sim.akt().StundenKlicks()[std::size_t(f.stunde)], f.imStundenSlot);
    }
}

TEST(RollOver, NachUhrzeitStattNachSekundeNull)
{
    const std::vector<Fall> faelle{
        {"a late tick that misses second 0 still rolls",
         {{um(4, 9, 0, 30), 10}, {um(4, 9, 0, 59, 900), 0}, {um(4, 9, 1, 1, 100), 5}},
         5,
         10,
         15,
         15},
        {"two ticks within second 0 roll only once",
         {{um(4, 9, 0, 30), 10}, {um(4, 9, 1, 0, 50), 1}, {um(4, 9, 1, 0, 950), 1}},
         2,
         10,
         12,
         12},
        {"a minute without any tick is caught up", {{um(4, 9, 0, 30), 10}, {um(4, 9, 2, 1), 5}}, 5, 0, 15, 15},
        {"60 minutes later the old minute has left the hourly window",
         {{um(4, 9, 0, 30), 10}, {um(4, 9, 59, 59), 1}, {um(4, 10, 0, 0), 1}},
         1,
         1,
         2,
         12},
        {"suspended for 3 hours: the minute window is empty, the day keeps its hours",
         {{um(4, 9, 0, 30), 10}, {um(4, 12, 0, 30), 4}},
         4,
         0,
         4,
         14},
        {"clock set back an hour: one new minute, nothing negative",
         {{um(4, 10, 30, 30), 10}, {um(4, 9, 30, 31), 3}},
         3,
         10,
         13,
         13},
        {"clock set back, then an hour of ticks clears the old minutes",
         {{um(4, 10, 30, 30), 10}, {um(4, 9, 30, 31), 3}, {um(4, 10, 30, 31), 0}},
         0,
         0,
         0,
         13},
        {"clock set forward 5 minutes: five minutes pass",
         {{um(4, 9, 0, 30), 10}, {um(4, 9, 1, 0), 2}, {um(4, 9, 6, 0), 1}},
         1,
         0,
         13,
         13},
        {"across midnight the day window restarts, the minute window keeps the last minute",
         {{um(4, 23, 59, 30), 10}, {um(5, 0, 0, 0), 1}},
         1,
         10,
         11,
         1},
        {"a midnight without a tick at second 0 still starts a new day",
         {{um(4, 23, 59, 30), 10}, {um(4, 23, 59, 59, 990), 0}, {um(5, 0, 0, 1), 1}},
         1,
         10,
         11,
         1},
        {"suspended over night: nothing of yesterday remains",
         {{um(4, 22, 0, 30), 10}, {um(5, 8, 0, 30), 1}},
         1,
         0,
         1,
         1},
        {"suspended for exactly one day at the same time", {{um(4, 9, 0, 30), 10}, {um(5, 9, 0, 30), 1}}, 1, 0, 1, 1},
        {"clock set back past midnight: a new day without catching up",
         {{um(5, 0, 10, 30), 10}, {um(4, 23, 10, 30), 1}},
         1,
         10,
         11,
         1},
    };
    for (const auto& f : faelle)
        pruefe(f);
}

// Elapsed time is real time: the change to summer time passes one minute,
// not 61, and the change back one minute, not "the clock set back"; the
// local clock only names the hour slot and the date.
TEST(RollOver, UhrumstellungUndMitternachtNachEchterZeit)
{
    const Zeitzone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    const auto utc = [](int monat, int tag, int h, int m, int s) {
        return QDateTime(QDate(2024, monat, tag), QTime(h, m, s), Qt::UTC);
    };
    // The steps are instants in UTC.
    const std::vector<Fall> faelle{
        {"summer time: 01:59:30 to 03:00:00 is half a minute",
         {{utc(3, 31, 0, 59, 30), 10}, {utc(3, 31, 1, 0, 0), 1}},
         1,
         10,
         11,
         11,
         3,
         1},
        {"winter time: 02:59:30 to 02:00:00 is half a minute, hour slot 2 gathers both passes",
         {{utc(10, 27, 0, 59, 30), 10}, {utc(10, 27, 1, 0, 0), 1}, {utc(10, 27, 1, 0, 30), 2}},
         3,
         10,
         13,
         13,
         2,
         13},
        {"midnight: the day window restarts, the minute window keeps the last minute",
         {{utc(3, 4, 22, 59, 30), 10}, {utc(3, 4, 23, 0, 0), 1}},
         1,
         10,
         11,
         1,
         0,
         1},
    };
    for (const auto& f : faelle)
        pruefe(f);
}

// Switched off, or held by a reminder, the windows stand still and go on
// from where they stood; only a new date clears the day window. Running
// on, they follow the clock again.
TEST(RollOver, StillstandFriertDieFensterEin)
{
    struct Stillstand {
        const char* name;
        QDateTime start;
        std::function<void(MonitorSim&)> stillstand;
        int tickDanach;      // seconds of running monitor after the click that follows
        qint32 slot59;       // the current minute
        qint64 minutenSumme; // all 60 minute slots
        qint64 tagesSumme;   // all 24 hour slots
    };
    const auto aus = [](qint64 minuten) {
        return [minuten](MonitorSim& sim) {
            sim.monitor.SBStartClick();
            sim.uhr.advanceMs(minuten * 60 * 1000);
            sim.monitor.SBStartClick();
        };
    };
    const auto erinnerung = [](qint64 minuten) {
        return [minuten](MonitorSim& sim) {
            sim.e().SeksPauseMax = 1;
            sim.reminder.waehrendDessen = [&sim, minuten] { sim.uhr.advanceMs(minuten * 60 * 1000); };
            sim.tick(2); // the second quiet tick shows it
            ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
            sim.e().SeksPauseMax = 0;
            sim.reminder.waehrendDessen = {};
        };
    };
    const std::vector<Stillstand> faelle{
        {"monitor switched off for an hour", um(4, 9, 0, 30), aus(60), 1, 11, 11, 11},
        {"a reminder left open for 70 minutes", um(4, 9, 0, 30), erinnerung(70), 1, 11, 11, 11},
        {"switched off for five minutes: nothing rolls meanwhile", um(4, 9, 0, 30), aus(5), 1, 11, 11, 11},
        {"switched off over midnight: a new day, the minute window stands", um(4, 23, 30, 30), aus(70), 1, 11, 11, 1},
        {"a reminder open over midnight", um(4, 23, 50, 30), erinnerung(20), 1, 11, 11, 1},
        {"after switching on the windows follow the clock again", um(4, 9, 0, 30), aus(60), 61 * 60, 0, 0, 11},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        MonitorSim sim(f.start);
        sim.e().MaxKlicks = sim.e().MaxKlicksStunde = sim.e().MaxKlicksTag = 0;
        sim.e().SeksPauseMax = sim.e().SeksUebungMax = 0;
        sim.e().StandBy = false;
        sim.start();
        sim.tick(40); // into the next minute: none is shown in the start minute
        sim.klicks(10);
        f.stillstand(sim);
        sim.tick();
        sim.klicks(1);
        sim.tick(f.tickDanach);
        EXPECT_EQ(sim.akt().MinutenKlicks()[59], f.slot59);
        EXPECT_EQ(sim.minutenKlicksSumme(), f.minutenSumme);
        EXPECT_EQ(sim.tagesKlicksSumme(), f.tagesSumme);
    }
}

// After the hourly limit fired the window starts empty; a long gap brings it
// back to the full hour, never below slot 0.
TEST(RollOver, StartslotNachLangerLueckeWiederVoll)
{
    MonitorSim sim(um(4, 9, 0, 30));
    sim.e().MaxKlicks = sim.e().MaxKlicksTag = 0;
    sim.e().MaxKlicksStunde = 20;
    sim.e().SeksPauseMax = sim.e().SeksUebungMax = 0;
    sim.start();
    sim.klicks(20);
    ASSERT_FALSE(sim.akt().GrenzText.isEmpty());
    sim.tick(40); // shown at 09:01
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
    sim.uhr.advanceMs(5 * 3600 * 1000);
    sim.tick();
    EXPECT_EQ(sim.akt().StartMinKlicks(), 0);
    sim.klicks(19);
    EXPECT_TRUE(sim.akt().GrenzText.isEmpty());
    sim.klicks(1);
    EXPECT_EQ(sim.akt().GrenzText, "20 Maus-Klicks pro Stunde");
}

} // namespace
