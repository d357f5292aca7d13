// Test helper: a stand-in for a session manager or logind on a private bus.
// It owns the bus name given, answers every method call on every path
// (GetSessionByPID with a session path, everything else with an empty
// reply) or refuses each with an error, and writes one line per call:
// "path interface.member arg arg ...".
//
//   zeb_sitzungsdienst ADDRESS NAME ja|nein LOGFILE

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFile>
#include <QStringList>

namespace {

class Dienst final : public QDBusVirtualObject {
public:
    Dienst(bool annehmen, QString protokoll) : m_annehmen(annehmen), m_protokoll(std::move(protokoll)) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        if (m.type() != QDBusMessage::MethodCallMessage)
            return false;
        QStringList zeile{m.path(), m.interface() + u'.' + m.member()};
        for (const QVariant& a : m.arguments())
            zeile.append(a.toString());
        {
            // Written and closed before the reply, which the test waits for.
            QFile f(m_protokoll);
            if (f.open(QIODevice::Append))
                f.write(zeile.join(u' ').toUtf8() + '\n');
        }
        if (!m_annehmen)
            return bus.send(
                m.createErrorReply(QStringLiteral("org.example.Refused"), QStringLiteral("a program refuses")));
        QDBusMessage antwort = m.createReply();
        if (m.member() == u"GetSessionByPID")
            antwort << QVariant::fromValue(QDBusObjectPath("/org/freedesktop/login1/session/_31"));
        return bus.send(antwort);
    }

private:
    bool m_annehmen;
    QString m_protokoll;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(argv[1]), QStringLiteral("dienst"));
    if (!bus.isConnected())
        return 3;
    Dienst dienst(QByteArray(argv[3]) == "ja", QString::fromUtf8(argv[4]));
    bus.registerVirtualObject(QStringLiteral("/"), &dienst, QDBusConnection::SubPath);
    if (!bus.registerService(QString::fromUtf8(argv[2])))
        return 4;
    return app.exec();
}
