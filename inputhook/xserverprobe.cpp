// The X side of the backend choice, apart so that the choice itself stays
// free of Xlib (and testable as a table).
#include "inputhook/backendchoice.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>

#include <cstring>

namespace tastfang {

XServer probeXServer(const std::string& display)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return XServer::Unreachable;
    int opcode = 0;
    int event = 0;
    int error = 0;
    bool xwayland = XQueryExtension(connection, "XWAYLAND", &opcode, &event, &error);
    if (!xwayland && XQueryExtension(connection, "XInputExtension", &opcode, &event, &error)) {
        int count = 0;
        if (XDeviceInfo* devices = XListInputDevices(connection, &count)) {
            for (int i = 0; i < count && !xwayland; ++i)
                xwayland = devices[i].name && std::strncmp(devices[i].name, "xwayland-", 9) == 0;
            XFreeDeviceList(devices);
        }
    }
    XCloseDisplay(connection);
    return xwayland ? XServer::Xwayland : XServer::Native;
}

} // namespace tastfang
