// The wall clock gives the local date and time of the moment, in any zone,
// as Qt's own local time does.

#include "platform/clock.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(SystemClock, GivesTheLocalDateAndTimeInEveryZone)
{
    const QByteArray saved = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // POSIX zone texts, so the rows need no zone files on the machine.
    const char* zones[] = {
        "UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "IST-5:30", "NZST-12NZDT,M9.5.0,M4.1.0/3",
    };
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        ::tzset();
        const platform::SystemClock clock; // a new clock reads the zone at once
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime got = clock.now();
        const QDateTime after = QDateTime::currentDateTime();
        // Wall-clock parts as Qt sees them, and the same moment.
        EXPECT_GE(got.toMSecsSinceEpoch(), before.toMSecsSinceEpoch());
        EXPECT_LE(got.toMSecsSinceEpoch(), after.toMSecsSinceEpoch());
        EXPECT_EQ(got.offsetFromUtc(), after.offsetFromUtc());
        EXPECT_GE(QDateTime(got.date(), got.time()).toMSecsSinceEpoch(),
                  QDateTime(before.date(), before.time()).toMSecsSinceEpoch());
        EXPECT_LE(QDateTime(got.date(), got.time()).toMSecsSinceEpoch(),
                  QDateTime(after.date(), after.time()).toMSecsSinceEpoch());
    }
    if (hadZone)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
    ::tzset();
}

} // namespace
