#pragma once
// Reads desktop-wide key-downs (auto-repeats included) and button presses
// from the X server on a thread of its own: RECORD first, XInput2 raw events
// when RECORD is missing. It reports that a key went down, never which one.

#include "platform/inputsource.h"

#include <thread>

namespace tastfang {

class X11InputSource final : public platform::InputSource {
public:
    X11InputSource() = default;
    ~X11InputSource() override;
    X11InputSource(const X11InputSource&) = delete;
    X11InputSource& operator=(const X11InputSource&) = delete;

    // Connects to $DISPLAY; false when there is no display or neither RECORD
    // nor XInput2 is usable there.
    bool start(platform::InputSink* sink) override;
    // Stops the reader and waits for it; no sink call happens afterwards.
    void stop() override;

private:
    struct Connection;

    void run(Connection* connection);

    std::thread m_reader;
    int m_wakeFd = -1;
};

} // namespace tastfang
