#pragma once
// The batch driver: the whole installer without a display. Reads the
// command line, sets up drives and directories, runs the header pass, types
// --dest into the destination field, starts the installation once and ends
// with the exit status: 0 successful, 1 unsuccessful (or no pass), 2 bad
// command line, 3 a question found no answer left.

#include <QString>
#include <QStringList>

namespace installer::batch {

enum Exitstatus : int { Erfolgreich = 0, Erfolglos = 1, FalscheKommandozeile = 2, AntwortenAus = 3 };

// argumente without the program name; programmOrdner is the default medium.
int fuehreAus(const QStringList& argumente, const QString& programmOrdner);

} // namespace installer::batch
