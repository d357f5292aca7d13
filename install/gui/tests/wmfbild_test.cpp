// The metafile player against our test picture: red left half, blue right
// half, a green triangle at (600,100)-(900,100)-(750,400) and yellow text
// from (50,600), in a frame of 1000 x 1000 units.
#include "install/gui/hintergrundfenster.h"
#include "install/gui/wmfbild.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// QSize as the test list names the parameter (else its raw bytes); beside
// QSize, where the printer looks for it.
void PrintTo(const QSize& groesse, std::ostream* os)
{
    *os << groesse.width() << "x" << groesse.height();
}

namespace {

using installer::WmfBild;

// Uses EXPECT because ASSERT cannot leave a function that returns a value. If the file cannot be
// opened the result is empty, ausDaten refuses it, and the caller's own assertion stops the test.
QByteArray pruefbildDaten()
{
    QFile datei(QStringLiteral(ZEB_PRUEFBILD));
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly));
    return datei.readAll();
}

struct Punkt {
    const char* was;
    double x; // in picture units 0..1000
    double y;
    QRgb farbe;
};

// Picture units to pixels of an image of that size.
QPoint pixel(QSize groesse, double x, double y)
{
    // The cast cuts off the fraction, so coordinates below 1000 stay inside the image: in 640 x
    // 160, (995, 995) gives 636.8 and 159.2, thus pixel (636, 159).
    return {static_cast<int>(x * groesse.width() / 1000.0), static_cast<int>(y * groesse.height() / 1000.0)};
}

class WmfBildGroessen : public ::testing::TestWithParam<QSize> {};

TEST_P(WmfBildGroessen, StretchesThePictureToTheWholeImageInBothDirections)
{
    const auto bild = WmfBild::ausDaten(pruefbildDaten());
    ASSERT_TRUE(bild.has_value());
    const QSize groesse = GetParam();
    const QImage gespielt = bild->zeichnen(groesse);
    ASSERT_EQ(gespielt.size(), groesse);

    // The points keep clear of edges, where rounding decides the colour, and of the text, whose
    // shape depends on the fonts. At y 370 the triangle reaches only from x 735 to 765, so 750 is
    // green and 650 blue. A picture mirrored in either direction fails.
    const Punkt punkte[] = {
        {"red, top left corner", 5, 5, qRgb(255, 0, 0)},
        {"red, bottom left corner", 5, 995, qRgb(255, 0, 0)},
        {"red, next to the middle", 480, 500, qRgb(255, 0, 0)},
        {"blue, next to the middle", 520, 500, qRgb(0, 0, 255)},
        {"blue, bottom right corner", 995, 995, qRgb(0, 0, 255)},
        {"blue, top right corner", 995, 5, qRgb(0, 0, 255)},
        {"green, inside the triangle", 750, 150, qRgb(0, 255, 0)},
        {"green, near the apex", 750, 370, qRgb(0, 255, 0)},
        {"blue, beside the apex", 650, 370, qRgb(0, 0, 255)},
        {"blue, above the triangle", 750, 60, qRgb(0, 0, 255)},
    };
    for (const Punkt& p : punkte) {
        SCOPED_TRACE(p.was);
        const QPoint ort = pixel(groesse, p.x, p.y);
        // Compares the top byte too: zeichnen sets it to 0xFF, as qRgb does.
        EXPECT_EQ(gespielt.pixel(ort), p.farbe) << "at " << ort.x() << "," << ort.y();
    }
}

// Square, wide, tall and screen-like shapes: a player that kept the picture's proportions would
// miss points in the uneven ones.
INSTANTIATE_TEST_SUITE_P(Groessen, WmfBildGroessen,
                         ::testing::Values(QSize(200, 200), QSize(640, 160), QSize(300, 900), QSize(1280, 1024)),
                         [](const ::testing::TestParamInfo<QSize>& groesse) {
                             return std::to_string(groesse.param.width()) + "x" +
                                    std::to_string(groesse.param.height());
                         });

// The text is ÄÖÜ, letters above 127, so it is drawn by Qt in texteMalen and not by libwmf.
TEST(WmfBild, DrawsItsTextWithAFont)
{
    const auto bild = WmfBild::ausDaten(pruefbildDaten());
    ASSERT_TRUE(bild.has_value());
    // Half scale: the text begins at pixel (25, 300) and is about 100 pixels high.
    const QImage gespielt = bild->zeichnen(QSize(500, 500));
    // The text stands in the red lower left quarter; the yellow is its glyphs.
    int gelb = 0;
    int rot = 0;
    // Counts exact colours over the 62500 pixels of the quarter. That works because the text is
    // drawn without antialiasing; blended edges would be neither yellow nor red.
    for (int y = 250; y < 500; ++y) {
        for (int x = 0; x < 250; ++x) {
            const QRgb p = gespielt.pixel(x, y);
            gelb += p == qRgb(255, 255, 0);
            rot += p == qRgb(255, 0, 0);
        }
    }
    EXPECT_GT(gelb, 500);
    EXPECT_GT(rot, gelb);
    // Nothing of it spills above its own line.
    EXPECT_EQ(gespielt.pixel(125, 200), qRgb(255, 0, 0));
}

TEST(WmfBild, RefusesWhatIsNoMetafile)
{
    // Nothing, plain text, a real picture cut off after 30 bytes, and zeros. ausDaten scans the
    // data and asks for an extent above zero, so such input is refused before any drawing.
    const QByteArray faelle[] = {
        QByteArray(),
        QByteArray("Install.inf\r\n#TITEL=Nur Text\r\n"),
        pruefbildDaten().left(30),
        QByteArray(200, '\0'),
    };
    for (const QByteArray& daten : faelle) {
        SCOPED_TRACE(daten.size());
        EXPECT_FALSE(WmfBild::ausDaten(daten).has_value());
    }
}

TEST(WmfBild, ReadsFilesAndKnowsItsOwnResourcesByName)
{
    QTemporaryDir ordner;
    EXPECT_TRUE(WmfBild::ausDatei(QStringLiteral(ZEB_PRUEFBILD)).has_value());
    // The folder is new and empty, so the file is certain to be missing.
    EXPECT_FALSE(WmfBild::ausDatei(ordner.filePath(QStringLiteral("FEHLT.WMF"))).has_value());

    EXPECT_TRUE(WmfBild::ausRessource(QStringLiteral("BLAUVERLAUF")).has_value());
    EXPECT_TRUE(WmfBild::ausRessource(QStringLiteral("LANDSCHAFT")).has_value());
    // An unknown name, an empty one, one in the wrong case, and two with separators. The path with
    // ../ would lead back to an existing picture, so it is the check for separators that has to
    // refuse it.
    const QString fremde[] = {QStringLiteral("GIBTESNICHT"), QString(), QStringLiteral("blauverlauf"),
                              QStringLiteral("../metafiles/BLAUVERLAUF"), QStringLiteral("X\\BLAUVERLAUF")};
    for (const QString& name : fremde) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(WmfBild::ausRessource(name).has_value());
    }
}

TEST(Hintergrundfenster, ShowsThePictureOverItsWholeAreaAndNothingWithoutOne)
{
    installer::Hintergrundfenster fenster;
    EXPECT_TRUE(fenster.windowFlags().testFlag(Qt::FramelessWindowHint));
    fenster.resize(400, 300);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));

    fenster.bildSetzen(WmfBild::ausDaten(pruefbildDaten()));
    // Brought to RGB32 so that the pixels compare directly with qRgb values, whatever format the
    // grab has.
    QImage gezeigt = fenster.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(gezeigt.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(gezeigt.pixel(390, 290), qRgb(0, 0, 255));

    // A new size plays the picture anew.
    fenster.resize(200, 400);
    gezeigt = fenster.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(gezeigt.size(), QSize(200, 400));
    EXPECT_EQ(gezeigt.pixel(190, 390), qRgb(0, 0, 255));
    // Picture units (750, 150), inside the triangle. In the former 400 x 300 stretch this pixel
    // was (375, 200) and red, so an old image left standing would show.
    EXPECT_EQ(gezeigt.pixel(150, 60), qRgb(0, 255, 0));

    // Taking the picture away has to clear the window: both points, red and blue before, turn
    // white.
    fenster.bildSetzen(std::nullopt);
    EXPECT_FALSE(fenster.hatBild());
    gezeigt = fenster.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(gezeigt.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(gezeigt.pixel(190, 390), qRgb(255, 255, 255));
}

} // namespace
