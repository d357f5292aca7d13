/*
 * Turns the bytes of an icon file or a PNG into an RGBA pixel buffer, and such a buffer back into
 * a PNG that can carry a mark. leseSymbolbild goes by the signature and hands the bytes to lesePng
 * or leseIco; leseIco sorts the images its directory lists and tries them in turn, each through
 * lesePng or leseBitmap. In the other direction alsPng lets libpng encode and then splices a text
 * chunk in behind the header, where pngTraegtText finds it by walking the chunks. The functions
 * share no state; failure comes back as std::nullopt, an empty array or false.
 */
#include "install/menue/symbolbild.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace installer {
namespace {

constexpr char kPngSignatur[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
// The signature and the header chunk, which always comes first.
constexpr qsizetype kPngKopfEnde = 8 + 4 + 4 + 13 + 4;

bool istPng(QByteArrayView d)
{
    return d.size() >= 8 && std::memcmp(d.data(), kPngSignatur, 8) == 0;
}

// Reads without a length check, so callers compare d.size() first. Going through std::uint8_t
// keeps a byte such as 0x80 from being sign-extended where char is signed.
std::uint32_t le16(QByteArrayView d, qsizetype an)
{
    return std::uint32_t(std::uint8_t(d[an])) | std::uint32_t(std::uint8_t(d[an + 1])) << 8;
}

std::uint32_t le32(QByteArrayView d, qsizetype an)
{
    return le16(d, an) | le16(d, an + 2) << 16;
}

std::uint32_t be32(QByteArrayView d, qsizetype an)
{
    return std::uint32_t(std::uint8_t(d[an])) << 24 | std::uint32_t(std::uint8_t(d[an + 1])) << 16 |
           std::uint32_t(std::uint8_t(d[an + 2])) << 8 | std::uint32_t(std::uint8_t(d[an + 3]));
}

// Most significant byte first, as PNG stores lengths and checksums: 13 is appended as 00 00 00 0d.
void haengeBe32An(QByteArray& d, std::uint32_t wert)
{
    for (int verschiebung = 24; verschiebung >= 0; verschiebung -= 8)
        d.append(char((wert >> verschiebung) & 0xff));
}

std::optional<Symbolbild> lesePng(QByteArrayView d)
{
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&bild, d.data(), size_t(d.size())))
        return std::nullopt;
    // Checked before the pixel buffer is allocated, which caps that buffer at 1024 * 1024 * 4
    // bytes. Leaving here skips png_image_finish_read, so the reader has to be freed by hand.
    if (bild.width == 0 || bild.height == 0 || bild.width > kSymbolKanteMax || bild.height > kSymbolKanteMax) {
        png_image_free(&bild);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which works from the format. libpng then converts
    // palette, grey and 16-bit images to four 8-bit channels.
    bild.format = PNG_FORMAT_RGBA;
    Symbolbild s{int(bild.width), int(bild.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(bild))};
    // Frees the reader whether it succeeds or not.
    if (!png_image_finish_read(&bild, nullptr, s.rgba.data(), 0, nullptr))
        return std::nullopt;
    return s;
}

// A device-independent bitmap as an icon file holds it: the header with the
// doubled height, the palette, the colour rows bottom-up, then the 1-bit
// mask (set = transparent) in rows of its own, each row padded to 4 bytes.
std::optional<Symbolbild> leseBitmap(QByteArrayView d)
{
    if (d.size() < 40)
        return std::nullopt;
    const std::uint32_t kopf = le32(d, 0);
    const auto breite = std::int32_t(le32(d, 4));
    const auto doppelteHoehe = std::int32_t(le32(d, 8));
    const std::uint32_t bits = le16(d, 14);
    const std::uint32_t kompression = le32(d, 16);
    const std::uint32_t farben = le32(d, 32);
    // Upside-down (negative) heights and compressed bitmaps have no place in
    // an icon file.
    if (kopf < 40 || kopf > std::uint32_t(d.size()) || kompression != 0 || breite <= 0 || breite > kSymbolKanteMax ||
        doppelteHoehe < 2 || doppelteHoehe / 2 > kSymbolKanteMax)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    // Palettes of up to 256 entries; above 8 bits one is only a hint for
    // displays with few colours, and is skipped.
    if (farben > 256 || (bits <= 8 && farben > (1u << bits)))
        return std::nullopt;
    // At up to 8 bits a count of 0 stands for the full palette, 16 entries at 4 bits. At 24 or 32
    // bits the count only moves farbAnfang past the entries.
    const qint64 palette = bits <= 8 && farben == 0 ? qint64(1) << bits : farben;
    const int hoehe = doppelteHoehe / 2;
    const qint64 paletteAnfang = kopf;
    const qint64 farbAnfang = paletteAnfang + 4 * palette;
    // Rounded up to whole 32-bit words: 17 pixels at 4 bits are 68 bits, (68 + 31) / 32 * 4 = 12
    // bytes.
    const qint64 farbZeile = (qint64(breite) * bits + 31) / 32 * 4;
    const qint64 maskenAnfang = farbAnfang + farbZeile * hoehe;
    const qint64 maskenZeile = (qint64(breite) + 31) / 32 * 4;
    if (maskenAnfang > d.size())
        return std::nullopt;
    // Some writers leave the mask out; the image is then opaque.
    const bool mitMaske = maskenAnfang + maskenZeile * hoehe <= d.size();

    Symbolbild s{breite, hoehe, std::vector<std::uint8_t>(std::size_t(breite) * std::size_t(hoehe) * 4)};
    bool alphaGesehen = false;
    for (int y = 0; y < hoehe; ++y) {
        // The rows are stored bottom-up, so output row 0 comes from stored row hoehe - 1.
        const qint64 zeile = farbAnfang + qint64(hoehe - 1 - y) * farbZeile;
        for (int x = 0; x < breite; ++x) {
            std::uint8_t* p = &s.rgba[(std::size_t(y) * std::size_t(breite) + std::size_t(x)) * 4];
            if (bits >= 24) {
                const qint64 an = zeile + qint64(x) * (bits / 8);
                p[0] = std::uint8_t(d[an + 2]);
                p[1] = std::uint8_t(d[an + 1]);
                p[2] = std::uint8_t(d[an]);
                p[3] = bits == 32 ? std::uint8_t(d[an + 3]) : 255;
                alphaGesehen = alphaGesehen || (bits == 32 && p[3] != 0);
                continue;
            }
            const qint64 bit = qint64(x) * bits;
            const auto byte = std::uint8_t(d[zeile + bit / 8]);
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 gives bit 4, a shift
            // of 8 - 4 - 4 = 0 and so the low half of the byte.
            const std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            // An index beyond a shortened palette leaves the pixel at the buffer's initial zeros,
            // which is opaque black.
            if (index < palette) {
                const qint64 an = paletteAnfang + 4 * qint64(index);
                p[0] = std::uint8_t(d[an + 2]);
                p[1] = std::uint8_t(d[an + 1]);
                p[2] = std::uint8_t(d[an]);
            }
            p[3] = 255;
        }
    }
    // A 32-bit image carries its own transparency; one whose alpha is zero
    // throughout was written before there was any, and its mask counts.
    if (alphaGesehen)
        return s;
    // A 32-bit image that gets here has alpha 0 throughout and would be invisible without this
    // reset.
    if (!mitMaske) {
        for (std::size_t i = 3; i < s.rgba.size(); i += 4)
            s.rgba[i] = 255;
        return s;
    }
    for (int y = 0; y < hoehe; ++y) {
        const qint64 zeile = maskenAnfang + qint64(hoehe - 1 - y) * maskenZeile;
        for (int x = 0; x < breite; ++x) {
            const bool durchsichtig = (std::uint8_t(d[zeile + x / 8]) >> (7 - x % 8)) & 1;
            s.rgba[(std::size_t(y) * std::size_t(breite) + std::size_t(x)) * 4 + 3] = durchsichtig ? 0 : 255;
        }
    }
    return s;
}

std::optional<Symbolbild> leseIco(QByteArrayView d)
{
    if (d.size() < 6 || le16(d, 0) != 0 || le16(d, 2) != 1)
        return std::nullopt;
    const qsizetype anzahl = le16(d, 4);
    // The whole directory, 16 bytes an entry after the 6-byte header, must be present before the
    // loop reads from it.
    if (anzahl == 0 || 6 + 16 * anzahl > d.size())
        return std::nullopt;
    struct Kandidat {
        qint64 flaeche;
        std::uint32_t bits;
        qsizetype anfang;
        qsizetype laenge;
    };
    std::vector<Kandidat> kandidaten;
    for (qsizetype i = 0; i < anzahl; ++i) {
        const qsizetype e = 6 + 16 * i;
        // 0 stands for 256.
        const qint64 breite = std::uint8_t(d[e]) ? std::uint8_t(d[e]) : 256;
        const qint64 hoehe = std::uint8_t(d[e + 1]) ? std::uint8_t(d[e + 1]) : 256;
        const std::uint32_t laenge = le32(d, e + 8);
        const std::uint32_t anfang = le32(d, e + 12);
        // An image that starts past the end is dropped, while one that merely claims too many
        // bytes is cut to what is left and may still decode.
        if (anfang >= std::uint32_t(d.size()) || laenge == 0)
            continue;
        kandidaten.push_back({breite * hoehe, le16(d, e + 6), qsizetype(anfang),
                              qsizetype(std::min<qint64>(laenge, d.size() - qint64(anfang)))});
    }
    // Sorted by what the directory claims, not by the decoded size; entries equal in both keep
    // their order in the file.
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [](const Kandidat& a, const Kandidat& b) {
        return a.flaeche != b.flaeche ? a.flaeche > b.flaeche : a.bits > b.bits;
    });
    // The directory may promise what the image does not keep: the next one
    // stands in for a broken one.
    for (const Kandidat& k : kandidaten) {
        const QByteArrayView bild = d.sliced(k.anfang, k.laenge);
        if (auto s = istPng(bild) ? lesePng(bild) : leseBitmap(bild))
            return s;
    }
    return std::nullopt;
}

} // namespace

std::optional<Symbolbild> leseSymbolbild(QByteArrayView daten)
{
    return istPng(daten) ? lesePng(daten) : leseIco(daten);
}

QByteArray alsPng(const Symbolbild& bild, QByteArrayView schluessel, QByteArrayView wert)
{
    // libpng is told no length for the pixels, so a buffer shorter than breite * hoehe * 4 would
    // be read past its end.
    if (bild.breite <= 0 || bild.hoehe <= 0 ||
        bild.rgba.size() != std::size_t(bild.breite) * std::size_t(bild.hoehe) * 4)
        return {};
    png_image kopf{};
    kopf.version = PNG_IMAGE_VERSION;
    kopf.width = png_uint_32(bild.breite);
    kopf.height = png_uint_32(bild.hoehe);
    kopf.format = PNG_FORMAT_RGBA;
    png_alloc_size_t groesse = 0;
    if (!png_image_write_get_memory_size(kopf, groesse, 0, bild.rgba.data(), 0, nullptr))
        return {};
    QByteArray png(qsizetype(groesse), Qt::Uninitialized);
    // groesse goes in as the capacity measured above and comes back as the bytes written, to which
    // the array is then cut.
    if (!png_image_write_to_memory(&kopf, png.data(), &groesse, 0, bild.rgba.data(), 0, nullptr))
        return {};
    png.truncate(qsizetype(groesse));
    if (schluessel.isEmpty())
        return png;

    QByteArray inhalt = "tEXt" + schluessel.toByteArray() + '\0' + wert.toByteArray();
    QByteArray abschnitt;
    // The length counts key, zero byte and value but not the four type letters, while the checksum
    // below covers the type as well. Key "A" with value "b" makes 7 bytes of inhalt and a length
    // of 3.
    haengeBe32An(abschnitt, std::uint32_t(inhalt.size() - 4));
    abschnitt += inhalt;
    haengeBe32An(abschnitt,
                 std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(inhalt.constData()), uInt(inhalt.size()))));
    png.insert(kPngKopfEnde, abschnitt);
    return png;
}

bool pngTraegtText(QByteArrayView png, QByteArrayView schluessel, QByteArrayView wert)
{
    if (!istPng(png))
        return false;
    const QByteArray gesucht = schluessel.toByteArray() + '\0' + wert.toByteArray();
    qint64 an = 8;
    while (an + 12 <= png.size()) {
        const qint64 laenge = be32(png, an);
        const QByteArrayView art = png.sliced(an + 4, 4);
        if (art == "IDAT" || an + 12 + laenge > png.size())
            return false;
        if (art == "tEXt" && png.sliced(an + 8, laenge) == gesucht)
            return true;
        // Length, type and checksum take 12 bytes besides the data: the header chunk at 8 with 13
        // data bytes leads to 33, which is kPngKopfEnde.
        an += 12 + laenge;
    }
    return false;
}

} // namespace installer
