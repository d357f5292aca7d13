#include "verlauf/verlaufsdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace verlauf {

namespace {

constexpr qint64 kJulianischerTagEpoche = 2440588; // 1970-01-01

// Offsets lie within ±14 hours: a UTC range this many minutes wider than a
// local day holds every minute of it.
constexpr qint64 kVersatzRand = 14 * 60;

// The reminders of a minute are bits (ErinnerungsBit); a day counts them.
#define ZEB_VERLAUF_BITS(x) "((" x " & 1) + ((" x " >> 1) & 1) + ((" x " >> 2) & 1))"

// Another copy writing holds the lock for about a millisecond; much longer
// means something is wrong, and the tick must not stand still for it.
constexpr int kWarteMs = 250;

// Version 1: the minutes and the days.
const char* const kSchema1 = R"sql(
CREATE TABLE IF NOT EXISTS minuten(
    minute INTEGER PRIMARY KEY,
    versatz INTEGER NOT NULL,
    tasten INTEGER NOT NULL DEFAULT 0,
    tasten_gewichtet INTEGER NOT NULL DEFAULT 0,
    klicks INTEGER NOT NULL DEFAULT 0,
    klicks_gewichtet INTEGER NOT NULL DEFAULT 0,
    erinnerungen INTEGER NOT NULL DEFAULT 0,
    uebungen INTEGER NOT NULL DEFAULT 0,
    aus INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tage(
    tag INTEGER PRIMARY KEY,
    tasten INTEGER NOT NULL DEFAULT 0,
    tasten_gewichtet INTEGER NOT NULL DEFAULT 0,
    klicks INTEGER NOT NULL DEFAULT 0,
    klicks_gewichtet INTEGER NOT NULL DEFAULT 0,
    aktive_minuten INTEGER NOT NULL DEFAULT 0,
    erinnerungen INTEGER NOT NULL DEFAULT 0,
    uebungen INTEGER NOT NULL DEFAULT 0,
    pausen INTEGER NOT NULL DEFAULT 0,
    pausen_minuten INTEGER NOT NULL DEFAULT 0,
    aus_minuten INTEGER NOT NULL DEFAULT 0
);
)sql";

// A local day's totals from its minutes, named as the day rows name them.
#define ZEB_TAGESSUMMEN_AUS_MINUTEN                                                                                    \
    "SELECT (minute + versatz) / 1440 AS tag, sum(tasten) AS tasten, sum(tasten_gewichtet) AS tasten_gewichtet, "      \
    "sum(klicks) AS klicks, sum(klicks_gewichtet) AS klicks_gewichtet, sum(tasten + klicks > 0) AS aktive_minuten, "   \
    "sum(" ZEB_VERLAUF_BITS("erinnerungen") ") AS erinnerungen, sum(" ZEB_VERLAUF_BITS("uebungen") ") AS uebungen "    \
                                                                                                   "FROM minuten "

// How a day row takes totals in (INSERT ... ON CONFLICT(tag) DO UPDATE SET).
#define ZEB_SUMMEN_DAZU                                                                                                \
    "tasten = tasten + excluded.tasten, tasten_gewichtet = tasten_gewichtet + excluded.tasten_gewichtet, "             \
    "klicks = klicks + excluded.klicks, klicks_gewichtet = klicks_gewichtet + excluded.klicks_gewichtet, "             \
    "aktive_minuten = aktive_minuten + excluded.aktive_minuten, erinnerungen = erinnerungen + excluded.erinnerungen, " \
    "uebungen = uebungen + excluded.uebungen"

// What the minute row z ("NEW" or "OLD") adds to (vorzeichen "") or takes
// from ("-") the totals of its day, as ZEB_TAGESSUMMEN_AUS_MINUTEN counts.
std::string minuteZumTag(const std::string& z, const std::string& vorzeichen)
{
    const auto wert = [&](const std::string& ausdruck) { return ", " + vorzeichen + "(" + ausdruck + ")"; };
    const auto bits = [&](const std::string& spalte) {
        std::string ausdruck = ZEB_VERLAUF_BITS("@");
        for (std::size_t i; (i = ausdruck.find('@')) != std::string::npos;)
            ausdruck.replace(i, 1, z + '.' + spalte);
        return wert(ausdruck);
    };
    return "INSERT INTO tagessummen VALUES((" + z + ".minute + " + z + ".versatz) / 1440" + wert(z + ".tasten") +
           wert(z + ".tasten_gewichtet") + wert(z + ".klicks") + wert(z + ".klicks_gewichtet") +
           wert(z + ".tasten + " + z + ".klicks > 0") + bits("erinnerungen") + bits("uebungen") +
           ") ON CONFLICT(tag) DO UPDATE SET " ZEB_SUMMEN_DAZU ";\n";
}

// Version 2: the totals of each day with minutes, kept up to date by the
// file itself as minutes are written, changed, folded or removed (by two
// copies at once too), so that the calendar and the export read a row per
// day instead of summing every minute of a year.
const char* const kTagessummen = R"sql(
CREATE TABLE tagessummen(
    tag INTEGER PRIMARY KEY,
    tasten INTEGER NOT NULL DEFAULT 0,
    tasten_gewichtet INTEGER NOT NULL DEFAULT 0,
    klicks INTEGER NOT NULL DEFAULT 0,
    klicks_gewichtet INTEGER NOT NULL DEFAULT 0,
    aktive_minuten INTEGER NOT NULL DEFAULT 0,
    erinnerungen INTEGER NOT NULL DEFAULT 0,
    uebungen INTEGER NOT NULL DEFAULT 0
);
INSERT INTO tagessummen )sql" ZEB_TAGESSUMMEN_AUS_MINUTEN "GROUP BY 1;\n";

const std::string& schema2()
{
    static const std::string sql =
        kTagessummen +
        ("CREATE TRIGGER minute_neu AFTER INSERT ON minuten BEGIN\n" + minuteZumTag("NEW", "") + "END;\n") +
        ("CREATE TRIGGER minute_geaendert AFTER UPDATE ON minuten BEGIN\n" + minuteZumTag("OLD", "-") +
         minuteZumTag("NEW", "") + "END;\n") +
        ("CREATE TRIGGER minute_weg AFTER DELETE ON minuten BEGIN\n" + minuteZumTag("OLD", "-") + "END;\n");
    return sql;
}

// Read from a file of version 1 without changing it: its day totals are
// summed from the minutes.
const char* const kTagessummenAusMinuten = "CREATE TEMP VIEW tagessummen AS " ZEB_TAGESSUMMEN_AUS_MINUTEN "GROUP BY 1";

const char* const kMinuteSchreiben = R"sql(
INSERT INTO minuten(minute, versatz, tasten, tasten_gewichtet, klicks, klicks_gewichtet, erinnerungen, uebungen, aus)
VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)
ON CONFLICT(minute) DO UPDATE SET
    tasten = tasten + excluded.tasten,
    tasten_gewichtet = tasten_gewichtet + excluded.tasten_gewichtet,
    klicks = klicks + excluded.klicks,
    klicks_gewichtet = klicks_gewichtet + excluded.klicks_gewichtet,
    erinnerungen = erinnerungen | excluded.erinnerungen,
    uebungen = uebungen | excluded.uebungen,
    aus = aus | excluded.aus
)sql";

const char* const kTagSchreiben = R"sql(
INSERT INTO tage(tag, pausen, pausen_minuten, aus_minuten) VALUES(?1, ?2, ?3, ?4)
ON CONFLICT(tag) DO UPDATE SET
    pausen = pausen + excluded.pausen,
    pausen_minuten = pausen_minuten + excluded.pausen_minuten,
    aus_minuten = aus_minuten + excluded.aus_minuten
)sql";

const char* const kFalten = "INSERT INTO tage(tag, tasten, tasten_gewichtet, klicks, klicks_gewichtet, aktive_minuten, "
                            "erinnerungen, uebungen) " ZEB_TAGESSUMMEN_AUS_MINUTEN
                            "WHERE minute < ?2 AND (minute + versatz) / 1440 < ?1 GROUP BY 1 "
                            "ON CONFLICT(tag) DO UPDATE SET " ZEB_SUMMEN_DAZU;

const char* const kFaltenLoeschen = "DELETE FROM minuten WHERE minute < ?2 AND (minute + versatz) / 1440 < ?1";

// A statement run once, finalised however it ends.
struct Anweisung {
    sqlite3_stmt* s = nullptr;
    Anweisung(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Anweisung() { sqlite3_finalize(s); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;
};

QString neuereVersion(int version)
{
    return QStringLiteral("die Datei stammt von einer neueren Programmversion (Schema %1)").arg(version);
}

bool istBeschaedigt(int code)
{
    const int basis = code & 0xff;
    return basis == SQLITE_NOTADB || basis == SQLITE_CORRUPT;
}

} // namespace

Schemaschritte schemaschritte()
{
    static const char* const schritte[] = {kSchema1, schema2().c_str()};
    static_assert(std::size(schritte) == kSchemaVersion);
    return schritte;
}

Tagnummer tagnummer(const QDate& tag)
{
    return tag.toJulianDay() - kJulianischerTagEpoche;
}

QDate datumAus(Tagnummer tag)
{
    return QDate::fromJulianDay(tag + kJulianischerTagEpoche);
}

QString standardPfad()
{
    QString basis = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(basis))
        basis = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(basis + QStringLiteral("/zeb-lockerhand/verlauf.sqlite"));
}

Verlaufsdatei::Verlaufsdatei(QString pfad, Schemaschritte schritte) : m_pfad(std::move(pfad)), m_schritte(schritte) {}

Verlaufsdatei::~Verlaufsdatei()
{
    schliessen();
}

void Verlaufsdatei::schliessen()
{
    // Closed last, the writer's connection puts what is left of the log into
    // the file and removes it.
    m_pruefpunkt.abwarten();
    m_walSeiten = 0;
    m_letzterVersuch = 0;
    for (sqlite3_stmt** a : {&m_minute, &m_tag, &m_falten, &m_faltenLoeschen}) {
        sqlite3_finalize(*a);
        *a = nullptr;
    }
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Verlaufsdatei::fehlerMerken(const char* was)
{
    m_fehler = QString::fromUtf8(was);
    if (m_db)
        m_fehler += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db));
}

bool Verlaufsdatei::ausfuehren(const char* sql)
{
    char* meldung = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &meldung);
    if (rc != SQLITE_OK) {
        m_fehler = QString::fromUtf8(meldung ? meldung : sqlite3_errstr(rc));
        sqlite3_free(meldung);
        return false;
    }
    return true;
}

Verlaufsdatei::Oeffnung Verlaufsdatei::oeffnen(const QDate& heute)
{
    Oeffnung ergebnis;
    if (m_db) {
        ergebnis.ok = true;
        return ergebnis;
    }
    const Befund befund = aufmachen();
    if (befund == Befund::Gesund) {
        ergebnis.ok = true;
        return ergebnis;
    }
    if (befund == Befund::Unerreichbar)
        return ergebnis;
    const QString grund = m_fehler;
    schliessen();
    if (!beiseiteLegen(heute, ergebnis.beiseite))
        return ergebnis;
    ergebnis.ok = aufmachen() == Befund::Gesund;
    if (!ergebnis.ok)
        schliessen();
    return ergebnis;
}

bool Verlaufsdatei::oeffnenZumLesen()
{
    if (m_db)
        return true;
    if (sqlite3_open_v2(QFile::encodeName(m_pfad).constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        fehlerMerken("Öffnen");
        schliessen();
        return false;
    }
    sqlite3_busy_timeout(m_db, kWarteMs);
    int version = 0;
    if (!versionVertraeglich(version)) {
        schliessen();
        return false;
    }
    // The temporary view lives in this connection only, the file stays as it is.
    if (version == 1 && !ausfuehren(kTagessummenAusMinuten)) {
        schliessen();
        return false;
    }
    return true;
}

Verlaufsdatei::Befund Verlaufsdatei::aufmachen()
{
    const QFileInfo info(m_pfad);
    const QString ordner = info.absolutePath();
    if (!QFileInfo(ordner).isDir()) {
        if (!QDir().mkpath(ordner)) {
            m_fehler = QStringLiteral("Ordner %1 lässt sich nicht anlegen").arg(ordner);
            return Befund::Unerreichbar;
        }
        ::chmod(QFile::encodeName(ordner).constData(), 0700);
    }
    // Created here with the user's rights alone; SQLite gives its journal
    // files the mode of the database.
    const QByteArray datei = QFile::encodeName(m_pfad);
    const int fd = ::open(datei.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_fehler = QStringLiteral("%1: %2").arg(m_pfad, QString::fromLocal8Bit(std::strerror(errno)));
        return Befund::Unerreichbar;
    }
    ::close(fd);

    int rc = sqlite3_open_v2(datei.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        fehlerMerken("Öffnen");
        schliessen();
        return Befund::Unerreichbar;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kWarteMs);
    // In place of SQLite's checkpoint at the commit, which would run on the
    // program's main thread: the log's size is kept, and a checkpoint is
    // begun after the commit where it is due.
    sqlite3_wal_hook(
        m_db,
        [](void* seiten, sqlite3*, const char*, int n) {
            *static_cast<int*>(seiten) = n;
            return SQLITE_OK;
        },
        &m_walSeiten);
    // A minute's write touches a few pages; the default cache of 2 MB would
    // only fill with what the check at start read once, and stay resident.
    ausfuehren("PRAGMA cache_size=-128");

    {
        // The first read of the header tells a file that is no database.
        Anweisung pruefung(m_db, "PRAGMA quick_check");
        rc = pruefung.s ? sqlite3_step(pruefung.s) : sqlite3_errcode(m_db);
        if (istBeschaedigt(rc) || (rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(
                                                           sqlite3_column_text(pruefung.s, 0))) != "ok")) {
            fehlerMerken("Prüfung");
            return Befund::Beschaedigt;
        }
        if (rc != SQLITE_ROW) {
            fehlerMerken("Prüfung");
            schliessen();
            return Befund::Unerreichbar;
        }
    }
    // A file of a newer program is left exactly as it is, its journal mode too.
    int version = 0;
    if (!versionVertraeglich(version)) {
        schliessen();
        return Befund::Unerreichbar;
    }
    if (!ausfuehren("PRAGMA journal_mode=WAL") || !ausfuehren("PRAGMA synchronous=NORMAL") || !schemaNachziehen()) {
        const bool kaputt = istBeschaedigt(sqlite3_extended_errcode(m_db));
        if (!kaputt)
            schliessen();
        return kaputt ? Befund::Beschaedigt : Befund::Unerreichbar;
    }
    // The fold too runs at a minute's turn, once a day: compiling it with
    // the triggers it sets off took longer than the fold itself.
    const std::pair<const char*, sqlite3_stmt**> anweisungen[] = {{kMinuteSchreiben, &m_minute},
                                                                  {kTagSchreiben, &m_tag},
                                                                  {kFalten, &m_falten},
                                                                  {kFaltenLoeschen, &m_faltenLoeschen}};
    if (!std::all_of(std::begin(anweisungen), std::end(anweisungen), [this](const auto& a) {
            return sqlite3_prepare_v3(m_db, a.first, -1, SQLITE_PREPARE_PERSISTENT, a.second, nullptr) == SQLITE_OK;
        })) {
        fehlerMerken("Vorbereiten");
        schliessen();
        return Befund::Unerreichbar;
    }
    return Befund::Gesund;
}

bool Verlaufsdatei::versionLesen(int& version)
{
    Anweisung frage(m_db, "PRAGMA user_version");
    if (!frage.s || sqlite3_step(frage.s) != SQLITE_ROW) {
        fehlerMerken("Version");
        return false;
    }
    version = sqlite3_column_int(frage.s, 0);
    return true;
}

bool Verlaufsdatei::versionVertraeglich(int& version)
{
    if (!versionLesen(version))
        return false;
    if (version > int(m_schritte.size())) {
        m_fehler = neuereVersion(version);
        return false;
    }
    return true;
}

bool Verlaufsdatei::schemaNachziehen()
{
    const int ziel = int(m_schritte.size());
    int version = 0;
    if (!versionLesen(version))
        return false;
    while (version < ziel) {
        if (!ausfuehren("BEGIN IMMEDIATE"))
            return false;
        // Another copy of the program may have taken the file over since.
        if (!versionLesen(version))
            return abbrechen();
        if (version >= ziel) {
            if (!ausfuehren("COMMIT"))
                return abbrechen();
            break;
        }
        const QByteArray setzen = "PRAGMA user_version=" + QByteArray::number(version + 1);
        if (!ausfuehren(m_schritte[std::size_t(version)]) || !ausfuehren(setzen.constData()) || !ausfuehren("COMMIT")) {
            // A new file's tables are no taking over; the reason alone says enough.
            if (version > 0)
                m_fehler = QStringLiteral("die Datei lässt sich nicht von Schema %1 auf %2 umstellen: %3")
                               .arg(version)
                               .arg(version + 1)
                               .arg(m_fehler);
            return abbrechen();
        }
        ++version;
    }
    if (version > ziel) {
        m_fehler = neuereVersion(version);
        return false;
    }
    return true;
}

bool Verlaufsdatei::beiseiteLegen(const QDate& heute, QString& ziel)
{
    const QString basis = m_pfad + QStringLiteral(".defekt-") + heute.toString(Qt::ISODate);
    ziel = basis;
    for (int n = 2; QFileInfo::exists(ziel); ++n)
        ziel = basis + u'-' + QString::number(n);
    if (::rename(QFile::encodeName(m_pfad).constData(), QFile::encodeName(ziel).constData()) != 0) {
        m_fehler = QStringLiteral("%1 lässt sich nicht beiseitelegen: %2")
                       .arg(m_pfad, QString::fromLocal8Bit(std::strerror(errno)));
        ziel.clear();
        return false;
    }
    // A journal left beside the damaged file belongs to it, not to the new one.
    for (const char* anhang : {"-wal", "-shm"}) {
        const QString alt = m_pfad + QLatin1String(anhang);
        if (QFileInfo::exists(alt))
            ::rename(QFile::encodeName(alt).constData(), QFile::encodeName(ziel + QLatin1String(anhang)).constData());
    }
    return true;
}

bool Verlaufsdatei::abbrechen()
{
    const QString fehler = m_fehler;
    if (!sqlite3_get_autocommit(m_db))
        ausfuehren("ROLLBACK");
    m_fehler = fehler;
    return false;
}

bool Verlaufsdatei::schreiben(const std::vector<Minutenzeile>& minuten, const std::vector<Tageszusatz>& tage)
{
    if (!m_db) {
        m_fehler = QStringLiteral("nicht geöffnet");
        return false;
    }
    if (!ausfuehren("BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    for (const Minutenzeile& z : minuten) {
        sqlite3_bind_int64(m_minute, 1, z.minute);
        sqlite3_bind_int(m_minute, 2, z.versatz);
        sqlite3_bind_int64(m_minute, 3, z.tasten);
        sqlite3_bind_int64(m_minute, 4, z.tastenGewichtet);
        sqlite3_bind_int64(m_minute, 5, z.klicks);
        sqlite3_bind_int64(m_minute, 6, z.klicksGewichtet);
        sqlite3_bind_int(m_minute, 7, z.erinnerungen);
        sqlite3_bind_int(m_minute, 8, z.uebungen);
        sqlite3_bind_int(m_minute, 9, z.aus ? 1 : 0);
        ok = sqlite3_step(m_minute) == SQLITE_DONE;
        sqlite3_reset(m_minute);
        if (!ok)
            break;
    }
    for (const Tageszusatz& t : tage) {
        if (!ok)
            break;
        sqlite3_bind_int64(m_tag, 1, t.tag);
        sqlite3_bind_int(m_tag, 2, t.pausen);
        sqlite3_bind_int(m_tag, 3, t.pausenMinuten);
        sqlite3_bind_int(m_tag, 4, t.ausMinuten);
        ok = sqlite3_step(m_tag) == SQLITE_DONE;
        sqlite3_reset(m_tag);
    }
    if (ok && ausfuehren("COMMIT")) {
        pruefpunktWennFaellig();
        return true;
    }
    fehlerMerken("Schreiben");
    return abbrechen();
}

void Verlaufsdatei::pruefpunktWennFaellig()
{
    const int seiten = m_walSeiten;
    if (seiten < m_grenzen.imHintergrund) {
        m_letzterVersuch = 0;
        return;
    }
    if (m_pruefpunkt.laeuft())
        return;
    if (seiten >= m_grenzen.aufDemSchreiber) {
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        ++m_aufDemSchreiber;
        return;
    }
    // One that left pages behind (a reader on an older state, another
    // copy's checkpoint) is tried again once the log has grown a little, not
    // at every minute.
    if (m_letzterVersuch > 0 && seiten < m_letzterVersuch + m_grenzen.imHintergrund / 10)
        return;
    if (m_pruefpunkt.beginnen(sqlite3_db_filename(m_db, "main")))
        m_letzterVersuch = seiten;
}

bool Verlaufsdatei::falten(Tagnummer vor)
{
    if (!m_db)
        return false;
    if (!ausfuehren("BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    for (sqlite3_stmt* a : {m_falten, m_faltenLoeschen}) {
        sqlite3_bind_int64(a, 1, vor);
        sqlite3_bind_int64(a, 2, vor * 1440 + kVersatzRand);
        ok = sqlite3_step(a) == SQLITE_DONE;
        sqlite3_reset(a);
        if (!ok)
            break;
    }
    if (ok && ausfuehren("COMMIT")) {
        pruefpunktWennFaellig();
        return true;
    }
    fehlerMerken("Falten");
    return abbrechen();
}

bool Verlaufsdatei::loeschen()
{
    if (!m_db)
        return false;
    // The truncating checkpoint below would find its lock taken.
    m_pruefpunkt.abwarten();
    if (ausfuehren("BEGIN IMMEDIATE; DELETE FROM minuten; DELETE FROM tage; COMMIT")) {
        // The freed pages go back, so nothing of the old history stays readable in the file.
        ausfuehren("VACUUM");
        ausfuehren("PRAGMA wal_checkpoint(TRUNCATE)");
        return true;
    }
    return abbrechen();
}

} // namespace verlauf
