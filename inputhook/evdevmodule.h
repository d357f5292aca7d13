#pragma once
// The evdev backend as libtastfang sees it: a module of its own
// (libtastfang_evdev.so, beside the library), loaded only when the backend
// choice turns to evdev, so that a session whose X server sees the input
// never maps libevdev and libudev.

#include "platform/inputsource.h"

#include <string>

namespace tastfang {

class EvdevSourceInterface : public platform::InputSource {
public:
    // Why the devices cannot be read and what to do, in German; empty while
    // every input device was readable.
    virtual std::string accessNotice() const = 0;
    // The folder the devices are read from.
    virtual const std::string& folder() const = 0;
};

// The module's one entry: a source reading deviceFolder, owned by the caller.
using CreateEvdevSource = EvdevSourceInterface* (*)(const char* deviceFolder);
inline constexpr const char* kEvdevModuleFileName = "libtastfang_evdev.so";
inline constexpr const char* kCreateEvdevSource = "tastfangEvdevSource";

} // namespace tastfang
