#pragma once
// The command table: keyword -> handler. The command pass looks every line's
// keyword up here; a keyword that is not in the table makes the line a
// remark. The commands come from the families of install/befehle/, listed
// once in befehlsfamilien(); the table does not know what any command does.

#include <QHash>
#include <QString>

#include <functional>
#include <span>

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

// One command: its keyword (upper-case) and its handler.
struct Befehlseintrag {
    const char* schluesselwort;
    void (*befehl)(Lauf& lauf, const Befehlszeile& zeile);
};

// A family of commands: its name, the folder it lives in, its commands and
// the numbered texts it brings (nullptr for none).
struct Befehlsfamilie {
    const char* name;
    const char* ordner;
    std::span<const Befehlseintrag> befehle;
    void (*texte)(Texttabelle& texte);
};

// The families, each defined in its own folder of install/befehle/.
Befehlsfamilie dateibefehle();
Befehlsfamilie ablaufbefehle();
Befehlsfamilie bibliotheksbefehle();
Befehlsfamilie systembefehle();

// Every command of the script language by family, in the order they are
// registered: the one table the registration and every list of the
// commands read (install/befehle/befehlsfamilien.cpp).
std::span<const Befehlsfamilie> befehlsfamilien();

// Registers every command of befehlsfamilien() and the texts of its family.
void registriereAlleBefehle(Befehlstabelle& befehle, Texttabelle& texte);

} // namespace installer
