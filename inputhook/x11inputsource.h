#pragma once
// Desktop-wide key-downs (auto-repeats included) and left and right presses
// from the X server, read by the reader process tastfang_reader (beside
// this library) and handed over as counts on a thread of our own. A process
// of its own, because the server keeps too little for a client that stands
// still (SIGSTOP, a debugger): the reader does not stand still with us. It
// reports that keys went down, never which ones.

#include "platform/inputsource.h"

#include <sys/types.h>

#include <thread>

namespace tastfang {

class X11InputSource final : public platform::InputSource {
public:
    X11InputSource() = default;
    ~X11InputSource() override;
    X11InputSource(const X11InputSource&) = delete;
    X11InputSource& operator=(const X11InputSource&) = delete;

    // Starts the reader on $DISPLAY and waits until it reads; false when
    // there is no display, neither RECORD nor XInput2 is usable there, or
    // the reader cannot be started.
    bool start(platform::InputSink* sink) override;
    // Ends the reader and waits for it; no sink call happens afterwards.
    void stop() override;

private:
    void run(platform::InputSink* sink, int socket);

    std::thread m_thread;
    int m_wakeFd = -1;
};

} // namespace tastfang
