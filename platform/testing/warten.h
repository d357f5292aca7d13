#pragma once
// The one wait of the tests: polls a condition until it holds or the time
// is up. Where the calling thread runs the application's event loop, the
// loop turns meanwhile, so that signals, socket notifiers and timers the
// condition waits for are delivered; elsewhere (no application, or a
// condition set by another thread) it only polls.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace platform::testing {

template <typename Condition> bool waitUntil(Condition condition, int timeoutMs = 15000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication* app = QCoreApplication::instance();
        if (app && app->thread() == QThread::currentThread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace platform::testing
