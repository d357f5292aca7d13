/*
 * Runs small scripts against a temporary set of drives and checks the outcome of the DIR, RENAME,
 * DELETE and switch commands. Most tests walk a table of cases: each case builds a fresh
 * Testmedium, writes its files, runs the script, then compares success, box texts and the files
 * left behind. Folders such as a/ and c/ stand for the drives A: and C:, and relative targets land
 * below c/ZEB. The run's own result is asked separately through erfolgreich, because fuehreAus is
 * expected to return true even for scripts that end unsuccessfully.
 */
#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

using namespace installer;
using installer::test::Testmedium;

namespace {

// Each case sets a target with DIR and then copies one file, so both the folder on disk and the
// stored target string are checked.
TEST(Dir, ZieleUndPraefixe)
{
    struct Fall {
        const char* name;
        const char* operand;
        const char* ordner; // below c/, after the line
        QString ziel;       // {.} of a following copy
    };
    // The last case separates the two results: the copy lands in the existing WINDOWS/SYSTEM,
    // while the target string keeps the spelling "system" from the script.
    const Fall faelle[] = {
        {"relative below the destination", "SUB", "ZEB/SUB", "C:\\ZEB\\SUB\\"},
        {"nested levels are created", "SUB\\TIEF", "ZEB/SUB/TIEF", "C:\\ZEB\\SUB\\TIEF\\"},
        {"blanks are removed", " S U B ", "ZEB/SUB", "C:\\ZEB\\SUB\\"},
        {"{#} is the Windows directory", "{#}\\SYSTEM", "WINDOWS/SYSTEM", "C:\\WINDOWS\\SYSTEM\\"},
        {"{\\} is the current drive's root", "{\\}TOOLS", "TOOLS", "C:\\TOOLS\\"},
        {"one closing backslash", "SUB\\\\", "ZEB/SUB", "C:\\ZEB\\SUB\\"},
        {"existing names are matched case-blind", "{#}\\system", "WINDOWS/SYSTEM", "C:\\WINDOWS\\system\\"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("a/X.TXT"), "abc");
        ASSERT_TRUE(m.fuehreAus(QStringLiteral("DIR=%1\nCOPY=X.TXT [0126]").arg(QString::fromUtf8(f.operand))));
        EXPECT_TRUE(m.erfolgreich());
        EXPECT_TRUE(m.ui.boxen().empty());
        EXPECT_EQ(m.lies(QStringLiteral("c/%1/X.TXT").arg(QString::fromUtf8(f.ordner))), QByteArray("abc"));
        EXPECT_EQ(m.lauf().zustand().aktuellesZiel, f.ziel);
    }
}

// Covers a DIR that fails, with and without SETIGNORE, and one with a blank operand. The COPY that
// follows shows whether the run went on and which target it used.
TEST(Dir, Fehler)
{
    struct Fall {
        const char* name;
        const char* skript;
        bool erfolgreich;
        QStringList boxen;
        bool kopiert; // the COPY after the DIR ran
    };
    // With SETIGNORE the failed DIR still moves the target: the second box names
    // C:\ZEB\BLOCK\X.TXT as the copy's destination. That is why kopiert, which looks in c/ZEB, is
    // false there although the run counts as successful.
    const Fall faelle[] = {
        {"a second colon stops the run",
         "DIR=A:B\nCOPY=X.TXT [0126]",
         false,
         {"Mehrfache Angaben von \":\"\r\n\r\nsind in Verzeichnisnamen\r\n\r\nnicht m\u00f6glich!"},
         false},
        {"a file in the way stops the run", "DIR=BLOCK\nCOPY=X.TXT [0126]", false, {}, false},
        {"ignored: the error box and the run goes on",
         "SETIGNORE\nDIR=BLOCK\nCOPY=X.TXT [0126]",
         true,
         {"Kann das Verzeichnis\r\n\r\nC:\\ZEB\\BLOCK\\\r\n\r\nnicht anlegen!\r\n\r\n(wird ignoriert)",
          "Fehler beim Kopieren von\r\n\r\nA:\\X.TXT\r\nnach\r\nC:\\ZEB\\BLOCK\\X.TXT\r\n\r\n(Dateigr\u00f6\u00dfe "
          "unlesbar : wird ignoriert)"},
         false},
        {"ignored without messages", "SETIGNORE\nRESETBOX\nDIR=BLOCK", true, {}, false},
        {"an empty operand has no effect", "DIR=   \nCOPY=X.TXT [0126]", true, {}, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("a/X.TXT"), "abc");
        // A plain file with the folder's name, so that C:\ZEB\BLOCK cannot be created.
        m.schreibe(QStringLiteral("c/ZEB/BLOCK"), "a file");
        ASSERT_TRUE(m.fuehreAus(QString::fromUtf8(f.skript)));
        EXPECT_EQ(m.erfolgreich(), f.erfolgreich);
        // Compares the whole list, so a missing, extra or reordered box fails the case too.
        EXPECT_EQ(m.boxtexte(), f.boxen);
        EXPECT_EQ(m.gibt(QStringLiteral("c/ZEB/X.TXT")), f.kopiert);
    }
}

// The same DIR and COPY pair runs twice after a copy of a missing file. Since the lines are
// identical, the different destinations can come only from the failure state kept between
// commands.
TEST(Dir, NachIgnoriertemKopierfehlerOhneWirkung)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("SETIGNORE\nRESETBOX\nCOPY=FEHLT.TXT [0000]\nDIR=SUB\nCOPY=X.TXT [0126]\n"
                                           "DIR=SUB\nCOPY=X.TXT [0126]")));
    EXPECT_TRUE(m.erfolgreich());
    // The first DIR had no effect, so the copy went to the destination; that
    // copy cleared the failure and the second DIR took effect.
    EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/X.TXT")), QByteArray("abc"));
    EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/SUB/X.TXT")), QByteArray("abc"));
}

// Calls pruefeUndLegeAn directly instead of going through a DIR line, so full paths with bad drive
// parts can be tried. An empty box text in the table means that no box may appear.
TEST(Pfadpruefung, MeldungenDerPruefung)
{
    struct Fall {
        const char* name;
        const char* pfad;
        const char* box;
        bool ok;
    };
    const Fall faelle[] = {
        {"a colon not in second place", "ZEB:\\X", "Illegale Laufwerksbezeichnung!\r\n\r\nZEB:\\X", false},
        {"no drive letter at all", "\\X", "Illegale Laufwerksbezeichnung!\r\n\r\n\\X", false},
        {"a drive that is not mapped", "Q:\\X",
         "Dieses Laufwerk ist auf diesem\r\n\r\nRechner nicht verf\u00fcgbar!\r\n\r\n\"Q:\\X\"", false},
        {"a second colon", "C:\\X:Y",
         "Mehrfache Angaben von \":\"\r\n\r\nsind in Verzeichnisnamen\r\n\r\nnicht m\u00f6glich!", false},
        {"a new path is created", "C:\\NEU\\TIEF\\", "", true},
        {"an existing path is fine", "c:\\windows", "", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.skript(QStringLiteral("REM"));
        Lauf& l = m.neuerLauf();
        EXPECT_EQ(l.pruefeUndLegeAn(QString::fromUtf8(f.pfad)), f.ok);
        // An empty text must become an empty list; a list holding one empty string would not equal
        // the result of a run without boxes.
        EXPECT_EQ(m.boxtexte(), f.box[0] ? QStringList{QString::fromUtf8(f.box)} : QStringList{});
        // Each rejected path is expected to beep once and to show a notice, not an error box.
        if (!f.ok) {
            EXPECT_EQ(m.ui.piepse(), 1);
            EXPECT_EQ(m.ui.boxen()[0].box, BoxArt::Hinweis);
            EXPECT_EQ(m.ui.boxen()[0].titel, QStringLiteral("Zur Beachtung"));
        }
    }
    // The table checks just the return value for a new path. This repeats it without the closing
    // backslash and confirms that both levels exist on disk.
    Testmedium m;
    m.skript(QStringLiteral("REM"));
    EXPECT_TRUE(m.neuerLauf().pruefeUndLegeAn(QStringLiteral("C:\\NEU\\TIEF")));
    EXPECT_TRUE(QFileInfo(m.voll(QStringLiteral("c/NEU/TIEF"))).isDir());
}

// Covers plain renames, refusals and the lookup of bare names. A refusal makes the run
// unsuccessful but does not stop it: the DIR=WEITER after the refused rename still creates its
// folder.
TEST(Rename, Faelle)
{
    struct Fall {
        const char* name;
        const char* skript;
        bool erfolgreich;
        QStringList boxen;
        QStringList danach; // files that exist afterwards, below the temporary folder
        QStringList weg;    // files that do not
    };
    // An existing destination, here da.txt against DA.TXT, and a different drive are refused. A
    // missing source is no failure: no box appears and the run stays successful.
    const Fall faelle[] = {
        {"renames a file", "RENAME=C:\\ZEB\\ALT.TXT,C:\\ZEB\\NEU.TXT", true, {}, {"c/ZEB/NEU.TXT"}, {"c/ZEB/ALT.TXT"}},
        {"placeholders in both names", "RENAME={.}ALT.TXT,{.}NEU.TXT", true, {}, {"c/ZEB/NEU.TXT"}, {"c/ZEB/ALT.TXT"}},
        {"never overwrites, compared case-blind",
         "RENAME=C:\\ZEB\\ALT.TXT,C:\\ZEB\\da.txt\nDIR=WEITER",
         false,
         {"Kann die Datei\r\nC:\\ZEB\\ALT.TXT\r\nnicht in\r\nC:\\ZEB\\da.txt\r\numbenennen."},
         {"c/ZEB/ALT.TXT", "c/ZEB/DA.TXT", "c/ZEB/WEITER"},
         {}},
        {"not across drives",
         "RENAME=C:\\ZEB\\ALT.TXT,A:\\NEU.TXT",
         false,
         {"Kann die Datei\r\nC:\\ZEB\\ALT.TXT\r\nnicht in\r\nA:\\NEU.TXT\r\numbenennen."},
         {"c/ZEB/ALT.TXT"},
         {"a/NEU.TXT"}},
        {"a missing file: nothing happens",
         "RENAME=C:\\ZEB\\NIX.TXT,C:\\ZEB\\NEU.TXT",
         true,
         {},
         {},
         {"c/ZEB/NEU.TXT"}},
        {"ignored failure: no box, still successful",
         "SETIGNORE\nRENAME=C:\\ZEB\\ALT.TXT,C:\\ZEB\\DA.TXT",
         true,
         {},
         {"c/ZEB/ALT.TXT"},
         {}},
        {"English wording",
         "#LANGUAGE=1\nRENAME=C:\\ZEB\\ALT.TXT,C:\\ZEB\\DA.TXT",
         false,
         {"Cannot rename file\r\nC:\\ZEB\\ALT.TXT\r\nto\r\nC:\\ZEB\\DA.TXT"},
         {},
         {}},
        {"a bare name acts where the test found it",
         "RENAME=ALT.DLL,NEU.DLL",
         true,
         {},
         {"c/WINDOWS/SYSTEM/NEU.DLL", "c/ZEB/ALT.DLL"},
         {"c/WINDOWS/SYSTEM/ALT.DLL", "c/ZEB/NEU.DLL"}},
        {"a new name with a backslash is relative to the current directory",
         "RENAME=ALT.DLL,..\\NEU.DLL",
         true,
         {},
         {"c/NEU.DLL"},
         {"c/WINDOWS/SYSTEM/ALT.DLL"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("c/ZEB/ALT.TXT"), "alt");
        m.schreibe(QStringLiteral("c/ZEB/DA.TXT"), "da");
        // ALT.DLL exists twice with different contents. The bare name must pick the copy in
        // SYSTEM, and this one in the current directory has to keep its name.
        m.schreibe(QStringLiteral("c/ZEB/ALT.DLL"), "in the current directory");
        m.schreibe(QStringLiteral("c/WINDOWS/SYSTEM/ALT.DLL"), "system");
        ASSERT_TRUE(m.fuehreAus(QString::fromUtf8(f.skript)));
        EXPECT_EQ(m.erfolgreich(), f.erfolgreich);
        EXPECT_EQ(m.boxtexte(), f.boxen);
        m.erwarteDateien(f.danach, f.weg);
        EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/DA.TXT")), QByteArray("da")); // never overwritten
    }
}

// Deletes that must succeed or pass silently; even a missing file or a folder as operand leaves
// the run successful and shows no box.
TEST(Delete, Faelle)
{
    struct Fall {
        const char* name;
        const char* skript;
        QStringList weg;
        QStringList bleibt;
    };
    // Bare names are not looked for in the current directory: X.INI goes from WINDOWS while the
    // one in ZEB stays, and X.TXT, which exists just in ZEB, is left alone.
    const Fall faelle[] = {
        {"deletes a file", "DELETE=C:\\ZEB\\X.TXT", {"c/ZEB/X.TXT"}, {}},
        {"field 0 of a list", "DELETE=C:\\ZEB\\X.TXT, egal", {"c/ZEB/X.TXT"}, {}},
        {"placeholders", "DELETE={#}\\X.INI", {"c/WINDOWS/X.INI"}, {}},
        {"a bare name: the file the test found in the Windows directory",
         "DELETE=X.INI",
         {"c/WINDOWS/X.INI"},
         {"c/ZEB/X.INI"}},
        {"a bare name found only in SYSTEM", "DELETE=S.DLL", {"c/WINDOWS/SYSTEM/S.DLL"}, {}},
        {"a bare name found nowhere: the current directory's file stays", "DELETE=X.TXT", {}, {"c/ZEB/X.TXT"}},
        {"a missing file is passed over", "DELETE=C:\\ZEB\\NIX.TXT", {}, {"c/ZEB/X.TXT"}},
        {"a folder is no file", "DELETE=C:\\ZEB\\ORDNER", {}, {"c/ZEB/ORDNER/D"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("c/ZEB/X.TXT"), "x");
        m.schreibe(QStringLiteral("c/ZEB/X.INI"), "x");
        m.schreibe(QStringLiteral("c/ZEB/ORDNER/D"), "x");
        m.schreibe(QStringLiteral("c/WINDOWS/X.INI"), "x");
        m.schreibe(QStringLiteral("c/WINDOWS/SYSTEM/S.DLL"), "x");
        ASSERT_TRUE(m.fuehreAus(QString::fromUtf8(f.skript)));
        EXPECT_TRUE(m.erfolgreich());
        EXPECT_TRUE(m.ui.boxen().empty());
        // The files that must exist come first and those that must be gone second, the reverse of
        // the order in Fall.
        m.erwarteDateien(f.bleibt, f.weg);
    }
}

// A delete that the file system refuses. The run turns unsuccessful unless SETIGNORE is on, yet
// the DIR after it is still carried out in each case.
TEST(Delete, FehlschlagMachtErfolglosUndGehtWeiter)
{
    struct Fall {
        const char* name;
        const char* vorspann;
        bool erfolgreich;
        QStringList boxen;
    };
    const Fall faelle[] = {
        {"German", "", false, {"Kann die Datei\r\nC:\\RO\\X.TXT\r\nnicht l\u00f6schen."}},
        {"English", "#LANGUAGE=1\n", false, {"Cannot delete file\r\nC:\\RO\\X.TXT!"}},
        {"without messages", "RESETBOX\n", false, {}},
        {"ignored", "SETIGNORE\n", true, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("c/RO/X.TXT"), "x");
        // Started and run in two steps, because the folder must lose its write permission after
        // the medium is set up and before the DELETE is executed.
        ASSERT_TRUE(m.starte(QString::fromUtf8(f.vorspann) + QStringLiteral("DELETE=C:\\RO\\X.TXT\nDIR=WEITER")));
        m.oeffneFuerAlle();
        // On Linux, removing a file needs write permission on its folder, not on the file itself.
        // Set after oeffneFuerAlle, so that nothing reopens the folder before the run.
        QFile::setPermissions(m.voll(QStringLiteral("c/RO")), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                                  QFileDevice::ReadOther | QFileDevice::ExeOther);
        {
            // Root would pass over the permission bits and the delete would succeed. The block
            // ends this object's life before the checks below.
            testsupport::AsUnprivilegedUser nobody;
            m.lauf().durchlaufe();
        }
        EXPECT_EQ(m.erfolgreich(), f.erfolgreich);
        EXPECT_EQ(m.boxtexte(), f.boxen);
        EXPECT_TRUE(m.gibt(QStringLiteral("c/RO/X.TXT")));
        EXPECT_TRUE(m.gibt(QStringLiteral("c/ZEB/WEITER"))); // the run went on
    }
}

// Checks the starting value of each switch and the effect of its SET and RESET commands.
TEST(Schalter, SetzenUndZuruecksetzen)
{
    struct Fall {
        const char* name;
        const char* skript;
        // A pointer to member, so that one loop can read a different switch of the run's state in
        // each case.
        bool Laufzustand::*feld;
        bool erwartet;
    };
    // Where a command would only repeat the starting value, the opposite command runs first:
    // SETBOX alone would prove nothing, as messages start switched on.
    const Fall faelle[] = {
        {"message switch starts on", "", &Laufzustand::meldungen, true},
        {"RESETBOX", "RESETBOX", &Laufzustand::meldungen, false},
        {"SETBOX", "RESETBOX\nSETBOX", &Laufzustand::meldungen, true},
        {"ignore switch starts off", "", &Laufzustand::ignorieren, false},
        {"SETIGNORE", "SETIGNORE", &Laufzustand::ignorieren, true},
        {"RESETIGNORE", "SETIGNORE\nRESETIGNORE", &Laufzustand::ignorieren, false},
        {"checksum writing starts off", "", &Laufzustand::pruefsummeSchreiben, false},
        {"SETCHECKSUM", "SETCHECKSUM", &Laufzustand::pruefsummeSchreiben, true},
        {"RESETCHECKSUM", "SETCHECKSUM\nRESETCHECKSUM", &Laufzustand::pruefsummeSchreiben, false},
        {"overwrite starts on", "", &Laufzustand::ueberschreiben, true},
        {"RESETOVERWRITE", "RESETOVERWRITE", &Laufzustand::ueberschreiben, false},
        {"SETOVERWRITE", "RESETOVERWRITE\nSETOVERWRITE", &Laufzustand::ueberschreiben, true},
        {"an operand is ignored", "resetbox = ja", &Laufzustand::meldungen, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        // The leading REM gives the cases with an empty skript a script line to run.
        ASSERT_TRUE(m.fuehreAus(QStringLiteral("REM\n") + QString::fromUtf8(f.skript)));
        EXPECT_EQ(m.lauf().zustand().*(f.feld), f.erwartet);
    }
}

// Runs the same wrong checksum twice, first with writing on and then with it off, and reads the
// script file back to see which line was changed.
TEST(Schalter, PruefsummenSchreibenUndPruefen)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    // SETCHECKSUM rewrites a wrong checksum instead of reporting it; after
    // RESETCHECKSUM the next line is checked again.
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("SETCHECKSUM\nCOPY=X.TXT [FFFF]\nRESETCHECKSUM\nCOPY=X.TXT [FFFF]")));
    // The failure and the single box come from the second COPY; the first had its checksum
    // corrected and raised no complaint.
    EXPECT_FALSE(m.erfolgreich());
    ASSERT_EQ(m.ui.boxen().size(), 1u);
    const QStringList z = zerlegeInf(m.lies(QStringLiteral("a/Install.inf")));
    // Index 1 is the first COPY line. The new value matches the hexadecimal sum of the bytes of
    // "abc": 61 + 62 + 63 = 126.
    EXPECT_TRUE(z.value(1).endsWith(QStringLiteral("[0126]")));
    // Index 3 is the second COPY line; checking reports the wrong value but leaves it in the
    // script.
    EXPECT_EQ(z.value(3), QStringLiteral("COPY=X.TXT [FFFF]"));
}

} // namespace
