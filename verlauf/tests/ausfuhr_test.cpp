// The CSV export against text written out by hand: every day of the range
// (empty ones too), and the minutes with their local time and offset on
// the day summer time ends, when the clock shows 02:30 twice.
#include "verlauf/ausfuhr.h"
#include "verlaufsim.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace verlauf;

namespace {

std::string csv(VerlaufSim& sim, const Ausfuhrwunsch& wunsch)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QString fehler;
    EXPECT_TRUE(csvSchreiben(sim.abfragen(), wunsch, {2024, 10, 28}, puffer, fehler)) << fehler.toStdString();
    return puffer.data().toStdString();
}

class Ausfuhr : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 02:30 CEST, then an hour later 02:30 CET; a pause reminder taken up.
        // (From UTC: a local 02:30 that day is ambiguous.)
        const QDateTime sommer =
            QDateTime(QDate(2024, 10, 27), QTime(0, 30), Qt::UTC).toTimeZone(QTimeZone("Europe/Berlin"));
        sim.minute(sommer, 3, 1);
        sim.erinnerung(sommer.addSecs(3600), monitor::ekPause, true);
        sim.tasten(2);
        sim.um(sommer.addSecs(3660));
        sim.aufzeichnung.zeitPauseBegonnen();
        sim.um(sommer.addSecs(3720));
    }
    VerlaufSim sim{lokal(2024, 10, 26, 23, 0)};
};

TEST_F(Ausfuhr, TageMitLeerenTagen)
{
    EXPECT_EQ(csv(sim, {{}, QDate(2024, 10, 26), QDate(2024, 10, 28), false}),
              "datum,tasten,klicks,tasten_gewichtet,klicks_gewichtet,aktive_minuten,erinnerungen,uebungen,pausen,"
              "pausen_minuten,aus_minuten\n"
              "2024-10-26,0,0,0,0,0,0,0,0,0,0\n"
              "2024-10-27,5,1,10,1,2,1,1,1,0,0\n"
              "2024-10-28,0,0,0,0,0,0,0,0,0,0\n");
}

TEST_F(Ausfuhr, MinutenMitOrtszeitUndVersatz)
{
    EXPECT_EQ(csv(sim, {{}, QDate(2024, 10, 27), QDate(2024, 10, 27), true}),
              "zeit,tasten,klicks,tasten_gewichtet,klicks_gewichtet,erinnerungen,uebungen,monitor_aus\n"
              "2024-10-27T02:30+02:00,3,1,6,1,,,0\n"
              "2024-10-27T02:30+01:00,2,0,4,0,pause,pause,0\n");
}

TEST_F(Ausfuhr, OhneZeitraumVomErstenTagBisHeute)
{
    const QByteArray text = QByteArray::fromStdString(csv(sim, {}));
    EXPECT_TRUE(text.contains("\n2024-10-27,5,1,")) << text.constData();
    EXPECT_TRUE(text.endsWith("\n2024-10-28,0,0,0,0,0,0,0,0,0,0\n")) << text.constData();
    EXPECT_EQ(text.count('\n'), 3) << "header, the first kept day, today";
}

} // namespace
