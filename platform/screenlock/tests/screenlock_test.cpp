// The lock watcher against stand-in services on a private bus
// (dbus-daemon --session --print-address).
#include "platform/screenlock/screenlock.h"
#include "platform/testing/privatebus.h"
#include "platform/testing/warten.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using platform::testing::waitUntil;

// The stand-in services, driven line by line.
class Sperrdienst {
public:
    Sperrdienst(const QString& adresse, bool schonerAmAnfang)
    {
        m_p.start(QStringLiteral(ZEB_SPERRDIENST), {adresse, schonerAmAnfang ? "1" : "0"});
        m_bereit = antwort("bereit");
    }
    ~Sperrdienst()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(5000))
            m_p.kill();
    }
    bool bereit() const { return m_bereit; }
    bool befehl(const QByteArray& zeile)
    {
        m_p.write(zeile + '\n');
        return antwort("ok");
    }
    // The watcher subscribes to the session only after logind has named it;
    // a signal sent before that is not meant for it.
    bool sitzungGefragt() { return antwort("gefragt"); }

private:
    bool antwort(const QByteArray& erwartet)
    {
        return waitUntil([&] {
            m_p.waitForReadyRead(20);
            m_gelesen += m_p.readAllStandardOutput();
            const qsizetype i = m_gelesen.indexOf(erwartet + '\n');
            if (i < 0)
                return false;
            m_gelesen.remove(0, i + erwartet.size() + 1);
            return true;
        });
    }
    QProcess m_p;
    QByteArray m_gelesen;
    bool m_bereit = false;
};

TEST(ScreenLockWatcher, FolgtSchonerUndLogind)
{
    const struct {
        const char* fall;
        bool schonerAmAnfang;
        std::vector<QByteArray> befehle;
        std::vector<bool> meldungen; // lockedChanged in order
        bool amEnde;
    } faelle[] = {
        {"screen saver on and off", false, {"schoner 1", "schoner 0"}, {true, false}, false},
        {"logind's LockedHint on and off", false, {"hinweis 1", "hinweis 0"}, {true, false}, false},
        {"locked while either says so",
         false,
         {"schoner 1", "hinweis 1", "schoner 0", "hinweis 0"},
         {true, false},
         false},
        {"already locked when the watcher starts", true, {}, {true}, true},
        {"a signal from a peer that does not own the name is ignored", false, {"fremd 1"}, {}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        platform::testing::PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty());
        Sperrdienst dienst(bus.address(), f.schonerAmAnfang);
        ASSERT_TRUE(dienst.bereit());
        QDBusConnection verbindung = bus.connection();
        ASSERT_TRUE(verbindung.isConnected());
        // The private bus stands for both the session and the system bus.
        platform::ScreenLockWatcher waechter(verbindung, verbindung);
        std::vector<bool> gemeldet;
        QObject::connect(&waechter, &platform::ScreenLockWatcher::lockedChanged,
                         [&](bool gesperrt) { gemeldet.push_back(gesperrt); });
        // The initial questions are answered before any command is sent: a
        // round trip on the same connection after them.
        verbindung.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));
        ASSERT_TRUE(dienst.sitzungGefragt());
        waitUntil([&] { return !f.schonerAmAnfang || !gemeldet.empty(); }, 5000);
        for (const QByteArray& b : f.befehle) {
            ASSERT_TRUE(dienst.befehl(b));
            // Each command's signal has arrived once a round trip behind it has.
            QCoreApplication::processEvents();
            verbindung.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.ScreenSaver"));
            QCoreApplication::processEvents();
        }
        waitUntil([&] { return gemeldet.size() >= f.meldungen.size(); }, 5000);
        QCoreApplication::processEvents();
        EXPECT_EQ(gemeldet, f.meldungen);
        EXPECT_EQ(waechter.locked(), f.amEnde);
    }
}

TEST(ScreenLockWatcher, OhneBusNieGesperrt)
{
    platform::ScreenLockWatcher waechter(QDBusConnection(QStringLiteral("nicht-verbunden")),
                                         QDBusConnection(QStringLiteral("nicht-verbunden")));
    EXPECT_FALSE(waechter.locked());
}

} // namespace
