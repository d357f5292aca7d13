/*
 * Derives paths from one question, whether the program's folder may be written. The functions that
 * hold the rule take the answer as a flag and do not touch the disk, so they work on made-up paths
 * too. userFileBesideProgramOrInConfig() gets the answer from the system and feeds it to the rule,
 * and it alone creates a folder.
 */
#include "platform/userfiles.h"

#include "platform/programdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

QString userFilesFolder(const QString& programFolder, bool programFolderWritable, const QString& configHome)
{
    if (programFolderWritable)
        return programFolder;
    return QDir::cleanPath(configHome + u'/' + QLatin1String(kConfigFolderName));
}

QString catalogueFileFor(const QString& programFolder, bool programFolderWritable, const QString& configHome,
                         const QString& fileName, bool ownCopyExists)
{
    if (!programFolderWritable && ownCopyExists)
        return userFilesFolder(programFolder, false, configHome) + u'/' + fileName;
    return QDir::cleanPath(programFolder + u'/' + fileName);
}

bool folderWritable(const QString& folder)
{
    // Effective rights, as the file system will apply them to the write.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

QString configHome()
{
    // Qt applies the XDG rules (an unset or relative XDG_CONFIG_HOME means
    // ~/.config).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString userFileBesideProgramOrInConfig(const QString& fileName)
{
    const QString beside = fileBesideProgram(fileName);
    // An empty path is handed on before any folder is checked or created.
    if (beside.isEmpty())
        return beside;
    const QString programFolder = programDirectory();
    const bool writable = folderWritable(programFolder);
    if (writable)
        return beside;
    const QString folder = userFilesFolder(programFolder, false, configHome());
    // Rights are narrowed only on a folder made by this call; one that was there before keeps its
    // mode.
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder + u'/' + fileName;
}

} // namespace platform
