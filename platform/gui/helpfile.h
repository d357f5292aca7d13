#pragma once
// Reads our help file format (docs/help-format.md): topics with a context
// number and a title, paragraphs, list items, pictures, blocks of lines
// shown as written and links between topics. Pure data and Qt Core only; it knows nothing about how topics are
// shown and never opens a picture.

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// A piece of a paragraph: plain text, or a link when target > 0.
struct HelpSpan {
    QString text;
    int target = 0;
    bool operator==(const HelpSpan&) const = default;
};

struct HelpParagraph {
    bool listItem = false;
    QList<HelpSpan> spans; // for a picture: its caption, possibly empty
    // A picture line names its file relative to the help file's folder;
    // the name is checked to stay inside that folder.
    QString image;
    // A block of lines to be shown exactly as written, one per line (an
    // example to copy); the paragraph then has no spans.
    QStringList lines;
    QString plainText() const; // the spans' texts joined, links as their text; a block's lines
};

struct HelpTopic {
    int context = 0;
    QString title;
    QList<HelpParagraph> paragraphs;
};

struct HelpDocument {
    QList<HelpTopic> topics; // in file order: the order of the contents page
    // One German line per fault found, "<file>:<line>: <what>"; faulty
    // lines are left out or kept as plain text, never guessed at.
    QStringList problems;

    const HelpTopic* topic(int context) const;
};

enum class HelpFileStatus { Ok, Missing, Unreadable };

struct HelpFileLoad {
    HelpFileStatus status = HelpFileStatus::Missing;
    HelpDocument document;
};

// sourceName only labels the problems.
HelpDocument parseHelpText(const QString& text, const QString& sourceName);
// UTF-8, or Windows-1252 when the bytes are not valid UTF-8.
HelpFileLoad loadHelpFile(const QString& path);

} // namespace platform
