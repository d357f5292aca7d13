// The mask logic on its own: laying stored values into the places, the text
// a field delivers, and ZahlAusMaske.
#include "dialogs/editmask.h"

#include <gtest/gtest.h>

using namespace dialoge;

namespace {

// The masks have three parts: the places, a flag that keeps (1) or drops (0) literals in the
// delivered text, and the character shown in an empty place.
const QString kGrenze = QStringLiteral("!999999;1;_");
const QString kIntervall = QStringLiteral("!999;1;_");
const QString kZeit = QStringLiteral("!99:99;1;_");

// Runs from stored value to field text. A value that does not fit yields nullopt and no shortened
// text, so a caller must be ready for a field without a masked value.
TEST(EditMask, LaysValuesIntoThePlaces)
{
    struct Fall {
        const char* name;
        QString maske;
        QString wert;
        std::optional<QString> editText; // nullopt: does not fit
    };
    // "13000" has five digits for six places, so one blank goes before it. "45 " already has three
    // characters, so its blank stays behind the digits and becomes "45_".
    const Fall faelle[] = {
        {"a limit is aligned right with blank places before it", kGrenze, "13000", "_13000"},
        {"zero fills the last place only", kGrenze, "0", "_____0"},
        {"an empty value gives the empty mask", kGrenze, "", "______"},
        {"six digits fill every place", kGrenze, "999999", "999999"},
        {"seven digits do not fit", kGrenze, "1234567", std::nullopt},
        {"a minus sign has no place", kGrenze, "-5", std::nullopt},
        {"the delivered text of a field comes back the same", kGrenze, " 13000", "_13000"},
        {"minutes of the interval field", kIntervall, "120", "120"},
        {"a number typed from the left keeps its trailing blank", kIntervall, "45 ", "45_"},
        {"more than 999 minutes do not fit", kIntervall, "1092", std::nullopt},
        {"a full working time", kZeit, "08:00", "08:00"},
        {"a one-digit hour gets a blank before it", kZeit, "8:00", "_8:00"},
        {"the empty mask text stays empty", kZeit, "  :  ", "__:__"},
        {"an empty working time gives the empty mask", kZeit, "", "__:__"},
        {"letters in a working time do not fit", kZeit, "ab:cd", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::optional<QString> ist = EditMask(f.maske).editTextAus(f.wert);
        // Must be an ASSERT: the comparison below reads both optionals, which is valid if both
        // hold a value. A mismatch ends the test, so later rows do not run.
        ASSERT_EQ(ist.has_value(), f.editText.has_value());
        if (ist) {
            // Compared as std::string because GoogleTest prints that as readable text when the
            // check fails.
            EXPECT_EQ(ist->toStdString(), f.editText->toStdString());
        }
    }
}

// The opposite direction: "8_:3_" becomes "8 :3 ", with blanks for the open places and the colon
// kept. With the flag at 0, "08:30" loses its colon and gives "0830".
TEST(EditMask, DeliversBlanksForEmptyPlacesAndKeepsLiterals)
{
    struct Fall {
        const char* name;
        QString maske;
        QString editText;
        QString text;
    };
    const Fall faelle[] = {
        {"empty working time is blanks around the colon", kZeit, "__:__", "  :  "},
        {"partly filled time", kZeit, "8_:3_", "8 :3 "},
        {"right-aligned limit", kGrenze, "_13000", " 13000"},
        {"typed interval", kIntervall, "45_", "45 "},
        {"literals dropped when the mask says so", QStringLiteral("!99:99;0;_"), "08:30", "0830"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(EditMask(f.maske).textAus(f.editText).toStdString(), f.text.toStdString());
    }
}

// Places count from 0, literals included: in 99:99 the digits sit at 0, 1, 3 and 4, the colon at
// 2, and 5 lies past the end.
TEST(EditMask, OnlyDigitsOnDigitPlaces)
{
    const EditMask zeit(kZeit);
    EXPECT_TRUE(zeit.erlaubt(0, QLatin1Char('7')));
    EXPECT_FALSE(zeit.erlaubt(0, QLatin1Char('a')));
    EXPECT_FALSE(zeit.erlaubt(2, QLatin1Char('1'))) << "the colon place takes nothing";
    EXPECT_FALSE(zeit.erlaubt(5, QLatin1Char('1'))) << "beyond the last place";
    // Both searches pass over the colon: forwards from 2 the next digit place is 3, backwards from
    // 3 it is 1 and not 2.
    EXPECT_EQ(zeit.naechsteStelle(2), 3);
    EXPECT_EQ(zeit.vorigeStelle(3), 1);
}

// Blanks and blank characters are removed first, wherever they stand, and the rest must be a whole
// qint32. The message quotes that stripped text, so an empty field is reported as ''.
TEST(ZahlAusMaske, ReadsTheNumberOrReportsTheStrippedText)
{
    struct Fall {
        const char* name;
        QString text;
        std::optional<qint32> zahl;
        QString fehler;
    };
    // "__120" is stripped to "120" and "1 2" to "12". 2147483647 is the largest qint32, so the row
    // with one more must be refused and not wrap to a negative number.
    const Fall faelle[] = {
        {"right-aligned limit", " 13000", 13000, ""},
        {"typed from the left", "45 ", 45, ""},
        {"blank char places are dropped", "__120", 120, ""},
        {"blanks between digits are dropped", "1 2", 12, ""},
        {"zero switches a check off", "     0", 0, ""},
        {"a kept negative value", "-5", -5, ""},
        {"an empty field is no number", "      ", std::nullopt, "'' ist kein gültiger Integerwert"},
        {"only blank chars is no number", "______", std::nullopt, "'' ist kein gültiger Integerwert"},
        {"letters are named in the message", "12a", std::nullopt, "'12a' ist kein gültiger Integerwert"},
        {"more than 32 bits", "2147483648", std::nullopt, "'2147483648' ist kein gültiger Integerwert"},
        {"largest 32-bit number", "2147483647", 2147483647, ""},
        {"a lone sign", "-", std::nullopt, "'-' ist kein gültiger Integerwert"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Fresh for each row, so a message left by an earlier row cannot satisfy the comparison
        // below.
        QString fehler;
        const std::optional<qint32> zahl = ZahlAusMaske(f.text, &fehler);
        EXPECT_EQ(zahl, f.zahl);
        if (!f.zahl) {
            EXPECT_EQ(fehler.toStdString(), f.fehler.toStdString());
        }
    }
}

} // namespace
