#include "inputhook/reader/handover.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace tastfang::reader {

namespace {

uint32_t part(uint64_t count)
{
    return static_cast<uint32_t>(std::min<uint64_t>(count, std::numeric_limits<uint32_t>::max()));
}

} // namespace

Handover::State Handover::pump(Clock::time_point now)
{
    const bool holding = m_sentOnce && now < dueAt();
    if (m_counts.empty())
        return holding ? State::Holding : State::Idle;
    if (holding)
        return State::Holding;
    // Counts beyond one report's range go in further reports at once.
    while (!m_counts.empty()) {
        Report report;
        report.kind = ReportKind::Counts;
        report.keys = part(m_counts.keys);
        report.left = part(m_counts.left);
        report.right = part(m_counts.right);
        // A datagram goes whole or not at all, so a full socket never cuts
        // a report in two.
        const ssize_t sent = ::send(m_socket, &report, sizeof report, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS)
                return State::Blocked;
            return State::Lost;
        }
        m_counts.keys -= report.keys;
        m_counts.left -= report.left;
        m_counts.right -= report.right;
        m_lastSent = now;
        m_due = now + m_gap;
        m_sentOnce = true;
    }
    return State::Holding;
}

} // namespace tastfang::reader
