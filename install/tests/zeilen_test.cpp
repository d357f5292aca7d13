#include "install/zeilen.h"

#include <gtest/gtest.h>

using namespace installer;

namespace {

struct Saeuberung {
    const char* name;
    const char* roh;
    const char* erwartet;
};

TEST(Zeilen, Saeuberung)
{
    const Saeuberung faelle[] = {
        {"blanks and tabs go", "CO PY\t= x", "COPY=x"},
        {"kept punctuation", "#+,-./:=@\\_|", "#+,-./:=@\\_|"},
        {"dropped punctuation", "!$%&'()*;<>?[]^`{}~", ""},
        {"quotes keep everything inside", "a \"b c!\" d", "a\"b c!\"d"},
        {"umlauts dropped outside quotes", "Gr\u00fc\u00dfe", "Gre"},
        {"case kept", "Copy", "Copy"},
        {"remark with a semicolon is the command", "; COPY=x", "COPY=x"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(saeubere(QString::fromUtf8(f.roh)), QString::fromUtf8(f.erwartet));
    }
}

} // namespace
