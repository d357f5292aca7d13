#pragma once
// Icon files for the tests, laid out as Windows writes them: bitmap images
// (palette, colour rows bottom-up, the 1-bit mask) or PNG images, behind the
// directory of an icon file. Qt's own reader of icon files checks what ours
// makes of them.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

#include <cstdint>

namespace installer::test {

// `farben` colours in a diagonal pattern, every fourth pixel of a diagonal
// transparent; with echtemAlpha the others fade from opaque to half.
inline QImage musterbild(int breite, int hoehe, int farben, bool echtemAlpha = false)
{
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    for (int y = 0; y < hoehe; ++y) {
        for (int x = 0; x < breite; ++x) {
            const int i = (x + 2 * y) % farben;
            QColor c = QColor::fromHsv(i * 360 / farben, 200, 100 + 155 * (i % 2));
            if (farben == 2)
                c = i ? Qt::white : Qt::black;
            c.setAlpha((x + y) % 4 == 3 ? 0 : echtemAlpha ? 255 - 127 * x / qMax(1, breite - 1) : 255);
            bild.setPixelColor(x, y, c);
        }
    }
    return bild;
}

inline void haenge16An(QByteArray& d, std::uint32_t v)
{
    d.append(char(v & 0xff));
    d.append(char((v >> 8) & 0xff));
}

inline void haenge32An(QByteArray& d, std::uint32_t v)
{
    haenge16An(d, v & 0xffff);
    haenge16An(d, v >> 16);
}

// The bitmap of an icon file; pixels with alpha 0 are masked. Below 24 bits
// the image may hold at most 2^bits colours.
inline QByteArray bitmapBild(const QImage& bild, int bits, bool alphaSchreiben = true)
{
    QList<QRgb> palette;
    if (bits <= 8) {
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (!palette.contains(bild.pixel(x, y) | 0xff000000u))
                    palette.append(bild.pixel(x, y) | 0xff000000u);
        while (palette.size() < (1 << bits))
            palette.append(0xff000000u);
    }
    QByteArray d;
    haenge32An(d, 40);
    haenge32An(d, std::uint32_t(bild.width()));
    haenge32An(d, std::uint32_t(2 * bild.height()));
    haenge16An(d, 1);
    haenge16An(d, std::uint32_t(bits));
    for (int i = 0; i < 6; ++i)
        haenge32An(d, 0);
    for (const QRgb c : palette) {
        d.append(char(qBlue(c)));
        d.append(char(qGreen(c)));
        d.append(char(qRed(c)));
        d.append('\0');
    }
    for (int y = bild.height() - 1; y >= 0; --y) {
        QByteArray zeile;
        std::uint32_t sammel = 0;
        int gesammelt = 0;
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = bild.pixel(x, y);
            if (bits >= 24) {
                zeile.append(char(qBlue(c)));
                zeile.append(char(qGreen(c)));
                zeile.append(char(qRed(c)));
                if (bits == 32)
                    zeile.append(char(alphaSchreiben ? qAlpha(c) : 0));
                continue;
            }
            sammel = sammel << bits | std::uint32_t(palette.indexOf(c | 0xff000000u));
            gesammelt += bits;
            if (gesammelt == 8) {
                zeile.append(char(sammel));
                sammel = 0;
                gesammelt = 0;
            }
        }
        if (gesammelt)
            zeile.append(char(sammel << (8 - gesammelt)));
        while (zeile.size() % 4)
            zeile.append('\0');
        d += zeile;
    }
    for (int y = bild.height() - 1; y >= 0; --y) {
        QByteArray zeile((bild.width() + 31) / 32 * 4, '\0');
        for (int x = 0; x < bild.width(); ++x)
            if (qAlpha(bild.pixel(x, y)) == 0)
                zeile[x / 8] = char(zeile[x / 8] | (0x80 >> (x % 8)));
        d += zeile;
    }
    return d;
}

inline QByteArray pngBild(const QImage& bild)
{
    QByteArray d;
    QBuffer puffer(&d);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return d;
}

struct Icobild {
    QByteArray daten;
    int breite;
    int hoehe;
    int bits;
};

// The directory (sizes of 256 written as 0) and the images behind it.
inline QByteArray icoDatei(const QList<Icobild>& bilder)
{
    QByteArray d;
    haenge16An(d, 0);
    haenge16An(d, 1);
    haenge16An(d, std::uint32_t(bilder.size()));
    std::uint32_t anfang = 6 + 16 * std::uint32_t(bilder.size());
    for (const Icobild& b : bilder) {
        d.append(char(b.breite & 0xff));
        d.append(char(b.hoehe & 0xff));
        d.append(char(b.bits <= 8 ? (1 << b.bits) & 0xff : 0));
        d.append('\0');
        haenge16An(d, 1);
        haenge16An(d, std::uint32_t(b.bits));
        haenge32An(d, std::uint32_t(b.daten.size()));
        haenge32An(d, anfang);
        anfang += std::uint32_t(b.daten.size());
    }
    for (const Icobild& b : bilder)
        d += b.daten;
    return d;
}

inline QByteArray icoAusBitmap(const QImage& bild, int bits)
{
    return icoDatei({{bitmapBild(bild, bits), bild.width(), bild.height(), bits}});
}

} // namespace installer::test
