#include "monitor/zeitpause.h"

#include "platform/everysecond.h"

namespace monitor {

ZeitPause::ZeitPause(const platform::Clock& uhr, Monitor& monitor) : m_uhr(uhr), m_monitor(monitor) {}

void ZeitPause::starten(int minuten)
{
    m_beginn = m_uhr.now();
    m_ende = m_beginn.addSecs(qint64(minuten) * 60);
    m_aktiv = true;
    // A reminder open now starts the timer again when it closes; pruefen()
    // stops it once more.
    m_monitor.setMainTimerEnabled(false);
    melden();
}

void ZeitPause::abbrechen()
{
    if (!m_aktiv)
        return;
    m_aktiv = false;
    melden();
}

ZEB_EVERY_SECOND void ZeitPause::pruefen()
{
    if (!m_aktiv)
        return;
    const QDateTime jetzt = m_uhr.now();
    if (jetzt >= m_ende || jetzt < m_beginn) {
        m_aktiv = false;
        // An open reminder starts the timer itself when it closes.
        if (!m_monitor.erinnerungOffen())
            m_monitor.setMainTimerEnabled(true);
        melden();
        return;
    }
    m_monitor.setMainTimerEnabled(false);
}

void ZeitPause::melden()
{
    if (m_listener)
        m_listener();
}

} // namespace monitor
