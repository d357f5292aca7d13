// DOS command lines turned into an argv of Linux paths.

#include "install/laufwerke/befehlszeile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace installer;

namespace {

// Splitting needs no drive map, so the paths in these rows need not exist. An empty pair of quotes
// still makes a word, while a line of blanks alone makes none.
TEST(Befehlszeile, Woerter)
{
    const struct {
        const char* name;
        QString zeile;
        QStringList woerter;
    } faelle[] = {
        {"blanks and tabs separate", "  a.exe\t/x  y ", {"a.exe", "/x", "y"}},
        {"quotes keep blanks and go", "\"C:\\Mein Ordner\\a.exe\" \"b c\"", {"C:\\Mein Ordner\\a.exe", "b c"}},
        {"quotes inside a word", "a\"b c\"d", {"ab cd"}},
        {"an empty quoted word stays", "a \"\"", {"a", ""}},
        {"shell characters are plain text", "a $(rm -rf /);x", {"a", "$(rm", "-rf", "/);x"}},
        {"nothing", "   ", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zerlegeBefehlszeile(f.zeile), f.woerter);
    }
}

// Lays out two drives so that each step of the program search shows in the result. IMZIEL stands
// in the target and in SYSTEM, INWIN.EXE in the Windows directory and in SYSTEM, so a search in
// the wrong order returns a different path.
class Argv : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        for (const char* d : {"C/ZEB", "C/WINDOWS/SYSTEM", "D"})
            ASSERT_TRUE(QDir().mkpath(m_tmp.filePath(d)));
        datei("C/ZEB/IMZIEL", true);
        datei("C/WINDOWS/SYSTEM/IMZIEL", true);
        // Not executable, yet it must win over the executable one in SYSTEM: a name found as
        // written needs no execute permission, only the fallback without .EXE does.
        datei("C/WINDOWS/INWIN.EXE", false);
        datei("C/WINDOWS/SYSTEM/INWIN.EXE", true);
        datei("C/WINDOWS/SYSTEM/NURSYS", true);
        datei("C/ZEB/NICHTAUSFUEHRBAR", false);
        datei("C/ZEB/BEIDES", true);
        datei("C/ZEB/BEIDES.EXE", false);
        m_laufwerke.setzeLaufwerk(u'C', m_tmp.filePath("C"));
        m_laufwerke.setzeLaufwerk(u'D', m_tmp.filePath("D"));
        // A link inside C whose target lies outside it, for the rows that must be refused as a
        // program and left unmapped as an argument.
        ASSERT_TRUE(QFile::link("/bin", m_tmp.filePath("C/ZEB/RAUS")));
        // The map resolves symbolic links in a drive's folder, so the expected paths must start
        // from the canonical folder too, or they would differ where the temporary folder lies
        // behind a link.
        m_c = QDir(m_tmp.filePath("C")).canonicalPath();
    }
    void datei(const char* pfad, bool ausfuehrbar)
    {
        QFile f(m_tmp.filePath(pfad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (ausfuehrbar)
            f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
    QTemporaryDir m_tmp;
    Laufwerke m_laufwerke;
    QString m_c;
};

TEST_F(Argv, ProgrammUndArgumente)
{
    const struct {
        const char* name;
        QString zeile;
        std::optional<QStringList> argv; // paths relative to C's folder start with "C/"
    } faelle[] = {
        {"a drive: mapped, case-blind", "c:\\zeb\\imziel", QStringList{"C/ZEB/IMZIEL"}},
        {"no drive: the current target first", "imziel", QStringList{"C/ZEB/IMZIEL"}},
        {"then the Windows directory", "inwin.exe", QStringList{"C/WINDOWS/INWIN.EXE"}},
        {"then SYSTEM", "NURSYS", QStringList{"C/WINDOWS/SYSTEM/NURSYS"}},
        {".EXE falls back to the name without it", "NURSYS.EXE", QStringList{"C/WINDOWS/SYSTEM/NURSYS"}},
        {".EXE fallback with a drive", "C:\\ZEB\\IMZIEL.EXE", QStringList{"C/ZEB/IMZIEL"}},
        {"an existing .EXE name wins over the fallback", "C:\\ZEB\\BEIDES.EXE", QStringList{"C/ZEB/BEIDES.EXE"}},
        {"no fallback to a file that cannot be executed", "NICHTAUSFUEHRBAR.EXE", std::nullopt},
        {"never $PATH", "sh", std::nullopt},
        {"never $PATH, also not by .EXE", "true.exe", std::nullopt},
        {"a leading backslash: the target's drive", "\\ZEB\\IMZIEL", QStringList{"C/ZEB/IMZIEL"}},
        {"a missing file on a mapped drive keeps its mapped path", "C:\\ZEB\\NEU.EXE", QStringList{"C/ZEB/NEU.EXE"}},
        {"an unmapped drive", "Q:\\X.EXE", std::nullopt},
        {"a link out of the drive is refused", "C:\\ZEB\\RAUS\\sh", std::nullopt},
        {"X:\\ arguments mapped, others as written", "imziel /a C:\\zeb\\neu.txt d:\\ Q:\\fremd C:rel \\x \"$HOME\"",
         QStringList{"C/ZEB/IMZIEL", "/a", "C/ZEB/neu.txt", "D", "Q:\\fremd", "C:rel", "\\x", "$HOME"}},
        {"an argument leading out of its drive stays as written", "imziel C:\\ZEB\\RAUS\\sh",
         QStringList{"C/ZEB/IMZIEL", "C:\\ZEB\\RAUS\\sh"}},
        {"empty", "", std::nullopt},
    };
    const QString d = QDir(m_tmp.filePath("D")).canonicalPath();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The target directory carries its closing backslash and the Windows directory does not,
        // as Programmsuche demands.
        const auto argv = baueArgv(f.zeile, {m_laufwerke, "C:\\ZEB\\", "C:\\WINDOWS"});
        // Has to stop the row on a mismatch, because the loop below dereferences f.argv.
        ASSERT_EQ(argv.has_value(), f.argv.has_value()) << (argv ? argv->join(' ').toStdString() : "");
        if (!argv)
            continue;
        QStringList erwartet;
        // Turns the table's short form into real paths: "C/ZEB/IMZIEL" loses its "C" and becomes
        // m_c + "/ZEB/IMZIEL"; a lone "D" is the root of D, which maps without a closing slash.
        // Other words stay as they are.
        for (const QString& a : *f.argv)
            erwartet.append(a == "D" ? d : a.startsWith("C/") ? m_c + a.mid(1) : a);
        EXPECT_EQ(*argv, erwartet);
    }
}

} // namespace
