#pragma once
// Small helpers shared by the platform tests: raw file access.

#include <QFile>
#include <QString>

#include "platform/testing/unprivileged.h"

#include <ostream>
#include <sys/fsuid.h>
#include <unistd.h>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport {

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    f.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using platform::testing::AsUnprivilegedUser;

} // namespace testsupport
