// The table of every command of the script language, by family.

#include "install/lauf/befehle.h"
#include "install/texte/texte.h"

namespace installer {

std::span<const Befehlsfamilie> befehlsfamilien()
{
    static const Befehlsfamilie familien[] = {dateibefehle(), ablaufbefehle(), bibliotheksbefehle(), systembefehle()};
    return familien;
}

void registriereAlleBefehle(Befehlstabelle& befehle, Texttabelle& texte)
{
    for (const Befehlsfamilie& familie : befehlsfamilien()) {
        if (familie.texte)
            familie.texte(texte);
        for (const Befehlseintrag& eintrag : familie.befehle)
            befehle.registriere(QString::fromLatin1(eintrag.schluesselwort), eintrag.befehl);
    }
}

} // namespace installer
