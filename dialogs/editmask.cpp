/*
 * Turns a mask string into a row of places and moves text between a stored value and those places.
 * The constructor fills m_stellen once; the other members only read it. editTextAus() lays a value
 * out as edit text of exactly laenge() characters, and textAus() turns edit text back into what
 * the field delivers. ZahlAusMaske() reads a number from such a delivered text.
 */
#include "dialogs/editmask.h"

#include <QStringList>

namespace dialoge {

EditMask::EditMask(const QString& maske)
{
    const QStringList teile = maske.split(QLatin1Char(';'));
    QString stellen = teile.value(0);
    // A part that is missing, or an empty blank char, leaves the member's default: literals kept,
    // "_" as blank.
    if (teile.size() > 1)
        m_literaleBehalten = teile.at(1) != QLatin1String("0");
    if (teile.size() > 2 && !teile.at(2).isEmpty())
        m_leer = teile.at(2).at(0);

    for (qsizetype i = 0; i < stellen.size(); ++i) {
        const QChar c = stellen.at(i);
        // The "!" sets the direction and makes no place, so "!99:99" has five places.
        if (c == QLatin1Char('!')) {
            m_vonRechts = true;
        } else if (c == QLatin1Char('9')) {
            m_stellen.push_back({Stelle::Art::Ziffer, QChar()});
        } else if (c == QLatin1Char('0')) {
            m_stellen.push_back({Stelle::Art::PflichtZiffer, QChar()});
        } else if (c == QLatin1Char('\\') && i + 1 < stellen.size()) {
            // A backslash makes the next character a literal, even a 9 or 0; a backslash at the
            // very end is a literal itself.
            m_stellen.push_back({Stelle::Art::Literal, stellen.at(++i)});
        } else {
            m_stellen.push_back({Stelle::Art::Literal, c});
        }
    }
}

bool EditMask::istLiteral(int pos) const
{
    return pos >= 0 && pos < laenge() && m_stellen[static_cast<size_t>(pos)].art == Stelle::Art::Literal;
}

bool EditMask::erlaubt(int pos, QChar c) const
{
    if (pos < 0 || pos >= laenge() || istLiteral(pos))
        return false;
    // Both kinds of digit place take the same characters, the ASCII digits; QChar::isDigit() would
    // let other scripts' digits in.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString EditMask::leererEditText() const
{
    QString text;
    for (const Stelle& s : m_stellen)
        text += s.art == Stelle::Art::Literal ? s.literal : m_leer;
    return text;
}

// With "!99:99", "930" and "9:30" both give "_9:30": a literal place uses up a value character
// only if it is that literal, otherwise the character waits for the next place. With "!999999",
// "1234567" leaves its "1" without a place, so the result is empty.
std::optional<QString> EditMask::editTextAus(const QString& wert) const
{
    // Walks places and value characters towards each other from the side the
    // mask aligns to; a character that finds no place means the value does
    // not fit, and nothing is dropped silently.
    const int n = laenge();
    QString ergebnis = leererEditText();
    const auto istLeer = [this](QChar c) { return c == QLatin1Char(' ') || c == m_leer; };
    qsizetype w = m_vonRechts ? wert.size() - 1 : 0;
    const qsizetype schritt = m_vonRechts ? -1 : 1;
    const auto wertUebrig = [&] { return m_vonRechts ? w >= 0 : w < wert.size(); };

    for (int k = 0; k < n; ++k) {
        const int pos = m_vonRechts ? n - 1 - k : k;
        if (!wertUebrig())
            break;
        const QChar c = wert.at(w);
        if (istLiteral(pos)) {
            if (c == m_stellen[static_cast<size_t>(pos)].literal)
                w += schritt;
            continue;
        }
        if (erlaubt(pos, c)) {
            ergebnis[pos] = c;
            w += schritt;
        } else if (istLeer(c)) {
            w += schritt;
        } else {
            // The character may belong to a literal further along; then this place stays blank and
            // the character waits. In "!99:99", "9:3" thus becomes "_9:_3", while "9x3" is
            // refused.
            bool spaeteresLiteral = false;
            for (int j = k + 1; j < n && !spaeteresLiteral; ++j) {
                const int p = m_vonRechts ? n - 1 - j : j;
                spaeteresLiteral = istLiteral(p) && m_stellen[static_cast<size_t>(p)].literal == c;
            }
            if (!spaeteresLiteral)
                return std::nullopt;
        }
    }
    // Blanks beyond the places carry nothing; anything else would be lost.
    while (wertUebrig()) {
        if (!istLeer(wert.at(w)))
            return std::nullopt;
        w += schritt;
    }
    return ergebnis;
}

QString EditMask::textAus(const QString& editText) const
{
    QString text;
    for (int pos = 0; pos < laenge() && pos < editText.size(); ++pos) {
        if (istLiteral(pos)) {
            if (m_literaleBehalten)
                text += editText.at(pos);
            continue;
        }
        const QChar c = editText.at(pos);
        // Blanks keep their width as spaces: "___120" is delivered as "   120".
        text += c == m_leer ? QLatin1Char(' ') : c;
    }
    return text;
}

int EditMask::naechsteStelle(int pos) const
{
    while (pos < laenge() && istLiteral(pos))
        ++pos;
    // A negative pos counts as the start of the mask, so leading literals are still skipped.
    return pos < 0 ? naechsteStelle(0) : pos;
}

int EditMask::vorigeStelle(int pos) const
{
    --pos;
    while (pos >= 0 && istLiteral(pos))
        --pos;
    return pos;
}

QString keinIntegerwert(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

// Blanks go wherever they stand, so "   120" gives 120. An empty rest, a lone sign or a number
// beyond 32 bits fails, and the message quotes the text without its blanks. On success fehlerText
// is left untouched.
std::optional<qint32> ZahlAusMaske(const QString& text, QString* fehlerText)
{
    QString rest = text;
    rest.remove(QLatin1Char('_'));
    rest.remove(QLatin1Char(' '));
    bool ok = false;
    // Only a sign and decimal digits: toInt would also take other forms.
    bool nurZiffern = !rest.isEmpty();
    for (qsizetype i = 0; i < rest.size() && nurZiffern; ++i) {
        const QChar c = rest.at(i);
        const bool vorzeichen = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')) && rest.size() > 1;
        nurZiffern = vorzeichen || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    const qint32 zahl = nurZiffern ? rest.toInt(&ok, 10) : 0;
    if (!ok) {
        if (fehlerText)
            *fehlerText = keinIntegerwert(rest);
        return std::nullopt;
    }
    return zahl;
}

} // namespace dialoge
