// A working day with built-in defaults: bursts of typing and a few clicks
// every minute, a lunch hour, then the night.
#include "testhelfer.h"

#include <gtest/gtest.h>

using namespace monitor;

namespace {

bool arbeitsminute(const QTime& t)
{
    return (t.hour() >= 8 && t.hour() < 12) || (t.hour() >= 13 && t.hour() < 17);
}

// Each working minute: two keys a second from :05 to :24 (40 keys), a click
// at :30 and at :35. Input of a second arrives before that second's tick.
TEST(Arbeitstag, ErinnerungenEinesTages)
{
    MonitorSim sim(um(4, 7, 59, 30)); // switched on at 07:59:30 with the defaults
    sim.start();
    const QDateTime ende = um(5, 7, 0, 0);
    int tasten = 0;
    while (sim.uhr.now() < ende) {
        sim.uhr.advanceMs(1000);
        const QTime t = sim.uhr.now().time();
        if (sim.uhr.now().date() == QDate(2024, 3, 4) && arbeitsminute(t)) {
            if (t.second() >= 5 && t.second() <= 24) {
                sim.tasten(2);
                tasten += 2;
            }
            if (t.second() == 30 || t.second() == 35)
                sim.klicks(1);
        }
        sim.monitor.MainTimerTimer();
    }
    ASSERT_EQ(tasten, 480 * 40);

    // Hand-computed. Tick n falls at 07:59:30 + n s; every tick counts until
    // five minutes after the last input before lunch (12:04:35, tick 14705),
    // then again from the first key at 13:00:05 (counted tick 14706).
    // Exercise every 6300, pause every 7200 counted ticks. The 6500th
    // keystroke (doubled: 13000) is typed at 10:42:14 and again the 13000th
    // at 14:24:24; the 12500th (doubled: 25000 a day) at 14:12:14. A reminder
    // due at :30 waits for the quiet tick :31, a limit for :25 after the
    // last key at :24; the exercise due 15:54:59 falls on the minute value
    // of the pause at 14:54 and waits for 15:55.
    const QString maxKeys = QStringLiteral("13000 Tastenanschlägen (10-Finger-Faktor : 2)");
    const std::vector<Gezeigt> erwartet{
        {ekUebung, um(4, 9, 44, 31), {}},
        {ekPause, um(4, 9, 59, 31), {}},
        {ekGrenze, um(4, 10, 42, 25), maxKeys},
        {ekUebung, um(4, 11, 29, 31), {}},
        {ekPause, um(4, 11, 59, 31), {}},
        {ekUebung, um(4, 14, 9, 59), {}},
        {ekGrenze, um(4, 14, 12, 25), QStringLiteral("25000 Tastenanschlägen pro Tag (10-Finger-Faktor : 2)")},
        {ekGrenze, um(4, 14, 24, 25), maxKeys},
        {ekPause, um(4, 14, 54, 59), {}},
        {ekUebung, um(4, 15, 55, 0), {}},
        {ekPause, um(4, 16, 54, 59), {}},
    };
    EXPECT_EQ(sim.reminder.gezeigt, erwartet);
}

} // namespace
