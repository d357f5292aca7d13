// The reader's handover to the library over a real socket pair: what it
// sends at once, what it holds back for the gap, and that nothing is lost
// or doubled while the other side does not read.

#include "inputhook/reader/handover.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace tastfang::reader;
using namespace std::chrono_literals;
using State = Handover::State;

struct Pair {
    int reader = -1;  // the reader's end, which the handover writes
    int library = -1; // the library's end, read by the test
    Pair()
    {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) == 0) {
            reader = fds[0];
            library = fds[1];
        }
    }
    ~Pair()
    {
        if (reader >= 0)
            close(reader);
        if (library >= 0)
            close(library);
    }
    std::vector<Report> received() const
    {
        std::vector<Report> reports;
        Report report;
        while (recv(library, &report, sizeof report, MSG_DONTWAIT) == sizeof report)
            reports.push_back(report);
        return reports;
    }
};

Counts sum(const std::vector<Report>& reports)
{
    Counts total;
    for (const Report& r : reports) {
        EXPECT_EQ(r.kind, ReportKind::Counts);
        total.keys += r.keys;
        total.left += r.left;
        total.right += r.right;
    }
    return total;
}

// One step: counts added at a time (ms after the start), the state pump()
// answers, and how many reports the library can read afterwards.
struct Step {
    int atMs;
    Counts add;
    State state;
    size_t reports;
};

struct Row {
    std::string name;
    std::vector<Step> steps;
    Counts delivered;
};

TEST(Handover, SendsAtOnceAfterQuietAndOncePerGapWhileInputStreams)
{
    const std::vector<Row> rows = {
        {"nothing counted sends nothing", {{0, {}, State::Idle, 0}}, {}},
        {"the first key after a quiet spell goes at once, then the reader holds",
         {{0, {1, 0, 0}, State::Holding, 1}, {10, {}, State::Holding, 0}, {25, {}, State::Idle, 0}},
         {1, 0, 0}},
        {"keys within the gap wait, then go as one report",
         {{0, {1, 0, 0}, State::Holding, 1},
          {5, {3, 1, 0}, State::Holding, 0},
          {20, {2, 0, 1}, State::Holding, 0},
          {25, {0, 0, 0}, State::Holding, 1},
          {50, {0, 0, 0}, State::Idle, 0}},
         {6, 1, 1}},
        {"a key after the gap has passed goes at once",
         {{0, {1, 0, 0}, State::Holding, 1}, {300, {0, 1, 0}, State::Holding, 1}},
         {1, 1, 0}},
        {"counts beyond one report's range go in several reports at once",
         {{0, {std::numeric_limits<uint32_t>::max() + uint64_t(5), 0, 0}, State::Holding, 2}},
         {std::numeric_limits<uint32_t>::max() + uint64_t(5), 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pair pair;
        ASSERT_GE(pair.reader, 0);
        Handover handover(pair.reader, 25ms);
        const auto start = Handover::Clock::now();
        std::vector<Report> all;
        for (const Step& step : row.steps) {
            Counts& counts = handover.counts();
            counts.keys += step.add.keys;
            counts.left += step.add.left;
            counts.right += step.add.right;
            EXPECT_EQ(handover.pump(start + std::chrono::milliseconds(step.atMs)), step.state) << step.atMs;
            const std::vector<Report> got = pair.received();
            EXPECT_EQ(got.size(), step.reports) << step.atMs;
            all.insert(all.end(), got.begin(), got.end());
        }
        const Counts total = sum(all);
        EXPECT_EQ(total.keys, row.delivered.keys);
        EXPECT_EQ(total.left, row.delivered.left);
        EXPECT_EQ(total.right, row.delivered.right);
    }
}

// The library stands still: its socket fills up, the handover keeps
// counting, and once the library reads again every key arrives exactly once.
TEST(Handover, AFullSocketLosesNothing)
{
    Pair pair;
    ASSERT_GE(pair.reader, 0);
    const int small = 4096;
    ASSERT_EQ(setsockopt(pair.reader, SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
    Handover handover(pair.reader, 25ms);
    auto now = Handover::Clock::now();
    uint64_t typed = 0;
    State state = State::Idle;
    int rounds = 0;
    for (; rounds < 100000 && state != State::Blocked; ++rounds) {
        handover.counts().keys += 3;
        handover.counts().right += 1;
        typed += 3;
        now += 25ms;
        state = handover.pump(now);
    }
    ASSERT_EQ(state, State::Blocked) << "the socket never filled";
    // More input while blocked, then the library reads everything and the
    // rest follows.
    for (int i = 0; i < 50; ++i) {
        handover.counts().keys += 2;
        typed += 2;
        now += 1ms;
        EXPECT_EQ(handover.pump(now), State::Blocked);
    }
    std::vector<Report> all = pair.received();
    now += 25ms;
    EXPECT_EQ(handover.pump(now), State::Holding);
    const std::vector<Report> rest = pair.received();
    EXPECT_EQ(rest.size(), 1u) << "what waited goes as one report";
    all.insert(all.end(), rest.begin(), rest.end());
    const Counts total = sum(all);
    EXPECT_EQ(total.keys, typed);
    EXPECT_EQ(total.right, uint64_t(rounds));
    EXPECT_EQ(total.left, 0u);
}

TEST(Handover, TheLibraryGoneIsLost)
{
    Pair pair;
    ASSERT_GE(pair.reader, 0);
    close(pair.library);
    pair.library = -1;
    Handover handover(pair.reader, 25ms);
    handover.counts().keys = 1;
    EXPECT_EQ(handover.pump(Handover::Clock::now()), State::Lost);
}

} // namespace
