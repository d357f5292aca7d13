// The one table of the commands: no keyword in two places (the later would
// silently replace the earlier), each family's folder where the table says,
// and the interpreter's documentation naming every command in the row of
// its family's folder.

#include "install/lauf/befehle.h"
#include "install/texte/texte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace installer {
namespace {

// Walks the families once beside a Befehlstabelle filled by the real registration, so a keyword
// listed twice and an entry without a handler both fail here.
TEST(Befehlsfamilien, EveryKeywordOnceAndRegistered)
{
    QSet<QString> gesehen;
    Befehlstabelle tabelle;
    Texttabelle texte;
    registriereAlleBefehle(tabelle, texte);
    for (const Befehlsfamilie& familie : befehlsfamilien()) {
        SCOPED_TRACE(familie.name);
        EXPECT_FALSE(familie.befehle.empty());
        for (const Befehlseintrag& eintrag : familie.befehle) {
            const QString schluesselwort = QString::fromLatin1(eintrag.schluesselwort);
            // EXPECT, not ASSERT: a duplicate is reported and the loop goes on, so one run shows
            // the other wrong entries too.
            EXPECT_FALSE(gesehen.contains(schluesselwort)) << eintrag.schluesselwort << " twice";
            gesehen.insert(schluesselwort);
            EXPECT_EQ(schluesselwort, schluesselwort.toUpper());
            EXPECT_NE(tabelle.finde(schluesselwort), nullptr) << eintrag.schluesselwort;
        }
    }
}

TEST(Befehlsfamilien, TheDocumentationNamesEachCommandWhereItLives)
{
    QFile doku(QStringLiteral(ZEB_QUELLEN "/docs/installer-interpreter.md"));
    ASSERT_TRUE(doku.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(doku.readAll()).split(u'\n');
    for (const Befehlsfamilie& familie : befehlsfamilien()) {
        SCOPED_TRACE(familie.name);
        const QString ordner = QString::fromLatin1(familie.ordner);
        EXPECT_TRUE(QDir(QStringLiteral(ZEB_QUELLEN "/") + ordner).exists()) << familie.ordner;
        // The closing slash belongs to the prefix: a folder "a/b" needs a row going on with
        // "a/b/", so a row for "a/bc" is no match.
        const QString kopf = QStringLiteral("| `") + ordner + u'/';
        const auto zeile =
            std::find_if(zeilen.cbegin(), zeilen.cend(), [&](const QString& z) { return z.startsWith(kopf); });
        // ASSERT, because the loop below dereferences zeile; a missing row ends the test and later
        // families stay unchecked.
        ASSERT_NE(zeile, zeilen.cend()) << "no row for " << familie.ordner;
        for (const Befehlseintrag& eintrag : familie.befehle) {
            // The word boundaries keep one keyword from passing inside another: RESETBOX in the
            // row does not count as SETBOX.
            const QRegularExpression wort(QStringLiteral("\\b%1\\b").arg(QLatin1StringView(eintrag.schluesselwort)));
            EXPECT_TRUE(wort.match(*zeile).hasMatch()) << eintrag.schluesselwort << " is not in its row";
        }
    }
}

} // namespace
} // namespace installer
