/*
 * Moves the settings record between memory and a profile store. Loading fetches each key as text,
 * turns it into a string, switch or checked number, and collects number errors in its result
 * instead of stopping. Saving builds the whole list of entries and hands it to the store in one
 * call. The defaults set here also serve the loader when a limit or interval is missing.
 */
#include "monitor/einstellungen.h"

#include <limits>
#include <optional>

namespace monitor {

namespace {

const QString kUser = QStringLiteral("User");
const QString kGrenzen = QStringLiteral("Grenzen");
const QString kIntervalle = QStringLiteral("Intervalle");

// Values are read into a 200-byte buffer, so at most 199 characters arrive.
constexpr int kPuffer = 200;

QString lesen(platform::ProfileStore& store, const QString& path, const QString& section, const char* key,
              const QString& fehlt = QString())
{
    return store.getString(path, section, QString::fromLatin1(key), fehlt, kPuffer);
}

// A whole decimal number with an optional sign; nothing else is accepted,
// and anything beyond 32 bits is not an integer value at all.
std::optional<qint64> ganzzahl(const QString& text)
{
    int i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 wert = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        wert = wert * 10 + (c - u'0');
        // The bound is one above the 32-bit maximum because the sign is applied later: 2147483648
        // must pass here for -2147483648 to be accepted. Checking after each digit also keeps wert
        // from overflowing 64 bits, however long the text is.
        if (wert > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    wert = negativ ? -wert : wert;
    // Refuses 2147483648 without a minus, the one value the loop lets through too high.
    if (wert > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return wert;
}

// Reads one numeric key over field. Empty text gives the default (or keeps
// the field when there is none); a bad value keeps the field and reports.
template <typename T>
void zahlLesen(platform::ProfileStore& store, const QString& path, const QString& section, const char* key, T& feld,
               std::optional<T> standard, LadeErgebnis& ergebnis)
{
    const QString text = lesen(store, path, section, key);
    if (text.isEmpty()) {
        if (standard)
            feld = *standard;
        return;
    }
    const std::optional<qint64> wert = ganzzahl(text);
    if (!wert) {
        ergebnis.fehler << QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
        return;
    }
    // A valid 32-bit number can still be too big for the field: 40000 fits a quint16 interval, but
    // for the qint16 SitzProzent it is reported and the old value stays.
    if (*wert < std::numeric_limits<T>::min() || *wert > std::numeric_limits<T>::max()) {
        ergebnis.fehler << QStringLiteral("Bereichsüberschreitung");
        return;
    }
    feld = static_cast<T>(*wert);
}

// Writes a switch as + or -, the two texts LadeEinstellungen tells apart.
QString plusMinus(bool b)
{
    return b ? QStringLiteral("+") : QStringLiteral("-");
}

} // namespace

// Sets the limits, the intervals and three switches; the other fields keep what they held.
// InitAktivitaet sets ShowInfo and Speed itself after calling this.
void SetzeStandardwerte(TEinstellungsDaten& e)
{
    e.MaxKlicksTag = 14000;
    e.MaxKlicksStunde = 3000;
    e.MaxKlicks = 9000;
    e.MaxKeysTag = 25000;
    e.MaxKeysStunde = 7000;
    e.MaxKeys = 13000;
    e.SeksPauseMax = 7200;
    e.SeksUebungMax = 6300;
    e.BeepOnEvent = true;
    e.StandBy = true;
    e.AktivStart = true;
}

// Keeps only a reference to the store, which must outlive this object.
EinstellungsDatei::EinstellungsDatei(platform::ProfileStore& store, QString path)
    : m_store(store), m_path(std::move(path))
{
}

LadeErgebnis EinstellungsDatei::LadeEinstellungen(TEinstellungsDaten& e) const
{
    LadeErgebnis r;
    auto& s = m_store;
    const QString& p = m_path;
    // A missing limit or interval takes the program's standard value.
    TEinstellungsDaten standard;
    // The defaults go into a separate record, so e still holds its own value wherever a bad number
    // must leave the field alone.
    SetzeStandardwerte(standard);
    // A switch read this way is off only if its text is exactly "-"; empty or other text turns it
    // on. Write10Finger works the other way round and is on only for "+".
    const auto nichtMinus = [&](const char* key, const QString& fehlt = QString()) {
        return lesen(s, p, kUser, key, fehlt) != QStringLiteral("-");
    };

    e.Name = lesen(s, p, kUser, "Name");
    zahlLesen<qint16>(s, p, kUser, "SitzProzent", e.SitzProzent, 50, r);
    zahlLesen<qint16>(s, p, kUser, "PCProzent", e.PCProzent, 50, r);
    e.Write10Finger = lesen(s, p, kUser, "Write10Finger") == QStringLiteral("+");
    // Keeps at most five characters, enough for a time such as 08:30, without checking that they
    // form one.
    e.ArbeitsZeitBeginn = lesen(s, p, kUser, "ArbeitsZeitBeginn").left(5);
    e.ArbeitsZeitEnde = lesen(s, p, kUser, "ArbeitsZeitEnde").left(5);
    e.ShowInfo = nichtMinus("ShowInfo", QStringLiteral("+"));
    e.BeepOnEvent = nichtMinus("BeepOnEvent");
    e.StandBy = nichtMinus("StandBy");
    e.AktivStart = nichtMinus("AktivStart");
    e.RuheBeiVollbild = nichtMinus("RuheBeiVollbild");

    zahlLesen<qint32>(s, p, kGrenzen, "MaxKlicksTag", e.MaxKlicksTag, standard.MaxKlicksTag, r);
    zahlLesen<qint32>(s, p, kGrenzen, "MaxKlicksStunde", e.MaxKlicksStunde, standard.MaxKlicksStunde, r);
    zahlLesen<qint32>(s, p, kGrenzen, "MaxKlicks", e.MaxKlicks, standard.MaxKlicks, r);
    zahlLesen<qint32>(s, p, kGrenzen, "MaxKeysTag", e.MaxKeysTag, standard.MaxKeysTag, r);
    zahlLesen<qint32>(s, p, kGrenzen, "MaxKeysStunde", e.MaxKeysStunde, standard.MaxKeysStunde, r);
    // MaxKeys gets no default here: empty text leaves the value e already holds, which at start-up
    // is the 13000 set through InitAktivitaet.
    zahlLesen<qint32>(s, p, kGrenzen, "MaxKeys", e.MaxKeys, std::nullopt, r);

    zahlLesen<quint16>(s, p, kIntervalle, "SeksPauseMax", e.SeksPauseMax, standard.SeksPauseMax, r);
    zahlLesen<quint16>(s, p, kIntervalle, "SeksUebungMax", e.SeksUebungMax, standard.SeksUebungMax, r);
    zahlLesen<qint16>(s, p, kIntervalle, "Speed", e.Speed, 3, r);
    return r;
}

platform::WriteResult EinstellungsDatei::SpeichereEinstellungen(const TEinstellungsDaten& e) const
{
    const auto zahl = [](qint64 v) { return QString::number(v); };
    const std::vector<platform::ProfileEntry> eintraege{
        {kUser, QStringLiteral("Name"), e.Name},
        {kUser, QStringLiteral("SitzProzent"), zahl(e.SitzProzent)},
        {kUser, QStringLiteral("PCProzent"), zahl(e.PCProzent)},
        {kUser, QStringLiteral("Write10Finger"), plusMinus(e.Write10Finger)},
        {kUser, QStringLiteral("ArbeitsZeitBeginn"), e.ArbeitsZeitBeginn},
        {kUser, QStringLiteral("ArbeitsZeitEnde"), e.ArbeitsZeitEnde},
        {kUser, QStringLiteral("ShowInfo"), plusMinus(e.ShowInfo)},
        {kUser, QStringLiteral("BeepOnEvent"), plusMinus(e.BeepOnEvent)},
        {kUser, QStringLiteral("StandBy"), plusMinus(e.StandBy)},
        {kUser, QStringLiteral("AktivStart"), plusMinus(e.AktivStart)},
        {kGrenzen, QStringLiteral("MaxKlicksTag"), zahl(e.MaxKlicksTag)},
        {kGrenzen, QStringLiteral("MaxKlicksStunde"), zahl(e.MaxKlicksStunde)},
        {kGrenzen, QStringLiteral("MaxKlicks"), zahl(e.MaxKlicks)},
        {kGrenzen, QStringLiteral("MaxKeysTag"), zahl(e.MaxKeysTag)},
        {kGrenzen, QStringLiteral("MaxKeysStunde"), zahl(e.MaxKeysStunde)},
        {kGrenzen, QStringLiteral("MaxKeys"), zahl(e.MaxKeys)},
        {kIntervalle, QStringLiteral("SeksPauseMax"), zahl(e.SeksPauseMax)},
        {kIntervalle, QStringLiteral("SeksUebungMax"), zahl(e.SeksUebungMax)},
        {kIntervalle, QStringLiteral("Speed"), zahl(e.Speed)},
    };
    // Files that never switched it off keep their nineteen keys.
    std::vector<platform::ProfileEntry> alle = eintraege;
    const QString ruhe = QStringLiteral("RuheBeiVollbild");
    // A switch that is on is written only if the file already has text for the key, so turning it
    // back on replaces an old "-". Index 10 is the place right after the ten User entries and must
    // change when one of those is added or removed.
    if (!e.RuheBeiVollbild || !lesen(m_store, m_path, kUser, "RuheBeiVollbild").isEmpty())
        alle.insert(alle.begin() + 10, {kUser, ruhe, plusMinus(e.RuheBeiVollbild)});
    return m_store.writeStrings(m_path, alle);
}

} // namespace monitor
