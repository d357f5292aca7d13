/*
 * Checks how a script is cut into lines, converted, found in a folder, written back and scrambled.
 * The line, conversion and scramble tests work on bytes in memory, while those for finding and
 * writing back put real files into a Testmedium and hand its folder to leseSkript() or
 * schreibeSkriptZurueck(). Most cases stand in tables, where SCOPED_TRACE names the row that
 * failed.
 */
#include "install/skript/skript.h"
#include "install/skript/verwuerfelung.h"

#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

using namespace installer;
using installer::test::Testmedium;

namespace {

// A line end closes a line rather than opening another, so "A\r\nB\r\n" gives two lines and no
// empty third. In the last row 255 of the 300 bytes are kept, the other 45 are dropped, and
// reading goes on behind the CR LF with "B".
TEST(Skript, ZeilenDerInf)
{
    struct Fall {
        const char* name;
        QByteArray bytes;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"CR LF lines", "A\r\nB\r\n", {"A", "B"}},
        {"a last line without line end", "A\r\nB", {"A", "B"}},
        {"LF alone ends a line too", "A\nB\n", {"A", "B"}},
        {"empty lines count", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"300 characters are read as 255", QByteArray(300, 'x') + "\r\nB", {QString(255, u'x'), "B"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zerlegeInf(f.bytes), f.zeilen);
    }
}

// In "A\r\nB\r" the first CR is at index 1, so the next line starts at index 2 with the line feed
// still in it.
TEST(Skript, ZeilenDerDat)
{
    struct Fall {
        const char* name;
        QByteArray bytes;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"cut at CR only", "A\rB\r", {"A", "B"}},
        {"a line feed belongs to the line", "A\r\nB\r", {"A", "\nB"}},
        {"text after the last CR is no line", "A\rB", {"A"}},
        {"a line keeps 254 bytes", QByteArray(300, 'y') + "\r", {QString(254, u'y')}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zerlegeDat(f.bytes), f.zeilen);
    }
}

// The round trip over all 256 byte values also covers the five undefined ones such as 0x81, which
// must keep their own code point to come back unchanged.
TEST(Skript, Windows1252HinUndZurueck)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(char(b));
    const QString text = ausWindows1252(alle);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC)); // euro sign
    EXPECT_EQ(text.at(0xFC), QChar(0x00FC)); // ü
    EXPECT_EQ(nachWindows1252(text), alle);
    EXPECT_EQ(nachWindows1252(QStringLiteral("\u4e2d")), QByteArray("?"));
}

// The second file joins the first in the same folder, so the second reading proves that
// Install.dat goes first even with an Install.inf present.
TEST(Skript, DatVorInfUndNamenOhneGrossKlein)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/INSTALL.INF"), "FROM-INF\r\n");
    EXPECT_EQ(leseSkript(m.a).zeilen, QStringList{"FROM-INF"});
    m.schreibe(QStringLiteral("a/install.DAT"), verwuerfele("FROM-DAT\r"));
    const Skript s = leseSkript(m.a);
    EXPECT_EQ(s.zeilen, QStringList{"FROM-DAT"});
    EXPECT_EQ(s.dateiname, QStringLiteral("install.DAT"));
}

// Byte order puts capitals first: 'N' (0x4E) sorts before 'n' (0x6E), so INSTALL.INF would beat
// Install.inf if the exact spelling had no precedence. The order in which the folder lists its
// entries must not matter.
TEST(Skript, WelcheSchreibweiseGelesenWird)
{
    struct Fall {
        const char* name;
        QStringList dateien; // written with their own name as content
        QStringList ordner;
        QList<QPair<QString, QString>> verweise; // link -> target
        QString gelesen;                         // empty: no script
    };
    const Fall faelle[] = {
        {"the exact spelling wins over one earlier in byte order",
         {"INSTALL.INF", "Install.inf"},
         {},
         {},
         "Install.inf"},
        {"else the first in byte order", {"install.INF", "INSTALL.inf"}, {}, {}, "INSTALL.inf"},
        {"a folder of the name is passed over", {"INSTALL.INF"}, {"Install.inf"}, {}, "INSTALL.INF"},
        {"so is a link to a folder", {"install.inf"}, {"ordner"}, {{"Install.inf", "ordner"}}, "install.inf"},
        {"a link to a file counts", {"ziel.txt"}, {}, {{"INSTALL.INF", "ziel.txt"}}, "INSTALL.INF"},
        {"other names do not", {"Install.ini", "Install.inf~", "xInstall.inf"}, {}, {}, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        // Each row has its own Testmedium, so no file of an earlier row can be found here.
        for (const QString& n : f.dateien)
            m.schreibe(QStringLiteral("a/") + n, n.toLatin1() + "\r\n");
        for (const QString& n : f.ordner)
            ASSERT_TRUE(QDir().mkpath(m.a + u'/' + n));
        // The target is relative and resolves against the link's own folder; the name expected
        // later is the link's, not the target's.
        for (const auto& [verweis, ziel] : f.verweise)
            ASSERT_TRUE(QFile::link(ziel, m.a + u'/' + verweis));
        const Skript s = leseSkript(m.a);
        EXPECT_EQ(s.dateiname, f.gelesen);
        if (!f.gelesen.isEmpty()) {
            EXPECT_FALSE(s.leer());
        }
    }
}

// The file has 65537 bytes, over the limit of 65535. An Install.dat that is found settles the
// choice even when it is refused, so there is no falling back to Install.inf.
TEST(Skript, ZuGrosseDatIstKeinSkript)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/Install.dat"), verwuerfele(QByteArray(64 * 1024, 'x') + "\r"));
    m.schreibe(QStringLiteral("a/Install.inf"), "NOT-READ\r\n");
    EXPECT_TRUE(leseSkript(m.a).leer());
}

TEST(Skript, RueckschreibenBehaeltSchreibweiseUndLaesstEineDatei)
{
    struct Fall {
        const char* name;
        QStringList vorher;
        QString danach;
    };
    const Fall faelle[] = {
        {"none: install.inf is created", {}, "install.inf"},
        {"the spelling is kept", {"INSTALL.INF"}, "INSTALL.INF"},
        {"only Install.dat: install.inf beside it", {"Install.dat"}, "install.inf"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        for (const QString& n : f.vorher)
            m.schreibe(QStringLiteral("a/") + n, "old\r\n");
        ASSERT_EQ(schreibeSkriptZurueck(m.a, {QStringLiteral("Z\u00fc1"), QStringLiteral("Z2")}), 0);
        // The literal is split because a hex escape takes every hex digit that follows, so the 1
        // would become part of it.
        EXPECT_EQ(m.lies(QStringLiteral("a/") + f.danach), QByteArray("Z\xfc"
                                                                      "1\r\nZ2\r\n"));
        // Collects every spelling of install.inf, to prove that exactly one is left and that
        // Install.dat was not taken for one.
        QStringList infs;
        for (const QString& e : QDir(m.a).entryList(QDir::Files))
            if (e.compare(QLatin1String("install.inf"), Qt::CaseInsensitive) == 0)
                infs.append(e);
        EXPECT_EQ(infs, QStringList{f.danach});
    }
}

// Fixed bytes catch a change made alike to both directions, which the round trip below would let
// pass.
TEST(Verwuerfelung, BeispielVonHand)
{
    // The worked example of docs/installer-scramble.md.
    EXPECT_EQ(verwuerfele("DIR=SUB\r").toHex(' '), QByteArray("3b c0 98 48 ba f0 78 40"));
}

// The lengths lie on both sides of 8 and include larger ones that are no multiple of it, such as
// 4099.
TEST(Verwuerfelung, HinUndZurueck)
{
    for (int laenge : {0, 1, 7, 8, 9, 16, 1000, 4099}) {
        SCOPED_TRACE(laenge);
        QByteArray text;
        // 37 is odd, so the bytes run through all 256 values before repeating: 11, 48, 85 and so
        // on.
        for (int i = 0; i < laenge; ++i)
            text.append(char((i * 37 + 11) & 0xFF));
        const QByteArray v = verwuerfele(text);
        EXPECT_EQ(v.size(), text.size());
        // Only texts of 8 bytes or more must come out changed; shorter ones need only keep their
        // length and survive the round trip.
        if (laenge >= 8) {
            EXPECT_NE(v, text);
        }
        EXPECT_EQ(entwuerfele(v), text);
    }
}

} // namespace
