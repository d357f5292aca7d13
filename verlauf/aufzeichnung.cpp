/*
 * Gathers counted input in one open minute, moves that minute into a map of waiting rows when the
 * clock's minute changes, and hands the map to the history file. Pause and switched-off minutes
 * take a second path, through a map of day figures. Both maps are emptied after a successful
 * write, so what a failed write leaves behind goes out with a later one. Bookings rest on the
 * stored minute and offset, so the clock is read once before the first of them.
 */
#include "verlauf/aufzeichnung.h"

#include "platform/everysecond.h"

#include <cstdio>
#include <vector>

namespace verlauf {

namespace {

int bitVon(monitor::EventArt art)
{
    switch (art) {
    case monitor::ekPause:
        return kPauseBit;
    case monitor::ekUebung:
        return kUebungBit;
    case monitor::ekGrenze:
        return kGrenzeBit;
    case monitor::ekAusstehend:
        break;
    }
    return 0;
}

// Counts add up and reminder bits are joined by OR, so a minute that is closed twice stays one
// row: 5 keys waiting and 4 more give 9. The offset of the row that came first is kept.
void hinzufuegen(std::map<UtcMinute, Minutenzeile>& zeilen, const Minutenzeile& z)
{
    auto [it, neu] = zeilen.try_emplace(z.minute, z);
    if (neu)
        return;
    Minutenzeile& da = it->second;
    da.tasten += z.tasten;
    da.tastenGewichtet += z.tastenGewichtet;
    da.klicks += z.klicks;
    da.klicksGewichtet += z.klicksGewichtet;
    da.erinnerungen |= z.erinnerungen;
    da.uebungen |= z.uebungen;
    da.aus = da.aus || z.aus;
}

void aufStderr(const QString& zeile)
{
    const QByteArray text = zeile.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

} // namespace

// The clock and the settings are held by reference and must outlive this object; a change of
// Write10Finger counts from the next key on.
Aufzeichnung::Aufzeichnung(const platform::Clock& uhr, const monitor::TEinstellungsDaten& einstellungen, QString pfad)
    : m_uhr(uhr), m_einstellungen(einstellungen), m_datei(std::move(pfad)), m_protokoll(aufStderr)
{
}

ZEB_EVERY_SECOND void Aufzeichnung::zeitLesen(UtcMinute& minute, int& versatz) const
{
    const platform::Instant jetzt = m_uhr.instant();
    minute = jetzt.utcMinute();
    versatz = jetzt.offsetFromUtc / 60;
}

void Aufzeichnung::oeffnen()
{
    if (!m_begonnen) {
        zeitLesen(m_minute, m_versatz);
        m_begonnen = true;
    }
    schreibenVersuchen();
}

// The row takes the stored minute, not the clock's: input that arrives before sekunde has seen the
// turn still counts for the old minute.
Minutenzeile& Aufzeichnung::aktuelle()
{
    if (!m_begonnen) {
        zeitLesen(m_minute, m_versatz);
        m_begonnen = true;
    }
    if (!m_jetzt) {
        m_jetzt.emplace();
        m_jetzt->minute = m_minute;
        m_jetzt->versatz = m_versatz;
    }
    return *m_jetzt;
}

Tageszusatz& Aufzeichnung::tagHeute()
{
    const Tagnummer tag = tagVon(m_minute, m_versatz);
    Tageszusatz& t = m_tageAusstehend[tag];
    t.tag = tag;
    return t;
}

// Any difference closes the minute, also a step backwards. The ended minute is booked by the state
// of the last tick, and a jump over several minutes books just one.
ZEB_EVERY_SECOND void Aufzeichnung::sekunde(const Lage& lage)
{
    UtcMinute minute = 0;
    int versatz = 0;
    zeitLesen(minute, versatz);
    if (!m_begonnen) {
        m_begonnen = true;
        m_minute = minute;
        m_versatz = versatz;
    } else if (minute != m_minute) {
        // The minute that ended belongs to its own day, also across midnight.
        if (m_lage.zeitPause)
            ++tagHeute().pausenMinuten;
        else if (m_lage.aus)
            ++tagHeute().ausMinuten;
        minuteAbschliessen();
        // Changed only now, because tagHeute above needs the old minute to find its day; the write
        // below already takes today's date from the new one.
        m_minute = minute;
        m_versatz = versatz;
        schreibenVersuchen();
    }
    m_lage = lage;
    if ((lage.aus || lage.zeitPause) && m_jetzt)
        m_jetzt->aus = true;
}

void Aufzeichnung::eingabe(quintptr art)
{
    Minutenzeile& z = aktuelle();
    switch (art) {
    case ikLinks:
    case ikRechts:
        ++z.klicks;
        ++z.klicksGewichtet;
        break;
    case ikTaste:
        ++z.tasten;
        z.tastenGewichtet += m_einstellungen.Write10Finger ? 1 : 2;
        break;
    default:
        break;
    }
}

void Aufzeichnung::erinnerungGezeigt(monitor::EventArt art)
{
    const int bit = bitVon(art);
    if (!bit)
        return;
    Minutenzeile& z = aktuelle();
    z.erinnerungen |= bit;
    m_offeneErinnerung.emplace();
    m_offeneErinnerung->minute = z.minute;
    m_offeneErinnerung->versatz = z.versatz;
    m_offeneErinnerung->erinnerungen = bit;
}

void Aufzeichnung::erinnerungBeantwortet(bool uebung)
{
    if (!m_offeneErinnerung)
        return;
    Minutenzeile antwort = *m_offeneErinnerung;
    m_offeneErinnerung.reset();
    if (!uebung)
        return;
    // The answer belongs to the minute the reminder appeared in, however
    // long it stayed open.
    antwort.uebungen = antwort.erinnerungen;
    // Otherwise the minute has been closed, and a row with the same minute carries the reminder's
    // bit and the answer to the file.
    if (m_jetzt && m_jetzt->minute == antwort.minute)
        m_jetzt->uebungen |= antwort.uebungen;
    else
        hinzufuegen(m_ausstehend, antwort);
}

void Aufzeichnung::zeitPauseBegonnen()
{
    // Minute 0 would otherwise book the pause to a day in 1970.
    if (!m_begonnen) {
        zeitLesen(m_minute, m_versatz);
        m_begonnen = true;
    }
    ++tagHeute().pausen;
}

void Aufzeichnung::schreibenJetzt()
{
    minuteAbschliessen();
    schreibenVersuchen();
}

bool Aufzeichnung::loeschen()
{
    // Cleared before oeffnen, whose write would otherwise put waiting rows into the file; an open
    // reminder goes too, as its answer would bring a row back.
    m_jetzt.reset();
    m_ausstehend.clear();
    m_tageAusstehend.clear();
    m_offeneErinnerung.reset();
    if (!m_datei.offen())
        oeffnen();
    return m_datei.loeschen();
}

void Aufzeichnung::minuteAbschliessen()
{
    if (m_jetzt && !m_jetzt->leer())
        hinzufuegen(m_ausstehend, *m_jetzt);
    m_jetzt.reset();
}

void Aufzeichnung::schreibenVersuchen()
{
    if (m_datei.pfad().isEmpty()) {
        m_ausstehend.clear();
        m_tageAusstehend.clear();
        return;
    }
    if (!m_datei.offen()) {
        const Verlaufsdatei::Oeffnung o = m_datei.oeffnen(datumAus(tagVon(m_minute, m_versatz)));
        if (!o.beiseite.isEmpty() && m_hinweis)
            m_hinweis(QStringLiteral("Die Verlaufsdatei war beschädigt. Sie wurde beiseitegelegt als\n%1\n"
                                     "und ein neuer Verlauf wurde begonnen.")
                          .arg(o.beiseite));
        if (!o.ok) {
            pausieren(m_datei.fehler());
            return;
        }
    }
    // With nothing waiting, a file that opens again is enough to end the pause below.
    if (!m_ausstehend.empty() || !m_tageAusstehend.empty()) {
        std::vector<Minutenzeile> minuten;
        minuten.reserve(m_ausstehend.size());
        for (const auto& [minute, z] : m_ausstehend)
            minuten.push_back(z);
        std::vector<Tageszusatz> tage;
        for (const auto& [tag, t] : m_tageAusstehend)
            tage.push_back(t);
        if (!m_datei.schreiben(minuten, tage)) {
            pausieren(m_datei.fehler());
            // Opened afresh next time: a folder or file that became
            // writable again is then seen as such.
            m_datei.schliessen();
            return;
        }
        m_ausstehend.clear();
        m_tageAusstehend.clear();
    }
    if (!m_stoerung.isEmpty()) {
        m_stoerung.clear();
        m_protokoll(QStringLiteral("ZEB_LOHA: Der Verlauf wird wieder geschrieben."));
    }
    const Tagnummer heute = tagVon(m_minute, m_versatz);
    // A fold that fails is tried again at the next write, as the day is noted on success only. The
    // first pass of a session folds too, since m_gefaltetAm starts at -1.
    if (heute != m_gefaltetAm && m_datei.falten(heute - kTageMitMinuten))
        m_gefaltetAm = heute;
}

void Aufzeichnung::pausieren(const QString& grund)
{
    // The first reason stands until writing works again, so a failure repeated each minute is
    // logged once.
    if (!m_stoerung.isEmpty())
        return;
    m_stoerung = QStringLiteral("Der Verlauf wird zurzeit nicht geschrieben (%1). Gezählt und erinnert wird weiter; "
                                "die Minuten werden nachgetragen, sobald die Datei wieder beschreibbar ist.")
                     .arg(grund);
    m_protokoll(QStringLiteral("ZEB_LOHA: Verlauf angehalten, gezählt wird weiter: %1").arg(grund));
}

} // namespace verlauf
