// One copy per user: a second start hands over to the first, and a socket
// left by a crashed copy does not keep the program from starting.

#include "platform/singleinstance.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
  protected:
    SingleInstanceTest() : m_oldRuntime(qgetenv("XDG_RUNTIME_DIR")), m_oldTmp(qgetenv("TMPDIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    ~SingleInstanceTest() override {
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        qputenv("TMPDIR", m_oldTmp);
    }

    QTemporaryDir runtime;

  private:
    QByteArray m_oldRuntime;
    QByteArray m_oldTmp;
};

TEST_F(SingleInstanceTest, TheSecondStartWakesTheFirstAndGivesUp) {
    platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
    int activations = 0;
    QObject::connect(&first, &platform::SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.becomePrimary());
    EXPECT_TRUE(QFileInfo(platform::SingleInstance::socketPath("ZEB_LOHA")).absolutePath() == runtime.path());

    platform::SingleInstance second(QStringLiteral("ZEB_LOHA"));
    EXPECT_FALSE(second.becomePrimary());
    EXPECT_TRUE(testsupport::waitUntil([&] { return activations == 1; }));

    platform::SingleInstance third(QStringLiteral("ZEB_LOHA"));
    EXPECT_FALSE(third.becomePrimary());
    EXPECT_TRUE(testsupport::waitUntil([&] { return activations == 2; }));
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashDoesNotBlock) {
    const QString path = platform::SingleInstance::socketPath("ZEB_LOHA");
    {
        // Bound but never listening: what a killed process leaves behind.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        ASSERT_LT(size_t(encoded.size()), sizeof addr.sun_path);
        memcpy(addr.sun_path, encoded.constData(), size_t(encoded.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFileInfo::exists(path));

    platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
    EXPECT_TRUE(first.becomePrimary());
    platform::SingleInstance second(QStringLiteral("ZEB_LOHA"));
    EXPECT_FALSE(second.becomePrimary()) << "the new socket must answer";
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderAPrivateTemporaryFolderIsUsed) {
    QTemporaryDir tmp;
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    struct Row {
        const char* name;
        QByteArray runtimeValue;
    };
    const Row rows[] = {{"unset", QByteArray()}, {"too open", QFile::encodeName(tmp.path())}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
        qputenv("XDG_RUNTIME_DIR", row.runtimeValue);
        const QString path = platform::SingleInstance::socketPath("ZEB LOHA/../x");
        const QFileInfo folder(QFileInfo(path).absolutePath());
        EXPECT_EQ(folder.absolutePath(), QDir(tmp.path()).canonicalPath());
        EXPECT_EQ(folder.fileName(), QStringLiteral("zeb-%1").arg(::geteuid()));
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("ZEB_LOHA_.._x-%1").arg(::geteuid()));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.filePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        platform::SingleInstance first(QStringLiteral("ZEB_LOHA"));
        EXPECT_TRUE(first.becomePrimary());
        platform::SingleInstance second(QStringLiteral("ZEB_LOHA"));
        EXPECT_FALSE(second.becomePrimary());
    }
}

} // namespace
