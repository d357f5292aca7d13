#pragma once
// For the evdev tests: a sink that counts what an input source reports
// (readable from the test thread while a reader thread writes) and one
// input_event record built from its three fields; the tests wait with
// platform::testing::waitUntil.

#include "platform/inputsource.h"
#include "platform/testing/warten.h"

#include <linux/input.h>

#include <atomic>

struct CountingSink final : platform::InputSink {
    void keyDown() override { ++keys; }
    void buttonDown(int logicalButton) override
    {
        if (logicalButton == 1)
            ++left;
        else if (logicalButton == 3)
            ++right;
        else
            ++other;
    }

    std::atomic<int> keys{0};
    std::atomic<int> left{0};
    std::atomic<int> right{0};
    std::atomic<int> other{0};
};

using platform::testing::waitUntil;

inline input_event rec(unsigned short type, unsigned short code, int value)
{
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}
