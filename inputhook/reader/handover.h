#pragma once
// Hands the counted input to the hook library in as few reports as keep the
// count timely: at most one report per gap, the first one after a quiet
// spell at once; for a gap after each report the reader need not look for
// input at all, the server keeps it meanwhile. It never blocks: what the socket cannot take now (the
// program stands still) stays counted and goes with a later report, so a
// stalled reader on the other side loses nothing. It knows no X.

#include "inputhook/reader/protocol.h"

#include <chrono>
#include <cstdint>

namespace tastfang::reader {

struct Counts {
    uint64_t keys = 0;
    uint64_t left = 0;
    uint64_t right = 0;
    bool empty() const { return keys == 0 && left == 0 && right == 0; }
};

class Handover {
public:
    using Clock = std::chrono::steady_clock;

    Handover(int socket, std::chrono::milliseconds gap) : m_socket(socket), m_gap(gap) {}

    Counts& counts() { return m_counts; }

    enum class State {
        Idle,    // nothing left to hand over, and no report in the last gap
        Holding, // a report went less than a gap ago; the next waits until dueAt()
        Blocked, // the socket is full; try again when it takes more
        Lost,    // the library is gone
    };
    // Sends what is counted when the gap since the last report has passed.
    State pump(Clock::time_point now);
    Clock::time_point dueAt() const { return m_due; }
    // The gap that follows the next report.
    void setGap(std::chrono::milliseconds gap) { m_gap = gap; }
    std::chrono::milliseconds gap() const { return m_gap; }
    // Moves the end of the current hold (to just before the program's tick).
    void holdUntil(Clock::time_point due) { m_due = due; }
    Clock::time_point lastSent() const { return m_lastSent; }

private:
    int m_socket;
    std::chrono::milliseconds m_gap;
    Counts m_counts;
    Clock::time_point m_lastSent{};
    Clock::time_point m_due{};
    bool m_sentOnce = false;
};

} // namespace tastfang::reader
