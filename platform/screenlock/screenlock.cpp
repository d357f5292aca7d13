/*
 * Merges two independent sources into one lock state: the screen saver's active flag and the login
 * session's LockedHint, each kept in its own bool. Both start false and change only when a signal
 * or an answer arrives on the event loop, since no method call here waits for its reply. Each
 * source is subscribed to before its present value is asked for, so a change in between still
 * arrives as a signal. Every update ends in set(), which alone decides whether listeners hear of
 * it.
 */
#include "platform/screenlock/screenlock.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <unistd.h>

namespace platform {

namespace {
const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
// Desktops publish the screen saver under either path.
const QString kScreenSaverPaths[] = {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")};
const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kLoginPath = QStringLiteral("/org/freedesktop/login1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// Calls without blocking; the answer arrives on the event loop.
template <typename Reply, typename F>
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call, QObject* context, F onReply)
{
    // Parented to context, which is also the receiver below: if that object dies before the
    // answer, the watcher goes with it and onReply, which holds its this pointer, never runs.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, onReply] {
        const QDBusPendingReply<Reply> reply = *watcher;
        // An error, or an answer of another type than Reply, is dropped, so the flag keeps its
        // last value.
        if (!reply.isError())
            onReply(reply.value());
        watcher->deleteLater();
    });
}
} // namespace

ScreenLockWatcher::ScreenLockWatcher(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                                     QObject* parent)
    : QObject(parent), m_session(sessionBus), m_system(systemBus)
{
    // A bus left out keeps its flag false, so the other source decides alone.
    if (m_session.isConnected())
        watchScreenSaver();
    if (m_system.isConnected())
        watchLogin();
}

ScreenLockWatcher::ScreenLockWatcher(QObject* parent)
    : ScreenLockWatcher(QDBusConnection::sessionBus(), QDBusConnection::systemBus(), parent)
{
}

void ScreenLockWatcher::watchScreenSaver()
{
    // Naming the service makes the bus library drop signals from anyone
    // but the name's current owner.
    for (const QString& path : kScreenSaverPaths)
        m_session.connect(kScreenSaver, path, kScreenSaver, QStringLiteral("ActiveChanged"), this,
                          SLOT(screenSaverActiveChanged(bool)));
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kScreenSaver, kScreenSaverPaths[0], kScreenSaver, QStringLiteral("GetActive"));
    whenAnswered<bool>(m_session, call, this, [this](bool active) { set(m_screenSaverActive, active); });
}

void ScreenLockWatcher::watchLogin()
{
    const QByteArray id = qgetenv("XDG_SESSION_ID");
    QDBusMessage call =
        QDBusMessage::createMethodCall(kLogin, kLoginPath, QStringLiteral("org.freedesktop.login1.Manager"),
                                       id.isEmpty() ? QStringLiteral("GetSessionByPID") : QStringLiteral("GetSession"));
    // D-Bus matches argument types exactly: GetSessionByPID takes an unsigned 32-bit number, hence
    // the cast, and GetSession a string.
    if (id.isEmpty())
        call << quint32(::getpid());
    else
        call << QString::fromUtf8(id);
    whenAnswered<QDBusObjectPath>(m_system, call, this,
                                  [this](const QDBusObjectPath& path) { followSession(path.path()); });
}

void ScreenLockWatcher::followSession(const QString& path)
{
    m_sessionPath = path;
    m_system.connect(kLogin, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                     SLOT(loginPropertiesChanged(QString, QVariantMap, QStringList)));
    readLockedHint();
}

void ScreenLockWatcher::readLockedHint()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kLogin, m_sessionPath, kProperties, QStringLiteral("Get"));
    get << kSessionInterface << QStringLiteral("LockedHint");
    whenAnswered<QDBusVariant>(m_system, get, this,
                               [this](const QDBusVariant& value) { set(m_lockedHint, value.variant().toBool()); });
}

void ScreenLockWatcher::screenSaverActiveChanged(bool active)
{
    set(m_screenSaverActive, active);
}

void ScreenLockWatcher::loginPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList& invalidated)
{
    // PropertiesChanged is shared by all interfaces of the object; its first argument tells which
    // one changed.
    if (interface != kSessionInterface)
        return;
    const auto it = changed.constFind(QStringLiteral("LockedHint"));
    if (it != changed.constEnd()) {
        set(m_lockedHint, it->toBool());
    } else if (invalidated.contains(QStringLiteral("LockedHint"))) {
        // An invalidated property is named without its new value, so it has to be fetched.
        readLockedHint();
    }
}

// The old result must be taken before the assignment, as which is one of the two flags locked()
// reads. With the screen saver already active, LockedHint turning true emits nothing;
// lockedChanged(false) follows only once both are false.
void ScreenLockWatcher::set(bool& which, bool value)
{
    const bool before = locked();
    which = value;
    if (locked() != before)
        emit lockedChanged(locked());
}

} // namespace platform
