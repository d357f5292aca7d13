#pragma once
// Writes a placeable Windows metafile record by record: solid brushes and
// pens, rectangles, polygons and text, in the metafile's own logical units.
// It knows only the records our pictures use; it reads nothing.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace installer::wmf {

// A Windows colour value: red in the low byte, blue in the high one.
struct Farbe {
    std::uint8_t rot = 0;
    std::uint8_t gruen = 0;
    std::uint8_t blau = 0;
};

class WmfSchreiber {
public:
    // The picture spans (0,0)-(breite,hoehe) logical units; unitsPerInch
    // goes into the placeable header.
    WmfSchreiber(std::int16_t breite, std::int16_t hoehe, std::uint16_t einheitenProZoll = 96);

    void rechteck(std::int16_t links, std::int16_t oben, std::int16_t rechts, std::int16_t unten, Farbe fuellung);
    void vieleck(const std::vector<std::pair<std::int16_t, std::int16_t>>& punkte, Farbe fuellung);
    // Horizontal bands from one colour to the other, top to bottom.
    void verlauf(std::int16_t links, std::int16_t oben, std::int16_t rechts, std::int16_t unten, Farbe von, Farbe bis,
                 int baender);
    // text is Windows-1252; (x,y) is the top left corner of the text.
    void text(std::int16_t x, std::int16_t y, const std::string& text, std::int16_t hoehe, Farbe farbe, bool fett,
              bool kursiv, const std::string& schrift = "Arial");

    // The whole file: placeable header, metafile header, records, end record.
    std::vector<std::uint8_t> datei() const;

private:
    void datensatz(std::uint16_t funktion, const std::vector<std::uint16_t>& parameter);
    std::uint16_t pinselAnlegen(Farbe farbe);
    std::uint16_t leererStiftAnlegen();
    void objektLoeschen(std::uint16_t index);
    std::uint16_t freierIndex();

    std::int16_t m_breite;
    std::int16_t m_hoehe;
    std::uint16_t m_einheitenProZoll;
    std::vector<std::uint16_t> m_woerter; // records after the metafile header
    std::uint32_t m_groessterDatensatz = 0;
    std::vector<bool> m_belegt; // the player's object table
    std::uint16_t m_hoechsteObjektzahl = 0;
};

} // namespace installer::wmf
