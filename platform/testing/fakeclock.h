#pragma once
// A clock the test moves by hand. It stands still until told otherwise and
// always reports local time, as the real clock does.

#include "platform/clock.h"

#include <QDateTime>

namespace platform::testing {

class FakeClock final : public Clock {
public:
    explicit FakeClock(const QDateTime& start = QDateTime(QDate(2024, 3, 4), QTime(9, 0, 0)))
        : m_now(start.toLocalTime())
    {
    }
    QDateTime now() const override { return m_now; }

    void set(const QDateTime& time) { m_now = time.toLocalTime(); }
    void set(const QTime& timeOfDay) { m_now = QDateTime(m_now.date(), timeOfDay); }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

} // namespace platform::testing
