#pragma once
// The time of day as the program sees it. Everything time-based takes a
// Clock so that tests can run days of use in milliseconds.

#include <QDateTime>

#include <limits>

namespace platform {

// A moment as two numbers: what runs every second needs only these, and
// plain arithmetic on them touches none of the date code a QDateTime does.
struct Instant {
    qint64 msecsSinceEpoch = 0;
    int offsetFromUtc = 0; // seconds east of UTC at that moment

    // Minutes since the epoch on UTC, the count a clock change leaves alone.
    qint64 utcMinute() const { return floorDiv(msecsSinceEpoch, 60000); }
    qint64 localSeconds() const { return floorDiv(msecsSinceEpoch, 1000) + offsetFromUtc; }
    int hour() const { return int(floorMod(localSeconds(), 86400) / 3600); }
    int minute() const { return int(floorMod(localSeconds(), 3600) / 60); }
    // The local date as QDate::toJulianDay() numbers it.
    qint64 julianDay() const { return floorDiv(localSeconds(), 86400) + kJulianDayOfEpoch; }

    static constexpr qint64 kJulianDayOfEpoch = 2440588; // 1970-01-01
    static constexpr qint64 floorDiv(qint64 a, qint64 b) { return a / b - (a % b < 0 ? 1 : 0); }
    static constexpr qint64 floorMod(qint64 a, qint64 b) { return a - floorDiv(a, b) * b; }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time, millisecond resolution
    // The same moment as now(), as plain numbers.
    virtual Instant instant() const
    {
        const QDateTime t = now();
        return {t.toMSecsSinceEpoch(), t.offsetFromUtc()};
    }
};

// The wall clock. Its result carries the local offset of the moment, so
// date() and time() are the local ones; it is asked once a second all day,
// and this way costs no look at the zone file on every call.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    Instant instant() const override;

private:
    mutable qint64 m_zoneReadInMinute = std::numeric_limits<qint64>::min();
    mutable int m_offset = 0;
};

} // namespace platform
