#pragma once
// The picture of a menu entry: a Windows icon file (its bitmap images of 1,
// 4, 8, 24 or 32 bits with their masks, or the PNG images newer icon files
// hold) or a PNG, read into plain RGBA pixels and written as the PNG the
// desktop shows. Plain C++ over libpng, no Qt Gui: a batch run loads no
// display libraries. Every size and offset a file claims is checked
// against the bytes it really has.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

namespace installer {

struct Symbolbild {
    int breite = 0;
    int hoehe = 0;
    std::vector<std::uint8_t> rgba; // rows top-down, R G B A per pixel, alpha not premultiplied
};

// Neither side of an image may exceed this (icon files hold at most 256).
inline constexpr int kSymbolKanteMax = 1024;

// An icon file (by its header) or a PNG (by its signature); of an icon file
// the largest image, of two equally large the one with more colours.
// std::nullopt for anything else or anything broken.
std::optional<Symbolbild> leseSymbolbild(QByteArrayView daten);

// The image as PNG, with one text chunk `schluessel`=`wert` after its header
// where a key is given (so that a file can be recognised as ours).
QByteArray alsPng(const Symbolbild& bild, QByteArrayView schluessel = {}, QByteArrayView wert = {});

// Whether a PNG carries the text chunk `schluessel`=`wert` before its image data.
bool pngTraegtText(QByteArrayView png, QByteArrayView schluessel, QByteArrayView wert);

} // namespace installer
