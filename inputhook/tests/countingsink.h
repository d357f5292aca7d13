#pragma once
// For the evdev tests: a sink that counts what an input source reports
// (readable from the test thread while a reader thread writes), a wait on a
// condition, and one input_event record built from its three fields.

#include "platform/inputsource.h"

#include <linux/input.h>

#include <atomic>
#include <chrono>
#include <thread>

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

// Polls the condition until it holds or ten seconds have passed.
template <typename Condition> bool waitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline input_event rec(unsigned short type, unsigned short code, int value)
{
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}
