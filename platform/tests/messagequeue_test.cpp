// Posted messages: the 96-message bound, order, waking the event loop from
// another thread, the room listener, paused and nested delivery.

#include "platform/messagequeue.h"
#include "platform/testing/warten.h"
#include "testsupport.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using platform::Message;
using platform::WindowId;

// Registers a window for the test's lifetime and records what reaches it.
class Window {
public:
    // Registers a handler that captures this, so the object must stay where it was built. received
    // is declared ahead of m_id and so already exists when registration makes the handler
    // callable.
    explicit Window(std::function<void(const Message&)> extra = {})
        : m_id(platform::registerWindow([this, extra](const Message& m) {
              // Recorded before extra runs, so a handler that drains or opens a nested loop
              // already finds its own message in received, and messages that arrive inside it are
              // appended behind it.
              received.push_back(m);
              if (extra)
                  extra(m);
          }))
    {
    }
    ~Window() { platform::unregisterWindow(m_id); }
    WindowId id() const { return m_id; }
    // The wParam serves as a running number by which the tests check order and loss. A false
    // result means the post was refused, for example because the queue is full.
    bool post(quintptr wParam) { return platform::postMessage(m_id, 1158, wParam, 0); }
    std::vector<quintptr> wParams() const
    {
        std::vector<quintptr> out;
        for (const Message& m : received)
            out.push_back(m.wParam);
        return out;
    }
    std::vector<Message> received;

private:
    WindowId m_id;
};

// Half-open range: sequence(0, 3) gives 0, 1, 2, and from equal to to gives an empty list.
std::vector<quintptr> sequence(quintptr from, quintptr to)
{
    std::vector<quintptr> out;
    for (quintptr i = from; i < to; ++i)
        out.push_back(i);
    return out;
}

TEST(MessageQueue, HoldsNinetySixMessagesInOrder)
{
    Window w;
    ASSERT_NE(w.id(), 0);
    // No event loop turns between these posts, so nothing leaves the queue and the count reaches
    // the bound exactly: numbers 0 to 95 fit, number 96 is one too many.
    for (quintptr i = 0; i < 96; ++i)
        ASSERT_TRUE(w.post(i)) << i;
    EXPECT_FALSE(w.post(96)) << "the 97th message must be refused";
    EXPECT_EQ(platform::pendingMessages(w.id()), 96);

    EXPECT_EQ(platform::drainMessages(w.id()), 96);
    EXPECT_EQ(w.wParams(), sequence(0, 96));
    EXPECT_EQ(w.received.front().message, 1158u);
    EXPECT_EQ(platform::pendingMessages(w.id()), 0);
    EXPECT_TRUE(w.post(7)) << "a drained queue takes messages again";
}

TEST(MessageQueue, RefusesPostsToWindowsItDoesNotKnow)
{
    WindowId gone = 0;
    {
        Window w;
        // The id is copied out so that it outlives the window. The closing brace unregisters it,
        // which leaves a number that was valid a moment ago.
        gone = w.id();
    }
    struct Row {
        const char* name;
        WindowId id;
    };
    const Row rows[] = {{"no window", 0}, {"unregistered window", gone}, {"id beyond the registry", 60000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(platform::postMessage(row.id, 1158, 0, 0));
        EXPECT_EQ(platform::drainMessages(row.id), 0);
        EXPECT_EQ(platform::pendingMessages(row.id), 0);
    }
}

TEST(MessageQueue, WakesTheEventLoopForPostsFromAnotherThread)
{
    constexpr int kTotal = 100000;
    QEventLoop loop;
    bool inOrder = true;
    quintptr expected = 0;
    // inOrder and expected are plain variables, so the handler has to run on the thread that sits
    // in loop.exec() and reads them afterwards. A single lost, doubled or swapped message makes
    // wParam differ from expected and clears inOrder for good.
    Window w([&](const Message& m) {
        inOrder = inOrder && m.wParam == expected;
        ++expected;
        if (expected == kTotal)
            loop.quit();
    });
    std::atomic<int> refused{0};
    std::thread producer([&] {
        for (quintptr i = 0; i < kTotal; ++i) {
            // A full queue is the poster's business: wait for room.
            while (!w.post(i)) {
                refused.fetch_add(1, std::memory_order_relaxed);
                std::this_thread::yield();
            }
        }
    });
    bool timedOut = false;
    // The loop is the timer's context object, so the lambda cannot run once the loop is destroyed,
    // when the locals it refers to are going too.
    QTimer::singleShot(60000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    loop.exec();
    producer.join();
    ASSERT_FALSE(timedOut) << "delivered " << expected << " of " << kTotal;
    EXPECT_EQ(expected, quintptr(kTotal));
    EXPECT_TRUE(inOrder);
    w.received.clear();
}

TEST(MessageQueue, DeliversMessagesFromSeveralThreadsExactlyOnce)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 20000;
    QEventLoop loop;
    std::vector<std::vector<quintptr>> perThread(kThreads);
    int total = 0;
    // lParam carries the number of the posting thread and wParam its running number. Sorting by
    // thread lets each list be compared with a plain sequence: order is required within one
    // thread, while the threads may interleave freely.
    Window w([&](const Message& m) {
        perThread[size_t(m.lParam)].push_back(m.wParam);
        if (++total == kThreads * kEach)
            loop.quit();
    });
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by copy because the loop goes on changing it while the thread runs; by
        // reference, threads could post under a wrong number.
        producers.emplace_back([&, t] {
            for (quintptr i = 0; i < kEach; ++i) {
                while (!platform::postMessage(w.id(), 1158, i, t))
                    std::this_thread::yield();
            }
        });
    }
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    for (std::thread& p : producers)
        p.join();
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(perThread[size_t(t)], sequence(0, kEach));
    }
    w.received.clear();
}

TEST(MessageQueue, TheRoomListenerMayRefillUntilItsSurplusIsGone)
{
    Window w;
    int surplus = 300;
    quintptr next = 96;
    for (quintptr i = 0; i < 96; ++i)
        ASSERT_TRUE(w.post(i));
    int calls = 0;
    // surplus is tested before posting, and next moves only after an accepted post, so a number
    // refused by the full queue is tried again at the next call.
    platform::setRoomListener(w.id(), [&] {
        ++calls;
        while (surplus > 0 && w.post(next)) {
            ++next;
            --surplus;
        }
    });
    // The 96 posted at first and the 300 of the surplus all leave in this one drain, since it also
    // takes what the listener adds while it runs.
    EXPECT_EQ(platform::drainMessages(w.id()), 396);
    EXPECT_EQ(w.wParams(), sequence(0, 396));
    EXPECT_EQ(surplus, 0);
    // One call can add at most the 96 messages the queue holds. Three calls cover 288 of the 300,
    // so a fourth is needed for the last 12.
    EXPECT_GE(calls, 4);
    // The listener refers to surplus, next and calls, which are destroyed before w because they
    // were declared after it. It is taken off while they still exist.
    platform::setRoomListener(w.id(), nullptr);
}

TEST(MessageQueue, PausedDeliveryKeepsMessagesUntilResumed)
{
    Window w;
    // Pausing stops delivery, not posting: the queue still fills up to the same bound, and neither
    // an explicit drain nor a turn of the event loop may hand anything out.
    platform::setDeliveryPaused(w.id(), true);
    for (quintptr i = 0; i < 96; ++i)
        ASSERT_TRUE(w.post(i));
    EXPECT_FALSE(w.post(96));
    EXPECT_EQ(platform::drainMessages(w.id()), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.received.empty());

    // Resuming alone must bring them in: no further post arrives to wake us.
    platform::setDeliveryPaused(w.id(), false);
    EXPECT_TRUE(platform::testing::waitUntil([&] { return w.received.size() == 96; }));
    EXPECT_EQ(w.wParams(), sequence(0, 96));
}

TEST(MessageQueue, ANestedDrainInsideAHandlerDeliversEachMessageOnce)
{
    struct Row {
        const char* name;
        bool realNestedLoop; // a modal dialog's loop, or a direct drain
        int batchMs;
    };
    const Row rows[] = {{"handler drains directly", false, 0},
                        {"handler runs a nested event loop", true, 0},
                        {"handler runs a nested event loop, posts batched", true, 50}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // id and self are filled in after the window is built, because the handler needs both and
        // is itself an argument of the constructor.
        WindowId id = 0;
        bool nested = false;
        bool arrivedInsideDialog = false;
        Window* self = nullptr;
        Window w([&](const Message& m) {
            // Only message 0 opens the nested delivery. The others, which arrive inside it, return
            // here at once, so the nesting goes one level deep.
            if (m.wParam != 0 || nested)
                return;
            nested = true;
            if (!row.realNestedLoop) {
                platform::drainMessages(id);
                return;
            }
            // Like a modal dialog: more input arrives while it is open.
            QEventLoop modal;
            std::thread poster([&] {
                for (quintptr i = 10; i < 20; ++i)
                    platform::postMessage(id, 1158, i, 0);
            });
            QTimer check;
            QObject::connect(&check, &QTimer::timeout, &modal, [&] {
                // Twenty are the ten posted before the dialog opened plus the ten from the poster
                // thread. The flag is set only here, so leaving through the 10 s timer below makes
                // the last check fail.
                if (self->received.size() >= 20) {
                    arrivedInsideDialog = true;
                    modal.quit();
                }
            });
            check.start(1);
            QTimer::singleShot(10000, &modal, &QEventLoop::quit);
            modal.exec();
            poster.join();
        });
        self = &w;
        id = w.id();
        platform::setBatchInterval(id, row.batchMs);
        for (quintptr i = 0; i < 10; ++i)
            ASSERT_TRUE(w.post(i));
        // The dialog case opens from a delivery of the event loop itself.
        if (!row.realNestedLoop)
            platform::drainMessages(id);
        // In the direct case all ten are already there. In the loop cases this wait turns the
        // event loop that delivers message 0 and so opens the dialog.
        EXPECT_TRUE(
            platform::testing::waitUntil([&] { return w.received.size() >= (row.realNestedLoop ? 20u : 10u); }));
        // One more turn gives a message delivered twice the chance to show up before the lists are
        // compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.wParams(), sequence(0, row.realNestedLoop ? 20 : 10));
        EXPECT_EQ(arrivedInsideDialog, row.realNestedLoop) << "posts must reach the dialog's own loop";
    }
}

// A stream of posts, one every 5 ms for a second, reaches a batching window
// in a handful of deliveries instead of one per post; none lost, in order.
TEST(MessageQueue, ABatchingWindowTakesAStreamInAFewDeliveries)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kPosts = 200;
    std::vector<Clock::time_point> at;
    Window w([&](const Message&) { at.push_back(Clock::now()); });
    platform::setBatchInterval(w.id(), 250);
    std::thread producer([&] {
        for (quintptr i = 0; i < kPosts; ++i) {
            while (!w.post(i))
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const bool all = platform::testing::waitUntil([&] { return w.received.size() == size_t(kPosts); }, 30000);
    producer.join();
    ASSERT_TRUE(all) << w.received.size();
    EXPECT_EQ(w.wParams(), sequence(0, kPosts));
    // Deliveries of one batch follow each other within microseconds.
    int batches = 1;
    // A gap of more than 2 ms starts a new batch; the count begins at 1 for the first delivery.
    // Gaps of 0, 0, 240 and 0 ms, for example, make two batches.
    for (size_t i = 1; i < at.size(); ++i)
        batches += at[i] - at[i - 1] > std::chrono::milliseconds(2) ? 1 : 0;
    EXPECT_LE(batches, 8) << "posts 5 ms apart over 1 s, batched every 250 ms";
    EXPECT_GE(batches, 2) << "a stream of a second is not held back in one batch";
}

// The first post after a quiet spell comes at once; the next waits for the
// batch, unless the owner drains (as the monitor does at its tick).
TEST(MessageQueue, ABatchingWindowDeliversTheFirstPostAtOnceAndTheRestOnADrain)
{
    Window w;
    // The interval of 60 s is longer than the 15 s waitUntil allows by default, so posts 2 and 3
    // cannot arrive because the batch ran out while the test waits.
    platform::setBatchInterval(w.id(), 60000);
    ASSERT_TRUE(w.post(1));
    EXPECT_TRUE(platform::testing::waitUntil([&] { return w.received.size() == 1; }));
    ASSERT_TRUE(w.post(2));
    ASSERT_TRUE(w.post(3));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(w.received.size(), 1u) << "no wake-up within the batch";
    EXPECT_EQ(platform::drainMessages(w.id()), 2);
    EXPECT_EQ(w.wParams(), (std::vector<quintptr>{1, 2, 3}));
}

TEST(MessageQueue, AHandlerMayCloseItsOwnWindow)
{
    WindowId id = 0;
    int seen = 0;
    // Registered directly, not through Window, whose destructor would unregister the id a second
    // time. The handler holds id by reference and so sees the value assigned after registration
    // returns.
    id = platform::registerWindow([&](const Message&) {
        ++seen;
        platform::unregisterWindow(id);
    });
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(platform::postMessage(id, 1158, 0, 0));
    // The first message closes the window, and the four still queued go with it, so the drain
    // counts one.
    EXPECT_EQ(platform::drainMessages(id), 1);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(platform::postMessage(id, 1158, 0, 0));
    // The earlier posts may have left a wake-up behind; it must find nothing to deliver.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, 1);
}

} // namespace
