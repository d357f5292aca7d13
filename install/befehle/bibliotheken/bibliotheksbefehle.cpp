// LOADDLL, FREEDLL, CALLDLL and PARAMDLL: the script's side of the library
// list. Libraries are found only on the mapped drives, in the current target,
// Windows, SYSTEM and installer directories, and always loaded by their full
// host path.

#include "install/befehle/ablauf/ablauf.h"
#include "install/befehle/bibliotheken/bibliotheken.h"
#include "install/lauf/befehle.h"
#include "install/lauf/lauf.h"
#include "install/skript/zeilen.h"
#include "install/texte/texte.h"

#include <QFileInfo>

namespace installer {
namespace {

constexpr int kNichtLaden = 400;
constexpr int kNichtLadenEnde = 401;
constexpr int kNichtGefunden = 402;
constexpr int kUngueltigerTyp = 403;

Bibliotheken& liste(Lauf& lauf)
{
    auto& zeiger = lauf.zustand().bibliotheken;
    if (!zeiger)
        zeiger = std::make_shared<Bibliotheken>();
    return *zeiger;
}

// The DOS paths LOADDLL tries, in order. A name with a drive or a backslash
// is that file alone, as the system's loader takes a path.
QStringList kandidaten(Lauf& lauf, QString name)
{
    const int letzterTeil = int(name.lastIndexOf(u'\\')) + 1;
    if (!name.mid(letzterTeil).contains(u'.'))
        name += QLatin1StringView(".DLL"); // the loader's default extension
    if ((name.size() >= 2 && name[1] == u':') || name.contains(u'\\'))
        return {lauf.absolut(name)};
    const QString windows = mitBackslash(lauf.umgebung().windowsVerzeichnis);
    return {
        mitBackslash(lauf.zustand().aktuellesZiel) + name,
        windows + name,
        windows + QLatin1StringView("SYSTEM\\") + name,
        mitBackslash(lauf.umgebung().installerVerzeichnis) + name,
    };
}

void ladeBibliothek(Lauf& lauf, const Befehlszeile& zeile)
{
    const QString name = saubereGross(zeile.operand);
    QString grund = QStringLiteral("no file of that name on the mapped drives");
    bool geladen = false;
    if (!name.isEmpty()) {
        for (const QString& dos : kandidaten(lauf, name)) {
            const Abbildung abbildung = lauf.umgebung().laufwerke.linuxPfad(dos);
            if (!abbildung.ok() || !QFileInfo(abbildung.pfad).isFile())
                continue;
            geladen = liste(lauf).lade(name, abbildung.pfad, &grund);
            break; // the first file of that name is the one, loadable or not
        }
    }
    if (geladen)
        return;
    lauf.diagnose(QStringLiteral("LOADDLL %1: %2").arg(name, grund));
    if (lauf.zustand().meldungen)
        lauf.box(BoxArt::Fehler, lauf.text(kNichtLaden) + name + lauf.text(kNichtLadenEnde));
}

void gibBibliothekFrei(Lauf& lauf, const Befehlszeile& zeile)
{
    if (!lauf.zustand().bibliotheken)
        return;
    lauf.zustand().bibliotheken->gibFrei(gross(lauf.ersetzePlatzhalter(saeubere(zeile.operand))));
}

std::optional<QByteArray> bildeAb(void* kontext, const QByteArray& dosPfad)
{
    const auto* lauf = static_cast<const Lauf*>(kontext);
    const Abbildung abbildung = lauf->abbilden(ausWindows1252(dosPfad));
    if (!abbildung.ok())
        return std::nullopt;
    return abbildung.pfad.toUtf8();
}

void rufeBibliothek(Lauf& lauf, const Befehlszeile& zeile)
{
    const QString& op = zeile.operand;
    const QString kennung = QLatin1StringView("\r\n>") + op + u'<';
    const QString name = gross(lauf.ersetzePlatzhalter(saeubere(feld(op, u',', 0))));
    const auto* eintrag = lauf.zustand().bibliotheken ? lauf.zustand().bibliotheken->suche(name) : nullptr;
    if (!eintrag) {
        lauf.box(BoxArt::Information, lauf.text(kNichtGefunden) + kennung);
        return;
    }
    // An entry always holds the handle of a successful load, so the box for
    // an invalid handle has nothing to report here.
    const QByteArray symbol = prozedurSymbol(saubereGross(feld(op, u',', 1)));
    const auto form = leseAufrufform(saeubere(feld(op, u',', 2)));
    if (!form) {
        lauf.box(BoxArt::Information, lauf.text(kUngueltigerTyp) + kennung);
        return;
    }
    void* adresse = Bibliotheken::prozedur(eintrag->handle, symbol);
    if (!adresse)
        return;

    auto& zustand = lauf.zustand();
    Bibliotheken& bibliotheken = liste(lauf);
    Parametertext parameter;
    parameter.setze(nachWindows1252(lauf.parametertext()));
    Blocktexte texte{nachWindows1252(zustand.quellverzeichnis), nachWindows1252(zustand.zielverzeichnis),
                     nachWindows1252(bibliotheken.vorgabe().value_or(lauf.kopfdaten().zielverzeichnis)),
                     nachWindows1252(zustand.aktuellesZiel)};
    Aufrufumgebung umgebung;
    umgebung.parameter = &parameter;
    umgebung.texte = &texte;
    umgebung.selbst = reinterpret_cast<zebinstall_window*>(&lauf.ui());
    umgebung.fenster = lauf.ui().fensterkennung();
    umgebung.abbilder = &bildeAb;
    umgebung.abbilderKontext = &lauf;
    const auto ergebnis = rufeAuf(adresse, *form, umgebung);

    lauf.parametertext() = ausWindows1252(parameter.text());
    if (*form == Aufrufform::ProcData || *form == Aufrufform::FuncData) {
        zustand.quellverzeichnis = ausWindows1252(texte.quelle);
        zustand.zielverzeichnis = ausWindows1252(texte.ziel);
        bibliotheken.setzeVorgabe(ausWindows1252(texte.vorgabe));
        zustand.aktuellesZiel = ausWindows1252(texte.aktuellesZiel);
    }
    if (ergebnis && *ergebnis >= 0 && feldanzahl(op, u',') > 3 + *ergebnis)
        springeZuMarke(lauf, feld(op, u',', 3 + *ergebnis));
    lauf.nachrichten();
}

void setzeParameter(Lauf& lauf, const Befehlszeile& zeile)
{
    lauf.parametertext() = lauf.ersetzePlatzhalter(zeile.operand).left(ZEBINSTALL_TEXT_MAX);
}

void texte(Texttabelle& texte)
{
    texte.fuegeHinzu({
        {kNichtLaden, "Kann die Bibliothek ", "Cannot load library"},
        {kNichtLadenEnde, " nicht laden!", "!"},
        {kNichtGefunden, "Module nicht gefunden.", "Module not found."},
        {kUngueltigerTyp, "Module hat ungültigen Aufruftyp.", "Module was called with illegal type."},
    });
}

constexpr Befehlseintrag kBefehle[] = {
    {"LOADDLL", ladeBibliothek},
    {"FREEDLL", gibBibliothekFrei},
    {"CALLDLL", rufeBibliothek},
    {"PARAMDLL", setzeParameter},
};

} // namespace

Befehlsfamilie bibliotheksbefehle()
{
    return {"Bibliotheksbefehle", "install/befehle/bibliotheken", kBefehle, texte};
}

} // namespace installer
