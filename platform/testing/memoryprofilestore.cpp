/*
 * Holds each profile as raw bytes and parses them afresh on each read or write, so planted bytes
 * and written values go through the same parser. All methods key by absoluteProfilePath(file), so
 * different spellings that resolve to one path share one entry.
 */
#include "platform/testing/memoryprofilestore.h"

#include "platform/profiledocument.h"

namespace platform::testing {

QString MemoryProfileStore::getString(const QString& file, const QString& section, const QString& key,
                                      const QString& defaultValue, int bufferSize)
{
    std::optional<QString> value;
    const auto it = m_files.constFind(absoluteProfilePath(file));
    if (it != m_files.cend())
        value = ProfileDocument::parse(*it).lookup(section, key);
    // The default is cut to the buffer size just as a found value is.
    return truncateToBuffer(value.value_or(defaultValue), bufferSize);
}

WriteResult MemoryProfileStore::writeStrings(const QString& file, const std::vector<ProfileEntry>& entries)
{
    // Both refusals come before anything is stored, so a failed write leaves the old bytes as they
    // were.
    if (const QString refused = refusedWriteReason(file, entries); !refused.isEmpty())
        return {false, refused};
    const QString path = absoluteProfilePath(file);
    if (m_readOnly.contains(path))
        return {false, writeFailure(file, QStringLiteral("Zugriff verweigert"))};
    // An unknown file starts from empty bytes, and the insert below creates it.
    ProfileDocument doc = ProfileDocument::parse(m_files.value(path));
    doc.setValues(entries);
    m_files.insert(path, doc.toBytes());
    return {};
}

QStringList MemoryProfileStore::sections(const QString& file)
{
    const auto it = m_files.constFind(absoluteProfilePath(file));
    return it == m_files.cend() ? QStringList() : ProfileDocument::parse(*it).sectionNames();
}

void MemoryProfileStore::setFileBytes(const QString& file, const QByteArray& bytes)
{
    // Ignores the read-only mark, so a test can still change a locked file.
    m_files.insert(absoluteProfilePath(file), bytes);
}

QByteArray MemoryProfileStore::fileBytes(const QString& file) const
{
    // Empty for a missing file and for an empty one; hasFile() tells them apart.
    return m_files.value(absoluteProfilePath(file));
}

bool MemoryProfileStore::hasFile(const QString& file) const
{
    return m_files.contains(absoluteProfilePath(file));
}

void MemoryProfileStore::setReadOnly(const QString& file, bool readOnly)
{
    if (readOnly)
        m_readOnly.insert(absoluteProfilePath(file));
    else
        m_readOnly.remove(absoluteProfilePath(file));
}

} // namespace platform::testing
