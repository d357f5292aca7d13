/*
 * Checks the translation of DOS paths into Linux paths and back, against real folders and symbolic
 * links in a temporary directory. The fixture fills a small drive C: and maps it together with A:.
 * Tables of DOS spellings then go through linuxPfad(), and the reverse test hands Linux paths to
 * dosPfad(). The last test does without the fixture and looks at the drives richteLaufwerkeEin()
 * sets up from given drives, a medium folder and a data folder.
 */
#include "install/laufwerke.h"

#include "testmedium.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace installer;
using installer::test::Testmedium;

namespace {

class LaufwerkeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.schreibe(QStringLiteral("c/WINDOWS/SYSTEM/Lib.DLL"), "x");
        m.schreibe(QStringLiteral("c/Zeb/a.txt"), "x");
        // Lies beside the folders of A: and C:, so no mapped drive contains it; the links that
        // lead out point here.
        m.schreibe(QStringLiteral("outside/secret"), "x");
        // Registered in lower case on purpose: the tests ask for C: and expect "C:\" back.
        lw.setzeLaufwerk(u'c', m.c);
        lw.setzeLaufwerk(u'A', m.a);
    }
    // The drive's folder is resolved first, so the comparison also holds where the temporary
    // directory is itself reached through a link. The rest is appended as it stands, since it may
    // name something that does not exist.
    QString c(const QString& rest) const { return QFileInfo(m.c).canonicalFilePath() + rest; }

    Testmedium m;
    Laufwerke lw;
};

TEST_F(LaufwerkeTest, AbbildungOhneGrossKlein)
{
    struct Fall {
        const char* name;
        const char* dos;
        QString linux;
    };
    const Fall faelle[] = {
        {"existing names matched case-blind", "C:\\windows\\system\\LIB.dll", "/WINDOWS/SYSTEM/Lib.DLL"},
        {"the drive root", "C:\\", ""},
        {"the drive alone", "c:", ""},
        {"a new name keeps the script's spelling", "C:\\Zeb\\Neu\\Datei.TXT", "/Zeb/Neu/Datei.TXT"},
        {"a trailing backslash", "C:\\ZEB\\", "/Zeb"},
        {"dot components vanish", "C:\\.\\ZEB\\.\\A.TXT", "/Zeb/a.txt"},
        {"dot dot goes up", "C:\\ZEB\\..\\WINDOWS", "/WINDOWS"},
        {"dot dot stops at the drive root", "C:\\..\\..\\..\\ZEB", "/Zeb"},
        {"slashes count as backslashes", "C:/zeb/A.TXT", "/Zeb/a.txt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Abbildung a = lw.linuxPfad(QString::fromUtf8(f.dos));
        // Ends the whole test at the first row that fails to map; the trace above names that row.
        ASSERT_TRUE(a.ok());
        EXPECT_EQ(a.pfad, c(f.linux));
    }
}

TEST_F(LaufwerkeTest, ExakteSchreibweiseGewinntDannBytefolge)
{
    // Three names differing only in case need a case-sensitive file system below the temporary
    // folder.
    m.schreibe(QStringLiteral("c/dup/readme"), "1");
    m.schreibe(QStringLiteral("c/dup/README"), "2");
    m.schreibe(QStringLiteral("c/dup/ReadMe"), "3");
    EXPECT_EQ(lw.linuxPfad(QStringLiteral("C:\\DUP\\ReadMe")).pfad, c(QStringLiteral("/dup/ReadMe")));
    // No name matches exactly, so byte order decides: "readme" drops out at the first letter, and
    // README precedes ReadMe because 'E' < 'e'.
    EXPECT_EQ(lw.linuxPfad(QStringLiteral("C:\\DUP\\rEADME")).pfad, c(QStringLiteral("/dup/README"))); // 'R' < 'r'
}

TEST_F(LaufwerkeTest, FehlerUndAusbrueche)
{
    ASSERT_EQ(::symlink(QFile::encodeName(m.voll(QStringLiteral("outside"))).constData(),
                        QFile::encodeName(m.c + QStringLiteral("/ausgang")).constData()), 0);
    // The target is relative to the folder of C: and is never created, so the escape has to show
    // without an existing file behind the link.
    ASSERT_EQ(::symlink("../outside/neu", QFile::encodeName(m.c + QStringLiteral("/haengend")).constData()), 0);
    ASSERT_EQ(::symlink("WINDOWS", QFile::encodeName(m.c + QStringLiteral("/win")).constData()), 0);
    struct Fall {
        const char* name;
        const char* dos;
        Abbildungsfehler fehler;
        int dosFehler;
    };
    const Fall faelle[] = {
        {"an unmapped drive", "D:\\X", Abbildungsfehler::KeinLaufwerk, 15},
        {"no drive at all", "\\X", Abbildungsfehler::KeinLaufwerk, 15},
        {"a second colon", "C:\\A:B", Abbildungsfehler::UngueltigerPfad, 3},
        {"a link leading out of the drive", "C:\\AUSGANG\\SECRET", Abbildungsfehler::Ausbruch, 5},
        {"the link itself", "C:\\ausgang", Abbildungsfehler::Ausbruch, 5},
        {"a dangling link pointing out", "C:\\HAENGEND", Abbildungsfehler::Ausbruch, 5},
        {"a link inside the drive is fine", "C:\\WIN\\SYSTEM", Abbildungsfehler::Keiner, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Abbildung a = lw.linuxPfad(QString::fromUtf8(f.dos));
        EXPECT_EQ(a.fehler, f.fehler);
        EXPECT_EQ(a.dosFehler(), f.dosFehler);
        // A refused path must not leave a partial result that a caller could use by mistake.
        if (!a.ok()) {
            EXPECT_TRUE(a.pfad.isEmpty());
        }
    }
}

TEST_F(LaufwerkeTest, ZurueckZumDosPfad)
{
    EXPECT_EQ(lw.dosPfad(m.c + QStringLiteral("/WINDOWS/SYSTEM")), QStringLiteral("C:\\WINDOWS\\SYSTEM"));
    EXPECT_EQ(lw.dosPfad(m.a), QStringLiteral("A:\\"));
    // The folder does not exist; the way back needs only the drive's prefix.
    EXPECT_EQ(lw.dosPfad(m.c + QStringLiteral("/noch/nicht")), QStringLiteral("C:\\noch\\nicht"));
    EXPECT_EQ(lw.dosPfad(m.voll(QStringLiteral("outside"))), std::nullopt);
    // The deepest drive wins where drives nest.
    lw.setzeLaufwerk(u'D', m.c + QStringLiteral("/WINDOWS"));
    EXPECT_EQ(lw.dosPfad(m.c + QStringLiteral("/WINDOWS/SYSTEM")), QStringLiteral("D:\\SYSTEM"));
}

TEST(Laufwerksvorgaben, CUnterDenDatenUndMediumAufA)
{
    Testmedium m;
    // With no drives given, C: is created below the data folder, which does not exist beforehand.
    const Laufwerke lw = richteLaufwerkeEin({{}, m.a, m.voll(QStringLiteral("daten"))});
    EXPECT_TRUE(QFileInfo(m.voll(QStringLiteral("daten/C/WINDOWS/SYSTEM"))).isDir());
    EXPECT_EQ(lw.dosPfad(m.a), QStringLiteral("A:\\"));

    // A medium inside a given drive stays there; A: is then not taken.
    const Laufwerke innen = richteLaufwerkeEin({{{u'D', m.voll(QString())}}, m.a, m.voll(QStringLiteral("daten"))});
    // voll() of an empty name is the temporary folder with a trailing slash, so the medium's
    // folder "a" becomes D:\a.
    EXPECT_EQ(innen.dosPfad(m.a), QStringLiteral("D:\\a"));
    EXPECT_FALSE(innen.hatLaufwerk(u'A'));
}

} // namespace
