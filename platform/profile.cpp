/*
 * Reads and writes INI files through a process-wide cache of parsed documents. Lookups reuse a
 * document while the file's stamp is unchanged and parse the file again otherwise. Writes bypass
 * the cache: they read the file afresh, change the parsed copy, replace the file atomically and
 * then cache the result. Cached documents are const and shared, so a reader keeps its own even
 * after the entry is replaced or dropped.
 */
#include "platform/profile.h"

#include "platform/atomicfile.h"
#include "platform/filestamp.h"
#include "platform/profiledocument.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <memory>

namespace platform {
namespace {

struct CachedFile {
    FileStamp stamp;
    std::shared_ptr<const ProfileDocument> document;
};

// One cache for the process: the settings file and the catalogue are all
// it ever holds, so a small bound is plenty.
class DocumentCache {
public:
    std::shared_ptr<const ProfileDocument> get(const QString& path)
    {
        // Taken before the read, so that comparing it with a second stamp afterwards shows whether
        // the file changed in between.
        const auto stamp = regularFileStamp(path);
        QMutexLocker lock(&m_mutex);
        if (!stamp) {
            m_files.remove(path);
            return nullptr;
        }
        const auto it = m_files.constFind(path);
        if (it != m_files.cend() && it->stamp == *stamp)
            return it->document;
        // put() locks the same non-recursive mutex, so holding it further would deadlock; it also
        // lets other threads use the cache during the read. Two threads may then parse the same
        // file, and the later put() wins.
        lock.unlock();

        const ReadResult read = readWholeFile(path);
        if (!read.ok)
            return nullptr;
        auto doc = std::make_shared<const ProfileDocument>(ProfileDocument::parse(read.bytes));
        // Only cache what is known to match the stamp: a file changed while
        // we read it is parsed again next time.
        if (regularFileStamp(path) == stamp)
            put(path, *stamp, doc);
        return doc;
    }

    void put(const QString& path, const FileStamp& stamp, std::shared_ptr<const ProfileDocument> doc)
    {
        QMutexLocker lock(&m_mutex);
        // With 32 files held, a 33rd path empties the cache and becomes its only entry; a path
        // already held is merely replaced.
        if (m_files.size() >= kMaxFiles && !m_files.contains(path))
            m_files.clear();
        m_files.insert(path, CachedFile{stamp, std::move(doc)});
    }

private:
    static constexpr qsizetype kMaxFiles = 32;
    QMutex m_mutex;
    QHash<QString, CachedFile> m_files;
};

DocumentCache& cache()
{
    static DocumentCache instance;
    return instance;
}

// Writing goes to the file a link points to, so the link itself survives.
QString writeTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // Empty for a link whose target does not exist; the given path is used then.
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return path;
}

} // namespace

QString FileProfileStore::firstUse(const QString& file)
{
    const QString path = absoluteProfilePath(file);
    if (path.isEmpty())
        return path;
    // Held during the removal too, so a second caller cannot get the path back before the tidying
    // is done.
    QMutexLocker lock(&m_tidiedLock);
    if (!m_tidied.contains(path)) {
        m_tidied.insert(path);
        removeStaleTemporaries(writeTarget(path));
    }
    return path;
}

QString FileProfileStore::getString(const QString& file, const QString& section, const QString& key,
                                    const QString& defaultValue, int bufferSize)
{
    const QString path = firstUse(file);
    std::optional<QString> value;
    if (!path.isEmpty()) {
        if (const auto doc = cache().get(path))
            value = doc->lookup(section, key);
    }
    // The default is cut like a stored value: with bufferSize 5, "abcdef" comes back as "abcd".
    return truncateToBuffer(value.value_or(defaultValue), bufferSize);
}

WriteResult FileProfileStore::writeStrings(const QString& file, const std::vector<ProfileEntry>& entries)
{
    if (const QString refused = refusedWriteReason(file, entries); !refused.isEmpty())
        return {false, refused};
    const QString path = writeTarget(firstUse(file));

    // An existing file we cannot read must not be replaced by our few keys.
    const ReadResult current = readWholeFile(path);
    if (current.exists && !current.ok) {
        // A missing file never gets here and is created below. Directories and other non-regular
        // files report the bare system reason.
        const bool noFile = current.error == EISDIR || current.error == kNotRegularFile;
        const QString reason = systemErrorText(current.error);
        return {false,
                writeFailure(file,
                             noFile ? reason
                                    : QStringLiteral("Die vorhandene Datei lässt sich nicht lesen (%1)").arg(reason))};
    }
    const QByteArray& old = current.bytes;
    const bool existed = current.exists;
    ProfileDocument doc = ProfileDocument::parse(old);
    doc.setValues(entries);
    const QByteArray bytes = doc.toBytes();
    // Unchanged content leaves the file and its modification time alone; a missing file does not
    // count as unchanged.
    if (existed && bytes == old)
        return {};

    const AtomicWriteResult written = writeFileAtomically(path, bytes);
    if (!written.ok)
        return {false, writeFailure(file, systemErrorText(written.error))};
    if (const auto stamp = regularFileStamp(path))
        cache().put(path, *stamp, std::make_shared<const ProfileDocument>(std::move(doc)));
    return {};
}

QStringList FileProfileStore::sections(const QString& file)
{
    const QString path = firstUse(file);
    if (path.isEmpty())
        return {};
    // An unreadable file gives the same empty list as one without sections.
    if (const auto doc = cache().get(path))
        return doc->sectionNames();
    return {};
}

} // namespace platform
