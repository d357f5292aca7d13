/*
 * Takes whole runs from the check of source and destination through the script lines to the
 * outcome, on a medium whose folders a and c stand for the drives A: and C:. A run is made, its
 * header pass read and starte() called; only where that succeeds are lines carried out, one
 * schritt() at a time or all at once by fuehreAus(). What counts afterwards is the outcome, the
 * boxes shown, the folders and files made, and what was written back to Install.inf.
 */
#include "install/befehle/dateien/dateibefehle.h"
#include "install/skript/verwuerfelung.h"

#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

using namespace installer;
using installer::test::Testmedium;

namespace {

TEST(Start, Verzeichnispruefungen)
{
    // quelleDanach and zielDanach are what starte() leaves in its two arguments: a bad source is
    // replaced by A:\, a bad destination by C:\WINDOWS\INSTALL, and the good one of the pair stays
    // as given.
    struct Fall {
        const char* name;
        const char* quelle;
        const char* ziel;
        bool laeuft;
        const char* quelleDanach;
        const char* zielDanach;
        QStringList boxen;
    };
    // 15 is the number Abbildung::dosFehler() has for a missing drive. A missing folder maps
    // without error, so its 3 comes from the attempt to change into it.
    const Fall faelle[] = {
        {"both in order", "A:\\", "C:\\ZEB", true, "A:\\", "C:\\ZEB", {}},
        {"an empty source", "  ", "C:\\ZEB", false, "A:\\", "C:\\ZEB", {"Kein Quellverzeichnis angegeben!"}},
        {"a missing source is error 3",
         "A:\\NIX",
         "C:\\ZEB",
         false,
         "A:\\",
         "C:\\ZEB",
         {"IO-Fehler beim Wechseln zur Quelle:\r\n\r\n\"A:\\NIX\"\r\nFehlernummer: 3\r\n\r\n(Pfad nicht gefunden)"}},
        {"a file is no source directory",
         "A:\\Install.inf",
         "C:\\ZEB",
         false,
         "A:\\",
         "C:\\ZEB",
         {"IO-Fehler beim Wechseln zur Quelle:\r\n\r\n\"A:\\Install.inf\"\r\nFehlernummer: 3\r\n\r\n(Pfad nicht "
          "gefunden)"}},
        {"a source on an unmapped drive",
         "Q:\\",
         "C:\\ZEB",
         false,
         "A:\\",
         "C:\\ZEB",
         {"IO-Fehler beim Wechseln zur Quelle:\r\n\r\n\"Q:\\\"\r\nFehlernummer: 15\r\n\r\n"}},
        {"a destination that cannot be made falls back",
         "A:\\",
         "C:\\BLOCK\\ZEB",
         false,
         "A:\\",
         "C:\\WINDOWS\\INSTALL",
         {}},
        {"a destination on an unmapped drive",
         "A:\\",
         "Q:\\ZEB",
         false,
         "A:\\",
         "C:\\WINDOWS\\INSTALL",
         {"Dieses Laufwerk ist auf diesem\r\n\r\nRechner nicht verf\u00fcgbar!\r\n\r\n\"Q:\\ZEB\""}},
        {"a destination without drive lies below the source", "A:\\", "ZIEL", true, "A:\\", "ZIEL", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        // An ordinary file named BLOCK stands where C:\BLOCK\ZEB needs a folder, so that
        // destination cannot be made.
        m.schreibe(QStringLiteral("c/BLOCK"), "a file");
        // One remark is enough: an empty script would fail the start by itself and hide what the
        // row is about.
        m.skript(QStringLiteral("REM"));
        Lauf& l = m.neuerLauf();
        l.kopfpass();
        // Named variables, because starte() writes the replacement folders back into them.
        QString quelle = QString::fromUtf8(f.quelle);
        QString ziel = QString::fromUtf8(f.ziel);
        EXPECT_EQ(l.starte(quelle, ziel), f.laeuft);
        EXPECT_EQ(quelle, QString::fromUtf8(f.quelleDanach));
        EXPECT_EQ(ziel, QString::fromUtf8(f.zielDanach));
        // The whole list is compared, so a row with {} also proves that no box came up, as for the
        // destination that falls back silently.
        EXPECT_EQ(m.boxtexte(), f.boxen);
        for (const auto& b : m.ui.boxen())
            EXPECT_EQ(b.box, BoxArt::Hinweis);
        // Rows that start are not stepped any further here, so only a refused start has its
        // outcome checked.
        if (!f.laeuft) {
            EXPECT_EQ(l.ausgang(), Ausgang::Erfolglos);
        }
    }
}

TEST(Start, ZielDasNichtBetretenWerdenKann)
{
    Testmedium m;
    m.schreibe(QStringLiteral("c/ZU/X"), "x");
    m.skript(QStringLiteral("REM"));
    Lauf& l = m.neuerLauf();
    m.oeffneFuerAlle();
    // Read permission without execute: the folder exists and can be listed, but not entered.
    QFile::setPermissions(m.voll(QStringLiteral("c/ZU")),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QString quelle = QStringLiteral("A:\\");
    QString ziel = QStringLiteral("C:\\ZU");
    {
        // Root passes over permission bits, so the start has to run as an ordinary user to fail
        // here. The inner block gives that identity up again before the last check.
        testsupport::AsUnprivilegedUser nobody;
        EXPECT_FALSE(l.starte(quelle, ziel));
    }
    EXPECT_EQ(ziel, QStringLiteral("C:\\WINDOWS\\INSTALL"));
}

TEST(Start, ZielWirdMitAllenStufenAngelegtUndNormalisiert)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    // 0126 fits the content: 0x61 + 0x62 + 0x63 for "abc" is 0x126. The doubled backslash at the
    // end of the destination is there to be reduced to one.
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=X.TXT [0126]\nPARAM"), QStringLiteral("C:\\Neu\\Tief\\\\")));
    EXPECT_EQ(m.lies(QStringLiteral("c/Neu/Tief/X.TXT")), QByteArray("abc"));
    EXPECT_EQ(m.lauf().zustand().zielverzeichnis, QStringLiteral("C:\\Neu\\Tief\\"));
    EXPECT_EQ(m.lauf().zustand().quellverzeichnis, QStringLiteral("A:\\"));
    // {.} keeps the closing backslash of the destination, {#} comes without one; a script joining
    // names to them has to allow for that.
    EXPECT_EQ(m.lauf().ersetzePlatzhalter(QStringLiteral("{.}|{\\}|{#}|{o}")),
              QStringLiteral("C:\\Neu\\Tief\\|C:\\|C:\\WINDOWS|A:\\"));
}

TEST(Pass, LeeresSkript)
{
    Testmedium m;
    EXPECT_FALSE(m.starte(QString()));
    EXPECT_FALSE(m.lauf().skriptVorhanden());
    EXPECT_EQ(m.lauf().ausgang(), Ausgang::Erfolglos);
    ASSERT_EQ(m.ui.boxen().size(), 1u);
    // A missing script is an error box, where the directory checks above show a Hinweis.
    EXPECT_EQ(m.ui.boxen()[0].box, BoxArt::Fehler);
    EXPECT_EQ(m.ui.boxen()[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(m.ui.boxen()[0].text, QStringLiteral("Datei Install.Inf nicht gefunden!"));
}

TEST(Pass, MarkenUndBemerkungen)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    // A label line is never carried out, even when it looks like a command;
    // unknown keywords are remarks; commands before #ENDINIT run too.
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("DIR=VOR\n#ENDINIT\n:DIR=MARKE\nREM DIR=REM\nirgendwas\n* DIR=STERN")));
    EXPECT_TRUE(m.erfolgreich());
    EXPECT_TRUE(m.gibt(QStringLiteral("c/ZEB/VOR")));
    // A leading star does not turn the line into a remark, as REM does: its DIR is carried out.
    EXPECT_TRUE(m.gibt(QStringLiteral("c/ZEB/STERN")));
    EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/MARKE")));
    EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/REM")));
    // The label is given without its colon and found case-blind. It stands on the third line; 3 is
    // that number counted from one, or the index of the following line counted from zero.
    EXPECT_EQ(m.lauf().sucheMarke(QStringLiteral("dir=marke")), 3);
    EXPECT_EQ(m.lauf().sucheMarke(QStringLiteral("nix")), std::nullopt);
}

TEST(Pass, AbbruchDurchNeuenStart)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    m.ui.abbruchNachRunden = 3; // line 1 and its one copy block, then line 2
    // fuehreAus() is true for a run that was broken off too, so success is asked for separately.
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=X.TXT\nDIR=EINS\nDIR=ZWEI")));
    EXPECT_FALSE(m.erfolgreich());
    EXPECT_TRUE(m.gibt(QStringLiteral("c/ZEB/EINS")));  // the line in progress finishes
    EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/ZWEI"))); // the next does not start
    EXPECT_EQ(m.ui.statustexte().last(), QStringLiteral("Installation wurde abgebrochen."));
    // A run stopped by the user writes no checksums back.
    EXPECT_EQ(m.lies(QStringLiteral("a/Install.inf")), QByteArray("COPY=X.TXT\r\nDIR=EINS\r\nDIR=ZWEI"));
}

TEST(Pass, AbbruchVonAussen)
{
    Testmedium m;
    // starte() instead of fuehreAus(), so that the test can step by itself and put the request
    // between two lines.
    ASSERT_TRUE(m.starte(QStringLiteral("DIR=EINS\nDIR=ZWEI")));
    Lauf& l = m.lauf();
    EXPECT_TRUE(l.schritt());
    l.abbruchAnfordern();
    // The request is honoured here: the step returns false without carrying out DIR=ZWEI, and the
    // run is over.
    EXPECT_FALSE(l.schritt());
    EXPECT_FALSE(l.laeuft());
    EXPECT_EQ(l.ausgang(), Ausgang::Erfolglos);
    EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/ZWEI")));
}

TEST(Pass, RueckschreibenAuchNachFehlerstopp)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    // Lines in Install.dat end in a single CR. The second one names a file that does not exist,
    // which stops the run before DIR=NIE.
    m.schreibe(QStringLiteral("a/Install.dat"), installer::verwuerfele("COPY=X.TXT\rCOPY=FEHLT.TXT\rDIR=NIE\r"));
    // Install.inf (written by the helper) is not read beside Install.dat ...
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("DIR=NICHT GELESEN")));
    EXPECT_FALSE(m.erfolgreich());
    EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/NIE")));
    // DIR would drop the blank from the name, so the folder is looked for as NICHTGELESEN.
    EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/NICHTGELESEN")));
    // ... but replaced by the checksums; Install.dat stays as it was.
    const QStringList z2 = zerlegeInf(m.lies(QStringLiteral("a/Install.inf")));
    // All three lines are written back, including the one never reached.
    ASSERT_EQ(z2.size(), 3);
    EXPECT_EQ(z2[0], kopierzeile(QStringLiteral("X.TXT"), 0x0126));
    // Only the copy that succeeded gains a checksum; the failed line stays as it was.
    EXPECT_EQ(z2[1], QStringLiteral("COPY=FEHLT.TXT"));
    EXPECT_EQ(installer::entwuerfele(m.lies(QStringLiteral("a/Install.dat"))),
              QByteArray("COPY=X.TXT\rCOPY=FEHLT.TXT\rDIR=NIE\r"));
}

} // namespace
