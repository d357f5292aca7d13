// The entry of the evdev module: the only symbol it exports.
#include "inputhook/evdevmodule.h"
#include "inputhook/evdevinputsource.h"

extern "C" __attribute__((visibility("default"))) tastfang::EvdevSourceInterface*
tastfangEvdevSource(const char* deviceFolder)
{
    return new tastfang::EvdevInputSource(deviceFolder);
}
