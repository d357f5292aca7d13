// Starting programs with an argv of our own, and what /proc tells about them.

#include "install/system/dienste.h"
#include "install/system/prozesse.h"
#include "install/system/tests/systemtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

using namespace installer;
using namespace installer::system;
using namespace installer::system::test;

namespace {

// Reads back a record in which a NUL ends each entry. The piece after the last NUL is therefore no
// entry and is dropped: "a", NUL, NUL splits into three pieces and gives two entries, "a" and an
// empty one. A file that cannot be opened gives an empty list.
QStringList gelesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList teile;
    const QList<QByteArray> roh = f.readAll().split('\0');
    for (qsizetype i = 0; i + 1 < roh.size(); ++i)
        teile.append(QString::fromUtf8(roh.at(i)));
    return teile;
}

TEST(Programmstart, ArgvOhneShellImArbeitsordner)
{
    QTemporaryDir tmp;
    const QString protokoll = tmp.filePath("argv");
    // A shell would expand, split or run these; they have to arrive byte for byte.
    const QStringList argumente = {"$HOME", "a b", "`id`", "*", "x;y", "\"", ""};
    const Programmstart s = starteProgramm(QStringList{ZEB_ARGV_PROBE, protokoll} + argumente, tmp.path());
    ASSERT_TRUE(s.ok()) << s.fehler;
    // The record is complete only once the probe has ended, and this wait also reaps it.
    ASSERT_TRUE(waitUntil([&] { return !prozessLaeuft(s.pid); }));
    // The working directory is compared in canonical form, since the temporary folder may be
    // reached through a symbolic link.
    EXPECT_EQ(gelesen(protokoll), argumente + QStringList{"cwd=" + QDir(tmp.path()).canonicalPath()});
}

TEST(Programmstart, FehlschlaegeSindBeimZurueckkehrenBekannt)
{
    QTemporaryDir tmp;
    const QString marke = tmp.filePath("marke");
    // The file is closed when f goes out of scope, before any start: Linux refuses to execute a
    // file still open for writing with ETXTBSY, which would hide the expected error.
    const auto datei = [&](const char* name, const QByteArray& inhalt, bool ausfuehrbar) {
        QFile f(tmp.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        if (ausfuehrbar)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        return tmp.filePath(name);
    };
    const struct {
        const char* name;
        QString programm;
        int fehler;
    } faelle[] = {
        {"missing", tmp.filePath("fehlt"), ENOENT},
        {"not executable", datei("text", "x", false), EACCES},
        // Without "#!" a text is no program; no shell is asked to run it.
        {"shell text without #!", datei("skript", "touch " + marke.toUtf8() + "\n", true), ENOEXEC},
        {"a folder", tmp.path(), EACCES},
        {"a bare name is not looked up on $PATH", "true", ENOENT},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The bare name is resolved against the working folder, here tmp, which holds no such
        // file.
        const Programmstart s = starteProgramm({f.programm}, tmp.path());
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.fehler, f.fehler);
    }
    EXPECT_FALSE(QFileInfo::exists(marke));
}

TEST(Programmstart, LaeuftUndNachkommen)
{
    QTemporaryDir tmp;
    // The child gets a copy of the environment at its start, so the variable must be set before it
    // and can be removed right after.
    qputenv("ZEB_PROBE_STAY", "60000");
    const Programmstart kind = starteProgramm({ZEB_ARGV_PROBE, tmp.filePath("a")}, {});
    qunsetenv("ZEB_PROBE_STAY");
    ASSERT_TRUE(kind.ok());
    EXPECT_TRUE(prozessLaeuft(kind.pid));
    EXPECT_TRUE(prozessBaum(::getpid()).contains(kind.pid));
    EXPECT_FALSE(prozessBaum(kind.pid).contains(::getpid()));
    EXPECT_TRUE(alleProzesse().contains(kind.pid));
    // The link in /proc names the resolved file, hence the canonical path.
    EXPECT_EQ(programmDatei(kind.pid), QFileInfo(ZEB_ARGV_PROBE).canonicalFilePath());
    ::kill(pid_t(kind.pid), SIGKILL);
    // Until waitpid inside prozessLaeuft collects it, the killed child keeps its entry in /proc,
    // so the check below depends on this wait.
    EXPECT_TRUE(waitUntil([&] { return !prozessLaeuft(kind.pid); }));
    EXPECT_FALSE(alleProzesse().contains(kind.pid)) << "reaped, no zombie left";
}

TEST(Batchdienste, SitzungsendeNurImProtokoll)
{
    QList<int> protokoll;
    int vorbereitet = 0;
    Batchdienste batch([&](int code) { protokoll.append(code); });
    EXPECT_FALSE(batch.beendeSitzung(67, [&] { ++vorbereitet; }));
    EXPECT_FALSE(batch.beendeSitzung(0, [&] { ++vorbereitet; }));
    // Both codes are logged in call order, although each call returned false.
    EXPECT_EQ(protokoll, QList<int>({67, 0}));
    EXPECT_EQ(vorbereitet, 0) << "neither the libraries nor the refusal are touched";
    EXPECT_FALSE(batch.wartetAufFenster());
}

} // namespace
