#pragma once
// Carries out Program Manager's commands (read by zerlegeDdeBefehle) on the
// desktop menu: CreateGroup, ShowGroup, AddItem, ReplaceItem, DeleteItem,
// DeleteGroup; Reload and ExitProgman have nothing to do here. Like Program
// Manager it stops at the first command that fails; it reports failures as
// text for the diagnostics, never in a box.

#include "install/laufwerke/befehlszeile.h"
#include "install/menue/progman.h"
#include "install/menue/programmgruppen.h"

#include <QString>

namespace installer {

class ProgrammManager {
public:
    // aktiveGruppe is Program Manager's active group: AddItem and the item
    // commands act on it, CreateGroup and ShowGroup set it. It outlives one
    // command string, as the open group window does.
    ProgrammManager(Programmgruppen& menue, const Programmsuche& suche, QString& aktiveGruppe);

    // true when every command was carried out; otherwise fehler() says
    // which one failed and why.
    bool fuehreAus(const QString& befehlstext);
    QString fehler() const { return m_fehler; }
    // What was carried out with less than asked (an item without its
    // picture), for the diagnostics.
    QStringList hinweise() const { return m_hinweise; }

private:
    bool fuehreAus(const DdeBefehl& befehl);
    bool fuegeEintragHinzu(const QStringList& argumente);
    bool scheitere(const QString& grund);

    Programmgruppen& m_menue;
    const Programmsuche& m_suche;
    QString& m_aktiveGruppe;
    QString m_fehler;
    QStringList m_hinweise;
};

} // namespace installer
