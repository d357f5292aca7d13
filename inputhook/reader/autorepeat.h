#pragma once
// The auto-repeats the X server makes of a held key, worked out from the
// presses and releases alone: raw key events never carry the repeats, but
// their server times and the keyboard's repeat controls tell how many there
// were. Like the server, each keyboard repeats only the repeatable key
// pressed last, from the press plus the delay, once per interval, until that
// key goes up or another repeatable key goes down. It knows no X.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tastfang::reader {

struct RepeatControls {
    bool enabled = true;              // the keyboard's global auto-repeat
    uint32_t delayMs = 660;           // from the press to the first repeat
    uint32_t intervalMs = 40;         // between two repeats
    std::array<uint8_t, 32> perKey{}; // one bit per key code: this key repeats
    bool repeats(uint8_t key) const { return enabled && intervalMs > 0 && (perKey[key / 8] >> (key % 8)) & 1; }
};

class AutoRepeat {
public:
    // Server times are the X server's milliseconds, which wrap after 49 days.
    // Each returns the repeats made up to that moment that were not yet
    // handed out.
    uint64_t pressed(int keyboard, uint8_t key, uint32_t serverTime);
    uint64_t released(int keyboard, uint8_t key, uint32_t serverTime);
    // The repeats of the keys still held, up to serverNow (an estimate that
    // must not run ahead of the server's clock, or a release would find
    // more handed out than were made).
    uint64_t upTo(uint32_t serverNow);
    // Some key is repeating now: its repeats come without any event.
    bool repeating() const { return !m_held.empty(); }

    void setControls(const RepeatControls& controls) { m_controls = controls; }
    const RepeatControls& controls() const { return m_controls; }

private:
    struct Held {
        int keyboard = 0;
        uint8_t key = 0;
        uint32_t since = 0;   // server time of the press
        uint64_t counted = 0; // repeats handed out so far
    };
    uint64_t settle(Held& held, uint32_t until) const;
    std::optional<size_t> find(int keyboard) const;

    RepeatControls m_controls;
    std::vector<Held> m_held; // at most one repeating key per keyboard
};

} // namespace tastfang::reader
