// Reading Program Manager's command language.

#include "install/menue/progman.h"

#include <gtest/gtest.h>

using installer::DdeBefehl;
using installer::zerlegeDdeBefehle;

namespace {

TEST(DdeBefehle, Gelesen)
{
    const struct {
        const char* name;
        QString text;
        QList<DdeBefehl> befehle;
    } faelle[] = {
        {"one command", "[CreateGroup(Z.E.B.)]", {{"CreateGroup", {"Z.E.B."}}}},
        {"several in one string",
         "[CreateGroup(ZEB)][ShowGroup(ZEB,1)]",
         {{"CreateGroup", {"ZEB"}}, {"ShowGroup", {"ZEB", "1"}}}},
        {"blanks between and inside are dropped",
         "  [ AddItem ( C:\\ZEB\\X.EXE , Titel ) ]  [Reload()] ",
         {{"AddItem", {"C:\\ZEB\\X.EXE", "Titel"}}, {"Reload", {}}}},
        {"a quoted argument keeps commas, brackets and blanks",
         "[AddItem(C:\\ZEB\\X.EXE,\" Z.E.B. - Lockerhand, (neu) [1] \")]",
         {{"AddItem", {"C:\\ZEB\\X.EXE", " Z.E.B. - Lockerhand, (neu) [1] "}}}},
        {"blanks inside an unquoted argument stay",
         "[CreateGroup(Z.E.B. Lockerhand)]",
         {{"CreateGroup", {"Z.E.B. Lockerhand"}}}},
        {"empty arguments keep their place",
         "[AddItem(C:\\X.EXE,,,,1,2,C:\\)]",
         {{"AddItem", {"C:\\X.EXE", "", "", "", "1", "2", "C:\\"}}}},
        {"no parentheses: no arguments", "[ExitProgman]", {{"ExitProgman", {}}}},
        {"umlauts as written", "[CreateGroup(\"Übungen für Hände\")]", {{"CreateGroup", {"Übungen für Hände"}}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto z = zerlegeDdeBefehle(f.text);
        EXPECT_TRUE(z.ok()) << z.fehler.toStdString();
        EXPECT_EQ(z.befehle, f.befehle);
    }
}

TEST(DdeBefehle, Verworfen)
{
    // stelle is the offset where reading stopped, and it ends up in ProgrammManager's error text.
    // A missing closing bracket is reported at the end of the string, 17; an unclosed quote at 14,
    // the first character after the quote at 13; junk after a quoted argument at the junk itself,
    // the B at 16.
    const struct {
        const char* name;
        QString text;
        qsizetype stelle;
    } faelle[] = {
        {"empty", "", 0},
        {"text outside brackets", "CreateGroup(ZEB)", 0},
        {"text between commands", "[Reload()] x [Reload()]", 11},
        {"closing bracket missing", "[CreateGroup(ZEB)", 17},
        {"closing parenthesis missing", "[CreateGroup(ZEB]", 16},
        {"quote never closed", "[CreateGroup(\"ZEB)]", 14},
        {"no command name", "[(ZEB)]", 1},
        {"junk after a quoted argument", "[CreateGroup(\"A\"B)]", 16},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto z = zerlegeDdeBefehle(f.text);
        // ProgrammManager checks ok() before it runs the list, so both a failed result and an
        // empty list are required here.
        EXPECT_FALSE(z.ok());
        // A broken string is never carried out in part.
        EXPECT_TRUE(z.befehle.isEmpty());
        EXPECT_EQ(z.stelle, f.stelle);
    }
}

} // namespace
