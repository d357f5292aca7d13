#include "inputhook/surplus.h"

#include "platform/messagequeue.h"

namespace tastfang {

bool Surplus::anyPending() const
{
    for (const auto& count : m_pending) {
        if (count.load(std::memory_order_acquire) != 0)
            return true;
    }
    return false;
}

bool Surplus::takeOne(int kind)
{
    auto& count = m_pending[kind];
    uint64_t seen = count.load(std::memory_order_acquire);
    while (seen != 0) {
        if (count.compare_exchange_weak(seen, seen - 1, std::memory_order_acq_rel))
            return true;
    }
    return false;
}

void Surplus::post(uint16_t window, uint16_t message, int kind)
{
    if (!anyPending() && platform::postMessage(window, message, static_cast<quintptr>(kind), 0))
        return;
    // Behind earlier surplus, or refused: keep it, then hand in what fits.
    // Flushing after the increment also covers a drain that ran between the
    // refused post and the increment, whose room listener then saw nothing.
    m_pending[kind].fetch_add(1, std::memory_order_acq_rel);
    flush(window, message);
}

void Surplus::flush(uint16_t window, uint16_t message)
{
    if (window == 0)
        return;
    // Bounded, so a window that vanished (every post refused, no queue left
    // to be full) cannot keep this loop spinning.
    for (int round = 0; round < 8; ++round) {
        bool again = false;
        for (int kind = 0; kind < kKinds && !again; ++kind) {
            while (takeOne(kind)) {
                if (platform::postMessage(window, message, static_cast<quintptr>(kind), 0))
                    continue;
                m_pending[kind].fetch_add(1, std::memory_order_acq_rel);
                // A drain that ran while this count was taken out found
                // nothing to hand in; go round again if it made room.
                if (platform::pendingMessages(window) >= platform::kMessageQueueCapacity)
                    return;
                again = true;
                break;
            }
        }
        if (!again)
            return;
    }
}

uint64_t Surplus::pending() const
{
    uint64_t total = 0;
    for (const auto& count : m_pending)
        total += count.load(std::memory_order_acquire);
    return total;
}

void Surplus::clear()
{
    for (auto& count : m_pending)
        count.store(0, std::memory_order_release);
}

} // namespace tastfang
