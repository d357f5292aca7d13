// EXITWINDOWS's request to end the session, against stand-in services on a
// private bus (dbus-daemon --session --print-address).

#include "install/system/sitzung.h"
#include "install/system/tests/systemtest.h"
#include "platform/testing/privatebus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace installer::system;
using namespace installer::system::test;

namespace {

struct Dienst {
    const char* name;
    // Passed to the helper as "ja" or "nein"; with "nein" it logs each call and answers it with an
    // error.
    bool annimmt;
};

TEST(Sitzungsende, GegenDiensteAufEinemPrivatenBus)
{
    const struct {
        const char* fall;
        std::vector<Dienst> sitzungsdienste;
        std::vector<Dienst> systemdienste;
        int code;
        bool angenommen;
        // The complete log in order, one line per call with path, interface.member and arguments.
        // The comparison is exact, so an extra call fails the case just as a missing one does.
        QStringList aufrufe;
    } faelle[] = {
        {"GNOME: 67 reboots",
         {{"org.gnome.SessionManager", true}},
         {},
         67,
         true,
         {"/org/gnome/SessionManager org.gnome.SessionManager.Reboot"}},
        {"GNOME: 66 logs out without its own confirmation",
         {{"org.gnome.SessionManager", true}},
         {},
         66,
         true,
         {"/org/gnome/SessionManager org.gnome.SessionManager.Logout 1"}},
        {"GNOME: any other code logs out",
         {{"org.gnome.SessionManager", true}},
         {},
         0,
         true,
         {"/org/gnome/SessionManager org.gnome.SessionManager.Logout 1"}},
        {"GNOME refuses: the refusal stands, logind is not asked",
         {{"org.gnome.SessionManager", false}},
         {{"org.freedesktop.login1", true}},
         67,
         false,
         {"/org/gnome/SessionManager org.gnome.SessionManager.Reboot"}},
        {"KDE", {{"org.kde.ksmserver", true}}, {}, 67, true, {"/KSMServer org.kde.KSMServerInterface.logout 0 1 -1"}},
        {"KDE: log out",
         {{"org.kde.ksmserver", true}},
         {},
         66,
         true,
         {"/KSMServer org.kde.KSMServerInterface.logout 0 0 -1"}},
        {"GNOME before KDE",
         {{"org.kde.ksmserver", true}, {"org.gnome.SessionManager", true}},
         {},
         67,
         true,
         {"/org/gnome/SessionManager org.gnome.SessionManager.Reboot"}},
        {"logind reboots",
         {},
         {{"org.freedesktop.login1", true}},
         67,
         true,
         {"/org/freedesktop/login1 org.freedesktop.login1.Manager.Reboot true"}},
        {"logind logs out our own session",
         {},
         {{"org.freedesktop.login1", true}},
         66,
         true,
         {"/org/freedesktop/login1 org.freedesktop.login1.Manager.GetSessionByPID " + QString::number(::getpid()),
          "/org/freedesktop/login1/session/_31 org.freedesktop.login1.Session.Terminate"}},
        {"logind refuses",
         {},
         {{"org.freedesktop.login1", false}},
         67,
         false,
         {"/org/freedesktop/login1 org.freedesktop.login1.Manager.Reboot true"}},
        {"nobody answers", {}, {}, 67, false, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        platform::testing::PrivateBus sitzungsbus;
        platform::testing::PrivateBus systembus;
        ASSERT_FALSE(sitzungsbus.address().isEmpty());
        QTemporaryDir tmp;
        const QString protokoll = tmp.filePath("aufrufe");
        // Declared after the buses and the directory, so the helpers are ended before the buses
        // and the log's directory go away.
        std::vector<std::unique_ptr<Hilfsprogramm>> dienste;
        QDBusConnection s = sitzungsbus.connection();
        QDBusConnection y = systembus.connection();
        const auto starte = [&](platform::testing::PrivateBus& bus, QDBusConnection& c, const Dienst& d) {
            dienste.push_back(std::make_unique<Hilfsprogramm>(
                ZEB_SITZUNGSDIENST, QStringList{bus.address(), d.name, d.annimmt ? "ja" : "nein", protokoll},
                QProcessEnvironment::systemEnvironment()));
            // The helper registers its object before it claims its name. Once the name is visible,
            // a call is sure to find something that answers.
            ASSERT_TRUE(waitUntil([&] { return c.interface()->isServiceRegistered(d.name).value(); }));
        };
        for (const Dienst& d : f.sitzungsdienste)
            starte(sitzungsbus, s, d);
        for (const Dienst& d : f.systemdienste)
            starte(systembus, y, d);

        EXPECT_EQ(Sitzungsende(s, y).beende(f.code), f.angenommen);
        QFile datei(protokoll);
        QStringList aufrufe;
        // The log is created by the first call. Where nobody was called there is no file, and the
        // empty list is what "nobody answers" expects.
        if (datei.open(QIODevice::ReadOnly))
            aufrufe = QString::fromUtf8(datei.readAll()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(aufrufe, f.aufrufe);
    }
}

} // namespace
