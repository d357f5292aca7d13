#include "install/system/sitzung.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTextStream>

#include <unistd.h>

namespace installer::system {
namespace {

constexpr int kNeustart = 67;
// The answer may wait for the user's confirmation in the manager's dialog.
constexpr int kAntwortzeitMs = 120000;

bool vorhanden(const QDBusConnection& bus, const QString& dienst)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> r = bus.interface()->isServiceRegistered(dienst);
    return r.isValid() && r.value();
}

bool rufe(QDBusConnection& bus, const QString& dienst, const QString& pfad, const QString& schnittstelle,
          const QString& methode, const QVariantList& argumente, QDBusMessage* antwort = nullptr)
{
    QDBusMessage m = QDBusMessage::createMethodCall(dienst, pfad, schnittstelle, methode);
    m.setArguments(argumente);
    // A service may be started for the call on the user's bus; that is the
    // service's own business, but nothing here is started only to refuse.
    m.setAutoStartService(false);
    // Where there is an event loop it keeps running meanwhile: the session
    // manager may ask this very program whether the session may end before
    // it answers.
    const QDBus::CallMode art = QCoreApplication::instance() ? QDBus::BlockWithGui : QDBus::Block;
    const QDBusMessage r = bus.call(m, art, kAntwortzeitMs);
    if (r.type() != QDBusMessage::ReplyMessage) {
        QTextStream(stderr) << "EXITWINDOWS: " << dienst << ' ' << methode << ": " << r.errorName() << ' '
                            << r.errorMessage() << '\n';
        return false;
    }
    if (antwort)
        *antwort = r;
    return true;
}

} // namespace

Sitzungsende::Sitzungsende(QDBusConnection sitzungsbus, QDBusConnection systembus)
    : m_sitzungsbus(std::move(sitzungsbus)), m_systembus(std::move(systembus))
{
}

Sitzungsende::Sitzungsende() : Sitzungsende(QDBusConnection::sessionBus(), QDBusConnection::systemBus()) {}

std::optional<bool> Sitzungsende::ueberGnome(bool neustart)
{
    const QString dienst = QStringLiteral("org.gnome.SessionManager");
    if (!vorhanden(m_sitzungsbus, dienst))
        return std::nullopt;
    // Logout mode 1: no confirmation of our own, but programs may still
    // refuse through their inhibitors.
    return neustart ? rufe(m_sitzungsbus, dienst, QStringLiteral("/org/gnome/SessionManager"), dienst,
                           QStringLiteral("Reboot"), {})
                    : rufe(m_sitzungsbus, dienst, QStringLiteral("/org/gnome/SessionManager"), dienst,
                           QStringLiteral("Logout"), {QVariant::fromValue(uint(1))});
}

std::optional<bool> Sitzungsende::ueberKde(bool neustart)
{
    const QString dienst = QStringLiteral("org.kde.ksmserver");
    if (!vorhanden(m_sitzungsbus, dienst))
        return std::nullopt;
    // logout(confirm, type, mode): no confirmation; type 1 reboot, 0 log
    // out only; mode -1 the manager's default, which lets programs refuse.
    return rufe(m_sitzungsbus, dienst, QStringLiteral("/KSMServer"), QStringLiteral("org.kde.KSMServerInterface"),
                QStringLiteral("logout"), {0, neustart ? 1 : 0, -1});
}

std::optional<bool> Sitzungsende::ueberLogind(bool neustart)
{
    const QString dienst = QStringLiteral("org.freedesktop.login1");
    if (!vorhanden(m_systembus, dienst))
        return std::nullopt;
    const QString pfad = QStringLiteral("/org/freedesktop/login1");
    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    if (neustart)
        // interactive: logind asks polkit, which may ask the user.
        return rufe(m_systembus, dienst, pfad, manager, QStringLiteral("Reboot"), {true});
    QDBusMessage antwort;
    if (!rufe(m_systembus, dienst, pfad, manager, QStringLiteral("GetSessionByPID"),
              {QVariant::fromValue(uint(::getpid()))}, &antwort) ||
        antwort.arguments().isEmpty())
        return false;
    const QString sitzung = qvariant_cast<QDBusObjectPath>(antwort.arguments().first()).path();
    return !sitzung.isEmpty() && rufe(m_systembus, dienst, sitzung, QStringLiteral("org.freedesktop.login1.Session"),
                                      QStringLiteral("Terminate"), {});
}

bool Sitzungsende::beende(int code)
{
    const bool neustart = code == kNeustart;
    for (const auto& weg : {&Sitzungsende::ueberGnome, &Sitzungsende::ueberKde, &Sitzungsende::ueberLogind})
        if (const std::optional<bool> angenommen = (this->*weg)(neustart))
            return *angenommen;
    return false;
}

} // namespace installer::system
