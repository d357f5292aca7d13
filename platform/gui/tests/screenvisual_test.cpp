/*
 * Checks the choice of an X visual, the message for a screen that has no usable one, and the
 * arguments that pass the choice on to Qt. No display is needed, because the visuals are constants
 * handed to chooseVisual together with the root visual's id. Its VisualChoice is what the other
 * two steps work from: noVisualText describes it, and QtArguments builds an argument list from it.
 */
#include "platform/gui/screenvisual.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::ScreenVisual;
using platform::VisualChoiceKind;

namespace {

// Visuals as an X server describes them; ids as Xvfb numbers them.
const ScreenVisual pseudo8{0x21, 8, 8, XCB_VISUAL_CLASS_PSEUDO_COLOR, 0, 0, 0};
// After the id come the depth and the bits per pixel, which differ where pixels are padded, then
// the class and the red, green and blue masks. Colour-mapped and grey visuals have no masks, hence
// the zeros.
const ScreenVisual grey8{0x22, 8, 8, XCB_VISUAL_CLASS_GRAY_SCALE, 0, 0, 0};
const ScreenVisual staticGrey8{0x26, 8, 8, XCB_VISUAL_CLASS_STATIC_GRAY, 0, 0, 0};
// The masks have 3, 3 and 2 bits, which together fill the 8 bits of depth.
const ScreenVisual true8{0x24, 8, 8, XCB_VISUAL_CLASS_TRUE_COLOR, 0x7, 0x38, 0xc0};
const ScreenVisual true16{0x31, 16, 16, XCB_VISUAL_CLASS_TRUE_COLOR, 0xf800, 0x7e0, 0x1f};
const ScreenVisual true15{0x32, 15, 16, XCB_VISUAL_CLASS_TRUE_COLOR, 0x7c00, 0x3e0, 0x1f};
const ScreenVisual true24{0x41, 24, 32, XCB_VISUAL_CLASS_TRUE_COLOR, 0xff0000, 0xff00, 0xff};
const ScreenVisual bgr24{0x42, 24, 32, XCB_VISUAL_CLASS_TRUE_COLOR, 0xff, 0xff00, 0xff0000};
// Same colour masks as true24, but with a depth of 32, so 8 bits belong to no colour.
const ScreenVisual argb32{0x51, 32, 32, XCB_VISUAL_CLASS_TRUE_COLOR, 0xff0000, 0xff00, 0xff};
const ScreenVisual staticGrey4{0x61, 4, 8, XCB_VISUAL_CLASS_STATIC_GRAY, 0, 0, 0};

} // namespace

TEST(ScreenVisual, ChoosesAVisualQtDrawsOn)
{
    struct Row {
        const char* name;
        std::vector<ScreenVisual> visuals;
        std::uint32_t root;
        VisualChoiceKind kind;
        std::uint32_t chosen; // for Other and Grey
    };
    // In the row that picks the 24-bit visual, argb32 stands before true24 and is still passed
    // over, so list order alone does not decide. staticGrey8 beside pseudo8 yields None, so 8 bits
    // of static grey do not count as a grey visual to switch to.
    const std::vector<Row> rows = {
        {"24-bit true colour: its own", {true24, argb32}, true24.id, VisualChoiceKind::Default, 0},
        {"24-bit with red and blue swapped: its own", {bgr24}, bgr24.id, VisualChoiceKind::Default, 0},
        {"16-bit true colour: its own", {true16}, true16.id, VisualChoiceKind::Default, 0},
        {"15-bit true colour: its own", {true15}, true15.id, VisualChoiceKind::Default, 0},
        {"8-bit colour map with a grey visual: the greys",
         {pseudo8, grey8, staticGrey8, true8},
         pseudo8.id,
         VisualChoiceKind::Grey,
         grey8.id},
        {"8-bit true colour (3-3-2): the greys", {true8, pseudo8, grey8}, true8.id, VisualChoiceKind::Grey, grey8.id},
        {"8-bit colour map beside a 24-bit visual: the 24 bits",
         {pseudo8, grey8, argb32, true24},
         pseudo8.id,
         VisualChoiceKind::Other,
         true24.id},
        {"8-bit colour map, nothing else", {pseudo8, staticGrey8}, pseudo8.id, VisualChoiceKind::None, 0},
        {"4 bits of grey", {staticGrey4}, staticGrey4.id, VisualChoiceKind::None, 0},
        {"root visual not among them: left to Qt", {pseudo8}, 0x99, VisualChoiceKind::Default, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::VisualChoice choice = platform::chooseVisual(row.visuals, row.root);
        EXPECT_EQ(choice.kind, row.kind);
        // For Default and None the 0 in the table is only a filler, so the id is not compared.
        if (row.kind == VisualChoiceKind::Other || row.kind == VisualChoiceKind::Grey) {
            EXPECT_EQ(choice.visualId, row.chosen);
        }
    }
}

TEST(ScreenVisual, NoVisualIsOneGermanLine)
{
    // With pseudo8 alone the result is None, and the choice must still carry the root visual's
    // depth and class for the text to name them.
    const platform::VisualChoice choice = platform::chooseVisual({pseudo8}, pseudo8.id);
    const std::string text = platform::noVisualText(choice);
    EXPECT_NE(text.find("8 Bit Farbtiefe, PseudoColor"), std::string::npos) << text;
    EXPECT_NE(text.find("kann das Programm nicht zeichnen"), std::string::npos) << text;
    // One newline in all, and it is the last character, so the message is a single complete line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(text.back(), '\n');
}

TEST(ScreenVisual, QtIsToldTheChosenVisual)
{
    char program[] = "ZEB_LOHA";
    char option[] = "--version";
    // Laid out like the argv of main: writable strings with a closing null that the count of 2
    // leaves out.
    char* argv[] = {program, option, nullptr};
    struct Row {
        const char* name;
        platform::VisualChoice choice;
        std::vector<std::string> expected;
    };
    // The option and the id in hexadecimal go right after the program name, before the caller's
    // own options. An empty choice is a Default one and adds nothing.
    const std::vector<Row> rows = {
        {"default visual: as given", {}, {"ZEB_LOHA", "--version"}},
        {"grey visual",
         {VisualChoiceKind::Grey, 0x22, 8, XCB_VISUAL_CLASS_PSEUDO_COLOR},
         {"ZEB_LOHA", "-visual", "0x22", "--version"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::QtArguments arguments(2, argv, row.choice);
        // Copied into strings so that the comparison looks at the text and not at pointers.
        std::vector<std::string> got(arguments.argv(), arguments.argv() + arguments.argc());
        EXPECT_EQ(got, row.expected);
        // The closing null must also be there when the list has grown from 2 to 4 entries.
        EXPECT_EQ(arguments.argv()[arguments.argc()], nullptr);
    }
}
