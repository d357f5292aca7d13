/*
 * Checks TProfile, which reads and writes one entry of an INI file as text, Boolean or number. The
 * file, section and entry are set first; after that the getters and setters work on that one place
 * through the store. The tests compare the three readings of the same stored text, the defaults
 * when nothing is found, and the file itself after a write. A component lacking its section or
 * entry must leave the disk alone, and file names must stay inside the base folder.
 */
#include "exercises/tprofile.h"
#include "testdateien.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace uebung;

namespace {

struct TProfileDatei : ::testing::Test {
    QTemporaryDir tmp;
    platform::FileProfileStore store;
    QString datei() const { return tmp.path() + "/test.ini"; }

    // Sets file, section and entry, the three settings that a component needs before it reads or
    // writes. The INI file itself is not created here.
    TProfile vollstaendig(const QString& entry)
    {
        TProfile p(store, tmp.path());
        p.setFileName(datei());
        p.setSection("Gruppe");
        p.setEntry(entry);
        return p;
    }
};

TEST(TProfileText, BooleanReading)
{
    struct Fall {
        const char* text;
        bool erwartet;
    };
    // The whole text must be yes, true or 1, with case ignored. Nothing is trimmed, so " 1" and
    // "yes " are false.
    const Fall faelle[] = {
        {"yes", true}, {"Yes", true}, {"YES", true}, {"true", true},  {"TrUe", true},
        {"1", true},   {" 1", false}, {"1 ", false}, {"01", false},   {"On", false},
        {"0", false},  {"", false},   {"ja", false}, {"yes ", false}, {"False", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(TProfile::textToBool(QString::fromUtf8(f.text)), f.erwartet);
    }
    EXPECT_EQ(TProfile::boolToText(true), "True");
    EXPECT_EQ(TProfile::boolToText(false), "False");
}

TEST_F(TProfileDatei, StateAndValueOfStoredTexts)
{
    struct Fall {
        const char* name;
        const char* wert;
        bool state;
        qint32 value;
    };
    // State and value are read separately: 42 is a number but not true, while yes is true and
    // counts as 1. A text that is not wholly a 32-bit number gives 0, so 12abc does not become 12
    // and 99999999999 is not cut to fit.
    const Fall faelle[] = {
        {"yes counts as one", "yes", true, 1},
        {"upper-case YES", "YES", true, 1},
        {"exactly 1", "1", true, 1},
        {"zero", "0", false, 0},
        {"On is no Boolean word", "On", false, 0},
        {"a number is not true", "42", false, 42},
        {"negative number", "-7", false, -7},
        {"explicit plus sign", "+5", false, 5},
        {"number with trailing letters", "12abc", false, 0},
        {"past 32 bits", "99999999999", false, 0},
        {"smallest 32-bit number", "-2147483648", false, std::numeric_limits<qint32>::min()},
        {"true word counts as one", "True", true, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibeDatei(datei(), QByteArray("[Gruppe]\r\nKey=") + f.wert + "\r\n");
        TProfile p = vollstaendig("Key");
        EXPECT_EQ(p.getText(), QString::fromUtf8(f.wert));
        EXPECT_EQ(p.getState(), f.state);
        EXPECT_EQ(p.getValue(), f.value);
    }
}

TEST_F(TProfileDatei, MissingEntryGivesTheDefaultText)
{
    schreibeDatei(datei(), "[Gruppe]\nAnders=x\n");
    struct Fall {
        const char* name;
        QString datei;
        QString section;
    };
    const Fall faelle[] = {
        {"missing key", datei(), "Gruppe"},
        {"missing section", datei(), "Andere"},
        {"missing file", tmp.path() + "/fehlt.ini", "Gruppe"},
        {"file name reaching outside the folder", "..\\test.ini", "Gruppe"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TProfile p(store, tmp.path());
        p.setFileName(f.datei);
        p.setSection(f.section);
        p.setEntry("Key");
        p.setDefaultText("vorgabe");
        EXPECT_EQ(p.getText(), "vorgabe");
        // The default text also feeds the numeric reading, so it is emptied first to leave nothing
        // but 0.
        p.setDefaultText("");
        EXPECT_EQ(p.getValue(), 0);
    }
}

TEST_F(TProfileDatei, WritesGoToTheFileAtOnce)
{
    TProfile p = vollstaendig("Zahl");
    p.setValue(-7);
    EXPECT_TRUE(leseDatei(datei()).contains("Zahl=-7"));
    p.setEntry("Schalter");
    p.setState(true);
    EXPECT_TRUE(leseDatei(datei()).contains("Schalter=True"));
    p.setText("Grüße");
    // A second store has remembered nothing, so it can only find the text if it has reached the
    // file. The entry is still Schalter, so the text replaces True.
    platform::FileProfileStore anderer;
    EXPECT_EQ(anderer.getString(datei(), "Gruppe", "Schalter", "", 256), "Grüße");
}

TEST_F(TProfileDatei, IncompleteComponentTouchesNoFile)
{
    // A new component names WIN.INI but has no section or entry yet, as
    // when a form loads its stored properties.
    TProfile neu(store, tmp.path());
    EXPECT_EQ(neu.fileName(), "WIN.INI");
    neu.setState(false);
    neu.setValue(0);
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/WIN.INI"));

    TProfile ohneSection(store, tmp.path());
    ohneSection.setFileName(datei());
    ohneSection.setEntry("Key");
    ohneSection.setDefaultText("vorgabe");
    ohneSection.setText("x");
    EXPECT_FALSE(QFileInfo::exists(datei()));
    // Without a section even the default text is not used; it applies only to a complete component
    // whose entry is not found.
    EXPECT_EQ(ohneSection.getText(), "");
    EXPECT_FALSE(ohneSection.getState());
    EXPECT_EQ(ohneSection.getValue(), 0);
}

TEST_F(TProfileDatei, FileNamesResolveInTheBaseFolder)
{
    const QString basis = tmp.path() + "/basis";
    QDir().mkpath(basis);
    TProfile p(store, basis);
    p.setFileName("eigene.ini");
    p.setSection("S");
    p.setEntry("K");
    p.setText("1");
    EXPECT_TRUE(QFileInfo::exists(basis + "/eigene.ini"));
    // The other spelling must lead to the file just written; its stored 1 then reads as true.
    p.setFileName("EIGENE.INI");
    EXPECT_TRUE(p.getState());

    p.setFileName("..\\aussen.ini");
    p.setText("1");
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/aussen.ini"));
}

} // namespace
