// Every shipped exercise walked through the exercise dialog as a user pages
// through it: its title and description show, and each animation tick loads
// exactly the next frame of its picture list. Also sees that the longest
// titles fit their label.
#include "testumgebung.h"

#include "exercises/gui/uebungform.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace uebung;

// The dialog and the test each read the same catalogue, the dialog through the context and the
// test through its own UebungsKatalog, so expected titles and frames come from the shipped data
// and not from texts fixed here.
TEST(MitgelieferteUebungen, JedesBildJederUebungLaedtImDialog)
{
    const QString daten = QStringLiteral(ZEB_BUILT_DATA);
    // absolutePath() drops the last part of the path, so the catalogue is looked for beside the
    // data folder and not in it.
    ASSERT_TRUE(QFileInfo::exists(QFileInfo(daten).absolutePath() + QStringLiteral("/UEBUNG.INI")))
        << "the build lays out the catalogue beside the program";
    Testumgebung u;
    // Has to happen before the form is built: Testumgebung points the context at its own temporary
    // data folder, which holds no exercises.
    u.kontext.datenVerzeichnis = daten;
    platform::FileProfileStore store;
    UebungsKatalog katalog(store, daten);
    const QStringList gruppen = katalog.gruppen();

    TUebungForm form(u.kontext, nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.gruppenAnzahl(), gruppen.size());
    auto* titel = form.findChild<QLabel*>(QStringLiteral("LTitel"));
    auto* bild = form.findChild<QLabel*>(QStringLiteral("IUebung"));
    auto* text = form.findChild<QPlainTextEdit*>(QStringLiteral("MBeschreibung"));
    ASSERT_TRUE(titel && bild && text);
    int bilderGesehen = 0;
    for (int g = 0; g < gruppen.size(); ++g) {
        SCOPED_TRACE(qPrintable(gruppen.at(g)));
        form.setzeGruppe(g);
        ASSERT_EQ(form.uebungNr(), 1);
        const int anzahl = katalog.anzahl(gruppen.at(g));
        for (int nr = 1; nr <= anzahl; ++nr) {
            SCOPED_TRACE(nr);
            // setzeGruppe has already loaded exercise 1, so the button is pressed only from the
            // second on and never wraps round.
            if (nr > 1)
                form.BNextClick();
            ASSERT_EQ(form.uebungNr(), nr);
            EXPECT_EQ(titel->text(), katalog.titel(gruppen.at(g), nr));
            EXPECT_LE(titel->fontMetrics().horizontalAdvance(titel->text()), titel->contentsRect().width());
            EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("Ausgangsstellung\n")));
            EXPECT_FALSE(text->toPlainText().contains(UebungsKatalog::keineBeschreibung()));
            const QStringList namen = katalog.bildNamen(gruppen.at(g), nr);
            for (const QString& name : namen) {
                SCOPED_TRACE(qPrintable(name));
                form.BildTimerTimer();
                // Image comparison takes the pixel format into account, so both sides are brought
                // to the same one first.
                const QImage erwartet = QImage(katalog.bildPfad(name)).convertToFormat(QImage::Format_RGB32);
                ASSERT_FALSE(erwartet.isNull());
                ASSERT_FALSE(bild->pixmap().isNull());
                EXPECT_EQ(bild->pixmap().toImage().convertToFormat(QImage::Format_RGB32), erwartet);
                ++bilderGesehen;
            }
            // After the last frame the animation starts again at the first.
            form.BildTimerTimer();
            EXPECT_EQ(bild->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                      QImage(katalog.bildPfad(namen.first())).convertToFormat(QImage::Format_RGB32));
        }
    }
    // At least 132 frames must have been compared; with an empty catalogue the loops would not run
    // and the test would otherwise pass without checking anything.
    EXPECT_GE(bilderGesehen, 22 * 6);
}
