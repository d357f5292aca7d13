#pragma once
// The time of day as the program sees it. Everything time-based takes a
// Clock so that tests can run days of use in milliseconds.

#include <QDateTime>

#include <limits>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time, millisecond resolution
};

// The wall clock. Its result carries the local offset of the moment, so
// date() and time() are the local ones; it is asked once a second all day,
// and this way costs no look at the zone file on every call.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;

private:
    mutable qint64 m_zoneReadInMinute = std::numeric_limits<qint64>::min();
    mutable int m_offset = 0;
};

} // namespace platform
