// LOADDLL, FREEDLL, CALLDLL and PARAMDLL from scripts, with our test library
// copied onto the mapped drives as TESTLIB.DLL.

#include "install/befehle/ablauf/ablauf.h"
#include "install/skript/skript.h"
#include "install/testing/gesehen.h"
#include "install/testing/testmedium.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace installer::test {
namespace {

// Reads the file at ZEB_TESTLIB_PFAD in one go. If it cannot be opened the array comes back empty,
// which pruefe turns into a fatal failure before its first case.
QByteArray testlib()
{
    QFile datei(QStringLiteral(ZEB_TESTLIB_PFAD));
    datei.open(QIODevice::ReadOnly);
    return datei.readAll();
}

struct Fall {
    const char* name;
    QString skript;
    QStringList erwartet; // as gesehen() writes them
    // Where the library lies, below the private folder; empty: on A:\ only.
    QStringList bibliotheken = {QStringLiteral("a/TESTLIB.DLL")};
    QStringList sonstigeDateien = {}; // "path=content"
};

// Every row gets a Testmedium of its own, so files and recorded events do not carry over. A wrong
// event list lets the table go on, while a failed ASSERT_TRUE returns from here and skips the
// remaining rows.
void pruefe(const std::vector<Fall>& faelle)
{
    const QByteArray bibliothek = testlib();
    ASSERT_FALSE(bibliothek.isEmpty());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        for (const QString& ort : f.bibliotheken)
            m.schreibe(ort, bibliothek);
        // Only the first equals sign divides path from content, so the content may hold further
        // ones.
        for (const QString& datei : f.sonstigeDateien)
            m.schreibe(datei.section(u'=', 0, 0), datei.section(u'=', 1).toUtf8());
        ASSERT_TRUE(m.fuehreAus(f.skript));
        EXPECT_EQ(gesehen(m.ui), f.erwartet);
    }
}

const QString laden = QStringLiteral("LOADDLL=TESTLIB.DLL");

// A CALLDLL whose labels each post their own status: which one ran shows
// which label was taken; "weiter" is the next line.
QString wahl(const QString& param, const QString& aufruf)
{
    // Each block but the last ends in EXIT, so a run posts one status; without the EXIT after
    // weiter the script would run on into L0. PARAMDLL must precede the call, as a FUNCCHAR
    // procedure is handed the text set by then.
    return skript({laden, QStringLiteral("PARAMDLL=") + param, aufruf, QStringLiteral("STATUS=weiter"),
                   QStringLiteral("EXIT"), QStringLiteral(":L0"), QStringLiteral("STATUS=L0"), QStringLiteral("EXIT"),
                   QStringLiteral(":L1"), QStringLiteral("STATUS=L1"), QStringLiteral("EXIT"), QStringLiteral(":L2"),
                   QStringLiteral("STATUS=L2"), QStringLiteral("EXIT"), QStringLiteral(":"),
                   QStringLiteral("STATUS=leer")});
}

const QString zahl3 = QStringLiteral("CALLDLL=TESTLIB.DLL,ZAHL,FUNCCHAR,L0,L1,L2");

TEST(Bibliotheksbefehle, TheResultChoosesTheLabel)
{
    // Result r picks field 3 + r. With zahl3 a 2 lands on field 5, L2, and a 3 asks for field 6,
    // which the line lacks. 65537 - 65536 = 1 picks L1; 40000 - 65536 = -25536 jumps nowhere. An
    // empty field is still looked up, as a label with an empty name.
    pruefe({
        {"0 takes the first label", wahl("0", zahl3), {"status: L0"}},
        {"1 takes the second of three", wahl("1", zahl3), {"status: L1"}},
        {"2 takes the third", wahl("2", zahl3), {"status: L2"}},
        {"3 is beyond the labels", wahl("3", zahl3), {"status: weiter"}},
        {"-1 is no jump", wahl("-1", zahl3), {"status: weiter"}},
        {"the result is 16 bits, signed: 65537 is 1", wahl("65537", zahl3), {"status: L1"}},
        {"40000 is negative in 16 bits", wahl("40000", zahl3), {"status: weiter"}},
        {"an empty label field finds the lone colon",
         wahl("0", QStringLiteral("CALLDLL=TESTLIB.DLL,ZAHL,FUNCCHAR,,L1")),
         {"status: leer"}},
        {"a missing label goes on",
         wahl("0", QStringLiteral("CALLDLL=TESTLIB.DLL,ZAHL,FUNCCHAR,NIRGENDS")),
         {"status: weiter"}},
        {"a procedure form has no result to choose with",
         wahl("0", QStringLiteral("CALLDLL=TESTLIB.DLL,MERKE,PROC,L0,L1")),
         {"status: weiter"}},
        {"labels are cleaned and compared in capitals",
         wahl("1", QStringLiteral("CALLDLL=TESTLIB.DLL,ZAHL,FUNCCHAR,l0, l 1 ")),
         {"status: L1"}},
    });
}

TEST(Bibliotheksbefehle, ProcedureAndCallForm)
{
    // ZWOELF and ordinal 12 both answer 2 here, so reaching L2 shows that the procedure was found
    // and called. A missing procedure leaves no event at all, whereas a wrong call form or a
    // library not loaded shows its box even after RESETBOX.
    pruefe({
        {"procedure field 12 is the ordinal 12",
         wahl("", QStringLiteral("CALLDLL=TESTLIB.DLL,12,FUNC,L0,L1,L2")),
         {"status: L2"}},
        {"012 is 12 too", wahl("", QStringLiteral("CALLDLL=TESTLIB.DLL,012,FUNC,L0,L1,L2")), {"status: L2"}},
        {"an ordinal the library lacks does nothing",
         wahl("", QStringLiteral("CALLDLL=TESTLIB.DLL,13,FUNC,L0,L1,L2")),
         {"status: weiter"}},
        {"names are upper-cased", wahl("", QStringLiteral("CALLDLL=testlib.dll,zwoelf,func,L0,L1,L2")), {"status: L2"}},
        {"call form 2 is FUNC", wahl("", QStringLiteral("CALLDLL=TESTLIB.DLL,ZWOELF,2,L0,L1,L2")), {"status: L2"}},
        {"call form 8 is illegal, whatever the message switch",
         skript({laden, "RESETBOX", "CALLDLL=TESTLIB.DLL,ZWOELF,8,L0"}),
         {"information Information: Module hat ungültigen Aufruftyp.\r\n>TESTLIB.DLL,ZWOELF,8,L0<"}},
        {"an unknown form name is illegal",
         skript({laden, "CALLDLL=TESTLIB.DLL,ZWOELF,FUNKTION"}),
         {"information Information: Module hat ungültigen Aufruftyp.\r\n>TESTLIB.DLL,ZWOELF,FUNKTION<"}},
        {"a procedure the library does not export does nothing", skript({laden, "CALLDLL=TESTLIB.DLL,FEHLT,PROC"}), {}},
        {"a library not loaded: module not found, whatever the message switch",
         skript({"RESETBOX", "CALLDLL=TESTLIB.DLL,MERKE,PROC"}),
         {"information Information: Module nicht gefunden.\r\n>TESTLIB.DLL,MERKE,PROC<"}},
        {"the same in English",
         skript({"#LANGUAGE=1", "CALLDLL=X,MERKE,PROC"}),
         {"information Information: Module not found.\r\n>X,MERKE,PROC<"}},
    });
}

TEST(Bibliotheksbefehle, DataBlockTakeOver)
{
    // In the first row {\} makes the text C:\NEU\, and DIR=SUB then builds on the new destination,
    // giving C:\NEU\SUB\. Only a result of 1 from BERICHT reaches JA; any other ends at ABORT
    // without the status. In the second row ANHAENGEN runs by name and by number, and both plus
    // signs must last until UMLENKEN makes the text the target.
    pruefe({
        {"a PROCDATA procedure sets destination and target",
         skript({laden, "PARAMDLL={\\}NEU\\", "CALLDLL=TESTLIB.DLL,UMLENKEN,PROCDATA", "MESSAGE", "{.}", ".END",
                 "INFOBOX", "DIR=SUB", "CALLDLL=TESTLIB.DLL,BERICHT,FUNCDATA,NEIN,JA", ":NEIN", "ABORT", ":JA",
                 "STATUS=ja"}),
         {"information Information: C:\\NEU\\", "status: ja"}},
        {"PROCCHAR writes into the parameter text itself",
         skript({laden, "PARAMDLL=C:\\A", "CALLDLL=TESTLIB.DLL,ANHAENGEN,PROCCHAR", "CALLDLL=TESTLIB.DLL,ANHAENGEN,1",
                 "CALLDLL=TESTLIB.DLL,UMLENKEN,4", "MESSAGE", "{.}", ".END", "INFOBOX"}),
         {"information Information: C:\\A++"}},
        {"PARAMDLL replaces placeholders and keeps blanks and case",
         skript({laden, "PARAMDLL=\" {#}\\Sys tem \"", "CALLDLL=TESTLIB.DLL,UMLENKEN,PROCDATA", "MESSAGE", ">{.}<",
                 ".END", "INFOBOX"}),
         {"information Information: > C:\\WINDOWS\\Sys tem <"}},
    });
}

// In the first row two loads need two FREEDLL lines. After the first, ZAEHLER must still answer 1
// to reach EINS, so the library is still callable; after the second, written in small letters, the
// call finds no module.
TEST(Bibliotheksbefehle, LoadingAndFreeing)
{
    // The search order is shown with decoys: a file holding "kein ELF" lies in the earlier
    // directory, the real library in the later one. The error box proves that the search stopped
    // at the decoy, as going on would have loaded the library without a box. The rows place the
    // target directory and SYSTEM before A:\, and Windows before SYSTEM.
    pruefe({
        {"loaded twice, freed only at the second FREEDLL",
         skript({laden, laden, "CALLDLL=TESTLIB.DLL,MERKE,PROC", "FREEDLL=TESTLIB.DLL",
                 "CALLDLL=TESTLIB.DLL,ZAEHLER,FUNC,NULL,EINS", ":NULL", "ABORT", ":EINS", "FREEDLL=testlib.dll",
                 "CALLDLL=TESTLIB.DLL,ZAEHLER,FUNC"}),
         {"information Information: Module nicht gefunden.\r\n>TESTLIB.DLL,ZAEHLER,FUNC<"}},
        {"a library that cannot be found: the error box names it",
         skript({"LOADDLL=fehlt.dll", "STATUS=weiter"}),
         {"error Fehler: Kann die Bibliothek FEHLT.DLL nicht laden!", "status: weiter"}},
        {"the same in English",
         skript({"#LANGUAGE=1", "LOADDLL=FEHLT.DLL"}),
         {"error Error: Cannot load libraryFEHLT.DLL!"}},
        {"nothing with the message switch off", skript({"RESETBOX", "LOADDLL=FEHLT.DLL"}), {}},
        {"the system's library path is never searched",
         skript({"LOADDLL=LIBC.SO.6"}),
         {"error Fehler: Kann die Bibliothek LIBC.SO.6 nicht laden!"}},
        {"found in the SYSTEM directory",
         skript({laden, "CALLDLL=TESTLIB.DLL,ZWOELF,FUNC,A,B,OK", ":OK", "STATUS=ok"}),
         {"status: ok"},
         {"c/WINDOWS/SYSTEM/testlib.dll"}},
        {"found in the Windows directory",
         skript({laden, "CALLDLL=TESTLIB.DLL,ZWOELF,FUNC,A,B,OK", ":OK", "STATUS=ok"}),
         {"status: ok"},
         {"c/WINDOWS/TestLib.Dll"}},
        {"the target directory comes first, even where its file does not load",
         skript({laden, "CALLDLL=TESTLIB.DLL,ZWOELF,FUNC"}),
         {"error Fehler: Kann die Bibliothek TESTLIB.DLL nicht laden!",
          "information Information: Module nicht gefunden.\r\n>TESTLIB.DLL,ZWOELF,FUNC<"},
         {"a/TESTLIB.DLL"},
         {"c/ZEB/TESTLIB.DLL=kein ELF"}},
        {"the Windows directory comes before SYSTEM",
         skript({laden}),
         {"error Fehler: Kann die Bibliothek TESTLIB.DLL nicht laden!"},
         {"c/WINDOWS/SYSTEM/TESTLIB.DLL"},
         {"c/WINDOWS/TESTLIB.DLL=kein ELF"}},
        {"SYSTEM comes before the installer's directory",
         skript({laden}),
         {"error Fehler: Kann die Bibliothek TESTLIB.DLL nicht laden!"},
         {"a/TESTLIB.DLL"},
         {"c/WINDOWS/SYSTEM/TESTLIB.DLL=kein ELF"}},
        {"a name without extension gets .DLL",
         skript({"LOADDLL=TESTLIB", "CALLDLL=TESTLIB,ZWOELF,FUNC,A,B,OK", ":OK", "STATUS=ok"}),
         {"status: ok"}},
        {"a full DOS path",
         skript({"LOADDLL=C:\\WINDOWS\\SYSTEM\\TESTLIB.DLL",
                 "CALLDLL=C:\\WINDOWS\\SYSTEM\\TESTLIB.DLL,ZWOELF,FUNC,A,B,OK", ":OK", "STATUS=ok"}),
         {"status: ok"},
         {"c/WINDOWS/SYSTEM/TESTLIB.DLL"}},
        {"a path that leaves its drive is not loaded",
         skript({"LOADDLL=C:\\..\\..\\medium\\TESTLIB.DLL", "CALLDLL=C:\\..\\..\\medium\\TESTLIB.DLL,MERKE,0"}),
         {"error Fehler: Kann die Bibliothek C:\\..\\..\\MEDIUM\\TESTLIB.DLL nicht laden!",
          "information Information: Module nicht gefunden.\r\n>C:\\..\\..\\medium\\TESTLIB.DLL,MERKE,0<"}},
        {"FREEDLL of a library never loaded does nothing",
         skript({"FREEDLL=TESTLIB.DLL", "STATUS=weiter"}),
         {"status: weiter"}},
    });
}

TEST(Bibliotheksbefehle, JumpsThroughCalldllCountTowardsTheBound)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/TESTLIB.DLL"), testlib());
    // ZWOELF answers 2, which picks the third label, OBEN, so the script has no way out of its
    // own. fuehreAus is still true, because the run did start; its failure shows in erfolgreich.
    ASSERT_TRUE(m.fuehreAus(skript({laden, ":OBEN", "CALLDLL=TESTLIB.DLL,ZWOELF,FUNC,A,B,OBEN"})));
    EXPECT_FALSE(m.erfolgreich());
    EXPECT_EQ(gesehen(m.ui),
              QStringList{QStringLiteral("error Fehler: Endlosschleife im Skript – Installation abgebrochen.")});
    // Each turn costs two rounds, one for the CALLDLL line and one for the call, hence the factor
    // 2. With a bound of 10 the total would be 22.
    EXPECT_EQ(m.ui.nachrichtenRunden, 2 + 2 * int(kSprunggrenze)) << "one round per line and per call";
}

TEST(Bibliotheksbefehle, LibrariesAreFreedAtTheEndOfTheRun)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/TESTLIB.DLL"), testlib());
    ASSERT_TRUE(m.fuehreAus(skript({laden, laden, "LOADDLL=TESTLIB"})));
    EXPECT_TRUE(m.erfolgreich());
    const QByteArray pfad = QFile::encodeName(m.voll(QStringLiteral("a/TESTLIB.DLL")));
    // RTLD_NOLOAD loads nothing: it gives a handle only if the library is still in the process.
    // Such a handle counts as one more load, hence the dlclose below.
    void* h = dlopen(pfad.constData(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(h, nullptr) << "every load was given back";
    if (h)
        dlclose(h);
}

TEST(Bibliotheksbefehle, TheParameterTextLastsForOneStartOfTheInstaller)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/TESTLIB.DLL"), testlib());
    // The label taken shows what an earlier run left behind. With an empty text ZAHL answers 0 and
    // goes to ERST, which stores 1 and aborts; the next start of the same Lauf reads that 1 and
    // goes to ZWEIT.
    m.skript(skript({laden, "CALLDLL=TESTLIB.DLL,ZAHL,FUNCCHAR,ERST,ZWEIT", ":ERST", "STATUS=erster", "PARAMDLL=1",
                     "ABORT", ":ZWEIT", "STATUS=zweiter"}));
    const auto starte = [](Lauf& lauf) {
        QString quelle = QStringLiteral("A:\\");
        QString ziel = QStringLiteral("C:\\ZEB");
        ASSERT_TRUE(lauf.starte(quelle, ziel));
        lauf.durchlaufe();
    };
    Lauf& lauf = m.neuerLauf();
    lauf.kopfpass();
    starte(lauf);
    starte(lauf);
    // The first run ended in ABORT, so this success belongs to the second, which reached ZWEIT.
    EXPECT_TRUE(m.erfolgreich());
    EXPECT_EQ(gesehen(m.ui), (QStringList{QStringLiteral("status: erster"), QStringLiteral("status: zweiter")}));

    m.ui.ereignisse.clear();
    Lauf& neu = m.neuerLauf();
    neu.kopfpass();
    starte(neu);
    EXPECT_EQ(gesehen(m.ui), QStringList{QStringLiteral("status: erster")}) << "a new start begins empty";
}

} // namespace
} // namespace installer::test
