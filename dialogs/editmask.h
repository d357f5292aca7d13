#pragma once
// EditMask, the mask of a MaskEdit ("!999999;1;_", "!99:99;1;_"):
// which places take which characters, how a stored value is laid into the
// places, and what text the field delivers. No widget; MaskEdit sits on it.

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

namespace dialoge {

class EditMask {
public:
    // Parses "<places>;<keep literals>;<blank char>"; a leading "!" lays
    // values in from the right, so short numbers get leading blanks.
    explicit EditMask(const QString& maske);

    int laenge() const { return static_cast<int>(m_stellen.size()); }
    bool istLiteral(int pos) const;
    // Whether c may stand at the place pos (literal places take nothing).
    bool erlaubt(int pos, QChar c) const;
    QChar leerZeichen() const { return m_leer; }

    // The edit text of an empty field: blank chars at every place.
    QString leererEditText() const;
    // Lays a delivered text (digits, literals, blanks) into the places.
    // Empty when the value does not fit without losing characters.
    std::optional<QString> editTextAus(const QString& wert) const;
    // The text the field delivers: blank places as blanks, literals kept
    // when the mask says so.
    QString textAus(const QString& editText) const;

    // The next / previous place at or after / before pos that is not literal
    // (laenge() when there is none after, -1 when there is none before).
    int naechsteStelle(int pos) const;
    int vorigeStelle(int pos) const;

private:
    struct Stelle {
        enum class Art { Ziffer, PflichtZiffer, Literal } art;
        QChar literal;
    };
    std::vector<Stelle> m_stellen;
    bool m_vonRechts = false;
    bool m_literaleBehalten = true;
    QChar m_leer = QLatin1Char('_');
};

// The number in a masked field's text: blanks and "_" are dropped, the rest
// must be a whole decimal number of 32 bits. On failure, fehlerText holds the
// conversion message for the user.
std::optional<qint32> ZahlAusMaske(const QString& text, QString* fehlerText = nullptr);

// "'%s' ist kein gültiger Integerwert" for the given text.
QString keinIntegerwert(const QString& text);
inline const QString kBereichsueberschreitung = QStringLiteral("Bereichsüberschreitung");

} // namespace dialoge
