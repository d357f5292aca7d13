#pragma once
// Reads the input_event records of one evdev stream (a device node, or a
// pipe or file in tests) and reports key-downs, auto-repeats and left/right
// presses to a sink. It never blocks, never grabs the device and never
// records which key was pressed; opening and closing the stream is not its job.

#include "platform/inputsource.h"

#include <linux/input.h>

#include <cstddef>
#include <sys/types.h>

namespace tastfang {

// What one evdev record means for counting.
enum class EvdevInput { None, Key, LeftButton, RightButton };

// Key presses (value 1) and kernel auto-repeats (value 2) of keyboard keys,
// presses of BTN_LEFT and BTN_RIGHT; releases, other buttons (touch, tool,
// joystick), axes and SYN records mean nothing.
EvdevInput classifyEvdevRecord(const input_event& record);

class EvdevReader {
public:
    enum class Status {
        Open,   // everything there was has been read; wait for more
        Ended,  // end of file: a pipe's writer went away
        Gone,   // the device was unplugged (ENODEV)
        Failed, // any other read error
    };

    using ReadFunction = ssize_t (*)(int fd, void* buffer, size_t size);

    // readFunction stands in for ::read in tests that need a failing device.
    explicit EvdevReader(ReadFunction readFunction = nullptr);

    // Reads until the stream has nothing more (EAGAIN), ends or fails, and
    // reports each counted record; fd should be non-blocking (a regular file
    // simply ends). Records may arrive split across reads.
    Status readAvailable(int fd, platform::InputSink& sink);

    // Feeds already-read bytes; what the stream needs beyond readAvailable.
    void feed(const unsigned char* bytes, size_t size, platform::InputSink& sink);

private:
    void handle(const input_event& record, platform::InputSink& sink);

    ReadFunction m_read;
    unsigned char m_partial[sizeof(input_event)] = {};
    size_t m_partialSize = 0;
    bool m_dropping = false; // after SYN_DROPPED, up to the next SYN_REPORT
};

} // namespace tastfang
