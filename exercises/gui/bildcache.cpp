#include "exercises/gui/bildcache.h"

#include "platform/atomicfile.h"

#include <QBuffer>
#include <QImageReader>

#include <malloc.h>

#include <algorithm>
#include <vector>

namespace uebung {

namespace {
qint64 bytesOf(const QPixmap& bild)
{
    return qint64(bild.width()) * bild.height() * std::max(1, bild.depth() / 8);
}
// Far beyond any exercise frame; a stray huge file is not decoded.
constexpr qint64 kGroesstesBild = 64 * 1024 * 1024;
} // namespace

BildCache& BildCache::instance()
{
    static BildCache cache;
    return cache;
}

QPixmap BildCache::bild(const QString& path)
{
    const std::optional<platform::FileStamp> stempel = platform::regularFileStamp(path);
    if (!stempel) {
        vergiss(path);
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
    vergiss(path);
    if (stempel->recent())
        return bild;
    m_eintraege.insert(path, Eintrag{*stempel, bild, ++m_zugriffe});
    m_belegt += bytesOf(bild);
    begrenzen();
    return bild;
}

void BildCache::leeren()
{
    m_eintraege.clear();
    m_belegt = 0;
    // Frames are large blocks the allocator may keep for reuse; a closed
    // dialog gives them back, so the program's memory stays where it was.
    malloc_trim(0);
}

void BildCache::begrenzen()
{
    if (m_belegt <= kHoechstBytes)
        return;
    std::vector<std::pair<quint64, QString>> alter;
    alter.reserve(static_cast<size_t>(m_eintraege.size()));
    for (auto it = m_eintraege.cbegin(); it != m_eintraege.cend(); ++it)
        alter.emplace_back(it->zuletzt, it.key());
    std::sort(alter.begin(), alter.end());
    // The newest stays even when it alone is larger than the bound.
    for (size_t i = 0; i + 1 < alter.size() && m_belegt > kHoechstBytes; ++i)
        vergiss(alter[i].second);
}

void BildCache::vergiss(const QString& path)
{
    if (const auto it = m_eintraege.find(path); it != m_eintraege.end()) {
        m_belegt -= bytesOf(it->bild);
        m_eintraege.erase(it);
    }
}

} // namespace uebung
