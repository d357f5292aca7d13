/*
 * Exports one C entry that turns beende()'s answer into 1 or 0.
 */
#include "install/sitzungsmodul/sitzungsmodul.h"

#include "install/system/sitzung.h"

extern "C" __attribute__((visibility("default"))) int zeb_install_sitzungsende(int code)
{
    return installer::system::Sitzungsende().beende(code) ? 1 : 0;
}
