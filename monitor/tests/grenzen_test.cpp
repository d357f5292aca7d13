// Counting of clicks and keystrokes and the six load limits.
#include "testhelfer.h"

#include <gtest/gtest.h>

using namespace monitor;

namespace {

// Only the limits a row names are on; the others are 0 (off).
void alleGrenzenAus(TEinstellungsDaten& e)
{
    e.MaxKlicks = e.MaxKeys = e.MaxKlicksStunde = e.MaxKeysStunde = e.MaxKlicksTag = e.MaxKeysTag = 0;
    e.SeksPauseMax = e.SeksUebungMax = 0;
}

// Feeds one kind of input until the limit text appears; 0 if it never does.
int eingabenBisGrenze(MonitorSim& sim, quintptr art, int hoechstens)
{
    for (int i = 1; i <= hoechstens; ++i) {
        sim.monitor.WMEingabe(art);
        if (!sim.akt().GrenzText.isEmpty())
            return i;
    }
    return 0;
}

struct GrenzFall {
    const char* name;
    std::function<void(TEinstellungsDaten&)> setze;
    quintptr art;
    int erwarteteEingaben; // 0: never fires
    QString text;
};

TEST(Grenzen, ErsteGrenzeNachGewichtetenEingaben)
{
    const std::vector<GrenzFall> faelle{
        {"MaxKlicks fires at its 9000th click", [](auto& e) { e.MaxKlicks = 9000; }, ikLinks, 9000, "9000 Maus-Klicks"},
        {"right button counts as a click", [](auto& e) { e.MaxKlicks = 3; }, ikRechts, 3, "3 Maus-Klicks"},
        {"keystrokes weigh double without ten fingers", [](auto& e) { e.MaxKeys = 13000; }, ikTaste, 6500,
         "13000 Tastenanschlägen (10-Finger-Faktor : 2)"},
        {"keystrokes weigh once with ten fingers",
         [](auto& e) {
             e.MaxKeys = 13000;
             e.Write10Finger = true;
         },
         ikTaste, 13000, "13000 Tastenanschlägen (10-Finger-Faktor : 1)"},
        {"hourly clicks", [](auto& e) { e.MaxKlicksStunde = 3000; }, ikLinks, 3000, "3000 Maus-Klicks pro Stunde"},
        {"hourly keystrokes weighted", [](auto& e) { e.MaxKeysStunde = 7000; }, ikTaste, 3500,
         "7000 Tastenanschlägen pro Stunde (10-Finger-Faktor : 2)"},
        {"daily clicks", [](auto& e) { e.MaxKlicksTag = 14000; }, ikLinks, 14000, "14000 Maus-Klicks pro Tag"},
        {"daily keystrokes weighted", [](auto& e) { e.MaxKeysTag = 25000; }, ikTaste, 12500,
         "25000 Tastenanschlägen pro Tag (10-Finger-Faktor : 2)"},
        {"an odd keystroke limit is reached by the weighted count", [](auto& e) { e.MaxKeys = 5; }, ikTaste, 3,
         "5 Tastenanschlägen (10-Finger-Faktor : 2)"},
        {"two limits at once: the later in test order names the text",
         [](auto& e) { e.MaxKlicks = e.MaxKlicksStunde = 100; }, ikLinks, 100, "100 Maus-Klicks pro Stunde"},
        {"three click limits at once: the daily one names the text",
         [](auto& e) { e.MaxKlicks = e.MaxKlicksStunde = e.MaxKlicksTag = 100; }, ikLinks, 100,
         "100 Maus-Klicks pro Tag"},
        {"a click limit ignores keystrokes", [](auto& e) { e.MaxKlicks = 10; }, ikTaste, 0, ""},
        {"input kind 2 counts nothing", [](auto& e) { e.MaxKlicks = e.MaxKeys = 1; }, 2, 0, ""},
        {"all limits 0: never a limit text", [](auto&) {}, ikLinks, 0, ""},
        {"a negative limit never produces a text",
         [](auto& e) { e.MaxKlicks = e.MaxKlicksStunde = e.MaxKlicksTag = -5; }, ikLinks, 0, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        MonitorSim sim;
        alleGrenzenAus(sim.e());
        f.setze(sim.e());
        sim.start();
        EXPECT_EQ(eingabenBisGrenze(sim, f.art, 20000), f.erwarteteEingaben);
        EXPECT_EQ(sim.akt().GrenzText, f.text);
    }
}

TEST(Grenzen, BlockzaehlerBrauchtNachDemErreichenWiederDieVolleZahl)
{
    MonitorSim sim(um(4, 9, 0, 30));
    alleGrenzenAus(sim.e());
    sim.e().MaxKlicks = 9000;
    sim.start();
    ASSERT_EQ(eingabenBisGrenze(sim, ikLinks, 9000), 9000);
    sim.tick(40); // next minute, quiet: the reminder is shown and the text cleared
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
    EXPECT_TRUE(sim.akt().GrenzText.isEmpty());
    EXPECT_EQ(eingabenBisGrenze(sim, ikLinks, 20000), 9000);
}

TEST(Grenzen, WartenderGrenzTextWirdNichtErsetzt)
{
    MonitorSim sim;
    alleGrenzenAus(sim.e());
    sim.e().MaxKlicks = 10;
    sim.e().MaxKlicksStunde = 15;
    sim.start();
    sim.klicks(10);
    ASSERT_EQ(sim.akt().GrenzText, "10 Maus-Klicks");
    // The hourly limit would be reached at 15, but nothing is tested while
    // a text waits; the clicks are still counted.
    sim.klicks(10);
    EXPECT_EQ(sim.akt().GrenzText, "10 Maus-Klicks");
    EXPECT_EQ(sim.stundenKlicks(), 20);
    EXPECT_EQ(sim.akt().KlicksZaehler(), 10);
}

TEST(Grenzen, NichtsWirdGezaehltWennDerMonitorAusIst)
{
    MonitorSim sim;
    sim.klicks(5);
    sim.tasten(5);
    EXPECT_EQ(sim.minutenKlicksSumme(), 0);
    EXPECT_EQ(sim.akt().KeysZaehler(), 0);
    sim.start();
    sim.klicks(5);
    EXPECT_EQ(sim.minutenKlicksSumme(), 5);
    EXPECT_EQ(sim.monitor.SBStartClick(), false);
    sim.klicks(5);
    EXPECT_EQ(sim.minutenKlicksSumme(), 5) << "switching off keeps the counts and counts no more";
}

// After the hourly limit, the window starts empty and grows back one minute
// per new minute.
TEST(Grenzen, StundenfensterNachDemErreichen)
{
    MonitorSim sim(um(4, 9, 0, 0, 500));
    alleGrenzenAus(sim.e());
    sim.e().MaxKlicksStunde = 3000;
    sim.start();
    // 50 clicks in each of 60 minutes: the 3000th click falls in the 60th.
    for (int minute = 0; minute < 60; ++minute) {
        sim.klicks(50);
        if (minute < 59) {
            EXPECT_TRUE(sim.akt().GrenzText.isEmpty()) << "minute " << minute;
            sim.tick(60);
        }
    }
    EXPECT_EQ(sim.akt().GrenzText, "3000 Maus-Klicks pro Stunde");
    EXPECT_EQ(sim.stundenKlicks(), 0) << "right after, the hourly window is empty";
    sim.tick(60); // 10:00:00.5: shown, and a new minute begins
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
    sim.klicks(7);
    EXPECT_EQ(sim.stundenKlicks(), 7) << "one minute later it holds only the minute just begun";
    sim.tick(60);
    sim.klicks(3);
    EXPECT_EQ(sim.stundenKlicks(), 10);
}

// Daily limit at 14:30: the day window then covers slot 23 from 15:00, slots
// 22-23 from 16:00, and the current hour again from 19:00.
TEST(Grenzen, TagesslotsNachEinerTagesgrenze)
{
    MonitorSim sim(um(4, 14, 30, 0, 500));
    alleGrenzenAus(sim.e());
    sim.e().MaxKlicksTag = 100;
    sim.start();
    sim.klicks(100);
    ASSERT_EQ(sim.akt().GrenzText, "100 Maus-Klicks pro Tag");
    sim.tick(120); // the reminder is shown at 14:31
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);

    struct Stunde {
        int stunde;
        qint64 tagesSumme; // after 10 clicks in that hour
    };
    const std::vector<Stunde> stunden{{15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 10}, {20, 30}};
    for (const auto& s : stunden) {
        SCOPED_TRACE(s.stunde);
        sim.uhr.set(um(4, s.stunde, 0, 0, 500));
        sim.monitor.MainTimerTimer();
        sim.klicks(10);
        EXPECT_EQ(sim.tagesKlicks(), s.tagesSumme);
    }
    EXPECT_EQ(sim.akt().GrenzText, "") << "nothing counted in the shrunken window until 19:00";
}

TEST(Grenzen, NeuerTagLeertDieTagessummenBehaeltAberDenStartslot)
{
    MonitorSim sim(um(4, 22, 30, 0, 500));
    alleGrenzenAus(sim.e());
    sim.e().MaxKlicksTag = 100;
    sim.e().MaxKlicks = 1000;
    sim.start();
    sim.klicks(100); // daily limit fires at 22:30
    sim.tick(60);
    ASSERT_EQ(sim.reminder.gezeigt.size(), 1u);
    sim.klicks(5);
    sim.uhr.set(um(5, 0, 0, 0, 500));
    sim.monitor.MainTimerTimer();
    EXPECT_EQ(sim.akt().StundenKlicks()[22], 0);
    EXPECT_EQ(sim.akt().KlicksZaehler(), 105) << "the block counter survives midnight";
    sim.klicks(10);
    EXPECT_EQ(sim.tagesKlicks(), 0) << "the raised start slot still hides the early hours";
    // 22 at midnight, one lower per hour: hour 10 is still outside, 11 inside.
    sim.uhr.set(um(5, 10, 0, 0, 500));
    sim.monitor.MainTimerTimer();
    sim.klicks(1);
    EXPECT_EQ(sim.tagesKlicks(), 0);
    sim.uhr.set(um(5, 11, 0, 0, 500));
    sim.monitor.MainTimerTimer();
    sim.klicks(1);
    EXPECT_EQ(sim.tagesKlicks(), 1) << "from 11:00 the window covers the current hour again";
}

} // namespace
