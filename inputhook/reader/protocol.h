#pragma once
// What the input reader process and the hook library say to each other over
// their socket pair: fixed-size reports, one per datagram, with counts per
// input kind. Nothing in it could tell which key was pressed.

#include <cstdint>

namespace tastfang::reader {

enum class ReportKind : uint32_t {
    Counts = 0,              // input since the previous report
    ReadyWithRepeats = 1,    // reading; auto-repeats are counted
    ReadyWithoutRepeats = 2, // reading, but auto-repeats cannot be counted
    Failed = 3,              // no usable display or input service; the reader ends
    Tick = 4,                // from the library: the program's tick ran (a TickNote)
};

struct Report {
    ReportKind kind = ReportKind::Counts;
    uint32_t keys = 0;  // key-downs and auto-repeats
    uint32_t left = 0;  // presses of the logical left button (frames left out)
    uint32_t right = 0; // presses of the logical right button (frames left out)
};
static_assert(sizeof(Report) == 16);

// From the library to the reader: when the program's one-second tick last
// ran (CLOCK_MONOTONIC milliseconds), so that while keys keep coming the
// reader hands them over just before the next tick, which takes them
// without a wake-up of its own.
struct TickNote {
    ReportKind kind = ReportKind::Tick;
    uint32_t unused = 0;
    uint64_t monotonicMs = 0;
};
static_assert(sizeof(TickNote) == sizeof(Report));

// The reader's file name, found beside libtastfang.so, and the descriptor
// its end of the socket pair has in it.
inline constexpr char kReaderFileName[] = "tastfang_reader";
inline constexpr int kReaderSocketFd = 3;

} // namespace tastfang::reader
