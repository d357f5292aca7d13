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

} // namespace installer
