#include "install/befehle/system/autoexec.h"

#include "install/skript/zeilen.h"

#include <QList>

namespace installer {
namespace {

// Where "PATH=" stands in the line as the user wrote it: the position of
// its '=', found by cleaning one character at a time (the cleaning of one
// character does not depend on its neighbours, only on the quotes before
// it). -1 where the cleaned, upper-cased line holds no "PATH=".
qsizetype gleichheitszeichenNachPath(const QString& zeile)
{
    QString bereinigt;
    QList<qsizetype> herkunft;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        else if (!inAnfuehrung && saeubere(QString(c)).isEmpty())
            continue;
        bereinigt += gross(QString(c));
        herkunft.append(i);
    }
    const qsizetype stelle = bereinigt.indexOf(u"PATH=");
    return stelle < 0 ? -1 : herkunft.at(stelle + 4);
}

// The value behind "PATH=" with the directory taken out and put at the end.
QString neuerPfadwert(const QString& wert, const QString& verzeichnis)
{
    const QStringList eintraege = wert.split(u';');
    QString rest;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const bool letzter = i + 1 == eintraege.size();
        if (saubereGross(eintraege.at(i)) == saubereGross(verzeichnis))
            continue; // goes together with the semicolon behind it
        rest += eintraege.at(i);
        if (!letzter)
            rest += u';';
    }
    // Blanks at the end would become part of the appended entry.
    while (!rest.isEmpty() && rest.back().isSpace())
        rest.chop(1);
    // An empty search path needs no separator: "PATH=C:\ZEB", not "PATH=;C:\ZEB".
    if (!rest.isEmpty() && !rest.endsWith(u';'))
        rest += u';';
    return rest + verzeichnis;
}

} // namespace

QStringList pfadEintragen(const QStringList& zeilen, const QString& verzeichnis)
{
    QStringList ergebnis = zeilen;
    bool gefunden = false;
    for (QString& zeile : ergebnis) {
        const qsizetype gleich = gleichheitszeichenNachPath(zeile);
        if (gleich < 0)
            continue;
        gefunden = true;
        zeile = zeile.left(gleich + 1) + neuerPfadwert(zeile.mid(gleich + 1), verzeichnis);
    }
    if (!gefunden)
        ergebnis.prepend(QStringLiteral("Path=") + verzeichnis);
    return ergebnis;
}

QStringList variableSetzen(const QStringList& zeilen, const QString& operand)
{
    // Every line holds the empty text: an empty operand sets nothing, rather
    // than putting a bare "SET " into the file.
    if (operand.isEmpty())
        return zeilen;
    for (const QString& zeile : zeilen)
        if (saubereGross(zeile).contains(operand))
            return zeilen;
    QStringList ergebnis = zeilen;
    ergebnis.prepend(QStringLiteral("SET ") + operand);
    return ergebnis;
}

QStringList zeilenAusText(const QString& text)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    while (anfang < text.size()) {
        qsizetype ende = text.indexOf(u'\n', anfang);
        if (ende < 0) {
            zeilen.append(text.mid(anfang));
            break;
        }
        qsizetype laenge = ende - anfang;
        if (laenge > 0 && text.at(ende - 1) == u'\r')
            --laenge;
        zeilen.append(text.mid(anfang, laenge));
        anfang = ende + 1;
    }
    return zeilen;
}

QString textAusZeilen(const QStringList& zeilen)
{
    QString text;
    for (const QString& zeile : zeilen)
        text += zeile + QStringLiteral("\r\n");
    return text;
}

} // namespace installer
