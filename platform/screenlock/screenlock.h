#pragma once
// ScreenLockWatcher: follows whether the desktop's screen is locked, from the
// screen saver's ActiveChanged signal (session bus) and logind's LockedHint
// of our session (system bus). Only the owners of those well-known names are
// believed. It only reports; what a lock means is the monitor's business.

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace platform {

class ScreenLockWatcher final : public QObject {
    Q_OBJECT
public:
    // Busses that are not connected are simply left out.
    ScreenLockWatcher(const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent = nullptr);
    // The desktop's own session and system bus.
    explicit ScreenLockWatcher(QObject* parent = nullptr);

    bool locked() const { return m_screenSaverActive || m_lockedHint; }

signals:
    void lockedChanged(bool locked);

private slots:
    void screenSaverActiveChanged(bool active);
    void loginPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void watchScreenSaver();
    void watchLogin();
    void followSession(const QString& path);
    void readLockedHint();
    void set(bool& which, bool value);

    QDBusConnection m_session;
    QDBusConnection m_system;
    QString m_sessionPath;
    bool m_screenSaverActive = false;
    bool m_lockedHint = false;
};

} // namespace platform
