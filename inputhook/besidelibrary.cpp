#include "inputhook/besidelibrary.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

namespace tastfang {

std::string fileBesideLibrary(const char* name)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&fileBesideLibrary), &info) == 0 || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    std::string path(resolved);
    path.erase(path.rfind('/') + 1);
    return path + name;
}

} // namespace tastfang
