#pragma once
// Counts desktop-wide key-downs (auto-repeats included) and left and right
// presses off window frames, as the X server reports them. XInput2 raw
// events first: the server hands them over whole however late they are
// read, and the repeats follow from how long each key was held and the
// keyboard's repeat controls. RECORD, which the server sends its own
// repeats on, loses events under load when its client reads late (on a
// busy machine several thousand of 50 000 fast keys); it is taken where
// asked for, or where XInput2 is missing. It never blocks; it looks at key
// codes only to tell which keys repeat, and keeps none of them past the
// key's release. Handing the counts on is not its business.

#include "inputhook/reader/framefilter.h"
#include "inputhook/reader/handover.h"

#include <memory>
#include <vector>

namespace tastfang::reader {

class X11Reader {
public:
    enum class Mode {
        Failed,
        Record,           // RECORD, the server's repeats among the events
        XInput2,          // raw events, repeats worked out
        XInput2NoRepeats, // raw events, no repeat controls to be had
    };

    X11Reader();
    ~X11Reader();
    X11Reader(const X11Reader&) = delete;
    X11Reader& operator=(const X11Reader&) = delete;

    // Connects to $DISPLAY and starts the input service, the one asked
    // for first.
    Mode start(bool recordWanted);
    // The descriptors to wait on for more input, the control connection first.
    std::vector<int> descriptors() const;
    // Adds all input the connections hold now to counts, without blocking.
    // Without controlReadable, the control connection's socket is known to
    // be empty and only what XCB has read from it already is taken. False once the
    // server is gone.
    bool read(Counts& counts, bool controlReadable = true);
    // A held key is repeating: repeats come in without any event, so
    // read() must be called now and then even while nothing arrives.
    bool repeating() const;

private:
    struct Connections;
    std::unique_ptr<Connections> m_x;
};

} // namespace tastfang::reader
