#include "install/gui/wmfbild.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QStringDecoder>

#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace installer {

namespace {

// Largest metafile we hand to the player; a background picture is far smaller.
constexpr qint64 groessteDatei = 16 * 1024 * 1024;

struct ApiLoeschen {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};
using Api = std::unique_ptr<wmfAPI, ApiLoeschen>;

// The player's standard PostScript faces, read through their Unicode
// character map: the fonts' own standard encoding has no umlauts, and the
// metafile's Windows-1252 letters are Unicode code points for the Latin-1 range.
struct Schrift {
    const char* name;
    const char* datei;
};
constexpr Schrift schriften[] = {
    {"Helvetica", "NimbusSans-Regular.t1"},    {"Helvetica-Oblique", "NimbusSans-Italic.t1"},
    {"Helvetica-Bold", "NimbusSans-Bold.t1"},  {"Helvetica-BoldOblique", "NimbusSans-BoldItalic.t1"},
    {"Times-Roman", "NimbusRoman-Regular.t1"}, {"Times-Italic", "NimbusRoman-Italic.t1"},
    {"Times-Bold", "NimbusRoman-Bold.t1"},     {"Times-BoldItalic", "NimbusRoman-BoldItalic.t1"},
    {"Courier", "NimbusMonoPS-Regular.t1"},    {"Courier-Oblique", "NimbusMonoPS-Italic.t1"},
    {"Courier-Bold", "NimbusMonoPS-Bold.t1"},  {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic.t1"},
};

// An API bound to the gd device, which draws into a true-colour image.
Api gdApiAnlegen()
{
    static wmfMapping postscript[std::size(schriften) + 1] = {};
    static wmfFontMap keineNamen[1] = {};
    static wmfMapping keineTeile[1] = {};
    static const bool gefuellt = [] {
        for (std::size_t i = 0; i < std::size(schriften); ++i)
            postscript[i] = wmfMapping{const_cast<char*>(schriften[i].name), const_cast<char*>(schriften[i].datei),
                                       FT_ENCODING_UNICODE};
        return true;
    }();
    (void)gefuellt;

    wmfAPI_Options optionen{};
    optionen.function = wmf_gd_function;
    optionen.font.wmf = keineNamen;
    optionen.font.sub = keineTeile;
    optionen.font.ps = postscript;
    // A damaged background picture is not worth a word on the terminal.
    const unsigned long schalter =
        WMF_OPT_FUNCTION | WMF_OPT_FONTMAP | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    if (wmf_api_create(&api, schalter, &optionen) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return nullptr;
    }
    return Api(api);
}

// Opens the bytes in api and measures the picture's extent.
bool oeffnen(wmfAPI* api, QByteArray& daten, wmfD_Rect& rahmen)
{
    auto* bytes = reinterpret_cast<unsigned char*>(daten.data());
    if (wmf_mem_open(api, bytes, static_cast<long>(daten.size())) != wmf_E_None)
        return false;
    if (wmf_scan(api, 0, &rahmen) != wmf_E_None)
        return false;
    return rahmen.BR.x > rahmen.TL.x && rahmen.BR.y > rahmen.TL.y;
}

// libwmf looks glyphs up by signed char, so every letter above 127 (the
// umlauts among them) comes out blank. Texts holding such letters are
// therefore taken from the player, with the position, size and colour it
// worked out, and drawn over its picture by Qt; pure ASCII stays with libwmf.
struct Text {
    wmfD_Coord grundlinie; // left end of the baseline, device units
    double hoehe;          // device units
    double seitenverhaeltnis;
    double winkel; // radians, counter-clockwise
    QString zeichen;
    QColor farbe;
    QString schrift;
    int gewicht;
    bool kursiv;
};

struct Aufnahme {
    void (*gdText)(wmfAPI*, wmfDrawText_t*) = nullptr;
    std::vector<Text> texte;
};

thread_local Aufnahme* laufendeAufnahme = nullptr;

bool nurAscii(const char* text)
{
    for (const char* c = text; *c; ++c) {
        if (static_cast<unsigned char>(*c) > 127)
            return false;
    }
    return true;
}

void textAufnehmen(wmfAPI* api, wmfDrawText_t* text)
{
    Aufnahme* aufnahme = laufendeAufnahme;
    if (!aufnahme)
        return;
    if (nurAscii(text->str)) {
        aufnahme->gdText(api, text);
        return;
    }
    const wmfFont* schrift = WMF_DC_FONT(text->dc);
    const wmfRGB* farbe = WMF_DC_TEXTCOLOR(text->dc);
    QStringDecoder ansi("windows-1252");
    aufnahme->texte.push_back(
        Text{text->pt, text->font_height, text->font_ratio, schrift ? WMF_TEXT_ANGLE(schrift) : 0.0,
             ansi(QByteArrayView(text->str)), QColor(farbe->r, farbe->g, farbe->b),
             schrift && schrift->lfFaceName ? QString::fromLatin1(schrift->lfFaceName) : QString(),
             schrift ? schrift->lfWeight : 400, schrift && schrift->lfItalic});
}

void texteMalen(QImage& bild, const std::vector<Text>& texte, const wmfD_Rect& rahmen)
{
    if (texte.empty())
        return;
    const double sx = bild.width() / static_cast<double>(rahmen.BR.x - rahmen.TL.x);
    const double sy = bild.height() / static_cast<double>(rahmen.BR.y - rahmen.TL.y);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::TextAntialiasing, false);
    for (const Text& text : texte) {
        const double pixelHoehe = text.hoehe * sy;
        if (pixelHoehe < 1.0)
            continue;
        QFont font(text.schrift.isEmpty() ? QStringLiteral("Sans Serif") : text.schrift);
        font.setPixelSize(static_cast<int>(std::lround(pixelHoehe)));
        font.setWeight(static_cast<QFont::Weight>(std::clamp(text.gewicht, 100, 900)));
        font.setItalic(text.kursiv);
        const double breite = text.seitenverhaeltnis > 0 ? text.seitenverhaeltnis * sx / sy : 1.0;
        font.setStretch(std::clamp(static_cast<int>(std::lround(breite * 100)), 1, 4000));
        font.setStyleStrategy(QFont::NoAntialias);
        maler.save();
        maler.translate((text.grundlinie.x - rahmen.TL.x) * sx, (text.grundlinie.y - rahmen.TL.y) * sy);
        maler.rotate(-text.winkel * 180.0 / M_PI);
        maler.setFont(font);
        maler.setPen(text.farbe);
        maler.drawText(QPointF(0, 0), text.zeichen);
        maler.restore();
    }
}

} // namespace

std::optional<WmfBild> WmfBild::ausDaten(const QByteArray& daten)
{
    Api api = gdApiAnlegen();
    if (!api)
        return std::nullopt;
    QByteArray kopie = daten;
    wmfD_Rect rahmen{};
    const bool gut = oeffnen(api.get(), kopie, rahmen);
    wmf_mem_close(api.get());
    if (!gut)
        return std::nullopt;
    return WmfBild(daten);
}

std::optional<WmfBild> WmfBild::ausDatei(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly) || datei.size() > groessteDatei)
        return std::nullopt;
    return ausDaten(datei.readAll());
}

std::optional<WmfBild> WmfBild::ausRessource(const QString& name)
{
    // Only plain names: the resource folder is the whole choice.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    return ausDatei(QStringLiteral(":/installer/metafiles/%1.WMF").arg(name));
}

QImage WmfBild::zeichnen(QSize groesse) const
{
    if (groesse.isEmpty())
        return {};
    Api api = gdApiAnlegen();
    if (!api)
        return {};
    QByteArray kopie = m_daten;
    wmfD_Rect rahmen{};
    if (!oeffnen(api.get(), kopie, rahmen)) {
        wmf_mem_close(api.get());
        return {};
    }
    wmf_gd_t* geraet = WMF_GD_GetData(api.get());
    geraet->type = wmf_gd_image;
    geraet->bbox = rahmen;
    geraet->width = static_cast<unsigned int>(groesse.width());
    geraet->height = static_cast<unsigned int>(groesse.height());

    auto* funktionen = static_cast<wmfFunctionReference*>(api->function_reference);
    Aufnahme aufnahme;
    aufnahme.gdText = funktionen->draw_text;
    funktionen->draw_text = textAufnehmen;
    laufendeAufnahme = &aufnahme;
    const wmf_error_t fehler = wmf_play(api.get(), 0, &rahmen);
    laufendeAufnahme = nullptr;
    wmf_mem_close(api.get());
    const int* punkte = fehler == wmf_E_None && geraet->gd_image ? wmf_gd_image_pixels(geraet->gd_image) : nullptr;
    if (!punkte)
        return {};

    // gd keeps 0x7F-scaled transparency in the top byte; the background
    // is opaque, so only red, green and blue are taken.
    QImage bild(groesse, QImage::Format_RGB32);
    for (int y = 0; y < groesse.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        const int* quelle = punkte + static_cast<qsizetype>(y) * groesse.width();
        for (int x = 0; x < groesse.width(); ++x)
            zeile[x] = 0xFF000000u | (static_cast<unsigned int>(quelle[x]) & 0x00FFFFFFu);
    }
    texteMalen(bild, aufnahme.texte, rahmen);
    return bild;
}

} // namespace installer
