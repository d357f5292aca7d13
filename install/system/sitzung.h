#pragma once
// The end of the desktop session as EXITWINDOWS asks for it: the session
// manager (GNOME's, then KDE's) on the session bus, else logind on the
// system bus. The first of them that is present decides; a refusal is not
// taken to the next one. It only asks and ends no process itself.

#include <QDBusConnection>

#include <optional>

namespace installer::system {

class Sitzungsende {
public:
    // The buses are parameters so that tests can put stand-in services on a
    // private bus.
    Sitzungsende(QDBusConnection sitzungsbus, QDBusConnection systembus);
    // Both of the user's own buses.
    Sitzungsende();

    // 67 reboots, every other code logs out. True when the service took the
    // request; false where it refused and where none is present.
    bool beende(int code);

private:
    // std::nullopt: the service is not on its bus.
    std::optional<bool> ueberGnome(bool neustart);
    std::optional<bool> ueberKde(bool neustart);
    std::optional<bool> ueberLogind(bool neustart);

    QDBusConnection m_sitzungsbus;
    QDBusConnection m_systembus;
};

} // namespace installer::system
