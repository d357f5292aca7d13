// The catalogue the program ships, as the build lays it out beside the
// program (texts copied, pictures generated), read the way the program reads
// it: every group, exercise, description and frame is there, the texts keep
// within the lengths the reader takes, and reading it says nothing.
#include "exercises/katalog.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QtGlobal>

#include <gtest/gtest.h>

using namespace uebung;

namespace {

QStringList& gemeldet()
{
    static QStringList meldungen;
    return meldungen;
}

void sammle(QtMsgType, const QMessageLogContext&, const QString& text)
{
    gemeldet() << text;
}

TEST(MitgelieferterKatalog, GruppenInDerRichtigenReihenfolgeUndGroesse)
{
    platform::FileProfileStore store;
    UebungsKatalog k(store, QStringLiteral(ZEB_BUILT_DATA));
    const GruppenScan scan = k.scanneGruppen();
    ASSERT_TRUE(scan.katalogGefunden) << qPrintable(k.fehlendMeldung());
    // The reminders take the second group as the relaxation group.
    ASSERT_EQ(scan.gruppen,
              (QStringList{QStringLiteral("Kräftigung"), QStringLiteral("Entspannung"), QStringLiteral("Augen")}));
    EXPECT_GE(k.anzahl(scan.gruppen.at(0)), 10);
    EXPECT_GE(k.anzahl(scan.gruppen.at(1)), 8);
    EXPECT_GE(k.anzahl(scan.gruppen.at(2)), 4);
}

TEST(MitgelieferterKatalog, JedeUebungIstVollstaendigUndLaedtOhneMeldung)
{
    gemeldet().clear();
    const QtMessageHandler vorher = qInstallMessageHandler(sammle);
    platform::FileProfileStore store;
    UebungsKatalog k(store, QStringLiteral(ZEB_BUILT_DATA));
    const GruppenScan scan = k.scanneGruppen();
    ASSERT_TRUE(scan.katalogGefunden) << qPrintable(k.fehlendMeldung());

    const QStringList koepfe{QStringLiteral("Ausgangsstellung"), QStringLiteral("Durchführung"),
                             QStringLiteral("Wiederholungen"), QStringLiteral("Gefahrenpunkte")};
    QSet<QString> titel;
    for (const QString& gruppe : scan.gruppen) {
        SCOPED_TRACE(qPrintable(gruppe));
        EXPECT_EQ(k.gruppenName(gruppe), gruppe);
        const QStringList info = k.gruppenInfo(gruppe);
        const QString notiz = info.join(QLatin1Char('\n'));
        // Why the group helps, when to stop and when to ask a doctor.
        for (const char* muss : {"Warum das hilft", "aufhören", "schmerz", "schwind", "ärztlichen Rat"})
            EXPECT_TRUE(notiz.contains(QString::fromUtf8(muss), Qt::CaseInsensitive)) << muss;
        const int n = k.anzahl(gruppe);
        for (int nr = 1; nr <= n; ++nr) {
            SCOPED_TRACE(nr);
            const QString t = k.titel(gruppe, nr);
            EXPECT_FALSE(t.isEmpty());
            EXPECT_FALSE(titel.contains(t)) << qPrintable(t);
            titel.insert(t);

            // The four headings in order, each followed by its text.
            const QStringList text = k.beschreibung(gruppe, nr);
            ASSERT_NE(text, QStringList{UebungsKatalog::keineBeschreibung()});
            qsizetype ab = 0;
            for (const QString& kopf : koepfe) {
                const qsizetype i = text.indexOf(kopf, ab);
                ASSERT_GE(i, 0) << qPrintable(kopf);
                ASSERT_LT(i + 1, text.size());
                EXPECT_FALSE(text.at(i + 1).trimmed().isEmpty()) << qPrintable(kopf);
                ab = i + 1;
            }

            const QStringList namen = k.bildNamen(gruppe, nr);
            EXPECT_GE(namen.size(), 6);
            EXPECT_LE(namen.size(), 12);
            // The picture list is one value, read up to 255 characters.
            EXPECT_LT(k.bilderListe(gruppe, nr).size(), 255);
            for (const QString& name : namen) {
                const QString pfad = k.bildPfad(name);
                ASSERT_FALSE(pfad.isEmpty()) << qPrintable(name);
                const QImage bild(pfad);
                ASSERT_FALSE(bild.isNull()) << qPrintable(pfad);
                EXPECT_EQ(bild.size(), QSize(300, 300)) << qPrintable(pfad);
            }
        }
    }
    qInstallMessageHandler(vorher);
    EXPECT_TRUE(gemeldet().isEmpty()) << qPrintable(gemeldet().join(QLatin1Char('\n')));
}

// The reader cuts a line after 255 characters; the shipped files must never
// lose a word to that.
TEST(MitgelieferterKatalog, KeineZeileWirdAbgeschnitten)
{
    const QDir quelle(QStringLiteral(ZEB_SHIPPED_CATALOGUE));
    const QStringList dateien = quelle.entryList(QDir::Files);
    ASSERT_FALSE(dateien.isEmpty());
    for (const QString& datei : dateien) {
        SCOPED_TRACE(qPrintable(datei));
        QFile f(quelle.filePath(datei));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << "not UTF-8";
        for (const QString& zeile : text.split(QStringLiteral("\r\n"))) {
            EXPECT_FALSE(zeile.contains(QLatin1Char('\n'))) << "line ends must be CR LF";
            EXPECT_LE(zeile.size(), 255) << qPrintable(zeile.left(40));
        }
    }
}

// Every description in the folder belongs to an exercise of the catalogue.
TEST(MitgelieferterKatalog, JedeBeschreibungWirdBenutzt)
{
    platform::FileProfileStore store;
    UebungsKatalog k(store, QStringLiteral(ZEB_SHIPPED_CATALOGUE));
    const QString ini = k.katalogPfad();
    QSet<QString> benutzt;
    for (const QString& gruppe : k.gruppen())
        for (int nr = 1; nr <= k.anzahl(gruppe); ++nr)
            benutzt.insert(
                store.getString(ini, gruppe,
                                UebungsKatalog::nummerAnhaengen(QStringLiteral("Data"), static_cast<quint16>(nr), 2) +
                                    QStringLiteral("TXT"),
                                QString(), 256));
    for (const QString& datei : QDir(QStringLiteral(ZEB_SHIPPED_CATALOGUE)).entryList({QStringLiteral("*.txt")}))
        EXPECT_TRUE(benutzt.contains(datei)) << qPrintable(datei);
}

} // namespace
