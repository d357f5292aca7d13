// Registration of the file commands and the eight switch commands.
#include "befehle.h"
#include "lauf.h"

namespace installer {

void registriereDateibefehle(Befehlstabelle& befehle, Texttabelle&)
{
    // Registers two keywords for one switch: the first sets the Laufzustand member to true, the
    // second to false, whatever it was before. The handlers copy the member pointer, since this
    // lambda's parameter is gone by the time a script line runs them.
    const auto schalter = [&befehle](const char* setzen, const char* ruecksetzen, bool Laufzustand::*feld) {
        befehle.registriere(QString::fromLatin1(setzen), [feld](Lauf& lauf, const Befehlszeile&) { lauf.zustand().*feld = true; });
        befehle.registriere(QString::fromLatin1(ruecksetzen), [feld](Lauf& lauf, const Befehlszeile&) { lauf.zustand().*feld = false; });
    };
    schalter("SETBOX", "RESETBOX", &Laufzustand::meldungen);
    schalter("SETIGNORE", "RESETIGNORE", &Laufzustand::ignorieren);
    schalter("SETCHECKSUM", "RESETCHECKSUM", &Laufzustand::pruefsummeSchreiben);
    schalter("SETOVERWRITE", "RESETOVERWRITE", &Laufzustand::ueberschreiben);
}

} // namespace installer
