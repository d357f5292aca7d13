// The dialog "Installation" built from header data: templates, texts in
// both languages, field length, colours, placement, and how it reports
// Return and the close request with and without a run.
#include "install/gui/installationsdialog.h"

#include "install/texte/kerntexte.h"
#include "install/texte/texte.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using installer::Farbe;
using installer::Installationsdialog;
using installer::Kopfdaten;

std::unique_ptr<Installationsdialog> dialogFuer(const Kopfdaten& kopf)
{
    // Filled once, on the first call, and shared by the later ones. Being static, it also outlives
    // the dialogs, whose text callback reads it.
    static installer::Texttabelle texte = [] {
        installer::Texttabelle t;
        installer::fuegeKerntexteHinzu(t);
        return t;
    }();
    // The callback takes a copy of the number, not a reference to kopf, so it stays valid when the
    // caller's header data was a temporary.
    const int sprache = kopf.sprache;
    return std::make_unique<Installationsdialog>(kopf, QStringLiteral("A:\\"),
                                                 [sprache](int n) { return texte.text(n, sprache); });
}

// Header data with the texts and the destination filled in. Colours and position stay at the
// defaults of Kopfdaten, so a test sets only those it checks.
Kopfdaten kopfMit(const QString& vorlage, int sprache)
{
    Kopfdaten kopf;
    kopf.titel = QStringLiteral("Z.E.B. - Lockerhand");
    // The CR LF is there on purpose: the template test expects a bare newline in the label.
    kopf.untertitel = QStringLiteral("Version 2\r\nfür Übungen");
    kopf.info = QStringLiteral("Bitte wählen Sie die Verzeichnisse.");
    kopf.vorlage = vorlage;
    kopf.sprache = sprache;
    kopf.zielverzeichnis = QStringLiteral("C:\\ZEB");
    return kopf;
}

// One template in one language with the texts it must show. The expected texts hold umlauts and
// are read as UTF-8; the template name is plain ASCII.
struct Vorlagenfall {
    const char* vorlage;
    int sprache;
    bool titelSichtbar;
    const char* statusRahmen;
    const char* quelle;
    const char* ziel;
    const char* status;
    const char* installieren;
    const char* beenden;
};

// The parameter as the test list names it (else its raw bytes, pointers among them).
void PrintTo(const Vorlagenfall& fall, std::ostream* os)
{
    *os << fall.vorlage << ", Sprache " << fall.sprache;
}

class Vorlagen : public ::testing::TestWithParam<Vorlagenfall> {};

// Runs once per Vorlagenfall. The header texts are the same in each case, so differences come from
// the template and the language alone.
TEST_P(Vorlagen, ShowTheirPartsWithTheLanguagesTexts)
{
    const Vorlagenfall& fall = GetParam();
    auto dialog = dialogFuer(kopfMit(QString::fromLatin1(fall.vorlage), fall.sprache));
    dialog->show();
    // isVisible is true only once the dialog itself is shown, so the checks below need this first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Installation"));
    // The small template hides title and subtitle, yet the labels exist and still carry their
    // texts, as the next checks show.
    EXPECT_EQ(dialog->titelLabel()->isVisible(), fall.titelSichtbar);
    EXPECT_EQ(dialog->untertitelLabel()->isVisible(), fall.titelSichtbar);
    EXPECT_EQ(dialog->titelLabel()->text(), QStringLiteral("Z.E.B. - Lockerhand"));
    EXPECT_EQ(dialog->untertitelLabel()->text(), QStringLiteral("Version 2\nfür Übungen"));
    EXPECT_EQ(dialog->infoLabel()->text(), QStringLiteral("Bitte wählen Sie die Verzeichnisse."));
    EXPECT_TRUE(dialog->infoLabel()->isVisible());
    // In the small template the frame has an empty caption, while the status text inside it stays
    // visible.
    EXPECT_EQ(dialog->statusRahmen()->title(), QString::fromUtf8(fall.statusRahmen));
    EXPECT_EQ(dialog->quelleLabel()->text(), QString::fromUtf8(fall.quelle));
    EXPECT_EQ(dialog->zielLabel()->text(), QString::fromUtf8(fall.ziel));
    EXPECT_EQ(dialog->status(), QString::fromUtf8(fall.status));
    EXPECT_TRUE(dialog->statusLabel()->isVisible());
    EXPECT_EQ(dialog->installierenKnopf()->text(), QString::fromUtf8(fall.installieren));
    EXPECT_EQ(dialog->beendenKnopf()->text(), QString::fromUtf8(fall.beenden));
    EXPECT_EQ(dialog->quelle(), QStringLiteral("A:\\"));
    EXPECT_EQ(dialog->ziel(), QStringLiteral("C:\\ZEB"));

    // Relative font sizes of the template: title 40 bold, subtitle and labels 16, info 11.
    EXPECT_EQ(dialog->titelLabel()->font().pixelSize(), 40);
    EXPECT_TRUE(dialog->titelLabel()->font().bold());
    EXPECT_EQ(dialog->untertitelLabel()->font().pixelSize(), 16);
    EXPECT_EQ(dialog->quelleLabel()->font().pixelSize(), 16);
    EXPECT_EQ(dialog->infoLabel()->font().pixelSize(), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, Vorlagen,
    ::testing::Values(
        Vorlagenfall{"INSTALL", 0, true, "Status:", "Installation aus Verzeichnis:", "Zielverzeichnis für Dateien",
                     "Verzeichnisangaben erwartet.", "&Installieren", "&Beenden"},
        Vorlagenfall{"INSTALL", 1, true, "Status:", "Install from directory:", "Destination for installed application:",
                     "Specify directory.", "&Install", "&Quit"},
        Vorlagenfall{"SMALLINSTALL", 0, false, "", "Installation aus Verzeichnis:", "Zielverzeichnis für Dateien",
                     "Verzeichnisangaben erwartet.", "&Installieren", "&Beenden"},
        Vorlagenfall{"SMALLINSTALL", 1, false, "", "Install from directory:", "Destination for installed application:",
                     "Specify directory.", "&Install", "&Quit"},
        // A template name of neither kind falls back to INSTALL.
        Vorlagenfall{"GROSS", 0, true, "Status:", "Installation aus Verzeichnis:", "Zielverzeichnis für Dateien",
                     "Verzeichnisangaben erwartet.", "&Installieren", "&Beenden"}),
    [](const ::testing::TestParamInfo<Vorlagenfall>& fall) {
        // Test names must be unique, so the language is appended: INSTALL with 1 becomes
        // INSTALL_englisch, GROSS with 0 becomes GROSS_deutsch.
        return std::string(fall.param.vorlage) + (fall.param.sprache ? "_englisch" : "_deutsch");
    });

TEST(Installationsdialog, SmallTemplateIsSmallerThanTheFullOne)
{
    auto gross = dialogFuer(kopfMit(QStringLiteral("INSTALL"), 0));
    auto klein = dialogFuer(kopfMit(QStringLiteral("SMALLINSTALL"), 0));
    // Asks for a clear gap, not just a pixel: a small dialog 300 high needs a full one of at least
    // 341. The heights are those set at construction, as neither dialog is shown.
    EXPECT_LT(klein->height() + 40, gross->height());
    EXPECT_TRUE(klein->kleineVorlage());
    EXPECT_FALSE(gross->kleineVorlage());
}

TEST(Installationsdialog, DirectoryFieldsTakeAtMostSixtyFourCharacters)
{
    auto dialog = dialogFuer(kopfMit(QStringLiteral("INSTALL"), 0));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // 3 + 80 = 83 characters, 19 more than the field takes.
    const QString lang = QStringLiteral("C:\\") + QString(80, u'X');
    for (QLineEdit* feld : {dialog->quellfeld(), dialog->zielfeld()}) {
        SCOPED_TRACE(feld == dialog->quellfeld() ? "source" : "destination");
        EXPECT_EQ(feld->maxLength(), 64);
        feld->clear();
        feld->setFocus();
        QTest::keyClicks(feld, lang);
        EXPECT_EQ(feld->text(), lang.left(64));
        // The second way in: text set by the program, as setzeQuelle and setzeZiel may do, is cut
        // to the limit too.
        feld->setText(lang);
        EXPECT_EQ(feld->text().size(), 64);
    }
}

// Gives each of the seven header colours its own value, so that a mix-up between two of them shows
// as a wrong colour in some row of the table.
TEST(Installationsdialog, TakesTheSevenColours)
{
    Kopfdaten kopf = kopfMit(QStringLiteral("INSTALL"), 0);
    kopf.dialogHintergrund = Farbe{0x404080}; // red 80, green 40, blue 40
    kopf.dialogText = Farbe{0x00FFFF};        // yellow
    kopf.editHintergrund = Farbe{0xFFFFFF};
    kopf.editText = Farbe{0x008000};
    kopf.titelFarbe = Farbe{0xFF0000}; // blue
    kopf.untertitelFarbe = Farbe{0x00FF00};
    // Red sits in the lowest byte, the reverse of the usual RRGGBB: 0x0080FF is red FF, green 80,
    // blue 00, hence orange and not a light blue.
    kopf.infoFarbe = Farbe{0x0080FF};
    auto dialog = dialogFuer(kopf);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    // One widget, the palette role it paints with, and the colour expected there. One header
    // colour can reach several widgets: dialogText covers both field labels, the status text and
    // the status frame.
    struct Fall {
        const char* was;
        QWidget* widget;
        QPalette::ColorRole rolle;
        QColor farbe;
    } const faelle[] = {
        {"dialog background", dialog.get(), QPalette::Window, QColor(0x80, 0x40, 0x40)},
        {"label text", dialog->quelleLabel(), QPalette::WindowText, QColor(0xFF, 0xFF, 0x00)},
        {"destination label text", dialog->zielLabel(), QPalette::WindowText, QColor(0xFF, 0xFF, 0x00)},
        {"status text", dialog->statusLabel(), QPalette::WindowText, QColor(0xFF, 0xFF, 0x00)},
        {"status frame text", dialog->statusRahmen(), QPalette::WindowText, QColor(0xFF, 0xFF, 0x00)},
        {"label background", dialog->quelleLabel(), QPalette::Window, QColor(0x80, 0x40, 0x40)},
        {"source field background", dialog->quellfeld(), QPalette::Base, QColor(0xFF, 0xFF, 0xFF)},
        {"destination field background", dialog->zielfeld(), QPalette::Base, QColor(0xFF, 0xFF, 0xFF)},
        {"field text", dialog->zielfeld(), QPalette::Text, QColor(0x00, 0x80, 0x00)},
        {"title", dialog->titelLabel(), QPalette::WindowText, QColor(0x00, 0x00, 0xFF)},
        {"subtitle", dialog->untertitelLabel(), QPalette::WindowText, QColor(0x00, 0xFF, 0x00)},
        {"info", dialog->infoLabel(), QPalette::WindowText, QColor(0xFF, 0x80, 0x00)},
    };
    for (const Fall& f : faelle) {
        // Names the row in a failure message, since the loop reports the same line for all of
        // them.
        SCOPED_TRACE(f.was);
        EXPECT_EQ(f.widget->palette().color(f.rolle), f.farbe);
    }
    // And on the screen: the margin shows the dialog's background.
    const QImage bild = dialog->grab().toImage();
    // A palette can be right without being painted, so a pixel near the top left corner of the
    // rendered dialog is read as well.
    EXPECT_EQ(QColor(bild.pixel(3, 3)), QColor(0x80, 0x40, 0x40));
}

// kopfMit sets no colours, so this pins what a script without colour settings gets.
TEST(Installationsdialog, StartColoursAreTheClassicOnes)
{
    auto dialog = dialogFuer(kopfMit(QStringLiteral("INSTALL"), 0));
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(dialog->quellfeld()->palette().color(QPalette::Base), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(dialog->quellfeld()->palette().color(QPalette::Text), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(dialog->titelLabel()->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(dialog->untertitelLabel()->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
}

// A position and, for each axis on its own, whether it counts from the far edge.
struct Ortfall {
    int posX;
    int posY;
    bool vonRechts;
    bool vonUnten;
};

void PrintTo(const Ortfall& fall, std::ostream* os)
{
    *os << fall.posX << "," << fall.posY;
}

class Platzierung : public ::testing::TestWithParam<Ortfall> {};

// On a 1600 x 1200 screen, posX -10 puts the frame's right edge at 1590, so a frame 500 wide would
// start at x 1090. Zero and positive values give the left or top edge directly.
TEST_P(Platzierung, CountsNegativeValuesFromTheRightAndBottomEdges)
{
    const Ortfall& fall = GetParam();
    Kopfdaten kopf = kopfMit(QStringLiteral("INSTALL"), 0);
    kopf.posX = fall.posX;
    kopf.posY = fall.posY;
    auto dialog = dialogFuer(kopf);
    const QSize schirm(1600, 1200);
    dialog->platzieren(schirm);
    // The position applies to the outer frame, including any window decoration, not to the
    // dialog's inner area.
    const QRect aussen = dialog->frameGeometry();
    // Uses x + width because QRect::right() is one less than the true edge.
    if (fall.vonRechts)
        EXPECT_EQ(aussen.x() + aussen.width(), schirm.width() + fall.posX);
    else
        EXPECT_EQ(aussen.x(), fall.posX);
    if (fall.vonUnten)
        EXPECT_EQ(aussen.y() + aussen.height(), schirm.height() + fall.posY);
    else
        EXPECT_EQ(aussen.y(), fall.posY);
}

// Covers both signs on each axis. 0,0 must count as the top left corner, and -1,-1 must end the
// frame at 1599 and 1199, one pixel short of the screen.
INSTANTIATE_TEST_SUITE_P(Dialog, Platzierung,
                         ::testing::Values(Ortfall{100, 100, false, false}, Ortfall{0, 0, false, false},
                                           Ortfall{-10, 40, true, false}, Ortfall{30, -25, false, true},
                                           Ortfall{-1, -1, true, true}));

// Walks one dialog through idle, running and idle again. The spies are never cleared, so each
// expected count includes the signals of the earlier phases.
TEST(Installationsdialog, DuringARunButtonsAreOffFieldsReadOnlyAndReturnOrCloseAskForTheStop)
{
    auto dialog = dialogFuer(kopfMit(QStringLiteral("INSTALL"), 0));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QSignalSpy start(dialog.get(), &Installationsdialog::installierenGewaehlt);
    QSignalSpy ende(dialog.get(), &Installationsdialog::beendenGewaehlt);
    QSignalSpy stopp(dialog.get(), &Installationsdialog::abbruchAngefordert);

    // Idle: Return starts, the close request and Escape end.
    QTest::keyClick(dialog->zielfeld(), Qt::Key_Return);
    EXPECT_EQ(start.count(), 1);
    dialog->close();
    QTest::keyClick(dialog->quellfeld(), Qt::Key_Escape);
    // One from the close request, one from Escape. The dialog stays open, since it only reports
    // the wish and leaves ending to the controller.
    EXPECT_EQ(ende.count(), 2);
    EXPECT_TRUE(dialog->isVisible());

    dialog->setzeLaeuft(true);
    EXPECT_FALSE(dialog->installierenKnopf()->isEnabled());
    EXPECT_FALSE(dialog->beendenKnopf()->isEnabled());
    // The directories are the run's now: the fields take no edit.
    for (QLineEdit* feld : {dialog->quellfeld(), dialog->zielfeld()}) {
        EXPECT_TRUE(feld->isReadOnly());
        feld->setFocus();
        QTest::keyClicks(feld, "X");
        QTest::keyClick(feld, Qt::Key_Backspace);
        // Two Backspaces, because a single one would merely undo the X in a field that still took
        // edits, and the text checks below would miss it.
        QTest::keyClick(feld, Qt::Key_Backspace);
    }
    EXPECT_EQ(dialog->quelle(), QStringLiteral("A:\\"));
    EXPECT_EQ(dialog->ziel(), QStringLiteral("C:\\ZEB"));
    QTest::keyClick(dialog->zielfeld(), Qt::Key_Return);
    // The keypad's Enter is a key of its own, and here it goes to the dialog itself instead of a
    // field.
    QTest::keyClick(dialog.get(), Qt::Key_Enter, Qt::KeypadModifier);
    dialog->close();
    QTest::keyClick(dialog->quellfeld(), Qt::Key_Escape);
    // Four inputs, three requests: Return, Enter and the close request ask for the stop, Escape
    // does not. The start and end counts stay where the idle phase left them.
    EXPECT_EQ(stopp.count(), 3);
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(ende.count(), 2);
    EXPECT_TRUE(dialog->isVisible());

    // The Quit button's mnemonic does nothing meanwhile.
    dialog->quellfeld()->setFocus();
    // The B comes from the German caption &Beenden, so this step depends on the language 0 chosen
    // above.
    QTest::keyClick(dialog->quellfeld(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(ende.count(), 2);

    // Ending the run must undo the whole lock: both buttons and both fields.
    dialog->setzeLaeuft(false);
    EXPECT_TRUE(dialog->installierenKnopf()->isEnabled());
    EXPECT_TRUE(dialog->beendenKnopf()->isEnabled());
    EXPECT_FALSE(dialog->quellfeld()->isReadOnly());
    EXPECT_FALSE(dialog->zielfeld()->isReadOnly());
    // Alt with a letter types nothing, a backslash typed with AltGr does.
    dialog->quellfeld()->setFocus();
    QTest::keyClick(dialog->quellfeld(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(dialog->quelle(), QStringLiteral("A:\\"));
    QTest::keyClick(dialog->quellfeld(), '\\', Qt::GroupSwitchModifier);
    // The literal is A: followed by two backslashes, the one already there and the one just typed.
    EXPECT_EQ(dialog->quelle(), QStringLiteral("A:\\\\"));
    QTest::mouseClick(dialog->beendenKnopf(), Qt::LeftButton);
    // The re-enabled button adds the third end signal to the two from the idle phase.
    EXPECT_EQ(ende.count(), 3);
}

} // namespace
