#pragma once
// The batch driver: the whole installer without a display. Reads the
// command line, sets up drives and directories, runs the header pass, types
// --dest into the destination field, starts the installation once and ends
// with the exit status: 0 successful, 1 unsuccessful (or no pass), 2 bad
// command line, 3 a question found no answer left.

#include <QString>
#include <QStringList>

#include <functional>

namespace installer::batch {

enum Exitstatus : int { Erfolgreich = 0, Erfolglos = 1, FalscheKommandozeile = 2, AntwortenAus = 3 };

// argumente without the program name; programmOrdner is the default medium.
// beendeSitzung asks the session manager to end the session (67: restart)
// and returns whether it took the request; it is used only with
// --allow-exitwindows, and without it EXITWINDOWS is refused even then.
int fuehreAus(const QStringList& argumente, const QString& programmOrdner,
              std::function<bool(int code)> beendeSitzung = {});

} // namespace installer::batch
