#pragma once
// One parsed profile (INI) file, kept line by line so that a rewrite changes
// only the lines it must. Shared by the file store and the in-memory store so
// both follow the same rules; it does no file I/O and knows no cache.

#include "platform/profile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

class ProfileDocument {
  public:
    ProfileDocument() = default;
    static ProfileDocument parse(const QByteArray& bytes);

    // Value of the first matching key in the first matching section.
    std::optional<QString> lookup(const QString& section, const QString& key) const;
    QStringList sectionNames() const;

    // Replaces, appends to its section, or appends a new section.
    void setValue(const QString& section, const QString& key, const QString& value);
    void setValues(const std::vector<ProfileEntry>& entries); // in the given order

    QByteArray toBytes() const; // always UTF-8

  private:
    struct Line {
        QString text;
        QString ending; // "\r\n", "\n" or "" for an unterminated last line
    };
    int findSection(const QString& section) const;     // header line or -1
    int sectionEnd(int header) const;                  // first line after it
    int findKey(int header, const QString& key) const; // key line or -1
    QString newLineEnding() const;

    std::vector<Line> m_lines;
    bool m_bom = false;
};

// At most bufferSize-1 characters (code points), so no surrogate pair is
// ever split; 0 or less gives the empty text.
QString truncateToBuffer(const QString& text, int bufferSize);

// Checks a write before any file is touched: a missing file name, or a
// section or key name that is empty or would change the file's structure.
// Returns the German failure text, or an empty text when the write may go ahead.
QString refusedWriteReason(const QString& file, const std::vector<ProfileEntry>& entries);

// "Die Datei „…“ konnte nicht geschrieben werden: <reason>"
QString writeFailure(const QString& file, const QString& reason);
QString readFailure(const QString& file, const QString& reason);

// Resolves a caller's file name the same way in every store: relative names
// are taken beside the program, never in the current folder.
QString absoluteProfilePath(const QString& file);

} // namespace platform
