// Where the settings file and a user's own catalogue live: beside the
// program when its folder may be written, else in the user's config folder.
#include "platform/userfiles.h"

#include "platform/tests/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// Runs the rule on made-up paths. Whether the folder is writable and whether an own catalogue
// exists are handed in as flags, so none of these folders has to exist.
TEST(UserFiles, LocationTable)
{
    struct Row {
        const char* name;
        bool writable;
        // Matters in the last two rows only: with a writable program folder both values give the
        // same catalogue.
        bool ownCatalogue;
        const char* settingsFolder;
        const char* catalogue;
    };
    const QString program = QStringLiteral("/usr/lib/zeb-lockerhand");
    const QString config = QStringLiteral("/home/anna/.config");
    const std::vector<Row> rows = {
        {"writable program folder: everything beside it", true, false, "/usr/lib/zeb-lockerhand",
         "/usr/lib/zeb-lockerhand/UEBUNG.INI"},
        {"writable program folder: a copy in the config folder is not used", true, true, "/usr/lib/zeb-lockerhand",
         "/usr/lib/zeb-lockerhand/UEBUNG.INI"},
        {"system-wide install: settings in the config folder, shipped catalogue", false, false,
         "/home/anna/.config/zeb-lockerhand", "/usr/lib/zeb-lockerhand/UEBUNG.INI"},
        {"system-wide install: the user's own catalogue wins", false, true, "/home/anna/.config/zeb-lockerhand",
         "/home/anna/.config/zeb-lockerhand/UEBUNG.INI"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::userFilesFolder(program, row.writable, config), QString::fromLatin1(row.settingsFolder));
        EXPECT_EQ(
            platform::catalogueFileFor(program, row.writable, config, QStringLiteral("UEBUNG.INI"), row.ownCatalogue),
            QString::fromLatin1(row.catalogue));
    }
    // A config home given with a trailing slash changes nothing.
    EXPECT_EQ(platform::userFilesFolder(program, false, config + u'/'),
              QStringLiteral("/home/anna/.config/zeb-lockerhand"));
}

// Lays out the folders with their rights first and changes the user afterwards, because the rights
// are what the test is about.
TEST(UserFiles, FolderWritableFollowsTheUsersRights)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString open = dir.filePath(QStringLiteral("offen"));
    const QString closed = dir.filePath(QStringLiteral("zu"));
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_TRUE(QDir().mkpath(closed));
    // QTemporaryDir makes its folder 0700. Another user could not even pass through it, and the
    // open folder inside would then count as not writable.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // The folder belongs to the user running the test, so another user gets in through the last
    // digit alone. 0777 lets everyone write, while 0555 below lets everyone read and enter but not
    // write.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
    struct Row {
        const char* name;
        QString folder;
        bool want;
    };
    const std::vector<Row> rows = {
        {"folder open to all", open, true},
        {"read-only folder, as /usr/lib is to a user", closed, false},
        {"missing folder", dir.filePath(QStringLiteral("fehlt")), false},
    };
    // Root may write whatever the mode says, so the check would pass for the closed folder too.
    // Being declared after dir, this object is destroyed before the temporary folder is removed.
    testsupport::AsUnprivilegedUser asNobody;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::folderWritable(row.folder), row.want);
    }
}

TEST(UserFiles, ConfigHomeFollowsXdgConfigHome)
{
    QTemporaryDir dir;
    // A null value means that the variable was unset, which is not the same as empty; the end of
    // the test uses this to restore exactly what it found.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    EXPECT_EQ(platform::configHome(), dir.path());
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}
