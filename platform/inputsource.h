#pragma once
// A source of desktop-wide input events. It reports only that keys went
// down (or repeated) or that the left or right button was pressed; never
// which key. The real one reads the X server; tests plug in their own.

#include <cstdint>

namespace platform {

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void keyDown() = 0; // a press or an auto-repeat
    // Several key-downs at once, as a source that reads in batches has them.
    virtual void keysDown(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            keyDown();
    }
    virtual void buttonDown(int logicalButton) = 0; // 1 left, 2 middle, 3 right, 4.. wheel
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Starts delivering events to sink (from any thread). False when no
    // usable input service is there.
    virtual bool start(InputSink* sink) = 0;
    virtual void stop() = 0;
    // The source hands its input over in batches of its own, a few a second
    // at most while input streams in: the window's queue need not batch it
    // again.
    virtual bool batchesItself() const { return false; }
    // The program's one-second tick ran (on the thread that started the
    // source): a source may hand over what waits then, rather than wake
    // the program on its own.
    virtual void atTick() {}
};

} // namespace platform
