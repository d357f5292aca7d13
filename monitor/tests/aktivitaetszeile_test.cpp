// The status line names the raw counts of each window, in a fixed form that
// scripts parse.
#include "monitor/aktivitaetszeile.h"
#include "testhelfer.h"

#include <gtest/gtest.h>

using namespace monitor;

namespace {

// One row of the table: tun acts on a freshly started monitor, and zeile is the whole expected
// output, closing newline included, because the test compares bytes.
struct Fall {
    const char* name;
    std::function<void(MonitorSim&)> tun;
    const char* zeile;
};

TEST(AktivitaetsZeile, NenntDieRohenZaehlungenJedesFensters)
{
    const std::vector<Fall> faelle{
        {"nothing counted yet", [](MonitorSim&) {},
         "aktivitaet tasten_minute=0 tasten_stunde=0 tasten_tag=0 klicks_minute=0 klicks_stunde=0 klicks_tag=0\n"},
        {"keys and clicks in the current minute",
         [](MonitorSim& s) {
             s.tasten(7);
             s.klicks(2);
         },
         "aktivitaet tasten_minute=7 tasten_stunde=7 tasten_tag=7 klicks_minute=2 klicks_stunde=2 klicks_tag=2\n"},
        {"a minute later the minute slot starts again, the hour keeps both",
         [](MonitorSim& s) {
             s.tasten(5);
             // Sixty ticks cross one minute boundary. The five keys leave the current minute's
             // slot but stay inside the 60-minute window, so the hour reads 5 + 3 = 8 and the
             // minute 3.
             s.tick(60);
             s.tasten(3);
             s.klicks(1);
         },
         "aktivitaet tasten_minute=3 tasten_stunde=8 tasten_tag=8 klicks_minute=1 klicks_stunde=1 klicks_tag=1\n"},
        {"after 61 minutes only the day still holds the first keys",
         [](MonitorSim& s) {
             s.tasten(4);
             // 61 minutes push the four keys out of the 60 minute slots, while the hour slots
             // still hold them: 4 + 1 = 5 for the day.
             s.tick(61 * 60);
             s.tasten(1);
         },
         "aktivitaet tasten_minute=1 tasten_stunde=1 tasten_tag=5 klicks_minute=0 klicks_stunde=0 klicks_tag=0\n"},
        {"a fired daily limit leaves the raw day count as it is",
         [](MonitorSim& s) {
             s.e().MaxKeysTag = 10; // weighted: 5 keys reach it
             s.tasten(6);
         },
         "aktivitaet tasten_minute=6 tasten_stunde=6 tasten_tag=6 klicks_minute=0 klicks_stunde=0 klicks_tag=0\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        MonitorSim sim;
        // With StandBy off, the quiet minutes some rows run through are not taken as absence.
        sim.e().StandBy = false;
        sim.start();
        f.tun(sim);
        EXPECT_EQ(aktivitaetsZeile(sim.akt()), QByteArray(f.zeile));
    }
}

} // namespace
