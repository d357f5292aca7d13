/*
 * Turns a text of bracketed commands into a list of names and arguments by recursive descent, with
 * one function for each piece of the grammar. The reader moves a single offset forward through the
 * text and never back. The first fault is stored with its offset, ends the reading and discards
 * the commands read before it, so the caller gets either all commands or an error.
 */
#include "install/menue/progman.h"

namespace installer {
namespace {

class Leser {
public:
    explicit Leser(const QString& text) : m_text(text) {}

    DdeZerlegung lies()
    {
        DdeZerlegung z;
        ueberspringeLeerraum();
        while (m_pos < m_text.size() && m_fehler.isEmpty()) {
            DdeBefehl befehl;
            if (liesBefehl(befehl))
                z.befehle.append(befehl);
            ueberspringeLeerraum();
        }
        if (z.befehle.isEmpty() && m_fehler.isEmpty())
            scheitere(QStringLiteral("no command"));
        if (!m_fehler.isEmpty()) {
            z.befehle.clear();
            z.fehler = m_fehler;
            z.stelle = m_fehlerStelle;
        }
        return z;
    }

private:
    bool amEnde() const { return m_pos >= m_text.size(); }
    // At the end this gives the null character, which matches none of the expected marks, so
    // callers can compare without testing amEnde first.
    QChar jetzt() const { return amEnde() ? QChar() : m_text.at(m_pos); }

    void ueberspringeLeerraum()
    {
        while (!amEnde() && jetzt().isSpace())
            ++m_pos;
    }

    bool scheitere(const QString& was)
    {
        if (m_fehler.isEmpty()) {
            m_fehler = was;
            m_fehlerStelle = m_pos;
        }
        return false;
    }

    bool erwarte(QChar c, const char* was)
    {
        ueberspringeLeerraum();
        if (jetzt() != c)
            return scheitere(QString::fromLatin1(was));
        ++m_pos;
        return true;
    }

    bool liesBefehl(DdeBefehl& befehl)
    {
        if (!erwarte(u'[', "'[' expected"))
            return false;
        ueberspringeLeerraum();
        const qsizetype anfang = m_pos;
        while (!amEnde() && (jetzt().isLetterOrNumber() || jetzt() == u'_'))
            ++m_pos;
        befehl.name = m_text.mid(anfang, m_pos - anfang);
        if (befehl.name.isEmpty())
            return scheitere(QStringLiteral("command name expected"));
        ueberspringeLeerraum();
        if (jetzt() == u'(') {
            ++m_pos;
            if (!liesArgumente(befehl.argumente))
                return false;
        }
        return erwarte(u']', "']' expected");
    }

    bool liesArgumente(QStringList& argumente)
    {
        ueberspringeLeerraum();
        if (jetzt() == u')') {
            ++m_pos;
            return true;
        }
        for (;;) {
            QString argument;
            if (!liesArgument(argument))
                return false;
            argumente.append(argument);
            ueberspringeLeerraum();
            // After a comma an argument is read in any case, so "(a,)" gives two, the second
            // empty, while "()" gives none.
            if (jetzt() == u',') {
                ++m_pos;
                continue;
            }
            return erwarte(u')', "')' or ',' expected");
        }
    }

    bool liesArgument(QString& argument)
    {
        ueberspringeLeerraum();
        if (jetzt() == u'"') {
            ++m_pos;
            // There is no escape for a quote inside quotes: the next one ends the argument. What
            // follows must then be a comma or ')', which liesArgumente checks.
            const qsizetype ende = m_text.indexOf(u'"', m_pos);
            if (ende < 0)
                return scheitere(QStringLiteral("closing '\"' missing"));
            argument = m_text.mid(m_pos, ende - m_pos);
            m_pos = ende + 1;
            return true;
        }
        const qsizetype anfang = m_pos;
        while (!amEnde() && jetzt() != u',' && jetzt() != u')') {
            // A bracket here means that the parenthesis was left open: "[A(b]" fails at offset 4.
            // Quotes after the first character are ordinary text, so a comma behind them still
            // splits.
            if (jetzt() == u'[' || jetzt() == u']')
                return scheitere(QStringLiteral("')' missing"));
            ++m_pos;
        }
        if (amEnde())
            return scheitere(QStringLiteral("')' missing"));
        argument = m_text.mid(anfang, m_pos - anfang).trimmed();
        return true;
    }

    // Held by reference, so the text must outlive the reader; zerlegeDdeBefehle uses up its reader
    // within one expression.
    const QString& m_text;
    qsizetype m_pos = 0;
    QString m_fehler;
    qsizetype m_fehlerStelle = -1;
};

} // namespace

DdeZerlegung zerlegeDdeBefehle(const QString& text)
{
    return Leser(text).lies();
}

} // namespace installer
