// One start of the installer on a test medium: header pass into the
// dialog and the background, the command pass stepped from the event loop,
// the stop request, the session's end refused during a run, and the end.
#include "install/gui/installationssteuerung.h"
#include "install/lauf/lauf.h"

#include "install/gui/tests/testmedium.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using installer::BoxArt;
using installer::Installationssteuerung;
using installer::Lauf;
using installer::test::Testmedium;

// One message box as the run asked for it, kept in order of appearance so that a test can check
// kind, title, text and number.
struct Box {
    BoxArt art;
    QString titel;
    QString text;
};

// A controller whose boxes are recorded and whose bell is counted.
struct Start {
    // The callbacks capture this, so a Start must stay where it was built; the tests keep it as a
    // local variable. They are set in the body, when boxen, wartezeiten and piepse already exist.
    explicit Start(const Testmedium& medium) : steuerung(medium.umgebung())
    {
        steuerung.oberflaeche().setzeBoxanzeige([this](BoxArt art, const QString& titel, const QString& text) {
            boxen.push_back({art, titel, text});
            // Answers for the user without a modal box, which would block the test; a question
            // would count as confirmed.
            return true;
        });
        steuerung.oberflaeche().setzePiep([this] { ++piepse; });
        // Notes the seconds asked for instead of sleeping them, so #DELAY costs the test no time.
        steuerung.oberflaeche().setzeWarten([this](int s) { wartezeiten.push_back(s); });
    }

    // Drives the controller to the point where the dialog stands and no run has begun. The ASSERT
    // macros need a void function and leave only this one, not the test that calls it.
    void bisDialog()
    {
        // The spy has to listen before starten(), and wait() counts only a signal that arrives
        // while it waits: the dialog is expected from the event loop, not from within starten().
        QSignalSpy bereit(&steuerung, &Installationssteuerung::dialogBereit);
        steuerung.starten(0);
        ASSERT_TRUE(bereit.wait(5000));
        ASSERT_NE(steuerung.dialog(), nullptr);
    }

    Installationssteuerung steuerung;
    std::vector<Box> boxen;
    std::vector<int> wartezeiten;
    int piepse = 0;
};

QStringList zeilen(int anzahl, const QString& zeile)
{
    QStringList z;
    for (int i = 0; i < anzahl; ++i)
        z.append(zeile);
    return z;
}

TEST(Installationssteuerung, BuildsTheDialogAndTheBackgroundFromTheHeader)
{
    Testmedium medium;
    // Testmedium writes these lines as Windows-1252, so the umlauts of the title also check the
    // decoding on the way to the label. The handle is in lower case, while WmfBild::ausRessource
    // finds the picture only as BLAUVERLAUF.
    medium.skript({QStringLiteral("#LANGUAGE=1"), QStringLiteral("#TITEL=Übungen für Hände"),
                   QStringLiteral("#DIALOG=smallinstall"), QStringLiteral("#METAFILEHANDLE=blauverlauf"),
                   QStringLiteral("#DELAY=3"), QStringLiteral("#ENDINIT"), QStringLiteral("SETBOX")});
    Start start(medium);
    start.bisDialog();
    auto* dialog = start.steuerung.dialog();
    EXPECT_TRUE(start.steuerung.hintergrund().isVisible());
    EXPECT_TRUE(start.steuerung.hintergrund().hatBild());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->kleineVorlage());
    EXPECT_EQ(dialog->titelLabel()->text(), QStringLiteral("Übungen für Hände"));
    // #LANGUAGE=1 selects the English texts; the scripts below without that line expect German
    // ones.
    EXPECT_EQ(dialog->status(), QStringLiteral("Specify directory."));
    EXPECT_EQ(dialog->installierenKnopf()->text(), QStringLiteral("&Install"));
    EXPECT_EQ(start.wartezeiten, std::vector<int>{3});
    EXPECT_TRUE(start.boxen.empty());
}

TEST(Installationssteuerung, APictureFileOfTheMediumBecomesTheBackground)
{
    Testmedium medium;
    // The copy lies in the folder that stands for drive A:, where the bare name in #METAFILE is
    // looked up.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEB_PRUEFBILD), medium.medium() + QStringLiteral("/BILD.WMF")));
    medium.skript({QStringLiteral("#METAFILE=BILD.WMF"), QStringLiteral("#DRAW")});
    Start start(medium);
    start.bisDialog();
    auto& hintergrund = start.steuerung.hintergrund();
    ASSERT_TRUE(hintergrund.hatBild());
    const QImage bild = hintergrund.grab().toImage();
    // The test picture is red on the left and blue on the right, so two opposite corners show that
    // it covers the window and is not mirrored.
    EXPECT_EQ(QColor(bild.pixel(5, 5)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(bild.pixel(bild.width() - 5, bild.height() - 5)), QColor(0, 0, 255));
}

TEST(Installationssteuerung, AnEmptyScriptEndsTheInstallerAfterItsBox)
{
    Testmedium medium;
    // No skript() call comes before this, so the medium holds no Install.inf at all.
    Start start(medium);
    // Created before bisDialog(), because the installer may already end while that waits for the
    // dialog.
    QSignalSpy ende(&start.steuerung, &Installationssteuerung::beendet);
    start.bisDialog();
    // wait() would miss an end that has already been signalled, so the count is asked first.
    ASSERT_TRUE(ende.count() == 1 || ende.wait(5000));
    EXPECT_EQ(ende.at(0).at(0).toInt(), 1);
    ASSERT_EQ(start.boxen.size(), 1u);
    EXPECT_EQ(start.boxen[0].art, BoxArt::Fehler);
    EXPECT_EQ(start.boxen[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(start.boxen[0].text, QStringLiteral("Install.Inf nicht gefunden oder leer."));
}

TEST(Installationssteuerung, ASuccessfulRunClosesTheInstaller)
{
    Testmedium medium;
    // Twenty lines without any header line: the run has something to step through but nothing to
    // copy.
    medium.skript(zeilen(20, QStringLiteral("SETIGNORE")));
    Start start(medium);
    start.bisDialog();
    QSignalSpy ende(&start.steuerung, &Installationssteuerung::beendet);
    start.steuerung.dialog()->setzeZiel(QStringLiteral("C:\\ZEB"));
    QTest::mouseClick(start.steuerung.dialog()->installierenKnopf(), Qt::LeftButton);
    // The click is delivered directly, while the script lines wait for the event loop. The run has
    // therefore begun but cannot have ended yet, and the locked buttons can be checked.
    EXPECT_TRUE(start.steuerung.lauf().laeuft());
    EXPECT_FALSE(start.steuerung.dialog()->installierenKnopf()->isEnabled());
    EXPECT_FALSE(start.steuerung.dialog()->beendenKnopf()->isEnabled());
    ASSERT_TRUE(ende.wait(5000));
    EXPECT_EQ(ende.at(0).at(0).toInt(), 0);
    // The target C:\ZEB is mapped to the temporary folder that plays drive C:, so the real disk is
    // not touched.
    EXPECT_TRUE(QFileInfo(medium.laufwerkC() + QStringLiteral("/ZEB")).isDir());
}

// The ways a user can ask a run to stop; each is expected to have the same effect.
enum class Stoppweg { Return, Schliessen, HintergrundSchliessen };

// Also supplies the test names, which googletest wants unique and made of letters, digits and
// underscores. A new way needs its own case here, or its name comes out empty.
std::string wegName(Stoppweg weg)
{
    switch (weg) {
    case Stoppweg::Return:
        return "Return";
    case Stoppweg::Schliessen:
        return "Schliessen";
    case Stoppweg::HintergrundSchliessen:
        return "HintergrundSchliessen";
    }
    return {};
}

// The parameter as the test list names it (else its raw bytes).
void PrintTo(Stoppweg weg, std::ostream* os)
{
    *os << wegName(weg);
}

class Stoppanforderung : public ::testing::TestWithParam<Stoppweg> {};

TEST_P(Stoppanforderung, DuringARunBeepsAndStopsBeforeTheNextLine)
{
    Testmedium medium;
    // At one line a turn, 5000 lines leave plenty of turns, so the run is still going when the
    // request comes.
    medium.skript(zeilen(5000, QStringLiteral("SETIGNORE")));
    Start start(medium);
    start.bisDialog();
    auto* dialog = start.steuerung.dialog();
    QSignalSpy ende(&start.steuerung, &Installationssteuerung::beendet);
    QTest::mouseClick(dialog->installierenKnopf(), Qt::LeftButton);
    ASSERT_TRUE(start.steuerung.lauf().laeuft());

    // The run goes on in the event loop, a line a turn: the request comes
    // once a line has been carried out there, and must stop it before the
    // next.
    Lauf& lauf = start.steuerung.lauf();
    // Read straight after the click, before the event loop has had a turn; a change of this number
    // shows that a line was carried out there.
    const int ersteZeile = lauf.zustand().aktuelleZeile;
    // Also leaves when the run ends, so a run that stops early cannot hang the test; the assertion
    // below tells the two exits apart.
    while (lauf.laeuft() && lauf.zustand().aktuelleZeile == ersteZeile)
        QCoreApplication::processEvents();
    ASSERT_TRUE(lauf.laeuft()) << "the run ended before the request";
    switch (GetParam()) {
    case Stoppweg::Return:
        QTest::keyClick(dialog->quellfeld(), Qt::Key_Return);
        break;
    case Stoppweg::Schliessen:
        dialog->close();
        break;
    case Stoppweg::HintergrundSchliessen:
        start.steuerung.hintergrund().close();
        break;
    }
    // Closing either window during a run is only a request: both have to stay open, and the bell
    // sounds once.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(start.steuerung.hintergrund().isVisible());
    EXPECT_EQ(start.piepse, 1);
    // The request takes effect in a later turn of the event loop, so the test has to keep that
    // loop going.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start.steuerung.lauf().laeuft(); }, 5000));
    EXPECT_EQ(start.steuerung.lauf().ausgang(), installer::Ausgang::Erfolglos);
    // Unlike a successful run, a stopped one leaves the installer open for another try.
    EXPECT_EQ(ende.count(), 0);
    EXPECT_TRUE(dialog->installierenKnopf()->isEnabled());
    EXPECT_TRUE(dialog->beendenKnopf()->isEnabled());
    EXPECT_EQ(dialog->status(), QStringLiteral("Neue Eingaben erwartet."));
    EXPECT_EQ(start.steuerung.oberflaeche().letzterStatus(), QStringLiteral("Neue Eingaben erwartet."));

    // Quit now ends the installer.
    QTest::mouseClick(dialog->beendenKnopf(), Qt::LeftButton);
    // No waiting here: the end is expected from within the click itself. Its code is 1, since no
    // run succeeded, against 0 after a success.
    ASSERT_EQ(ende.count(), 1);
    EXPECT_EQ(ende.at(0).at(0).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Installationssteuerung, Stoppanforderung,
                         ::testing::Values(Stoppweg::Return, Stoppweg::Schliessen, Stoppweg::HintergrundSchliessen),
                         [](const ::testing::TestParamInfo<Stoppweg>& weg) { return wegName(weg.param); });

TEST(Installationssteuerung, TheSessionsEndIsRefusedOnlyDuringARun)
{
    Testmedium medium;
    // The header line has to come before the commands; it makes the refusal box English.
    medium.skript(QStringList{QStringLiteral("#LANGUAGE=1")} + zeilen(5000, QStringLiteral("SETIGNORE")));
    Start start(medium);
    start.bisDialog();
    // With no run under way the session may end, and the user is not bothered with a box.
    EXPECT_FALSE(start.steuerung.sitzungsendeVerweigern());
    EXPECT_TRUE(start.boxen.empty());

    QTest::mouseClick(start.steuerung.dialog()->installierenKnopf(), Qt::LeftButton);
    ASSERT_TRUE(start.steuerung.lauf().laeuft());
    EXPECT_TRUE(start.steuerung.sitzungsendeVerweigern());
    ASSERT_EQ(start.boxen.size(), 1u);
    EXPECT_EQ(start.boxen[0].art, BoxArt::Information);
    EXPECT_EQ(start.boxen[0].titel, QStringLiteral("Information"));
    EXPECT_EQ(start.boxen[0].text, QStringLiteral("Install must be finished or aborted to return to DOS!"));
    // The run goes on.
    EXPECT_TRUE(start.steuerung.lauf().laeuft());

    // Once the run itself has asked to end the session (EXITWINDOWS) it is not refused.
    start.steuerung.oberflaeche().erlaubeSitzungsende();
    // The run is still under way, so only the permission makes the difference; the count staying
    // at 1 shows that no second box came up.
    EXPECT_FALSE(start.steuerung.sitzungsendeVerweigern());
    EXPECT_EQ(start.boxen.size(), 1u);
}

TEST(Installationssteuerung, ARefusedStartLeavesTheButtonsOnAndAsksForNewInput)
{
    Testmedium medium;
    medium.skript(zeilen(3, QStringLiteral("SETIGNORE")));
    Start start(medium);
    start.bisDialog();
    auto* dialog = start.steuerung.dialog();
    // An empty source is what makes the start fail; the target is left as the dialog proposed it.
    dialog->setzeQuelle(QString());
    QTest::mouseClick(dialog->installierenKnopf(), Qt::LeftButton);
    EXPECT_FALSE(start.steuerung.lauf().laeuft());
    ASSERT_EQ(start.boxen.size(), 1u);
    EXPECT_EQ(start.boxen[0].art, BoxArt::Hinweis);
    EXPECT_EQ(start.boxen[0].titel, QStringLiteral("Zur Beachtung"));
    // The empty field is filled again with A:\, the installer and start folder that Testmedium
    // sets.
    EXPECT_EQ(dialog->quelle(), QStringLiteral("A:\\"));
    EXPECT_TRUE(dialog->installierenKnopf()->isEnabled());
    EXPECT_EQ(dialog->status(), QStringLiteral("Neue Eingaben erwartet."));
}

} // namespace
