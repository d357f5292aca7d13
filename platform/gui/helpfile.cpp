/*
 * Parses a help text of numbered topics into paragraphs and spans, and notes a problem with source
 * and line for what it cannot use instead of giving up. loadHelpFile() reads and decodes the
 * bytes, and parseHelpText() runs a fresh Parser over them once. The parser goes line by line,
 * adds to the last topic and records each link it accepts. Links are resolved after the last line,
 * since one may point to a topic further down. The load status tells whether the file could be
 * read; mistakes in its text appear in the document's problems alone.
 */
#include "platform/gui/helpfile.h"

#include "platform/atomicfile.h"
#include "platform/profile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace platform {

namespace {

// Far above any real help file; keeps a wrong file from filling memory.
constexpr qint64 maxHelpFileBytes = 4 * 1024 * 1024;
constexpr int maxContext = 999999;

// A topic number as written: digits only, 1 to maxContext.
std::optional<int> contextNumber(const QString& number)
{
    // toInt() by itself would accept a sign, as in "+5"; ok in turn catches digits too many for an
    // int. Leading zeros pass, so "007" is topic 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool ok = false;
    const int context = number.toInt(&ok);
    if (!ok || !digits.match(number).hasMatch() || context < 1 || context > maxContext)
        return std::nullopt;
    return context;
}

// A directive that stands alone on its line, blanks after it allowed.
bool isBareDirective(const QString& line, QLatin1StringView name)
{
    // The name must start in the first column: "#ENDE  " matches, " #ENDE" and "#ENDEN" do not.
    return line.startsWith(name) && line.mid(name.size()).trimmed().isEmpty();
}

const QLatin1StringView kBlockStart("#ZEILEN");
const QLatin1StringView kBlockEnd("#ENDE");

// A bare "#BILD" counts, so that addImage() can report the missing file name; "#BILDER" does not
// and ends up as an unknown directive.
bool isImageLine(const QString& line)
{
    return line == QLatin1String("#BILD") || line.startsWith(QLatin1String("#BILD ")) ||
           line.startsWith(QLatin1String("#BILD\t"));
}

// Adjacent plain text is kept as one span.
void appendSpan(QList<HelpSpan>& spans, HelpSpan span)
{
    // Target 0 marks plain text; it cannot clash with a topic, as contextNumber() starts at 1.
    // Link spans are never merged, which resolveLinks() relies on when it counts them.
    if (span.target == 0 && !spans.isEmpty() && spans.last().target == 0)
        spans.last().text += span.text;
    else
        spans.append(std::move(span));
}

// Good for one run(): nothing resets the document, the flags or the recorded links afterwards.
class Parser {
public:
    explicit Parser(const QString& sourceName) : m_source(sourceName) {}

    HelpDocument run(const QString& text);

private:
    void problem(int line, const QString& what)
    {
        m_doc.problems << QStringLiteral("%1:%2: %3").arg(m_source).arg(line).arg(what);
    }
    void startTopic(const QString& line, int lineNo);
    void addImage(const QString& line, int lineNo);
    void addTextLine(const QString& line, int lineNo);
    void endParagraph() { m_paragraphOpen = false; }
    void startBlock(int lineNo);
    void endBlock();
    QList<HelpSpan> spansOf(const QString& text, int lineNo);
    void appendSpans(HelpParagraph& paragraph, QList<HelpSpan> spans);
    void resolveLinks();

    QString m_source;
    HelpDocument m_doc;
    bool m_inTopic = false;  // false before the first topic and after a bad header
    bool m_skipping = false; // lines belong to a rejected topic
    // While true, further text lines join the last paragraph of the last topic.
    bool m_paragraphOpen = false;
    // Inside #ZEILEN ... #ENDE: from which line, and whether its lines are kept.
    int m_blockStart = 0;
    bool m_blockKept = false;
    QStringList m_blockLines;
    // Every link in document order, with where and how it was written.
    struct LinkSource {
        int line;
        QString literal;
    };
    QList<LinkSource> m_links;
};

HelpDocument Parser::run(const QString& text)
{
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    // Pairs go first: replacing the lone CR before them would turn each CR LF into two breaks,
    // which would double the line numbers and end every paragraph after one line.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = body.split(QLatin1Char('\n'));

    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = lines.at(i);
        const QString trimmed = line.trimmed();
        // Inside a block, blank lines, comments and other directives are kept as written; #ENDE or
        // the next #THEMA closes it.
        if (m_blockStart > 0) {
            if (isBareDirective(line, kBlockEnd)) {
                endBlock();
                continue;
            }
            // A forgotten #ENDE costs no more than the rest of its topic.
            if (!line.startsWith(QLatin1String("#THEMA"))) {
                m_blockLines << line;
                continue;
            }
            problem(m_blockStart, QStringLiteral("#ZEILEN ohne #ENDE"));
            // Closed before the header is handled below, because endBlock() adds to the last
            // topic, which must still be the one the block began in.
            endBlock();
        }
        if (line.startsWith(QLatin1Char('#'))) {
            // A comment does not end a running paragraph: the text lines before and after it are
            // joined.
            if (trimmed == QLatin1String("#") || line.startsWith(QLatin1String("# ")))
                continue; // comment
            // Compared without the blank, so "#THEMA12 Titel" also reaches startTopic(), which
            // rejects it and skips the lines below, rather than letting them run into the previous
            // topic.
            if (line.startsWith(QLatin1String("#THEMA"))) {
                startTopic(line, lineNo);
            } else if (isBareDirective(line, kBlockStart)) {
                startBlock(lineNo);
            } else if (isImageLine(line)) {
                if (m_inTopic)
                    addImage(line, lineNo);
                else if (!m_skipping)
                    problem(lineNo, QStringLiteral("#BILD vor dem ersten #THEMA wird übergangen"));
            } else {
                problem(lineNo, QStringLiteral("unbekannte Anweisung \"%1\"").arg(trimmed));
            }
            continue;
        }
        if (trimmed.isEmpty()) {
            endParagraph();
            continue;
        }
        if (m_skipping)
            continue;
        if (!m_inTopic) {
            problem(lineNo, QStringLiteral("Text vor dem ersten #THEMA wird übergangen"));
            // One message covers the whole stray text: the lines after it are passed over silently
            // until a valid header clears the flag.
            m_skipping = true;
            continue;
        }
        addTextLine(line, lineNo);
    }
    if (m_blockStart > 0) {
        problem(m_blockStart, QStringLiteral("#ZEILEN ohne #ENDE"));
        endBlock();
    }
    resolveLinks();
    return m_doc;
}

void Parser::startBlock(int lineNo)
{
    endParagraph();
    // Doubles as the "block is open" flag; line numbers start at 1, so 0 means none.
    m_blockStart = lineNo;
    // Decided at the start. A block outside a topic is still read to its end, so its lines are not
    // taken for text or directives, and endBlock() then drops it.
    m_blockKept = m_inTopic;
    if (!m_inTopic && !m_skipping)
        problem(lineNo, QStringLiteral("#ZEILEN vor dem ersten #THEMA wird übergangen"));
}

void Parser::endBlock()
{
    if (m_blockKept && !m_blockLines.isEmpty()) {
        HelpParagraph block;
        block.lines = std::move(m_blockLines);
        m_doc.topics.last().paragraphs.append(std::move(block));
    }
    // Needed after the move as well, which leaves the list in no promised state, and for a block
    // that was not kept.
    m_blockLines.clear();
    m_blockStart = 0;
}

void Parser::startTopic(const QString& line, int lineNo)
{
    static const QRegularExpression header(QStringLiteral("^#THEMA\\s+(\\S+)\\s*(.*)$"));
    endParagraph();
    // Rejected until proven valid: each early return below leaves the topic's lines to be skipped
    // without a message for every one. The last two lines of the method undo this.
    m_inTopic = false;
    m_skipping = true;

    const QRegularExpressionMatch match = header.match(line);
    if (!match.hasMatch()) {
        problem(lineNo, QStringLiteral("#THEMA braucht eine Nummer und einen Titel"));
        return;
    }
    const QString number = match.captured(1);
    const std::optional<int> parsed = contextNumber(number);
    if (!parsed) {
        problem(lineNo,
                QStringLiteral("ungültige Themennummer \"%1\" (erlaubt: 1 bis %2)").arg(number).arg(maxContext));
        return;
    }
    const int context = *parsed;
    const QString title = match.captured(2).trimmed();
    if (title.isEmpty()) {
        problem(lineNo, QStringLiteral("Thema %1 hat keinen Titel").arg(context));
        return;
    }
    // The first topic with a number wins, so a link has one possible target.
    if (m_doc.topic(context)) {
        problem(lineNo, QStringLiteral("Thema %1 gibt es schon; dieses wird übergangen").arg(context));
        return;
    }
    m_doc.topics.append(HelpTopic{context, title, {}});
    m_inTopic = true;
    m_skipping = false;
}

void Parser::addImage(const QString& line, int lineNo)
{
    // A plain relative name: no blanks, no "..", no drive or root, so the
    // picture can only come from the help file's own folder or below.
    static const QRegularExpression header(QStringLiteral("^#BILD\\s+(\\S+)\\s*(.*)$"));
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*\\.(png|bmp|jpg|jpeg)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Ends the paragraph even if the picture is then refused; text below starts a new one.
    endParagraph();
    const QRegularExpressionMatch match = header.match(line);
    if (!match.hasMatch()) {
        problem(lineNo, QStringLiteral("#BILD braucht einen Dateinamen"));
        return;
    }
    const QString name = match.captured(1);
    if (!safeName.match(name).hasMatch()) {
        problem(lineNo, QStringLiteral("ungültiger Bildname \"%1\" (erlaubt: Buchstaben ohne Umlaute, Ziffern, "
                                       "- und _, Unterordner mit /, Endung .png, .bmp oder .jpg)")
                            .arg(name));
        return;
    }
    HelpParagraph picture;
    picture.image = name;
    // The rest of the line is the caption and may hold links. It is parsed after the name has
    // passed, as links recorded for a dropped picture would put resolveLinks() out of step.
    appendSpans(picture, spansOf(match.captured(2).trimmed(), lineNo));
    m_doc.topics.last().paragraphs.append(picture);
}

void Parser::addTextLine(const QString& line, int lineNo)
{
    HelpTopic& topic = m_doc.topics.last();
    QString text = line.trimmed();
    // The line is already trimmed, so a lone "-" is ordinary text.
    const bool item = text.startsWith(QLatin1String("- "));
    if (item)
        text = text.mid(2).trimmed();

    // Each item opens a paragraph of its own, and lines without a dash continue it: "- eins",
    // "zwei" gives one item "eins zwei".
    if (item || !m_paragraphOpen) {
        topic.paragraphs.append(HelpParagraph{item, {}, {}, {}});
        m_paragraphOpen = true;
    } else {
        // A line of a running paragraph joins it with one blank.
        appendSpans(topic.paragraphs.last(), {HelpSpan{QStringLiteral(" "), 0}});
    }
    appendSpans(topic.paragraphs.last(), spansOf(text, lineNo));
}

// Splits one line into text and links: "siehe [[12|Drucken]] oder [[7]]" gives "siehe " with
// target 0, "Drucken" with 12, " oder " with 0 and an empty text with 7, to be filled with the
// title later. Faulty links stay in the text as written. The caller must put every span returned
// into the document, in order, because each link is also recorded in m_links.
QList<HelpSpan> Parser::spansOf(const QString& text, int lineNo)
{
    QList<HelpSpan> spans;
    QString plain;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("[["), pos);
        if (open < 0) {
            plain += text.mid(pos);
            break;
        }
        plain += text.mid(pos, open - pos);
        const qsizetype close = text.indexOf(QLatin1String("]]"), open + 2);
        if (close < 0) {
            problem(lineNo, QStringLiteral("Verweis ohne schließendes \"]]\""));
            plain += text.mid(open);
            break;
        }
        // For "siehe [[12]]", open is 6 and close is 10: the literal is the 6 characters from 6,
        // the inner part the 2 characters from 8.
        const QString literal = text.mid(open, close + 2 - open);
        const QString inner = text.mid(open + 2, close - open - 2);
        const qsizetype bar = inner.indexOf(QLatin1Char('|'));
        const QString number = (bar < 0 ? inner : inner.left(bar)).trimmed();
        const QString label = bar < 0 ? QString() : inner.mid(bar + 1).trimmed();
        const std::optional<int> target = contextNumber(number);
        // "[[12|]]" is refused, since an empty label would later be read as a wish for the topic's
        // title.
        if (!target || (bar >= 0 && label.isEmpty())) {
            problem(lineNo, QStringLiteral("fehlerhafter Verweis \"%1\"").arg(literal));
            plain += literal;
        } else {
            if (!plain.isEmpty())
                spans.append(HelpSpan{plain, 0});
            plain.clear();
            spans.append(HelpSpan{label, *target});
            m_links.append(LinkSource{lineNo, literal});
        }
        pos = close + 2;
    }
    if (!plain.isEmpty())
        spans.append(HelpSpan{plain, 0});
    return spans;
}

void Parser::appendSpans(HelpParagraph& paragraph, QList<HelpSpan> spans)
{
    for (HelpSpan& s : spans)
        appendSpan(paragraph.spans, std::move(s));
}

void Parser::resolveLinks()
{
    // Spans were appended in reading order, so the n-th link span is the
    // n-th link recorded.
    int n = 0;
    for (HelpTopic& topic : m_doc.topics) {
        for (HelpParagraph& paragraph : topic.paragraphs) {
            QList<HelpSpan> resolved;
            for (HelpSpan s : paragraph.spans) {
                if (s.target > 0) {
                    // Counted up for every link span, whether or not its topic exists; skipping
                    // one would pair all later links with the wrong line and literal.
                    const LinkSource& source = m_links.at(n++);
                    if (const HelpTopic* target = m_doc.topic(s.target)) {
                        if (s.text.isEmpty())
                            s.text = target->title;
                    } else {
                        problem(source.line, QStringLiteral("Verweis auf unbekanntes Thema %1").arg(s.target));
                        // Shown as plain text; a bare number keeps its brackets.
                        if (s.text.isEmpty())
                            s.text = source.literal;
                        s.target = 0;
                    }
                }
                // The list is rebuilt so that a link turned into plain text melts into the text on
                // either side of it.
                appendSpan(resolved, std::move(s));
            }
            paragraph.spans = std::move(resolved);
        }
    }
}

} // namespace

QString HelpParagraph::plainText() const
{
    // A #ZEILEN block has lines and no spans, other paragraphs the reverse.
    if (!lines.isEmpty())
        return lines.join(u'\n');
    QString text;
    for (const HelpSpan& s : spans)
        text += s.text;
    return text;
}

// The pointer leads into the topics list and is good only until that list changes; null if no
// topic has the number.
const HelpTopic* HelpDocument::topic(int context) const
{
    for (const HelpTopic& t : topics)
        if (t.context == context)
            return &t;
    return nullptr;
}

HelpDocument parseHelpText(const QString& text, const QString& sourceName)
{
    return Parser(sourceName).run(text);
}

HelpFileLoad loadHelpFile(const QString& path)
{
    HelpFileLoad result;
    // A pipe or a device in the file's place is refused, never waited on.
    const ReadResult read = readFileOfAtMost(path, maxHelpFileBytes);
    // Asked before ok, which is false for a missing file too and would report it as unreadable.
    if (!read.exists) {
        result.status = HelpFileStatus::Missing;
        return result;
    }
    if (!read.ok) {
        result.status = HelpFileStatus::Unreadable;
        return result;
    }
    result.status = HelpFileStatus::Ok;
    // Problems name the file without its folder, followed by the line number.
    result.document = parseHelpText(decodeText(read.bytes), QFileInfo(path).fileName());
    return result;
}

} // namespace platform
