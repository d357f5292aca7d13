// Writes the installer's built-in background pictures and the test picture
// as Windows metafiles into the folder given on the command line.

#include "install/gui/wmfbilder/wmfschreiber.h"

#include <cstdio>
#include <fstream>
#include <string>

using installer::wmf::Farbe;
using installer::wmf::WmfSchreiber;

namespace {

// Windows-1252 text from UTF-8 source text: only the few non-ASCII letters
// our pictures use.
std::string ansi(const std::string& utf8)
{
    std::string aus;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3 && i + 1 < utf8.size()) {
            // Latin-1 letters U+00C0..U+00FF share their byte with Windows-1252.
            aus.push_back(static_cast<char>(0xC0 + (static_cast<unsigned char>(utf8[++i]) - 0x80)));
        } else {
            aus.push_back(static_cast<char>(c));
        }
    }
    return aus;
}

WmfSchreiber blauverlauf()
{
    WmfSchreiber bild(640, 480);
    bild.verlauf(0, 0, 640, 480, Farbe{0, 0, 224}, Farbe{0, 0, 24}, 48);
    bild.text(26, 22, "Z.E.B. - Lockerhand", 44, Farbe{0, 0, 0}, true, true);
    bild.text(22, 18, "Z.E.B. - Lockerhand", 44, Farbe{255, 255, 255}, true, true);
    bild.text(24, 72, ansi("Pausen für gesündere Hände"), 20, Farbe{255, 255, 160}, false, true);
    return bild;
}

WmfSchreiber landschaft()
{
    WmfSchreiber bild(640, 480);
    bild.verlauf(0, 0, 640, 300, Farbe{96, 160, 240}, Farbe{220, 236, 255}, 30);
    // The sun: a sixteen-sided polygon.
    const std::vector<std::pair<std::int16_t, std::int16_t>> sonne{
        {560, 40},  {575, 43},  {588, 52},  {597, 65}, {600, 80}, {597, 95}, {588, 108}, {575, 117},
        {560, 120}, {545, 117}, {532, 108}, {523, 95}, {520, 80}, {523, 65}, {532, 52},  {545, 43}};
    bild.vieleck(sonne, Farbe{255, 220, 64});
    bild.vieleck({{0, 300}, {120, 230}, {260, 280}, {400, 210}, {560, 270}, {640, 240}, {640, 480}, {0, 480}},
                 Farbe{64, 144, 64});
    bild.vieleck({{0, 380}, {180, 320}, {360, 370}, {520, 330}, {640, 360}, {640, 480}, {0, 480}}, Farbe{32, 104, 40});
    bild.text(24, 20, "Z.E.B. - Lockerhand", 40, Farbe{16, 48, 128}, true, false);
    bild.text(24, 66, ansi("Bewegung für Hände, Arme und Schultern"), 18, Farbe{16, 48, 128}, false, true);
    return bild;
}

// The test picture: red left half, blue right half, a green triangle in
// the upper right quarter and a yellow text in the lower left one.
WmfSchreiber pruefbild()
{
    WmfSchreiber bild(1000, 1000);
    bild.rechteck(0, 0, 500, 1000, Farbe{255, 0, 0});
    bild.rechteck(500, 0, 1000, 1000, Farbe{0, 0, 255});
    bild.vieleck({{600, 100}, {900, 100}, {750, 400}}, Farbe{0, 255, 0});
    bild.text(50, 600, ansi("ÄÖÜ"), 200, Farbe{255, 255, 0}, true, false);
    return bild;
}

bool schreiben(const std::string& ordner, const std::string& name, const WmfSchreiber& bild)
{
    const std::string pfad = ordner + "/" + name;
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    const auto bytes = bild.datei();
    datei.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!datei) {
        std::fprintf(stderr, "wmfbilder: cannot write %s\n", pfad.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wmfbilder <folder>\n");
        return 2;
    }
    const std::string ordner = argv[1];
    const bool gut = schreiben(ordner, "BLAUVERLAUF.WMF", blauverlauf()) &&
                     schreiben(ordner, "LANDSCHAFT.WMF", landschaft()) &&
                     schreiben(ordner, "PRUEFBILD.WMF", pruefbild());
    return gut ? 0 : 1;
}
