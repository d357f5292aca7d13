// The colour-depth warning.
#include "dialogs/farbtiefe.h"
#include "platform/testing/fakeservices.h"

#include <gtest/gtest.h>

using namespace dialoge;

namespace {

// The limit lies at 8 bits, since 2^8 = 256 colours: 4 bits give 16 colours and warn, while 8
// itself does not.
TEST(PruefeFarbtiefe, WarnsBelowEightBitsPerPixel)
{
    struct Fall {
        const char* name;
        int bits;
        bool warnung;
    };
    const Fall faelle[] = {
        {"16 colours (4 bits)", 4, true},
        {"monochrome planes (1 bit)", 1, true},
        {"256 colours", 8, false},
        {"true colour", 24, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // New fakes for each row, so the count below is 0 or 1 and does not include earlier rows.
        platform::testing::FakeDisplay anzeige(f.bits);
        platform::testing::FakeMessageBox meldungen;
        PruefeFarbtiefe(anzeige, meldungen);
        // Stops before front() is called on an empty list.
        ASSERT_EQ(meldungen.shown().size(), f.warnung ? 1 : 0);
        if (f.warnung) {
            const platform::testing::ShownMessage& m = meldungen.shown().front();
            EXPECT_EQ(m.kind, platform::MessageKind::Warning);
            EXPECT_EQ(m.title.toStdString(), "Warnung");
            EXPECT_EQ(m.buttons, platform::MessageButtons::Ok);
            // The lines are separated by a bare \r and compared character for character, so a
            // change to \n in the message also fails.
            EXPECT_EQ(m.text.toStdString(), "Dieses Windows-System arbeitet mit weniger als 256 Farben!\r"
                                            "Dadurch können die Bilder zu den Übungen in schlechterer\r"
                                            "Qualität dargestellt werden. Die beste Anzeige erhalten\r"
                                            "Sie mit 256 oder mehr Farben.");
        }
    }
}

// One message box fake collects three calls. A count of 3 shows that PruefeFarbtiefe does not
// remember having warned; a caller who wants one warning must call it once.
TEST(PruefeFarbtiefe, WarnsAgainAtEveryCall)
{
    platform::testing::FakeDisplay anzeige(4);
    platform::testing::FakeMessageBox meldungen;
    for (int i = 0; i < 3; ++i)
        PruefeFarbtiefe(anzeige, meldungen);
    EXPECT_EQ(meldungen.shown().size(), 3);
}

} // namespace
