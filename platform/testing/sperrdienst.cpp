// Test helper: stand-ins for the screen saver and logind on a private bus.
// It owns org.freedesktop.ScreenSaver and org.freedesktop.login1, answers
// GetActive, GetSession/GetSessionByPID and Properties.Get of LockedHint,
// prints "bereit" once both names are owned, "gefragt" after each answer to
// the LockedHint question (the asker follows the session by then), and reads
// commands from stdin:
//   schoner 0|1    ActiveChanged of the screen saver
//   hinweis 0|1    PropertiesChanged with the session's LockedHint
//   fremd 0|1      ActiveChanged sent by a connection that owns no name
//
//   zeb_sperrdienst ADDRESS [schoner-at-start]

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

const QString kSitzung = QStringLiteral("/org/freedesktop/login1/session/_31");

class Dienst final : public QDBusVirtualObject {
public:
    bool schoner = false;
    bool hinweis = false;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        if (m.type() != QDBusMessage::MethodCallMessage)
            return false;
        QDBusMessage antwort = m.createReply();
        if (m.member() == u"GetActive")
            antwort << schoner;
        else if (m.member() == u"GetSession" || m.member() == u"GetSessionByPID")
            antwort << QVariant::fromValue(QDBusObjectPath(kSitzung));
        else if (m.member() == u"Get" && m.path() == kSitzung)
            antwort << QVariant::fromValue(QDBusVariant(hinweis));
        else
            antwort = m.createErrorReply(QStringLiteral("org.example.Unknown"), m.member());
        const bool gesendet = bus.send(antwort);
        if (m.member() == u"Get") {
            std::printf("gefragt\n");
            std::fflush(stdout);
        }
        return gesendet;
    }
};

QDBusMessage schonerSignal(bool aktiv)
{
    QDBusMessage s =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                   QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"));
    s << aktiv;
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString adresse = QString::fromUtf8(argv[1]);
    QDBusConnection bus = QDBusConnection::connectToBus(adresse, QStringLiteral("dienst"));
    QDBusConnection fremd = QDBusConnection::connectToBus(adresse, QStringLiteral("fremd"));
    if (!bus.isConnected() || !fremd.isConnected())
        return 3;
    Dienst dienst;
    dienst.schoner = argc > 2 && QByteArray(argv[2]) == "1";
    bus.registerVirtualObject(QStringLiteral("/"), &dienst, QDBusConnection::SubPath);
    if (!bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")) ||
        !bus.registerService(QStringLiteral("org.freedesktop.login1")))
        return 4;
    std::printf("bereit\n");
    std::fflush(stdout);

    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray puffer;
    QObject::connect(&eingabe, &QSocketNotifier::activated, &app, [&] {
        char block[256];
        const ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        puffer.append(block, n);
        qsizetype ende;
        while ((ende = puffer.indexOf('\n')) >= 0) {
            const QList<QByteArray> teile = puffer.left(ende).split(' ');
            puffer.remove(0, ende + 1);
            if (teile.size() != 2)
                continue;
            const bool wert = teile[1] == "1";
            if (teile[0] == "schoner") {
                dienst.schoner = wert;
                bus.send(schonerSignal(wert));
            } else if (teile[0] == "fremd") {
                fremd.send(schonerSignal(wert));
            } else if (teile[0] == "hinweis") {
                dienst.hinweis = wert;
                QDBusMessage s = QDBusMessage::createSignal(kSitzung, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                            QStringLiteral("PropertiesChanged"));
                s << QStringLiteral("org.freedesktop.login1.Session")
                  << QVariantMap{{QStringLiteral("LockedHint"), wert}} << QStringList{};
                bus.send(s);
            }
            // Acknowledged once the bus has it (a round trip behind the
            // signal), so a driver can order its steps.
            bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));
            fremd.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));
            std::printf("ok\n");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
