// Decoding of stored text files, checked against hand-written code points.

#include "platform/profile.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeText, TakesUtf8AndFallsBackToWindows1252) {
    struct Row {
        const char* name;
        QByteArray bytes;
        std::u16string expected;
    };
    const Row rows[] = {
        {"plain ASCII", "Name=x", u"Name=x"},
        {"UTF-8 umlaut", "\xC3\xA4", u"\u00E4"},
        {"UTF-8 outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"byte order mark dropped", "\xEF\xBB\xBFx", u"x"},
        {"a lone E4 is Windows-1252", "J\xE4ger", u"J\u00E4ger"},
        {"Windows-1252 euro, quotes and dash", "\x80\x84\x93\x96", u"\u20AC\u201E\u201C\u2013"},
        {"Windows-1252 undefined byte kept as control", "\x81", u"\u0081"},
        {"one bad byte turns the whole file to Windows-1252", "\xC3\xA4 \xE4", u"\u00C3\u00A4 \u00E4"},
        {"UTF-8 cut in the middle of a character", "a\xC3", u"a\u00C3"},
        {"empty file", "", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::decodeText(row.bytes), QString::fromStdU16String(row.expected));
    }
}

} // namespace
