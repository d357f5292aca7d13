#include "inputhook/backendchoice.h"

#include <cstdlib>

namespace tastfang {

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

BackendChoice chooseInputBackend(const BackendEnvironment& environment,
                                 const std::function<XServer(const std::string& display)>& probeX)
{
    BackendChoice choice;
    if (environment.zebInput == "evdev" || environment.zebInput == "x11") {
        choice.backend = environment.zebInput == "evdev" ? InputBackend::Evdev : InputBackend::X11;
        choice.forced = true;
        return choice;
    }
    if (!environment.zebInput.empty())
        choice.warning = "TASTFANG: ZEB_INPUT=„" + environment.zebInput +
                         "“ ist unbekannt (erlaubt sind evdev und x11); die Eingabequelle wird selbst gewählt.";
    // A Wayland compositor hands X clients only what it sends them, so an X
    // server there never sees the whole desktop's input.
    if (environment.sessionType == "wayland") {
        choice.backend = InputBackend::Evdev;
        return choice;
    }
    if (environment.display.empty()) {
        choice.backend = InputBackend::Evdev;
        return choice;
    }
    const XServer server = probeX(environment.display);
    choice.backend = server == XServer::Native ? InputBackend::X11 : InputBackend::Evdev;
    return choice;
}

BackendEnvironment backendEnvironment()
{
    return BackendEnvironment{
        .zebInput = variable("ZEB_INPUT"),
        .sessionType = variable("XDG_SESSION_TYPE"),
        .display = variable("DISPLAY"),
    };
}

} // namespace tastfang
