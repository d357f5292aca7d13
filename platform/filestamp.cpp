/*
 * Turns stat() results into stamps and compares them field by field; one differing field makes two
 * stamps unequal.
 */
#include "platform/filestamp.h"

#include <QFile>

#include <ctime>

namespace platform {

FileStamp FileStamp::of(const struct stat& st)
{
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool FileStamp::operator==(const FileStamp& o) const
{
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
}

bool FileStamp::recent() const
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds are compared: a change at 10.0 still counts as recent at 11.9, and so does a
    // modification time in the future.
    return now.tv_sec - modified.tv_sec <= 1;
}

std::optional<FileStamp> regularFileStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp::of(st);
}

} // namespace platform
