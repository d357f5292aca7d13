#include "platform/clock.h"

#include <ctime>

namespace platform {

QDateTime SystemClock::now() const {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // The zone rules are read again once a minute, so a zone changed while
    // the program runs is followed; between, localtime_r uses what it has.
    const qint64 minute = qint64(ts.tv_sec) / 60;
    if (minute != m_zoneReadInMinute) {
        ::tzset();
        m_zoneReadInMinute = minute;
    }
    std::tm local{};
    const std::time_t seconds = ts.tv_sec;
    if (!::localtime_r(&seconds, &local))
        return QDateTime::currentDateTime();
    const qint64 ms = qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}

} // namespace platform
