// Which input backend a session gets: the table of environments, and when
// the X server is asked at all.
#include "inputhook/backendchoice.h"

#include <gtest/gtest.h>

using tastfang::BackendEnvironment;
using tastfang::InputBackend;
using tastfang::XServer;

// The lambda passed to chooseInputBackend stands in for the X server, so the rows run without a
// display. A row checks the backend, the forced flag, whether the lambda ran and whether a warning
// came back.
TEST(BackendChoice, EnvironmentTable)
{
    struct Row {
        const char* name;
        // Filled in the order ZEB_INPUT value, session type, display.
        BackendEnvironment environment;
        // Handed out only if the lambda is called. With probed false it has no effect: the console
        // row says Native and still wants Evdev.
        XServer server;
        InputBackend want;
        // True for exactly "evdev" and "x11". A forced backend is taken without asking the server,
        // so "x11" with no display still gives X11.
        bool forced;
        bool probed;
        bool warns;
    };
    const std::vector<Row> rows = {
        {"X11 desktop", {"", "x11", ":0"}, XServer::Native, InputBackend::X11, false, true, false},
        {"no session type, X display", {"", "", ":0"}, XServer::Native, InputBackend::X11, false, true, false},
        {"Wayland session, even with a display",
         {"", "wayland", ":0"},
         XServer::Native,
         InputBackend::Evdev,
         false,
         false,
         false},
        {"no display at all (console)", {"", "tty", ""}, XServer::Native, InputBackend::Evdev, false, false, false},
        {"display nobody serves", {"", "", ":7"}, XServer::Unreachable, InputBackend::Evdev, false, true, false},
        {"Xwayland without session type", {"", "", ":0"}, XServer::Xwayland, InputBackend::Evdev, false, true, false},
        {"ZEB_INPUT=evdev on X11", {"evdev", "x11", ":0"}, XServer::Native, InputBackend::Evdev, true, false, false},
        {"ZEB_INPUT=x11 on Wayland",
         {"x11", "wayland", ":0"},
         XServer::Xwayland,
         InputBackend::X11,
         true,
         false,
         false},
        {"ZEB_INPUT=x11 without display", {"x11", "", ""}, XServer::Unreachable, InputBackend::X11, true, false, false},
        {"unknown ZEB_INPUT falls back to the choice",
         {"libinput", "", ":0"},
         XServer::Native,
         InputBackend::X11,
         false,
         true,
         true},
        {"ZEB_INPUT is case-sensitive",
         {"EVDEV", "wayland", ""},
         XServer::Native,
         InputBackend::Evdev,
         false,
         false,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew for each row, so a probe in one row cannot pass for one in the next.
        bool probed = false;
        const auto choice = tastfang::chooseInputBackend(row.environment, [&](const std::string& display) {
            probed = true;
            EXPECT_EQ(display, row.environment.display);
            return row.server;
        });
        EXPECT_EQ(choice.backend, row.want);
        EXPECT_EQ(choice.forced, row.forced);
        EXPECT_EQ(probed, row.probed);
        EXPECT_EQ(!choice.warning.empty(), row.warns);
        if (row.warns) {
            // The warning has to quote the value it rejects, here "libinput" or "EVDEV".
            EXPECT_NE(choice.warning.find(row.environment.zebInput), std::string::npos);
        }
    }
}
