#include "platform/singleinstance.h"

#include "platform/readinesswatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kStatistics = QByteArrayLiteral("statistik\n");

// A request that is whole, or the beginning of one still coming.
bool knownRequestSoFar(const QByteArray& pending)
{
    return kActivate.startsWith(pending) || kStatistics.startsWith(pending);
}
constexpr int kConnectTimeoutMs = 1000;
constexpr int kLockTimeoutMs = 5000;

// Only a folder of our own that nobody else may enter can hold the socket.
bool isPrivateFolder(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The session's own runtime folder where there is a private one, else a
// folder of our own in the temporary folder, made private when it is ours.
// A folder that is not ours (or a link) is left alone; becomePrimary()
// then refuses.
QString runtimeFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && isPrivateFolder(xdg))
        return xdg;
    const QString fallback = QDir::tempPath() + QStringLiteral("/zeb-%1").arg(::geteuid());
    const QByteArray encoded = QFile::encodeName(fallback);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno == EEXIST) {
        // Ours but too open: close it. Someone else's: leave it alone.
        struct stat st {};
        if (::lstat(encoded.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
            ::chmod(encoded.constData(), 0700);
    }
    return fallback;
}

// The X display without its screen: ":1", ":1.0" and "unix:1" are one
// display, "host:1" another. Empty where no display is set.
QString displayKey()
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0)
        return display;
    QString host = display.left(colon);
    if (host == QLatin1String("unix"))
        host.clear();
    QString number = display.mid(colon + 1);
    const qsizetype dot = number.indexOf(u'.');
    if (dot >= 0)
        number.truncate(dot);
    return host + u':' + number;
}

QString safeName(const QString& name)
{
    QString out;
    for (const QChar c : name)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-' || c == u'.' ? c : u'_';
    return out.isEmpty() ? QStringLiteral("programm") : out;
}

bool peerIsSameUser(int descriptor)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::geteuid();
}

// False where the path does not fit a socket address.
bool socketAddress(const QByteArray& path, sockaddr_un& addr)
{
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Tries again every 10 ms while the attempt fails with busy in errno, for
// at most the time; true once it succeeds.
template <typename Attempt> bool retryWhileBusy(int timeoutMs, int busy, Attempt attempt)
{
    for (int waited = 0;; waited += 10) {
        if (attempt())
            return true;
        if (errno != busy || waited >= timeoutMs)
            return false;
        QThread::msleep(10);
    }
}

// Held while one start looks for a first copy and takes its place. The
// kernel lets go of it when its holder dies, so no lock is ever stale.
class StartLock {
public:
    explicit StartLock(const QByteArray& path)
        : m_fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_fd < 0)
            return;
        // Waits for a start under way, never for good: after the time it
        // goes on as if alone, as a start without the lock file would.
        retryWhileBusy(kLockTimeoutMs, EWOULDBLOCK, [this] { return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; });
    }
    ~StartLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int m_fd;
};

// Asks the copy listening at the path to show itself; false where none
// of this user answers within the time.
bool wakeFirstCopy(const sockaddr_un& addr, const QByteArray& request)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A full queue of waiting connections is no answer yet: the first copy
    // may still take this one, so connecting is tried again.
    const bool connected = retryWhileBusy(kConnectTimeoutMs, EAGAIN, [&] {
        return ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    });
    // A fresh connection has room for the few bytes of the request.
    const bool woken = connected && peerIsSameUser(fd) &&
                       ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size();
    ::close(fd);
    return woken;
}

} // namespace

// One connected peer: its requests are read as they come; anything but
// the activation request ends the connection.
class SingleInstance::Client final : public QObject {
public:
    Client(int fd, SingleInstance* owner)
        : QObject(owner), m_fd(fd), m_watch(std::make_unique<ReadinessWatch>(fd, [this, owner] { read(owner); }))
    {
        read(owner);
    }
    ~Client() override
    {
        m_watch.reset();
        ::close(m_fd);
    }

private:
    void read(SingleInstance* owner)
    {
        char buffer[64];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n <= 0) { // the peer is gone, or the connection broke
                finish();
                return;
            }
            m_pending.append(buffer, n);
            for (;;) {
                if (m_pending.startsWith(kActivate)) {
                    m_pending.remove(0, kActivate.size());
                    emit owner->activationRequested();
                } else if (m_pending.startsWith(kStatistics)) {
                    m_pending.remove(0, kStatistics.size());
                    emit owner->statisticsRequested();
                } else {
                    break;
                }
            }
            // Anything else from a peer is not ours to interpret.
            if (!knownRequestSoFar(m_pending)) {
                finish();
                return;
            }
        }
    }
    void finish()
    {
        m_watch->setEnabled(false);
        deleteLater();
    }

    int m_fd;
    std::unique_ptr<ReadinessWatch> m_watch;
    QByteArray m_pending;
};

SingleInstance::~SingleInstance()
{
    m_listenerWatch.reset(); // before its descriptor closes
    if (m_listener >= 0)
        ::close(m_listener);
}

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

QString SingleInstance::socketPath(const QString& name)
{
    QString path = runtimeFolder() + u'/' + safeName(name) + u'-' + QString::number(::geteuid());
    const QString display = displayKey();
    if (!display.isEmpty())
        path += u'-' + safeName(display);
    return path;
}

bool SingleInstance::becomePrimary()
{
    if (m_listener >= 0)
        return true;
    m_refusal.clear();
    const QString path = socketPath(m_name);
    const QString folder = QFileInfo(path).absolutePath();
    if (!isPrivateFolder(folder)) {
        // A second copy would count every input twice; a folder others may
        // enter could let them pose as the first copy.
        m_refusal = QStringLiteral("Der Ordner „%1“ ist kein privater Ordner dieses Benutzers; ohne ihn lässt "
                                   "sich nicht sicherstellen, dass das Programm nur einmal läuft.")
                        .arg(folder);
        return false;
    }

    // Two copies started at the same moment must not both remove and
    // re-create the socket.
    const QByteArray encoded = QFile::encodeName(path);
    const StartLock lock(encoded + ".lock");

    sockaddr_un addr;
    if (!socketAddress(encoded, addr))
        return true; // no socket fits there: run, as without one
    if (wakeFirstCopy(addr, m_request == Request::Statistics ? kStatistics : kActivate))
        return false;

    // Nobody answers: whatever lies there was left behind by a crash.
    ::unlink(encoded.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(encoded.constData(), 0600) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return true;
    }
    m_listener = fd;
    m_listenerWatch = std::make_unique<ReadinessWatch>(fd, [this] {
        for (;;) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return;
            }
            if (!peerIsSameUser(client)) {
                ::close(client);
                continue;
            }
            new Client(client, this);
        }
    });
    return true;
}

} // namespace platform
