// The edits of PATH and SETVAR on the startup file's lines, and the line
// rules of the file itself.

#include "install/befehle/system/autoexec.h"

#include <gtest/gtest.h>

using installer::pfadEintragen;
using installer::textAusZeilen;
using installer::variableSetzen;
using installer::zeilenAusText;

namespace {

// One call of pfadEintragen. verzeichnis must already have the form pfad() hands over, upper-cased
// and without its closing backslash, because the function appends it as it stands.
struct PfadFall {
    const char* name;
    QStringList vorher;
    QString verzeichnis;
    QStringList nachher;
};

TEST(Startdatei, PfadEintragen)
{
    // Entries are compared cleaned and upper-cased but kept as written: from
    // C:\DOS;c:\zeb;C:\WINDOWS the middle one drops out with the semicolon behind it, then a
    // semicolon and C:\ZEB follow. PA;TH= cleans to PATH=, whose '=' at index 4 maps back to
    // position 5 of the original line, so the split falls behind the real '='.
    const PfadFall faelle[] = {
        {"no file: Path= becomes the first line", {}, "C:\\ZEB", {"Path=C:\\ZEB"}},
        {"appended behind a semicolon", {"PATH=C:\\DOS"}, "C:\\ZEB", {"PATH=C:\\DOS;C:\\ZEB"}},
        {"a closing semicolon is not doubled", {"PATH=C:\\DOS;"}, "C:\\ZEB", {"PATH=C:\\DOS;C:\\ZEB"}},
        {"SET, blanks and lower case keep their wording",
         {"@echo off", "set path = c:\\dos;c:\\windows"},
         "C:\\ZEB",
         {"@echo off", "set path = c:\\dos;c:\\windows;C:\\ZEB"}},
        {"an entry already there moves to the end", {"PATH=C:\\ZEB;C:\\DOS"}, "C:\\ZEB", {"PATH=C:\\DOS;C:\\ZEB"}},
        {"an entry in the middle goes with its semicolon",
         {"PATH=C:\\DOS;c:\\zeb;C:\\WINDOWS"},
         "C:\\ZEB",
         {"PATH=C:\\DOS;C:\\WINDOWS;C:\\ZEB"}},
        {"an entry at the end stays once", {"PATH=C:\\DOS;C:\\ZEB"}, "C:\\ZEB", {"PATH=C:\\DOS;C:\\ZEB"}},
        {"an entry that only begins like it stays", {"PATH=C:\\ZEBRA"}, "C:\\ZEB", {"PATH=C:\\ZEBRA;C:\\ZEB"}},
        {"PATH with a blank and no = is not recognised", {"PATH C:\\DOS"}, "C:\\ZEB", {"Path=C:\\ZEB", "PATH C:\\DOS"}},
        {"every PATH= line is changed",
         {"PATH=C:\\DOS", "REM", "SET PATH=%PATH%;D:\\BIN"},
         "C:\\ZEB",
         {"PATH=C:\\DOS;C:\\ZEB", "REM", "SET PATH=%PATH%;D:\\BIN;C:\\ZEB"}},
        {"an empty search path gets no leading semicolon", {"PATH="}, "C:\\ZEB", {"PATH=C:\\ZEB"}},
        {"the only entry, again", {"Path=C:\\ZEB"}, "C:\\ZEB", {"Path=C:\\ZEB"}},
        {"blanks at the line's end do not enter the new entry",
         {"PATH=C:\\DOS  "},
         "C:\\ZEB",
         {"PATH=C:\\DOS;C:\\ZEB"}},
        {"characters dropped by cleaning between PATH and =", {"PA;TH=C:\\DOS"}, "C:\\ZEB", {"PA;TH=C:\\DOS;C:\\ZEB"}},
    };
    for (const PfadFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // EXPECT rather than ASSERT, so the remaining cases still run after a mismatch.
        EXPECT_EQ(pfadEintragen(f.vorher, f.verzeichnis), f.nachher);
    }
}

TEST(Startdatei, PfadZweimalBleibtEinmalAmEnde)
{
    // The second call drops the last entry but keeps the semicolon before it, which belongs to
    // C:\WINDOWS. The rest then already ends in a separator and gets no second one.
    QStringList zeilen{"PATH=C:\\DOS;C:\\WINDOWS"};
    zeilen = pfadEintragen(zeilen, "C:\\ZEB");
    zeilen = pfadEintragen(zeilen, "C:\\ZEB");
    EXPECT_EQ(zeilen, QStringList{"PATH=C:\\DOS;C:\\WINDOWS;C:\\ZEB"});
}

struct VariableFall {
    const char* name;
    QStringList vorher;
    QString operand;
    QStringList nachher;
};

TEST(Startdatei, VariableSetzen)
{
    // The operand is looked for anywhere in the cleaned line: set temp = c:\temp becomes
    // SETTEMP=C:\TEMP, which holds TEMP=C:\TEMP, so nothing is added. SET TEMP=D:\TMP does not
    // hold it: the new line goes on top and the old one stays.
    const VariableFall faelle[] = {
        {"no file", {}, "TEMP=C:\\TEMP", {"SET TEMP=C:\\TEMP"}},
        {"put on top",
         {"@ECHO OFF", "PATH=C:\\DOS"},
         "TEMP=C:\\TEMP",
         {"SET TEMP=C:\\TEMP", "@ECHO OFF", "PATH=C:\\DOS"}},
        {"a line holding it, cleaned and upper-cased, keeps the file",
         {"set temp = c:\\temp"},
         "TEMP=C:\\TEMP",
         {"set temp = c:\\temp"}},
        {"another value of the variable is not changed",
         {"SET TEMP=D:\\TMP"},
         "TEMP=C:\\TEMP",
         {"SET TEMP=C:\\TEMP", "SET TEMP=D:\\TMP"}},
        {"an empty operand sets nothing", {"PATH=C:\\DOS"}, "", {"PATH=C:\\DOS"}},
        {"an empty operand on no file sets nothing", {}, "", {}},
    };
    for (const VariableFall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(variableSetzen(f.vorher, f.operand), f.nachher);
    }
}

TEST(Startdatei, Zeilen)
{
    // In the last case the second line consists of a CR alone; taking it off leaves an empty line,
    // which has to survive or the file would lose its blank lines.
    const struct {
        const char* name;
        QString text;
        QStringList zeilen;
    } faelle[] = {
        {"empty file: no lines", "", {}},
        {"CR LF lines", "A\r\nB\r\n", {"A", "B"}},
        {"a last line without line end", "A\r\nB", {"A", "B"}},
        {"a lone LF ends a line too", "A\nB\r\n", {"A", "B"}},
        {"empty lines stay", "A\r\n\r\nB\r\n", {"A", "", "B"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zeilenAusText(f.text), f.zeilen);
    }
    // The last line gets its CR LF too, so a file that ended without one gains it when written
    // back.
    EXPECT_EQ(textAusZeilen({"A", "", "B"}), QString("A\r\n\r\nB\r\n"));
    EXPECT_EQ(textAusZeilen({}), QString());
}

} // namespace
