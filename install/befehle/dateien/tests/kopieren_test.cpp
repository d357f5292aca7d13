/*
 * Runs short install scripts made of COPY lines and checks what ends up on disk, in the message
 * boxes and in the script itself. A test first puts source files below a/, which scripts see as
 * A:, and perhaps old targets below c/ZEB, seen as C:\ZEB. The script then runs in one go with
 * fuehreAus, or with starte and a later durchlaufe where rights must change in between. Answers
 * and hooks in m.ui are set before the run, since they are used during it. Expected checksums are
 * literals or come from summeVon, so the copy is not measured by its own sum.
 */
#include "install/befehle/dateien/dateibefehle.h"
#include "install/szdd/szdd.h"

#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace installer;
using installer::test::muster;
using installer::test::Testmedium;

namespace {

// Adds up the bytes, keeps the low 16 bits and writes them as four upper-case hex digits, the form
// that stands in brackets on a COPY line. For "abc" that is 97 + 98 + 99 = 294 = 0x126, so "0126";
// empty input gives "0000".
QString summeVon(const QByteArray& bytes)
{
    // Independent of the copy: the bytes summed here, not as the copy read them.
    quint32 s = 0;
    // The cast matters where char is signed: there 0xFF would count as -1 instead of 255. A wrap
    // of the sum at 2^32 would do no harm, because it leaves the low 16 bits as they are.
    for (const char b : bytes)
        s += static_cast<unsigned char>(b);
    // arg writes hex digits in lower case, and the comparison with the script tells the cases
    // apart, hence toUpper.
    return QStringLiteral("%1").arg(s & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

// Builds a compressed source file for the expansion tests. They pass as fehlend the letter that
// replaces the underscore in the unpacked name: 'T' for LIESMICH.TX_, which becomes LIESMICH.TXT,
// and 'E' for names in EX_.
QByteArray gepackt(const QByteArray& daten, char fehlend)
{
    // Only a view onto the bytes of daten; it holds because daten outlives the call to packe.
    const auto* p = reinterpret_cast<const std::uint8_t*>(daten.constData());
    const std::vector<std::uint8_t> v = szdd::packe({p, size_t(daten.size())}, static_cast<unsigned char>(fehlend));
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// Reads the script back after a run and splits it with the installer's own function, so that tests
// can compare single lines without caring about line ends.
QStringList zeilen(const Testmedium& m)
{
    return zerlegeInf(m.lies(QStringLiteral("a/Install.inf")));
}

// Ties the installer's formatting and the tests' own summeVon to fixed values, since later tests
// use summeVon as their yardstick. The leading zero of 0126 must be kept.
TEST(Pruefsumme, VierGrosseZiffernHoheZuerst)
{
    EXPECT_EQ(pruefsummenText(0x0126), QStringLiteral("0126"));
    EXPECT_EQ(pruefsummenText(0xBEEF), QStringLiteral("BEEF"));
    EXPECT_EQ(summeVon("abc"), QStringLiteral("0126"));
}

TEST(Pruefsumme, GrosseDateienUndJedeLaenge)
{
    // Sizes around the 16-byte steps and the 2048-byte blocks, around the
    // size from which the kernel copies (256 KB) and the split of such a
    // file's last piece, and bytes of 0xFF, which fill every partial sum
    // fastest.
    for (const qsizetype laenge : {15, 16, 17, 2047, 2048, 2049, 131072 + 5, 262143, 262144, 300000,
                                   512 * 1024 + 64 * 1024, 512 * 1024 + 64 * 1024 + 1, 5 * 1024 * 1024 + 3}) {
        SCOPED_TRACE(laenge);
        // Every seventh byte gets the low 8 bits of its index, so the content is not uniform and a
        // misplaced block can show up in the final comparison, which it could not in a file of
        // nothing but 0xFF.
        QByteArray daten(laenge, '\xff');
        for (qsizetype i = 0; i < laenge; i += 7)
            daten[i] = char(i & 0xFF);
        Testmedium m;
        m.schreibe(QStringLiteral("a/GROSS.BIN"), daten);
        // The right sum is given in the script, so a wrong sum in the copy shows as a box and a
        // failed run even if the bytes themselves arrived intact.
        ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=GROSS.BIN [%1]").arg(summeVon(daten))));
        EXPECT_TRUE(m.erfolgreich());
        EXPECT_TRUE(m.ui.boxen().empty());
        EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/GROSS.BIN")), daten);
    }
}

// The part up to and including '=' is 17 characters long, and the bracket belongs at position 70,
// which leaves 53 for the name. A 12-character name thus gets 41 blanks (17 + 12 + 41 = 70), while
// one of 60 pushes the bracket to 17 + 60 = 77 and is not cut.
TEST(Pruefsumme, Rueckschreibspalte)
{
    struct Fall {
        const char* name;
        QString dateiname;
        int klammer; // 0-based position of '['
    };
    const Fall faelle[] = {
        {"short names are padded to column 70", QStringLiteral("zeb_loha.ex_"), 70},
        {"a name of exactly 53 fills it", QString(53, u'N'), 70},
        {"a longer name gets no blanks", QString(60, u'N'), 77},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString z = kopierzeile(f.dateiname, 0x01A6);
        EXPECT_TRUE(z.startsWith(QStringLiteral("Copy            =") + gross(f.dateiname)));
        EXPECT_EQ(z.indexOf(u'['), f.klammer);
        EXPECT_TRUE(z.endsWith(QStringLiteral("[01A6]")));
    }
    EXPECT_EQ(kopierzeile(QStringLiteral("zeb_loha.ex_"), 0x01A6),
              QStringLiteral("Copy            =ZEB_LOHA.EX_") + QString(41, u' ') + QStringLiteral("[01A6]"));
}

// The source is called X.TXT and the script says x.txt: the source is found regardless of case,
// and the target takes the script's spelling. With a matching checksum the script line stays
// exactly as it was, and the copy message is the only status text.
TEST(Copy, PruefsummeStimmt)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=x.txt [0126]")));
    EXPECT_TRUE(m.erfolgreich());
    EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/x.txt")), QByteArray("abc"));
    EXPECT_TRUE(m.ui.boxen().empty());
    EXPECT_EQ(m.ui.statustexte(), QStringList{QStringLiteral("Kopiere x.txt ...")});
    EXPECT_EQ(zeilen(m), QStringList{QStringLiteral("COPY=x.txt [0126]")});
}

// One COPY without a checksum switches the rest of the run to writing checksums back. From there
// on a given sum is replaced, not compared: the wrong FFFF for Y.TXT raises no error and becomes
// 01A6. Lines that are no COPY keep their text and place, and the beep sounds once, not per line.
TEST(Copy, OhnePruefsummeWirdDieZeileUndJedeFolgendeUmgeschrieben)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    // 0xFF + 0xA7 = 255 + 167 = 422 = 0x01A6; both bytes are above 0x7F, so a signed sum would
    // give another result.
    m.schreibe(QStringLiteral("a/Y.TXT"), "\xff\xa7");
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("REM\nCOPY=x.txt\nCOPY=Y.TXT [FFFF]\nCOPY=X.TXT [0126]\n:ENDE")));
    EXPECT_TRUE(m.erfolgreich());
    EXPECT_EQ(m.ui.piepse(), 1);
    const QStringList z = zeilen(m);
    // Must stop the test on a wrong count, because the lines below index z directly.
    ASSERT_EQ(z.size(), 5);
    EXPECT_EQ(z[0], QStringLiteral("REM"));
    // The rewritten line carries the name in upper case, although the script had x.txt.
    EXPECT_EQ(z[1], kopierzeile(QStringLiteral("X.TXT"), 0x0126));
    EXPECT_EQ(z[2], kopierzeile(QStringLiteral("Y.TXT"), 0x01A6));
    EXPECT_EQ(z[3], kopierzeile(QStringLiteral("X.TXT"), 0x0126));
    EXPECT_EQ(z[4], QStringLiteral(":ENDE"));
    EXPECT_EQ(m.ui.statustexte().last(), QStringLiteral("Sichere neue Install.Inf ..."));
}

// The checksum is compared as text, so 01a6 fails although its value is right. Z.BIN is the
// witness for what happens next: it is copied only if the run goes on after Y.BIN. The two
// switches act separately: SETIGNORE keeps the box but lets the run continue, RESETBOX drops the
// box but the run still stops.
TEST(Copy, Pruefsummenfehler)
{
    struct Fall {
        const char* name;
        // Script text put before the COPY lines; it has to end in a line feed unless it is empty,
        // or it would run into the first COPY.
        const char* vorspann;
        const char* summe;
        bool box;
        bool erfolgreich;
    };
    const Fall faelle[] = {
        {"lower-case digits are a data error", "", "01a6", true, false},
        {"a wrong checksum stops the run", "", "01A7", true, false},
        {"with the ignore switch the run goes on", "SETIGNORE\n", "01A7", true, true},
        {"without the message switch no box", "RESETBOX\n", "01A7", false, false},
        {"upper-case digits pass", "", "01A6", false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("a/Y.BIN"), "\xff\xa7");
        // The single byte 'z' is 0x7A, hence the 007A in the script.
        m.schreibe(QStringLiteral("a/Z.BIN"), "z");
        ASSERT_TRUE(
            m.fuehreAus(QString::fromLatin1(f.vorspann) +
                        QStringLiteral("COPY=Y.BIN [%1]\nCOPY=Z.BIN [007A]").arg(QString::fromLatin1(f.summe))));
        EXPECT_EQ(m.erfolgreich(), f.erfolgreich);
        EXPECT_EQ(m.gibt(QStringLiteral("c/ZEB/Z.BIN")), f.erfolgreich);
        if (f.box) {
            ASSERT_EQ(m.ui.boxen().size(), 1u);
            EXPECT_EQ(m.ui.boxen()[0].box, BoxArt::Information);
            EXPECT_EQ(m.ui.boxen()[0].text,
                      QStringLiteral("Datenfehler beim Kopieren von \r\n\r\nY.BIN\r\n\r\nChecksumme: 01A6 <> %1")
                          .arg(QString::fromLatin1(f.summe)));
        } else {
            EXPECT_TRUE(m.ui.boxen().empty());
        }
    }
}

// Each row makes the first COPY fail and watches OK.TXT on the next line to see whether the run
// stopped. An ignored error still shows its box, beeps and leaves a diagnostic; only the bracketed
// reason gets an addition and the run goes on. The 0000 in the script plays no part, since the
// copy fails before a sum could be compared.
TEST(Copy, Kopierfehler)
{
    struct Fall {
        const char* name;
        int sprache;
        const char* vorspann;
        const char* datei;
        const char* text;
        bool erfolgreich;
    };
    const Fall faelle[] = {
        {"source missing", 0, "", "FEHLT.TXT",
         "Fehler beim Kopieren von\r\n\r\nA:\\FEHLT.TXT\r\nnach\r\nC:\\ZEB\\FEHLT.TXT\r\n\r\n(Quelle fehlt)", false},
        {"source missing, ignored", 0, "SETIGNORE\n", "FEHLT.TXT",
         "Fehler beim Kopieren von\r\n\r\nA:\\FEHLT.TXT\r\nnach\r\nC:\\ZEB\\FEHLT.TXT\r\n\r\n(Quelle fehlt : wird "
         "ignoriert)",
         true},
        {"source missing in English", 1, "", "FEHLT.TXT",
         "Error copying \r\n\r\nA:\\FEHLT.TXT\r\nto\r\nC:\\ZEB\\FEHLT.TXT\r\n\r\n(Source missing)", false},
        {"ignored in English", 1, "SETIGNORE\n", "FEHLT.TXT",
         "Error copying \r\n\r\nA:\\FEHLT.TXT\r\nto\r\nC:\\ZEB\\FEHLT.TXT\r\n\r\n(Source missing : will be ignored)",
         true},
        {"a folder is no source", 0, "", "ORDNER",
         "Fehler beim Kopieren von\r\n\r\nA:\\ORDNER\r\nnach\r\nC:\\ZEB\\ORDNER\r\n\r\n(Quelle fehlt)", false},
        {"COPY creates no directories", 0, "", "SUB\\X.TXT",
         "Fehler beim Kopieren von\r\n\r\nA:\\SUB\\X.TXT\r\nnach\r\nC:\\ZEB\\SUB\\X.TXT\r\n\r\n(Dateigr\u00f6\u00dfe "
         "unlesbar)",
         false},
        {"in English", 1, "", "SUB\\X.TXT",
         "Error copying \r\n\r\nA:\\SUB\\X.TXT\r\nto\r\nC:\\ZEB\\SUB\\X.TXT\r\n\r\n(Filesize unreadable)", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("a/SUB/X.TXT"), "x");
        m.schreibe(QStringLiteral("a/ORDNER/D"), "x");
        m.schreibe(QStringLiteral("a/OK.TXT"), "ok");
        const QString vorspann = QString::fromUtf8(f.vorspann);
        // The first arg fills %1 with the language number; the call with three strings then fills
        // %2 to %4 in one pass, so a percent sign in an inserted text would not be taken for a
        // placeholder.
        ASSERT_TRUE(m.fuehreAus(QStringLiteral("#LANGUAGE=%1\n%2COPY=%3 [0000]\nCOPY=OK.TXT [%4]")
                                    .arg(f.sprache)
                                    .arg(vorspann, QString::fromUtf8(f.datei), summeVon("ok"))));
        ASSERT_EQ(m.ui.boxen().size(), 1u);
        EXPECT_EQ(m.ui.boxen()[0].box, BoxArt::Fehler);
        EXPECT_EQ(m.ui.boxen()[0].text, QString::fromUtf8(f.text));
        EXPECT_EQ(m.ui.piepse(), 1);
        EXPECT_TRUE(m.ui.statustexte().contains(f.sprache ? QStringLiteral("Enter directory.")
                                                          : QStringLiteral("Eingaben erwartet.")));
        EXPECT_EQ(m.erfolgreich(), f.erfolgreich);
        EXPECT_EQ(m.gibt(QStringLiteral("c/ZEB/OK.TXT")), f.erfolgreich); // the run stopped, or went on
        // The row with SUB\X.TXT has a readable source; what is missing is the target folder, and
        // the failed copy must not have created it.
        EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/SUB")));
        EXPECT_EQ(m.diagnosen.size(), 1);
        const int zeile = vorspann.isEmpty() ? 2 : 3;
        EXPECT_TRUE(m.diagnosen.value(0).startsWith(QStringLiteral("Install.inf:%1: COPY").arg(zeile)))
            << m.diagnosen.value(0).toStdString();
    }
}

// The old target is called x.txt and the script says X.TXT, so the existing file has to be
// recognised regardless of case. Declining is a normal outcome: the old content stays and the run
// still counts as successful.
TEST(Copy, UeberschreibFrage)
{
    struct Fall {
        const char* name;
        const char* schalter;
        std::deque<bool> antworten;
        int fragen;
        QByteArray danach;
    };
    const Fall faelle[] = {
        {"overwrite switch on: no question", "SETOVERWRITE", {}, 0, "neu"},
        {"off, answered Yes", "RESETOVERWRITE", {true}, 1, "neu"},
        {"off, answered No: nothing copied", "RESETOVERWRITE", {false}, 1, "alt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("a/X.TXT"), "neu");
        m.schreibe(QStringLiteral("c/ZEB/x.txt"), "alt");
        // The answers are taken in order, one per question, so a row needs as many as it expects
        // questions.
        m.ui.antworten = f.antworten;
        ASSERT_TRUE(
            m.fuehreAus(QStringLiteral("%1\nCOPY=X.TXT [%2]").arg(QString::fromLatin1(f.schalter), summeVon("neu"))));
        EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/x.txt")), f.danach);
        EXPECT_EQ(int(m.ui.boxen().size()), f.fragen);
        if (f.fragen) {
            EXPECT_EQ(m.ui.boxen()[0].box, BoxArt::Frage);
            EXPECT_EQ(m.ui.boxen()[0].text,
                      QStringLiteral(
                          "Die zu installierende Datei\r\nC:\\ZEB\\X.TXT\r\nexistiert bereits. \u00dcberschreiben?"));
        }
        EXPECT_TRUE(m.erfolgreich());
    }
}

TEST(Copy, AufSichSelbstBleibtDieDateiHeil)
{
    // Source and target directory are the same: the copy goes through a
    // file beside the target, so the source is never truncated first.
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=X.TXT [0126]"), QStringLiteral("A:\\")));
    EXPECT_TRUE(m.erfolgreich());
    EXPECT_EQ(m.lies(QStringLiteral("a/X.TXT")), QByteArray("abc"));
    // Hidden files are listed too, so that a leftover of the file beside the target would show up.
    // Install.inf is the script itself.
    EXPECT_EQ(QDir(m.a).entryList(QDir::Files | QDir::Hidden), (QStringList{"Install.inf", "X.TXT"}));
}

TEST(Copy, QuelleAendertSichWaehrendDerKopie)
{
    // Another program changes the source in place while it is being copied
    // (between two blocks). The copy must neither crash nor hang, and what it
    // writes must be what it summed: the checksum written back is checked
    // against the target's own bytes. (A change of size is a failed read:
    // see the hostile medium's table.)
    constexpr qsizetype kGroesse = 3 * 1024 * 1024 + 123;
    const QByteArray vorher = muster(kGroesse);
    struct Fall {
        const char* name;
        int runde; // message round in which the source changes (1: before the line)
        std::function<void(const QString&)> aendere;
        std::function<void(const QByteArray&)> pruefe; // the target's bytes
    };
    // Round 10 falls early in the 3 MB copy. The first row overwrites the beginning, where either
    // version may end up in the target, so both are accepted. The second writes at 2 MB, which the
    // copy has not reached yet, so there the new bytes are required.
    const Fall faelle[] = {
        {"changes in place where the copy already read", 10,
         [&](const QString& q) {
             QFile f(q);
             // ReadWrite keeps the old content, whereas WriteOnly alone would truncate the file
             // and change its size. A failing ASSERT leaves only the lambda; the copy goes on and
             // the test is marked as failed.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(64 * 1024, 'X'));
         },
         [&](const QByteArray& ziel) {
             EXPECT_EQ(ziel.size(), kGroesse);
             // The first 64 KB must be wholly old or wholly new; a mixture of the two fails.
             EXPECT_TRUE(ziel.startsWith(vorher.left(64 * 1024)) || ziel.startsWith(QByteArray(64 * 1024, 'X')));
             EXPECT_EQ(ziel.mid(64 * 1024), vorher.mid(64 * 1024));
         }},
        {"changes in place further on", 10,
         [&](const QString& q) {
             QFile f(q);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(2 * 1024 * 1024));
             f.write(QByteArray(4096, 'Y'));
         },
         [&](const QByteArray& ziel) {
             QByteArray danach = vorher;
             danach.replace(2 * 1024 * 1024, 4096, QByteArray(4096, 'Y'));
             EXPECT_EQ(ziel, danach);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("a/GROSS.BIN"), vorher);
        const QString quelle = m.voll(QStringLiteral("a/GROSS.BIN"));
        // Called during fuehreAus, so the references to f and quelle are still valid. The change
        // is made on the file's real path, past the installer.
        m.ui.beiNachrichten = [&](int runde) {
            if (runde == f.runde)
                f.aendere(quelle);
        };
        // Without a checksum in the script, the one the copy computed is written back and can be
        // read from the line afterwards. A given sum could not be right for both versions of the
        // source.
        ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=GROSS.BIN")));
        EXPECT_TRUE(m.erfolgreich());
        const QByteArray ziel = m.lies(QStringLiteral("c/ZEB/GROSS.BIN"));
        f.pruefe(ziel);
        // Summed from the target's bytes, not from the source, which differs by now from what was
        // first written.
        EXPECT_TRUE(zeilen(m).value(0).endsWith(u'[' + summeVon(ziel) + u']')) << zeilen(m).value(0).toStdString();
        EXPECT_EQ(m.versteckte(), QStringList());
    }
}

TEST(Copy, QuelleAufAnderemDateisystem)
{
    // A medium on another file system (a memory file system here): where the
    // kernel will not copy between the two, the copy goes through the buffer
    // and its checksum still holds.
    QTemporaryDir anderswo(QStringLiteral("/dev/shm/zeb-copy-XXXXXX"));
    if (!anderswo.isValid())
        GTEST_SKIP() << "no /dev/shm here to put a medium on another file system";
    Testmedium m;
    struct statfs hier {
    }, dort{};
    ASSERT_EQ(::statfs(QFile::encodeName(m.c).constData(), &hier), 0);
    ASSERT_EQ(::statfs(QFile::encodeName(anderswo.path()).constData(), &dort), 0);
    // f_type tells the kind of file system, not the mount. If the temporary folder is itself in
    // memory, both are alike and the case cannot be tested here.
    if (hier.f_type == dort.f_type)
        GTEST_SKIP() << "/dev/shm is the same kind of file system as the temporary folder";
    // Has to come before the run, so that A: points to the other file system when the copy starts.
    m.a = anderswo.path();
    const QByteArray daten = muster(3 * 1024 * 1024 + 5);
    {
        // The block closes the file, and so flushes it, before the copy reads it.
        QFile f(m.a + QStringLiteral("/GROSS.BIN"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
    }
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=GROSS.BIN [%1]").arg(summeVon(daten))));
    EXPECT_TRUE(m.erfolgreich()) << m.boxtexte().join(u'|').toStdString();
    EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/GROSS.BIN")), daten);
    EXPECT_EQ(m.versteckte(), QStringList());
}

TEST(Copy, SchreibfehlerMittenInDerKopieLaesstKeinZiel)
{
    // The file-size limit lets the first megabyte through and refuses the
    // rest, as a disk that fills up during the copy would; the room set
    // aside beforehand must not hide that.
    Testmedium m;
    m.schreibe(QStringLiteral("a/GROSS.BIN"), muster(3 * 1024 * 1024));
    m.schreibe(QStringLiteral("c/ZEB/GROSS.BIN"), "alt");
    // By default SIGXFSZ ends the process at the first write beyond the limit. When it is ignored,
    // the write fails with an error instead, which the copy can report.
    const auto alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt{};
    ::getrlimit(RLIMIT_FSIZE, &alt);
    rlimit klein = alt;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    klein.rlim_cur = 1024 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
    // The result is kept and not asserted at once: an ASSERT would leave the test here, and the
    // limit and the signal handler would stay changed for all tests that follow.
    const bool gelaufen = m.fuehreAus(QStringLiteral("COPY=GROSS.BIN [0000]"));
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, alterHandler);
    ASSERT_TRUE(gelaufen);
    EXPECT_FALSE(m.erfolgreich());
    EXPECT_EQ(m.boxtexte(),
              QStringList{QStringLiteral("Fehler beim Kopieren von\r\n\r\nA:\\GROSS.BIN\r\nnach\r\nC:\\ZEB\\GROSS.BIN"
                                         "\r\n\r\n(kann Daten nicht korrekt schreiben)")});
    // The old target survives because the new data reaches its name only after a complete copy.
    EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/GROSS.BIN")), QByteArray("alt"));
    EXPECT_EQ(m.versteckte(), QStringList());
}

// Replacing a file by renaming needs write rights on its folder only, so the read-only bits of the
// target do not stop it by themselves; the copy has to respect them on its own. The box gives the
// same reason as for a missing target folder.
TEST(Copy, SchreibgeschuetztesZielWirdNichtErsetzt)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "neu");
    m.schreibe(QStringLiteral("c/ZEB/X.TXT"), "alt");
    // Started but not yet run: the rights are changed in between, and only durchlaufe is carried
    // out as another user.
    ASSERT_TRUE(m.starte(QStringLiteral("COPY=X.TXT [%1]").arg(summeVon("neu"))));
    m.oeffneFuerAlle();
    QFile::setPermissions(m.voll(QStringLiteral("c/ZEB/X.TXT")),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    {
        // Root is not bound by permission bits, so the run needs a user without privileges. The
        // block ends that before the results are read.
        testsupport::AsUnprivilegedUser nobody;
        m.lauf().durchlaufe();
    }
    EXPECT_FALSE(m.erfolgreich());
    EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/X.TXT")), QByteArray("alt"));
    EXPECT_EQ(m.boxtexte(),
              QStringList{QStringLiteral("Fehler beim Kopieren von\r\n\r\nA:\\X.TXT\r\nnach\r\nC:\\ZEB\\X.TXT"
                                         "\r\n\r\n(Dateigr\u00f6\u00dfe unlesbar)")});
}

// The execute bits depend on the content, as the name P has no extension to go by. The two large
// rows are above 256 KB, from which the kernel copies, so the first bytes must be recognised on
// that path as well.
TEST(Copy, AusfuehrbitsFuerProgramme)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool ausfuehrbar;
    };
    // "\x7f" is a literal of its own because the E of ELF is a hex digit and would otherwise
    // become part of the escape.
    const Fall faelle[] = {
        {"an ELF file",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7),
         true},
        {"a script", "#!/bin/sh\necho\n", true},
        {"a text file", "hello", false},
        {"a large ELF file",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7) +
             QByteArray(1024 * 1024, '\0'),
         true},
        {"a large text file", QByteArray("hello ").repeated(200000), false},
        {"an empty file", "", false},
    };
    // Fixes the mask so that the modes can be compared exactly: 0777 without 022 is 0755, 0666
    // without 022 is 0644. It applies to the whole process and is put back after the loop.
    const mode_t maske = ::umask(022);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("a/P"), f.inhalt);
        ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=P [%1]").arg(summeVon(f.inhalt))));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(m.voll(QStringLiteral("c/ZEB/P"))).constData(), &st), 0);
        // The mask 07777 removes the file type but keeps the set-ID and sticky bits, so one of
        // those would fail the comparison too.
        EXPECT_EQ(st.st_mode & 07777, f.ausfuehrbar ? 0755u : 0644u);
    }
    ::umask(maske);
}

// A packed file is first copied under its own name and then unpacked beside it; after success the
// packed copy is gone.
TEST(Copy, Expansion)
{
    Testmedium m;
    const QByteArray text = QByteArray("Hallo Welt, hallo Welt, hallo Welt!\n").repeated(50);
    const QByteArray packung = gepackt(text, 'T');
    m.schreibe(QStringLiteral("a/LIESMICH.TX_"), packung);
    ASSERT_TRUE(m.fuehreAus(QStringLiteral("COPY=LIESMICH.TX_")));
    EXPECT_TRUE(m.erfolgreich());
    EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/LIESMICH.TXT")), text);
    EXPECT_FALSE(m.gibt(QStringLiteral("c/ZEB/LIESMICH.TX_")));
    EXPECT_TRUE(m.ui.statustexte().contains(QStringLiteral("Dekomprimiere  LIESMICH.TX_ ...")));
    // The checksum is over the compressed bytes as read.
    EXPECT_TRUE(zeilen(m).value(0).endsWith(u'[' + summeVon(packung) + u']'));
}

TEST(Copy, ExpansionsFaelle)
{
    const QByteArray text = QByteArray("0123456789abcdef").repeated(40);
    const QByteArray packung = gepackt(text, 'E');
    struct Fall {
        const char* name;
        const char* datei;
        QByteArray inhalt;
        const char* vorspann;
        std::deque<bool> antworten;
        bool erfolgreich;
        QStringList bleibt; // files in c/ZEB afterwards
        const char* box;    // the last box, or empty
    };
    // Unpacking comes after the copy, which decides what is left behind: on an error or a No the
    // packed copy stays in c/ZEB, and it goes after success or an ignored error. Unlike an ignored
    // copy error, an ignored unpacking error shows no box. The overwrite question names the
    // unpacked file, since that is the one already there.
    const Fall faelle[] = {
        {"no signature: stays under its own name", "ROH.EX_", "not packed", "", {}, true, {"ROH.EX_"}, ""},
        {"a truncated body is error 9 and leaves no target",
         "KURZ.EX_",
         packung.left(packung.size() / 2),
         "",
         {},
         false,
         {"KURZ.EX_"},
         "Fehler beim Dekomprimieren:\r\n\r\nQuelle:\tC:\\ZEB\\KURZ.EX_\r\nZiel:\tC:\\ZEB\\KURZ.EXE\r\nFehlernr.:\t9"},
        {"a truncated body, ignored: the compressed copy goes",
         "KURZ.EX_",
         packung.left(packung.size() / 2),
         "SETIGNORE\n",
         {},
         true,
         {},
         ""},
        {"expanded file exists, answered No: compressed copy stays",
         "PROG.EX_",
         packung,
         "RESETOVERWRITE\n",
         {false},
         true,
         {"PROG.EX_", "PROG.EXE"},
         "Die zu installierende Datei\r\nC:\\ZEB\\PROG.EXE\r\nexistiert bereits. \u00dcberschreiben?"},
        {"expanded file exists, answered Yes",
         "PROG.EX_",
         packung,
         "RESETOVERWRITE\n",
         {true},
         true,
         {"PROG.EXE"},
         "Die zu installierende Datei\r\nC:\\ZEB\\PROG.EXE\r\nexistiert bereits. \u00dcberschreiben?"},
        {"no full stop in the name",
         "PROGEX_",
         packung,
         "",
         {},
         false,
         {"PROGEX_"},
         "Kann Dateinamen der zu dekomprimierenden Datei nicht zuordnen.\r\n\r\nDatei: C:\\ZEB\\PROGEX_"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.schreibe(QStringLiteral("a/") + QString::fromLatin1(f.datei), f.inhalt);
        // Present in every row, even where another file is copied. It is therefore taken out of
        // both lists below and judged by its content instead.
        m.schreibe(QStringLiteral("c/ZEB/PROG.EXE"), "old");
        m.ui.antworten = f.antworten;
        ASSERT_TRUE(
            m.fuehreAus(QString::fromLatin1(f.vorspann) + QStringLiteral("COPY=%1").arg(QString::fromLatin1(f.datei))));
        EXPECT_EQ(m.erfolgreich(), f.erfolgreich);
        QStringList bleibt = QDir(m.voll(QStringLiteral("c/ZEB"))).entryList(QDir::Files);
        bleibt.removeAll(QStringLiteral("PROG.EXE"));
        QStringList erwartet = f.bleibt;
        erwartet.removeAll(QStringLiteral("PROG.EXE"));
        EXPECT_EQ(bleibt, erwartet);
        // True only for the row answered Yes: PROG.EX_ was copied and is not expected to remain,
        // so PROG.EXE must hold the unpacked text. In all other rows it must still be "old".
        const bool ersetzt =
            QString::fromLatin1(f.datei) == QLatin1String("PROG.EX_") && !f.bleibt.contains(QStringLiteral("PROG.EX_"));
        EXPECT_EQ(m.lies(QStringLiteral("c/ZEB/PROG.EXE")), ersetzt ? text : QByteArray("old"));
        const QString letzte = m.ui.boxen().empty() ? QString() : m.ui.boxen().back().text;
        EXPECT_EQ(letzte, QString::fromUtf8(f.box));
    }
}

// The COPY has no checksum, so the script has to be saved again, and that fails in a folder
// without write rights. The box is in German although the script has chosen English.
TEST(Copy, SkriptNichtSchreibbarZeigtDieDeutscheBox)
{
    Testmedium m;
    m.schreibe(QStringLiteral("a/X.TXT"), "abc");
    ASSERT_TRUE(m.starte(QStringLiteral("#LANGUAGE=1\nCOPY=X.TXT")));
    m.oeffneFuerAlle();
    // Read-only for everyone: nobody's group is root's here.
    QFile::setPermissions(m.a, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    {
        testsupport::AsUnprivilegedUser nobody;
        m.lauf().durchlaufe();
    }
    EXPECT_EQ(m.diagnosen.size(), 1) << m.diagnosen.join(u'\n').toStdString();
    ASSERT_FALSE(m.ui.boxen().empty());
    EXPECT_EQ(m.ui.boxen().back().text,
              QStringLiteral(
                  "Die Datei kann nicht unter fol-\r\n\r\ngendem Namen gespeichert werden:\r\n\r\nA:\\install.inf"));
    // The script on the medium is unchanged: no checksum was added. The line feed passed to starte
    // is stored as CR LF.
    EXPECT_EQ(m.lies(QStringLiteral("a/Install.inf")), QByteArray("#LANGUAGE=1\r\nCOPY=X.TXT"));
}

} // namespace
