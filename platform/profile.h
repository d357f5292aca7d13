#pragma once
// Private-profile (INI) files with the rules the program's settings and
// catalogue rely on: case-blind sections and keys, first match wins, trimmed
// names and values, quotes stripped, truncating buffers, line-preserving
// writes. Files are read as UTF-8 with a Windows-1252 fallback and always
// written as UTF-8, atomically. It does not interpret values.

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace platform {

struct ProfileEntry {
    QString section;
    QString key;
    QString value;
};

struct WriteResult {
    bool ok = true;
    QString error; // German reason, shown to the user as is
};

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    // Value of [section] key in file, or defaultValue when missing.
    // bufferSize counts characters as the Windows buffer did: at most
    // bufferSize-1 characters come back (0 gives the empty text).
    virtual QString getString(const QString& file, const QString& section, const QString& key,
                              const QString& defaultValue, int bufferSize) = 0;

    // Replaces one key's value, appends a missing key to its section and a
    // missing section at the end; every other line stays as it was. Line
    // breaks in a value are written as blanks, so no value can start a line.
    WriteResult writeString(const QString& file, const QString& section, const QString& key, const QString& value)
    {
        return writeStrings(file, {ProfileEntry{section, key, value}});
    }

    // Several keys in one atomic replacement of the file, in the given order.
    virtual WriteResult writeStrings(const QString& file, const std::vector<ProfileEntry>& entries) = 0;

    // All section names in file order (duplicates folded case-blind).
    virtual QStringList sections(const QString& file) = 0;
};

// The real store on disk. Parsed files are cached by modification time and
// size so that repeated lookups stay cheap while hand edits take effect.
// The first use of a file removes what an interrupted save left beside it.
class FileProfileStore final : public ProfileStore {
public:
    QString getString(const QString& file, const QString& section, const QString& key, const QString& defaultValue,
                      int bufferSize) override;
    WriteResult writeStrings(const QString& file, const std::vector<ProfileEntry>& entries) override;
    QStringList sections(const QString& file) override;

private:
    // Absolute path of file, tidied of stale temporary files on first use.
    QString firstUse(const QString& file);
    QSet<QString> m_tidied;
    QMutex m_tidiedLock;
};

// Decodes a text file's bytes: UTF-8 when valid (BOM dropped), else Windows-1252.
QString decodeText(const QByteArray& bytes);

} // namespace platform
