// What only the file store does: caching by file stamp, atomic replacement,
// and reporting what the file system refused.

#include "platform/profile.h"
#include "platform/testing/warten.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using testsupport::readBytes;
using testsupport::writeBytes;

// Each test gets a new folder and one store that lives through the whole test, so a later read has
// to cope with whatever the store kept from an earlier one.
class FileProfile : public ::testing::Test {
protected:
    // QTemporaryDir makes its folder accessible to the owner only. Without the wider mode the
    // unprivileged user of the refusal test would already fail at the folder, and each row would
    // report the wrong reason.
    FileProfile() { ::chmod(QFile::encodeName(dir.path()).constData(), 0755); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString read(const QString& file, const QString& key)
    {
        // "D" is the default and no test writes it as a value, so reading "D" means that the key
        // was not found.
        return store.getString(file, QStringLiteral("User"), key, QStringLiteral("D"), 200);
    }
    static void setModified(const QString& file, time_t seconds)
    {
        // The two entries are access and modification time. With the nanoseconds at zero, two
        // files given the same second carry exactly equal times.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
    }

    // Declared before the store and so destroyed after it: the folder outlasts the object that
    // works in it.
    QTemporaryDir dir;
    platform::FileProfileStore store;
};

TEST_F(FileProfile, SeesEveryKindOfEditAfterTheFirstRead)
{
    struct Row {
        const char* name;
        QByteArray edited;
        bool inPlace; // overwrite the same inode (an editor's save) or replace it
        time_t mtime; // 0: leave as the write set it
        QString expected;
    };
    // Every row starts from "[User]\nName=A\n", 14 bytes stamped 1700000000. "Lang" makes it 17
    // bytes. The "C" row matches in size, modification time and inode, leaving the inode's change
    // time, which utimensat cannot set back. The "E" row also brings a new inode.
    const Row rows[] = {
        {"same size, new modification time", "[User]\nName=B\n", true, 1700000100, "B"},
        {"new size", "[User]\nName=Lang\n", true, 0, "Lang"},
        {"same size and time, written in place", "[User]\nName=C\n", true, 1700000000, "C"},
        {"replaced by another file of the same size and time", "[User]\nName=E\n", false, 1700000000, "E"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A file per row, "new size" becoming new_size.ini, so no row meets what the store
        // remembers of another.
        const QString file = path(QString::fromLatin1(row.name).replace(u' ', u'_') + ".ini");
        writeBytes(file, "[User]\nName=A\n");
        setModified(file, 1700000000);
        ASSERT_EQ(read(file, "Name"), "A");
        // The second read gives the store the chance to answer from its cache, which the edit
        // below must then invalidate.
        ASSERT_EQ(read(file, "Name"), "A");
        if (row.inPlace) {
            writeBytes(file, row.edited);
        } else {
            // Both files exist side by side until the rename, so the new one is certain to have
            // another inode.
            writeBytes(file + ".neu", row.edited);
            ASSERT_EQ(::rename(QFile::encodeName(file + ".neu").constData(), QFile::encodeName(file).constData()), 0);
        }
        // Last, because writing sets the modification time itself.
        if (row.mtime)
            setModified(file, row.mtime);
        EXPECT_EQ(read(file, "Name"), row.expected);
    }
}

TEST_F(FileProfile, ADeletedFileGivesTheDefaultAgain)
{
    const QString file = path("weg.ini");
    writeBytes(file, "[User]\nName=A\n");
    ASSERT_EQ(read(file, "Name"), "A");
    // The store has already read "A"; with the file gone, that remembered value must not be handed
    // out any more.
    QFile::remove(file);
    EXPECT_EQ(read(file, "Name"), "D");
}

TEST_F(FileProfile, AWriteLeavesNoTemporaryFileAndKeepsPermissions)
{
    const QString file = path("ZEB_LOHA.INI");
    writeBytes(file, "[User]\nName=A\n");
    // One write replaces an existing file and the next creates a new one; neither may leave
    // anything extra in the folder.
    ASSERT_TRUE(store.writeString(file, "User", "Name", "B").ok);
    ASSERT_TRUE(store.writeString(path("neu.ini"), "User", "Name", "C").ok);
    // Temporary names begin with a dot, so they show up only with QDir::Hidden.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // QString sorts by code unit, capitals first, which puts "ZEB_LOHA.INI" before "neu.ini".
    files.sort();
    EXPECT_EQ(files, (QStringList{"ZEB_LOHA.INI", "neu.ini"}));
    EXPECT_EQ(read(file, "Name"), "B");

    // 0666 is also what a new file starts from; an existing file of that
    // mode must keep it all the same, whatever the umask takes away.
    const mode_t umaskBefore = ::umask(022);
    // With umask 022 a file merely created with 0666 ends up as 0644, so this mode survives only
    // if it is set explicitly after creation.
    for (const mode_t mode : {mode_t(0640), mode_t(0600), mode_t(0666), mode_t(0644)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
        // The mode in decimal serves as the value, 0640 giving "416", so every round really
        // changes the content.
        ASSERT_TRUE(store.writeString(file, "User", "Name", QString::number(mode)).ok);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        // The mask drops the file type bits and keeps the permissions together with setuid, setgid
        // and sticky.
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
    ::umask(umaskBefore);
}

TEST_F(FileProfile, AWriteThroughALinkChangesTheTargetAndKeepsTheLink)
{
    // Renaming a temporary file onto the link's own name would replace the link and leave the
    // target at "A"; the replacement has to happen at the target.
    const QString target = path("echt.ini");
    const QString link = path("link.ini");
    writeBytes(target, "[User]\nName=A\n");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(store.writeString(link, "User", "Name", "B").ok);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Read past the store, so that a cached value cannot stand in for what is on disk.
    EXPECT_EQ(readBytes(target), "[User]\nName=B\n");
}

TEST_F(FileProfile, ReportsWhatTheFileSystemRefused)
{
    QDir(dir.path()).mkdir("ordner.ini");
    writeBytes(path("datei"), "kein Ordner");
    writeBytes(path("nurlesen.ini"), "[User]\nName=A\n");
    ::chmod(QFile::encodeName(path("nurlesen.ini")).constData(), 0444);
    writeBytes(path("geheim.ini"), "[User]\nName=A\nGeheim=1\n");
    ::chmod(QFile::encodeName(path("geheim.ini")).constData(), 0600); // unreadable for the test user

    struct Row {
        const char* name;
        QString file;
        QString reason;
    };
    // Both places are filled by one arg() call, so a percent sign in the path is not taken for a
    // placeholder.
    const QString written = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2");
    const Row rows[] = {
        {"a read-only file in a writable folder", path("nurlesen.ini"),
         written.arg(path("nurlesen.ini"), "Zugriff verweigert")},
        {"a file we cannot read is not replaced", path("geheim.ini"),
         written.arg(path("geheim.ini"), "Die vorhandene Datei lässt sich nicht lesen (Zugriff verweigert)")},
        {"a missing folder", path("fehlt/x.ini"),
         written.arg(path("fehlt/x.ini"), "Der Ordner oder die Datei existiert nicht")},
        {"a file where a folder should be", path("datei/x.ini"),
         written.arg(path("datei/x.ini"), "Ein Teil des Pfades ist kein Ordner")},
        {"a folder where the file should be", path("ordner.ini"),
         written.arg(path("ordner.ini"), "Der Name bezeichnet einen Ordner")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken before the change of user, because geheim.ini is readable for its owner alone.
        const QByteArray before = readBytes(row.file);
        platform::WriteResult r;
        {
            // The change of user is confined to this block; the comparison afterwards needs the
            // test's own rights again.
            testsupport::AsUnprivilegedUser user;
            r = store.writeString(row.file, "User", "Name", "B");
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, row.reason);
        EXPECT_EQ(readBytes(row.file), before);
    }
    // A refused write must also clear away whatever temporary file it had begun.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp-"), QStringList());
}

// An interrupted save leaves its temporary file; the next start removes it,
// but only one of ours, and never one a writer still works on.
TEST_F(FileProfile, TheFirstReadRemovesTemporaryFilesOfAnInterruptedSave)
{
    // Linux hands out process numbers below pid_max, so pid_max + 1 never belongs to a running
    // process: 32768 gives 32769.
    QFile pidMax("/proc/sys/kernel/pid_max");
    ASSERT_TRUE(pidMax.open(QIODevice::ReadOnly));
    const QByteArray dead = QByteArray::number(pidMax.readAll().trimmed().toLongLong() + 1);
    // The test's own number stands for a writer that is certainly alive.
    const QByteArray me = QByteArray::number(::getpid());
    const time_t now = ::time(nullptr);
    struct Row {
        const char* name;
        QByteArray file;
        time_t age;
        bool removed;
    };
    // A leftover is named after its settings file, then the writer's process number and a further
    // number. Process 1 always runs, so in that row only the age of three hours can show that the
    // writer is gone; the live writer's file is just 5 seconds old and stays.
    const Row rows[] = {
        {"a dead writer's file", ".ZEB_LOHA.INI.tmp-" + dead + "-0", 5, true},
        {"a dead writer's old file", ".ZEB_LOHA.INI.tmp-" + dead + "-17", 3 * 3600, true},
        {"a running writer's file", ".ZEB_LOHA.INI.tmp-" + me + "-3", 5, false},
        {"a file hours old whose number now names another process", ".ZEB_LOHA.INI.tmp-1-2", 3 * 3600, true},
        {"another file's leftover", ".ANDERE.INI.tmp-" + dead + "-0", 5, false},
        {"not of our naming", ".ZEB_LOHA.INI.tmp-abc", 3 * 3600, false},
        {"the settings file itself", "ZEB_LOHA.INI", 3 * 3600, false},
    };
    writeBytes(path("ZEB_LOHA.INI"), "[User]\nName=A\n");
    for (const Row& row : rows) {
        // The settings file is only given its age here; "halb" would destroy the content that the
        // read below expects.
        if (row.file != "ZEB_LOHA.INI")
            writeBytes(path(QString::fromLatin1(row.file)), "halb");
        setModified(path(QString::fromLatin1(row.file)), now - row.age);
    }
    // Named like a dead writer's file, so nothing but its owner can protect it.
    const QString someoneElses = path(".ZEB_LOHA.INI.tmp-" + QString::fromLatin1(dead) + "-9");
    writeBytes(someoneElses, "fremd");
    // Only root may give a file away. For any other user chown fails, the file remains the test's
    // own, and the check further down expects it to be removed.
    ASSERT_EQ(::chown(QFile::encodeName(someoneElses).constData(), testsupport::AsUnprivilegedUser::kNobody,
                      testsupport::AsUnprivilegedUser::kNobody) == 0,
              ::geteuid() == 0);
    // A folder under a dead writer's name must survive as well, even though it is empty.
    const QString folder = path(".ZEB_LOHA.INI.tmp-" + QString::fromLatin1(dead) + "-8");
    QDir().mkdir(folder);

    // A store that has not read anything yet plays the part of the next program start.
    platform::FileProfileStore fresh;
    EXPECT_EQ(fresh.getString(path("ZEB_LOHA.INI"), "User", "Name", "D", 200), "A");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QFileInfo::exists(path(QString::fromLatin1(row.file))), !row.removed);
    }
    EXPECT_EQ(QFileInfo::exists(someoneElses), ::geteuid() == 0) << "another user's file is not ours to remove";
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Runs what may block in open() on a thread of its own; if it is still
// running after the deadline, a writer opens the pipe so it can end.
template <typename F> bool endsWithoutBlocking(const QString& fifo, F work)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    // Fixed before the rescue below, so a worker that had to be freed still counts as blocked.
    const bool ended = platform::testing::waitUntil([&] { return done.load(); }, 3000);
    while (!done) {
        // Without a reader this open fails at once instead of waiting. With a reader stuck in
        // open() it succeeds and lets it go on; the close then gives it the end of the file.
        // Repeated because the work may open the pipe more than once.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The worker uses locals of this function by reference, so it must end before they do.
    worker.join();
    return ended;
}

// A pipe, a device or a folder in the file's place must neither stall a
// read or a write nor be replaced by a regular file.
TEST_F(FileProfile, WhatIsNoRegularFileNeitherBlocksNorIsReplaced)
{
    const QString fifo = path("ZEB_LOHA.INI");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QDir(dir.path()).mkdir("ordner.ini");
    const QString written = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2");
    struct Row {
        const char* name;
        QString file;
        QString reason; // empty: only read (a write test on a real device is no test to run as root)
    };
    // /dev/zero never reaches an end, so reading it until the file is finished would not return.
    const Row rows[] = {
        {"a named pipe", fifo, written.arg(fifo, "Der Name bezeichnet keine gewöhnliche Datei")},
        {"a device", "/dev/zero", QString()},
        {"a folder", path("ordner.ini"), written.arg(path("ordner.ini"), "Der Name bezeichnet einen Ordner")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QString value;
        EXPECT_TRUE(endsWithoutBlocking(fifo, [&] { value = read(row.file, "Name"); }));
        EXPECT_EQ(value, "D");
        EXPECT_EQ(store.sections(row.file), QStringList());
        if (row.reason.isEmpty())
            continue;
        platform::WriteResult r;
        EXPECT_TRUE(endsWithoutBlocking(fifo, [&] { r = store.writeString(row.file, "User", "Name", "B"); }));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, row.reason);
    }
    // stat looks at the name without opening the pipe, so this check cannot block.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".tmp-"), QStringList());
}

} // namespace
