#pragma once
// Keeps the input events that did not fit into the target window's queue as
// one counter per input kind and hands them in as room appears. It never
// blocks and never allocates; it knows nothing about keys or buttons.

#include <array>
#include <atomic>
#include <cstdint>

namespace tastfang {

class Surplus {
public:
    static constexpr int kKinds = 4; // indexed by the input kind (wParam)

    // Posts one message of the given kind, or keeps it when the queue is full.
    // While counts are kept, new events queue up behind them.
    void post(uint16_t window, uint16_t message, int kind);

    // Hands in as many kept counts as the queue takes now.
    void flush(uint16_t window, uint16_t message);

    uint64_t pending() const;
    void clear();

private:
    bool anyPending() const;
    bool takeOne(int kind);

    std::array<std::atomic<uint64_t>, kKinds> m_pending{};
};

} // namespace tastfang
