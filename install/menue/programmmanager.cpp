#include "install/menue/programmmanager.h"

#include <QFileInfo>

namespace installer {
namespace {

// The picture of an item: the icon file or PNG the icon field names, else
// the one of the same name beside the program it names (or, with an empty
// field, beside the item's program), as Program Manager showed a program's
// own icon. Looked up through the drive map, so that it never leads off a
// drive. Empty where there is none.
QString symbolQuelle(const QString& feld, const QString& programm, const Programmsuche& suche)
{
    const QString pfad = feld.isEmpty() ? programm : abbilden(feld, suche);
    if (pfad.isEmpty())
        return {};
    const QFileInfo info(pfad);
    const QString endung = info.suffix().toLower();
    if (endung == u"ico" || endung == u"png")
        return pfad;
    const std::optional<QString> ordner = suche.laufwerke.dosPfad(info.path());
    if (!ordner)
        return {};
    QString name = info.fileName();
    if (const qsizetype punkt = name.lastIndexOf(u'.'); punkt > 0)
        name.truncate(punkt);
    const QString basis = ordner->endsWith(u'\\') ? *ordner : *ordner + u'\\';
    for (const QString& bildendung : {QStringLiteral(".ICO"), QStringLiteral(".PNG")}) {
        const Abbildung a = suche.laufwerke.linuxPfad(basis + name + bildendung);
        if (a.ok() && QFileInfo(a.pfad).isFile())
            return a.pfad;
    }
    return {};
}

// Program Manager's own title for an item without one: the program's file
// name without its extension.
QString titelAusBefehl(const QString& befehlszeile)
{
    const QStringList woerter = zerlegeBefehlszeile(befehlszeile);
    if (woerter.isEmpty())
        return {};
    QString name = woerter.first().section(u'\\', -1);
    const qsizetype punkt = name.lastIndexOf(u'.');
    return punkt > 0 ? name.left(punkt) : name;
}

} // namespace

ProgrammManager::ProgrammManager(Programmgruppen& menue, const Programmsuche& suche, QString& aktiveGruppe)
    : m_menue(menue), m_suche(suche), m_aktiveGruppe(aktiveGruppe)
{
}

bool ProgrammManager::scheitere(const QString& grund)
{
    m_fehler = grund;
    return false;
}

bool ProgrammManager::fuehreAus(const QString& befehlstext)
{
    const DdeZerlegung z = zerlegeDdeBefehle(befehlstext);
    if (!z.ok())
        return scheitere(QStringLiteral("Program Manager command at offset %1: %2").arg(z.stelle).arg(z.fehler));
    for (const DdeBefehl& befehl : z.befehle)
        if (!fuehreAus(befehl))
            return false;
    return true;
}

bool ProgrammManager::fuehreAus(const DdeBefehl& befehl)
{
    const QString name = befehl.name.toLower();
    const QStringList& a = befehl.argumente;
    const auto menueFehler = [&] { return scheitere(befehl.name + QStringLiteral(": ") + m_menue.fehler()); };
    if (name == u"creategroup") {
        if (a.isEmpty() || !m_menue.gruppeAnlegen(a.first()))
            return a.isEmpty() ? scheitere(QStringLiteral("CreateGroup: no group name")) : menueFehler();
        m_aktiveGruppe = a.first();
        return true;
    }
    if (name == u"showgroup") {
        if (a.isEmpty() || !m_menue.gruppeVorhanden(a.first()))
            return scheitere(QStringLiteral("ShowGroup: no group \"") + a.value(0) + u'"');
        m_aktiveGruppe = a.first();
        return true;
    }
    if (name == u"deletegroup") {
        if (a.isEmpty() || !m_menue.gruppeLoeschen(a.first()))
            return a.isEmpty() ? scheitere(QStringLiteral("DeleteGroup: no group name")) : menueFehler();
        if (m_aktiveGruppe.compare(a.first(), Qt::CaseInsensitive) == 0)
            m_aktiveGruppe.clear();
        return true;
    }
    if (name == u"additem")
        return fuegeEintragHinzu(a);
    if (name == u"deleteitem" || name == u"replaceitem") {
        // ReplaceItem keeps the place for the next AddItem; a menu has no
        // places, so it only removes.
        if (m_aktiveGruppe.isEmpty())
            return scheitere(befehl.name + QStringLiteral(": no active group"));
        if (a.isEmpty() || !m_menue.eintragLoeschen(m_aktiveGruppe, a.first()))
            return a.isEmpty() ? scheitere(befehl.name + QStringLiteral(": no item name")) : menueFehler();
        return true;
    }
    if (name == u"reload" || name == u"exitprogman")
        return true;
    return scheitere(QStringLiteral("unknown Program Manager command \"") + befehl.name + u'"');
}

bool ProgrammManager::fuegeEintragHinzu(const QStringList& a)
{
    // AddItem(command line, name, icon file, icon index, x, y, working
    // folder, hot key, minimised)
    if (m_aktiveGruppe.isEmpty())
        return scheitere(QStringLiteral("AddItem: no active group"));
    if (a.isEmpty() || a.first().isEmpty())
        return scheitere(QStringLiteral("AddItem: no command line"));
    const std::optional<QStringList> argv = baueArgv(a.first(), m_suche);
    if (!argv)
        return scheitere(QStringLiteral("AddItem: no program for \"") + a.first() + u'"');
    Programmeintrag eintrag;
    eintrag.befehl = *argv;
    eintrag.titel = a.value(1).isEmpty() ? titelAusBefehl(a.first()) : a.value(1);
    eintrag.symbolQuelle = symbolQuelle(a.value(2), argv->first(), m_suche);
    if (!a.value(6).isEmpty())
        eintrag.arbeitsverzeichnis = abbilden(a.value(6), m_suche);
    if (!m_menue.eintragAnlegen(m_aktiveGruppe, eintrag))
        return scheitere(QStringLiteral("AddItem: ") + m_menue.fehler());
    if (!m_menue.hinweis().isEmpty())
        m_hinweise.append(QStringLiteral("AddItem: ") + m_menue.hinweis());
    return true;
}

} // namespace installer
