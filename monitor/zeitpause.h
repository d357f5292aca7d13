#pragma once
// ZeitPause: "pause for a while" — the monitor stops now and starts again by
// itself when the clock reaches the end. It only switches the monitor's
// timer; it resets no counter and runs no timer of its own (an adapter calls
// pruefen() about once a second).

#include "monitor/monitor.h"
#include "platform/clock.h"

#include <QDateTime>
#include <functional>

namespace monitor {

class ZeitPause {
public:
    ZeitPause(const platform::Clock& uhr, Monitor& monitor);

    // Stops the monitor for `minuten` minutes; a pause already running is
    // replaced. At the end the monitor runs, whatever it did before.
    void starten(int minuten);
    // The user switched the monitor by hand: the pause is over, the
    // monitor's state stays as the user set it.
    void abbrechen();
    // Ends a pause whose time has come (or whose start lies in the future:
    // the clock was set back) and keeps the monitor stopped meanwhile, also
    // after a reminder that was open when the pause began.
    void pruefen();

    bool aktiv() const { return m_aktiv; }
    QDateTime ende() const { return m_ende; }
    // Called after every change of aktiv().
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

private:
    void melden();

    const platform::Clock& m_uhr;
    Monitor& m_monitor;
    bool m_aktiv = false;
    QDateTime m_beginn;
    QDateTime m_ende;
    std::function<void()> m_listener;
};

} // namespace monitor
