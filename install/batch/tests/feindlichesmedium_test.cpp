// A medium that works against the installer: a device, a pipe or a giant in
// the script's place, a source that shrinks or grows while it is copied, and
// a run killed in the middle of a copy. Each row says what stays on disk.

#include "install/batch/batchlauf.h"

#include "install/testing/testmedium.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace installer;
using installer::test::muster;
using installer::test::Testmedium;

namespace {

// Copied inside the kernel, with room set aside up front.
constexpr qsizetype kGross = 4 * 1024 * 1024;
// Copied through the buffer.
constexpr qsizetype kKlein = 10 * 1024;

const QString kSkriptUnlesbar = QStringLiteral("Install.Inf nicht gefunden oder leer.");
const QString kLesefehler = QStringLiteral("(kann Daten nicht korrekt lesen)");

struct Ausgang {
    bool erfolgreich = false;
    QStringList boxen;
};

// The batch driver started on the medium, as `install --batch` is: its
// outcome and the texts of its boxes, from the transcript. A start that
// does not end within seconds (a pipe blocking the script's open) fails the
// row; a writer then opens the pipe so that it can end.
Ausgang batchstart(Testmedium& m)
{
    const QString transkript = m.voll(QStringLiteral("transkript.jsonl"));
    const QStringList argumente{QStringLiteral("--batch"),   QStringLiteral("--medium"),     m.a,
                                QStringLiteral("--drive"),   QStringLiteral("C=") + m.c,     QStringLiteral("--dest"),
                                QStringLiteral("C:\\ZEB\\"), QStringLiteral("--transcript"), transkript};
    auto lauf = std::async(std::launch::async, [&] { return batch::fuehreAus(argumente, m.a); });
    if (lauf.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the start blocks";
        while (lauf.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            const int fd =
                ::open(QFile::encodeName(m.a + QStringLiteral("/Install.inf")).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    Ausgang a;
    const int status = lauf.get();
    QFile t(transkript);
    EXPECT_TRUE(t.open(QIODevice::ReadOnly));
    QString ende;
    for (const QByteArray& zeile : t.readAll().split('\n')) {
        const QJsonObject e = QJsonDocument::fromJson(zeile).object();
        if (e.value(QStringLiteral("event")) == QStringLiteral("box"))
            a.boxen.append(e.value(QStringLiteral("text")).toString());
        if (e.value(QStringLiteral("event")) == QStringLiteral("end"))
            ende = e.value(QStringLiteral("outcome")).toString();
    }
    a.erfolgreich = status == batch::Erfolgreich;
    EXPECT_EQ(ende, a.erfolgreich ? QStringLiteral("successful") : QStringLiteral("unsuccessful"));
    return a;
}

// One command pass on the medium; aendere runs in every message round (the
// copy has one before each 2048-byte block) with the round's number.
Ausgang lauf(Testmedium& m, const QString& skript, std::function<void(int)> aendere = {})
{
    m.ui.ereignisse.clear();
    m.ui.nachrichtenRunden = 0;
    m.ui.beiNachrichten = std::move(aendere);
    EXPECT_TRUE(m.fuehreAus(skript));
    m.ui.beiNachrichten = {};
    return {m.erfolgreich(), m.boxtexte()};
}

void kuerze(const QString& pfad, off_t laenge)
{
    ASSERT_EQ(::truncate(QFile::encodeName(pfad).constData(), laenge), 0);
}

void haengeAn(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(bytes);
}

// A script line followed by remarks up to `groesse` bytes.
QByteArray aufgefuellt(const QByteArray& anfang, qsizetype groesse)
{
    QByteArray s = anfang;
    const QByteArray rem = "REM " + QByteArray(60, 'x') + "\r\n";
    while (s.size() + rem.size() <= groesse)
        s += rem;
    s += QByteArray(groesse - s.size(), ' ');
    return s;
}

// Runs the copy in a child process that is killed in the middle of it; the
// child leaves what a kill -9 leaves. Returns the child's process number.
pid_t getoetetBeimKopieren(Testmedium& m, const QString& skript)
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        m.ui.beiNachrichten = [](int runde) {
            if (runde == 5)
                ::raise(SIGKILL);
        };
        m.fuehreAus(skript);
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the copy ended before it was killed";
    return kind;
}

TEST(FeindlichesMedium, WasAufDerPlatteBleibt)
{
    struct Zeile {
        const char* name;
        std::function<Ausgang(Testmedium&)> fuehreAus;
        bool erfolgreich;
        QString box; // the text of the one box shown, in part; empty: none
        QStringList bleibt;
        QStringList weg;
        QStringList versteckt; // hidden files left in C:\ZEB
    };
    const QByteArray gross = muster(kGross);
    const QByteArray klein = muster(kKlein);
    const QString kopiereGross = QStringLiteral("COPY=GROSS.BIN");
    const Zeile zeilen[] = {
        {"Install.inf a link to /dev/zero: a failed start, nothing installed",
         [](Testmedium& m) {
             EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), m.a + QStringLiteral("/Install.inf")));
             return batchstart(m);
         },
         false,
         kSkriptUnlesbar,
         {"a/Install.inf"},
         {"c/ZEB"},
         {}},
        {"Install.dat a link to /dev/zero: a failed start, nothing installed",
         [](Testmedium& m) {
             m.schreibe(QStringLiteral("a/A.TXT"), "a");
             m.skript(QStringLiteral("COPY=A.TXT"));
             EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), m.a + QStringLiteral("/Install.dat")));
             return batchstart(m);
         },
         false,
         kSkriptUnlesbar,
         {"a/Install.dat", "a/Install.inf"},
         {"c/ZEB"},
         {}},
        {"Install.inf a pipe: refused without blocking, nothing installed",
         [](Testmedium& m) {
             EXPECT_EQ(::mkfifo(QFile::encodeName(m.a + QStringLiteral("/Install.inf")).constData(), 0600), 0);
             return batchstart(m);
         },
         false,
         kSkriptUnlesbar,
         {"a/Install.inf"},
         {"c/ZEB"},
         {}},
        {"Install.inf one byte over 16 MB: a failed start, nothing installed",
         [](Testmedium& m) {
             m.schreibe(QStringLiteral("a/A.TXT"), "a");
             m.schreibe(QStringLiteral("a/Install.inf"), aufgefuellt("COPY=A.TXT\r\n", 16 * 1024 * 1024 + 1));
             return batchstart(m);
         },
         false,
         kSkriptUnlesbar,
         {"a/Install.inf"},
         {"c/ZEB"},
         {}},
        {"Install.inf of 16 MB exactly is still a script: installed",
         [](Testmedium& m) {
             m.schreibe(QStringLiteral("a/A.TXT"), "a");
             m.schreibe(QStringLiteral("a/Install.inf"), aufgefuellt("COPY=A.TXT[0061]\r\n", 16 * 1024 * 1024));
             return batchstart(m);
         },
         true,
         {},
         {"c/ZEB/A.TXT"},
         {},
         {}},
        {"the source shrinks to 1 000 bytes while copied: a failed read, no target",
         [&](Testmedium& m) {
             m.schreibe(QStringLiteral("a/GROSS.BIN"), gross);
             return lauf(m, kopiereGross, [&](int runde) {
                 if (runde == 3)
                     kuerze(m.voll(QStringLiteral("a/GROSS.BIN")), 1000);
             });
         },
         false,
         kLesefehler,
         {"a/GROSS.BIN"},
         {"c/ZEB/GROSS.BIN"},
         {}},
        {"the source shrinks to nothing after its first piece: a failed read, no target",
         [&](Testmedium& m) {
             m.schreibe(QStringLiteral("a/GROSS.BIN"), gross);
             return lauf(m, kopiereGross, [&](int runde) {
                 if (runde == 2)
                     kuerze(m.voll(QStringLiteral("a/GROSS.BIN")), 0);
             });
         },
         false,
         kLesefehler,
         {"a/GROSS.BIN"},
         {"c/ZEB/GROSS.BIN"},
         {}},
        {"the source grows while copied: a failed read, no target",
         [&](Testmedium& m) {
             m.schreibe(QStringLiteral("a/GROSS.BIN"), gross);
             return lauf(m, kopiereGross, [&](int runde) {
                 if (runde == 10)
                     haengeAn(m.voll(QStringLiteral("a/GROSS.BIN")), "angehaengt");
             });
         },
         false,
         kLesefehler,
         {"a/GROSS.BIN"},
         {"c/ZEB/GROSS.BIN"},
         {}},
        {"a small source grows while copied: a failed read, no target",
         [&](Testmedium& m) {
             m.schreibe(QStringLiteral("a/KLEIN.TXT"), klein);
             return lauf(m, QStringLiteral("COPY=KLEIN.TXT"), [&](int runde) {
                 if (runde == 3)
                     haengeAn(m.voll(QStringLiteral("a/KLEIN.TXT")), "x");
             });
         },
         false,
         kLesefehler,
         {"a/KLEIN.TXT"},
         {"c/ZEB/KLEIN.TXT"},
         {}},
        {"killed during a copy, then a second run: the copy left nothing, a dead run's temporary file goes, a "
         "live run's stays",
         [&](Testmedium& m) {
             m.schreibe(QStringLiteral("a/GROSS.BIN"), gross);
             const pid_t tot = getoetetBeimKopieren(m, kopiereGross);
             EXPECT_EQ(m.versteckte(), QStringList()) << "the killed copy's file had no name yet";
             EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/GROSS.BIN")));
             // What a killed run leaves where the file system cannot keep a
             // file nameless, or while it replaces an existing file.
             m.schreibe(QStringLiteral("c/ZEB/.szdd-%1-0.tmp").arg(tot), QByteArray(kGross, '\0'));
             m.schreibe(QStringLiteral("c/ZEB/.szdd-%1-7.tmp").arg(::getpid()), "a live run's");
             return lauf(m, kopiereGross);
         },
         true,
         {},
         {"c/ZEB/GROSS.BIN"},
         {},
         {QStringLiteral(".szdd-%1-7.tmp").arg(::getpid())}},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        Testmedium m;
        const Ausgang a = z.fuehreAus(m);
        EXPECT_EQ(a.erfolgreich, z.erfolgreich);
        EXPECT_EQ(a.boxen.size(), z.box.isEmpty() ? 0 : 1) << a.boxen.join(u'|').toStdString();
        if (!z.box.isEmpty() && !a.boxen.isEmpty()) {
            EXPECT_TRUE(a.boxen.front().contains(z.box)) << a.boxen.front().toStdString();
        }
        m.erwarteDateien(z.bleibt, z.weg);
        EXPECT_EQ(m.versteckte(), z.versteckt);
        if (m.gibt(QStringLiteral("c/ZEB/GROSS.BIN"))) {
            EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/GROSS.BIN")), gross);
        }
    }
}

} // namespace
