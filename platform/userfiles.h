#pragma once
// Where the files the user changes live: the settings file beside the
// program file when the user may write its folder (a copied or self-built
// program), else in the user's config folder (a system-wide install). It
// decides paths and creates that folder; it reads and writes no file.

#include <QString>

namespace platform {

inline constexpr const char* kConfigFolderName = "zeb-lockerhand";

// The rule itself: programFolder when writable, else
// <configHome>/zeb-lockerhand.
QString userFilesFolder(const QString& programFolder, bool programFolderWritable, const QString& configHome);

// A user's own catalogue in the config folder wins over the shipped one,
// but only where the program folder is not writable (there the shipped one
// beside the program is the user's to edit).
QString catalogueFileFor(const QString& programFolder, bool programFolderWritable, const QString& configHome,
                         const QString& fileName, bool ownCopyExists);

// Whether this process may create files in folder (its effective rights).
bool folderWritable(const QString& folder);

// $XDG_CONFIG_HOME, or ~/.config when that is unset or not absolute.
QString configHome();

// The settings file's path for this run. When it lands in the config
// folder, the folder is created (only the user may enter it).
QString userFileBesideProgramOrInConfig(const QString& fileName);

} // namespace platform
