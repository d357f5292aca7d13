#pragma once
// Whole-file reads and writes with the system's own error numbers, so that
// failures can be told to the user in German. A write goes to a temporary
// file beside the target and is renamed over it: never a half-written file.
// Only regular files are read or replaced: a pipe, a device or a folder in
// a file's place is refused without ever blocking in open().

#include "platform/filestamp.h"

#include <QByteArray>
#include <QString>

#include <limits>

namespace platform {

// Stands in for an errno value where the name is no regular file and no
// folder (a pipe, a device, a socket).
inline constexpr int kNotRegularFile = -1;

struct AtomicWriteResult {
    bool ok = true;
    int error = 0; // errno of the failing step, or kNotRegularFile
};

// Keeps the permissions of an existing target; refuses a target the caller
// may not write, even where the folder would allow replacing it, and one
// that is no regular file.
AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// Removes what an interrupted writeFileAtomically(path) left beside path:
// temporary files of our naming and owner whose writer has ended, or that
// no writer has touched for an hour. A running writer's file stays.
void removeStaleTemporaries(const QString& path);
// The same rule for any writer whose temporary files in folder are named
// prefix, the writer's process number, '-', a decimal counter and suffix.
void removeStaleTemporaryFiles(const QString& folder, const QByteArray& prefix, const QByteArray& suffix = {});

struct ReadResult {
    bool exists = false;
    bool ok = false;
    int error = 0; // errno, EISDIR for a folder, or kNotRegularFile
    QByteArray bytes;
    FileStamp stamp; // of the file that was read
};
// At most maxBytes of a regular file.
ReadResult readWholeFile(const QString& path, qint64 maxBytes = std::numeric_limits<qint64>::max());
// A regular file of at most maxBytes, whole; a larger one is refused with
// EFBIG after reading no more than maxBytes + 1 bytes of it.
ReadResult readFileOfAtMost(const QString& path, qint64 maxBytes);

// A short German description of an errno value ("Zugriff verweigert").
QString systemErrorText(int error);

} // namespace platform
