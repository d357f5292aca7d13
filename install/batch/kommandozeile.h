#pragma once
// The batch command line: what it says, or why it is bad. Reads only;
// touches no file and no drive.

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace installer::batch {

struct Kommandozeile {
    QString medium;                 // Linux folder; empty: the program file's folder
    QMap<QChar, QString> laufwerke; // upper-case letter -> Linux folder
    QString windows = QStringLiteral("C:\\WINDOWS");
    std::optional<QString> ziel; // --dest, already cut to the field's 64 characters
    std::vector<bool> antworten; // yes = true
    QString transkript;          // empty: none
    bool exitwindowsErlaubt = false;
};

struct Auswertung {
    std::optional<Kommandozeile> zeile;
    QString fehler; // why the command line is bad
};

// argumente without the program name. "--batch" must be among them.
Auswertung werteAus(const QStringList& argumente);

constexpr int kFeldlaenge = 64;

} // namespace installer::batch
