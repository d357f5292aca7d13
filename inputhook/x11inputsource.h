#pragma once
// Desktop-wide key-downs (auto-repeats included) and left and right presses
// from the X server, read by the reader process tastfang_reader (beside
// this library) and handed over as counts, at most about once a second
// while input streams in. A process of its own, because the server keeps
// too little for a client that stands still (SIGSTOP, a debugger): the
// reader does not stand still with us. Its reports are taken on the event
// loop of the thread that started it: the first after a quiet spell wakes
// that loop at once; while keys keep coming and the program's one-second
// tick runs (atTick()), the reader hands them over just before each tick,
// which takes them without a wake-up of its own. It reports that keys went
// down, never which ones.

#include "platform/inputsource.h"

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>

class QTimer;

namespace platform {
class ReadinessWatch;
}

namespace tastfang {

class X11InputSource final : public platform::InputSource {
public:
    X11InputSource();
    ~X11InputSource() override;
    X11InputSource(const X11InputSource&) = delete;
    X11InputSource& operator=(const X11InputSource&) = delete;

    // Starts the reader on $DISPLAY and waits until it reads; false when
    // there is no display, neither XInput2 nor RECORD is usable there, the
    // reader cannot be started, or the calling thread has no event loop.
    // The sink is called on the calling thread's event loop.
    bool start(platform::InputSink* sink) override;
    // Ends the reader and waits for it; no sink call happens afterwards.
    // On the thread that started it.
    void stop() override;
    bool batchesItself() const override { return true; }
    // The program's tick ran, on the thread that started the source.
    void atTick() override;

private:
    using Clock = std::chrono::steady_clock;

    void readReports();
    int takeReports();
    void takeAtTicks(bool on);
    void tellTick();
    void closed();

    platform::InputSink* m_sink = nullptr;
    int m_socket = -1;
    pid_t m_pid = -1;
    std::unique_ptr<platform::ReadinessWatch> m_watch;
    std::unique_ptr<QTimer> m_fallback; // no tick for a while: back to waking per report
    std::optional<Clock::time_point> m_lastTick;
    bool m_atTicks = false; // reports are taken at the ticks, not as they come
    bool m_closed = false;  // the reader has ended
};

} // namespace tastfang
