#pragma once
// Whole-file reads and writes with the system's own error numbers, so that
// failures can be told to the user in German. A write goes to a temporary
// file beside the target and is renamed over it: never a half-written file.

#include <QByteArray>
#include <QString>

namespace platform {

struct AtomicWriteResult {
    bool ok = true;
    int error = 0; // errno of the failing step
};

// Keeps the permissions of an existing target; refuses a target the caller
// may not write, even where the folder would allow replacing it.
AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

struct ReadResult {
    bool exists = false;
    bool ok = false;
    int error = 0;
    QByteArray bytes;
};
ReadResult readWholeFile(const QString& path);

// Reads an open file until its end or maxBytes. On a read error it returns
// false with errno set and bytes empty.
bool readFromDescriptor(int fd, qint64 maxBytes, QByteArray& bytes);

// A short German description of an errno value ("Zugriff verweigert").
QString systemErrorText(int error);

} // namespace platform
