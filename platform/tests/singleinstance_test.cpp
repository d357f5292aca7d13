// One copy per user and display: a second start on the same display hands
// over to the first, one on another display runs on its own, and a socket
// left by a crashed copy does not keep the program from starting.

#include "platform/singleinstance.h"
#include "platform/testing/warten.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QCoreApplication>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Gives each test an empty runtime folder of its own and the display :7, so that no socket of a
// program running on the same machine can get in the way. The old values are taken in the
// initializer list, before the body overwrites them, and the destructor writes them back. TMPDIR
// is saved as well because two of the tests change it.
class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest()
        : m_oldRuntime(qgetenv("XDG_RUNTIME_DIR")), m_oldTmp(qgetenv("TMPDIR")), m_oldDisplay(qgetenv("DISPLAY"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("DISPLAY", ":7");
    }
    ~SingleInstanceTest() override
    {
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        qputenv("TMPDIR", m_oldTmp);
        qputenv("DISPLAY", m_oldDisplay);
    }

    // Base of the expected socket paths. It is removed when the fixture is destroyed, after the
    // instances local to the test body are gone.
    QTemporaryDir runtime;

private:
    QByteArray m_oldRuntime;
    QByteArray m_oldTmp;
    QByteArray m_oldDisplay;
};

// The path depends on the environment at the moment of the call, so DISPLAY is set first. It stays
// changed afterwards: a test that goes on to build an instance has to set DISPLAY again.
QString socketOn(const QByteArray& display)
{
    qputenv("DISPLAY", display);
    return platform::SingleInstance::socketPath("ZEB_LOHA");
}

// Checks the rule twice, first on the bare paths and then with live instances, since equal paths
// alone do not show that a second start gives way.
TEST_F(SingleInstanceTest, OneSocketPerDisplay)
{
    struct Row {
        const char* name;
        QByteArray a, b;
        bool same;
    };
    const Row rows[] = {
        {"the same display", ":1", ":1", true},
        {"another screen of the same display", ":1", ":1.1", true},
        {"the local display spelt with unix", ":1", "unix:1", true},
        {"another display", ":1", ":2", false},
        {"the same number on another host", ":1", "fern:1", false},
        {"a number that only starts alike", ":1", ":10", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Compares whether the paths are equal with whether they should be. For ":1" and ":1.1"
        // the screen number must drop out and the paths match; for ":1" and ":10" a comparison by
        // prefix would wrongly match.
        EXPECT_EQ(socketOn(row.a) == socketOn(row.b), row.same)
            << socketOn(row.a).toStdString() << " " << socketOn(row.b).toStdString();
        EXPECT_EQ(QFileInfo(socketOn(row.a)).absolutePath(), runtime.path());
    }

    // The loop leaves DISPLAY at the value of its last row, so it is set anew here. The instance
    // first stays alive to the end of the test and holds display 1 throughout.
    qputenv("DISPLAY", ":1");
    platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
    ASSERT_TRUE(first.becomePrimary());
    qputenv("DISPLAY", ":2");
    platform::SingleInstance onOther(QStringLiteral("ZEB_LOHA"));
    EXPECT_TRUE(onOther.becomePrimary()) << "a start on another display runs on its own";
    // ":1.0" names screen 0 of the display that first already holds, so this start must lose
    // although the text differs from ":1".
    qputenv("DISPLAY", ":1.0");
    platform::SingleInstance again(QStringLiteral("ZEB_LOHA"));
    EXPECT_FALSE(again.becomePrimary());
    // becomePrimary() answers false in two cases. An empty refusal() means that another copy took
    // over; a filled one means that no usable folder was found.
    EXPECT_TRUE(again.refusal().isEmpty());
}

// Without a private folder the rule cannot be kept; that is said, never
// passed over by running a second copy.
TEST_F(SingleInstanceTest, AFallbackFolderThatIsNotOursIsRefused)
{
    QTemporaryDir tmp;
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    // With XDG_RUNTIME_DIR gone, the socket has to go into a folder below TMPDIR, and that is the
    // folder each row spoils beforehand.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    // Must be the very name the program picks, or the obstacle would lie beside the path in use.
    // For user id 1000 it ends in /zeb-1000.
    const QString folder = tmp.path() + QStringLiteral("/zeb-%1").arg(::geteuid());
    QTemporaryDir elsewhere;
    struct Row {
        const char* name;
        // Puts the obstacle at the folder's path and returns false when that did not work.
        std::function<bool()> plant;
        bool needsRoot = false; // only root can give a folder to another user
    };
    const Row rows[] = {
        {"a link to a folder of ours", [&] { return QFile::link(elsewhere.path(), folder); }},
        {"a plain file",
         [&] {
             QFile f(folder);
             return f.open(QIODevice::WriteOnly);
         }},
        {"another user's folder",
         [&] {
             return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 &&
                    ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0;
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the row before left. The removal as a file comes first because it takes away
        // a link itself; a recursive removal through the link would empty the folder it points to.
        // Calls that find nothing simply fail, and their results are ignored.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        ::rmdir(QFile::encodeName(folder).constData());
        if (row.needsRoot && ::geteuid() != 0)
            continue;
        // Without the obstacle the checks below would say nothing about this row, so it is
        // reported as failed while the remaining rows still run.
        if (!row.plant()) {
            ADD_FAILURE() << "could not lay out the case";
            continue;
        }
        platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
        EXPECT_FALSE(first.becomePrimary());
        // The refusal has to name the folder, so that the user learns which one is in the way.
        EXPECT_TRUE(first.refusal().contains(folder)) << first.refusal().toStdString();
    }
    QFile::remove(folder);
    ::rmdir(QFile::encodeName(folder).constData());
}

TEST_F(SingleInstanceTest, TheSecondStartWakesTheFirstAndGivesUp)
{
    platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
    int activations = 0;
    // Both copies live in this one thread. The request of the second is therefore handled when the
    // event loop runs inside waitUntil, not during becomePrimary().
    QObject::connect(&first, &platform::SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.becomePrimary());
    EXPECT_TRUE(QFileInfo(platform::SingleInstance::socketPath("ZEB_LOHA")).absolutePath() == runtime.path());

    platform::SingleInstance second(QStringLiteral("ZEB_LOHA"));
    EXPECT_FALSE(second.becomePrimary());
    EXPECT_TRUE(platform::testing::waitUntil([&] { return activations == 1; }));

    // A third start shows that the first copy still listens after it has served one request.
    platform::SingleInstance third(QStringLiteral("ZEB_LOHA"));
    EXPECT_FALSE(third.becomePrimary());
    EXPECT_TRUE(platform::testing::waitUntil([&] { return activations == 2; }));
}

// What a peer of this user writes: only whole activation requests count,
// however the writes split them; anything else ends the connection.
TEST_F(SingleInstanceTest, OnlyActivationRequestsCount)
{
    struct Row {
        const char* name;
        // Each element is sent with a write call of its own.
        std::vector<QByteArray> writes;
        int activations;
    };
    // The split request counts once because "acti" is kept until "vate\n" completes the line. In
    // the stranger's row even the valid second line counts for nothing, as the connection has
    // ended by then.
    const Row rows[] = {
        {"one request", {"activate\n"}, 1},
        {"two in one write", {"activate\nactivate\n"}, 2},
        {"one split over two writes", {"acti", "vate\n"}, 1},
        {"a stranger's line first", {"hallo welt\nactivate\n"}, 0},
        {"a request without its line end", {"activate"}, 0},
    };
    platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
    int activations = 0;
    QObject::connect(&first, &platform::SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.becomePrimary());
    const QByteArray path = QFile::encodeName(platform::SingleInstance::socketPath("ZEB_LOHA"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        activations = 0;
        // A bare socket instead of a second SingleInstance, so that the row decides which bytes
        // are sent and how they are cut.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        for (const QByteArray& w : row.writes) {
            ASSERT_EQ(::write(fd, w.constData(), size_t(w.size())), w.size());
            // Each write arrives on its own before the next is sent.
            QCoreApplication::processEvents();
        }
        // The first copy closes the connection once it has read all of it,
        // or ends it early on a stranger's bytes.
        ::shutdown(fd, SHUT_WR);
        char c;
        // recv returns 0 once the other side has closed, and -1 while the connection is open with
        // nothing to read. It must not block, because the first copy needs this same thread to
        // read and close.
        EXPECT_TRUE(platform::testing::waitUntil([&] { return ::recv(fd, &c, 1, MSG_DONTWAIT) == 0; }));
        ::close(fd);
        EXPECT_EQ(activations, row.activations);
    }
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashDoesNotBlock)
{
    const QString path = platform::SingleInstance::socketPath("ZEB_LOHA");
    {
        // Bound but never listening: what a killed process leaves behind.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        // Strictly less, so that at least one zero byte of the cleared address remains after the
        // copied path.
        ASSERT_LT(size_t(encoded.size()), sizeof addr.sun_path);
        memcpy(addr.sun_path, encoded.constData(), size_t(encoded.size()));
        // bind creates the socket file, and closing the descriptor does not delete it.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    // Makes sure that the leftover is really there; otherwise the start below would succeed
    // without having met it.
    ASSERT_TRUE(QFileInfo::exists(path));

    platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
    EXPECT_TRUE(first.becomePrimary());
    platform::SingleInstance second(QStringLiteral("ZEB_LOHA"));
    EXPECT_FALSE(second.becomePrimary()) << "the new socket must answer";
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderAPrivateTemporaryFolderIsUsed)
{
    QTemporaryDir tmp;
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    struct Row {
        const char* name;
        QByteArray runtimeValue;
    };
    // The second row names an existing folder that the chmod below opens to other users with 0755.
    // QTemporaryDir makes it 0700, which would be private enough to be accepted.
    const Row rows[] = {{"unset", QByteArray()}, {"too open", QFile::encodeName(tmp.path())}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
        qputenv("XDG_RUNTIME_DIR", row.runtimeValue);
        // The name carries a space and slashes to show that it cannot lead out of the folder. They
        // become underscores, as does the colon of ":7", while dots stay: for user id 1000 the
        // file is ZEB_LOHA_.._x-1000-_7.
        const QString path = platform::SingleInstance::socketPath("ZEB LOHA/../x");
        const QFileInfo folder(QFileInfo(path).absolutePath());
        EXPECT_EQ(folder.absolutePath(), QDir(tmp.path()).canonicalPath());
        EXPECT_EQ(folder.fileName(), QStringLiteral("zeb-%1").arg(::geteuid()));
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("ZEB_LOHA_.._x-%1-_7").arg(::geteuid()));
        struct stat st {};
        // No instance exists yet in this row, so the folder must be there from the call of
        // socketPath() alone.
        ASSERT_EQ(::stat(QFile::encodeName(folder.filePath()).constData(), &st), 0);
        // The mask drops the file type bits and leaves the permissions, which must grant the owner
        // everything and others nothing.
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
        EXPECT_TRUE(first.becomePrimary());
        platform::SingleInstance second(QStringLiteral("ZEB_LOHA"));
        EXPECT_FALSE(second.becomePrimary());
    }
}

} // namespace
