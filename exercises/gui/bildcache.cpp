#include "exercises/gui/bildcache.h"

#include "platform/atomicfile.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <vector>

namespace uebung {

namespace {
// A few catalogues' worth of frames; beyond that the oldest go.
constexpr qsizetype kHoechstens = 512;
// Far beyond any exercise frame; a stray huge file is not decoded.
constexpr qint64 kGroesstesBild = 64 * 1024 * 1024;
}

BildCache& BildCache::instance()
{
    static BildCache cache;
    return cache;
}

QPixmap BildCache::bild(const QString& path)
{
    const std::optional<platform::FileStamp> stempel = platform::regularFileStamp(path);
    if (!stempel) {
        m_eintraege.remove(path);
        return QPixmap();
    }
    auto it = m_eintraege.find(path);
    if (it != m_eintraege.end() && it->stempel == *stempel) {
        it->zuletzt = ++m_zugriffe;
        return it->bild;
    }
    // Read through the platform's reader, so that a pipe or a device put in
    // the picture's place is refused instead of stalling the dialog.
    const platform::ReadResult gelesen = platform::readWholeFile(path, kGroesstesBild);
    QBuffer daten;
    daten.setData(gelesen.bytes);
    QImageReader reader(&daten);
    reader.setDecideFormatFromContent(true);
    const QImage image = gelesen.ok ? reader.read() : QImage();
    const QPixmap bild = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    if (stempel->recent()) {
        m_eintraege.remove(path);
        return bild;
    }
    m_eintraege.insert(path, Eintrag{*stempel, bild, ++m_zugriffe});
    begrenzen();
    return bild;
}

void BildCache::begrenzen()
{
    if (m_eintraege.size() <= kHoechstens)
        return;
    std::vector<std::pair<quint64, QString>> alter;
    alter.reserve(static_cast<size_t>(m_eintraege.size()));
    for (auto it = m_eintraege.cbegin(); it != m_eintraege.cend(); ++it)
        alter.emplace_back(it->zuletzt, it.key());
    std::sort(alter.begin(), alter.end());
    const size_t weg = alter.size() / 4;
    for (size_t i = 0; i < weg; ++i)
        m_eintraege.remove(alter[i].second);
}

} // namespace uebung
