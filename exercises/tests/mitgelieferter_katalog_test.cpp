// The catalogue the program ships, as the build lays it out beside the
// program (texts copied, pictures generated).
#include "exercises/katalog.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(MitgelieferterKatalog, BothGroupsAreCompleteAndLoad)
{
    platform::FileProfileStore store;
    UebungsKatalog k(store, QStringLiteral(ZEB_BUILT_DATA));
    const GruppenScan scan = k.scanneGruppen();
    ASSERT_TRUE(scan.katalogGefunden) << qPrintable(k.fehlendMeldung());
    // The reminders take the second group as the relaxation group.
    ASSERT_GE(scan.gruppen.size(), 2);
    EXPECT_EQ(scan.gruppen.at(0), "Kräftigung");
    EXPECT_EQ(scan.gruppen.at(1), "Entspannung");

    for (const QString& gruppe : scan.gruppen) {
        SCOPED_TRACE(qPrintable(gruppe));
        EXPECT_FALSE(k.gruppenName(gruppe).isEmpty());
        EXPECT_GE(k.gruppenInfo(gruppe).size(), 3);
        const int n = k.anzahl(gruppe);
        EXPECT_GE(n, 4);
        for (int nr = 1; nr <= n; ++nr) {
            SCOPED_TRACE(nr);
            EXPECT_FALSE(k.titel(gruppe, nr).isEmpty());
            const QStringList text = k.beschreibung(gruppe, nr);
            EXPECT_NE(text, QStringList{UebungsKatalog::keineBeschreibung()});
            for (const char* kopf : {"Ausgangsstellung", "Durchführung", "Wiederholungen", "Gefahrenpunkte"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(kopf))) << kopf;
            const QStringList namen = k.bildNamen(gruppe, nr);
            EXPECT_GE(namen.size(), 4);
            for (const QString& name : namen) {
                const QString pfad = k.bildPfad(name);
                ASSERT_FALSE(pfad.isEmpty()) << qPrintable(name);
                const QImage bild(pfad);
                EXPECT_FALSE(bild.isNull()) << qPrintable(pfad);
                EXPECT_GE(bild.width(), 200);
            }
        }
    }
}

} // namespace
