#pragma once
// Decides which input backend SETTHEHOOK starts: the X server's (XInput2, or
// RECORD where asked for) where it sees the desktop's input, evdev where it does not
// (Wayland, Xwayland, a console). It only decides; it starts nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tastfang {

enum class InputBackend { X11, Evdev };

// What the X server on $DISPLAY turned out to be.
enum class XServer { Unreachable, Xwayland, Native };

// WAYLAND_DISPLAY is not asked: a Wayland desktop without an X display is
// covered by an empty DISPLAY, and one with Xwayland by the probe.
struct BackendEnvironment {
    std::string zebInput;    // ZEB_INPUT: "evdev", "x11" or empty
    std::string sessionType; // XDG_SESSION_TYPE
    std::string display;     // DISPLAY
};

struct BackendChoice {
    InputBackend backend = InputBackend::X11;
    bool forced = false; // named by ZEB_INPUT: no second try with the other one
    std::string warning; // an unknown ZEB_INPUT value, for stderr
};

// probeX is asked only when the environment alone does not settle it.
BackendChoice chooseInputBackend(const BackendEnvironment& environment,
                                 const std::function<XServer(const std::string& display)>& probeX);

BackendEnvironment backendEnvironment(); // from the process environment

// Connects to the display for a moment: Xwayland has its extension (or, in
// older releases, devices named "xwayland-...").
XServer probeXServer(const std::string& display);

// XInput's list of input devices (the server's whole reply, size bytes)
// names one of Xwayland's; false for a reply cut short.
bool namesXwaylandDevice(const uint8_t* reply, size_t size);

} // namespace tastfang
