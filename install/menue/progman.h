#pragma once
// Program Manager's command language as a PROGMANDDE line sends it:
// "[CreateGroup(Z.E.B.)][AddItem(C:\ZEB\ZEB_LOHA.EXE,"Z.E.B. - Lockerhand")]".
// This file only reads the text into commands; carrying them out on the
// desktop menu is ProgrammManager's (programmmanager.h).

#include <QList>
#include <QString>
#include <QStringList>

namespace installer {

struct DdeBefehl {
    QString name;          // as written, such as "CreateGroup"; compared case-blind
    QStringList argumente; // trimmed, quotes removed
    bool operator==(const DdeBefehl&) const = default;
};

struct DdeZerlegung {
    QList<DdeBefehl> befehle;
    QString fehler;        // empty when the whole text was read
    qsizetype stelle = -1; // offset of the fault in the text
    bool ok() const { return fehler.isEmpty(); }
};

// Reads one or more bracketed commands, blanks between them allowed. An
// argument in double quotes keeps commas, brackets and blanks; outside
// quotes blanks around an argument are dropped. A command without
// parentheses has no arguments. A text that is not of this form gives no
// commands at all, so that half of a broken string is never carried out.
DdeZerlegung zerlegeDdeBefehle(const QString& text);

} // namespace installer
