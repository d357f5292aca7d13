/*
 * Checks the drive map against real folders on disk: DOS paths to Linux paths, the refusals with
 * their DOS error numbers, the way back, and the default map. The fixture maps C and A onto a new
 * Testmedium for each test, and expected paths are built from C's canonical folder. Two tests
 * change folders between lookups, because a folder with kOrdnerlisteAb entries or more is answered
 * from a watched listing that has to agree with the disk.
 */
#include "install/laufwerke/laufwerke.h"

#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace installer;
using installer::test::Testmedium;

namespace {

// The folder "outside" lies beside C's folder and not in it, so that links can point out of the
// drive. Names are stored in mixed case, so a lookup in another spelling has to find the stored
// one.
class LaufwerkeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.schreibe(QStringLiteral("c/WINDOWS/SYSTEM/Lib.DLL"), "x");
        m.schreibe(QStringLiteral("c/Zeb/a.txt"), "x");
        m.schreibe(QStringLiteral("c/Zeb/\u00dcbung.txt"), "x");
        m.schreibe(QStringLiteral("c/Zeb/\u212aalt.txt"), "x"); // KELVIN SIGN, which folds to k
        m.schreibe(QStringLiteral("outside/secret"), "x");
        // Given in lower case on purpose: the map stores letters in upper case, and the tests ask
        // for C.
        lw.setzeLaufwerk(u'c', m.c);
        lw.setzeLaufwerk(u'A', m.a);
    }
    // The map hands out paths below the canonical folder, so the expected ones start there as
    // well. The argument begins with a slash or is empty for the drive root.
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
    // In the drive root row each ".." meets an empty list of components and removes nothing, which
    // leaves ZEB alone and gives /Zeb. In the last row the name sought is ASCII but the stored one
    // is not, so the byte compare is skipped and Qt's case-blind compare decides.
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
        {"letters beyond ASCII matched case-blind", "C:\\ZEB\\\u00fcBUNG.TXT", "/Zeb/\u00dcbung.txt"},
        {"a letter that folds onto ASCII", "C:\\ZEB\\KALT.TXT", "/Zeb/\u212aalt.txt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Abbildung a = lw.linuxPfad(QString::fromUtf8(f.dos));
        ASSERT_TRUE(a.ok());
        EXPECT_EQ(a.pfad, c(f.linux));
    }
}

// The first lookup must return ReadMe although README sorts before it, since the exact spelling is
// tried before the folder is read. The second has no exact entry; README beats ReadMe at the
// second byte, 'E' before 'e'.
TEST_F(LaufwerkeTest, ExakteSchreibweiseGewinntDannBytefolge)
{
    m.schreibe(QStringLiteral("c/dup/readme"), "1");
    m.schreibe(QStringLiteral("c/dup/README"), "2");
    m.schreibe(QStringLiteral("c/dup/ReadMe"), "3");
    EXPECT_EQ(lw.linuxPfad(QStringLiteral("C:\\DUP\\ReadMe")).pfad, c(QStringLiteral("/dup/ReadMe")));
    EXPECT_EQ(lw.linuxPfad(QStringLiteral("C:\\DUP\\rEADME")).pfad, c(QStringLiteral("/dup/README"))); // 'R' < 'r'
}

// A small folder is read for each missing name; a large one's listing is
// kept once a name was missing from it. Either way, whatever changes the
// folder afterwards must show in the next lookup.
TEST_F(LaufwerkeTest, AenderungenNachDemLesenDesOrdners)
{
    struct Fall {
        const char* name;
        QStringList vorher; // files in the row's folder before the first lookup
        // Gets the Linux path of the row's folder and changes it behind the map's back, so the map
        // can learn of it only from the disk or from a change notice.
        std::function<void(const QString& ordner)> aenderung;
        const char* gesucht;  // name looked up before and after the change
        const char* erwartet; // the name the second lookup leads to; "" for a refusal
    };
    // The returned function keeps only the pointer to the name, so callers must pass string
    // literals or other text that outlives the row.
    const auto neu = [](const char* name) {
        return [name](const QString& o) {
            QFile f(o + u'/' + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        };
    };
    const auto umbenannt = [](const char* von, const char* nach) {
        return [von, nach](const QString& o) {
            ASSERT_EQ(std::rename(QFile::encodeName(o + u'/' + QLatin1String(von)).constData(),
                                  QFile::encodeName(o + u'/' + QLatin1String(nach)).constData()),
                      0);
        };
    };
    // Where no variant is left after the change, the lookup still succeeds and gives the script's
    // own spelling, as in the rows for a deleted and a renamed file. No row's sought name is on
    // disk in exactly that spelling, otherwise the lookup would hit at once and never consult
    // folder or listing.
    const Fall faelle[] = {
        {"a variant created", {}, neu("NEU.TXT"), "neu.txt", "NEU.TXT"},
        {"a variant deleted",
         {QStringLiteral("NEU.TXT")},
         [](const QString& o) { ASSERT_TRUE(QFile::remove(o + QStringLiteral("/NEU.TXT"))); },
         "neu.txt",
         "neu.txt"},
        {"a variant renamed in", {QStringLiteral("x")}, umbenannt("x", "Neu.Txt"), "NEU.TXT", "Neu.Txt"},
        {"a variant renamed away", {QStringLiteral("Neu.Txt")}, umbenannt("Neu.Txt", "x"), "NEU.TXT", "NEU.TXT"},
        {"a variant earlier in byte order", {QStringLiteral("nEU.TXT")}, neu("NEU.TXT"), "neu.txt", "NEU.TXT"},
        {"a folder as the variant",
         {},
         [](const QString& o) { ASSERT_TRUE(QDir(o).mkdir(QStringLiteral("Neu"))); },
         "NEU",
         "Neu"},
        {"the folder replaced by another",
         {QStringLiteral("Neu.Txt")},
         [](const QString& o) {
             // The watch follows the old folder to its new name, while the path now leads to
             // another one. A listing kept by path alone would go on describing the old folder.
             ASSERT_TRUE(QDir().rename(o, o + QStringLiteral("-alt")));
             ASSERT_TRUE(QDir().mkdir(o));
             QFile f(o + QStringLiteral("/neu.TXT"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "NEU.TXT",
         "neu.TXT"},
        {"a link leading out appears as the variant",
         {},
         [this](const QString& o) {
             // The lookup has to see the new entry and also judge its target: a listing that still
             // reported the name as missing would let a path through the link pass as a new file.
             ASSERT_EQ(::symlink(QFile::encodeName(m.voll(QStringLiteral("outside/secret"))).constData(),
                                 QFile::encodeName(o + QStringLiteral("/Neu.Txt")).constData()),
                       0);
         },
         "NEU.TXT",
         ""},
    };
    // Gives each run a folder of its own, f1 to f16 for the eight rows in two sizes, so that no
    // listing kept for one row can answer another.
    int nummer = 0;
    // The filler files alone reach the threshold for a kept listing; without them a folder holds
    // at most one file before the change.
    for (const int fuellung : {0, detail::kOrdnerlisteAb})
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.name);
            SCOPED_TRACE(fuellung ? "a large folder" : "a small folder");
            const QString ordner = QStringLiteral("f%1").arg(++nummer);
            ASSERT_TRUE(QDir().mkpath(m.c + u'/' + ordner));
            for (const QString& datei : f.vorher)
                m.schreibe(QStringLiteral("c/") + ordner + u'/' + datei, "x");
            for (int i = 0; i < fuellung; ++i)
                m.schreibe(QStringLiteral("c/%1/fuell%2").arg(ordner).arg(i), "");
            const QString dos = QStringLiteral("C:\\") + ordner + u'\\' + QString::fromUtf8(f.gesucht);
            // Misses the exact name and therefore reads the folder, which marks one with enough
            // entries as large. The listing itself is set up only by the next missing name.
            ASSERT_TRUE(lw.linuxPfad(dos).ok());
            // Names the map has not seen yet, so that the folder is read (and a
            // large folder's listing kept).
            EXPECT_EQ(lw.linuxPfad(QStringLiteral("C:\\") + ordner + QStringLiteral("\\NOCH.NIE")).pfad,
                      c(u'/' + ordner + QStringLiteral("/NOCH.NIE")));
            f.aenderung(m.c + u'/' + ordner);
            const Abbildung danach = lw.linuxPfad(dos);
            // An empty expected name stands for a refusal, which is told by the error and not by a
            // path.
            if (*f.erwartet == 0) {
                EXPECT_EQ(danach.fehler, Abbildungsfehler::Ausbruch);
            } else {
                ASSERT_TRUE(danach.ok());
                EXPECT_EQ(danach.pfad, c(u'/' + ordner + u'/' + QString::fromUtf8(f.erwartet)));
            }
        }
}

// Each map keeps its own watched listings; one map after another must each
// see the changes made while it lives, and what they leave behind for the
// system to clean up must not grow with their number.
TEST_F(LaufwerkeTest, VieleKartenNacheinander)
{
    for (int i = 0; i < detail::kOrdnerlisteAb; ++i)
        m.schreibe(QStringLiteral("c/gross/f%1").arg(i), "");
    // Counts the process's open descriptors. QDir::System is needed because many entries are links
    // to things without a path, such as pipes and inotify instances, which would be left out
    // otherwise. The descriptor used for the listing itself is in both counts and cancels out.
    const auto offen = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    qsizetype eingependelt = -1;
    for (int runde = 0; runde < 20; ++runde) {
        SCOPED_TRACE(runde);
        // A map that ends parks its inotify instance, and at most four stay parked. The first
        // rounds may therefore raise the count; after ten it has levelled off and serves as the
        // measure for the rest.
        if (runde == 10)
            eingependelt = offen();
        // Lives for one round only, so its listings are dropped and its instance parked before the
        // next map opens one.
        Laufwerke karte;
        karte.setzeLaufwerk(u'C', m.c);
        const QString dos = QStringLiteral("C:\\GROSS\\NEU%1").arg(runde);
        // Twice missing: the second answer comes from the kept listing.
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(karte.linuxPfad(dos).pfad, c(QStringLiteral("/gross/NEU%1").arg(runde)));
        // Written straight to disk: the map has just answered from its listing that this name is
        // missing, and only the notice of the new file can correct that. Each round uses a new
        // number because the earlier files stay in the folder.
        m.schreibe(QStringLiteral("c/gross/neu%1").arg(runde), "");
        EXPECT_EQ(karte.linuxPfad(dos).pfad, c(QStringLiteral("/gross/neu%1").arg(runde)));
    }
    EXPECT_EQ(offen(), eingependelt);
}

TEST_F(LaufwerkeTest, FehlerUndAusbrueche)
{
    ASSERT_EQ(::symlink(QFile::encodeName(m.voll(QStringLiteral("outside"))).constData(),
                        QFile::encodeName(m.c + QStringLiteral("/ausgang")).constData()),
              0);
    // The target does not exist, so it has no canonical path; the link's text is resolved from C's
    // folder instead and leads to outside/neu. Creating a file through such a link would write
    // outside the drive.
    ASSERT_EQ(::symlink("../outside/neu", QFile::encodeName(m.c + QStringLiteral("/haengend")).constData()), 0);
    ASSERT_EQ(::symlink("WINDOWS", QFile::encodeName(m.c + QStringLiteral("/win")).constData()), 0);
    struct Fall {
        const char* name;
        const char* dos;
        Abbildungsfehler fehler;
        int dosFehler;
    };
    // The colon row fails because a colon appears after the drive's own. For AUSGANG\SECRET the
    // refusal comes at the link, before SECRET is looked for.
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
        // A failed mapping must not carry a path that a caller could use by mistake.
        if (!a.ok()) {
            EXPECT_TRUE(a.pfad.isEmpty());
        }
    }
}

TEST_F(LaufwerkeTest, ZurueckZumDosPfad)
{
    EXPECT_EQ(lw.dosPfad(m.c + QStringLiteral("/WINDOWS/SYSTEM")), QStringLiteral("C:\\WINDOWS\\SYSTEM"));
    EXPECT_EQ(lw.dosPfad(m.a), QStringLiteral("A:\\"));
    // Neither part exists: both are cut off until an existing folder is reached, which is
    // resolved, and are then put back as written.
    EXPECT_EQ(lw.dosPfad(m.c + QStringLiteral("/noch/nicht")), QStringLiteral("C:\\noch\\nicht"));
    EXPECT_EQ(lw.dosPfad(m.voll(QStringLiteral("outside"))), std::nullopt);
    // The deepest drive wins where drives nest.
    lw.setzeLaufwerk(u'D', m.c + QStringLiteral("/WINDOWS"));
    // C still holds this folder too, but D's folder has the longer path and is chosen, so the
    // result counts from WINDOWS.
    EXPECT_EQ(lw.dosPfad(m.c + QStringLiteral("/WINDOWS/SYSTEM")), QStringLiteral("D:\\SYSTEM"));
}

TEST(Laufwerksvorgaben, CUnterDenDatenUndMediumAufA)
{
    Testmedium m;
    // No letter is given, so C is created below "daten". The medium does not lie in it and gets
    // the first free letter, which is A.
    const Laufwerke lw = richteLaufwerkeEin({{}, m.a, m.voll(QStringLiteral("daten"))});
    EXPECT_TRUE(QFileInfo(m.voll(QStringLiteral("daten/C/WINDOWS/SYSTEM"))).isDir());
    EXPECT_EQ(lw.dosPfad(m.a), QStringLiteral("A:\\"));

    // A medium inside a given drive stays there; A: is then not taken.
    const Laufwerke innen = richteLaufwerkeEin({{{u'D', m.voll(QString())}}, m.a, m.voll(QStringLiteral("daten"))});
    // D covers the folder that contains the medium, so the medium already has a DOS path and no
    // further letter is assigned.
    EXPECT_EQ(innen.dosPfad(m.a), QStringLiteral("D:\\a"));
    EXPECT_FALSE(innen.hatLaufwerk(u'A'));
}

} // namespace
