#pragma once
// Counts desktop-wide key-downs (auto-repeats included) and left and right
// presses off window frames, as the X server reports them: RECORD first,
// XInput2 raw events when RECORD is missing. It never blocks and never
// looks at which key went down; handing the counts on is not its business.

#include "inputhook/reader/framefilter.h"
#include "inputhook/reader/handover.h"

#include <memory>
#include <vector>

namespace tastfang::reader {

class X11Reader {
public:
    enum class Mode { Failed, Record, XInput2 };

    X11Reader();
    ~X11Reader();
    X11Reader(const X11Reader&) = delete;
    X11Reader& operator=(const X11Reader&) = delete;

    // Connects to $DISPLAY and starts the input service.
    Mode start(bool recordWanted);
    // The descriptors to wait on for more input, the control connection first.
    std::vector<int> descriptors() const;
    // Adds all input the connections hold now to counts, without blocking.
    // Without controlReadable, the control connection's socket is known to
    // be empty and only what XCB has read from it already is taken. False once the
    // server is gone.
    bool read(Counts& counts, bool controlReadable = true);

private:
    struct Connections;
    std::unique_ptr<Connections> m_x;
};

} // namespace tastfang::reader
