#include "install/befehle/system/autoexec.h"
#include "install/lauf/befehle.h"
#include "install/lauf/lauf.h"
#include "install/lauf/systemdienste.h"
#include "install/laufwerke/befehlszeile.h"
#include "install/menue/programmgruppen.h"
#include "install/menue/programmmanager.h"
#include "install/skript/zeilen.h"
#include "install/texte/kerntexte.h"
#include "install/texte/texte.h"

#include "platform/atomicfile.h"

#include <cerrno>
#include <cstring>

namespace installer {
namespace {

namespace st {
constexpr int Pfad = 500;
constexpr int Setze = 501;
constexpr int Startdatei = 502;
constexpr int KeinProgrammManager = 503;
constexpr int KannNicht = 504;
constexpr int NichtAusfuehren = 505;
constexpr int IllegalerBootOperand = 506;
} // namespace st

// Between two looks at the windows or the process: short enough for a
// responsive dialog, long enough to cost nothing.
constexpr int kTaktMs = 50;
constexpr qint64 kFenstersucheMs = 5000;

Programmsuche sucheFuer(Lauf& lauf)
{
    return {lauf.umgebung().laufwerke, lauf.zustand().aktuellesZiel, lauf.umgebung().windowsVerzeichnis};
}

// Reads c:\autoexec.bat, applies the edit and writes the file back whole.
// A file that exists but cannot be read is left alone: writing the edit of
// no lines over it would lose the user's startup file.
template <typename Aenderung> void bearbeiteStartdatei(Lauf& lauf, Aenderung aendere)
{
    const QString dosName = lauf.text(st::Startdatei);
    const Abbildung datei = lauf.umgebung().laufwerke.linuxPfad(dosName);
    int fehler = datei.ok() ? 0 : ENOENT;
    if (fehler == 0) {
        const platform::ReadResult alt = platform::readWholeFile(datei.pfad);
        if (alt.exists && !alt.ok) {
            fehler = alt.error;
        } else {
            const QStringList zeilen = aendere(zeilenAusText(ausWindows1252(alt.bytes)));
            const platform::AtomicWriteResult r =
                platform::writeFileAtomically(datei.pfad, nachWindows1252(textAusZeilen(zeilen)));
            fehler = r.ok ? 0 : r.error;
        }
    }
    if (fehler == 0)
        return;
    lauf.diagnose(dosName + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(fehler)));
    lauf.box(BoxArt::Information, lauf.text(kt::SkriptNichtGespeichert1) + QStringLiteral("\r\n\r\n") +
                                      lauf.text(kt::SkriptNichtGespeichert2) + QStringLiteral("\r\n\r\n") + dosName);
}

void pfad(Lauf& lauf, const Befehlszeile& zeile)
{
    QString verzeichnis = saubereGross(zeile.operand);
    if (verzeichnis.isEmpty())
        verzeichnis = lauf.zustand().aktuellesZiel;
    // Written with its closing backslash, which goes.
    verzeichnis.chop(1);
    lauf.status(lauf.text(st::Pfad) + verzeichnis);
    bearbeiteStartdatei(lauf, [&](const QStringList& z) { return pfadEintragen(z, verzeichnis); });
}

void setzeVariable(Lauf& lauf, const Befehlszeile& zeile)
{
    const qsizetype gleich = zeile.text.indexOf(u'=');
    const QString operand = gleich < 0 ? QString() : saubereGross(zeile.text.mid(gleich + 1));
    lauf.status(lauf.text(st::Setze) + operand);
    bearbeiteStartdatei(lauf, [&](const QStringList& z) { return variableSetzen(z, operand); });
}

void progmanDde(Lauf& lauf, const Befehlszeile& zeile)
{
    const QString befehl = lauf.ersetzePlatzhalter(zeile.operand);
    Programmgruppen menue(xdgOrdnerAusUmgebung());
    // Shown whatever the message switch says.
    if (!menue.erreichbar()) {
        lauf.box(BoxArt::AnderesSymbol, lauf.text(st::KeinProgrammManager));
        return;
    }
    const Programmsuche suche = sucheFuer(lauf);
    ProgrammManager partner(menue, suche, lauf.zustand().programmgruppe);
    // Whether Program Manager carries the command out is not reported to
    // the user; the diagnostics say it.
    if (!partner.fuehreAus(befehl))
        lauf.diagnose(partner.fehler());
    for (const QString& hinweis : partner.hinweise())
        lauf.diagnose(hinweis);
}

// EXEC's wait: the started program's window, then its closing; in batch
// mode the end of the process. The dialog stays responsive throughout, and
// a stop request takes effect before the next line.
void warteAufProgramm(Lauf& lauf, Systemdienste& system, qint64 pid, Anzeigeart art)
{
    if (!system.wartetAufFenster()) {
        while (system.laeuft(pid)) {
            lauf.nachrichten();
            system.schlafe(kTaktMs);
        }
        return;
    }
    const qint64 anfang = system.millisekunden();
    for (;;) {
        lauf.nachrichten();
        if (system.hatSichtbaresFenster(pid)) {
            // A hidden window no longer counts: the wait then ends at once.
            if (art != Anzeigeart::Normal)
                system.zeigeFensterVon(pid, art);
            break;
        }
        if (system.millisekunden() - anfang > kFenstersucheMs) {
            lauf.piep();
            return;
        }
        system.schlafe(kTaktMs);
    }
    while (system.hatSichtbaresFenster(pid)) {
        lauf.nachrichten();
        system.schlafe(kTaktMs);
    }
}

void starteProgramm(Lauf& lauf, const Befehlszeile& zeile)
{
    const QString befehlszeile = lauf.ersetzePlatzhalter(feld(zeile.operand, u',', 1));
    Systemdienste* system = lauf.umgebung().system;
    const std::optional<QStringList> argv = baueArgv(befehlszeile, sucheFuer(lauf));
    Programmstart start;
    start.fehler = ENOENT;
    if (argv && system)
        start = system->starte(*argv, lauf.abbilden(lauf.zustand().aktuellesZiel).pfad);
    if (!start.ok()) {
        lauf.diagnose(befehlszeile + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(start.fehler)));
        if (lauf.zustand().meldungen)
            lauf.box(BoxArt::Fehler, lauf.text(st::KannNicht) + gross(befehlszeile) + lauf.text(st::NichtAusfuehren));
        return;
    }
    warteAufProgramm(lauf, *system, start.pid, anzeigeartAus(saubereGross(feld(zeile.operand, u',', 0))));
}

void zeige(Lauf& lauf, const Befehlszeile& zeile)
{
    const QString operand = saubereGross(zeile.operand);
    if (Systemdienste* system = lauf.umgebung().system)
        system->zeige(feld(operand, u',', 1), anzeigeartAus(feld(operand, u',', 0)));
}

void ikonisiere(Lauf& lauf, const Befehlszeile&)
{
    if (Systemdienste* system = lauf.umgebung().system)
        system->minimiereAndere();
}

void beendeWindows(Lauf& lauf, const Befehlszeile& zeile)
{
    qint32 code = 0;
    if (!leseZahl(saeubere(zeile.operand), code)) {
        if (lauf.zustand().meldungen)
            lauf.box(BoxArt::Fehler, lauf.text(st::IllegalerBootOperand));
        return;
    }
    Systemdienste* system = lauf.umgebung().system;
    if (!system) {
        lauf.diagnose(QStringLiteral("EXITWINDOWS: no session to end here"));
        return;
    }
    Laufzustand& z = lauf.zustand();
    const bool angenommen = system->beendeSitzung(code, [&] {
        z.bibliotheken.reset();
        z.bibliotheksliste.clear();
        lauf.ui().erlaubeSitzungsende();
    });
    // Where the session manager took it, the session ends and nothing of
    // the script after this line may run meanwhile; a refusal lets the pass
    // go on.
    if (angenommen)
        z.stopp = true;
    else
        lauf.diagnose(QStringLiteral("EXITWINDOWS: the session goes on"));
}

} // namespace

Anzeigeart anzeigeartAus(const QString& bereinigt)
{
    if (bereinigt == u"2")
        return Anzeigeart::Maximiert;
    if (bereinigt == u"3")
        return Anzeigeart::Minimiert;
    if (bereinigt == u"4")
        return Anzeigeart::Verborgen;
    return Anzeigeart::Normal;
}

namespace {

void texte(Texttabelle& texte)
{
    texte.fuegeHinzu({
        {st::Pfad, "Path: ", "Path: "},
        {st::Setze, "Set: ", "Set: "},
        {st::Startdatei, "c:\\autoexec.bat", "c:\\autoexec.bat"},
        {st::KeinProgrammManager, "Keine DDE-Verbindung zum Program Manager möglich.",
         "No DDE-Link to Program Manager possible."},
        {st::KannNicht, "Kann ", "Cannot execute  "},
        {st::NichtAusfuehren, "nicht ausführen!", "!"},
        {st::IllegalerBootOperand, "Illegaler Operand im Boot-Kommando!", "Illegaler operand in boot-command!"},
    });
}

constexpr Befehlseintrag kBefehle[] = {
    {"PATH", pfad},           {"SETVAR", setzeVariable},      {"PROGMANDDE", progmanDde},
    {"EXEC", starteProgramm}, {"EXECWAIT", starteProgramm},   {"SHOW", zeige},
    {"ICONIZE", ikonisiere},  {"EXITWINDOWS", beendeWindows},
};

} // namespace

Befehlsfamilie systembefehle()
{
    return {"Systembefehle", "install/befehle/system", kBefehle, texte};
}

} // namespace installer
