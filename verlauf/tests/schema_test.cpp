// A file of an older schema, as an older program wrote it, taken over by
// this one: every row kept, the days' figures as before, the day totals
// there; a file of a newer program left as it is; a step that fails, on a
// full disk or midway through its SQL, leaves the file as it was.
#include "verlauf/ausfuhr.h"
#include "verlaufsim.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sqlite3.h>

#include <QFile>

using namespace verlauf;

namespace {

// Builds a file of version 1 from the text in the test data, then sets
// its version to version (a newer program adds a table of its own).
void alteDateiAnlegen(const QString& pfad, int version = 1)
{
    QFile text(QStringLiteral(ZEB_VERLAUF_DATEN "/verlauf-schema1.sql"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, text.readAll().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (version != 1) {
        // Its own journal mode too, to see that nothing of it changes.
        const QByteArray neuer =
            "PRAGMA journal_mode=DELETE; CREATE TABLE kuenftig(x); PRAGMA user_version=" + QByteArray::number(version);
        ASSERT_EQ(sqlite3_exec(db, neuer.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
}

// The result of a query as text, a line per row.
QByteArray zeilen(sqlite3* db, const char* sql)
{
    QByteArray aus;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        return "Fehler: " + QByteArray(sqlite3_errmsg(db));
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            aus += (i ? "|" : "") + QByteArray(text ? text : "NULL");
        }
        aus += '\n';
    }
    sqlite3_finalize(s);
    return aus;
}

// What a reader of the file finds in it.
struct Inhalt {
    int version = -1;
    QByteArray schema, minuten, tage;
    bool operator==(const Inhalt&) const = default;
};

void PrintTo(const Inhalt& i, std::ostream* os)
{
    *os << "Version " << i.version << "\n" << i.schema.constData() << i.minuten.constData() << i.tage.constData();
}

Inhalt inhalt(const QString& pfad)
{
    Inhalt i;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        i.version = zeilen(db, "PRAGMA user_version").trimmed().toInt();
        i.schema = zeilen(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY name");
        i.minuten = zeilen(db, "SELECT * FROM minuten ORDER BY minute");
        i.tage = zeilen(db, "SELECT * FROM tage ORDER BY tag");
    }
    sqlite3_close(db);
    return i;
}

QByteArray roh(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("fehlt");
}

// The days of the file of version 1, counted by hand from its rows.
struct Tag {
    QDate tag;
    qint64 tasten, klicks, tastenGewichtet, klicksGewichtet;
    int aktiveMinuten, erinnerungen, uebungen, pausen, pausenMinuten, ausMinuten;
};

const Tag kTageDerAltenDatei[] = {
    {{2023, 1, 5}, 40, 5, 80, 5, 2, 1, 1, 0, 0, 0}, // folded into its row
    {{2024, 3, 30}, 80, 4, 160, 4, 2, 0, 0, 0, 0, 0},
    {{2024, 3, 31}, 32, 3, 64, 3, 2, 1, 0, 0, 0, 0}, // summer time begins
    {{2024, 6, 10}, 115, 35, 230, 35, 4, 2, 1, 1, 15, 3},
    {{2024, 6, 11}, 9, 1, 18, 1, 1, 0, 0, 0, 0, 0}, // 00:30 local, still 10 June in UTC
};

void tageWieVorher(const Abfragen& a)
{
    for (const Tag& t : kTageDerAltenDatei) {
        SCOPED_TRACE(t.tag.toString(Qt::ISODate).toStdString());
        const std::vector<Tageswert> tage = a.tage(t.tag, t.tag);
        ASSERT_EQ(tage.size(), 1u) << a.fehler().toStdString();
        const Tageswert& w = tage[0];
        EXPECT_EQ(w.tasten, t.tasten);
        EXPECT_EQ(w.klicks, t.klicks);
        EXPECT_EQ(w.tastenGewichtet, t.tastenGewichtet);
        EXPECT_EQ(w.klicksGewichtet, t.klicksGewichtet);
        EXPECT_EQ(w.aktiveMinuten, t.aktiveMinuten);
        EXPECT_EQ(w.erinnerungen, t.erinnerungen);
        EXPECT_EQ(w.uebungen, t.uebungen);
        EXPECT_EQ(w.pausen, t.pausen);
        EXPECT_EQ(w.pausenMinuten, t.pausenMinuten);
        EXPECT_EQ(w.ausMinuten, t.ausMinuten);
    }
    EXPECT_EQ(a.tage({2024, 6, 9}, {2024, 6, 9}).at(0).tasten, 0);
    EXPECT_EQ(a.ersterTag(), QDate(2023, 1, 5));
}

// A step 2 that breaks off after its first statement.
const char* const kScheiternderSchritt[] = {
    schemaschritte()[0],
    "CREATE TABLE tagessummen(tag INTEGER PRIMARY KEY); INSERT INTO gibt_es_nicht VALUES(1);",
};

struct Uebernahme {
    const char* name;
    int version; // of the file found
    Schemaschritte schritte;
    const char* fehlerEnthaelt; // nullptr: opened and taken over
};

void PrintTo(const Uebernahme& fall, std::ostream* os)
{
    *os << fall.name;
}

class UebernahmeTest : public ::testing::TestWithParam<Uebernahme> {};

TEST_P(UebernahmeTest, OeffnenNimmtDieDateiUeberOderLaesstSieWieSieWar)
{
    const Uebernahme fall = GetParam();
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    ASSERT_NO_FATAL_FAILURE(alteDateiAnlegen(pfad, fall.version));
    const Inhalt vorher = inhalt(pfad);
    const QByteArray vorherRoh = roh(pfad);

    Verlaufsdatei datei(pfad, fall.schritte);
    const Verlaufsdatei::Oeffnung o = datei.oeffnen({2024, 6, 12});
    EXPECT_TRUE(o.beiseite.isEmpty()) << "nothing of it is damaged";
    const Inhalt nachher = inhalt(pfad);
    if (!fall.fehlerEnthaelt) {
        ASSERT_TRUE(o.ok) << datei.fehler().toStdString();
        EXPECT_EQ(nachher.version, kSchemaVersion);
        EXPECT_EQ(nachher.minuten, vorher.minuten);
        EXPECT_EQ(nachher.tage, vorher.tage);
        EXPECT_TRUE(nachher.schema.contains("table|tagessummen|")) << nachher.schema.constData();
        tageWieVorher(Abfragen(datei));
        return;
    }
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(datei.offen());
    EXPECT_TRUE(datei.fehler().contains(QString::fromUtf8(fall.fehlerEnthaelt))) << datei.fehler().toStdString();
    EXPECT_EQ(nachher, vorher);
    if (fall.version > kSchemaVersion) {
        EXPECT_EQ(roh(pfad), vorherRoh) << "a newer program's file is not touched at all";
        return;
    }
    // Tried again by the program's own steps, as the recorder does at the
    // next minute's turn.
    Verlaufsdatei wieder(pfad);
    ASSERT_TRUE(wieder.oeffnen({2024, 6, 12}).ok) << wieder.fehler().toStdString();
    EXPECT_EQ(inhalt(pfad).version, kSchemaVersion);
    tageWieVorher(Abfragen(wieder));
}

INSTANTIATE_TEST_SUITE_P(Schema, UebernahmeTest,
                         ::testing::Values(Uebernahme{"Version1WirdUebernommen", 1, schemaschritte(), nullptr},
                                           Uebernahme{"NeuereVersionBleibtUnberuehrt", kSchemaVersion + 1,
                                                      schemaschritte(), "neueren Programmversion (Schema 3)"},
                                           Uebernahme{"SchrittScheitertMittendrin", 1, kScheiternderSchritt,
                                                      "von Schema 1 auf 2"}),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

// Through the recorder as the program runs it: the older file is taken
// over at start, and what is counted afterwards adds to its days.
TEST(Schema, DasProgrammUebernimmtDieDateiUndZaehltWeiter)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    ASSERT_NO_FATAL_FAILURE(alteDateiAnlegen(pfad));
    VerlaufSim sim(lokal(2024, 6, 11, 7, 59), pfad);
    EXPECT_FALSE(sim.aufzeichnung.pausiert()) << sim.aufzeichnung.stoerung().toStdString();
    EXPECT_EQ(inhalt(pfad).version, kSchemaVersion);
    sim.minute(lokal(2024, 6, 11, 8, 0), 4, 1);
    sim.minute(lokal(2024, 6, 11, 8, 1), 3, 0);
    sim.um(lokal(2024, 6, 11, 8, 2));
    const Tageswert heute = sim.abfragen().tage({2024, 6, 11}, {2024, 6, 11}).at(0);
    EXPECT_EQ(heute.tasten, 9 + 7);
    EXPECT_EQ(heute.klicks, 1 + 1);
    EXPECT_EQ(heute.aktiveMinuten, 1 + 2);
    EXPECT_TRUE(sim.protokoll.isEmpty());
    EXPECT_TRUE(sim.hinweise.isEmpty());
}

TEST(Schema, NeuereDateiPausiertDenVerlaufUndBleibtUnberuehrt)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    ASSERT_NO_FATAL_FAILURE(alteDateiAnlegen(pfad, kSchemaVersion + 1));
    const QByteArray vorher = roh(pfad);
    VerlaufSim sim(lokal(2024, 6, 11, 7, 59), pfad);
    for (int m = 0; m < 3; ++m)
        sim.minute(lokal(2024, 6, 11, 8, m), 5, 0);
    sim.um(lokal(2024, 6, 11, 8, 3));
    EXPECT_TRUE(sim.aufzeichnung.pausiert());
    ASSERT_EQ(sim.protokoll.size(), 1) << "one line, not one per minute it tries again";
    EXPECT_EQ(sim.protokoll[0].toStdString(), "ZEB_LOHA: Verlauf angehalten, gezählt wird weiter: die Datei stammt von "
                                              "einer neueren Programmversion (Schema 3)");
    EXPECT_TRUE(sim.aufzeichnung.stoerung().startsWith(QStringLiteral("Der Verlauf wird zurzeit nicht geschrieben")));
    EXPECT_EQ(sim.monitor.aktivitaet().StundenKeys()[8], 15) << "counting goes on";
    EXPECT_EQ(roh(pfad), vorher);
    EXPECT_TRUE(sim.hinweise.isEmpty()) << "a newer file is not taken for a damaged one";
}

// A full disk while the file is taken over: nothing of the step stays, the
// history pauses, and once there is room the file is taken over and the
// minutes counted meanwhile arrive.
TEST(Schema, VolleFestplatteBeiDerUebernahmeHoltSpaeterNach)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    ASSERT_NO_FATAL_FAILURE(alteDateiAnlegen(pfad));
    const Inhalt vorher = inhalt(pfad);
    // Another reader keeps the journal files in being, so the limit bites
    // on the step's pages and not on opening.
    sqlite3* leser = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &leser), SQLITE_OK);
    ASSERT_EQ(zeilen(leser, "SELECT count(*) FROM minuten"), "9\n");
    {
        Dateigrenze grenze(1024);
        VerlaufSim sim(lokal(2024, 6, 11, 7, 59), pfad);
        ASSERT_TRUE(sim.aufzeichnung.pausiert()) << "the limit never bit";
        EXPECT_TRUE(sim.protokoll.value(0).contains(QStringLiteral("von Schema 1 auf 2")))
            << sim.protokoll.value(0).toStdString();
        sim.minute(lokal(2024, 6, 11, 8, 0), 4, 0);
        sim.um(lokal(2024, 6, 11, 8, 1));
        EXPECT_EQ(inhalt(pfad), vorher);
        grenze.aufheben();
        sim.minute(lokal(2024, 6, 11, 8, 1), 3, 0);
        sim.um(lokal(2024, 6, 11, 8, 2));
        EXPECT_FALSE(sim.aufzeichnung.pausiert()) << sim.aufzeichnung.stoerung().toStdString();
        EXPECT_EQ(sim.protokoll.size(), 2);
        EXPECT_EQ(sim.abfragen().tage({2024, 6, 11}, {2024, 6, 11}).at(0).tasten, 9 + 4 + 3);
    }
    sqlite3_close(leser);
    EXPECT_EQ(inhalt(pfad).version, kSchemaVersion);
}

// Two copies started at once on an older file: one takes it over, the
// other finds it taken over; neither pauses, nothing is counted twice.
TEST(Schema, ZweiKopienUebernehmenDieDateiEinmal)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    ASSERT_NO_FATAL_FAILURE(alteDateiAnlegen(pfad));
    for (bool ohnePause : zweiKopien([&](int k) {
             VerlaufSim sim(lokal(2024, 6, 11, 7, 59), pfad);
             sim.minute(lokal(2024, 6, 11, 8, 0), 1 + k, 0);
             sim.aufzeichnung.beenden();
             return sim.protokoll.isEmpty();
         }))
        EXPECT_TRUE(ohnePause) << "a copy had to pause";
    Verlaufsdatei datei(pfad);
    ASSERT_TRUE(datei.oeffnen({2024, 6, 11}).ok);
    const Abfragen a(datei);
    EXPECT_EQ(a.tage({2024, 6, 10}, {2024, 6, 10}).at(0).tasten, 115);
    const Tageswert heute = a.tage({2024, 6, 11}, {2024, 6, 11}).at(0);
    EXPECT_EQ(heute.tasten, 9 + 1 + 2);
    EXPECT_EQ(heute.aktiveMinuten, 2);
}

// The export reads an older file as it is, without a program that took it
// over first, and leaves it so.
TEST(Schema, AusfuhrLiestDieAlteDateiOhneSieZuAendern)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    ASSERT_NO_FATAL_FAILURE(alteDateiAnlegen(pfad));
    const Inhalt vorher = inhalt(pfad);
    const QString ziel = ordner.filePath("tage.csv");
    ASSERT_EQ(ausfuehren(pfad, {ziel, QDate(2024, 6, 9), QDate(2024, 6, 11), false}, {2024, 6, 12}), 0);
    EXPECT_EQ(roh(ziel).toStdString(),
              "datum,tasten,klicks,tasten_gewichtet,klicks_gewichtet,aktive_minuten,erinnerungen,uebungen,pausen,"
              "pausen_minuten,aus_minuten\n"
              "2024-06-09,0,0,0,0,0,0,0,0,0,0\n"
              "2024-06-10,115,35,230,35,4,2,1,1,15,3\n"
              "2024-06-11,9,1,18,1,1,0,0,0,0,0\n");
    EXPECT_EQ(inhalt(pfad), vorher);
}

} // namespace
