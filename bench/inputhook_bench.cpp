// The cost of one input event from the hook procedure to the message in the
// window's queue. The consumer drains between batches, outside the timing,
// so the queue never fills and no event takes the surplus path.

#include "inputhook/tastfang.h"
#include "inputhook/tests/fakeinputsource.h"
#include "platform/messagequeue.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kBatch = 64; // below the queue's 96

template <typename Post> void measure(benchmark::State& state, Post post, bool posts = true)
{
    FakeInputSource source;
    tastfang::setInputSource(&source);
    long delivered = 0;
    const platform::WindowId window = platform::registerWindow([&](const platform::Message&) { ++delivered; });
    if (!SETTHEHOOK(window, 1158)) {
        state.SkipWithError("SETTHEHOOK refused");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i)
            post();
        const auto end = std::chrono::steady_clock::now();
        const double batch = std::chrono::duration<double>(end - start).count();
        seconds += batch;
        state.SetIterationTime(batch);
        platform::drainMessages(window);
    }
    const auto events = static_cast<long>(state.iterations()) * kBatch;
    state.SetItemsProcessed(events);
    state.counters["ns_per_event"] = seconds * 1e9 / static_cast<double>(events);
    if (delivered != (posts ? events : 0) || tastfang::surplusPending() != 0)
        state.SkipWithError("events were lost or kept");
    UNSETTHEHOOK();
    tastfang::setInputSource(nullptr);
    platform::unregisterWindow(window);
}

void BM_KeyboardProcToQueue(benchmark::State& state)
{
    measure(state, [] { KeyboardProc(tastfang::HC_ACTION, 0, 1); });
}

void BM_MouseProcToQueue(benchmark::State& state)
{
    measure(state, [] { MouseProc(tastfang::HC_ACTION, tastfang::WM_LBUTTONDOWN, 0); });
}

void BM_MouseMoveIgnored(benchmark::State& state)
{
    measure(
        state, [] { MouseProc(tastfang::HC_ACTION, tastfang::WM_MOUSEMOVE, 0); }, false);
}

} // namespace

BENCHMARK(BM_KeyboardProcToQueue)->UseManualTime();
BENCHMARK(BM_MouseProcToQueue)->UseManualTime();
BENCHMARK(BM_MouseMoveIgnored)->UseManualTime();

BENCHMARK_MAIN();
