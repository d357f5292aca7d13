// Pictures of menu entries: icon files of every colour depth and PNG images
// read as Qt's own readers read them, the largest image taken, broken files
// refused, and the PNG written back with the installer's mark.

#include "install/menue/symbolbild.h"

#include "install/menue/tests/symboldateien.h"

#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

namespace installer::test {
namespace {

// Ours against a reference image (Qt's reading of the same bytes, or the
// drawn image); the colour of a fully transparent pixel means nothing, and
// Qt's premultiplied pixels round a half-transparent colour by one.
void erwarteGleich(const Symbolbild& unser, const QImage& qt)
{
    ASSERT_FALSE(qt.isNull());
    ASSERT_EQ(unser.breite, qt.width());
    ASSERT_EQ(unser.hoehe, qt.height());
    const QImage erwartet = qt.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < erwartet.height(); ++y) {
        for (int x = 0; x < erwartet.width(); ++x) {
            const std::uint8_t* e = erwartet.constScanLine(y) + 4 * x;
            const std::uint8_t* u = &unser.rgba[std::size_t(y * unser.breite + x) * 4];
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            ASSERT_EQ(u[3], e[3]);
            if (e[3] != 0) {
                const int toleranz = e[3] == 255 ? 0 : 1;
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(u[k], e[k], toleranz) << "channel " << k;
            }
        }
    }
}

TEST(Symbolbild, ReadsIconFilesAsQtDoes)
{
    // Qt's reader leaves out the mask of 24-bit images and of 32-bit ones
    // whose alpha is zero throughout (written before there was any); the
    // desktop of those icons showed them through the mask, so there the
    // drawn image is the reference.
    const QImage maske24 = musterbild(5, 3, 50);
    const QImage maske32 = musterbild(6, 2, 50);
    const struct {
        const char* name;
        QByteArray datei;
        QImage bezug; // Qt's reading where none
    } faelle[] = {
        // Odd widths: every row is padded to four bytes.
        {"1 bit with mask", icoAusBitmap(musterbild(5, 3, 2), 1), {}},
        {"4 bits with mask", icoAusBitmap(musterbild(5, 3, 16), 4), {}},
        {"8 bits with mask", icoAusBitmap(musterbild(7, 4, 40), 8), {}},
        {"24 bits with mask", icoAusBitmap(maske24, 24), maske24},
        {"32 bits with alpha", icoAusBitmap(musterbild(5, 3, 50, true), 32), {}},
        {"32 bits, alpha all zero: the mask counts", icoDatei({{bitmapBild(maske32, 32, false), 6, 2, 32}}), maske32},
        {"a PNG image inside", icoDatei({{pngBild(musterbild(9, 9, 30, true)), 9, 9, 32}}), {}},
        {"a PNG file", pngBild(musterbild(8, 5, 30, true)), {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::optional<Symbolbild> unser = leseSymbolbild(f.datei);
        ASSERT_TRUE(unser);
        erwarteGleich(*unser, f.bezug.isNull() ? QImage::fromData(f.datei) : f.bezug);
    }
}

TEST(Symbolbild, TakesTheLargestImageAndItsDeepestColours)
{
    const QImage gross = musterbild(32, 32, 50, true);
    const QByteArray datei = icoDatei({
        {bitmapBild(musterbild(16, 16, 16), 4), 16, 16, 4},
        {bitmapBild(musterbild(32, 32, 16), 4), 32, 32, 4},
        {bitmapBild(gross, 32), 32, 32, 32},
        {bitmapBild(musterbild(24, 24, 2), 1), 24, 24, 1},
    });
    const std::optional<Symbolbild> bild = leseSymbolbild(datei);
    ASSERT_TRUE(bild);
    erwarteGleich(*bild, gross);
}

TEST(Symbolbild, ABrokenImageGivesWayToTheNext)
{
    QByteArray kaputt = bitmapBild(musterbild(48, 48, 50), 24);
    kaputt.truncate(kaputt.size() / 2);
    const QImage klein = musterbild(16, 16, 16);
    const std::optional<Symbolbild> bild =
        leseSymbolbild(icoDatei({{kaputt, 48, 48, 24}, {bitmapBild(klein, 4), 16, 16, 4}}));
    ASSERT_TRUE(bild);
    erwarteGleich(*bild, klein);
}

QByteArray mitWort(QByteArray d, qsizetype an, std::uint32_t wert, int laenge = 4)
{
    for (int i = 0; i < laenge; ++i)
        d[an + i] = char((wert >> (8 * i)) & 0xff);
    return d;
}

TEST(Symbolbild, RefusesWhatIsNoPicture)
{
    const QByteArray gut = icoAusBitmap(musterbild(4, 4, 16), 4);
    const qsizetype dib = 6 + 16; // the bitmap's header behind the directory
    // Width 0x7f000002 in the header chunk, its checksum made to match.
    QByteArray riesenPng = pngBild(musterbild(2, 2, 2));
    riesenPng[16] = '\x7f';
    const auto pruefsumme = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(riesenPng.constData() + 12), 17));
    for (int i = 0; i < 4; ++i)
        riesenPng[29 + i] = char((pruefsumme >> (24 - 8 * i)) & 0xff);
    const struct {
        const char* name;
        QByteArray datei;
    } faelle[] = {
        {"empty", {}},
        {"text", "[Desktop Entry]\n"},
        {"only the directory's start", gut.left(5)},
        {"no images", mitWort(gut, 4, 0, 2)},
        {"a cursor file", mitWort(gut, 2, 2, 2)},
        {"more images than the file holds", mitWort(gut, 4, 40, 2)},
        {"an image beyond the end", mitWort(gut, 6 + 12, 1 << 20)},
        {"the colour rows cut short", gut.left(gut.size() - 20)},
        {"16 bits", mitWort(gut, dib + 14, 16, 2)},
        {"run-length compressed", mitWort(gut, dib + 16, 2)},
        {"no width", mitWort(gut, dib + 4, 0)},
        {"upside down", mitWort(gut, dib + 8, std::uint32_t(-8))},
        {"wider than any icon", mitWort(gut, dib + 4, 5000)},
        {"a palette larger than its bits allow", mitWort(gut, dib + 32, 17)},
        {"a PNG claiming two thousand million columns", riesenPng},
        {"a PNG wider than any icon", pngBild(musterbild(kSymbolKanteMax + 1, 1, 2))},
        {"a PNG cut short", pngBild(musterbild(8, 8, 30)).left(40)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(leseSymbolbild(f.datei));
    }
}

TEST(Symbolbild, WritesAPngWithItsMark)
{
    const QByteArray quelle = icoAusBitmap(musterbild(5, 3, 50, true), 32);
    const std::optional<Symbolbild> bild = leseSymbolbild(quelle);
    ASSERT_TRUE(bild);
    const QByteArray png = alsPng(*bild, "X-ZEB-Installer", "true");
    const QImage gelesen = QImage::fromData(png, "PNG");
    erwarteGleich(*bild, gelesen);
    EXPECT_EQ(gelesen.text(QStringLiteral("X-ZEB-Installer")), QStringLiteral("true"));
    EXPECT_TRUE(pngTraegtText(png, "X-ZEB-Installer", "true"));
    EXPECT_FALSE(pngTraegtText(png, "X-ZEB-Installer", "false"));
    EXPECT_FALSE(pngTraegtText(alsPng(*bild), "X-ZEB-Installer", "true"));
    EXPECT_FALSE(pngTraegtText(png.left(40), "X-ZEB-Installer", "true"));
}

} // namespace
} // namespace installer::test
