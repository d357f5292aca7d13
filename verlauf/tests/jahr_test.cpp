// A year of use through the monitor's clock into a temporary file, and the
// day, hour and calendar queries against figures worked out by hand from
// the pattern below.
//
// Mon-Fri 08:00-11:59: 10 keys and 2 clicks a minute (2 400 keys, 480
//   clicks, 240 active minutes a day; 600 keys and 120 clicks an hour), a
//   pause reminder at 12:xx, answered with an exercise on Mondays and
//   Wednesdays.
// Saturdays 10:00-10:29: 5 keys and 1 click a minute (150, 30, 30 minutes).
// Sunday 31 March (summer time begins at 02:00): 7 keys a minute from 01:00
//   to 03:59 as the clock shows it, which is two real hours.
// Sunday 27 October (summer time ends at 03:00): 7 keys a minute for the
//   four real hours from 01:00 CEST, the clock showing 02 twice.
// Wednesday 12 June: the machine sleeps from 09:29 to 11:00.
// Thursday 13 June: one more minute at 23:59 (9 keys), then it sleeps until
//   Friday morning.
#include "verlaufsim.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

using namespace verlauf;

namespace {

constexpr int kTasten = 10, kKlicks = 2;

// A consistent copy of an open file, journal included.
bool kopieren(const Verlaufsdatei& datei, const QString& ziel)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(datei.db(), "VACUUM INTO ?1", -1, &s, nullptr) != SQLITE_OK)
        return false;
    const QByteArray pfad = ziel.toUtf8();
    sqlite3_bind_text(s, 1, pfad.constData(), int(pfad.size()), SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
}

class Jahr : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_sim = std::make_unique<VerlaufSim>(lokal(2024, 1, 1, 7, 0));
        VerlaufSim& sim = *s_sim;
        for (QDate tag(2024, 1, 1); tag.year() == 2024; tag = tag.addDays(1)) {
            const int wochentag = tag.dayOfWeek();
            if (wochentag <= 5) {
                const bool schlaeft = tag == QDate(2024, 6, 12);
                for (int m = 8 * 60; m < 12 * 60; ++m) {
                    if (schlaeft && m >= 9 * 60 + 30 && m < 11 * 60)
                        continue;
                    sim.minute(QDateTime(tag, QTime(m / 60, m % 60, 0)), kTasten, kKlicks);
                    if (schlaeft && m == 9 * 60 + 29)
                        sim.uhr.set(QDateTime(tag, QTime(9, 29, 40))); // suspended here, no tick
                }
                // The minute value moves on each day: one reminder per clock minute.
                const int minute = tag.dayOfYear() % 60;
                sim.erinnerung(QDateTime(tag, QTime(12, minute)), monitor::ekPause, wochentag == 1 || wochentag == 3);
                if (tag == QDate(2024, 6, 13))
                    sim.minute(QDateTime(tag, QTime(23, 59)), 9, 0);
            } else if (wochentag == 6) {
                for (int m = 0; m < 30; ++m)
                    sim.minute(QDateTime(tag, QTime(10, m)), 5, 1);
            } else if (tag == QDate(2024, 3, 31) || tag == QDate(2024, 10, 27)) {
                // Through the real minutes: 01:00 to 04:00 as the clock shows it.
                const QDateTime von(tag, QTime(1, 0));
                const QDateTime bis(tag, QTime(4, 0));
                for (QDateTime t = von; t < bis; t = t.addSecs(60))
                    sim.minute(t, 7, 0);
            }
        }
        sim.um(lokal(2025, 1, 1, 8, 0));
    }
    static void TearDownTestSuite() { s_sim.reset(); }

    static std::unique_ptr<VerlaufSim> s_sim;
};

std::unique_ptr<VerlaufSim> Jahr::s_sim;

struct TagErwartet {
    const char* name;
    QDate tag;
    qint64 tasten, klicks;
    int aktiveMinuten, erinnerungen, uebungen;
};

TEST_F(Jahr, TageEinerWoche)
{
    const TagErwartet erwartet[] = {
        {"Monday: a full morning, reminder with exercise", {2024, 6, 10}, 2400, 480, 240, 1, 1},
        {"Tuesday: reminder without exercise", {2024, 6, 11}, 2400, 480, 240, 1, 0},
        {"Wednesday: asleep 09:30 to 11:00", {2024, 6, 12}, 1500, 300, 150, 1, 1},
        {"Thursday: the minute before midnight stays on Thursday", {2024, 6, 13}, 2409, 480, 241, 1, 0},
        {"Friday after a night asleep", {2024, 6, 14}, 2400, 480, 240, 1, 0},
        {"Saturday", {2024, 6, 15}, 150, 30, 30, 0, 0},
        {"Sunday: nothing, but the day is there", {2024, 6, 16}, 0, 0, 0, 0, 0},
        {"summer time begins: two real hours", {2024, 3, 31}, 840, 0, 120, 0, 0},
        {"summer time ends: four real hours", {2024, 10, 27}, 1680, 0, 240, 0, 0},
    };
    Abfragen a = s_sim->abfragen();
    for (const TagErwartet& e : erwartet) {
        SCOPED_TRACE(e.name);
        const std::vector<Tageswert> tage = a.tage(e.tag, e.tag);
        ASSERT_EQ(tage.size(), 1u);
        EXPECT_EQ(tage[0].tag, e.tag);
        EXPECT_EQ(tage[0].tasten, e.tasten);
        EXPECT_EQ(tage[0].tastenGewichtet, 2 * e.tasten);
        EXPECT_EQ(tage[0].klicks, e.klicks);
        EXPECT_EQ(tage[0].aktiveMinuten, e.aktiveMinuten);
        EXPECT_EQ(tage[0].erinnerungen, e.erinnerungen);
        EXPECT_EQ(tage[0].uebungen, e.uebungen);
    }
    EXPECT_TRUE(a.fehler().isEmpty()) << a.fehler().toStdString();
}

struct StundeErwartet {
    int stunde, versatz;
    qint64 tasten, klicks;
};

void stundenPruefen(const std::vector<Stundenwert>& ist, std::size_t anzahl, const std::vector<StundeErwartet>& mit)
{
    ASSERT_EQ(ist.size(), anzahl);
    for (std::size_t i = 1; i < ist.size(); ++i)
        EXPECT_EQ(ist[i].beginn, ist[i - 1].beginn + 60) << "hour " << i << " follows the one before";
    std::size_t gefunden = 0;
    for (const Stundenwert& s : ist) {
        bool erwartet = false;
        for (const StundeErwartet& e : mit) {
            if (e.stunde == s.stunde && e.versatz == s.versatz) {
                erwartet = true;
                ++gefunden;
                EXPECT_EQ(s.tasten, e.tasten) << "hour " << s.stunde << " offset " << s.versatz;
                EXPECT_EQ(s.tastenGewichtet, 2 * e.tasten);
                EXPECT_EQ(s.klicks, e.klicks);
            }
        }
        if (!erwartet) {
            EXPECT_EQ(s.tasten + s.klicks, 0) << "hour " << s.stunde << " offset " << s.versatz;
        }
    }
    EXPECT_EQ(gefunden, mit.size());
}

TEST_F(Jahr, StundenEinesTages)
{
    const QTimeZone berlin("Europe/Berlin");
    Abfragen a = s_sim->abfragen();
    {
        SCOPED_TRACE("a workday in summer");
        const auto stunden = a.stunden({2024, 6, 11}, berlin);
        stundenPruefen(stunden, 24, {{8, 120, 600, 120}, {9, 120, 600, 120}, {10, 120, 600, 120}, {11, 120, 600, 120}});
        EXPECT_EQ(stunden[0].stunde, 0);
        EXPECT_EQ(stunden[23].stunde, 23);
    }
    {
        SCOPED_TRACE("the day with a suspend: 09:30 to 10:59 empty");
        stundenPruefen(a.stunden({2024, 6, 12}, berlin), 24,
                       {{8, 120, 600, 120}, {9, 120, 300, 60}, {11, 120, 600, 120}});
    }
    {
        SCOPED_TRACE("summer time begins: 23 hours, no 02");
        const auto stunden = a.stunden({2024, 3, 31}, berlin);
        stundenPruefen(stunden, 23, {{1, 60, 420, 0}, {3, 120, 420, 0}});
        for (const Stundenwert& s : stunden)
            EXPECT_NE(s.stunde, 2);
    }
    {
        SCOPED_TRACE("summer time ends: 25 hours, 02 twice");
        const auto stunden = a.stunden({2024, 10, 27}, berlin);
        stundenPruefen(stunden, 25, {{1, 120, 420, 0}, {2, 120, 420, 0}, {2, 60, 420, 0}, {3, 60, 420, 0}});
    }
}

TEST_F(Jahr, KalenderUndPausen)
{
    Abfragen a = s_sim->abfragen();
    const std::vector<Tageswert> kalender = a.kalender({2024, 12, 31});
    // 52 weeks back from the Monday of the last week: 1 January, a Monday.
    ASSERT_EQ(kalender.size(), 366u);
    EXPECT_EQ(kalender.front().tag, QDate(2024, 1, 1));
    EXPECT_EQ(kalender.back().tag, QDate(2024, 12, 31));
    int tageMitEingabe = 0;
    qint64 tasten = 0;
    int erinnerungen = 0, uebungen = 0;
    for (const Tageswert& t : kalender) {
        tageMitEingabe += t.tasten > 0 ? 1 : 0;
        tasten += t.tasten;
        erinnerungen += t.erinnerungen;
        uebungen += t.uebungen;
    }
    // 262 workdays, 52 Saturdays, the two summer-time Sundays.
    EXPECT_EQ(tageMitEingabe, 262 + 52 + 2);
    EXPECT_EQ(tasten, 262 * 2400 - 900 + 9 + 52 * 150 + 840 + 1680);
    EXPECT_EQ(erinnerungen, 262);
    EXPECT_EQ(uebungen, 53 + 52); // Mondays and Wednesdays of 2024

    // 2 to 31 December: 22 workdays, 5 Mondays, 4 Wednesdays.
    const std::vector<Tageswert> pausen = a.letzteTage({2024, 12, 31});
    ASSERT_EQ(pausen.size(), 30u);
    EXPECT_EQ(pausen.front().tag, QDate(2024, 12, 2));
    int gezeigt = 0, gemacht = 0;
    for (const Tageswert& t : pausen) {
        gezeigt += t.erinnerungen;
        gemacht += t.uebungen;
    }
    EXPECT_EQ(gezeigt, 22);
    EXPECT_EQ(gemacht, 9);
}

TEST_F(Jahr, ErinnerungenEinesTages)
{
    Abfragen a = s_sim->abfragen();
    const auto marken = a.erinnerungen({2024, 6, 10});
    ASSERT_EQ(marken.size(), 1u);
    const QDateTime wann = QDateTime::fromSecsSinceEpoch(marken[0].minute * 60);
    EXPECT_EQ(wann, QDateTime(QDate(2024, 6, 10), QTime(12, QDate(2024, 6, 10).dayOfYear() % 60)));
    EXPECT_EQ(marken[0].art, kPauseBit);
    EXPECT_TRUE(marken[0].uebung);
    EXPECT_FALSE(a.erinnerungen({2024, 6, 11}).at(0).uebung);
}

TEST_F(Jahr, SummenVonTagWocheMonat)
{
    Abfragen a = s_sim->abfragen();
    const Summen s = a.summen({2024, 6, 12});
    EXPECT_EQ(s.tag.tasten, 1500);
    EXPECT_EQ(s.woche.tasten, 2400 + 2400 + 1500);
    // June 1 Sat, 3-7 workdays, 8 Sat, 10-11 workdays, 12 the short day.
    EXPECT_EQ(s.monat.tasten, 150 + 5 * 2400 + 150 + 2 * 2400 + 1500);
    EXPECT_EQ(s.monat.aktiveMinuten, 30 + 5 * 240 + 30 + 2 * 240 + 150);
    EXPECT_EQ(s.woche.tag, QDate(2024, 6, 10));
    EXPECT_EQ(s.monat.tag, QDate(2024, 6, 1));
}

TEST_F(Jahr, GefalteteTageBehaltenIhreZahlen)
{
    // A copy of the year, folded up to July: the days keep their figures,
    // their hours are gone.
    const QString kopie = s_sim->ordner.filePath("gefaltet.sqlite");
    ASSERT_TRUE(kopieren(s_sim->aufzeichnung.datei(), kopie));
    Verlaufsdatei datei(kopie);
    ASSERT_TRUE(datei.oeffnen({2025, 1, 1}).ok);
    ASSERT_TRUE(datei.falten(tagnummer({2024, 7, 1})));
    Abfragen vorher = s_sim->abfragen();
    Abfragen nachher(datei);
    const auto a = vorher.tage({2024, 6, 10}, {2024, 7, 2});
    const auto b = nachher.tage({2024, 6, 10}, {2024, 7, 2});
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].tag.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(b[i].tasten, a[i].tasten);
        EXPECT_EQ(b[i].tastenGewichtet, a[i].tastenGewichtet);
        EXPECT_EQ(b[i].klicks, a[i].klicks);
        EXPECT_EQ(b[i].aktiveMinuten, a[i].aktiveMinuten);
        EXPECT_EQ(b[i].erinnerungen, a[i].erinnerungen);
        EXPECT_EQ(b[i].uebungen, a[i].uebungen);
    }
    EXPECT_TRUE(nachher.minuten({2024, 6, 10}, {2024, 6, 30}).empty());
    EXPECT_FALSE(nachher.minuten({2024, 7, 1}, {2024, 7, 1}).empty());
}

} // namespace
