#pragma once
// A profile store that keeps its files in memory, for tests of the layers
// above. It parses and rewrites with the same rules as the file store (the
// contract tests hold both to one table); it knows no folders or caching.

#include "platform/profile.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

namespace platform::testing {

class MemoryProfileStore final : public ProfileStore {
public:
    QString getString(const QString& file, const QString& section, const QString& key, const QString& defaultValue,
                      int bufferSize) override;
    WriteResult writeStrings(const QString& file, const std::vector<ProfileEntry>& entries) override;
    QStringList sections(const QString& file) override;

    // Raw bytes, so a test can plant a Windows-1252 file or check the output.
    void setFileBytes(const QString& file, const QByteArray& bytes);
    QByteArray fileBytes(const QString& file) const;
    bool hasFile(const QString& file) const;

    // Every later write to file fails as a read-only folder would.
    void setReadOnly(const QString& file, bool readOnly = true);

private:
    QHash<QString, QByteArray> m_files;
    QSet<QString> m_readOnly;
};

} // namespace platform::testing
