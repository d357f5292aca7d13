/*
 * Passes argument lists straight to werteAus() and checks the Auswertung it returns. A valid line
 * must fill zeile; a faulty one must leave it empty and put a message in fehler.
 */
#include "install/batch/kommandozeile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace installer::batch;

namespace {

TEST(Kommandozeile, GueltigeZeilen)
{
    // The drives need a folder that exists, since a missing one makes the line faulty.
    QTemporaryDir d;
    const QString ordner = d.path();
    // Values come both as the next argument and after an equals sign, the drive letter c must come
    // back as C, and answers count in either case. The 70 characters for --dest are more than fit,
    // so the cut shows.
    const Auswertung a = werteAus({"--batch", "--medium", ordner, "--drive", "c=" + ordner, "--drive=D=" + ordner,
                                   "--windows", "C:\\WIN", "--dest", QString(70, u'x'), "--answers", "yes,No,YES",
                                   "--transcript", ordner + "/t.jsonl", "--allow-exitwindows"});
    // Fatal, because the checks below read through a.zeile.
    ASSERT_TRUE(a.zeile) << a.fehler.toStdString();
    const Kommandozeile& k = *a.zeile;
    EXPECT_EQ(k.medium, ordner);
    EXPECT_EQ(k.laufwerke.keys(), (QList<QChar>{u'C', u'D'}));
    EXPECT_EQ(k.windows, QStringLiteral("C:\\WIN"));
    EXPECT_EQ(k.ziel, QString(64, u'x')); // the field takes 64 characters
    EXPECT_EQ(k.antworten, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(k.exitwindowsErlaubt);

    const Auswertung schlicht = werteAus({"--batch"});
    ASSERT_TRUE(schlicht.zeile);
    EXPECT_EQ(schlicht.zeile->windows, QStringLiteral("C:\\WINDOWS"));
    EXPECT_FALSE(schlicht.zeile->ziel.has_value());
    EXPECT_TRUE(schlicht.zeile->antworten.empty());
}

TEST(Kommandozeile, FalscheZeilen)
{
    QTemporaryDir d;
    const QString ordner = d.path();
    const struct {
        const char* name;
        QStringList argumente;
    } faelle[] = {
        {"no --batch", {"--medium", ordner}},
        {"an unknown option", {"--batch", "--frobnicate"}},
        {"a stray argument", {"--batch", "stray"}},
        {"a drive without folder", {"--batch", "--drive", "C"}},
        {"a drive of two letters", {"--batch", "--drive", "CC=" + ordner}},
        {"a drive that is no letter", {"--batch", "--drive", "1=" + ordner}},
        {"a drive folder that does not exist", {"--batch", "--drive", "C=" + ordner + "/nix"}},
        {"answers other than yes and no", {"--batch", "--answers", "yes,vielleicht"}},
        {"a Windows directory that is no DOS path", {"--batch", "--windows", "/usr/windows"}},
        {"the medium twice", {"--batch", "--medium", ordner, "--medium", ordner}},
        {"an option without its value", {"--batch", "--dest"}},
    };
    // Each row breaks a single rule; that a message exists is checked, not its wording.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Auswertung a = werteAus(f.argumente);
        EXPECT_FALSE(a.zeile);
        EXPECT_FALSE(a.fehler.isEmpty());
    }
}

} // namespace
