#pragma once
// Lets a test run file accesses as an unprivileged user, so permission
// checks that root would pass also bite under CI (which runs as root). It
// changes only the file-system identity of the calling thread.

#include <sys/fsuid.h>
#include <unistd.h>

namespace platform::testing {

// For as long as this lives, file access on this thread is checked as the
// user "nobody"; for a test that does not run as root it does nothing.
class AsUnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;
    AsUnprivilegedUser()
    {
        if (::geteuid() == 0)
            ::setfsuid(kNobody);
    }
    ~AsUnprivilegedUser()
    {
        if (::geteuid() == 0)
            ::setfsuid(0);
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;
};

} // namespace platform::testing
