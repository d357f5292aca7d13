#include "verlauf/abfragen.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace verlauf {

namespace {

// The minutes of local days [?1, ?2]: the UTC range keeps the primary key
// in use, the day of each row decides.
#define ZEB_TAGE_BEREICH                                                                                               \
    " minute >= ?1 * 1440 - 840 AND minute < (?2 + 1) * 1440 + 840 AND (minute + versatz) / 1440 BETWEEN ?1 AND ?2 "

// The day totals of the minutes beside the day rows (pauses, folded minutes).
const char* const kTage =
    "SELECT tag, sum(tasten), sum(tasten_gewichtet), sum(klicks), sum(klicks_gewichtet), sum(aktive_minuten), "
    "sum(erinnerungen), sum(uebungen), sum(pausen), sum(pausen_minuten), sum(aus_minuten) FROM ("
    " SELECT tag, tasten, tasten_gewichtet, klicks, klicks_gewichtet, aktive_minuten, erinnerungen, uebungen,"
    " 0 AS pausen, 0 AS pausen_minuten, 0 AS aus_minuten FROM tagessummen WHERE tag BETWEEN ?1 AND ?2"
    " UNION ALL"
    " SELECT tag, tasten, tasten_gewichtet, klicks, klicks_gewichtet, aktive_minuten, erinnerungen, uebungen,"
    " pausen, pausen_minuten, aus_minuten FROM tage WHERE tag BETWEEN ?1 AND ?2"
    ") GROUP BY tag";

const char* const kStunden = "SELECT (minute + versatz) / 60, versatz, sum(tasten), sum(tasten_gewichtet), "
                             "sum(klicks), sum(klicks_gewichtet) FROM minuten WHERE" ZEB_TAGE_BEREICH
                             "GROUP BY (minute + versatz) / 60, versatz";

const char* const kErinnerungen = "SELECT minute, versatz, erinnerungen, uebungen FROM minuten WHERE" ZEB_TAGE_BEREICH
                                  "AND erinnerungen != 0 ORDER BY minute";

const char* const kMinuten = "SELECT minute, versatz, tasten, tasten_gewichtet, klicks, klicks_gewichtet, "
                             "erinnerungen, uebungen, aus FROM minuten WHERE" ZEB_TAGE_BEREICH "ORDER BY minute";

#undef ZEB_TAGE_BEREICH

// A prepared query with the first and last local day bound as ?1 and ?2
// (a query without them ignores them).
class Abfrage {
public:
    Abfrage(sqlite3* db, const char* sql, Tagnummer von, Tagnummer bis, QString& fehler) : m_db(db), m_fehler(fehler)
    {
        if (!db) {
            fehler = QStringLiteral("nicht geöffnet");
            return;
        }
        if (sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr) != SQLITE_OK) {
            fehler = QString::fromUtf8(sqlite3_errmsg(db));
            return;
        }
        sqlite3_bind_int64(m_s, 1, von);
        sqlite3_bind_int64(m_s, 2, bis);
    }
    ~Abfrage() { sqlite3_finalize(m_s); }
    Abfrage(const Abfrage&) = delete;
    Abfrage& operator=(const Abfrage&) = delete;

    bool naechste()
    {
        if (!m_s)
            return false;
        const int rc = sqlite3_step(m_s);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            m_fehler = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    qint64 zahl(int spalte) const { return sqlite3_column_int64(m_s, spalte); }
    int klein(int spalte) const { return sqlite3_column_int(m_s, spalte); }
    bool istNull(int spalte) const { return sqlite3_column_type(m_s, spalte) == SQLITE_NULL; }

private:
    sqlite3* m_db;
    QString& m_fehler;
    sqlite3_stmt* m_s = nullptr;
};

} // namespace

Tageswert& Tageswert::operator+=(const Tageswert& b)
{
    tasten += b.tasten;
    tastenGewichtet += b.tastenGewichtet;
    klicks += b.klicks;
    klicksGewichtet += b.klicksGewichtet;
    aktiveMinuten += b.aktiveMinuten;
    erinnerungen += b.erinnerungen;
    uebungen += b.uebungen;
    pausen += b.pausen;
    pausenMinuten += b.pausenMinuten;
    ausMinuten += b.ausMinuten;
    return *this;
}

QDate kalenderBeginn(const QDate& heute)
{
    return heute.addDays(-(heute.dayOfWeek() - 1)).addDays(-52 * 7);
}

std::vector<Tageswert> Abfragen::tage(const QDate& von, const QDate& bis) const
{
    m_fehler.clear();
    std::vector<Tageswert> ergebnis;
    if (!von.isValid() || !bis.isValid() || bis < von)
        return ergebnis;
    const Tagnummer erster = tagnummer(von);
    ergebnis.resize(static_cast<std::size_t>(tagnummer(bis) - erster + 1));
    for (std::size_t i = 0; i < ergebnis.size(); ++i)
        ergebnis[i].tag = von.addDays(qint64(i));
    Abfrage a(m_datei.db(), kTage, erster, tagnummer(bis), m_fehler);
    while (a.naechste()) {
        const qint64 i = a.zahl(0) - erster;
        if (i < 0 || i >= qint64(ergebnis.size()))
            continue;
        Tageswert& t = ergebnis[std::size_t(i)];
        t.tasten = a.zahl(1);
        t.tastenGewichtet = a.zahl(2);
        t.klicks = a.zahl(3);
        t.klicksGewichtet = a.zahl(4);
        t.aktiveMinuten = a.klein(5);
        t.erinnerungen = a.klein(6);
        t.uebungen = a.klein(7);
        t.pausen = a.klein(8);
        t.pausenMinuten = a.klein(9);
        t.ausMinuten = a.klein(10);
    }
    return ergebnis;
}

std::vector<Stundenwert> Abfragen::stunden(const QDate& tag, const QTimeZone& zone) const
{
    m_fehler.clear();
    // The hours the clock showed that day, by their UTC beginning.
    std::map<UtcMinute, Stundenwert> nachBeginn;
    const QDateTime anfang(tag, QTime(0, 0), zone);
    const QDateTime ende(tag.addDays(1), QTime(0, 0), zone);
    for (QDateTime t = anfang; t.isValid() && t < ende; t = t.addSecs(3600)) {
        Stundenwert s;
        s.beginn = t.toSecsSinceEpoch() / 60;
        s.versatz = zone.offsetFromUtc(t) / 60;
        s.stunde = t.time().hour();
        nachBeginn.emplace(s.beginn, s);
    }
    const Tagnummer n = tagnummer(tag);
    Abfrage a(m_datei.db(), kStunden, n, n, m_fehler);
    while (a.naechste()) {
        const qint64 lokaleStunde = a.zahl(0);
        const int versatz = a.klein(1);
        const UtcMinute beginn = lokaleStunde * 60 - versatz;
        auto [it, neu] = nachBeginn.try_emplace(beginn);
        Stundenwert& s = it->second;
        if (neu) {
            s.beginn = beginn;
            s.versatz = versatz;
            s.stunde = int(lokaleStunde % 24);
        }
        s.tasten += a.zahl(2);
        s.tastenGewichtet += a.zahl(3);
        s.klicks += a.zahl(4);
        s.klicksGewichtet += a.zahl(5);
    }
    std::vector<Stundenwert> ergebnis;
    ergebnis.reserve(nachBeginn.size());
    for (const auto& [beginn, s] : nachBeginn)
        ergebnis.push_back(s);
    return ergebnis;
}

std::vector<Erinnerungsmarke> Abfragen::erinnerungen(const QDate& tag) const
{
    m_fehler.clear();
    std::vector<Erinnerungsmarke> ergebnis;
    const Tagnummer n = tagnummer(tag);
    Abfrage a(m_datei.db(), kErinnerungen, n, n, m_fehler);
    while (a.naechste()) {
        const int arten = a.klein(2);
        const int uebungen = a.klein(3);
        for (int bit : {kPauseBit, kUebungBit, kGrenzeBit})
            if (arten & bit)
                ergebnis.push_back({a.zahl(0), a.klein(1), bit, (uebungen & bit) != 0});
    }
    return ergebnis;
}

std::vector<Minutenzeile> Abfragen::minuten(const QDate& von, const QDate& bis) const
{
    m_fehler.clear();
    std::vector<Minutenzeile> ergebnis;
    Abfrage a(m_datei.db(), kMinuten, tagnummer(von), tagnummer(bis), m_fehler);
    while (a.naechste()) {
        Minutenzeile z;
        z.minute = a.zahl(0);
        z.versatz = a.klein(1);
        z.tasten = a.zahl(2);
        z.tastenGewichtet = a.zahl(3);
        z.klicks = a.zahl(4);
        z.klicksGewichtet = a.zahl(5);
        z.erinnerungen = a.klein(6);
        z.uebungen = a.klein(7);
        z.aus = a.klein(8) != 0;
        ergebnis.push_back(z);
    }
    return ergebnis;
}

QDate Abfragen::ersterTag() const
{
    m_fehler.clear();
    // Each side of the union uses its primary key, the minutes' day by its
    // first row.
    Abfrage a(m_datei.db(),
              "SELECT min(t) FROM (SELECT (SELECT (minute + versatz) / 1440 FROM minuten ORDER BY minute LIMIT 1) AS t "
              "UNION ALL SELECT min(tag) FROM tage) WHERE t IS NOT NULL",
              0, 0, m_fehler);
    if (!a.naechste() || a.istNull(0))
        return {};
    return datumAus(a.zahl(0));
}

std::vector<Tageswert> Abfragen::kalender(const QDate& heute) const
{
    return tage(kalenderBeginn(heute), heute);
}

std::vector<Tageswert> Abfragen::letzteTage(const QDate& heute, int anzahl) const
{
    return tage(heute.addDays(-(anzahl - 1)), heute);
}

Summen Abfragen::summen(const QDate& heute) const
{
    Summen s;
    const QDate monatsErster(heute.year(), heute.month(), 1);
    const QDate montag = heute.addDays(-(heute.dayOfWeek() - 1));
    const std::vector<Tageswert> tage = this->tage(std::min(monatsErster, montag), heute);
    for (const Tageswert& t : tage) {
        if (t.tag >= montag)
            s.woche += t;
        if (t.tag >= monatsErster)
            s.monat += t;
        if (t.tag == heute)
            s.tag += t;
    }
    s.tag.tag = heute;
    s.woche.tag = montag;
    s.monat.tag = monatsErster;
    return s;
}

} // namespace verlauf
