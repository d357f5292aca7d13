// Read readiness through the thread's one epoll descriptor: called back as a
// socket notifier would call, level-triggered, and safe against callbacks
// that remove, disable or destroy watches in the middle of a turn.

#include "platform/readinesswatch.h"
#include "platform/testing/warten.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using platform::ReadinessWatch;

// The values index the fixture's arrays and the letters of "ABC" in the failure message, so they
// must stay 0, 1 and 2.
enum Name { A, B, C };

// Three socket pairs; each watch counts its calls and then runs the row's
// callback for it. The watch looks at "ours", the test writes at "peer".
class Fixture {
public:
    struct Channel {
        int ours = -1;
        int peer = -1;
        std::unique_ptr<ReadinessWatch> watch;
        ~Channel()
        {
            // The watch goes before its descriptor is closed. Closing first would free the number
            // for reuse while the watch still refers to it.
            watch.reset();
            for (int fd : {ours, peer}) {
                if (fd >= 0)
                    ::close(fd);
            }
        }
    };

    Fixture()
    {
        for (auto& channel : m_channels)
            channel = open();
    }
    ~Fixture()
    {
        // The sending thread uses the fixture's channels, and destroying a std::thread that was
        // not joined ends the program.
        if (m_poster.joinable())
            m_poster.join();
    }

    static std::unique_ptr<Channel> open()
    {
        auto channel = std::make_unique<Channel>();
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
            ADD_FAILURE() << "socketpair";
        channel->ours = pair[0];
        channel->peer = pair[1];
        return channel;
    }

    void watch(Name n, std::function<void()> then)
    {
        // Shared by every copy of the callback: it goes when the last does.
        struct Token {
            explicit Token(bool* flag) : gone(flag) { *gone = false; }
            ~Token() { *gone = true; }
            bool* gone;
        };
        // The flag turns false here and true again when the last copy of the callback dies, so the
        // callback can tell whether its captures outlived its own run.
        auto token = std::make_shared<Token>(&m_capturesGone[n]);
        // Counted before the row's part runs, so that a row can ask which call it is in.
        // Afterwards only the fixture's arrays are used, as the row may have destroyed the
        // channel.
        m_channels[n]->watch = std::make_unique<ReadinessWatch>(m_channels[n]->ours, [this, n, then, token] {
            ++m_calls[n];
            then();
            EXPECT_FALSE(m_capturesGone[n]) << "the callback was destroyed while it ran";
        });
    }

    // With MSG_NOSIGNAL a closed other end gives an error instead of a SIGPIPE that would kill the
    // test run.
    void send(Name n) { ASSERT_EQ(::send(m_channels[n]->peer, "x", 1, MSG_NOSIGNAL), 1); }
    void sendFromAnotherThread(Name n)
    {
        // At most once per fixture: assigning to a std::thread that is still joinable terminates
        // the program.
        m_poster = std::thread([this, n] { ::send(m_channels[n]->peer, "x", 1, MSG_NOSIGNAL); });
    }
    void drain(Name n)
    {
        char buffer[16];
        // Reads until the socket is empty or at its end; a single byte left behind would keep the
        // watch ready.
        while (::recv(m_channels[n]->ours, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
    }
    void hangUp(Name n)
    {
        ::close(m_channels[n]->peer);
        // Keeps the destructor from closing the number again when it may already belong to
        // something else.
        m_channels[n]->peer = -1;
    }
    int fd(Name n) const { return m_channels[n]->ours; }
    ReadinessWatch* watchOf(Name n) { return m_channels[n] ? m_channels[n]->watch.get() : nullptr; }
    void removeWatch(Name n)
    {
        if (m_channels[n])
            m_channels[n]->watch.reset();
    }
    void destroyChannel(Name n) { m_channels[n].reset(); }
    // The other channel's descriptors close and a new pair takes the very
    // number it watched, with a watch as channel C.
    void replaceOnSameNumber(Name n)
    {
        // With n on 12 and the new pair on 20 and 21, dup2 closes the old 12 and makes it the new
        // socket, 20 is closed, and C watches 12. The old watch is removed first, while its
        // descriptor is still open.
        const int number = m_channels[n]->ours;
        m_channels[n]->watch.reset();
        m_channels[C] = open();
        ASSERT_EQ(::dup2(m_channels[C]->ours, number), number);
        ::close(m_channels[C]->ours);
        m_channels[C]->ours = number;
        m_channels[n]->ours = -1; // now C's
        watch(C, [this] { drain(C); });
    }

    int calls(Name n) const { return m_calls[n]; }
    int total() const { return m_calls[A] + m_calls[B] + m_calls[C]; }

private:
    std::array<std::unique_ptr<Channel>, 3> m_channels;
    std::array<int, 3> m_calls{};
    std::array<bool, 3> m_capturesGone{};
    std::thread m_poster;
};

Name other(Name n)
{
    return n == A ? B : A;
}

// Nothing is ready on the thread's epoll descriptor: no callback can follow.
bool quiet()
{
    // No descriptor means that this thread has no watches, so nothing can be pending.
    const int fd = ReadinessWatch::threadDescriptor();
    if (fd < 0)
        return true;
    pollfd p{fd, POLLIN, 0};
    // An epoll descriptor is itself readable while one of its members is ready. The zero timeout
    // only asks and does not wait.
    return ::poll(&p, 1, 0) == 0;
}

// A and B are ready in one turn; the one called first (the turn's order
// decides which) does the deed to the other.
void bothReadyAndTheFirstCalled(Fixture& f, const std::function<void(Name)>& deed)
{
    // The callbacks run after the row's arrange function has returned, so they keep a copy of the
    // deed; a reference would outlive the temporary it was bound to.
    for (Name n : {A, B})
        f.watch(n, [&f, n, deed] {
            f.drain(n);
            // The call is already counted, so 1 means that no other watch was called before this
            // one.
            if (f.total() == 1)
                deed(n);
        });
    // Both bytes are sent before the loop turns, so a single wait can report both watches.
    f.send(A);
    f.send(B);
}

TEST(ReadinessWatch, CallsBackAsASocketNotifierWouldWhateverTheCallbacksDo)
{
    // No real count is negative, so -1 cannot be mistaken for an expectation.
    constexpr int kAny = -1;
    struct Row {
        const char* name;
        std::function<void(Fixture&)> arrange;
        std::array<int, 3> calls; // kAny where the turn's order decides
        int total;
    };
    const Row rows[] = {
        {"a readable descriptor is called until it is read",
         [](Fixture& f) {
             f.watch(A, [&f] { f.drain(A); });
             f.watch(B, [] {});
             f.send(A);
         },
         {1, 0, 0},
         1},
        {"data left unread is reported again at the next turn",
         [](Fixture& f) {
             // Calls 1 and 2 leave the byte in the socket and the third takes it, hence exactly
             // three calls.
             f.watch(A, [&f] {
                 if (f.calls(A) == 3)
                     f.drain(A);
             });
             f.send(A);
         },
         {3, 0, 0},
         3},
        {"a disabled watch waits; enabled, it is called for what came meanwhile",
         [](Fixture& f) {
             f.watch(A, [&f] {
                 f.drain(A);
                 f.watchOf(B)->setEnabled(true);
             });
             f.watch(B, [&f] {
                 EXPECT_EQ(f.calls(A), 1) << "called while disabled";
                 f.drain(B);
             });
             // Disabled before its byte is sent, so B may be called only after A's callback has
             // enabled it, and then for data that arrived earlier.
             f.watchOf(B)->setEnabled(false);
             f.send(B);
             f.send(A);
         },
         {1, 1, 0},
         2},
        {"the end of the stream counts as readable",
         [](Fixture& f) {
             // The end of a stream cannot be read away; the watch would be called at every turn
             // unless it is disabled.
             f.watch(A, [&f] {
                 char byte;
                 EXPECT_EQ(::recv(f.fd(A), &byte, 1, MSG_DONTWAIT), 0);
                 f.watchOf(A)->setEnabled(false);
             });
             f.hangUp(A);
         },
         {1, 0, 0},
         1},
        {"a disabled watch on a stream whose peer is gone leaves the loop quiet",
         [](Fixture& f) {
             f.watch(A, [] {});
             // epoll reports a hang-up even for a descriptor registered with no events, so a
             // disabled watch must leave the epoll set entirely to keep the loop from waking.
             f.watchOf(A)->setEnabled(false);
             f.hangUp(A);
             f.watch(B, [&f] { f.drain(B); });
             f.send(B);
         },
         {0, 1, 0},
         1},
        {"a callback may remove its own watch with data still waiting",
         [](Fixture& f) {
             f.watch(A, [&f] { f.removeWatch(A); });
             f.send(A);
         },
         {1, 0, 0},
         1},
        {"a callback may destroy its owner",
         [](Fixture& f) {
             // This destroys the watch and closes its descriptor while the watch's own callback is
             // still running.
             f.watch(A, [&f] { f.destroyChannel(A); });
             f.send(A);
         },
         {1, 0, 0},
         1},
        {"a watch removed by another callback of the same turn is not called",
         [](Fixture& f) { bothReadyAndTheFirstCalled(f, [&f](Name n) { f.removeWatch(other(n)); }); },
         {kAny, kAny, 0},
         1},
        {"a watch disabled by another callback of the same turn is not called",
         [](Fixture& f) { bothReadyAndTheFirstCalled(f, [&f](Name n) { f.watchOf(other(n))->setEnabled(false); }); },
         {kAny, kAny, 0},
         1},
        {"a new watch on the number of one removed in the same turn is not called for the old data",
         [](Fixture& f) { bothReadyAndTheFirstCalled(f, [&f](Name n) { f.replaceOnSameNumber(other(n)); }); },
         {kAny, kAny, 0},
         1},
        {"a nested event loop inside a callback delivers the other watches",
         [](Fixture& f) {
             f.watch(A, [&f] {
                 // Drained before the nested loop starts, or A would still be ready there and
                 // could be called again.
                 f.drain(A);
                 f.send(B);
                 QEventLoop modal;
                 QTimer check;
                 QObject::connect(&check, &QTimer::timeout, &modal, [&] {
                     if (f.calls(B) > 0)
                         modal.quit();
                 });
                 check.start(1);
                 // Ends the nested loop even if B is never called, so the row fails instead of
                 // hanging.
                 QTimer::singleShot(10000, &modal, &QEventLoop::quit);
                 modal.exec();
                 EXPECT_EQ(f.calls(B), 1) << "B must reach the nested loop";
             });
             f.watch(B, [&f] { f.drain(B); });
             f.send(A);
         },
         {1, 1, 0},
         2},
        {"data sent from another thread wakes the loop",
         [](Fixture& f) {
             f.watch(A, [&f] { f.drain(A); });
             f.sendFromAnotherThread(A);
         },
         {1, 0, 0},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            Fixture f;
            row.arrange(f);
            EXPECT_TRUE(platform::testing::waitUntil([&] { return f.total() >= row.total && quiet(); }));
            // The wait ends as soon as the expected number is reached; these extra turns give a
            // surplus call the chance to show up in the exact comparison.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            EXPECT_EQ(f.total(), row.total);
            for (Name n : {A, B, C}) {
                if (row.calls[n] != kAny) {
                    EXPECT_EQ(f.calls(n), row.calls[n]) << "channel "
                                                        << "ABC"[n];
                }
            }
            EXPECT_TRUE(quiet()) << "the loop would spin";
        }
        // The fixture's scope has ended, so this also catches a watch that one of the rows left
        // behind.
        EXPECT_EQ(ReadinessWatch::threadDescriptor(), -1) << "the last watch closes the epoll descriptor";
    }
}

// One epoll descriptor per thread that watches, none where nothing does;
// a thread without an event loop gets inert watches.
TEST(ReadinessWatch, OneDescriptorPerThreadThatWatches)
{
    // The comparisons below hold only if no earlier test left a watch on this thread.
    ASSERT_EQ(ReadinessWatch::threadDescriptor(), -1);
    // An eventfd that starts at 0 is not readable, so the two watches on this thread have nothing
    // to report.
    const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    const int other = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    int mainDescriptor = -1;
    {
        ReadinessWatch first(wake, [] {});
        ReadinessWatch second(other, [] {});
        mainDescriptor = ReadinessWatch::threadDescriptor();
        EXPECT_GE(mainDescriptor, 0);
        EXPECT_TRUE(first.isActive());

        // A QThread of its own: its own descriptor, woken by this thread.
        int threadDescriptorBefore = 0;
        // The starting values are the opposite of what is expected, 0 where -1 must come and -1
        // where a descriptor must, so a thread that never ran cannot pass.
        int threadDescriptor = -1;
        std::atomic<bool> woken{false};
        std::unique_ptr<QThread> thread(QThread::create([&] {
            threadDescriptorBefore = ReadinessWatch::threadDescriptor();
            const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
            QEventLoop loop;
            ReadinessWatch watch(fd, [&] {
                woken = true;
                loop.quit();
            });
            threadDescriptor = ReadinessWatch::threadDescriptor();
            const std::uint64_t one = 1;
            // Written and joined before exec() starts: the counter stays readable until it is
            // read, so the loop finds it on its first turn. An eventfd takes exactly 8 bytes.
            std::thread([fd, one] { EXPECT_EQ(::write(fd, &one, sizeof one), 8); }).join();
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            ::close(fd);
        }));
        thread->start();
        // Longer than the inner limit of 10 seconds, so a wake-up that never came shows as a
        // failed check on woken. The results are read only after the thread has ended.
        ASSERT_TRUE(thread->wait(20000));
        EXPECT_EQ(threadDescriptorBefore, -1) << "made before the thread asked";
        EXPECT_GE(threadDescriptor, 0);
        // This thread's descriptor was open all the while, so two different numbers mean two
        // separate descriptors.
        EXPECT_NE(threadDescriptor, mainDescriptor);
        EXPECT_TRUE(woken.load());
        EXPECT_EQ(ReadinessWatch::threadDescriptor(), mainDescriptor);

        // A plain thread runs no event loop.
        std::thread([wake] {
            ReadinessWatch inert(wake, [] {});
            EXPECT_FALSE(inert.isActive());
            // Still none although a watch exists here: an inert watch does not open one.
            EXPECT_EQ(ReadinessWatch::threadDescriptor(), -1);
        }).join();
    }
    EXPECT_EQ(ReadinessWatch::threadDescriptor(), -1);
    ::close(wake);
    ::close(other);
}

} // namespace
