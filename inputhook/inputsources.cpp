#include "inputhook/inputsources.h"

#include "inputhook/backendchoice.h"
#include "inputhook/evdevinputsource.h"
#include "inputhook/x11inputsource.h"

#include <cstdio>
#include <cstdlib>

namespace tastfang {

namespace {

X11InputSource& x11Source()
{
    static X11InputSource source;
    return source;
}

// TASTFANG_EVDEV_DIR names another device folder (for a diagnosis, and for
// the end-to-end test of the access warning on a machine without evdev).
EvdevInputSource& evdevSource()
{
    static EvdevInputSource source = [] {
        const char* folder = std::getenv("TASTFANG_EVDEV_DIR");
        return EvdevInputSource(folder && *folder ? folder : "/dev/input");
    }();
    return source;
}

platform::InputSource* evdevStarted = nullptr;

platform::InputSource* tryStart(InputBackend backend, platform::InputSink* sink)
{
    if (backend == InputBackend::X11)
        return x11Source().start(sink) ? &x11Source() : nullptr;
    if (!evdevSource().start(sink))
        return nullptr;
    std::fprintf(stderr, "TASTFANG: Tastatur und Maus werden über %s (evdev) gelesen.\n",
                 evdevSource().folder().c_str());
    return &evdevSource();
}

} // namespace

platform::InputSource* startInputSource(platform::InputSink* sink)
{
    const BackendChoice choice = chooseInputBackend(backendEnvironment(), probeXServer);
    if (!choice.warning.empty())
        std::fprintf(stderr, "%s\n", choice.warning.c_str());
    platform::InputSource* source = tryStart(choice.backend, sink);
    if (!source && !choice.forced) {
        source = tryStart(choice.backend == InputBackend::X11 ? InputBackend::Evdev : InputBackend::X11, sink);
    }
    evdevStarted = source == &evdevSource() ? source : nullptr;
    return source;
}

std::string inputNotice()
{
    return evdevStarted ? evdevSource().accessNotice() : std::string();
}

} // namespace tastfang
