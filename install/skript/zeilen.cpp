#include "install/skript/zeilen.h"

#include <QList>

namespace installer {

namespace {

bool bleibtStehen(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    switch (u) {
    case '#':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case '=':
    case '@':
    case '\\':
    case '_':
    case '|':
        return true;
    default:
        return false;
    }
}

// Positions of the separators that lie outside quotes.
QList<qsizetype> trennstellen(const QString& text, QChar trenner)
{
    QList<qsizetype> stellen;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        else if (c == trenner && !inAnfuehrung)
            stellen.append(i);
    }
    return stellen;
}

} // namespace

QString saeubere(const QString& text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    bool inAnfuehrung = false;
    for (const QChar c : text) {
        if (c == u'"') {
            inAnfuehrung = !inAnfuehrung;
            ergebnis.append(c);
        } else if (inAnfuehrung || bleibtStehen(c)) {
            ergebnis.append(c);
        }
    }
    return ergebnis;
}

QString gross(const QString& text)
{
    QString ergebnis = text;
    for (QChar& c : ergebnis) {
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(char16_t(c.unicode() - 'a' + 'A'));
    }
    return ergebnis;
}

QString saubereGross(const QString& text)
{
    return gross(saeubere(text));
}

QString trimme(const QString& text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang) == u' ')
        ++anfang;
    if (anfang < ende && text.at(anfang) == u'"')
        ++anfang;
    while (ende > anfang && text.at(ende - 1) == u' ')
        --ende;
    if (ende > anfang && text.at(ende - 1) == u'"')
        --ende;
    const QString ergebnis = text.mid(anfang, ende - anfang);
    return ergebnis == QLatin1String("\"") ? QString() : ergebnis;
}

int feldanzahl(const QString& text, QChar trenner)
{
    return int(trennstellen(text, trenner).size()) + 1;
}

QString feld(const QString& text, QChar trenner, int k)
{
    const QList<qsizetype> stellen = trennstellen(text, trenner);
    if (k < 0 || k > stellen.size())
        return {};
    const qsizetype anfang = k == 0 ? 0 : stellen.at(k - 1) + 1;
    const qsizetype ende = k == stellen.size() ? text.size() : stellen.at(k);
    return trimme(text.mid(anfang, ende - anfang));
}

QString schluesselwort(const QString& zeile)
{
    return saubereGross(feld(zeile, u'=', 0));
}

QString operand(const QString& zeile)
{
    return feld(zeile, u'=', 1);
}

QString reduziereBackslashes(const QString& text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' && !ergebnis.isEmpty() && ergebnis.back() == u'\\')
            continue;
        ergebnis.append(c);
    }
    return ergebnis;
}

QString ersetzePlatzhalter(const QString& text, const Platzhalter& werte)
{
    QString ergebnis = text;
    ergebnis.replace(QLatin1String("{.}"), werte.ziel);
    ergebnis = reduziereBackslashes(ergebnis);
    ergebnis.replace(QLatin1String("{\\}"), werte.ziel.left(2) + u'\\');
    ergebnis = reduziereBackslashes(ergebnis);
    ergebnis.replace(QLatin1String("{#}"), werte.windows);
    ergebnis = reduziereBackslashes(ergebnis);
    ergebnis.replace(QLatin1String("{o}"), werte.quelle);
    return reduziereBackslashes(ergebnis);
}

bool leseZahl(const QString& text, qint32& zahl)
{
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    bool negativ = false;
    if (text.at(0) == u'+' || text.at(0) == u'-') {
        negativ = text.at(0) == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    qint64 wert = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < '0' || u > '9')
            return false;
        wert = wert * 10 + (u - '0');
        if (wert > qint64(0x80000000LL))
            return false;
    }
    if (negativ)
        wert = -wert;
    if (wert > 0x7FFFFFFFLL || wert < -qint64(0x80000000LL))
        return false;
    zahl = qint32(wert);
    return true;
}

QString mitBackslash(const QString& verzeichnis)
{
    QString ergebnis = verzeichnis;
    while (ergebnis.endsWith(u'\\'))
        ergebnis.chop(1);
    return ergebnis + u'\\';
}

} // namespace installer
