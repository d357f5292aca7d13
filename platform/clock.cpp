#include "platform/clock.h"

#include "platform/everysecond.h"

#include <ctime>

namespace platform {

ZEB_EVERY_SECOND Instant SystemClock::instant() const
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // The zone rules are read again once a minute, so a zone changed while
    // the program runs is followed, and the offset is looked up then too:
    // zones change their offset only on whole minutes, and asking for it
    // every second cost more than the rest of the second's work.
    const qint64 minute = Instant::floorDiv(qint64(ts.tv_sec), 60);
    if (minute != m_zoneReadInMinute) {
        ::tzset();
        std::tm local{};
        const std::time_t seconds = ts.tv_sec;
        if (::localtime_r(&seconds, &local)) {
            m_offset = int(local.tm_gmtoff);
            m_zoneReadInMinute = minute;
        }
    }
    return {qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000, m_offset};
}

QDateTime SystemClock::now() const
{
    const Instant moment = instant();
    return QDateTime::fromMSecsSinceEpoch(moment.msecsSinceEpoch, Qt::OffsetFromUTC, moment.offsetFromUtc);
}

} // namespace platform
