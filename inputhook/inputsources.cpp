#include "inputhook/inputsources.h"

#include "inputhook/backendchoice.h"
#include "inputhook/besidelibrary.h"
#include "inputhook/evdevmodule.h"
#include "inputhook/x11inputsource.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tastfang {

namespace {

X11InputSource& x11Source()
{
    static X11InputSource source;
    return source;
}

// The evdev source lives in its module, loaded the first time evdev is
// tried and kept for good (the source's thread runs its code). A module
// that cannot be loaded is said once and leaves evdev unavailable.
// TASTFANG_EVDEV_DIR names another device folder (for a diagnosis, and for
// the end-to-end test of the access warning on a machine without evdev).
EvdevSourceInterface* evdevSource()
{
    static const std::unique_ptr<EvdevSourceInterface> source = []() -> std::unique_ptr<EvdevSourceInterface> {
        const std::string path = fileBesideLibrary(kEvdevModuleFileName);
        void* module = path.empty() ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto create = module ? reinterpret_cast<CreateEvdevSource>(::dlsym(module, kCreateEvdevSource)) : nullptr;
        if (!create) {
            const char* reason = ::dlerror();
            if (path.empty() || ::access(path.c_str(), F_OK) != 0)
                std::fprintf(stderr,
                             "TASTFANG: Das evdev-Modul %s fehlt; Tastatur und Maus können nur über den X-Server "
                             "gelesen werden.\n",
                             path.empty() ? kEvdevModuleFileName : path.c_str());
            else
                std::fprintf(stderr,
                             "TASTFANG: Das evdev-Modul %s ließ sich nicht laden (%s); Tastatur und Maus können nur "
                             "über den X-Server gelesen werden.\n",
                             path.c_str(), reason ? reason : "unbekannter Fehler");
            return nullptr;
        }
        const char* folder = std::getenv("TASTFANG_EVDEV_DIR");
        return std::unique_ptr<EvdevSourceInterface>(create(folder && *folder ? folder : "/dev/input"));
    }();
    return source.get();
}

platform::InputSource* evdevStarted = nullptr;

platform::InputSource* tryStart(InputBackend backend, platform::InputSink* sink)
{
    if (backend == InputBackend::X11)
        return x11Source().start(sink) ? &x11Source() : nullptr;
    EvdevSourceInterface* evdev = evdevSource();
    if (!evdev || !evdev->start(sink))
        return nullptr;
    std::fprintf(stderr, "TASTFANG: Tastatur und Maus werden über %s (evdev) gelesen.\n", evdev->folder().c_str());
    evdevStarted = evdev;
    return evdev;
}

} // namespace

platform::InputSource* startInputSource(platform::InputSink* sink)
{
    const BackendChoice choice = chooseInputBackend(backendEnvironment(), probeXServer);
    if (!choice.warning.empty())
        std::fprintf(stderr, "%s\n", choice.warning.c_str());
    evdevStarted = nullptr;
    platform::InputSource* source = tryStart(choice.backend, sink);
    if (!source && !choice.forced) {
        source = tryStart(choice.backend == InputBackend::X11 ? InputBackend::Evdev : InputBackend::X11, sink);
    }
    return source;
}

std::string inputNotice()
{
    return evdevStarted ? evdevSource()->accessNotice() : std::string();
}

} // namespace tastfang
