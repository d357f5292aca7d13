// Labels, jumps, message blocks, boxes, status, delay and the two ends of a
// run, each as a script with the boxes, status texts and waits it must give.

#include "install/befehle/ablauf/ablauf.h"
#include "install/skript/skript.h"
#include "install/testing/gesehen.h"
#include "install/testing/testmedium.h"

#include <gtest/gtest.h>

namespace installer::test {
namespace {

// One script run. The question boxes use up antworten from the front, and erwartet is the whole
// record of the run as gesehen() words it, such as "status: ja" or "wait 3", so an extra box or
// status fails the case too. Cases that end successfully and need no files leave out the last two
// members.
struct Fall {
    const char* name;
    QString skript;
    std::deque<bool> antworten;
    QStringList erwartet;
    Ausgang ausgang = Ausgang::Erfolgreich;
    QStringList dateien = {}; // created empty below the private folder first
};

// Gives each case its own Testmedium, so that no message text, label or file carries over to the
// next. If fuehreAus() returns false, the ASSERT leaves this function and the remaining rows are
// not run; a failed EXPECT goes on with the next row.
void pruefe(const std::vector<Fall>& faelle)
{
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        for (const QString& datei : f.dateien)
            m.schreibe(datei, {});
        // Files and answers have to be in place before the run, which goes through the whole
        // script in one call.
        m.ui.antworten = f.antworten;
        ASSERT_TRUE(m.fuehreAus(f.skript));
        EXPECT_EQ(m.lauf().ausgang(), f.ausgang);
        EXPECT_EQ(gesehen(m.ui), f.erwartet);
        EXPECT_TRUE(m.ui.antworten.empty()) << "every prepared answer was asked for";
    }
}

// Different letters, so that the box text shows which line of the block was left out.
const QString lang100 = QString(100, u'a');
const QString lang50 = QString(50, u'b');
const QString lang49 = QString(49, u'c');

TEST(Ablauf, LabelsAndJumps)
{
    pruefe({
        {"a label on the last line is found and ends the run",
         skript({"GOTO=Ende", "STATUS=übersprungen", ":ENDE"}),
         {},
         {}},
        {"the upper of two equal labels wins, also jumping from below",
         skript({"GOTO=UNTEN", ":DOPPELT", "STATUS=oben", "EXIT", ":DOPPELT", "STATUS=unten", "EXIT", ":UNTEN",
                 "GOTO=DOPPELT"}),
         {},
         {"status: oben"}},
        {"names are compared in capitals",
         skript({"GOTO=ende", "STATUS=nein", ":ENDE", "STATUS=ja"}),
         {},
         {"status: ja"}},
        {"blanks in a label vanish by cleaning",
         skript({"GOTO=Teil 2", "STATUS=nein", ": Teil 2", "STATUS=ja"}),
         {},
         {"status: ja"}},
        {"a label behind dropped characters",
         skript({"GOTO=(weiter)", "STATUS=nein", "; :WEITER", "STATUS=ja"}),
         {},
         {"status: ja"}},
        {"a missing label goes on with the next line",
         skript({"GOTO=NIRGENDS", "STATUS=weiter"}),
         {},
         {"status: weiter"}},
        {"a backward jump runs a line twice",
         skript({"GOTO=START", ":ZWEITENS", "STATUS=zwei", "EXIT", ":START", "STATUS=eins", "GOTO=ZWEITENS"}),
         {},
         {"status: eins", "status: zwei"}},
        {"a label line does nothing when reached", skript({":STATUS=nein", "STATUS=ja"}), {}, {"status: ja"}},
    });
}

// nachricht() takes the raw lines after MESSAGE and compares each whole line, cleaned and in
// capitals, with .END. So "*.END;" ends a block while "x.END" becomes text, and blanks around a
// text line stay. Without .END the current line is set to the last one of the script, which is why
// the INFOBOX in that case shows nothing. A jump into a block bypasses MESSAGE, so its lines run
// as commands and .END does nothing.
TEST(Ablauf, MessageBlocks)
{
    pruefe({
        {"lines up to .END make the text",
         skript({"MESSAGE=unbenutzt", "Erste Zeile", "  zweite  ", ".END", "INFOBOX"}),
         {},
         {"information Information: Erste Zeile\r\n  zweite  "}},
        // 202 characters so far: 50 more reach 252 and are left out, 49 stay
        // below and make the longest text, 253 with the line break.
        {"lines that would pass the bound are left out, later short ones kept",
         QStringList{QStringLiteral("MESSAGE"), lang100, lang100, lang50, lang49, QStringLiteral(".END"),
                     QStringLiteral("INFOBOX")}
             .join(u'\n'),
         {},
         {QStringLiteral("information Information: ") + lang100 + QStringLiteral("\r\n") + lang100 +
          QStringLiteral("\r\n") + lang49}},
        {"placeholders and \\t are replaced, \\T is not",
         skript({"MESSAGE", "Ziel:\\t{.}", "Windows: {#}\\SYSTEM \\T {O}", ".END", "ERRORBOX"}),
         {},
         {"error Fehler: Ziel:\tC:\\ZEB\\\r\nWindows: C:\\WINDOWS\\SYSTEM \\T {O}"}},
        {"lower case, blanks and dropped characters still end the block",
         skript({"MESSAGE", "a", ".end", "INFOBOX", "MESSAGE", "b", "  . END  ", "INFOBOX", "MESSAGE", "c", "*.END;",
                 "INFOBOX"}),
         {},
         {"information Information: a", "information Information: b", "information Information: c"}},
        {"lines of a block are not carried out",
         skript({"MESSAGE", "STATUS=nein", "GOTO=WEG", "x.END", ".END", "INFOBOX", ":WEG"}),
         {},
         {"information Information: STATUS=nein\r\nGOTO=WEG\r\nx.END"}},
        {"without .END the block takes the rest and the run ends", skript({"MESSAGE", "eins", "INFOBOX"}), {}, {}},
        {"a jump into a block carries out its lines",
         skript({"GOTO=DRIN", "MESSAGE", ":DRIN", "STATUS=drin", ".END", "STATUS=danach"}),
         {},
         {"status: drin", "status: danach"}},
        {"the text stays for later boxes; an empty text is an empty box",
         skript({"INFOBOX", "MESSAGE", "Hallo", ".END", "INFOBOX", "ERRORBOX"}),
         {},
         {"information Information: ", "information Information: Hallo", "error Fehler: Hallo"}},
        {"a new block replaces the text",
         skript({"MESSAGE", "alt", ".END", "MESSAGE", ".END", "INFOBOX"}),
         {},
         {"information Information: "}},
        {"boxes follow the language",
         skript({"#LANGUAGE=1", "MESSAGE", "x", ".END", "ERRORBOX"}),
         {},
         {"error Error: x"}},
    });
}

// The box shows the current message text, empty where no MESSAGE came before, and the answer picks
// the first or second field of the operand as the label. With one label, a no still looks up the
// missing second field: that finds a line holding just a colon, and otherwise the run goes on with
// the next line.
TEST(Ablauf, AnswerChoosesALabel)
{
    pruefe({
        {"yes takes the first label",
         skript({"MESSAGE", "Weiter?", ".END", "ANSWER=JA,NEIN", ":JA", "STATUS=ja", "EXIT", ":NEIN", "STATUS=nein"}),
         {true},
         {"question Information: Weiter?", "status: ja"}},
        {"no takes the second label",
         skript({"MESSAGE", "Weiter?", ".END", "ANSWER=ja , nein", ":JA", "STATUS=ja", "EXIT", ":NEIN", "STATUS=nein"}),
         {false},
         {"question Information: Weiter?", "status: nein"}},
        {"no with one label goes on with the next line",
         skript({"ANSWER=JA", "STATUS=weiter", "EXIT", ":JA", "STATUS=ja"}),
         {false},
         {"question Information: ", "status: weiter"}},
        {"no with one label finds a lone colon",
         skript({"ANSWER=JA", "STATUS=weiter", "EXIT", ":", "STATUS=leer"}),
         {false},
         {"question Information: ", "status: leer"}},
        {"the question is asked whatever the message switch",
         skript({"RESETBOX", "ANSWER=A,B"}),
         {true},
         {"question Information: "}},
    });
}

// A delay waits only if the whole operand reads as a number above 0, so "2s" gives no wait rather
// than two seconds. In the two RENAME cases the target already exists, so the command fails with a
// box. EXIT then sets the outcome to successful over that failure; the same script without it must
// stay unsuccessful.
TEST(Ablauf, StatusDelayExitAbort)
{
    pruefe({
        {"status keeps case and inner blanks, no placeholders",
         skript({"STATUS=  Kopiere {.} JETZT  "}),
         {},
         {"status: Kopiere {.} JETZT"}},
        {"status text in quotes keeps its outer blanks", skript({"STATUS=\"  x  \""}), {}, {"status:   x  "}},
        {"delay waits whole seconds", skript({"DELAY=3", "DELAY= 1 "}), {}, {"wait 3", "wait 1"}},
        {"a bad delay is no wait", skript({"DELAY=0", "DELAY=-2", "DELAY=zwei", "DELAY=", "DELAY=2s"}), {}, {}},
        {"exit ends the run successful", skript({"EXIT", "STATUS=nein"}), {}, {}},
        {"abort ends the run unsuccessful", skript({"ABORT", "STATUS=nein"}), {}, {}, Ausgang::Erfolglos},
        {"exit after a failure is successful",
         skript({"RENAME=C:\\WINDOWS\\A.INI,C:\\WINDOWS\\B.INI", "EXIT"}),
         {},
         {"information Information: Kann die Datei\r\nC:\\WINDOWS\\A.INI\r\nnicht "
          "in\r\nC:\\WINDOWS\\B.INI\r\numbenennen."},
         Ausgang::Erfolgreich,
         {"c/WINDOWS/A.INI", "c/WINDOWS/B.INI"}},
        {"the same failure without exit is unsuccessful",
         skript({"RENAME=C:\\WINDOWS\\A.INI,C:\\WINDOWS\\B.INI"}),
         {},
         {"information Information: Kann die Datei\r\nC:\\WINDOWS\\A.INI\r\nnicht "
          "in\r\nC:\\WINDOWS\\B.INI\r\numbenennen."},
         Ausgang::Erfolglos,
         {"c/WINDOWS/A.INI", "c/WINDOWS/B.INI"}},
    });
}

TEST(Ablauf, EndlessLoopStopsAtTheBound)
{
    struct Schleife {
        const char* name;
        QString skript;
        QString text;
    };
    // Two lines before the loop, then one GOTO line per jump.
    const Schleife faelle[] = {
        {"message switch off", skript({"RESETBOX", ":OBEN", "GOTO=OBEN", "EXIT"}),
         QStringLiteral("Endlosschleife im Skript – Installation abgebrochen.")},
        {"in English", skript({"#LANGUAGE=1", ":OBEN", "GOTO=OBEN", "EXIT"}),
         QStringLiteral("Endless loop in script – installation aborted.")},
    };
    // These loops hold no DELAY or question, so it is the bound on jumps that ends them, not the
    // one on time.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        ASSERT_TRUE(m.fuehreAus(f.skript));
        EXPECT_FALSE(m.erfolgreich());
        const auto boxen = m.ui.boxen();
        // One box and no more: it comes even after RESETBOX, and the run stops with it. Fatal,
        // because front() below needs an entry.
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen.front().box, BoxArt::Fehler);
        EXPECT_EQ(boxen.front().text, f.text);
        // A jump goes on behind the label, so the :OBEN line counts once and each further round is
        // a GOTO. The GOTO that reaches the bound is counted as well: 2 + 1,000,000 = 1,000,002.
        // Landing on the label line itself would about double this.
        EXPECT_EQ(m.ui.nachrichtenRunden, 2 + int(kSprunggrenze)) << "lines carried out";
    }
}

TEST(Ablauf, ALoopStopsAfterAMinuteSpentOnItsRepeatedLines)
{
    // One script with the user's answers and the range of DELAY seconds it may spend before it
    // ends. The range leaves room for one wait more or less at the bound.
    struct Schleife {
        const char* name;
        QString skript;
        std::deque<bool> antworten;
        qint64 msJeFrage; // the user's time on each question
        bool endlos;
        int gewartetMin; // seconds of DELAY carried out
        int gewartetMax;
    };
    // In the first loop the first DELAY is a new line and does not count. Sixty repeats make
    // 60,000 ms, which is not yet above kSchleifenzeitMs; the next one is, so 62 waits at most.
    // The 120 seconds ahead of the second loop just add to that, 182. The third script waits 3 x
    // 20 + 100 = 160 seconds, but only 40 of them on repeated lines. In the last, a single
    // repeated question of 100 seconds would already pass the bound if it counted.
    const Schleife faelle[] = {
        {"a loop holding DELAY=1", skript({":OBEN", "DELAY=1", "GOTO=OBEN"}), {}, 0, true, 61, 62},
        {"the time before the loop does not count",
         skript({"DELAY=120", ":OBEN", "DELAY=1", "GOTO=OBEN"}),
         {},
         0,
         true,
         181,
         182},
        {"a loop left in time, then long new lines",
         skript({":NOCHMAL", "DELAY=20", "ANSWER=NOCHMAL,WEITER", ":WEITER", "DELAY=100", "GOTO=ENDE", "DELAY=1",
                 ":ENDE"}),
         {true, true, false},
         0,
         false,
         160,
         160},
        {"the user's time on a question does not count",
         skript({":NOCHMAL", "DELAY=1", "ANSWER=NOCHMAL,WEITER", ":WEITER"}),
         {true, true, true, false},
         100'000,
         false,
         4,
         4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Testmedium m;
        m.ui.antworten = f.antworten;
        // Waits and questions move the clock of the Testmedium by hand, so minutes of script time
        // pass without the test sleeping. Both hooks hold references to m and f, which outlive the
        // run.
        m.ui.beiWarten = [&m](int sekunden) { m.uhrMs += 1000 * sekunden; };
        m.ui.beiFrage = [&m, &f] { m.uhrMs += f.msJeFrage; };
        ASSERT_TRUE(m.fuehreAus(f.skript));
        int gewartet = 0;
        // Adds up the seconds of the waits alone; other events count as 0.
        for (const Ereignis& e : m.ui.ereignisse)
            gewartet += e.art == Ereignis::Art::Warten ? e.sekunden : 0;
        EXPECT_GE(gewartet, f.gewartetMin);
        EXPECT_LE(gewartet, f.gewartetMax);
        EXPECT_EQ(m.erfolgreich(), !f.endlos);
        // The outcome and the box must agree: a loop that was stopped shows the text and fails,
        // one left in time does neither.
        EXPECT_EQ(m.boxtexte().contains(QStringLiteral("Endlosschleife im Skript – Installation abgebrochen.")),
                  f.endlos)
            << m.boxtexte().join(u'|').toStdString();
    }
}

// A loop can also be ended from outside, long before either bound. The UI asks for the stop after
// 5000 rounds, and the run must end unsuccessful with a status line instead of the endless-loop
// box.
TEST(Ablauf, RenewedStartRequestStopsALoop)
{
    Testmedium m;
    m.ui.abbruchNachRunden = 5000;
    ASSERT_TRUE(m.fuehreAus(skript({":OBEN", "GOTO=OBEN"})));
    EXPECT_FALSE(m.erfolgreich());
    EXPECT_EQ(gesehen(m.ui), QStringList{QStringLiteral("status: Installation wurde abgebrochen.")});
    // With about one jump per round the count stays near 5000, which shows that the jump bound did
    // not end the run.
    EXPECT_LT(m.lauf().zustand().spruenge, kSprunggrenze);
}

} // namespace
} // namespace installer::test
