/*
 * Runs the help text parser on small texts held in tables, then the loader on files written to a
 * temporary folder, and finally checks the shipped help file itself. The parser does not give up
 * on bad input: it returns the topics it could read together with a list of problems, and most
 * tests compare both. Topics are looked up by their context number and consist of paragraphs,
 * which are running text, list items, pictures or blocks of lines kept as written. The last test
 * also reads an example out of the help text and compares it with the shipped exercise catalogue.
 */
#include "platform/gui/helpfile.h"
#include "platform/profiledocument.h"
#include "platform/userfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using platform::HelpDocument;
using platform::HelpFileStatus;
using platform::HelpSpan;
using platform::parseHelpText;

namespace platform {
// GoogleTest finds this function through the namespace of HelpSpan, so it has to stand in
// platform. With it a failed comparison of span lists shows text and target instead of raw bytes.
void PrintTo(const HelpSpan& span, std::ostream* os)
{
    *os << '{' << span.text.toStdString() << ", " << span.target << '}';
}
} // namespace platform

namespace {

// Gives a marker text for a missing topic or paragraph, so that a gap shows up as a failed
// comparison and not as a crash. Paragraphs count from 0.
QString topicLine(const HelpDocument& doc, int context, int paragraph)
{
    const platform::HelpTopic* t = doc.topic(context);
    if (!t || paragraph >= t->paragraphs.size())
        return QStringLiteral("<fehlt>");
    return t->paragraphs.at(paragraph).plainText();
}

} // namespace

TEST(HelpFileParse, TopicsTitlesAndParagraphs)
{
    // The first line, with a blank after its #, is a comment and no problem even before the first
    // topic. The second heading has extra blanks around its title and ends in \r\n; neither may
    // end up in the title.
    const HelpDocument doc = parseHelpText(QStringLiteral("# Kommentar\n"
                                                          "#THEMA 100 Das Hauptfenster\n"
                                                          "Erste Zeile\n"
                                                          "  zweite Zeile\n"
                                                          "\n"
                                                          "Neuer Absatz\n"
                                                          "- Punkt eins\n"
                                                          "- Punkt zwei\n"
                                                          "  geht weiter\n"
                                                          "#THEMA 210   Persönliche Daten  \r\n"
                                                          "Größe, Übung, Maß: ß\r\n"),
                                           QStringLiteral("t.hlp"));

    EXPECT_TRUE(doc.problems.isEmpty()) << doc.problems.join('\n').toStdString();
    ASSERT_EQ(doc.topics.size(), 2);
    EXPECT_EQ(doc.topics[0].context, 100);
    EXPECT_EQ(doc.topics[0].title, QStringLiteral("Das Hauptfenster"));
    EXPECT_EQ(doc.topics[1].title, QStringLiteral("Persönliche Daten"));

    const auto& p = doc.topics[0].paragraphs;
    // Lines that follow each other join with one blank, their indent removed, until an empty line
    // or a "- " starts something new. So the first two lines make p[0], the line after the gap
    // p[1], the first bullet p[2], and the second bullet with its indented line p[3].
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(p[0].plainText(), QStringLiteral("Erste Zeile zweite Zeile"));
    EXPECT_FALSE(p[0].listItem);
    EXPECT_EQ(p[1].plainText(), QStringLiteral("Neuer Absatz"));
    EXPECT_TRUE(p[2].listItem);
    EXPECT_EQ(p[3].plainText(), QStringLiteral("Punkt zwei geht weiter"));
    // This line ended in \r\n as well, so the match also shows that no \r is left in the text.
    EXPECT_EQ(topicLine(doc, 210, 0), QStringLiteral("Größe, Übung, Maß: ß"));
}

TEST(HelpFileParse, Links)
{
    struct Row {
        const char* name;
        const char* line;
        // A target of 0 marks plain text, any other number the topic that the link leads to.
        QList<HelpSpan> spans;
        int problems;
    };
    // Whatever does not become a link is merged with the text around it: "Zu [[999|Nirgendwo]]
    // gehen" yields one span, not three. An unknown topic loses its brackets if it has a link
    // text, while malformed links stay exactly as typed. Both count as a problem; stray single or
    // closing brackets do not.
    const QList<Row> rows = {
        {"link with its own text",
         "Siehe [[215|die Einstellungen]].",
         {{"Siehe ", 0}, {"die Einstellungen", 215}, {".", 0}},
         0},
        {"bare number takes the target's title", "[[215]]", {{"Einstellungen", 215}}, 0},
        {"blanks around the parts", "[[ 215 | hier ]]", {{"hier", 215}}, 0},
        {"two links in a line", "[[100|A]] und [[215|B]]", {{"A", 100}, {" und ", 0}, {"B", 215}}, 0},
        {"unknown topic becomes plain text", "Zu [[999|Nirgendwo]] gehen", {{"Zu Nirgendwo gehen", 0}}, 1},
        {"unknown bare number keeps its brackets", "[[999]]", {{"[[999]]", 0}}, 1},
        {"not a number stays literal", "[[abc|x]] y", {{"[[abc|x]] y", 0}}, 1},
        {"empty link text stays literal", "[[215|]]", {{"[[215|]]", 0}}, 1},
        {"negative number stays literal", "[[-5|x]]", {{"[[-5|x]]", 0}}, 1},
        {"unclosed link stays literal", "a [[215|b", {{"a [[215|b", 0}}, 1},
        {"single brackets are just text", "[a] ]] [", {{"[a] ]] [", 0}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The tested line sits in topic 100, and topics 100 and 215 are the ones that exist; 999
        // is therefore unknown. Topic 215 comes after the line, so a bare [[215]] can get its
        // title only if the parser also knows headings further down.
        const HelpDocument doc = parseHelpText(
            QStringLiteral("#THEMA 100 Start\n%1\n#THEMA 215 Einstellungen\nText\n").arg(QString::fromUtf8(row.line)),
            QStringLiteral("t.hlp"));
        ASSERT_NE(doc.topic(100), nullptr);
        ASSERT_EQ(doc.topic(100)->paragraphs.size(), 1);
        EXPECT_EQ(doc.topic(100)->paragraphs[0].spans, row.spans);
        EXPECT_EQ(doc.problems.size(), row.problems) << doc.problems.join('\n').toStdString();
    }
}

// Each row has one mistake and must yield exactly one problem. The word "weg" marks text under a
// refused heading, which has to vanish with that heading and must not land in the topic before it.
TEST(HelpFileParse, BadLines)
{
    struct Row {
        const char* name;
        const char* text;
        QList<int> contexts;   // topics that survive
        const char* problemAt; // the line number the problem names
        const char* firstText; // text of the first surviving topic
    };
    const QList<Row> rows = {
        {"text before the first topic is dropped", "Vorwort\nmehr\n#THEMA 1 Eins\nText\n", {1}, "t.hlp:1:", "Text"},
        {"number missing", "#THEMA\nweg\n#THEMA 1 Eins\nText\n", {1}, "t.hlp:1:", "Text"},
        {"number not numeric, its text does not leak",
         "#THEMA 1 Eins\nText\n#THEMA x1 Zwei\nweg\n",
         {1},
         "t.hlp:3:",
         "Text"},
        {"number zero", "#THEMA 0 Null\nweg\n#THEMA 1 Eins\nText\n", {1}, "t.hlp:1:", "Text"},
        {"number too large", "#THEMA 99999999999 Gross\nweg\n#THEMA 1 Eins\nText\n", {1}, "t.hlp:1:", "Text"},
        {"title missing", "#THEMA 5\nweg\n#THEMA 1 Eins\nText\n", {1}, "t.hlp:1:", "Text"},
        {"duplicate number keeps the first", "#THEMA 1 Eins\nText\n#THEMA 1 Doppelt\nweg\n", {1}, "t.hlp:3:", "Text"},
        {"unknown directive is skipped", "#THEMA 1 Eins\n#FETT x\nText\n", {1}, "t.hlp:2:", "Text"},
        {"a picture line glued to its name is an unknown directive",
         "#THEMA 1 Eins\n#BILDx.png\nText\n",
         {1},
         "t.hlp:2:",
         "Text"},
        {"directive glued to its number", "#THEMA1 Eins\nweg\n#THEMA 2 Zwei\nText\n", {2}, "t.hlp:1:", "Text"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HelpDocument doc = parseHelpText(QString::fromUtf8(row.text), QStringLiteral("t.hlp"));
        QList<int> contexts;
        for (const auto& t : doc.topics)
            contexts << t.context;
        EXPECT_EQ(contexts, row.contexts);
        // Must stop the test on a mismatch, since problems[0] is read next.
        ASSERT_EQ(doc.problems.size(), 1) << doc.problems.join('\n').toStdString();
        EXPECT_TRUE(doc.problems[0].startsWith(QString::fromUtf8(row.problemAt))) << doc.problems[0].toStdString();
        ASSERT_FALSE(doc.topics.isEmpty());
        // Exactly one paragraph, so dropped text cannot hide in a second one.
        ASSERT_EQ(doc.topics[0].paragraphs.size(), 1);
        EXPECT_EQ(doc.topics[0].paragraphs[0].plainText(), QString::fromUtf8(row.firstText));
    }
}

TEST(HelpFileParse, Pictures)
{
    struct Row {
        const char* name;
        const char* text;
        // images and texts run in step, one entry per paragraph. A picture is a paragraph of its
        // own, with its caption as the text.
        QStringList images; // image name per paragraph, empty for text
        QStringList texts;  // plain text per paragraph (a picture's caption)
        int problems;
    };
    // A refused picture adds a problem and no paragraph. Names must be relative, with forward
    // slashes, without ".." or a part that starts with a dot; the ending may be in capitals, as in
    // a.PNG. The umlaut row splits its literal because a hex escape takes in all hex digits that
    // follow, and the b of "bung" is one.
    const QList<Row> rows = {
        {"picture with caption between paragraphs",
         "Oben\n#BILD hilfe/fenster.png Das Fenster\nUnten\n",
         {"", "hilfe/fenster.png", ""},
         {"Oben", "Das Fenster", "Unten"},
         0},
        {"picture without caption", "#BILD a.png\n", {"a.png"}, {""}, 0},
        {"a picture ends the running paragraph",
         "eins\n#BILD a.PNG\nzwei\n",
         {"", "a.PNG", ""},
         {"eins", "", "zwei"},
         0},
        {"caption with a link", "#BILD b.bmp Siehe [[1|Eins]]\n", {"b.bmp"}, {"Siehe Eins"}, 0},
        {"a list ends at a picture", "- Punkt\n#BILD c.jpg\n", {"", "c.jpg"}, {"Punkt", ""}, 0},
        {"no name", "Text\n#BILD\n", {""}, {"Text"}, 1},
        {"parent folder", "#BILD ../geheim.png\n", {}, {}, 1},
        {"absolute path", "#BILD /etc/bild.png\n", {}, {}, 1},
        {"backslash", "#BILD hilfe\\a.png\n", {}, {}, 1},
        {"hidden folder part", "#BILD hilfe/.a.png\n", {}, {}, 1},
        {"not a picture type", "#BILD a.svg\n", {}, {}, 1},
        {"umlaut in the name",
         "#BILD \xC3\x9C"
         "bung.png\n",
         {},
         {},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HelpDocument doc =
            parseHelpText(QStringLiteral("#THEMA 1 Eins\n") + QString::fromUtf8(row.text), QStringLiteral("t.hlp"));
        ASSERT_NE(doc.topic(1), nullptr);
        QStringList images, texts;
        for (const auto& p : doc.topic(1)->paragraphs) {
            // QString compares null and empty as equal, so either will do for a text paragraph.
            images << p.image;
            texts << p.plainText();
        }
        EXPECT_EQ(images, row.images);
        EXPECT_EQ(texts, row.texts);
        EXPECT_EQ(doc.problems.size(), row.problems) << doc.problems.join('\n').toStdString();
    }
    // Before the first topic a picture is reported like text.
    const HelpDocument before = parseHelpText(QStringLiteral("#BILD a.png\n#THEMA 1 Eins\n"), QStringLiteral("t.hlp"));
    ASSERT_EQ(before.problems.size(), 1);
    EXPECT_TRUE(before.problems[0].startsWith(QStringLiteral("t.hlp:1:")));
}

TEST(HelpFileParse, LinesAsWritten)
{
    struct Row {
        const char* name;
        const char* text;          // after "#THEMA 1 Eins"
        // Running text has an empty list here, so {{}} stands for one ordinary paragraph, not for
        // an empty block.
        QList<QStringList> blocks; // the lines of each paragraph, empty for running text
        QStringList texts;         // plain text per paragraph
        int problems;
    };
    // Inside a block nothing is interpreted: blanks at both ends, an empty line, bullets, # and [[
    // ]] all stay, and plainText() joins the lines with \n. A block that lacks #ENDE keeps its
    // lines and adds one problem, whether the next #THEMA or the end of the text closes it.
    // #ZEILEN and #ENDE allow blanks after them but nothing else.
    const QList<Row> rows = {
        {"lines, blanks and markup stay as written",
         "#ZEILEN\n[Gruppe]\n  Name = x  \n\n- kein Punkt\n# kein Kommentar\n[[2|kein Verweis]]\n#ENDE\n",
         {{"[Gruppe]", "  Name = x  ", "", "- kein Punkt", "# kein Kommentar", "[[2|kein Verweis]]"}},
         {"[Gruppe]\n  Name = x  \n\n- kein Punkt\n# kein Kommentar\n[[2|kein Verweis]]"},
         0},
        {"a block ends the running paragraph and list, text after it starts anew",
         "Text\n- Punkt\n#ZEILEN\na=1\n#ENDE\nweiter\n",
         {{}, {}, {"a=1"}, {}},
         {"Text", "Punkt", "a=1", "weiter"},
         0},
        {"blanks after the directives", "#ZEILEN  \na=1\n#ENDE \t\n", {{"a=1"}}, {"a=1"}, 0},
        {"an empty block shows nothing", "#ZEILEN\n#ENDE\nText\n", {{}}, {"Text"}, 0},
        {"a block without #ENDE ends at the next topic", "#ZEILEN\na=1\n#THEMA 2 Zwei\nText\n", {{"a=1"}}, {"a=1"}, 1},
        {"a block without #ENDE ends with the file", "#ZEILEN\na=1\nb=2", {{"a=1", "b=2"}}, {"a=1\nb=2"}, 1},
        {"#ENDE without a block is an unknown directive", "Text\n#ENDE\n", {{}}, {"Text"}, 1},
        {"a directive with more on its line is an unknown one", "#ZEILEN a\nText\n", {{}}, {"Text"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HelpDocument doc =
            parseHelpText(QStringLiteral("#THEMA 1 Eins\n") + QString::fromUtf8(row.text), QStringLiteral("t.hlp"));
        ASSERT_NE(doc.topic(1), nullptr);
        QList<QStringList> blocks;
        QStringList texts;
        for (const auto& p : doc.topic(1)->paragraphs) {
            blocks << p.lines;
            texts << p.plainText();
        }
        EXPECT_EQ(blocks, row.blocks);
        EXPECT_EQ(texts, row.texts);
        EXPECT_EQ(doc.problems.size(), row.problems) << doc.problems.join('\n').toStdString();
    }
    // Before the first topic a block is reported once, its lines with it.
    const HelpDocument before =
        parseHelpText(QStringLiteral("#ZEILEN\na=1\nb=2\n#ENDE\n#THEMA 1 Eins\n"), QStringLiteral("t.hlp"));
    ASSERT_EQ(before.problems.size(), 1) << before.problems.join('\n').toStdString();
    EXPECT_TRUE(before.problems[0].startsWith(QStringLiteral("t.hlp:1:")));
    // The dropped lines must not turn up in the topic that follows them.
    EXPECT_TRUE(before.topic(1)->paragraphs.isEmpty());
}

TEST(HelpFileParse, MarkupIsKeptAsText)
{
    // The parser neither reads nor escapes HTML: tags and &amp; come out letter for letter, in the
    // title as in the text. Code that shows them as rich text has to escape them itself.
    const HelpDocument doc = parseHelpText(
        QStringLiteral("#THEMA 7 <b>Fett</b> & Co\n<script>alert(1)</script> &amp; <a href=\"x\">y</a>\n"),
        QStringLiteral("t.hlp"));
    ASSERT_NE(doc.topic(7), nullptr);
    EXPECT_EQ(doc.topic(7)->title, QStringLiteral("<b>Fett</b> & Co"));
    EXPECT_EQ(topicLine(doc, 7, 0), QStringLiteral("<script>alert(1)</script> &amp; <a href=\"x\">y</a>"));
}

TEST(HelpFileLoad, FilesOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes one file and returns its full path, so the files come into being while the table
    // below is built. f closes at the end of the call, which puts the bytes on disk before the
    // loader runs. EXPECT is used because ASSERT cannot return from a function that has a result.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    struct Row {
        const char* name;
        QString path;
        HelpFileStatus status;
        QString title;
    };
    // In the third row the byte DC would open a two-byte UTF-8 sequence, but the b after it (62)
    // cannot continue one, so the file is read as Windows-1252. There DC is Ü, DF is ß and 96 is a
    // dash; in Latin-1 96 would be a control character. The byte order mark has to go before
    // parsing, or the line would not begin with #.
    const QList<Row> rows = {
        {"utf-8 with umlauts", write("a.hlp", "#THEMA 1 Übungen für Schultern\nText\n"), HelpFileStatus::Ok,
         QStringLiteral("Übungen für Schultern")},
        {"byte order mark", write("b.hlp", "\xEF\xBB\xBF#THEMA 1 Größe\n"), HelpFileStatus::Ok,
         QStringLiteral("Größe")},
        {"windows-1252 fallback",
         write("c.hlp", "#THEMA 1 \xDC"
                        "bung \x96 gro\xDF\n"),
         HelpFileStatus::Ok, QStringLiteral("Übung – groß")},
        // A Windows-1252 letter at the very end looks like the start of a
        // UTF-8 sequence; it must not be dropped as an unfinished one.
        {"windows-1252 letter ending the file", write("d.hlp", "#THEMA 1 Gro\xDF"), HelpFileStatus::Ok,
         QStringLiteral("Groß")},
        {"missing file", dir.filePath("fehlt.hlp"), HelpFileStatus::Missing, QString()},
        {"a folder is not readable", dir.path(), HelpFileStatus::Unreadable, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::HelpFileLoad load = platform::loadHelpFile(row.path);
        EXPECT_EQ(load.status, row.status);
        // Files that cannot be loaded are checked by status alone; their title in the table is
        // empty.
        if (row.status == HelpFileStatus::Ok) {
            ASSERT_EQ(load.document.topics.size(), 1);
            EXPECT_EQ(load.document.topics[0].title, row.title);
        }
    }
}

// The shipped help file must parse cleanly and offer every context the
// program asks for, with no dangling links.
TEST(HelpFileLoad, ShippedFile)
{
    // The macro must expand to a string literal, as QStringLiteral takes nothing else.
    const platform::HelpFileLoad load = platform::loadHelpFile(QStringLiteral(ZEB_HELP_FILE));
    ASSERT_EQ(load.status, HelpFileStatus::Ok);
    EXPECT_TRUE(load.document.problems.isEmpty()) << load.document.problems.join('\n').toStdString();
    // This list is kept by hand, so a context added to the program has to be added here too.
    for (int context : {100, 210, 215, 225, 235}) {
        SCOPED_TRACE(context);
        const platform::HelpTopic* t = load.document.topic(context);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->paragraphs.isEmpty());
        // Each window's topic shows a picture of that window.
        EXPECT_TRUE(std::any_of(t->paragraphs.begin(), t->paragraphs.end(),
                                [](const platform::HelpParagraph& p) { return !p.image.isEmpty(); }));
    }
    // Looks at titles only, and with capitals as written; the word may still occur in the text of
    // a topic.
    for (const auto& t : load.document.topics)
        EXPECT_FALSE(t.title.contains(QStringLiteral("Windows"))) << t.title.toStdString();
}

// The guide to own exercises: its catalogue lines are lines to copy, never
// bullets run into the prose; the group of its second example, pasted into
// a catalogue, reads as a group of shipped exercises with their own
// descriptions and pictures; and it names where the user's own catalogue
// lies when the program is installed for everyone.
TEST(HelpFileLoad, ShippedGuideToOwnExercises)
{
    const platform::HelpFileLoad load = platform::loadHelpFile(QStringLiteral(ZEB_HELP_FILE));
    const platform::HelpTopic* guide = load.document.topic(340);
    ASSERT_NE(guide, nullptr);
    QString text;
    QStringList group;
    for (const auto& p : guide->paragraphs) {
        // Any bullet with an equals sign counts as a catalogue line, so ordinary bullets in this
        // topic cannot contain one either.
        EXPECT_FALSE(p.listItem && p.plainText().contains(u'='))
            << "a catalogue line as a bullet: " << p.plainText().toStdString();
        text += p.plainText() + u'\n';
        // value(0) gives an empty string for paragraphs without lines, where at(0) would be out of
        // range.
        if (p.lines.value(0) == QStringLiteral("[Meine Übungen]"))
            group = p.lines;
    }
    // The folder name comes from the constant, so the guide's text has to change along with it.
    EXPECT_TRUE(
        text.contains(QStringLiteral("~/.config/%1/UEBUNG.INI").arg(QLatin1String(platform::kConfigFolderName))))
        << text.toStdString();

    ASSERT_FALSE(group.isEmpty()) << "no example group to copy";
    // The lines are joined as a user would paste them and go through the same parser as the
    // shipped catalogue.
    const auto pasted = platform::ProfileDocument::parse(group.join(u'\n').toUtf8());
    QFile shippedFile(QStringLiteral(ZEB_SHIPPED_CATALOGUE_FILE));
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    const auto shipped = platform::ProfileDocument::parse(shippedFile.readAll());
    // A missing or non-numeric Anzahl becomes 0 and fails the next check, so the loop below cannot
    // pass by doing nothing.
    const int count = pasted.lookup(QStringLiteral("Meine Übungen"), QStringLiteral("Anzahl")).value_or("0").toInt();
    ASSERT_GT(count, 0);
    const auto dataKey = [](int nr, const char* suffix) {
        // The number is padded to two digits with zeros: 1 and "TXT" give Data01TXT, 12 and "BMP"
        // give Data12BMP.
        return QStringLiteral("Data%1%2").arg(nr, 2, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
    };
    for (int nr = 1; nr <= count; ++nr) {
        const auto txt = pasted.lookup(QStringLiteral("Meine Übungen"), dataKey(nr, "TXT"));
        const auto bmp = pasted.lookup(QStringLiteral("Meine Übungen"), dataKey(nr, "BMP"));
        SCOPED_TRACE(txt.value_or("<kein TXT>").toStdString());
        // Both must be there. Two absent entries would compare equal below, and any unused number
        // in the shipped catalogue would then pass for a match.
        ASSERT_TRUE(txt && bmp);
        // The same description with the same pictures somewhere in the shipped catalogue.
        bool found = false;
        // Text and pictures must match under the same number of the same section, but that number
        // may differ from nr. Numbers run to 99, the most that two digits hold.
        for (const QString& section : shipped.sectionNames()) {
            for (int n = 1; n <= 99 && !found; ++n)
                found = shipped.lookup(section, dataKey(n, "TXT")) == txt &&
                        shipped.lookup(section, dataKey(n, "BMP")) == bmp;
        }
        EXPECT_TRUE(found);
    }
}
