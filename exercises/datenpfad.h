#pragma once
// Turns a file name from a data file (Windows style, written for a file
// system blind to case) into a path inside one folder. Names that would
// reach outside the folder are refused; nothing here creates files.

#include <QFileInfo>
#include <QString>

namespace datenpfad {

// The name with backslashes as '/', or empty when it is absolute, carries a
// drive letter, has a ".." part, or holds a NUL.
QString bereinigt(const QString& name);

// Path of the existing file `name` inside `ordner`, each part matched without
// regard to case when the exact spelling is missing; empty when refused or
// not found.
QString vorhandeneDatei(const QString& ordner, const QString& name);
// The same, handing back what the file system said about it (size, time).
QString vorhandeneDatei(const QString& ordner, const QString& name, QFileInfo& info);

// Like vorhandeneDatei, but a missing file gives its path as written (for
// writing); empty only when refused.
QString zielDatei(const QString& ordner, const QString& name);

} // namespace datenpfad
