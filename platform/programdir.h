#pragma once
// The folder of the running program file: all data files are looked for
// there and nowhere else.

#include <QString>

namespace platform {

QString programDirectory(); // absolute, without trailing slash
QString fileBesideProgram(const QString& fileName);

} // namespace platform
