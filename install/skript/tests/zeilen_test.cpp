#include "install/skript/zeilen.h"

#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

using namespace installer;

namespace {

struct Fall {
    const char* name;
    const char* eingabe;
    const char* erwartet;
};

TEST(Zeilen, Saeuberung)
{
    const Fall faelle[] = {
        {"blanks and tabs go", "CO PY\t= x", "COPY=x"},
        {"kept punctuation", "#+,-./:=@\\_|", "#+,-./:=@\\_|"},
        {"dropped punctuation", "!$%&'()*;<>?[]^`{}~", ""},
        {"quotes keep everything inside", "a \"b c!\" d", "a\"b c!\"d"},
        {"an unclosed quote keeps the rest", "a \"b c", "a\"b c"},
        {"umlauts dropped outside quotes", "Gr\u00fc\u00dfe", "Gre"},
        {"umlauts kept inside quotes", "\"\u00fc\"", "\"\u00fc\""},
        {"control characters dropped",
         "A\x01\x7f"
         "B",
         "AB"},
        {"case kept", "Copy", "Copy"},
        {"a semicolon does not protect a command", "; COPY=x", "COPY=x"},
        {"braces of a placeholder vanish", "{#}\\ZEB", "#\\ZEB"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(saeubere(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.erwartet));
    }
}

TEST(Zeilen, GrossschreibungNurAbisZ)
{
    EXPECT_EQ(saubereGross(QString::fromUtf8("copy=\"\u00e4b\"")), QString::fromUtf8("COPY=\"\u00e4B\""));
}

struct Feldfall {
    const char* name;
    const char* text;
    char trenner;
    int k;
    const char* erwartet;
};

TEST(Zeilen, Felder)
{
    const Feldfall faelle[] = {
        {"field 0 before the separator", "a=b", '=', 0, "a"},
        {"field 1 after it", "a=b", '=', 1, "b"},
        {"a missing field is empty", "a=b", '=', 2, ""},
        {"no separator: field 1 empty", "a", '=', 1, ""},
        {"text behind a second separator is field 2", "a=b=c", '=', 1, "b"},
        {"separators inside quotes do not count", "a=\"b=c\",d", '=', 1, "b=c\",d"},
        {"quotes carry blanks at the ends", "x=\"  b  \"", '=', 1, "  b  "},
        {"leading blanks then one quote", "x=  \"\"b", '=', 1, "\"b"},
        {"blanks only is empty", "x=     ", '=', 1, ""},
        {"two blanks and a letter is the letter", "x=  a", '=', 1, "a"},
        {"a lone quote is empty", "x= \" ", '=', 1, ""},
        {"list fields at commas", "a, b ,c", ',', 1, "b"},
        {"checksum field at the bracket", "X.EXE [01A6]", '[', 1, "01A6]"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(feld(QString::fromUtf8(f.text), QChar(f.trenner), f.k), QString::fromUtf8(f.erwartet));
    }
}

TEST(Zeilen, SchluesselwortUndOperand)
{
    const Fall faelle[] = {
        {"lower case", "copy = x", "COPY"},
        {"mixed case", "Copy=x", "COPY"},
        {"blank inside the keyword", "CO PY=x", "COPY"},
        {"a remark word glues to it", "REM COPY=README.TXT", "REMCOPY"},
        {"an asterisk is dropped", "* COPY=README.TXT", "COPY"},
        {"directives keep their number sign", " #titel = Hallo", "#TITEL"},
        {"no equal sign", "SETBOX", "SETBOX"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(schluesselwort(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.erwartet));
    }
    EXPECT_EQ(operand(QStringLiteral("copy = Read Me.txt ")), QStringLiteral("Read Me.txt"));
    EXPECT_EQ(operand(QStringLiteral("SETBOX")), QString());
    EXPECT_EQ(operand(QStringLiteral("SETVAR=A=B")), QStringLiteral("A"));
}

TEST(Zeilen, Platzhalter)
{
    const Platzhalter werte{QStringLiteral("C:\\ZEB\\"), QStringLiteral("C:\\WINDOWS"), QStringLiteral("A:\\")};
    const Fall faelle[] = {
        {"destination with its backslash", "{.}\\DATA", "C:\\ZEB\\DATA"},
        {"drive of the destination", "{\\}TEMP", "C:\\TEMP"},
        {"Windows directory", "{#}\\ZEB", "C:\\WINDOWS\\ZEB"},
        {"source directory", "{o}X.TXT", "A:\\X.TXT"},
        {"capital O is no placeholder", "{O}X.TXT", "{O}X.TXT"},
        {"every occurrence", "{#};{#}", "C:\\WINDOWS;C:\\WINDOWS"},
        {"backslash runs reduced even without a placeholder", "A:\\\\\\B", "A:\\B"},
        {"case kept", "{.}Daten", "C:\\ZEB\\Daten"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ersetzePlatzhalter(QString::fromUtf8(f.eingabe), werte), QString::fromUtf8(f.erwartet));
    }
}

TEST(Zeilen, Zahlen)
{
    struct Z {
        const char* text;
        bool ok;
        qint32 wert;
    };
    const Z faelle[] = {
        {"12", true, 12},         {"-10", true, -10},
        {"+3", true, 3},          {"", false, 0},
        {"1a", false, 0},         {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"-2147483648", true, qint32(-2147483647 - 1)},
        {"-", false, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        qint32 wert = 0;
        EXPECT_EQ(leseZahl(QString::fromLatin1(f.text), wert), f.ok);
        if (f.ok) {
            EXPECT_EQ(wert, f.wert);
        }
    }
}

TEST(Zeilen, Backslashende)
{
    EXPECT_EQ(mitBackslash(QStringLiteral("C:\\ZEB")), QStringLiteral("C:\\ZEB\\"));
    EXPECT_EQ(mitBackslash(QStringLiteral("C:\\ZEB\\")), QStringLiteral("C:\\ZEB\\"));
    EXPECT_EQ(mitBackslash(QStringLiteral("C:\\")), QStringLiteral("C:\\"));
    EXPECT_EQ(mitBackslash(QStringLiteral("C:")), QStringLiteral("C:\\"));
}

} // namespace
