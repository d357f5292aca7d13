#include "platform/profiledocument.h"

#include "platform/programdir.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

QStringView stripQuotes(QStringView s)
{
    if (s.size() >= 2 && isQuote(s.front()) && s.back() == s.front())
        return s.mid(1, s.size() - 2);
    return s;
}

// A header is a line whose first non-blank character is '['; the name runs
// to the first ']' (or the line's end when there is none).
std::optional<QStringView> headerName(QStringView line)
{
    const QStringView t = trimmed(line);
    if (t.isEmpty() || t.front() != u'[')
        return std::nullopt;
    QStringView inner = t.mid(1);
    const qsizetype close = inner.indexOf(u']');
    if (close >= 0)
        inner = inner.left(close);
    return trimmed(inner);
}

struct KeyLine {
    QStringView key;
};

// Comments and lines without '=' are not keys.
std::optional<KeyLine> keyLine(QStringView line)
{
    const QStringView t = trimmed(line);
    if (t.isEmpty() || t.front() == u';' || t.front() == u'[')
        return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    const QStringView key = trimmed(line.left(eq));
    if (key.isEmpty())
        return std::nullopt;
    return KeyLine{key};
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line breaks inside a value would split it into lines of their own and
// could forge keys or sections; they become blanks.
QString singleLine(const QString& value)
{
    QString out = value;
    for (QChar& c : out) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return out;
}

// Reading trims blanks and strips one pair of quotes; a value that would
// lose something that way is written inside double quotes so it reads back
// exactly as given.
QString storedForm(const QString& value)
{
    const QString v = singleLine(value);
    if (v.isEmpty())
        return v;
    const bool edgeBlank = isBlank(v.front()) || isBlank(v.back());
    const bool looksQuoted = v.size() >= 2 && isQuote(v.front()) && v.back() == v.front();
    if (edgeBlank || looksQuoted)
        return u'"' + v + u'"';
    return v;
}

// Empty names and names that would change the file's structure are
// refused. Returns the German reason, or an empty text when the name is fine.
QString invalidNameReason(const QString& section, const QString& key)
{
    const QString s = trimmed(section).toString();
    const QString k = trimmed(key).toString();
    const auto hasBreak = [](const QString& n) { return n.contains(u'\n') || n.contains(u'\r'); };
    if (s.isEmpty() || hasBreak(s) || s.contains(u']') || s.startsWith(u'['))
        return QStringLiteral("ungültiger Abschnittsname „%1“").arg(singleLine(section));
    if (k.isEmpty() || hasBreak(k) || k.contains(u'=') || k.startsWith(u';') || k.startsWith(u'['))
        return QStringLiteral("ungültiger Schlüsselname „%1“").arg(singleLine(key));
    return QString();
}

} // namespace

ProfileDocument ProfileDocument::parse(const QByteArray& bytes)
{
    ProfileDocument doc;
    doc.m_bom = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = decodeText(bytes);
    // A line ends at LF, CR LF or a lone CR (old Mac files, a stray CR at
    // the end of a hand edit).
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const bool crlf = end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
        const qsizetype next = end == text.size() ? end : crlf ? end + 2 : end + 1;
        Line line{text.mid(start, end - start), text.mid(end, next - end)};
        if (headerName(line.text))
            doc.m_blocks.emplace_back();
        doc.m_blocks.back().push_back(std::move(line));
        start = next;
    }
    doc.buildIndex();
    return doc;
}

size_t ProfileDocument::NameHash::operator()(QStringView name) const noexcept
{
    // Folds unit by unit as the case-blind comparison does: a low surrogate
    // after a high one stands for the folded pair, the high one for itself.
    quint64 h = 14695981039346656037ull;
    char16_t last = 0;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        char32_t folded;
        if (u < 0x80)
            folded = (u >= u'A' && u <= u'Z') ? char32_t(u + 32) : char32_t(u);
        else if (QChar::isLowSurrogate(u) && QChar::isHighSurrogate(last))
            folded = QChar::toCaseFolded(QChar::surrogateToUcs4(last, u));
        else
            folded = QChar::toCaseFolded(char32_t(u));
        last = u;
        h = (h ^ folded) * 1099511628211ull;
    }
    return size_t(h);
}

bool ProfileDocument::SameName::operator()(QStringView a, QStringView b) const noexcept
{
    return sameName(a, b);
}

void ProfileDocument::buildIndex()
{
    m_index.clear();
    for (size_t b = 1; b < m_blocks.size(); ++b) {
        const Block& block = m_blocks[b];
        const auto [it, first] = m_index.try_emplace(headerName(block.front().text)->toString());
        if (!first)
            continue;
        it->second.block = b;
        for (size_t i = 1; i < block.size(); ++i) {
            if (const auto k = keyLine(block[i].text))
                it->second.keys.try_emplace(k->key.toString(), i);
        }
    }
}

void ProfileDocument::reparse()
{
    *this = parse(toBytes());
}

const ProfileDocument::SectionIndex* ProfileDocument::findSection(const QString& section) const
{
    const auto it = m_index.find(trimmed(section));
    return it == m_index.cend() ? nullptr : &it->second;
}

std::optional<QString> ProfileDocument::lookup(const QString& section, const QString& key) const
{
    // A header "[]" is indexed like any other, but no empty name is ever found.
    if (trimmed(section).isEmpty() || trimmed(key).isEmpty())
        return std::nullopt;
    const SectionIndex* found = findSection(section);
    if (!found)
        return std::nullopt;
    const auto it = found->keys.find(trimmed(key));
    if (it == found->keys.cend())
        return std::nullopt;
    const QString& text = m_blocks[found->block][it->second].text;
    const qsizetype eq = text.indexOf(u'=');
    return stripQuotes(trimmed(QStringView(text).mid(eq + 1))).toString();
}

// The index holds the first header of each name, so a header is listed
// when it is the one the index points to.
QStringList ProfileDocument::sectionNames() const
{
    QStringList names;
    for (size_t b = 1; b < m_blocks.size(); ++b) {
        const auto name = headerName(m_blocks[b].front().text);
        if (!name->isEmpty() && m_index.find(*name)->second.block == b)
            names.append(name->toString());
    }
    return names;
}

QString ProfileDocument::newLineEnding() const
{
    for (const Block& block : m_blocks) {
        for (const Line& line : block) {
            if (!line.ending.isEmpty())
                return line.ending;
        }
    }
    return QStringLiteral("\n");
}

void ProfileDocument::setValues(const std::vector<ProfileEntry>& entries)
{
    for (const ProfileEntry& e : entries)
        setValue(e.section, e.key, e.value);
}

// Keeps the index valid as it goes: a replaced value leaves every line's
// kind and name as it was, and an added key goes into its own section's
// block after every key there, so no line number in the index moves.
void ProfileDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString eol = newLineEnding();
    const QString stored = storedForm(value);
    Line added{trimmed(key).toString() + u'=' + stored, eol};
    // Such a line would start a section of its own; the stores refuse the name.
    const bool addedIsHeader = headerName(added.text).has_value();
    const auto found = m_index.find(trimmed(section));
    if (found != m_index.end()) {
        SectionIndex& index = found->second;
        Block& block = m_blocks[index.block];
        const auto keyIt = index.keys.find(trimmed(key));
        if (keyIt != index.keys.end()) {
            // Keep the key's spelling and the spacing around '='.
            QString& text = block[keyIt->second].text;
            qsizetype valueStart = text.indexOf(u'=') + 1;
            while (valueStart < text.size() && isBlank(text[valueStart]))
                ++valueStart;
            text = text.left(valueStart) + stored;
            return;
        }
        // After the section's last non-empty line, so blank separators stay
        // in front of the next section.
        size_t insertAt = block.size();
        while (insertAt > 1 && trimmed(block[insertAt - 1].text).isEmpty())
            --insertAt;
        if (insertAt == block.size() && block.back().ending.isEmpty())
            block.back().ending = eol;
        block.insert(block.begin() + std::ptrdiff_t(insertAt), std::move(added));
        if (addedIsHeader) {
            reparse();
            return;
        }
        // Any earlier key of the same name lies above the new line and stays first.
        if (const auto k = keyLine(block[insertAt].text))
            index.keys.try_emplace(k->key.toString(), insertAt);
        return;
    }
    if (Block& last = m_blocks.back(); !last.empty()) {
        if (last.back().ending.isEmpty())
            last.back().ending = eol;
        if (!trimmed(last.back().text).isEmpty())
            last.push_back({QString(), eol});
    }
    m_blocks.push_back({{u'[' + trimmed(section).toString() + u']', eol}, std::move(added)});
    if (addedIsHeader) {
        reparse();
        return;
    }
    // Indexed the way a fresh parse would see it.
    const Block& block = m_blocks.back();
    const auto [it, first] = m_index.try_emplace(headerName(block.front().text)->toString());
    if (!first)
        return; // a later section of a name already present is never looked in
    it->second.block = m_blocks.size() - 1;
    if (const auto k = keyLine(block.back().text))
        it->second.keys.try_emplace(k->key.toString(), 1);
}

QByteArray ProfileDocument::toBytes() const
{
    QString text;
    for (const Block& block : m_blocks) {
        for (const Line& line : block) {
            text += line.text;
            text += line.ending;
        }
    }
    QByteArray bytes = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += text.toUtf8();
    return bytes;
}

QString truncateToBuffer(const QString& text, int bufferSize)
{
    if (bufferSize <= 0)
        return QString();
    const qsizetype maxChars = bufferSize - 1;
    qsizetype units = 0;
    qsizetype chars = 0;
    while (units < text.size() && chars < maxChars) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
        ++chars;
    }
    return text.left(units);
}

QString refusedWriteReason(const QString& file, const std::vector<ProfileEntry>& entries)
{
    if (file.isEmpty())
        return writeFailure(file, QStringLiteral("kein Dateiname angegeben"));
    for (const ProfileEntry& e : entries) {
        const QString reason = invalidNameReason(e.section, e.key);
        if (!reason.isEmpty())
            return writeFailure(file, reason);
    }
    return QString();
}

QString writeFailure(const QString& file, const QString& reason)
{
    return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2").arg(file, reason);
}

QString absoluteProfilePath(const QString& file)
{
    if (file.isEmpty())
        return QString();
    // A leading '/' settles it without a file object, which costs more than
    // the rest of a cached lookup.
    if (file.startsWith(u'/') || QFileInfo(file).isAbsolute())
        return QDir::cleanPath(file);
    return QDir::cleanPath(programDirectory() + u'/' + file);
}

} // namespace platform
