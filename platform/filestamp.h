#pragma once
// What tells a changed file or folder from the one read before: identity,
// size, and modification and change time to the nanosecond. A cache keeps
// what it read under the stamp and reads again when the stamp differs.

#include <QString>

#include <optional>
#include <sys/stat.h>

namespace platform {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const struct stat& st);
    bool operator==(const FileStamp& o) const;

    // Modified within the last second. File times may be coarser than the
    // changes, so what was read that soon may change again under the same
    // stamp: such a read is not to be kept for later.
    bool recent() const;
};

// The stamp of a regular file (links followed); nothing for anything else.
std::optional<FileStamp> regularFileStamp(const QString& path);

} // namespace platform
