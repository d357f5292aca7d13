#include "inputhook/x11inputsource.h"

#include "inputhook/reader/protocol.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <dlfcn.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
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

void warnNoRepeats()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::fputs("TASTFANG: Die Tastenwiederholungen des X-Servers sind nicht zu erfahren (keine "
                   "X-Erweiterung XKEYBOARD); gedrückt gehaltene Tasten zählen einmal.\n",
                   stderr);
    });
}

// The reader lies beside this library, wherever that was loaded from; no
// search path or variable can put another program in its place.
std::string readerPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&warnNoRepeats), &info) == 0 || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    std::string path(resolved);
    path.erase(path.rfind('/') + 1);
    return path + reader::kReaderFileName;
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
    if (m_notifier || !sink)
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
    const std::string path = readerPath();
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
    m_notifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readReports(); });
    return true;
}

void X11InputSource::stop()
{
    if (!m_notifier)
        return;
    m_notifier.reset();
    closeQuietly(m_socket);
    endReader(m_pid);
    m_pid = -1;
    m_sink = nullptr;
}

void X11InputSource::readReports()
{
    // Everything the reader sent while we stood still, report by report.
    reader::Report report;
    ssize_t got = 0;
    while ((got = recv(m_socket, &report, sizeof report, MSG_DONTWAIT)) == sizeof report) {
        if (report.kind == reader::ReportKind::Counts)
            deliver(*m_sink, report);
    }
    // The reader ended (the server went away): only reading stops; the
    // program learns of the loss on its own connection.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        m_notifier->setEnabled(false);
}

} // namespace tastfang
