// The write-ahead log is copied into the file on a thread of its own, not
// in a minute's write on the main thread: it is emptied after enough
// minutes, a checkpoint that is held up or fails loses nothing and does not
// pause the history, the log stays bounded where checkpoints keep failing,
// and closing waits for a checkpoint that runs and leaves no log behind.
#include "platform/testing/warten.h"
#include "verlaufsim.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <future>
#include <memory>
#include <ostream>
#include <sqlite3.h>
#include <utility>

using namespace verlauf;
using platform::testing::waitUntil;

namespace {

constexpr Pruefpunktgrenzen kKlein{.imHintergrund = 40, .aufDemSchreiber = 200};

qint64 tastenAm(VerlaufSim& sim, const QDate& tag)
{
    return sim.abfragen().tage(tag, tag).at(0).tasten;
}

// Minute m after 8:00 on 10 June 2024 with one key; the checkpoint it
// begins runs to its end, as it would before the next minute's turn.
void minute(VerlaufSim& sim, int m)
{
    sim.minute(lokal(2024, 6, 10, 8 + m / 60, m % 60), 1, 0);
    ASSERT_TRUE(waitUntil([&] { return !sim.aufzeichnung.datei().pruefpunkt().laeuft(); }));
}

std::vector<Minutenzeile> eineMinute(UtcMinute m)
{
    Minutenzeile z;
    z.minute = m;
    z.tasten = 1;
    return {z};
}

// Holds the checkpoints begun before they copy anything, until let go.
class Festhalten {
public:
    explicit Festhalten(Pruefpunkt& pruefpunkt) : m_zustand(std::make_shared<Zustand>())
    {
        m_zustand->los = m_zustand->weiter.get_future().share();
        pruefpunkt.setVorher([z = m_zustand] {
            z->begonnen = true;
            z->los.wait();
        });
    }
    ~Festhalten() { loslassen(); }
    bool begonnen() const { return m_zustand->begonnen; }
    void loslassen()
    {
        if (!std::exchange(m_losgelassen, true))
            m_zustand->weiter.set_value();
    }

private:
    struct Zustand {
        std::promise<void> weiter;
        std::shared_future<void> los;
        std::atomic<bool> begonnen = false;
    };
    std::shared_ptr<Zustand> m_zustand;
    bool m_losgelassen = false;
};

// Writes a minute at a time, from m on, until a checkpoint is held.
void bisEinerBeginnt(Verlaufsdatei& d, const Festhalten& halt, UtcMinute& m)
{
    for (const UtcMinute bis = m + 1000; !halt.begonnen() && m < bis;)
        ASSERT_TRUE(d.schreiben(eineMinute(m++), {}));
    ASSERT_TRUE(waitUntil([&] { return halt.begonnen(); }));
}

TEST(Pruefpunkt, LeertDasLogNachGenugMinutenOhneDenSchreiber)
{
    VerlaufSim sim(lokal(2024, 6, 10, 7, 59));
    Verlaufsdatei& d = sim.aufzeichnung.datei();
    int meisteSeiten = 0;
    int m = 0;
    for (; m < 900 && d.pruefpunkt().ganze() == 0; ++m) {
        minute(sim, m);
        meisteSeiten = std::max(meisteSeiten, d.walSeiten());
    }
    sim.um(lokal(2024, 6, 10, 8 + m / 60, m % 60));
    EXPECT_EQ(d.pruefpunkt().ganze(), 1) << "the log was never emptied in " << m << " minutes";
    EXPECT_EQ(d.pruefpunkt().unfertige(), 0);
    EXPECT_EQ(d.pruefpunkteAufDemSchreiber(), 0);
    EXPECT_LT(meisteSeiten, Pruefpunktgrenzen().imHintergrund + 10);
    EXPECT_LT(d.walSeiten(), 10) << "the log begins again after a checkpoint";
    EXPECT_EQ(tastenAm(sim, {2024, 6, 10}), m);
}

// A checkpoint held before it copies: the writer goes on without doing one
// itself, and once it is let go the log is emptied.
TEST(Pruefpunkt, DerSchreiberWartetNichtAufIhnUndPrueftNichtSelbst)
{
    QTemporaryDir ordner;
    Verlaufsdatei d(ordner.filePath("verlauf.sqlite"));
    d.setPruefpunktgrenzen({.imHintergrund = 20, .aufDemSchreiber = 100'000});
    Festhalten halt(d.pruefpunkt());
    ASSERT_TRUE(d.oeffnen({2024, 6, 10}).ok);
    UtcMinute m = 28'000'000;
    bisEinerBeginnt(d, halt, m);
    const int seitenBeimBeginn = d.walSeiten();
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(d.schreiben(eineMinute(m++), {}));
    EXPECT_GT(d.walSeiten(), seitenBeimBeginn + 300) << "the log was emptied on the writer";
    EXPECT_TRUE(d.pruefpunkt().laeuft());
    halt.loslassen();
    ASSERT_TRUE(waitUntil([&] { return !d.pruefpunkt().laeuft(); }));
    EXPECT_EQ(d.pruefpunkt().ganze(), 1);
    ASSERT_TRUE(d.schreiben(eineMinute(m++), {}));
    EXPECT_LT(d.walSeiten(), 10);
    EXPECT_EQ(d.pruefpunkteAufDemSchreiber(), 0);
}

// Another copy of the program checkpointing the same file: a process of
// its own holds the checkpoint's lock in the log's index (byte 121 of the
// -shm file, as SQLite lays it out) until it is let go.
class FremderPruefpunkt {
public:
    explicit FremderPruefpunkt(const QString& datei)
    {
        int bereit[2];
        if (::pipe(bereit) != 0 || ::pipe(m_los) != 0)
            return;
        m_kind = ::fork();
        if (m_kind == 0) {
            ::close(bereit[0]);
            ::close(m_los[1]);
            const int fd = ::open(QFile::encodeName(datei + "-shm").constData(), O_RDWR);
            struct flock sperre {};
            sperre.l_type = F_WRLCK;
            sperre.l_whence = SEEK_SET;
            sperre.l_start = 121;
            sperre.l_len = 1;
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &sperre) == 0 ? '1' : '0';
            (void)::write(bereit[1], &ok, 1);
            char c;
            (void)::read(m_los[0], &c, 1);
            ::_exit(0);
        }
        ::close(bereit[1]);
        ::close(m_los[0]);
        char ok = '0';
        m_gesperrt = m_kind > 0 && ::read(bereit[0], &ok, 1) == 1 && ok == '1';
        ::close(bereit[0]);
    }
    ~FremderPruefpunkt() { aufheben(); }
    bool gesperrt() const { return m_gesperrt; }
    void aufheben()
    {
        if (m_kind <= 0)
            return;
        ::close(m_los[1]);
        ::waitpid(m_kind, nullptr, 0);
        m_kind = 0;
    }

private:
    int m_los[2] = {-1, -1};
    pid_t m_kind = 0;
    bool m_gesperrt = false;
};

struct Hindernis {
    const char* name;
    // The writer's own checkpoint gets past it, so the log stays bounded.
    bool schreiberKommtVorbei;
};

void PrintTo(const Hindernis& fall, std::ostream* os)
{
    *os << fall.name;
}

class Behindert : public ::testing::TestWithParam<Hindernis> {};

TEST_P(Behindert, NichtsGehtVerlorenUndDerVerlaufPausiertNicht)
{
    const Hindernis fall = GetParam();
    VerlaufSim sim(lokal(2024, 6, 10, 7, 59));
    Verlaufsdatei& d = sim.aufzeichnung.datei();
    d.setPruefpunktgrenzen(kKlein);
    const QString pfad = d.pfad();
    int m = 0;
    minute(sim, m++);

    sqlite3* leser = nullptr;
    std::optional<FremderPruefpunkt> fremd;
    const std::string name = fall.name;
    if (name == "LeserAufAltemStand") {
        // The window's query or another copy's, still reading what was there before.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &leser), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(leser, "BEGIN; SELECT count(*) FROM minuten", nullptr, nullptr, nullptr), SQLITE_OK);
    } else if (name == "AndereKopiePrueftGerade") {
        fremd.emplace(pfad);
        ASSERT_TRUE(fremd->gesperrt());
    } else {
        // Moved by the user while the program runs: the writer keeps its file open.
        ASSERT_EQ(::rename(QFile::encodeName(pfad).constData(), QFile::encodeName(pfad + ".weg").constData()), 0);
    }

    int meisteSeiten = 0;
    for (; m < 240; ++m) {
        minute(sim, m);
        meisteSeiten = std::max(meisteSeiten, d.walSeiten());
    }
    EXPECT_GE(d.pruefpunkt().unfertige(), 1) << "the hindrance never met a checkpoint";
    EXPECT_EQ(d.pruefpunkt().ganze(), 0);
    EXPECT_FALSE(sim.aufzeichnung.pausiert());
    EXPECT_TRUE(sim.protokoll.isEmpty());
    if (fall.schreiberKommtVorbei) {
        EXPECT_GE(d.pruefpunkteAufDemSchreiber(), 1);
        EXPECT_LT(meisteSeiten, kKlein.aufDemSchreiber + 10) << "the log grew without bound";
    } else {
        EXPECT_GT(meisteSeiten, kKlein.aufDemSchreiber) << "the writer's own checkpoint got past it";
    }

    if (leser) {
        sqlite3_exec(leser, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(leser);
    }
    if (fremd)
        fremd->aufheben();
    if (!fall.schreiberKommtVorbei) {
        const int ganze = d.pruefpunkt().ganze();
        for (const int bis = m + 60; m < bis && d.pruefpunkt().ganze() == ganze; ++m)
            minute(sim, m);
        EXPECT_GT(d.pruefpunkt().ganze(), ganze) << "no checkpoint once the hindrance had gone";
        minute(sim, m++);
        EXPECT_LT(d.walSeiten(), 10);
    }
    sim.um(lokal(2024, 6, 10, 8 + m / 60, m % 60));
    EXPECT_EQ(tastenAm(sim, {2024, 6, 10}), m) << "every minute arrived";
}

INSTANTIATE_TEST_SUITE_P(Pruefpunkt, Behindert,
                         ::testing::Values(Hindernis{"LeserAufAltemStand", false},
                                           Hindernis{"AndereKopiePrueftGerade", false},
                                           Hindernis{"DateiVerschoben", true}),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

// A full disk while the checkpoint copies: the history pauses as for any
// full disk, nothing is lost, and the file stays sound.
TEST(Pruefpunkt, VolleFestplatteImPruefpunkt)
{
    VerlaufSim sim(lokal(2024, 6, 10, 7, 59));
    Verlaufsdatei& d = sim.aufzeichnung.datei();
    d.setPruefpunktgrenzen(kKlein);
    Festhalten halt(d.pruefpunkt());
    int m = 0;
    while (!halt.begonnen() && m < 200)
        sim.minute(lokal(2024, 6, 10, 8 + m / 60, m % 60), 1, 0), ++m;
    ASSERT_TRUE(waitUntil([&] { return halt.begonnen(); }));
    {
        Dateigrenze grenze(1024);
        halt.loslassen();
        ASSERT_TRUE(waitUntil([&] { return !d.pruefpunkt().laeuft(); }));
        EXPECT_EQ(d.pruefpunkt().unfertige(), 1);
        for (const int bis = m + 3; m < bis; ++m)
            minute(sim, m);
        EXPECT_TRUE(sim.aufzeichnung.pausiert());
    }
    for (const int bis = m + 60; m < bis && d.pruefpunkt().ganze() == 0; ++m)
        minute(sim, m);
    EXPECT_FALSE(sim.aufzeichnung.pausiert());
    EXPECT_EQ(d.pruefpunkt().ganze(), 1);
    sim.um(lokal(2024, 6, 10, 8 + m / 60, m % 60));
    EXPECT_EQ(tastenAm(sim, {2024, 6, 10}), m) << "every minute arrived";
    sqlite3_stmt* pruefung = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(d.db(), "PRAGMA integrity_check", -1, &pruefung, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(pruefung), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(pruefung, 0)), "ok");
    sqlite3_finalize(pruefung);
}

// Closing (the session's end, a pause) while a checkpoint runs waits for it,
// and the writer, closed last, leaves no log beside the file.
TEST(Pruefpunkt, SchliessenWaehrendErLaeuft)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("verlauf.sqlite");
    Verlaufsdatei d(pfad);
    d.setPruefpunktgrenzen({.imHintergrund = 20, .aufDemSchreiber = 100'000});
    Festhalten halt(d.pruefpunkt());
    ASSERT_TRUE(d.oeffnen({2024, 6, 10}).ok);
    UtcMinute m = 28'000'000;
    bisEinerBeginnt(d, halt, m);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(d.schreiben(eineMinute(m++), {}));
    halt.loslassen();
    d.schliessen();
    EXPECT_FALSE(d.pruefpunkt().laeuft());
    EXPECT_EQ(d.pruefpunkt().ganze() + d.pruefpunkt().unfertige(), 1) << "closed before the checkpoint had ended";
    EXPECT_FALSE(QFileInfo::exists(pfad + "-wal"));

    Verlaufsdatei wieder(pfad);
    ASSERT_TRUE(wieder.oeffnenZumLesen());
    sqlite3_stmt* zaehlen = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(wieder.db(), "SELECT count(*), sum(tasten) FROM minuten", -1, &zaehlen, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(zaehlen), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(zaehlen, 0), m - 28'000'000);
    EXPECT_EQ(sqlite3_column_int64(zaehlen, 1), m - 28'000'000);
    sqlite3_finalize(zaehlen);
}

} // namespace
