/*
 * Runs short scripts through the header pass and checks what it leaves behind. Each row of the
 * table gets a medium of its own, its script is read by kopfpass(), and the row's check then sees
 * both the returned Kopfdaten and the medium. Directives that set a value show up in the former,
 * those that act on the screen in the latter's recorded boxes and events. A second test checks
 * that the language read there changes the run's texts.
 */
#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

#include <functional>

using namespace installer;
using installer::test::Ereignis;
using installer::test::Testmedium;

namespace {

// pruefe takes the medium beside the data because some directives, such as #DELAY or #DRAW, are
// checked only by the events they raise.
struct Fall {
    const char* name;
    const char* skript;
    std::function<void(const Kopfdaten&, const Testmedium&)> pruefe;
};

TEST(Kopfpass, Direktiven)
{
    // In the scripts "\n" separates two lines, while "\\n" reaches the parser as a backslash and a
    // letter.
    const Fall faelle[] = {
        {"start values", "",
         [](const Kopfdaten& k, const Testmedium&) {
             // An empty script sets nothing, so these are the values a run has before the first
             // directive. Other rows rely on them: a rejected #POSX must leave 100, a rejected
             // EDITBACK 0xFFFF00.
             EXPECT_EQ(k.zielverzeichnis, QStringLiteral("C:\\WINDOWS"));
             EXPECT_EQ(k.posX, 100);
             EXPECT_EQ(k.posY, 100);
             EXPECT_EQ(k.vorlage, QStringLiteral("INSTALL"));
             EXPECT_EQ(k.sprache, 0);
             EXPECT_EQ(k.editHintergrund.wert, 0xFFFF00u);
             EXPECT_EQ(k.titelFarbe.rot(), 255);
         }},
        {"#TITEL keeps case and blanks", "#TITEL =  Z.E.B. - Lockerhand ",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.titel, QStringLiteral("Z.E.B. - Lockerhand")); }},
        {"#SUBTITEL turns \\n and \\N into CR LF", "#SUBTITEL=Eins\\nZwei\\NDrei",
         [](const Kopfdaten& k, const Testmedium&) {
             // Both spellings of the letter count, and each pair of characters becomes one CR LF.
             EXPECT_EQ(k.untertitel, QStringLiteral("Eins\r\nZwei\r\nDrei"));
         }},
        {"#INFO the same", "#INFO=a\\nb",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.info, QStringLiteral("a\r\nb")); }},
        {"#DEFAULTDIR cleaned and upper-cased", "#DEFAULTDIR=c:\\Programme\\Zeb Test",
         [](const Kopfdaten& k, const Testmedium&) {
             // Cleaning removes the blank inside the name as well, so "Zeb Test" becomes ZEBTEST.
             EXPECT_EQ(k.zielverzeichnis, QStringLiteral("C:\\PROGRAMME\\ZEBTEST"));
         }},
        {"#DEFAULTDIR {#} without quotes loses its braces", "#DEFAULTDIR={#}\\ZEB",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.zielverzeichnis, QStringLiteral("#\\ZEB")); }},
        {"#DEFAULTDIR {#} in quotes is the Windows directory", "#DEFAULTDIR=\"{#}\\zeb\"",
         [](const Kopfdaten& k, const Testmedium&) {
             // The quotes keep the braces, so {#} is still there to be replaced; the rest is
             // upper-cased all the same.
             EXPECT_EQ(k.zielverzeichnis, QStringLiteral("C:\\WINDOWS\\ZEB"));
         }},
        {"#LANGUAGE 1 is English", "#LANGUAGE=1",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.sprache, 1); }},
        {"#LANGUAGE 2 changes nothing", "#LANGUAGE=1\n#LANGUAGE=2",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.sprache, 1); }},
        {"#LANGUAGE 0 back to German", "#LANGUAGE=1\n#LANGUAGE=0",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.sprache, 0); }},
        {"#POSX and #POSY negative", "#POSX=-10\n#POSY=-20",
         [](const Kopfdaten& k, const Testmedium&) {
             EXPECT_EQ(k.posX, -10);
             EXPECT_EQ(k.posY, -20);
         }},
        {"#POSX not a number is ignored", "#POSX=abc",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.posX, 100); }},
        {"#DIALOG cleaned and upper-cased", "#DIALOG= small install",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.vorlage, QStringLiteral("SMALLINSTALL")); }},
        {"#COLOR sets an element", "#COLOR=editback,ffffff",
         [](const Kopfdaten& k, const Testmedium& m) {
             // Element name and hex digits may be in lower case; a good value raises no box.
             EXPECT_EQ(k.editHintergrund.wert, 0xFFFFFFu);
             EXPECT_TRUE(m.ui.boxen().empty());
         }},
        {"#COLOR low byte is red", "#COLOR=DIALOGBACK,FF0000",
         [](const Kopfdaten& k, const Testmedium&) {
             // In FF0000 the high byte FF is blue and the low byte 00 is red, the reverse of the
             // usual web notation.
             EXPECT_EQ(k.dialogHintergrund.blau(), 255);
             EXPECT_EQ(k.dialogHintergrund.rot(), 0);
         }},
        {"#COLOR bad value: box, colour unchanged", "#COLOR=EDITBACK,XYZ",
         [](const Kopfdaten& k, const Testmedium& m) {
             EXPECT_EQ(k.editHintergrund.wert, 0xFFFF00u);
             // ASSERT_EQ leaves only this lambda: boxen()[0] is not read from an empty list, and
             // the remaining rows still run.
             ASSERT_EQ(m.ui.boxen().size(), 1u);
             EXPECT_EQ(m.ui.boxen()[0].box, BoxArt::Information);
             EXPECT_EQ(m.ui.boxen()[0].titel, QStringLiteral("Information"));
             EXPECT_EQ(m.ui.boxen()[0].text, QStringLiteral("Hex: >XYZ<"));
         }},
        {"#COLOR nine digits are bad", "#COLOR=INFO,123456789",
         [](const Kopfdaten& k, const Testmedium& m) {
             // Each digit is valid by itself, but nine of them need 36 bits; the colour keeps its
             // starting value 0.
             EXPECT_EQ(k.infoFarbe.wert, 0u);
             EXPECT_EQ(m.ui.boxen().size(), 1u);
         }},
        {"#COLOR unknown element ignored", "#COLOR=RAHMEN,FF",
         [](const Kopfdaten& k, const Testmedium& m) {
             // An unknown element is passed over silently, unlike a bad value, which raises a box.
             EXPECT_EQ(k.titelFarbe.wert, 0xFFu);
             EXPECT_TRUE(m.ui.boxen().empty());
         }},
        {"#DELAY waits its seconds", "#DELAY=3\n#DELAY=0\n#DELAY=x",
         [](const Kopfdaten&, const Testmedium& m) {
             // Three directives leave a single event: neither zero seconds nor a text that is no
             // number makes the UI wait.
             ASSERT_EQ(m.ui.ereignisse.size(), 1u);
             EXPECT_EQ(m.ui.ereignisse[0].art, Ereignis::Art::Warten);
             EXPECT_EQ(m.ui.ereignisse[0].sekunden, 3);
         }},
        {"#METAFILE from the installer's directory, case-blind", "#METAFILE=bild.wmf",
         [](const Kopfdaten&, const Testmedium& m) {
             ASSERT_EQ(m.ui.ereignisse.size(), 1u);
             EXPECT_EQ(m.ui.ereignisse[0].art, Ereignis::Art::Bild);
             // The script says bild.wmf, but the path carries the spelling found on disk. The
             // folder is compared in canonical form, as Laufwerke::setzeLaufwerk stores it that
             // way.
             EXPECT_EQ(m.ui.ereignisse[0].text, QFileInfo(m.a).canonicalFilePath() + QStringLiteral("/BILD.WMF"));
         }},
        {"#METAFILE that escapes: no picture", "#METAFILE=..\\..\\etc\\passwd",
         [](const Kopfdaten&, const Testmedium& m) {
             ASSERT_EQ(m.ui.ereignisse.size(), 1u);
             // Laufwerke::linuxPfad drops a ".." at the drive's root, so both vanish and the rest
             // lands below the medium's own folder. The UI is still asked, with that path.
             EXPECT_EQ(m.ui.ereignisse[0].text, QFileInfo(m.a).canonicalFilePath() + QStringLiteral("/etc/passwd"));
         }},
        {"#METAFILEHANDLE names a resource", "#METAFILEHANDLE=zeb logo",
         [](const Kopfdaten&, const Testmedium& m) {
             ASSERT_EQ(m.ui.ereignisse.size(), 1u);
             EXPECT_EQ(m.ui.ereignisse[0].art, Ereignis::Art::Ressource);
             // A resource name is cleaned like a template name, blank removed and upper-cased, and
             // gets no folder in front.
             EXPECT_EQ(m.ui.ereignisse[0].text, QStringLiteral("ZEBLOGO"));
         }},
        {"#DRAW and #ICONIZE go to the UI", "#ICONIZE\n#DRAW",
         [](const Kopfdaten&, const Testmedium& m) {
             // The events arrive in the order of the script lines.
             ASSERT_EQ(m.ui.ereignisse.size(), 2u);
             EXPECT_EQ(m.ui.ereignisse[0].art, Ereignis::Art::Minimieren);
             EXPECT_EQ(m.ui.ereignisse[1].art, Ereignis::Art::Zeichnen);
         }},
        {"#ENDINIT ends the pass", "#TITEL=Eins\n#ENDINIT\n#TITEL=Zwei",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.titel, QStringLiteral("Eins")); }},
        {"without #ENDINIT the whole script", "COPY=x\n#TITEL=Ende",
         [](const Kopfdaten& k, const Testmedium&) { EXPECT_EQ(k.titel, QStringLiteral("Ende")); }},
        {"an English #COLOR box caption", "#LANGUAGE=1\n#COLOR=INFO,G",
         [](const Kopfdaten&, const Testmedium& m) {
             ASSERT_EQ(m.ui.boxen().size(), 1u);
             // The caption reads the same in both languages, so this row expects the word the
             // German one does.
             EXPECT_EQ(m.ui.boxen()[0].titel, QStringLiteral("Information"));
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new medium for each row keeps boxes and events from adding up, on which the exact
        // counts above depend.
        Testmedium m;
        // Has to exist before the pass, as the #METAFILE row looks it up; its upper-case name is
        // what makes that lookup case-blind.
        m.schreibe(QStringLiteral("a/BILD.WMF"), "x");
        m.skript(QString::fromUtf8(f.skript));
        const Kopfdaten k = m.neuerLauf().kopfpass();
        f.pruefe(k, m);
    }
}

TEST(Kopfpass, SpracheWechseltDieTexte)
{
    Testmedium m;
    m.skript(QStringLiteral("#LANGUAGE=1"));
    // The same run is asked before and after the pass, so the reference is kept.
    Lauf& l = m.neuerLauf();
    EXPECT_EQ(l.text(13), QStringLiteral("&Installieren"));
    l.kopfpass();
    EXPECT_EQ(l.text(13), QStringLiteral("&Install"));
    // 1013 names the English text directly and gives the same result as 13 once English is set.
    EXPECT_EQ(l.text(1013), QStringLiteral("&Install"));
}

} // namespace
