/*
 * Runs scripts with DISKFREE, MEMORY and DISK and checks whether they let the installation go on,
 * and with which boxes and status texts. Free space and free memory are not measured but set in
 * the Testmedium, so the limits can be tested to the byte. Rows for the first two commands go
 * through pruefe, which adds a DIR line and looks for its folder to see whether the run got that
 * far. For DISK, marker files stand for the inserted disk, and queued answers for the user.
 */
#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

using namespace installer;
using installer::test::Testmedium;

namespace {

// One script with a given amount of free space or memory. boxen and status are complete lists in
// order, so an additional text fails as well; status may be left out where none is expected.
struct Platzfall {
    const char* name;
    const char* skript;
    // In bytes; nullopt stands for a figure that cannot be read.
    std::optional<quint64> frei;
    bool erfolgreich;
    QStringList boxen;
    QStringList status = {};
};

// speicher decides which of the two figures is set, free memory or free disk space. It has to be
// set before the run, because the command asks for it during the run.
void pruefe(const Platzfall& f, bool speicher)
{
    SCOPED_TRACE(f.name);
    Testmedium m;
    (speicher ? m.freierSpeicher : m.freierPlatz) = f.frei;
    // DIR=WEITER is the last line, so its folder exists exactly when the command before it did not
    // stop the run.
    ASSERT_TRUE(m.fuehreAus(QString::fromUtf8(f.skript) + QStringLiteral("\nDIR=WEITER")));
    EXPECT_EQ(m.erfolgreich(), f.erfolgreich);
    EXPECT_EQ(m.boxtexte(), f.boxen);
    EXPECT_EQ(m.ui.statustexte(), f.status);
    EXPECT_EQ(m.gibt(QStringLiteral("c/ZEB/WEITER")), f.erfolgreich);
}

// 64 bits wide, so that products such as 5 * MB * MB (5 * 2^40) in the tables do not overflow.
constexpr quint64 KB = 1024;
constexpr quint64 MB = 1024 * 1024;

TEST(Diskfree, Arithmetik)
{
    // The comparison is made in bytes, and the box rounds the free amount down to the unit of the
    // script: 1228799 bytes are one short of 1200 * 1024 and appear as 1199 KBytes. The number in
    // the script must fit in a signed 32-bit integer: 2147483647 is read, 3000000000 is not. The
    // product with the unit may be larger, as 2000000 MB shows. SETIGNORE silences both kinds of
    // failure, but an unreadable number still leaves its status text.
    const Platzfall faelle[] = {
        {"1200 KB with 1228799 bytes free stops",
         "DISKFREE=1200 KB",
         1228799,
         false,
         {"Unzureichender Speicherplatz auf der Festplatte:\r\n\r\n- 1199 KBytes vorhanden\r\n- 1200 KBytes "
          "ben\u00f6tigt"}},
        {"1200 KB with 1228800 bytes free passes", "DISKFREE=1200KB", 1228800, true, {}},
        {"bytes without a unit",
         "DISKFREE=100",
         99,
         false,
         {"Unzureichender Speicherplatz auf der Festplatte:\r\n\r\n- 99 Bytes vorhanden\r\n- 100 Bytes ben\u00f6tigt"}},
        {"megabytes, lower case",
         "DISKFREE=5 mb",
         4 * MB + 1,
         false,
         {"Unzureichender Speicherplatz auf der Festplatte:\r\n\r\n- 4 MBytes vorhanden\r\n- 5 MBytes ben\u00f6tigt"}},
        {"only the first unit is removed",
         "DISKFREE=1KB MB",
         1023,
         false,
         {"DISKFREE:\r\n\r\nKann erforderlichen Speicherplatz nicht lesen. M\u00f6glicherweise ist Setup.Inf defekt."},
         {"Platte: Kann Speicherbedarf nicht lesen."}},
        {"free figures beyond 32 bits", "DISKFREE=2000000 MB", 5 * MB * MB, true, {}},
        {"free figures beyond 32 bits, short",
         "DISKFREE=2147483647 KB",
         MB * MB,
         false,
         {"Unzureichender Speicherplatz auf der Festplatte:\r\n\r\n- 1073741824 KBytes vorhanden\r\n- 2147483647 "
          "KBytes ben\u00f6tigt"}},
        {"an amount beyond 32 bits is no number",
         "DISKFREE=3000000000",
         5 * MB * MB,
         false,
         {"DISKFREE:\r\n\r\nKann erforderlichen Speicherplatz nicht lesen. M\u00f6glicherweise ist Setup.Inf defekt."},
         {"Platte: Kann Speicherbedarf nicht lesen."}},
        {"not a number",
         "DISKFREE=viel",
         5 * MB,
         false,
         {"DISKFREE:\r\n\r\nKann erforderlichen Speicherplatz nicht lesen. M\u00f6glicherweise ist Setup.Inf defekt."},
         {"Platte: Kann Speicherbedarf nicht lesen."}},
        {"not a number, ignored: only the status",
         "SETIGNORE\nDISKFREE=viel",
         5 * MB,
         true,
         {},
         {"Platte: Kann Speicherbedarf nicht lesen."}},
        {"shortage ignored: no test", "SETIGNORE\nDISKFREE=10 MB", 1 * MB, true, {}},
        {"shortage without messages still stops", "RESETBOX\nDISKFREE=10 MB", 1 * MB, false, {}},
        {"unreadable free space counts as none",
         "DISKFREE=1",
         std::nullopt,
         false,
         {"Unzureichender Speicherplatz auf der Festplatte:\r\n\r\n- 0 Bytes vorhanden\r\n- 1 Bytes ben\u00f6tigt"}},
        {"English texts",
         "#LANGUAGE=1\nDISKFREE=2 KB",
         1 * KB,
         false,
         {"Insufficient free space on harddisk:\r\n\r\n- 1 KBytesavailable\r\n- 2 KBytesneeded"}},
    };
    for (const auto& f : faelle)
        pruefe(f, false);
}

// platzGefragt holds the folder asked about last, so the second DISKFREE counts, after DIR has
// changed the target. canonicalFilePath resolves symbolic links, as the temporary folder may be
// reached through one.
TEST(Diskfree, FragtDenOrdnerDesAktuellenZiels)
{
    Testmedium m;
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("DISKFREE=1\nDIR=SUB\nDISKFREE=1")));
    EXPECT_EQ(m.platzGefragt, QFileInfo(m.c).canonicalFilePath() + QStringLiteral("/ZEB/SUB"));
    // After an ignored DIR failure the nearest existing folder is asked.
    Testmedium n;
    n.schreibe(QStringLiteral("c/ZEB/BLOCK"), "x");
    // BLOCK is a file, so no folder can be made below it and ZEB is the nearest one that exists.
    // SETIGNORE carries the run past the failed DIR, and RESETIGNORE must follow before DISKFREE,
    // which would otherwise make no test.
    ASSERT_TRUE(n.fuehreAus(QStringLiteral("SETIGNORE\nRESETBOX\nDIR=BLOCK\\TIEF\nRESETIGNORE\nDISKFREE=1")));
    EXPECT_EQ(n.platzGefragt, QFileInfo(n.c).canonicalFilePath() + QStringLiteral("/ZEB"));
}

TEST(Memory, TexteUndSchlagzeile)
{
    // 16 * MB * KB is 2^34 bytes; cut to 32 bits it would be 0 and the 2000000 KB would seem to be
    // missing.
    const Platzfall faelle[] = {
        {"enough memory", "MEMORY=4 MB", 4 * MB, true, {}},
        {"the shortage headline is one line",
         "MEMORY=2 MB",
         1 * MB,
         false,
         {"Unzureichender Hauptspeicher:\r\n\r\n- 1 MBytes vorhanden\r\n- 2 MBytes ben\u00f6tigt"}},
        {"in English",
         "#LANGUAGE=1\nMEMORY=2 MB",
         1 * MB,
         false,
         {"Insufficient main memory:\r\n\r\n- 1 MBytesavailable\r\n- 2 MBytesrequired"}},
        {"64-bit free memory", "MEMORY=2000000 KB", 16 * MB * KB, true, {}},
        {"not a number",
         "MEMORY=x",
         1 * MB,
         false,
         {"MEMORY:\r\n\r\nKann erforderlichen Speicherplatz nicht lesen. M\u00f6glicherweise ist Setup.Inf defekt."},
         {"Hauptspeicher:Kann Speicherbedarf nicht lesen."}},
        {"not a number in English",
         "#LANGUAGE=1\nMEMORY=x",
         1 * MB,
         false,
         {"MEMORY:\r\n\r\nCannot read RAM required memory. Setup.Inf possibly destroyed."},
         {"RAM-Memoryr: Cannot read required size."}},
    };
    for (const auto& f : faelle)
        pruefe(f, true);
}

// The request to insert the disk comes first, even if the marker is already there. Each failed
// look then adds two boxes, the path searched for and the retry question; Yes looks again, No ends
// the search. With {true, false} that makes two such pairs and then the box about the missing
// disk. SETIGNORE and RESETBOX suppress only that last box, and only SETIGNORE lets the run
// succeed.
TEST(Disk, Markerdateien)
{
    struct Fall {
        const char* name;
        const char* skript;
        QStringList marker; // files created before the run, below a/
        std::deque<bool> antworten;
        bool legtBeiFrageAn; // the disk arrives during the first question
        bool erfolgreich;
        QStringList boxen;
    };
    const QString einlegen = QStringLiteral("Bitte legen Sie die Diskette 2 ein!");
    const QString marke = QStringLiteral(">A:\\DISK2<");
    const QString falsch =
        QStringLiteral("Falsche Diskette. Erforderlich ist Diskette 2 !\r\nNeue Diskette versuchen?");
    const Fall faelle[] = {
        {"the marker is there", "DISK=2", {"DISK2"}, {}, false, true, {einlegen}},
        {"the marker is matched case-blind", "DISK=2", {"disk2"}, {}, false, true, {einlegen}},
        {"missing, answered No", "DISK=2", {}, {false}, false, false, {einlegen, marke, falsch, "Diskette 2 fehlt!"}},
        {"missing twice, then No",
         "DISK=2",
         {},
         {true, false},
         false,
         false,
         {einlegen, marke, falsch, marke, falsch, "Diskette 2 fehlt!"}},
        {"inserted during the question, Yes", "DISK=2", {}, {true}, true, true, {einlegen, marke, falsch}},
        {"ignored: No ends the command", "SETIGNORE\nDISK=2", {}, {false}, false, true, {einlegen, marke, falsch}},
        {"without messages: no missing box", "RESETBOX\nDISK=2", {}, {false}, false, false, {einlegen, marke, falsch}},
        {"a marker with an extension does not count",
         "DISK=2",
         {"DISK2.TXT"},
         {false},
         false,
         false,
         {einlegen, marke, falsch, "Diskette 2 fehlt!"}},
        {"not a number", "DISK=zwei", {}, {}, false, false, {"DISK:\r\n\r\nKann Nummer nicht lesen."}},
        {"not a number, ignored", "SETIGNORE\nDISK=zwei", {}, {}, false, true, {}},
        {"English", "#LANGUAGE=1\nDISK=3", {"DISK3"}, {}, false, true, {"Please insert disk no.3!"}},
        {"English, missing",
         "#LANGUAGE=1\nDISK=3",
         {},
         {false},
         false,
         false,
         {"Please insert disk no.3!", ">A:\\DISK3<", "Wrong disk! Requested was disk 3 !\r\nRetry with a new disk?",
          "disk3 missing!"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        for (const QString& d : f.marker)
            m.schreibe(QStringLiteral("a/") + d, "");
        m.ui.antworten = f.antworten;
        // The marker appears while the first question is open, after one failed look, so the Yes
        // leads to a second look that finds it.
        if (f.legtBeiFrageAn)
            m.ui.beiFrage = [&m] { m.schreibe(QStringLiteral("a/DISK2"), ""); };
        ASSERT_TRUE(m.fuehreAus(QString::fromUtf8(f.skript)));
        EXPECT_EQ(m.erfolgreich(), f.erfolgreich);
        EXPECT_EQ(m.boxtexte(), f.boxen);
    }
}

TEST(Disk, MarkerImWurzelverzeichnisDesInstallerlaufwerks)
{
    // The installer in A:\SETUP: the marker is A:\DISK2, not A:\SETUP\DISK2.
    Testmedium m;
    m.schreibe(QStringLiteral("a/SETUP/Install.inf"), "DISK=2\r\n");
    m.schreibe(QStringLiteral("a/DISK2"), "");
    // Set up by hand, because the installer has to start in a subfolder while A: still maps to the
    // whole of a/.
    Startvorgaben v;
    v.medium = m.voll(QStringLiteral("a/SETUP"));
    v.laufwerke = {{u'A', m.a}, {u'C', m.c}};
    Einrichtung e = richteEin(v);
    ASSERT_TRUE(e.ok());
    // Must be set before umgebung is moved into the Lauf. The pointer stays valid because m is
    // declared before l and so outlives it.
    e.umgebung.oberflaeche = &m.ui;
    Lauf l(std::move(e.umgebung));
    EXPECT_EQ(l.umgebung().installerVerzeichnis, QStringLiteral("A:\\SETUP\\"));
    QString q = QStringLiteral("A:\\SETUP");
    QString z = QStringLiteral("C:\\ZEB");
    ASSERT_TRUE(l.starte(q, z));
    l.durchlaufe();
    EXPECT_EQ(l.ausgang(), Ausgang::Erfolgreich);
    // A single box means that the marker was found at the first look.
    EXPECT_EQ(m.boxtexte(), QStringList{QStringLiteral("Bitte legen Sie die Diskette 2 ein!")});
}

} // namespace
