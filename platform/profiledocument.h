#pragma once
// One parsed profile (INI) file, kept line by line so that a rewrite changes
// only the lines it must, with an index of the first section of each name and
// its first key of each name so a lookup costs two hash probes. The lines are
// held section by section, so a key added to a section moves nothing outside
// it, whatever the length of the file. Shared by the file store and the
// in-memory store; it does no file I/O and knows no cache.

#include "platform/profile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <unordered_map>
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
        QString ending; // "\r\n", "\n", "\r" or "" for an unterminated last line
    };
    // A header and the lines up to the next one; the first block holds what
    // stands before the first header and has none.
    using Block = std::vector<Line>;
    // Names are equal when they compare equal case-blind; the hash folds
    // them the same way, so both agree on every name.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(QStringView name) const noexcept;
    };
    struct SameName {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept;
    };
    template <typename T> using NameMap = std::unordered_map<QString, T, NameHash, SameName>;
    struct SectionIndex {
        size_t block = 0;
        NameMap<size_t> keys; // line within the block of the first key of each name
    };

    void buildIndex();
    // After a write that changed where the headers are: read as a fresh parse would.
    void reparse();
    const SectionIndex* findSection(const QString& section) const;
    QString newLineEnding() const;

    std::vector<Block> m_blocks{Block{}};
    bool m_bom = false;
    // Only the first section of each name: later ones are never looked in.
    NameMap<SectionIndex> m_index;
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

// Resolves a caller's file name the same way in every store: relative names
// are taken beside the program, never in the current folder.
QString absoluteProfilePath(const QString& file);

} // namespace platform
