#include "install/autoexec.h"

#include <QList>

namespace installer {
namespace {

bool bleibtAusserhalbVonAnfuehrungszeichen(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    return QStringView(u"#+,-./:=@\\_|").contains(c);
}

// The line cleaned and upper-cased, with the position in the original line
// of every character kept, so that an edit found in the cleaned text can be
// applied to the text as the user wrote it.
struct BereinigteZeile {
    QString text;
    QList<qsizetype> herkunft;
};

BereinigteZeile bereinigeMitHerkunft(const QString& zeile) {
    BereinigteZeile b;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        else if (!inAnfuehrung && !bleibtAusserhalbVonAnfuehrungszeichen(c))
            continue;
        const char16_t u = c.unicode();
        b.text.append((u >= 'a' && u <= 'z') ? QChar(char16_t(u - 32)) : c);
        b.herkunft.append(i);
    }
    return b;
}

QString bereinigtGross(const QString& text) {
    return bereinigeMitHerkunft(text).text;
}

// The value behind "PATH=" with the directory taken out and put at the end.
QString neuerPfadwert(const QString& wert, const QString& verzeichnis) {
    const QStringList eintraege = wert.split(u';');
    QString rest;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const bool letzter = i + 1 == eintraege.size();
        if (bereinigtGross(eintraege.at(i)) == verzeichnis)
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

QStringList pfadEintragen(const QStringList& zeilen, const QString& verzeichnis) {
    QStringList ergebnis = zeilen;
    bool gefunden = false;
    for (QString& zeile : ergebnis) {
        const BereinigteZeile b = bereinigeMitHerkunft(zeile);
        const qsizetype stelle = b.text.indexOf(u"PATH=");
        if (stelle < 0)
            continue;
        gefunden = true;
        const qsizetype gleich = b.herkunft.at(stelle + 4);
        zeile = zeile.left(gleich + 1) + neuerPfadwert(zeile.mid(gleich + 1), verzeichnis);
    }
    if (!gefunden)
        ergebnis.prepend(QStringLiteral("Path=") + verzeichnis);
    return ergebnis;
}

QStringList variableSetzen(const QStringList& zeilen, const QString& operand) {
    // Every line holds the empty text: an empty operand sets nothing, rather
    // than putting a bare "SET " into the file.
    if (operand.isEmpty())
        return zeilen;
    for (const QString& zeile : zeilen)
        if (bereinigtGross(zeile).contains(operand))
            return zeilen;
    QStringList ergebnis = zeilen;
    ergebnis.prepend(QStringLiteral("SET ") + operand);
    return ergebnis;
}

QStringList zeilenAusText(const QString& text) {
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

QString textAusZeilen(const QStringList& zeilen) {
    QString text;
    for (const QString& zeile : zeilen)
        text += zeile + QStringLiteral("\r\n");
    return text;
}

} // namespace installer
