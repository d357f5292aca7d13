#pragma once
// The command table: keyword -> handler. The command pass looks every line's
// keyword up here; a keyword that is not in the table makes the line a
// remark. Each group of commands lives in its own file and registers its
// handlers (and its numbered texts) through one function named below; the
// table does not know what any command does.

#include <QHash>
#include <QString>

#include <functional>

namespace installer {

class Lauf;
class Texttabelle;

// One script line as the command pass hands it to a handler.
struct Befehlszeile {
    int nummer = 0;         // 1-based line number
    QString text;           // the whole line as read (for SETVAR and the like)
    QString schluesselwort; // cleaned, upper-cased field 0
    QString operand;        // field 1, trimmed, case kept, nothing else done
};

using Befehl = std::function<void(Lauf& lauf, const Befehlszeile& zeile)>;

class Befehlstabelle {
public:
    // Keywords are stored upper-case; registering a keyword twice replaces
    // the earlier handler.
    void registriere(const QString& schluesselwort, Befehl befehl);
    const Befehl* finde(const QString& schluesselwort) const;
    bool enthaelt(const QString& schluesselwort) const { return finde(schluesselwort) != nullptr; }

private:
    QHash<QString, Befehl> m_befehle;
};

// Every command of the script language, each group registered by its own
// file. The groups:
void registriereDateibefehle(
    Befehlstabelle& befehle,
    Texttabelle& texte); // dateibefehle.cpp: DIR COPY RENAME DELETE DISKFREE MEMORY DISK + switches
void registriereAblaufbefehle(
    Befehlstabelle& befehle,
    Texttabelle& texte); // ablauf.cpp: GOTO MESSAGE INFOBOX ERRORBOX ANSWER STATUS DELAY EXIT ABORT
void registriereBibliotheksbefehle(Befehlstabelle& befehle,
                                   Texttabelle& texte); // bibliotheken.cpp: LOADDLL FREEDLL CALLDLL PARAMDLL
void registriereSystembefehle(
    Befehlstabelle& befehle,
    Texttabelle& texte); // systembefehle.cpp: PATH SETVAR PROGMANDDE EXEC EXECWAIT SHOW ICONIZE EXITWINDOWS

// Calls all four.
void registriereAlleBefehle(Befehlstabelle& befehle, Texttabelle& texte);

} // namespace installer
