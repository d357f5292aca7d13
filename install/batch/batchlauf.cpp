#include "install/batch/batchlauf.h"

#include "install/batch/batchoberflaeche.h"
#include "install/batch/kommandozeile.h"
#include "install/batch/transkript.h"

#include "install/lauf/einrichtung.h"
#include "install/lauf/lauf.h"
#include "install/system/dienste.h"
#include "install/texte/kerntexte.h"

#include <cstdio>

namespace installer::batch {

namespace {

void meldeFehler(const QString& text)
{
    std::fprintf(stderr, "install: %s\n", text.toLocal8Bit().constData());
}

// The end line goes in a write of its own, after everything before it.
void schreibeEnde(Transkript& transkript, bool erfolgreich)
{
    transkript.leere();
    transkript.schreibe(
        {{QStringLiteral("event"), QStringLiteral("end")},
         {QStringLiteral("outcome"), erfolgreich ? QStringLiteral("successful") : QStringLiteral("unsuccessful")}});
    transkript.leere();
}

} // namespace

int fuehreAus(const QStringList& argumente, const QString& programmOrdner, std::function<bool(int)> beendeSitzung)
{
    const Auswertung auswertung = werteAus(argumente);
    if (!auswertung.zeile) {
        meldeFehler(auswertung.fehler);
        meldeFehler(QStringLiteral("usage: install --batch [--medium DIR] [--drive L=DIR]... [--windows 'C:\\WINDOWS'] "
                                   "[--dest 'C:\\ZEB\\'] [--answers yes,no,...] [--transcript FILE] "
                                   "[--allow-exitwindows]"));
        return FalscheKommandozeile;
    }
    const Kommandozeile& k = *auswertung.zeile;

    Startvorgaben vorgaben;
    vorgaben.medium = k.medium.isEmpty() ? programmOrdner : k.medium;
    vorgaben.laufwerke = k.laufwerke;
    vorgaben.windows = k.windows;
    Einrichtung einrichtung = richteEin(vorgaben);
    if (!einrichtung.ok()) {
        meldeFehler(einrichtung.fehler);
        return FalscheKommandozeile;
    }

    Transkript transkript;
    if (!transkript.oeffne(k.transkript)) {
        meldeFehler(QStringLiteral("the transcript %1 cannot be written").arg(k.transkript));
        return FalscheKommandozeile;
    }
    BatchOberflaeche oberflaeche(transkript, k.antworten);
    einrichtung.umgebung.oberflaeche = &oberflaeche;
    // Programs are started and waited for; the session is only ended with
    // --allow-exitwindows, and the request is in the transcript either way.
    system::Batchdienste systemdienste(
        [&transkript](int code) {
            transkript.schreibe(
                {{QStringLiteral("event"), QStringLiteral("exitwindows")}, {QStringLiteral("code"), code}});
            // The session's end may end the installer before it returns.
            transkript.leere();
        },
        k.exitwindowsErlaubt ? std::move(beendeSitzung) : std::function<bool(int)>{});
    einrichtung.umgebung.system = &systemdienste;

    Lauf lauf(std::move(einrichtung.umgebung));
    try {
        const Kopfdaten& kopf = lauf.kopfpass();
        if (!lauf.skriptVorhanden()) {
            lauf.box(BoxArt::Fehler, lauf.text(kt::SkriptFehltOderLeer));
            schreibeEnde(transkript, false);
            return Erfolglos;
        }
        QString quelle = lauf.umgebung().startverzeichnis.left(kFeldlaenge);
        QString ziel = k.ziel.value_or(kopf.zielverzeichnis.left(kFeldlaenge));
        if (lauf.starte(quelle, ziel))
            lauf.durchlaufe();
    } catch (const AntwortenErschoepft&) {
        meldeFehler(QStringLiteral("a question found no answer left"));
        schreibeEnde(transkript, false);
        return AntwortenAus;
    }
    const bool erfolgreich = lauf.ausgang() == Ausgang::Erfolgreich;
    schreibeEnde(transkript, erfolgreich);
    return erfolgreich ? Erfolgreich : Erfolglos;
}

} // namespace installer::batch
