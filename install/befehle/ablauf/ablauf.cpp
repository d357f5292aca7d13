// Flow control and messages: labels and jumps, the message text and its
// boxes, the status line, the pause and the two ends of a run.

#include "install/befehle/ablauf/ablauf.h"

#include "install/lauf/befehle.h"
#include "install/lauf/lauf.h"
#include "install/skript/zeilen.h"
#include "install/texte/texte.h"

namespace installer {
namespace {

constexpr int kEndlosschleife = 300;

// A message text holds at most 253 characters: a line is added only while
// its length and the text's so far stay below this.
constexpr int kMeldungsgrenze = 252;

void nachricht(Lauf& lauf, const Befehlszeile& zeile)
{
    auto& zustand = lauf.zustand();
    const QStringList& zeilen = zustand.skript.zeilen;
    QString text;
    bool ersteZeile = true;
    int n = zeile.nummer + 1;
    for (; n <= zustand.skript.anzahl(); ++n) {
        const QString& roh = zeilen[n - 1];
        if (saubereGross(roh) == QLatin1StringView(".END"))
            break;
        QString teil = lauf.ersetzePlatzhalter(roh);
        if (teil.size() + text.size() >= kMeldungsgrenze)
            continue; // too long: left out, later lines are still tried
        teil.replace(QLatin1StringView("\\t"), QStringLiteral("\t"));
        if (!ersteZeile)
            text += QLatin1StringView("\r\n");
        text += teil;
        ersteZeile = false;
    }
    zustand.meldungstext = text;
    // Goes on after the .END line; without one the block took the rest of
    // the script and the pass ends after it.
    zustand.aktuelleZeile = std::min(n, zustand.skript.anzahl());
}

void antwort(Lauf& lauf, const Befehlszeile& zeile)
{
    const bool ja = lauf.box(BoxArt::Frage, lauf.zustand().meldungstext);
    springeZuMarke(lauf, feld(zeile.operand, u',', ja ? 0 : 1));
}

void pause(Lauf& lauf, const Befehlszeile& zeile)
{
    qint32 sekunden = 0;
    if (leseZahl(saeubere(zeile.operand), sekunden) && sekunden > 0)
        lauf.ui().warteSekunden(sekunden);
}

} // namespace

bool springeZuMarke(Lauf& lauf, const QString& name)
{
    const auto ziel = lauf.sucheMarke(name);
    if (!ziel)
        return false;
    auto& zustand = lauf.zustand();
    lauf.springeNach(*ziel);
    if (++zustand.spruenge >= kSprunggrenze || zustand.wiederholtMs > kSchleifenzeitMs) {
        // Shown whatever the message switch: a script that never ends would
        // otherwise hang the installer for good.
        lauf.box(BoxArt::Fehler, lauf.text(kEndlosschleife));
        lauf.stoppeErfolglos();
    }
    return true;
}

namespace {

void texte(Texttabelle& texte)
{
    texte.fuegeHinzu({
        {kEndlosschleife, "Endlosschleife im Skript – Installation abgebrochen.",
         "Endless loop in script – installation aborted."},
    });
}

constexpr Befehlseintrag kBefehle[] = {
    {"GOTO", [](Lauf& lauf, const Befehlszeile& zeile) { springeZuMarke(lauf, zeile.operand); }},
    {"MESSAGE", nachricht},
    {"INFOBOX", [](Lauf& lauf, const Befehlszeile&) { lauf.box(BoxArt::Information, lauf.zustand().meldungstext); }},
    {"ERRORBOX", [](Lauf& lauf, const Befehlszeile&) { lauf.box(BoxArt::Fehler, lauf.zustand().meldungstext); }},
    {"ANSWER", antwort},
    {"STATUS", [](Lauf& lauf, const Befehlszeile& zeile) { lauf.status(zeile.operand); }},
    {"DELAY", pause},
    {"EXIT",
     [](Lauf& lauf, const Befehlszeile&) {
         auto& zustand = lauf.zustand();
         zustand.ausgang = Ausgang::Erfolgreich;
         zustand.stopp = true;
     }},
    {"ABORT",
     [](Lauf& lauf, const Befehlszeile&) {
         auto& zustand = lauf.zustand();
         zustand.ausgang = Ausgang::Erfolglos;
         zustand.stopp = true;
     }},
};

} // namespace

Befehlsfamilie ablaufbefehle()
{
    return {"Ablaufbefehle", "install/befehle/ablauf", kBefehle, texte};
}

} // namespace installer
