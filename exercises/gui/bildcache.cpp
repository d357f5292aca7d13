#include "exercises/gui/bildcache.h"

#include <QImageReader>

#include <algorithm>
#include <vector>

namespace uebung {

namespace {
// A few catalogues' worth of frames; beyond that the oldest go.
constexpr qsizetype kHoechstens = 512;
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
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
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
