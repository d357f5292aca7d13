#pragma once
// An input source the test drives by hand: it hands the library's sink to
// the test and can refuse to start, as a missing input service would.

#include "platform/inputsource.h"

#include <atomic>

class FakeInputSource final : public platform::InputSource {
public:
    bool start(platform::InputSink* target) override
    {
        if (refuseStart)
            return false;
        sink = target;
        running = true;
        return true;
    }
    void stop() override
    {
        running = false;
        sink = nullptr;
    }

    bool refuseStart = false;
    std::atomic<bool> running{false};
    platform::InputSink* sink = nullptr;
};
