#pragma once
// Turns a file name from a data file (Windows style, written for a file
// system blind to case) into a path inside one folder. Names that would
// reach outside the folder are refused; nothing here creates files.

#include <QString>

namespace uebung {

namespace datenpfad {

// The name with backslashes as '/', or empty when it is absolute, carries a
// drive letter, has a ".." part, or holds a NUL.
QString bereinigt(const QString& name);

// Path of `name` inside `ordner` for writing: each existing part matched
// without regard to case when the exact spelling is missing, the rest as
// written; empty only when refused. (Reading goes through OrdnerListen.)
QString zielDatei(const QString& ordner, const QString& name);

} // namespace datenpfad

} // namespace uebung
