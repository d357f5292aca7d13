#pragma once
// A DOS command line of EXEC, EXECWAIT and AddItem turned into an argv of
// Linux paths: no shell ever reads it. The program is looked for only on the
// mapped drives, never on $PATH. Starting it is the system services' job.

#include "install/laufwerke/laufwerke.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace installer {

// Words at blanks and tabs; a part in double quotes keeps its blanks and
// loses the quotes ("C:\Mein Ordner\x.exe" /a gives two words).
QStringList zerlegeBefehlszeile(const QString& zeile);

struct Programmsuche {
    const Laufwerke& laufwerke;
    QString zielverzeichnis;    // DOS, with its closing backslash: C:\ZEB\.
    QString windowsVerzeichnis; // DOS, without it: C:\WINDOWS
};

// The first word with a drive is mapped as it stands; one without a drive is
// looked for in the current target, the Windows and the SYSTEM directory, in
// that order. Where the DOS name ends in .EXE and only the name without it
// exists as an executable file, that one is taken. Later words of the form
// X:\... on a mapped drive are mapped, all others passed as written.
// std::nullopt: no such program, or its drive is not mapped.
std::optional<QStringList> baueArgv(const QString& befehlszeile, const Programmsuche& suche);

// The Linux path of a DOS path; a path without a drive counts from the
// current target directory. Empty where the drive map refuses it.
QString abbilden(const QString& dosPfad, const Programmsuche& suche);

} // namespace installer
