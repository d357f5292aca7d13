// The recorder at the edges of time: a clock set back, a change of zone, a
// reminder answered minutes later, the end of the session, the day's own
// figures, old minutes folded, the file's rights.
#include "verlaufsim.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace verlauf;

namespace {

// A clock in a zone of the test's choosing, for a zone that changes.
class ZonenUhr final : public platform::Clock {
public:
    // The test moves utc and zone between ticks, so the offset can change while the UTC minute
    // runs on.
    QDateTime now() const override { return QDateTime::fromSecsSinceEpoch(utc, zone); }
    qint64 utc = 0;
    QTimeZone zone;
};

Tageswert tagVon(VerlaufSim& sim, const QDate& tag)
{
    return sim.abfragen().tage(tag, tag).at(0);
}

// The expected figures: 10:00 collects 5 keys, then 4 more after the clock was set back, which
// makes 9; 10:01 keeps its 3. The day has 12 keys in two active minutes, not three.
TEST(Aufzeichnung, UhrZurueckgestelltZaehltKeineMinuteDoppelt)
{
    VerlaufSim sim(lokal(2024, 6, 10, 9, 59));
    sim.minute(lokal(2024, 6, 10, 10, 0), 5, 1);
    sim.minute(lokal(2024, 6, 10, 10, 1), 3, 0);
    // Set back half a minute into 10:00: its input goes to 10:00 again.
    sim.minute(lokal(2024, 6, 10, 10, 0, 30), 4, 0);
    // This turn closes the second stay in 10:00, and its 4 keys are added to the row already in
    // the file.
    sim.um(lokal(2024, 6, 10, 10, 1));
    sim.um(lokal(2024, 6, 10, 10, 2));
    const Tageswert t = tagVon(sim, {2024, 6, 10});
    EXPECT_EQ(t.tasten, 12);
    EXPECT_EQ(t.klicks, 1);
    EXPECT_EQ(t.aktiveMinuten, 2);
    const auto minuten = sim.abfragen().minuten({2024, 6, 10}, {2024, 6, 10});
    ASSERT_EQ(minuten.size(), 2u);
    EXPECT_EQ(minuten[0].tasten, 9);
    EXPECT_EQ(minuten[1].tasten, 3);
}

// Rows are keyed by the UTC minute, so a jump of the local clock from 10:00 to 04:01 is just the
// next minute. 08:00 UTC is stored with offset 120 and 08:01 with -240, both on 10 June by their
// own local time.
TEST(Aufzeichnung, ZeitzonenwechselVerliertUndDoppeltNichts)
{
    QTemporaryDir ordner;
    ZonenUhr uhr;
    uhr.zone = QTimeZone("Europe/Berlin");
    uhr.utc = QDateTime(QDate(2024, 6, 10), QTime(8, 0, 10), Qt::UTC).toSecsSinceEpoch();
    monitor::TEinstellungsDaten e;
    e.Write10Finger = true;
    Aufzeichnung a(uhr, e, ordner.filePath("v.sqlite"));
    a.oeffnen();
    a.sekunde({});
    for (int i = 0; i < 5; ++i)
        a.eingabe(ikTaste);
    // Landed in New York: the local clock reads six hours earlier.
    uhr.utc += 60;
    uhr.zone = QTimeZone("America/New_York");
    a.sekunde({});
    for (int i = 0; i < 3; ++i)
        a.eingabe(ikTaste);
    uhr.utc += 60;
    a.sekunde({});
    Abfragen q(a.datei());
    const Tageswert t = q.tage({2024, 6, 10}, {2024, 6, 10}).at(0);
    EXPECT_EQ(t.tasten, 8);
    EXPECT_EQ(t.tastenGewichtet, 8);
    EXPECT_EQ(t.aktiveMinuten, 2);
    const auto minuten = q.minuten({2024, 6, 10}, {2024, 6, 10});
    ASSERT_EQ(minuten.size(), 2u);
    EXPECT_EQ(minuten[0].versatz, 120);
    EXPECT_EQ(minuten[1].versatz, -240);
    // Each hour stands as its own clock showed it: 10 in Berlin, 04 in New York.
    const auto stunden = q.stunden({2024, 6, 10}, QTimeZone("America/New_York"));
    // The checks inside the loop run only for rows they match; the sum shows that none of the 8
    // keys is missing or counted twice.
    qint64 summe = 0;
    for (const Stundenwert& s : stunden) {
        summe += s.tasten;
        if (s.tasten == 5) {
            EXPECT_EQ(s.stunde, 10);
        }
        if (s.tasten == 3) {
            EXPECT_EQ(s.stunde, 4);
        }
    }
    EXPECT_EQ(summe, 8);
}

// The row of 10:00 is closed and written before the answer comes at 10:02. The answer then waits
// as a row of its own with minute 10:00 and goes out at the turn to 10:03, yet the reminder counts
// once.
TEST(Aufzeichnung, AntwortSpaeterGehoertZurMinuteDerErinnerung)
{
    VerlaufSim sim(lokal(2024, 6, 10, 9, 59));
    sim.um(lokal(2024, 6, 10, 10, 0, 5));
    sim.aufzeichnung.erinnerungGezeigt(monitor::ekUebung);
    sim.um(lokal(2024, 6, 10, 10, 1));
    sim.um(lokal(2024, 6, 10, 10, 2));
    sim.aufzeichnung.erinnerungBeantwortet(true);
    sim.um(lokal(2024, 6, 10, 10, 3));
    const auto marken = sim.abfragen().erinnerungen({2024, 6, 10});
    ASSERT_EQ(marken.size(), 1u);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(marken[0].minute * 60), lokal(2024, 6, 10, 10, 0));
    EXPECT_EQ(marken[0].art, kUebungBit);
    EXPECT_TRUE(marken[0].uebung);
    const Tageswert t = tagVon(sim, {2024, 6, 10});
    EXPECT_EQ(t.erinnerungen, 1);
    EXPECT_EQ(t.uebungen, 1);
    EXPECT_EQ(t.aktiveMinuten, 0);
}

TEST(Aufzeichnung, SitzungsendeSchreibtDieLaufendeMinute)
{
    VerlaufSim sim(lokal(2024, 6, 10, 9, 59));
    sim.minute(lokal(2024, 6, 10, 10, 0, 10), 5, 2);
    {
        Verlaufsdatei andere(sim.aufzeichnung.datei().pfad());
        // A second connection sees what has reached the file: nothing while the minute is open, 5
        // keys after beenden.
        ASSERT_TRUE(andere.oeffnen({2024, 6, 10}).ok);
        EXPECT_EQ(Abfragen(andere).tage({2024, 6, 10}, {2024, 6, 10}).at(0).tasten, 0);
        sim.aufzeichnung.beenden();
        EXPECT_EQ(Abfragen(andere).tage({2024, 6, 10}, {2024, 6, 10}).at(0).tasten, 5);
    }
    // Ending twice, or the minute turning afterwards, adds nothing again.
    sim.aufzeichnung.beenden();
    sim.um(lokal(2024, 6, 10, 10, 1));
    EXPECT_EQ(tagVon(sim, {2024, 6, 10}).tasten, 5);
    EXPECT_EQ(tagVon(sim, {2024, 6, 10}).klicks, 2);
}

// Each minute is booked at its end by the state of its last tick. Off at 10:01, 10:02 and 10:03 is
// booked at the turns to 10:02, 10:03 and 10:04, the last one though the pause has begun by then;
// the pause itself fills 10:04 to 10:06.
TEST(Aufzeichnung, PausenUndAusgeschalteteMinutenDesTages)
{
    VerlaufSim sim(lokal(2024, 6, 10, 9, 59));
    sim.um(lokal(2024, 6, 10, 10, 0));
    sim.lage.aus = true;
    for (int m = 1; m <= 3; ++m)
        sim.um(lokal(2024, 6, 10, 10, m));
    sim.lage = {};
    sim.lage.zeitPause = true;
    sim.aufzeichnung.zeitPauseBegonnen();
    for (int m = 4; m <= 6; ++m)
        sim.um(lokal(2024, 6, 10, 10, m));
    sim.lage = {};
    sim.um(lokal(2024, 6, 10, 10, 7));
    const Tageswert t = tagVon(sim, {2024, 6, 10});
    EXPECT_EQ(t.ausMinuten, 3);
    EXPECT_EQ(t.pausen, 1);
    EXPECT_EQ(t.pausenMinuten, 3);
}

// The limit is today minus 400 days, here 3 January 2023: that day still has its minutes, while 2
// January, 401 days back, is folded and keeps its sums in the day.
TEST(Aufzeichnung, MinutenAelterAls400TageWerdenGefaltet)
{
    VerlaufSim sim(lokal(2023, 1, 2, 9, 59));
    sim.minute(lokal(2023, 1, 2, 10, 0), 7, 3);
    sim.minute(lokal(2023, 1, 3, 10, 0), 4, 0);
    sim.um(lokal(2023, 1, 3, 10, 1));
    // 400 days after 3 January 2023 is 7 February 2024.
    sim.um(lokal(2024, 2, 7, 8, 0));
    Abfragen a = sim.abfragen();
    EXPECT_TRUE(a.minuten({2023, 1, 2}, {2023, 1, 2}).empty());
    EXPECT_EQ(a.minuten({2023, 1, 3}, {2023, 1, 3}).size(), 1u);
    const Tageswert t = a.tage({2023, 1, 2}, {2023, 1, 2}).at(0);
    EXPECT_EQ(t.tasten, 7);
    EXPECT_EQ(t.tastenGewichtet, 14);
    EXPECT_EQ(t.klicks, 3);
    EXPECT_EQ(t.aktiveMinuten, 1);
}

TEST(Aufzeichnung, LoeschenNimmtAlles)
{
    VerlaufSim sim(lokal(2024, 6, 10, 9, 59));
    sim.minute(lokal(2024, 6, 10, 10, 0), 7, 3);
    sim.minute(lokal(2024, 6, 10, 10, 1), 2, 0);
    // One minute is already in the file and the other still open, so both places must be emptied;
    // the turn afterwards shows that the 2 open keys do not come back.
    ASSERT_TRUE(sim.aufzeichnung.loeschen());
    sim.um(lokal(2024, 6, 10, 10, 2));
    EXPECT_EQ(tagVon(sim, {2024, 6, 10}).tasten, 0);
}

TEST(Aufzeichnung, DateiGehoertDemBenutzerAllein)
{
    QTemporaryDir basis;
    const QString pfad = basis.filePath("state/zeb-lockerhand/verlauf.sqlite");
    VerlaufSim sim(lokal(2024, 6, 10, 9, 59), pfad);
    sim.minute(lokal(2024, 6, 10, 10, 0), 1, 0);
    sim.um(lokal(2024, 6, 10, 10, 1));
    struct ::stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Read while sim still has the database open; SQLite can remove the log when the last
    // connection closes.
    ASSERT_EQ(::stat(QFile::encodeName(pfad + "-wal").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(basis.filePath("state/zeb-lockerhand")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Aufzeichnung, StandardortFolgtXdgStateHome)
{
    const QByteArray alt = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/tmp/zustand");
    EXPECT_EQ(standardPfad(), QStringLiteral("/var/tmp/zustand/zeb-lockerhand/verlauf.sqlite"));
    // A relative path is passed over, and the path falls back to .local/state in the home
    // directory.
    qputenv("XDG_STATE_HOME", "relativ");
    EXPECT_EQ(standardPfad(), QDir::homePath() + QStringLiteral("/.local/state/zeb-lockerhand/verlauf.sqlite"));
    qputenv("XDG_STATE_HOME", alt);
}

} // namespace
