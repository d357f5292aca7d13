#pragma once
// A private message bus for a test: its own dbus-daemon (--session
// --print-address), a connection to it under a name of its own, and the
// daemon's end with the test. Nothing of the desktop's busses is touched.

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

namespace platform::testing {

class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        QByteArray address;
        QDeadlineTimer deadline(15000);
        while (!address.contains('\n') && m_daemon.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            m_daemon.waitForReadyRead(50);
            address += m_daemon.readAllStandardOutput();
        }
        m_address = QString::fromUtf8(address.trimmed());
        static int counter = 0;
        m_name = QStringLiteral("private-bus-%1").arg(++counter);
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(m_name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the daemon did not start.
    const QString& address() const { return m_address; }
    QDBusConnection connection() { return QDBusConnection::connectToBus(m_address, m_name); }

private:
    QProcess m_daemon;
    QString m_address;
    QString m_name;
};

} // namespace platform::testing
