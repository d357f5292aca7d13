#pragma once
// The folder of the running program file: all data files are looked for
// there and nowhere else.

#include <QString>

namespace platform {

QString programDirectory(); // absolute, without trailing slash
// The empty text for a name that is absolute or leads out of the folder.
QString fileBesideProgram(const QString& fileName);

} // namespace platform
