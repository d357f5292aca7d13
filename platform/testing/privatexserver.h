#pragma once
// A private Xvfb for one test (-displayfd: the server picks a free display
// and tells it), ended with the test.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>

namespace platform::testing {

class PrivaterXServer {
public:
    PrivaterXServer()
    {
        m_xvfb.setStandardErrorFile(QProcess::nullDevice());
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {"-displayfd", "1", "-screen", "0", "640x480x24", "-noreset", "-nolisten", "tcp"});
        QByteArray nummer;
        QDeadlineTimer frist(15000);
        while (!nummer.contains('\n') && !frist.hasExpired() && m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.waitForReadyRead(50);
            nummer += m_xvfb.readAllStandardOutput();
        }
        if (nummer.contains('\n'))
            m_name = ':' + nummer.trimmed();
    }
    ~PrivaterXServer()
    {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000))
            m_xvfb.kill();
    }
    PrivaterXServer(const PrivaterXServer&) = delete;
    PrivaterXServer& operator=(const PrivaterXServer&) = delete;
    // ":N", empty when the server did not start.
    const QByteArray& name() const { return m_name; }

private:
    QProcess m_xvfb;
    QByteArray m_name;
};

} // namespace platform::testing
