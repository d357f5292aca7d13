/*
 * Carries SIGTERM, SIGHUP and SIGUSR1 from a signal handler to Qt signals through a socket pair.
 * The handler sends the signal's number as one byte into fds[0]; the watch on fds[1] reads the
 * bytes back and emits. The two sides meet only in the atomic descriptor, so it is stored before
 * the handlers go in and withdrawn after the former ones are back.
 */
#include "platform/session.h"

#include "platform/readinesswatch.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// The write end the signal handler uses; -1 while no watcher lives.
std::atomic<int> g_signalWriteFd{-1};

void onSignal(int signalNumber)
{
    // send() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const int fd = g_signalWriteFd.load();
    if (fd >= 0) {
        const char byte = char(signalNumber);
        // Must not block inside a handler: with the socket full, the byte is dropped.
        [[maybe_unused]] const ssize_t n = ::send(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    errno = savedErrno;
}

} // namespace

struct SessionEndWatcher::Impl {
    int fds[2] = {-1, -1};
    std::unique_ptr<ReadinessWatch> watch;
    struct sigaction previousTerm {};
    struct sigaction previousHup {};
    struct sigaction previousUsr1 {};
    bool installed = false;
    bool emitted = false;
};

SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent), m_impl(new Impl)
{
    // On failure both descriptors stay -1 and no handler is installed, so the signals keep their
    // former effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_impl->fds) != 0)
        return;
    g_signalWriteFd.store(m_impl->fds[0]);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &m_impl->previousTerm);
    ::sigaction(SIGHUP, &action, &m_impl->previousHup);
    ::sigaction(SIGUSR1, &action, &m_impl->previousUsr1);
    m_impl->installed = true;

    m_impl->watch = std::make_unique<ReadinessWatch>(m_impl->fds[1], [this] {
        char buffer[64];
        bool ending = false;
        int statusRequests = 0;
        // Drains the socket before emitting: SIGUSR1, SIGTERM, SIGUSR1 read together give two
        // statusRequested(), then one sessionEnding().
        for (ssize_t n; (n = ::read(m_impl->fds[1], buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] == char(SIGUSR1))
                    ++statusRequests;
                else
                    ending = true;
            }
        }
        for (int i = 0; i < statusRequests; ++i)
            emit statusRequested();
        // A second signal while the program is already saying goodbye
        // must not start the goodbye again.
        if (!ending || m_impl->emitted)
            return;
        // Set before the emit, because a slot may run an event loop of its own and re-enter here.
        m_impl->emitted = true;
        emit sessionEnding();
    });
}

SessionEndWatcher::~SessionEndWatcher()
{
    if (m_impl->installed) {
        ::sigaction(SIGTERM, &m_impl->previousTerm, nullptr);
        ::sigaction(SIGHUP, &m_impl->previousHup, nullptr);
        ::sigaction(SIGUSR1, &m_impl->previousUsr1, nullptr);
    }
    int expected = m_impl->fds[0];
    // Withdraws the descriptor only if it is still this watcher's own; another watcher may have
    // stored its since.
    g_signalWriteFd.compare_exchange_strong(expected, -1);
    m_impl->watch.reset();
    for (int fd : m_impl->fds) {
        if (fd >= 0)
            ::close(fd);
    }
    delete m_impl;
}

} // namespace platform
