#pragma once
// Sets up what a start of the installer needs before the first line is
// read: the drive map with its defaults, the installer's directory as a DOS
// path, the Windows directory (with SYSTEM, created on first use) and the
// source field's start value. Shared by the dialog and the batch driver;
// attaches no UI.

#include "install/lauf/lauf.h"

#include <QMap>
#include <QString>

namespace installer {

struct Startvorgaben {
    QString medium;                 // Linux folder of the installer
    QMap<QChar, QString> laufwerke; // given drives
    QString windows = QStringLiteral("C:\\WINDOWS");
    QString aktuellerOrdner; // Linux; empty: the process's current folder
    QString datenOrdner;     // where a default C: lives; empty: the user's data directory
};

struct Einrichtung {
    Umgebung umgebung;
    QString fehler; // why the installer cannot start (the Windows directory on no drive, ...)
    bool ok() const { return fehler.isEmpty(); }
};

Einrichtung richteEin(const Startvorgaben& vorgaben);

} // namespace installer
