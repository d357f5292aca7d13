/*
 * Replaces files so that a reader finds either the old or the new content, reads files up to a
 * size limit, and turns error numbers into German texts for the user. A save writes a temporary
 * file next to the target, flushes it and renames it over the target. The temporary's name carries
 * the process number and a counter, which the clean-up reads back to find files whose writer is
 * gone. Writer and clean-up therefore have to agree on that name. Errors travel as errno values,
 * so errno has to be picked up before another call can change it.
 */
#include "platform/atomicfile.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Keeps the names of simultaneous saves in one process apart. Relaxed order is enough, as only the
// distinct number matters.
QAtomicInteger<quint32> g_tempCounter;

// write() may take fewer bytes than offered, so the loop goes on with the rest. On failure errno
// is left for the caller; empty input succeeds without a write.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// For "a.ini" this gives ".a.ini.tmp-", and a whole name is then like ".a.ini.tmp-4711-0".
QByteArray temporaryPrefix(const QByteArray& name)
{
    return "." + name + ".tmp-";
}

// No save takes this long; a file this old lost its writer even when its
// process number has since been given to another process.
constexpr time_t kStaleAfterSeconds = 3600;

// Signal 0 delivers nothing and only tests whether the process exists. EPERM means that it does
// but belongs to someone else. The number must be positive, since kill() takes 0 and negative
// values as process groups.
bool processRuns(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// O_EXCL refuses a name that is already there, and the next attempt takes the next counter value.
// Any other error ends the search at once. The file lies in the target's folder because rename()
// cannot cross file systems.
int openTemporary(const QByteArray& folder, const QByteArray& name, mode_t mode, QByteArray* tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = folder + '/' + temporaryPrefix(name) + QByteArray::number(::getpid()) + '-' +
                    QByteArray::number(g_tempCounter.fetchAndAddRelaxed(1));
        const int fd = ::open(tempPath->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Reads an open file until its end or maxBytes. On a read error it returns
// false with errno set and bytes empty.
bool readFromDescriptor(int fd, qint64 maxBytes, QByteArray& bytes)
{
    bytes.clear();
    char buffer[16384];
    while (bytes.size() < maxBytes) {
        // Keeps the last read within the limit: with maxBytes 20000 the reads ask for at most
        // 16384 and then 3616 bytes.
        const qint64 want = std::min<qint64>(qint64(sizeof buffer), maxBytes - bytes.size());
        const ssize_t n = ::read(fd, buffer, size_t(want));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Clearing the bytes may release memory and change errno, so it is saved around that.
            const int error = errno;
            bytes.clear();
            errno = error;
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, qsizetype(n));
    }
    return true;
}

} // namespace

// Until the rename the target is untouched, so a failure before it leaves the old content in place
// and removes the temporary file.
AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());

    mode_t mode = 0666; // narrowed by the umask for a new file
    bool existing = false;
    struct stat st {};
    if (::stat(target.constData(), &st) == 0) {
        existing = true;
        if (S_ISDIR(st.st_mode))
            return {false, EISDIR};
        if (!S_ISREG(st.st_mode))
            return {false, kNotRegularFile};
        // rename() asks only for rights on the folder and would replace a write-protected file
        // too, hence this check.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return {false, errno};
        mode = st.st_mode & 07777;
    }

    QByteArray tempPath;
    const int fd = openTemporary(folder, name, mode, &tempPath);
    if (fd < 0)
        return {false, errno};
    // The error arrives by value, taken from errno before close() and unlink() can change it.
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(tempPath.constData());
        return AtomicWriteResult{false, error};
    };
    // An existing file keeps its mode exactly, past the umask.
    if (existing && ::fchmod(fd, mode) != 0)
        return fail(errno);
    // The data must be on the disk before the rename; otherwise a crash could leave the new name
    // with incomplete content.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        return fail(errno);
    // close() can still report a write error. The descriptor is not to be closed a second time, so
    // this path does without fail().
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempPath.constData());
        return {false, error};
    }
    if (::rename(tempPath.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(tempPath.constData());
        return {false, error};
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

void removeStaleTemporaries(const QString& path)
{
    const QFileInfo info(path);
    removeStaleTemporaryFiles(info.absolutePath(), temporaryPrefix(QFile::encodeName(info.fileName())));
}

void removeStaleTemporaryFiles(const QString& folderPath, const QByteArray& prefix, const QByteArray& suffix)
{
    const QByteArray folder = QFile::encodeName(folderPath);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // Demanding more than both lengths together leaves at least one character for the middle
        // and keeps prefix and suffix from overlapping.
        if (name.size() <= prefix.size() + suffix.size() || !name.startsWith(prefix) || !name.endsWith(suffix))
            continue;
        // <pid>-<counter>, both decimal, as the writers name them.
        const QList<QByteArray> parts = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).split('-');
        bool pidOk = false;
        bool counterOk = false;
        // "4711-3" gives process 4711 and counter 3; with more or fewer parts pidOk stays false
        // and the file is left alone.
        const long pid = parts.size() == 2 ? parts[0].toLong(&pidOk) : 0;
        if (parts.size() == 2)
            parts[1].toUInt(&counterOk);
        if (!pidOk || !counterOk || pid <= 0)
            continue;
        const QByteArray file = folder + '/' + name;
        struct stat st {};
        // lstat() looks at a link itself, not at its target, so links are skipped, as are files of
        // other users.
        if (::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const bool old = now - st.st_mtim.tv_sec > kStaleAfterSeconds;
        // A young file whose process still runs may be a save in progress, also one of this very
        // process.
        if (old || !processRuns(pid_t(pid)))
            ::unlink(file.constData());
    }
    ::closedir(dir);
}

ReadResult readWholeFile(const QString& path, qint64 maxBytes)
{
    ReadResult result;
    // O_NONBLOCK: a pipe without a writer would otherwise hold open() for good.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error = errno;
        // Only these two errors show that there is no such file; after others, such as a refused
        // access, it may well be there.
        result.exists = result.error != ENOENT && result.error != ENOTDIR;
        return result;
    }
    result.exists = true;
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer concerns the very file that is read
    // below.
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        result.error = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        result.error = kNotRegularFile;
    } else {
        // Taken before the first read, so that a write during the reading is not covered by a
        // newer stamp.
        result.stamp = FileStamp::of(st);
        result.ok = readFromDescriptor(fd, maxBytes, result.bytes);
        if (!result.ok)
            result.error = errno;
    }
    ::close(fd);
    return result;
}

ReadResult readFileOfAtMost(const QString& path, qint64 maxBytes)
{
    // The extra byte tells a full file from one too large: with a limit of 100, a file of 100
    // bytes passes and one that yields 101 becomes EFBIG.
    ReadResult result = readWholeFile(path, maxBytes + 1);
    if (result.ok && result.bytes.size() > maxBytes) {
        result.ok = false;
        result.error = EFBIG;
        result.bytes.clear();
    }
    return result;
}

QString systemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist schreibgeschützt");
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");
    case EDQUOT:
        return QStringLiteral("Das Speicherkontingent ist erschöpft");
    case ENOENT:
        return QStringLiteral("Der Ordner oder die Datei existiert nicht");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Der Name bezeichnet einen Ordner");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang");
    case EIO:
        return QStringLiteral("Ein- oder Ausgabefehler");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß");
    // Not an errno value but this module's own code; it must differ from the error numbers listed
    // here.
    case kNotRegularFile:
        return QStringLiteral("Der Name bezeichnet keine gewöhnliche Datei");
    default:
        return QStringLiteral("Systemfehler %1").arg(error);
    }
}

} // namespace platform
