#include "platform/programdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString programDirectory()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (or in a library's own tests),
    // the kernel still knows which file is running.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.canonicalFilePath()).absolutePath();
}

QString fileBesideProgram(const QString& fileName)
{
    const QString folder = programDirectory();
    if (fileName.isEmpty() || QFileInfo(fileName).isAbsolute())
        return QString();
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    const QString path = QDir::cleanPath(base + fileName);
    // A name that climbs out of the program's folder names nothing.
    if (!path.startsWith(base) || path.size() == base.size())
        return QString();
    return path;
}

} // namespace platform
