#include "inputhook/x11inputsource.h"

#include "inputhook/besidelibrary.h"
#include "inputhook/reader/protocol.h"
#include "platform/everysecond.h"
#include "platform/readinesswatch.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

extern char** environ;

namespace tastfang {

namespace {

// How long the reader may take to reach the server and start reading.
constexpr int kStartTimeoutMs = 10000;
// A tick longer ago than this is no tick to rely on: the timer stands still.
constexpr std::chrono::milliseconds kTickFresh{1500};

void warnNoRepeats()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::fputs("TASTFANG: Die Tastenwiederholungen des X-Servers sind nicht zu erfahren (keine "
                   "X-Erweiterung XKEYBOARD); gedrückt gehaltene Tasten zählen einmal.\n",
                   stderr);
    });
}

void closeQuietly(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// Starts the reader with its end of the pair as descriptor 3 and nothing
// else open, in a process group of its own so that stopping the program's
// group (a shell's job control) leaves it reading. argv, never a shell.
pid_t spawnReader(const std::string& path, int readerEnd)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, readerEnd, reader::kReaderSocketFd);
    posix_spawn_file_actions_addclosefrom_np(&actions, reader::kReaderSocketFd + 1);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string parent = std::to_string(getpid());
    std::array<char*, 3> argv{const_cast<char*>(path.c_str()), const_cast<char*>(parent.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void endReader(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Waits for the reader's first report: whether it reads, and how.
reader::ReportKind awaitStart(int socket)
{
    pollfd fd{socket, POLLIN, 0};
    int ready = 0;
    while ((ready = poll(&fd, 1, kStartTimeoutMs)) < 0 && errno == EINTR) {
    }
    reader::Report report;
    if (ready <= 0 || recv(socket, &report, sizeof report, MSG_DONTWAIT) != sizeof report)
        return reader::ReportKind::Failed;
    return report.kind;
}

void deliver(platform::InputSink& sink, const reader::Report& report)
{
    if (report.keys > 0)
        sink.keysDown(report.keys);
    for (uint32_t i = 0; i < report.left; ++i)
        sink.buttonDown(1);
    for (uint32_t i = 0; i < report.right; ++i)
        sink.buttonDown(3);
}

} // namespace

X11InputSource::X11InputSource() = default;

X11InputSource::~X11InputSource()
{
    stop();
}

bool X11InputSource::start(platform::InputSink* sink)
{
    if (m_watch || !sink)
        return false;
    if (!QAbstractEventDispatcher::instance()) {
        std::fputs("TASTFANG: Die Eingaben können nur in einer Ereignisschleife angenommen werden.\n", stderr);
        return false;
    }
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        return false;
    int ours = pair[0];
    int theirs = pair[1];
    // Started from this thread, the reader's death signal follows it: it
    // ends with the hooks, with this thread, or with the process.
    const std::string path = fileBesideLibrary(reader::kReaderFileName);
    const pid_t pid = path.empty() ? -1 : spawnReader(path, theirs);
    closeQuietly(theirs);
    if (pid < 0) {
        std::fprintf(stderr, "TASTFANG: Der Eingabeleser %s konnte nicht gestartet werden.\n",
                     path.empty() ? reader::kReaderFileName : path.c_str());
        closeQuietly(ours);
        return false;
    }
    const reader::ReportKind kind = awaitStart(ours);
    if (kind != reader::ReportKind::ReadyWithRepeats && kind != reader::ReportKind::ReadyWithoutRepeats) {
        closeQuietly(ours);
        endReader(pid);
        return false;
    }
    if (kind == reader::ReportKind::ReadyWithoutRepeats)
        warnNoRepeats();
    m_sink = sink;
    m_socket = ours;
    m_pid = pid;
    m_watch = std::make_unique<platform::ReadinessWatch>(m_socket, [this] { readReports(); });
    // The program's timer stood still (a reminder shows): the reports wake
    // the loop again as they come.
    m_fallback = std::make_unique<QTimer>();
    m_fallback->setSingleShot(true);
    m_fallback->setInterval(kTickFresh);
    QObject::connect(m_fallback.get(), &QTimer::timeout, m_fallback.get(), [this] {
        takeAtTicks(false);
        readReports();
    });
    return true;
}

void X11InputSource::stop()
{
    if (!m_watch)
        return;
    m_watch.reset();
    m_fallback.reset();
    closeQuietly(m_socket);
    endReader(m_pid);
    m_pid = -1;
    m_sink = nullptr;
    m_atTicks = false;
    m_closed = false;
}

int X11InputSource::takeReports()
{
    // Everything the reader sent while we stood still, in as few calls as
    // the socket allows: one, while keys come at typing pace.
    constexpr unsigned kBatch = 32;
    std::array<reader::Report, kBatch> reports{};
    std::array<iovec, kBatch> parts{};
    std::array<mmsghdr, kBatch> headers{};
    for (unsigned i = 0; i < kBatch; ++i) {
        parts[i] = {&reports[i], sizeof(reader::Report)};
        headers[i].msg_hdr.msg_iov = &parts[i];
        headers[i].msg_hdr.msg_iovlen = 1;
    }
    int taken = 0;
    for (;;) {
        const int got = recvmmsg(m_socket, headers.data(), kBatch, MSG_DONTWAIT, nullptr);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // The reader ended (the server went away): only reading stops;
            // the program learns of the loss on its own connection.
            if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                closed();
            return taken;
        }
        for (int i = 0; i < got; ++i) {
            if (headers[i].msg_len == 0) { // the end of the stream
                closed();
                return taken;
            }
            if (headers[i].msg_len == sizeof(reader::Report) && reports[i].kind == reader::ReportKind::Counts) {
                deliver(*m_sink, reports[i]);
                ++taken;
            }
        }
        if (got < static_cast<int>(kBatch))
            return taken;
    }
}

void X11InputSource::closed()
{
    m_closed = true;
    m_atTicks = false;
    m_watch->setEnabled(false);
    if (m_fallback)
        m_fallback->stop();
}

void X11InputSource::tellTick()
{
    reader::TickNote note;
    note.monotonicMs = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(m_lastTick->time_since_epoch()).count());
    // A full socket loses the note, no input: the reader then holds for its
    // own gap.
    ::send(m_socket, &note, sizeof note, MSG_DONTWAIT | MSG_NOSIGNAL);
}

void X11InputSource::takeAtTicks(bool on)
{
    m_atTicks = on;
    m_watch->setEnabled(!on);
    if (!on) {
        m_fallback->stop();
        return;
    }
    m_fallback->start();
    tellTick();
}

void X11InputSource::readReports()
{
    if (takeReports() == 0 || m_closed || m_atTicks)
        return;
    // Keys came while the program's tick runs: the next ones are taken at
    // the ticks, which wake this loop anyway.
    if (m_lastTick && Clock::now() - *m_lastTick < kTickFresh)
        takeAtTicks(true);
}

ZEB_EVERY_SECOND void X11InputSource::atTick()
{
    if (!m_watch || m_closed)
        return;
    m_lastTick = Clock::now();
    if (!m_atTicks)
        return;
    // No report since the last tick: the reader found nothing and waits
    // for the next key, which must wake us at once again.
    if (takeReports() == 0) {
        if (!m_closed)
            takeAtTicks(false);
        return;
    }
    m_fallback->start();
    // The timer's ticks do not keep an exact step; told each one, the reader
    // ends its next hold before the tick that really comes, not one a second
    // after a tick long past, which a late report would miss by a whole second.
    tellTick();
}

} // namespace tastfang
