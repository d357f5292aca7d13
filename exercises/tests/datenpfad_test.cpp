/*
 * Runs names as a catalogue or a settings caller might give them against a temporary folder tree
 * and compares the resulting paths. Reading goes through OrdnerListen, which walks the name folder
 * by folder and returns the spelling found on disk; writing goes through zielDatei, which also
 * accepts a name that does not exist yet. In both cases a name that leads out of the folder yields
 * an empty text.
 */
#include "exercises/datenpfad.h"
#include "exercises/ordnerlisten.h"
#include "testdateien.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace uebung;

namespace {

struct Fall {
    const char* name;
    QString eingabe;
    QString erwartet; // relative to the data folder, empty: refused or missing
};

TEST(Datenpfad, NamesResolveInsideTheDataFolderOnly)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString daten = tmp.path() + "/data";
    schreibeDatei(daten + "/kraft.txt", "x");
    schreibeDatei(daten + "/Bilder/Kraft1.BMP", "x");
    // This file really exists beside the data folder, so the outside rows come back empty because
    // the name is refused, not because nothing is there.
    schreibeDatei(tmp.path() + "/geheim.txt", "x");
    QDir().mkpath(daten + "/ordner");

    const Fall faelle[] = {
        {"exact spelling", "kraft.txt", "kraft.txt"},
        {"other case of the file", "KRAFT.TXT", "kraft.txt"},
        {"windows separators and other case of the folder", "bilder\\kraft1.bmp", "Bilder/Kraft1.BMP"},
        {"missing file", "fehlt.txt", ""},
        {"a folder is no file", "ordner", ""},
        {"parent folder", "../geheim.txt", ""},
        {"parent folder with backslash", "..\\geheim.txt", ""},
        {"parent folder in the middle", "Bilder/../../geheim.txt", ""},
        {"absolute path", tmp.path() + "/geheim.txt", ""},
        {"absolute windows path", "\\geheim.txt", ""},
        {"drive letter", "C:geheim.txt", ""},
        {"drive letter with path", "c:\\data\\kraft.txt", ""},
        {"empty name", "", ""},
    };
    OrdnerListen listen;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The result holds one entry per requested name, so a refused name is expected as a list
        // with one empty text, not as an empty list.
        const QString erwartet = f.erwartet.isEmpty() ? QString() : daten + "/" + f.erwartet;
        EXPECT_EQ(listen.vorhandeneDateien(daten, {f.eingabe}), QStringList{erwartet});
    }
}

TEST(Datenpfad, TargetOfAWriteStaysInsideAndKeepsAnExistingSpelling)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    schreibeDatei(tmp.path() + "/Test.ini", "x");
    EXPECT_EQ(datenpfad::zielDatei(tmp.path(), "TEST.INI"), tmp.path() + "/Test.ini");
    EXPECT_EQ(datenpfad::zielDatei(tmp.path(), "neu.ini"), tmp.path() + "/neu.ini");
    EXPECT_TRUE(datenpfad::zielDatei(tmp.path(), "..\\neu.ini").isEmpty());
}

} // namespace
