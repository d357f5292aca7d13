#include "install/lauf/befehle.h"

#include "install/skript/zeilen.h"

namespace installer {

void Befehlstabelle::registriere(const QString& schluesselwort, Befehl befehl)
{
    m_befehle.insert(gross(schluesselwort), std::move(befehl));
}

const Befehl* Befehlstabelle::finde(const QString& schluesselwort) const
{
    const auto it = m_befehle.constFind(schluesselwort);
    return it == m_befehle.constEnd() ? nullptr : &it.value();
}

void registriereAlleBefehle(Befehlstabelle& befehle, Texttabelle& texte)
{
    registriereDateibefehle(befehle, texte);
    registriereAblaufbefehle(befehle, texte);
    registriereBibliotheksbefehle(befehle, texte);
    registriereSystembefehle(befehle, texte);
}

} // namespace installer
