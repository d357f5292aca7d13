#include "inputhook/reader/autorepeat.h"

namespace tastfang::reader {

uint64_t AutoRepeat::settle(Held& held, uint32_t until) const
{
    // Unsigned difference: right across the server clock's wrap. A time
    // before the press (an estimate a little behind) counts as no time.
    const uint32_t elapsed = until - held.since;
    if (elapsed > UINT32_C(0x80000000) || elapsed < m_controls.delayMs || m_controls.intervalMs == 0)
        return 0;
    const uint64_t made = 1 + (elapsed - m_controls.delayMs) / m_controls.intervalMs;
    if (made <= held.counted)
        return 0;
    const uint64_t fresh = made - held.counted;
    held.counted = made;
    return fresh;
}

std::optional<size_t> AutoRepeat::find(int keyboard) const
{
    for (size_t i = 0; i < m_held.size(); ++i) {
        if (m_held[i].keyboard == keyboard)
            return i;
    }
    return std::nullopt;
}

uint64_t AutoRepeat::pressed(int keyboard, uint8_t key, uint32_t serverTime)
{
    if (!m_controls.repeats(key))
        return 0; // a modifier, say: the key that repeats goes on repeating
    uint64_t fresh = 0;
    const std::optional<size_t> at = find(keyboard);
    if (at) {
        fresh = settle(m_held[*at], serverTime);
        m_held[*at] = Held{keyboard, key, serverTime, 0};
    } else {
        m_held.push_back(Held{keyboard, key, serverTime, 0});
    }
    return fresh;
}

uint64_t AutoRepeat::released(int keyboard, uint8_t key, uint32_t serverTime)
{
    const std::optional<size_t> at = find(keyboard);
    if (!at || m_held[*at].key != key)
        return 0;
    const uint64_t fresh = settle(m_held[*at], serverTime);
    m_held.erase(m_held.begin() + static_cast<std::ptrdiff_t>(*at));
    return fresh;
}

uint64_t AutoRepeat::upTo(uint32_t serverNow)
{
    uint64_t fresh = 0;
    for (Held& held : m_held)
        fresh += settle(held, serverNow);
    return fresh;
}

} // namespace tastfang::reader
