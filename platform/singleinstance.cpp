#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
constexpr int kConnectTimeoutMs = 1000;
constexpr qsizetype kMaxRequest = 64;

// Only a folder of our own that nobody else may enter can hold the socket.
bool isPrivateFolder(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The session's own runtime folder where there is a private one, else a
// folder of our own in the temporary folder, made private when it is ours.
// A folder that is not ours (or a link) is left alone; becomePrimary()
// then refuses.
QString runtimeFolder() {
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
QString displayKey() {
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

QString safeName(const QString& name) {
    QString out;
    for (const QChar c : name)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-' || c == u'.' ? c : u'_';
    return out.isEmpty() ? QStringLiteral("programm") : out;
}

bool peerIsSameUser(qintptr descriptor) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

QString SingleInstance::socketPath(const QString& name) {
    QString path = runtimeFolder() + u'/' + safeName(name) + u'-' + QString::number(::geteuid());
    const QString display = displayKey();
    if (!display.isEmpty())
        path += u'-' + safeName(display);
    return path;
}

bool SingleInstance::becomePrimary() {
    if (m_server)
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
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    lock.tryLock(5000);

    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kConnectTimeoutMs) && peerIsSameUser(probe.socketDescriptor())) {
            probe.write(kActivate);
            probe.waitForBytesWritten(kConnectTimeoutMs);
            probe.disconnectFromServer();
            return false;
        }
    }

    // Nobody answers: whatever lies there was left behind by a crash.
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return true;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            if (!peerIsSameUser(client->socketDescriptor())) {
                client->abort();
                client->deleteLater();
                continue;
            }
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            const auto readRequest = [this, client] {
                for (;;) {
                    const QByteArray pending = client->peek(kMaxRequest);
                    if (pending.startsWith(kActivate)) {
                        client->read(kActivate.size());
                        emit activationRequested();
                    } else {
                        // Anything else from a peer is not ours to interpret.
                        if (pending.size() >= kActivate.size())
                            client->abort();
                        return;
                    }
                }
            };
            connect(client, &QLocalSocket::readyRead, this, readRequest);
            if (client->bytesAvailable() > 0)
                readRequest();
        }
    });
    return true;
}

} // namespace platform
