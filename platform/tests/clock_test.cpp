// The wall clock gives the local date and time of the moment, in any zone,
// as Qt's own local time does.

#include "platform/clock.h"

#include <QByteArray>
#include <QTimeZone>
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

namespace {

// Hour, minute and day of a moment by arithmetic, as Qt's date code gives
// them; the rows are where rounding toward zero instead of down would show.
TEST(Instant, HourMinuteAndDayAsQtGivesThem)
{
    struct Row {
        const char* name;
        const char* utc; // ISO, UTC
        int offset;      // seconds east of UTC
    };
    const Row rows[] = {
        {"midnight UTC", "2027-01-05T00:00:00.000", 0},
        {"last millisecond of a day", "2027-01-04T23:59:59.999", 0},
        {"east of UTC, already tomorrow", "2027-01-04T22:30:00.000", 2 * 3600},
        {"far east, two days ahead of the west", "2027-01-04T10:15:00.000", 14 * 3600},
        {"west of UTC, still yesterday", "2027-01-05T02:59:00.000", -5 * 3600},
        {"half-hour zone west", "2027-01-05T01:00:00.000", -(9 * 3600 + 1800)},
        {"summer time begins in Berlin", "2027-03-28T01:00:00.000", 2 * 3600},
        {"before 1970", "1969-12-31T23:59:30.500", 0},
        {"before 1970, west", "1969-12-31T03:00:00.000", -4 * 3600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDateTime utc = QDateTime::fromString(QString::fromLatin1(row.utc), Qt::ISODateWithMs);
        utc.setTimeSpec(Qt::UTC);
        const QDateTime local = utc.toOffsetFromUtc(row.offset);
        const platform::Instant instant{utc.toMSecsSinceEpoch(), row.offset};
        EXPECT_EQ(instant.hour(), local.time().hour());
        EXPECT_EQ(instant.minute(), local.time().minute());
        EXPECT_EQ(instant.julianDay(), local.date().toJulianDay());
    }
}

} // namespace
