// Names of data files stay inside the program's folder.

#include "platform/programdir.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// What counts is where the path leads once its dots are resolved: "data/../UEBUNG.INI" comes back
// to the folder and is accepted, while "data/../../etc/passwd" ends one level above it.
TEST(ProgramDirectory, NamesBesideTheProgramStayInItsFolder)
{
    const QString dir = platform::programDirectory();
    EXPECT_EQ(dir, QCoreApplication::applicationDirPath());
    struct Row {
        const char* name;
        QString fileName;
        QString expected;
    };
    // QString() means refused. The folder itself is refused as well, although it does not lie
    // outside: "." names no file in it.
    const Row rows[] = {
        {"plain name", "ZEB_LOHA.INI", dir + "/ZEB_LOHA.INI"},
        {"name in a subfolder", "data/uebung1.txt", dir + "/data/uebung1.txt"},
        {"harmless dots", "data/../UEBUNG.INI", dir + "/UEBUNG.INI"},
        {"climbing out", "../ZEB_LOHA.INI", QString()},
        {"climbing out through a subfolder", "data/../../etc/passwd", QString()},
        {"absolute path", "/etc/passwd", QString()},
        {"the folder itself", ".", QString()},
        {"empty name", "", QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::fileBesideProgram(row.fileName), row.expected);
    }
}

} // namespace
