// The repeats worked out from presses and releases: how many the server made
// of a held key, which key repeats when several are down, and that what was
// handed out while a key was held is never handed out twice.

#include "inputhook/reader/autorepeat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tastfang::reader::AutoRepeat;
using tastfang::reader::RepeatControls;

// These codes also index the repeat bitmap, one bit per key: 38 is bit 6 of byte 4.
constexpr uint8_t kA = 38;
constexpr uint8_t kB = 56;
constexpr uint8_t kShift = 50;

// Every key repeats except kShift, whose bit alone is cleared: 50 / 8 is byte 6 and 50 % 8 is bit
// 2, so that byte becomes 0xfb.
RepeatControls controls(uint32_t delayMs, uint32_t intervalMs)
{
    RepeatControls c;
    c.delayMs = delayMs;
    c.intervalMs = intervalMs;
    c.perKey.fill(0xff);
    c.perKey[kShift / 8] &= static_cast<uint8_t>(~(1u << (kShift % 8)));
    return c;
}

// Now stands for a clock estimate while keys are held; it goes to upTo(), which takes no keyboard
// or key, so rows put 0 there.
enum class Kind { Press, Release, Now };

struct Step {
    Kind kind;
    int keyboard;
    uint8_t key;
    // Milliseconds after the row's start. Steps run in list order, and times may go back between
    // different keys: one row releases kA at 2000 and then kB at 550.
    uint32_t time;
    // Leaves out the press itself, and counts only what earlier steps have not handed out.
    uint64_t repeats; // handed out by this step
};

struct Row {
    std::string name;
    RepeatControls controls;
    // The sum is modulo 2^32, so a start near UINT32_MAX puts the wrap inside a hold.
    uint32_t start; // added to every time: the server clock's position
    std::vector<Step> steps;
};

TEST(AutoRepeat, CountsWhatTheServerRepeats)
{
    // A hold shorter than 250 ms gives 0, a longer one 1 + (held - 250) / 33, rounded down. Held
    // 1000 ms gives 1 + 22 = 23; asked at 500 ms first, the same hold gives 8 then and 15 at the
    // release.
    const RepeatControls usual = controls(250, 33);
    RepeatControls off = usual;
    off.enabled = false;
    RepeatControls aOff = usual;
    // Clears bit 6 of byte 4, while auto-repeat as a whole stays enabled.
    aOff.perKey[kA / 8] &= static_cast<uint8_t>(~(1u << (kA % 8)));
    const std::vector<Row> rows = {
        {"a tap shorter than the delay makes no repeat",
         usual,
         1000,
         {{Kind::Press, 2, kA, 0, 0}, {Kind::Release, 2, kA, 120, 0}}},
        {"held to the delay: the first repeat",
         usual,
         1000,
         {{Kind::Press, 2, kA, 0, 0}, {Kind::Release, 2, kA, 250, 1}}},
        {"held a second: one at the delay and one per interval after it",
         usual,
         1000,
         {{Kind::Press, 2, kA, 0, 0}, {Kind::Release, 2, kA, 1000, 1 + 750 / 33}}},
        {"repeats handed out while held are not handed out again at the release",
         usual,
         1000,
         {{Kind::Press, 2, kA, 0, 0},
          {Kind::Now, 0, 0, 500, 1 + 250 / 33},
          {Kind::Now, 0, 0, 500, 0},
          {Kind::Release, 2, kA, 1000, 750 / 33 - 250 / 33}}},
        {"an estimate behind the press hands out nothing",
         usual,
         1000,
         {{Kind::Press, 2, kA, 100, 0}, {Kind::Now, 0, 0, 90, 0}, {Kind::Release, 2, kA, 350, 1}}},
        {"a second repeatable key takes the repeat over; the first stays quiet",
         usual,
         1000,
         {{Kind::Press, 2, kA, 0, 0},
          {Kind::Press, 2, kB, 300, 2},
          {Kind::Release, 2, kA, 2000, 0},
          {Kind::Release, 2, kB, 550, 1}}},
        {"a modifier pressed meanwhile leaves the repeat running",
         usual,
         1000,
         {{Kind::Press, 2, kA, 0, 0},
          {Kind::Press, 2, kShift, 100, 0},
          {Kind::Release, 2, kShift, 200, 0},
          {Kind::Release, 2, kA, 283, 2}}},
        {"a held modifier makes no repeats",
         usual,
         1000,
         {{Kind::Press, 2, kShift, 0, 0}, {Kind::Release, 2, kShift, 5000, 0}}},
        {"each keyboard repeats its own key",
         usual,
         1000,
         {{Kind::Press, 2, kA, 0, 0},
          {Kind::Press, 9, kB, 0, 0},
          {Kind::Release, 2, kA, 283, 2},
          {Kind::Release, 9, kB, 250, 1}}},
        {"auto-repeat off: none", off, 1000, {{Kind::Press, 2, kA, 0, 0}, {Kind::Release, 2, kA, 3000, 0}}},
        {"a key whose own repeat is off: none",
         aOff,
         1000,
         {{Kind::Press, 2, kA, 0, 0}, {Kind::Release, 2, kA, 3000, 0}}},
        {"right across the wrap of the server clock",
         usual,
         UINT32_MAX - 100,
         {{Kind::Press, 2, kA, 0, 0}, {Kind::Release, 2, kA, 1000, 1 + 750 / 33}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh object per row, so no held key or handed-out count carries over.
        AutoRepeat repeat;
        repeat.setControls(row.controls);
        for (const Step& step : row.steps) {
            // In the wrap row, UINT32_MAX - 100 plus 1000 comes to 899, so the release has a
            // smaller time than its press.
            const uint32_t at = row.start + step.time;
            uint64_t got = 0;
            switch (step.kind) {
            case Kind::Press:
                got = repeat.pressed(step.keyboard, step.key, at);
                break;
            case Kind::Release:
                got = repeat.released(step.keyboard, step.key, at);
                break;
            case Kind::Now:
                // An estimate may lie before the press: 90 against 100 must give 0, not a huge
                // unsigned difference.
                got = repeat.upTo(at);
                break;
            }
            EXPECT_EQ(got, step.repeats) << "at " << step.time;
        }
        // Holds because each row releases every key it presses.
        EXPECT_FALSE(repeat.repeating()) << "every key is up again";
    }
}

} // namespace
