// Input that meets a full queue is kept and handed in later, so the window
// sees exactly one message per event even when its loop stalls or drains
// while another thread posts.

#include "inputhook/tastfang.h"
#include "inputhook/tests/fakeinputsource.h"
#include "platform/hookprotocol.h"
#include "platform/messagequeue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace tastfang;
using Clock = std::chrono::steady_clock;

struct Row {
    std::string name;
    int keys;
    int lefts;
    int rights;
    bool stalled;        // delivery paused while the thread posts
    bool drainMeanwhile; // the main thread drains while the thread posts
    bool unsetWhileFull; // UNSETTHEHOOK before the consumer catches up
};

TEST(TastfangSurplus, NothingLostNothingDoubled)
{
    const std::vector<Row> rows = {
        {"stalled main loop, 5000 keys from a thread", 5000, 0, 0, true, false, false},
        {"stalled main loop, keys and both buttons mixed", 3000, 700, 300, true, false, false},
        {"main loop draining while a thread posts 20000 events", 15000, 3000, 2000, false, true, false},
        {"exactly one queue full leaves no surplus", 96, 0, 0, true, false, false},
        {"one more than a queue full", 97, 0, 0, true, false, false},
        {"UNSETTHEHOOK drops what was kept: nothing arrives after it", 500, 0, 0, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeInputSource source;
        setInputSource(&source);
        std::array<int, 4> counts{};
        const platform::WindowId window = platform::registerWindow([&](const platform::Message& m) {
            ASSERT_EQ(m.message, HookMessage);
            ASSERT_LT(m.wParam, counts.size());
            ++counts[m.wParam];
        });
        ASSERT_TRUE(SETTHEHOOK(window, HookMessage));
        platform::setDeliveryPaused(window, row.stalled);

        std::atomic<bool> done{false};
        std::thread poster([&] {
            for (int i = 0; i < std::max({row.keys, row.lefts, row.rights}); ++i) {
                if (i < row.keys)
                    KeyboardProc(HC_ACTION, 0, 1);
                if (i < row.lefts)
                    MouseProc(HC_ACTION, WM_LBUTTONDOWN, 0);
                if (i < row.rights)
                    MouseProc(HC_ACTION, WM_RBUTTONDBLCLK, 0);
            }
            done = true;
        });
        while (row.drainMeanwhile && !done)
            platform::drainMessages(window);
        poster.join();

        if (row.unsetWhileFull) {
            EXPECT_GT(surplusPending(), 0u);
            UNSETTHEHOOK();
            EXPECT_EQ(surplusPending(), 0u);
        }
        platform::setDeliveryPaused(window, false);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while ((platform::pendingMessages(window) > 0 || surplusPending() > 0) && Clock::now() < deadline)
            platform::drainMessages(window);

        if (row.unsetWhileFull) {
            EXPECT_EQ(counts[3], platform::kMessageQueueCapacity) << "only what was queued before";
        } else {
            EXPECT_EQ(counts[3], row.keys);
            EXPECT_EQ(counts[0], row.lefts);
            EXPECT_EQ(counts[1], row.rights);
        }
        EXPECT_EQ(counts[2], 0);
        EXPECT_EQ(surplusPending(), 0u);

        UNSETTHEHOOK();
        setInputSource(nullptr);
        platform::unregisterWindow(window);
    }
}

} // namespace
