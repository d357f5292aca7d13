// Decoding of stored text files, checked against hand-written code points.

#include "platform/profile.h"
#include "platform/profiledocument.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeText, TakesUtf8AndFallsBackToWindows1252LineByLine)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        std::u16string expected;
    };
    // In a new row, mind that a hex escape swallows every hex digit after it: a byte followed by a
    // letter from a to f needs the literal split in two. In the mixed row, the lone E4 makes the
    // whole first line Windows-1252, so its valid pair C3 A4 becomes two characters, while the
    // pair C3 BC in the next line still gives one ü.
    const Row rows[] = {
        {"plain ASCII", "Name=x", u"Name=x"},
        {"UTF-8 umlaut", "\xC3\xA4", u"\u00E4"},
        {"UTF-8 outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"byte order mark dropped", "\xEF\xBB\xBFx", u"x"},
        {"byte order mark before Windows-1252 bytes", "\xEF\xBB\xBF[User]J\xE4ger", u"[User]J\u00E4ger"},
        {"a lone E4 is Windows-1252", "J\xE4ger", u"J\u00E4ger"},
        {"Windows-1252 euro, quotes and dash", "\x80\x84\x93\x96", u"\u20AC\u201E\u201C\u2013"},
        {"Windows-1252 undefined byte kept as control", "\x81", u"\u0081"},
        {"one bad byte turns only its own line to Windows-1252", "\xC3\xA4 \xE4\nJ\xC3\xBCrgen",
         u"\u00C3\u00A4 \u00E4\nJ\u00FCrgen"},
        {"each line on its own, whatever ends it", "J\xC3\xBCrgen\r\nK\xF6ln\rGro\xC3\x9F\n\xE4",
         u"J\u00FCrgen\r\nK\u00F6ln\rGro\u00DF\n\u00E4"},
        {"UTF-8 cut in the middle of a character", "a\xC3", u"a\u00C3"},
        {"empty file", "", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::decodeText(row.bytes), QString::fromStdU16String(row.expected));
    }
}

// A document kept in the cache after a write is read through the index it
// updated in place; it must answer as the same text parsed afresh would,
// and names must match case-blind beyond ASCII.
TEST(ProfileDocument, AnEditedDocumentReadsAsItsTextParsedAgain)
{
    using platform::ProfileDocument;
    struct Probe {
        QString section;
        QString key;
    };
    struct Row {
        const char* name;
        QByteArray before;
        std::vector<platform::ProfileEntry> writes;
        std::vector<Probe> probes;
    };
    const Row rows[] = {
        {"a key added to a first section moves the later ones",
         "[A]\nx=1\n\n[B]\ny=2\n[C]\nz=3\n",
         {{"A", "neu", "n"}, {"A", "noch", "m"}},
         {{"A", "neu"}, {"A", "noch"}, {"B", "y"}, {"C", "z"}, {"A", "x"}}},
        {"a key added to the first of two equal sections stays the one seen",
         "[A]\nx=1\n[B]\ny=2\n[a]\nneu=spaet\n",
         {{"A", "neu", "frueh"}},
         {{"A", "neu"}, {"B", "y"}, {"a", "x"}}},
        {"a key written twice keeps the first line",
         "[A]\nk=1\nK=2\n",
         {{"A", "k", "3"}, {"A", "K", "4"}},
         {{"A", "k"}, {"A", "K"}}},
        {"a new section and its keys, then an earlier insertion",
         "[A]\nx=1\n",
         {{"Neu", "a", "1"}, {"Neu", "b", "2"}, {"A", "y", "3"}, {"Neu", "a", "5"}},
         {{"Neu", "a"}, {"Neu", "b"}, {"A", "y"}, {"A", "x"}}},
        {"keys above the first section are no keys",
         "k=frei\n[A]\nk=1\n",
         {{"A", "k", "2"}, {"B", "k", "3"}},
         {{"A", "k"}, {"B", "k"}}},
        {"insertion before trailing blank lines and comments",
         "[A]\nx=1\n\n; Kommentar\n\n[B]\ny=2",
         {{"A", "z", "3"}, {"B", "w", "4"}},
         {{"A", "z"}, {"B", "w"}, {"A", "x"}, {"B", "y"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // doc goes through the in-place update, while fresh is built from the bytes doc would
        // save, so any difference between them lies in the index and not in the text.
        ProfileDocument doc = ProfileDocument::parse(row.before);
        doc.setValues(row.writes);
        const ProfileDocument fresh = ProfileDocument::parse(doc.toBytes());
        for (const Probe& p : row.probes) {
            SCOPED_TRACE((p.section + u'/' + p.key).toStdString());
            EXPECT_EQ(doc.lookup(p.section, p.key), fresh.lookup(p.section, p.key));
            // Two missing values would also compare equal, so each probe must name a key that
            // exists after the writes.
            EXPECT_TRUE(doc.lookup(p.section, p.key).has_value());
        }
    }

    struct NameRow {
        const char* name;
        QString section;
        QString key;
        std::optional<QString> expected;
    };
    // The letter U+10400 takes two UTF-16 units, so matching it with its small form U+10428 needs
    // folding by pair, not by unit. The key with an x behind it is there to show that a common
    // beginning is not enough for a match.
    const ProfileDocument names = ProfileDocument::parse(
        QStringLiteral("[Ärger]\nstraße=1\nk=kelvin\n\U00010400=deseret\n\U00010400x=x\n").toUtf8());
    // Matching replaces one character by one character: ß matches only itself here and never the
    // two letters ss. An expected nullopt stands for no such key, which differs from a key with an
    // empty value.
    const NameRow nameRows[] = {
        {"umlaut in another case", QStringLiteral("äRGER"), QStringLiteral("STRAßE"), QStringLiteral("1")},
        {"the Kelvin sign folds to k", QStringLiteral("ärger"), QStringLiteral("\u212A"), QStringLiteral("kelvin")},
        {"a pair outside the BMP in another case", QStringLiteral("ÄRGER"), QStringLiteral("\U00010428"),
         QStringLiteral("deseret")},
        {"a longer name is another name", QStringLiteral("ÄRGER"), QStringLiteral("\U00010428xy"), std::nullopt},
        {"ß is not ss for a name", QStringLiteral("ärger"), QStringLiteral("strasse"), std::nullopt},
    };
    for (const NameRow& row : nameRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(names.lookup(row.section, row.key), row.expected);
    }
}

} // namespace
