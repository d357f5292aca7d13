#include "install/gui/wmfbilder/wmfschreiber.h"

#include <algorithm>
#include <stdexcept>

namespace installer::wmf {

namespace {

// Record functions of the 16-bit metafile format.
constexpr std::uint16_t META_EOF = 0x0000;
constexpr std::uint16_t META_SETBKMODE = 0x0102;
constexpr std::uint16_t META_SETMAPMODE = 0x0103;
constexpr std::uint16_t META_SETTEXTALIGN = 0x012E;
constexpr std::uint16_t META_SELECTOBJECT = 0x012D;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr std::uint16_t META_SETWINDOWORG = 0x020B;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;
constexpr std::uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr std::uint16_t META_POLYGON = 0x0324;
constexpr std::uint16_t META_RECTANGLE = 0x041B;
constexpr std::uint16_t META_TEXTOUT = 0x0521;

constexpr std::uint16_t MM_ANISOTROPIC = 8;
constexpr std::uint16_t TRANSPARENT = 1;
constexpr std::uint16_t PS_NULL = 5;
constexpr std::uint16_t BS_SOLID = 0;

std::uint16_t wort(std::int16_t wert)
{
    return static_cast<std::uint16_t>(wert);
}

std::uint16_t farbeTief(Farbe f)
{
    return static_cast<std::uint16_t>(f.rot | (f.gruen << 8));
}

std::uint16_t farbeHoch(Farbe f)
{
    return f.blau;
}

// Bytes packed little-endian into words, the last one padded with zero.
void bytesAnhaengen(std::vector<std::uint16_t>& woerter, const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint16_t tief = bytes[i];
        const std::uint16_t hoch = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        woerter.push_back(static_cast<std::uint16_t>(tief | (hoch << 8)));
    }
}

std::uint8_t mischen(std::uint8_t a, std::uint8_t b, int schritt, int schritte)
{
    if (schritte <= 1)
        return a;
    return static_cast<std::uint8_t>(a + (b - a) * schritt / (schritte - 1));
}

} // namespace

WmfSchreiber::WmfSchreiber(std::int16_t breite, std::int16_t hoehe, std::uint16_t einheitenProZoll)
    : m_breite(breite), m_hoehe(hoehe), m_einheitenProZoll(einheitenProZoll)
{
    if (breite <= 0 || hoehe <= 0)
        throw std::invalid_argument("picture size must be positive");
    datensatz(META_SETMAPMODE, {MM_ANISOTROPIC});
    datensatz(META_SETWINDOWORG, {0, 0});
    datensatz(META_SETWINDOWEXT, {wort(hoehe), wort(breite)});
    datensatz(META_SETBKMODE, {TRANSPARENT});
}

void WmfSchreiber::datensatz(std::uint16_t funktion, const std::vector<std::uint16_t>& parameter)
{
    const auto groesse = static_cast<std::uint32_t>(3 + parameter.size());
    m_woerter.push_back(static_cast<std::uint16_t>(groesse & 0xFFFF));
    m_woerter.push_back(static_cast<std::uint16_t>(groesse >> 16));
    m_woerter.push_back(funktion);
    m_woerter.insert(m_woerter.end(), parameter.begin(), parameter.end());
    m_groessterDatensatz = std::max(m_groessterDatensatz, groesse);
}

std::uint16_t WmfSchreiber::freierIndex()
{
    // The player puts each new object into the lowest free slot.
    auto frei = std::find(m_belegt.begin(), m_belegt.end(), false);
    const auto index = static_cast<std::uint16_t>(frei - m_belegt.begin());
    if (frei == m_belegt.end())
        m_belegt.push_back(true);
    else
        *frei = true;
    m_hoechsteObjektzahl = std::max<std::uint16_t>(m_hoechsteObjektzahl, static_cast<std::uint16_t>(m_belegt.size()));
    return index;
}

std::uint16_t WmfSchreiber::pinselAnlegen(Farbe farbe)
{
    datensatz(META_CREATEBRUSHINDIRECT, {BS_SOLID, farbeTief(farbe), farbeHoch(farbe), 0});
    const std::uint16_t index = freierIndex();
    datensatz(META_SELECTOBJECT, {index});
    return index;
}

std::uint16_t WmfSchreiber::leererStiftAnlegen()
{
    datensatz(META_CREATEPENINDIRECT, {PS_NULL, 0, 0, 0, 0});
    const std::uint16_t index = freierIndex();
    datensatz(META_SELECTOBJECT, {index});
    return index;
}

void WmfSchreiber::objektLoeschen(std::uint16_t index)
{
    datensatz(META_DELETEOBJECT, {index});
    m_belegt[index] = false;
}

void WmfSchreiber::rechteck(std::int16_t links, std::int16_t oben, std::int16_t rechts, std::int16_t unten,
                            Farbe fuellung)
{
    const std::uint16_t stift = leererStiftAnlegen();
    const std::uint16_t pinsel = pinselAnlegen(fuellung);
    // A null pen leaves the right and bottom edge out; one unit more covers them.
    datensatz(META_RECTANGLE, {wort(static_cast<std::int16_t>(unten + 1)), wort(static_cast<std::int16_t>(rechts + 1)),
                               wort(oben), wort(links)});
    objektLoeschen(pinsel);
    objektLoeschen(stift);
}

void WmfSchreiber::vieleck(const std::vector<std::pair<std::int16_t, std::int16_t>>& punkte, Farbe fuellung)
{
    const std::uint16_t stift = leererStiftAnlegen();
    const std::uint16_t pinsel = pinselAnlegen(fuellung);
    std::vector<std::uint16_t> parameter{static_cast<std::uint16_t>(punkte.size())};
    for (const auto& [x, y] : punkte) {
        parameter.push_back(wort(x));
        parameter.push_back(wort(y));
    }
    datensatz(META_POLYGON, parameter);
    objektLoeschen(pinsel);
    objektLoeschen(stift);
}

void WmfSchreiber::verlauf(std::int16_t links, std::int16_t oben, std::int16_t rechts, std::int16_t unten, Farbe von,
                           Farbe bis, int baender)
{
    baender = std::max(1, baender);
    const int hoehe = unten - oben;
    for (int i = 0; i < baender; ++i) {
        const auto bandOben = static_cast<std::int16_t>(oben + hoehe * i / baender);
        const auto bandUnten = static_cast<std::int16_t>(oben + hoehe * (i + 1) / baender);
        const Farbe farbe{mischen(von.rot, bis.rot, i, baender), mischen(von.gruen, bis.gruen, i, baender),
                          mischen(von.blau, bis.blau, i, baender)};
        rechteck(links, bandOben, rechts, bandUnten, farbe);
    }
}

void WmfSchreiber::text(std::int16_t x, std::int16_t y, const std::string& text, std::int16_t hoehe, Farbe farbe,
                        bool fett, bool kursiv, const std::string& schrift)
{
    // LOGFONT of the 16-bit format: five words, eight bytes, then the face name.
    std::vector<std::uint16_t> logfont{wort(static_cast<std::int16_t>(-hoehe)), 0, 0, 0,
                                       static_cast<std::uint16_t>(fett ? 700 : 400)};
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(kursiv ? 1 : 0),
                                    0,
                                    0,
                                    0 /* ANSI_CHARSET */,
                                    0,
                                    0,
                                    0,
                                    0x22 /* VARIABLE_PITCH, FF_SWISS */};
    const std::string name = schrift.substr(0, 31);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    bytesAnhaengen(logfont, bytes);
    datensatz(META_CREATEFONTINDIRECT, logfont);
    const std::uint16_t schriftIndex = freierIndex();
    datensatz(META_SELECTOBJECT, {schriftIndex});

    datensatz(META_SETTEXTCOLOR, {farbeTief(farbe), farbeHoch(farbe)});
    datensatz(META_SETTEXTALIGN, {0 /* TA_TOP | TA_LEFT */});
    std::vector<std::uint16_t> parameter{static_cast<std::uint16_t>(text.size())};
    bytesAnhaengen(parameter, std::vector<std::uint8_t>(text.begin(), text.end()));
    parameter.push_back(wort(y));
    parameter.push_back(wort(x));
    datensatz(META_TEXTOUT, parameter);
    objektLoeschen(schriftIndex);
}

std::vector<std::uint8_t> WmfSchreiber::datei() const
{
    std::vector<std::uint16_t> woerter;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    woerter.insert(woerter.end(), {0xCDD7, 0x9AC6, 0, 0, 0, wort(m_breite), wort(m_hoehe), m_einheitenProZoll, 0, 0});
    std::uint16_t pruefsumme = 0;
    for (std::uint16_t w : woerter)
        pruefsumme ^= w;
    woerter.push_back(pruefsumme);

    std::vector<std::uint16_t> datensaetze = m_woerter;
    datensaetze.insert(datensaetze.end(), {3, 0, META_EOF});
    const auto gesamt = static_cast<std::uint32_t>(9 + datensaetze.size());
    const std::uint32_t groesster = std::max<std::uint32_t>(m_groessterDatensatz, 3);
    // Metafile header: in memory, nine words long, version 3.0.
    woerter.insert(woerter.end(),
                   {1, 9, 0x0300, static_cast<std::uint16_t>(gesamt & 0xFFFF), static_cast<std::uint16_t>(gesamt >> 16),
                    m_hoechsteObjektzahl, static_cast<std::uint16_t>(groesster & 0xFFFF),
                    static_cast<std::uint16_t>(groesster >> 16), 0});
    woerter.insert(woerter.end(), datensaetze.begin(), datensaetze.end());

    std::vector<std::uint8_t> bytes;
    bytes.reserve(woerter.size() * 2);
    for (std::uint16_t w : woerter) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

} // namespace installer::wmf
