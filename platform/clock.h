#pragma once
// The time of day as the program sees it. Everything time-based takes a
// Clock so that tests can run days of use in milliseconds.

#include <QDateTime>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time, millisecond resolution
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace platform
