// The end of the session arrives as a signal and leaves the event loop as
// one sessionEnding(), however often the signal comes.

#include "platform/session.h"
#include "platform/testing/warten.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(SessionEndWatcher, TurnsTheSignalIntoOneCallOnTheEventLoop)
{
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber == SIGTERM ? "SIGTERM" : "SIGHUP");
        platform::SessionEndWatcher watcher;
        int endings = 0;
        QObject::connect(&watcher, &platform::SessionEndWatcher::sessionEnding, [&] { ++endings; });
        ASSERT_EQ(::raise(signalNumber), 0);
        EXPECT_EQ(endings, 0) << "nothing may run inside the signal handler";
        EXPECT_TRUE(platform::testing::waitUntil([&] { return endings > 0; }));

        ASSERT_EQ(::raise(signalNumber), 0);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(endings, 1);
    }
}

// SIGUSR1 asks for the activity line and must never end the session; a
// session end that follows is still seen.
TEST(SessionEndWatcher, TurnsSigusr1IntoAStatusRequestThatEndsNothing)
{
    platform::SessionEndWatcher watcher;
    int endings = 0;
    int requests = 0;
    QObject::connect(&watcher, &platform::SessionEndWatcher::sessionEnding, [&] { ++endings; });
    QObject::connect(&watcher, &platform::SessionEndWatcher::statusRequested, [&] { ++requests; });
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(::raise(SIGUSR1), 0);
        EXPECT_TRUE(platform::testing::waitUntil([&] { return requests == i; }));
        EXPECT_EQ(endings, 0);
    }
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(platform::testing::waitUntil([&] { return endings == 1; }));
    EXPECT_EQ(requests, 3);
}

TEST(SessionEndWatcher, GivesBackTheSignalDispositionItFound)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        platform::SessionEndWatcher watcher;
    }
    struct sigaction now {};
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::sigaction(SIGHUP, &before, nullptr);
}

} // namespace
