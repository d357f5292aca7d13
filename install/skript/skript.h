#pragma once
// The script as a list of lines: finding and reading Install.dat or
// Install.inf (Windows-1252, the 255/254 bounds in bytes), and the
// write-back as install.inf. It does not interpret any line.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace installer {

struct Skript {
    QStringList zeilen; // line n is zeilen[n - 1]
    QString dateiname;  // the name as found on disk ("Install.dat", "INSTALL.INF"); empty if none
    int anzahl() const { return int(zeilen.size()); }
    bool leer() const { return zeilen.isEmpty(); }
};

// Reads the script from a Linux folder: Install.dat first, both names
// matched case-blind. A script that cannot be opened has no lines, nor has
// one that is no regular file (a pipe or a device is refused without ever
// blocking) or that is larger than 16 MB (Install.dat: 64 KB or more).
Skript leseSkript(const QString& linuxOrdner);

// The line rules alone, on bytes already in memory.
QStringList zerlegeInf(const QByteArray& bytes);    // CR LF lines, at most 255 bytes each
QStringList zerlegeDat(const QByteArray& klartext); // cut at CR only, at most 254 bytes, tail dropped

QString ausWindows1252(const QByteArray& bytes);
QByteArray nachWindows1252(const QString& text); // characters outside the code page become '?'

// Writes the lines, each with CR LF, onto the file named install.inf in any
// case in the folder (keeping its spelling), through a temporary file and a
// rename; creates install.inf where none exists. Returns the errno of the
// failing step or 0.
int schreibeSkriptZurueck(const QString& linuxOrdner, const QStringList& zeilen);

} // namespace installer
