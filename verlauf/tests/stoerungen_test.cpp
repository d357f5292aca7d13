// What the history meets on a real machine, and that counting goes on
// meanwhile and nothing counted is lost: a damaged file, a full disk, a
// read-only folder, a file locked by another program, two copies of the
// program writing at once.
#include "platform/testing/unprivileged.h"
#include "verlaufsim.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace verlauf;

namespace {

// Queries a range of one day, so the first entry is that day; at(0) relies on the query returning
// one.
qint64 tastenAm(VerlaufSim& sim, const QDate& tag)
{
    return sim.abfragen().tage(tag, tag).at(0).tasten;
}

// Minutes 10:00, 10:01, ... of 10 June 2024 with n keys each, then the
// next minute's tick.
void minuten(VerlaufSim& sim, int von, int bis, int n)
{
    // The offset m counts from 10:00 and bis is exclusive: m = 75 would be 11:15.
    for (int m = von; m < bis; ++m)
        sim.minute(lokal(2024, 6, 10, 10 + m / 60, m % 60), n, 0);
    // sim.minute ticks before it puts its input in, so the keys of the last minute still need a
    // later tick to carry them on to the history.
    sim.um(lokal(2024, 6, 10, 10 + bis / 60, bis % 60));
}

struct Beschaedigung {
    const char* name;
    void (*anrichten)(const QString& pfad);
};

void PrintTo(const Beschaedigung& fall, std::ostream* os)
{
    *os << fall.name;
}

void keineDatenbank(const QString& pfad)
{
    // WriteOnly truncates, so a sound database already at this path is replaced whole. Without
    // SQLite's header the first read in quick_check reports SQLITE_NOTADB, which counts as
    // damaged.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
}

void zerstoerteSeite(const QString& pfad)
{
    {
        Verlaufsdatei d(pfad);
        ASSERT_TRUE(d.oeffnen({2024, 6, 9}).ok);
        // Consecutive minutes give distinct keys, so no row is merged into another and the file
        // grows well beyond the page destroyed below.
        std::vector<Minutenzeile> zeilen(3000);
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            zeilen[i].minute = 28'000'000 + qint64(i);
        ASSERT_TRUE(d.schreiben(zeilen, {}));
        // Moves the log into the main file and empties it; otherwise the pages might still be in
        // the log, and the file too short or the damage hidden by a newer copy.
        ASSERT_EQ(sqlite3_exec(d.db(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // The header stays, a page of the table in the middle does not.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The bytes overwritten run from 20480 to 24576, so a file above 32768 bytes has them inside
    // it and the write doesn't merely lengthen it.
    ASSERT_GT(f.size(), 8 * 4096);
    f.seek(5 * 4096);
    f.write(QByteArray(4096, '\xa5'));
}

class Beschaedigt : public ::testing::TestWithParam<Beschaedigung> {};

TEST_P(Beschaedigt, WirdBeiseitegelegtUndEinNeuerVerlaufBegonnen)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    GetParam().anrichten(pfad);
    // Read before the simulation exists, because its constructor already opens the history and
    // renames the damaged file.
    const QByteArray vorher = [&] {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    VerlaufSim sim(lokal(2024, 6, 10, 9, 59), pfad);
    ASSERT_EQ(sim.hinweise.size(), 1);
    EXPECT_TRUE(sim.hinweise[0].contains(QStringLiteral("beschädigt"))) << sim.hinweise[0].toStdString();
    const QString beiseite = pfad + QStringLiteral(".defekt-2024-06-10");
    EXPECT_TRUE(sim.hinweise[0].contains(beiseite));
    QFile alt(beiseite);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), vorher) << "the damaged file is kept as it was";
    EXPECT_FALSE(sim.aufzeichnung.pausiert());

    // Three minutes of four keys make the 12 expected below, all in the new file. The notice count
    // stays at one: starting afresh is reported once and is no pause.
    minuten(sim, 0, 3, 4);
    EXPECT_EQ(tastenAm(sim, {2024, 6, 10}), 12);
    EXPECT_EQ(sim.hinweise.size(), 1);
    EXPECT_TRUE(sim.protokoll.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stoerungen, Beschaedigt,
                         ::testing::Values(Beschaedigung{"KeineDatenbank", keineDatenbank},
                                           Beschaedigung{"PruefungScheitert", zerstoerteSeite}),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

TEST(Stoerungen, ZweiMalBeschaedigtAmSelbenTagUeberschreibtNichts)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    keineDatenbank(pfad);
    {
        // The scope closes the fresh database before it is damaged again, so no open connection or
        // log of it is left when the second copy starts.
        VerlaufSim erste(lokal(2024, 6, 10, 9, 59), pfad);
    }
    keineDatenbank(pfad);
    VerlaufSim zweite(lokal(2024, 6, 10, 11, 0), pfad);
    EXPECT_TRUE(QFileInfo::exists(pfad + ".defekt-2024-06-10"));
    // beiseiteLegen counts up from 2 until a name is free, as its rename would replace an existing
    // file.
    EXPECT_TRUE(QFileInfo::exists(pfad + ".defekt-2024-06-10-2"));
}

TEST(Stoerungen, VolleFestplattePausiertDenVerlaufUndHoltDannNach)
{
    VerlaufSim sim(lokal(2024, 6, 10, 9, 59));
    minuten(sim, 0, 2, 1);
    // The next minute not yet given input; with one key a minute it is also the total expected at
    // the end.
    int minute = 2;
    {
        // Below any page: no transaction and no checkpoint fits any more.
        Dateigrenze grenze(1024);
        minuten(sim, minute, minute + 1, 1);
        ++minute;
        ASSERT_TRUE(sim.aufzeichnung.pausiert()) << "the limit never bit";
        const int angehalten = minute;
        minuten(sim, minute, minute + 10, 1);
        minute += 10;
        EXPECT_EQ(sim.protokoll.size(), 1) << "one line for the whole pause";
        EXPECT_TRUE(sim.protokoll[0].startsWith(QStringLiteral("ZEB_LOHA: Verlauf angehalten")));
        EXPECT_FALSE(sim.aufzeichnung.stoerung().isEmpty());
        // The monitor counts on: all its minutes are in its hour window.
        EXPECT_GE(sim.monitor.aktivitaet().StundenKeys()[10], angehalten - 2);
        // Lifted inside the scope, since the history can only catch up on a tick after the limit
        // is gone; the destructor lifts it again and restores the signal handler.
        grenze.aufheben();
        minuten(sim, minute, minute + 1, 1);
        ++minute;
    }
    EXPECT_FALSE(sim.aufzeichnung.pausiert());
    ASSERT_EQ(sim.protokoll.size(), 2);
    // 2 minutes before the limit, 1 that meets it, 10 during the pause and 1 after make 14. The
    // active minutes must match too, so the held-back ones may not be lumped into one row.
    EXPECT_EQ(tastenAm(sim, {2024, 6, 10}), minute) << "every minute arrived";
    EXPECT_EQ(sim.abfragen().tage({2024, 6, 10}, {2024, 6, 10}).at(0).aktiveMinuten, minute);
}

// A folder only nobody may write: root would pass every check. The folder
// is handed to nobody first, while the test still has root's rights.
class AlsNiemand {
public:
    explicit AlsNiemand(const QString& ordner) : m_uebergeben(uebergeben(ordner)) {}

private:
    static bool uebergeben(const QString& ordner)
    {
        if (::geteuid() != 0)
            return true;
        return ::chown(QFile::encodeName(ordner).constData(), platform::testing::AsUnprivilegedUser::kNobody,
                       platform::testing::AsUnprivilegedUser::kNobody) == 0;
    }
    // Must stay declared before m_niemand: members are initialised in this order, and the chown
    // needs the rights that m_niemand gives up.
    bool m_uebergeben;
    platform::testing::AsUnprivilegedUser m_niemand;
};

// nurDieDatei needs dateiVorher as well, because the chmod of a file that doesn't exist fails the
// test.
struct Schreibschutz {
    const char* name;
    bool dateiVorher; // the file exists before the protection
    bool nurDieDatei; // the file read-only, else the folder
};

void PrintTo(const Schreibschutz& fall, std::ostream* os)
{
    *os << fall.name;
}

class SchreibgeschuetztTest : public ::testing::TestWithParam<Schreibschutz> {};

TEST_P(SchreibgeschuetztTest, PausiertUndSchreibtWiederSobaldErDarf)
{
    const Schreibschutz fall = GetParam();
    QTemporaryDir basis;
    // Declared after basis and so destroyed first: the former rights are back when the temporary
    // folder is removed.
    AlsNiemand als(basis.path());
    const QString ordner = basis.filePath("zustand");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QByteArray ordnerName = QFile::encodeName(ordner);
    const QString pfad = ordner + "/verlauf.sqlite";
    if (fall.dateiVorher) {
        Verlaufsdatei d(pfad);
        ASSERT_TRUE(d.oeffnen({2024, 6, 10}).ok);
        ASSERT_EQ(sqlite3_exec(d.db(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the log files are removed, which must not happen under an open connection.
        // Only the main file remains, so a protected folder leaves SQLite no log to reuse.
        d.schliessen();
        QFile::remove(pfad + "-wal");
        QFile::remove(pfad + "-shm");
    }
    const QByteArray ziel = fall.nurDieDatei ? QFile::encodeName(pfad) : ordnerName;
    // 0500 still lets the folder be entered and read, but nothing be created in it. Missing rights
    // must count as unreachable, not as damage, or the file would be set aside.
    ASSERT_EQ(::chmod(ziel.constData(), fall.nurDieDatei ? 0400 : 0500), 0);

    VerlaufSim sim(lokal(2024, 6, 10, 9, 59), pfad);
    minuten(sim, 0, 3, 2);
    EXPECT_TRUE(sim.aufzeichnung.pausiert());
    ASSERT_EQ(sim.protokoll.size(), 1);
    EXPECT_EQ(sim.monitor.aktivitaet().StundenKeys()[10], 6) << "counting goes on";

    ASSERT_EQ(::chmod(ziel.constData(), fall.nurDieDatei ? 0600 : 0700), 0);
    // The fourth minute brings the tick that tries again; 4 minutes of 2 keys make 8, including
    // the 6 held back.
    minuten(sim, 3, 4, 2);
    EXPECT_FALSE(sim.aufzeichnung.pausiert());
    EXPECT_EQ(tastenAm(sim, {2024, 6, 10}), 8);
}

INSTANTIATE_TEST_SUITE_P(Stoerungen, SchreibgeschuetztTest,
                         ::testing::Values(Schreibschutz{"OrdnerVonAnfang", false, false},
                                           Schreibschutz{"OrdnerMitAlterDatei", true, false},
                                           Schreibschutz{"Datei", true, true}),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

TEST(Stoerungen, GesperrteDateiPausiertOhneZuVerlieren)
{
    VerlaufSim sim(lokal(2024, 6, 10, 9, 59));
    minuten(sim, 0, 1, 3);
    sqlite3* andere = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(sim.aufzeichnung.datei().pfad()).constData(), &andere), SQLITE_OK);
    // Holds the write lock, so the BEGIN IMMEDIATE in schreiben gives up after its busy timeout of
    // 250 ms and the minutes have to wait in memory.
    ASSERT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    minuten(sim, 1, 4, 3);
    EXPECT_TRUE(sim.aufzeichnung.pausiert());
    EXPECT_EQ(sim.protokoll.size(), 1);
    ASSERT_EQ(sqlite3_exec(andere, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(andere);
    minuten(sim, 4, 5, 3);
    EXPECT_FALSE(sim.aufzeichnung.pausiert());
    EXPECT_EQ(tastenAm(sim, {2024, 6, 10}), 15);
}

// Two copies of the program (on two displays) write the same minutes of
// the same file at the same time; each is a process of its own.
void zweiKopienSchreiben(const Pruefpunktgrenzen& grenzen)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    constexpr int kMinuten = 300;
    // The lambda runs in the forked child, so each copy opens its own SQLite connection after the
    // fork; one carried across it must not be used. Its result comes back only as an exit status,
    // hence the bool instead of assertions inside.
    for (bool ohnePause : zweiKopien([&](int k) {
             VerlaufSim sim(lokal(2024, 6, 10, 9, 59), pfad);
             sim.aufzeichnung.datei().setPruefpunktgrenzen(grenzen);
             for (int m = 0; m < kMinuten; ++m)
                 sim.minute(lokal(2024, 6, 10, 10, 0).addSecs(60 * m), 1 + k, 1);
             // No tick follows the last minute, so its input is left for this call to write.
             sim.aufzeichnung.beenden();
             return !sim.aufzeichnung.pausiert();
         }))
        EXPECT_TRUE(ohnePause) << "a copy had to pause";
    Verlaufsdatei d(pfad);
    ASSERT_TRUE(d.oeffnen({2024, 6, 10}).ok);
    Abfragen a(d);
    const auto zeilen = a.minuten({2024, 6, 10}, {2024, 6, 10});
    // Both copies write the same 300 keys, and the upsert adds them up: 300 rows, not 600, each
    // with 1 + 2 keys and 1 + 1 clicks.
    ASSERT_EQ(zeilen.size(), std::size_t(kMinuten));
    for (const Minutenzeile& z : zeilen) {
        EXPECT_EQ(z.tasten, 3);
        EXPECT_EQ(z.klicks, 2);
    }
    // The update trigger takes the old row off the day's totals before adding the new one, so a
    // minute written by both copies counts as active once.
    EXPECT_EQ(a.tage({2024, 6, 10}, {2024, 6, 10}).at(0).aktiveMinuten, kMinuten);
}

TEST(Stoerungen, ZweiKopienVerlierenNichtsVoneinander)
{
    zweiKopienSchreiben({});
}

// Each copy's checkpoints meet the other's writes and checkpoints.
TEST(Stoerungen, ZweiKopienMitHaeufigenPruefpunkten)
{
    // From 20 pages of log a checkpoint begins in the background, from 80 the writer runs it
    // itself unless one is under way. After an attempt at 25 pages the next waits for 27, a tenth
    // of 20 more.
    zweiKopienSchreiben({.imHintergrund = 20, .aufDemSchreiber = 80});
}

} // namespace
