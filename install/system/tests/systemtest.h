#pragma once
// Helpers of the system services' tests: the tests' wait, a private
// X server (Xvfb -displayfd, optionally with openbox) and the test helper
// programs next to the test binary.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "install/system/prozesse.h"
#include "platform/testing/warten.h"

#include <csignal>
#include <memory>

#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace installer::system::test {

using platform::testing::waitUntil;

class XServer {
public:
    explicit XServer(bool mitFensterManager)
    {
        // Nobody reads their chatter; a full pipe would stall them.
        m_xvfb.setStandardErrorFile(QProcess::nullDevice());
        m_wm.setStandardOutputFile(QProcess::nullDevice());
        m_wm.setStandardErrorFile(QProcess::nullDevice());
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray nummer;
        waitUntil([&] {
            m_xvfb.waitForReadyRead(50);
            nummer += m_xvfb.readAllStandardOutput();
            return nummer.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
        });
        if (!nummer.contains('\n'))
            return;
        m_display = ':' + nummer.trimmed();
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        if (mitFensterManager) {
            m_wm.setProcessEnvironment(m_env);
            m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        }
    }
    ~XServer()
    {
        for (QProcess* p : {&m_wm, &m_xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    const QByteArray& display() const { return m_display; }
    const QProcessEnvironment& umgebung() const { return m_env; }

private:
    QTemporaryDir m_home;
    QProcess m_xvfb;
    QProcess m_wm;
    QByteArray m_display;
    QProcessEnvironment m_env;
};

// A helper program started on the test's display; ended when the test ends.
class Hilfsprogramm {
public:
    Hilfsprogramm(const QString& programm, const QStringList& argumente, const QProcessEnvironment& env)
    {
        m_p.setProcessEnvironment(env);
        m_p.setStandardOutputFile(QProcess::nullDevice());
        m_p.setStandardErrorFile(QProcess::nullDevice());
        m_p.start(programm, argumente);
        m_p.waitForStarted(10000);
    }
    // Ends the helper and whatever it started itself.
    ~Hilfsprogramm()
    {
        if (m_p.state() == QProcess::NotRunning)
            return;
        for (const qint64 pid : prozessBaum(m_p.processId()))
            if (pid != m_p.processId())
                ::kill(pid_t(pid), SIGKILL);
        m_p.kill();
        m_p.waitForFinished(5000);
    }
    qint64 pid() const { return m_p.processId(); }
    QProcess& prozess() { return m_p; }

private:
    QProcess m_p;
};

} // namespace installer::system::test
