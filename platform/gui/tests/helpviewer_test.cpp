/*
 * Runs the help viewer against small help files written to a temporary folder and checks the
 * window that results. A test calls showContext on a DesktopHelpViewer, then fetches the
 * HelpWindow through the static window() and reads its context, title, text and pictures, or works
 * its buttons and links. Several viewers are temporaries that die at the end of their statement,
 * so the window must not depend on the viewer that opened it. That window is state shared between
 * viewers, and the fixture deletes it after each test. Errors go to a fake message box, so a test
 * can check that a message came or that none did.
 */
#include "platform/gui/helpviewer.h"
#include "platform/gui/helpwindow.h"
#include "platform/testing/fakeservices.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::DesktopHelpViewer;
using platform::HelpWindow;

namespace {

// Three topics, each opened by a line with its number and title; [[number|text]] is a link. Topics
// 100 and 215 link to each other, 215 carries markup that must stay plain text, and 235 has an
// umlaut in its title.
const char* const helpText = "#THEMA 100 Hauptfenster\n"
                             "Willkommen. Mehr unter [[215|Einstellungen]].\n"
                             "#THEMA 215 Einstellungen\n"
                             "Zurück zum [[100|Hauptfenster]]. <b>nicht fett</b> &amp;\n"
                             "#THEMA 235 Übungen\n"
                             "Text\n";

class HelpViewerTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs without its help file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("ZEB_LOHA.HLP"));
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // There is no explicit close: the QFile goes out of scope when SetUp returns, which
        // flushes and closes it before the test body reads the file.
        f.write(helpText);
    }
    // Runs before the members are destroyed, so the window goes before the folder and the message
    // box. Deleting null does nothing, which covers tests that open no window. Tests that delete
    // the window themselves rely on window() returning null afterwards, or this would delete it
    // twice.
    void TearDown() override { delete DesktopHelpViewer::window(); }

    QTemporaryDir m_dir;
    QString m_file;
    platform::testing::FakeMessageBox m_messages;
};

// Clicks the way a user does: through the window system, which refuses
// input to windows that a modal dialog blocks.
void clickThroughWindowSystem(QWidget* widget)
{
    // A widget has a native handle only once its window has been created, so the window must be
    // shown before this is called.
    QWindow* handle = widget->window()->windowHandle();
    // ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(handle, nullptr);
    // The click is sent to the whole window, so the widget's centre is converted to window
    // coordinates.
    const QPoint pos = widget->mapTo(widget->window(), widget->rect().center());
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, pos);
}

} // namespace

TEST_F(HelpViewerTest, OpensAtTheRequestedContext)
{
    struct Row {
        const char* name;
        int context;
        int shown;
        QString title;
    };
    // Neither 4711 nor 0 is a topic number in helpText, so both must end on the contents page,
    // whose title is "Inhalt" and whose context is contentsPage rather than the number asked for.
    const QList<Row> rows = {
        {"main window topic", 100, 100, QStringLiteral("Hauptfenster")},
        {"umlaut title", 235, 235, QStringLiteral("Übungen")},
        {"unknown context shows the contents", 4711, HelpWindow::contentsPage, QStringLiteral("Inhalt")},
        {"context 0 shows the contents", 0, HelpWindow::contentsPage, QStringLiteral("Inhalt")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesktopHelpViewer viewer(&m_messages);
        viewer.showContext(m_file, row.context);
        HelpWindow* window = DesktopHelpViewer::window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), row.title + QStringLiteral(" – Hilfe – Z.E.B. - Lockerhand"));
        EXPECT_EQ(window->currentContext(), row.shown);
        EXPECT_EQ(window->currentTitle(), row.title);
        // Closing at the end of a row makes the following rows also check that a later request
        // brings up a visible window after a close.
        window->close();
    }
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(HelpViewerTest, ContentsListsEveryTopic)
{
    // 4711 is not a topic, which is how the test reaches the contents page.
    DesktopHelpViewer(&m_messages).showContext(m_file, 4711);
    const QString text = DesktopHelpViewer::window()->shownText();
    for (const char* title : {"Hauptfenster", "Einstellungen", "Übungen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(title))) << text.toStdString();
}

TEST_F(HelpViewerTest, OneWindowIsReused)
{
    DesktopHelpViewer first(&m_messages);
    DesktopHelpViewer second(&m_messages);
    first.showContext(m_file, 100);
    HelpWindow* window = DesktopHelpViewer::window();
    second.showContext(m_file, 215);
    EXPECT_EQ(DesktopHelpViewer::window(), window);
    EXPECT_EQ(window->currentContext(), 215);
    // Comparing pointers shows only that window() still returns the same object. Counting the
    // visible top-level windows also catches a second help window that window() would not return.
    int helpWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWindow*>(w) && w->isVisible())
            ++helpWindows;
    EXPECT_EQ(helpWindows, 1);
}

TEST_F(HelpViewerTest, LinksAndBackButton)
{
    DesktopHelpViewer(&m_messages).showContext(m_file, 100);
    HelpWindow* window = DesktopHelpViewer::window();
    // The widgets are found by object name, so renaming one of them in the window makes findChild
    // return null and stops the test at the ASSERT below.
    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("TBText"));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("BZurueck"));
    auto* contents = window->findChild<QPushButton*>(QStringLiteral("BInhalt"));
    ASSERT_TRUE(browser && back && contents);
    EXPECT_FALSE(back->isEnabled());

    // Emitting the signal stands in for a click on the link, without having to find where the link
    // is drawn. Qt signals are public, so the test may emit it from outside.
    emit browser->anchorClicked(QUrl(QStringLiteral("thema:215")));
    EXPECT_EQ(window->currentContext(), 215);
    EXPECT_TRUE(back->isEnabled());

    // The contents page counts as a step in the history: after 100, 215 and contents, the first
    // back returns to 215 and the second to 100. Nothing is left then, so the button is disabled
    // again.
    contents->click();
    EXPECT_EQ(window->currentContext(), HelpWindow::contentsPage);
    back->click();
    EXPECT_EQ(window->currentContext(), 215);
    back->click();
    EXPECT_EQ(window->currentContext(), 100);
    EXPECT_FALSE(back->isEnabled());

    // Links that do not point at a topic of the file lead nowhere else.
    emit browser->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(window->currentContext(), 100);
}

TEST_F(HelpViewerTest, TopicTextIsShownLiterally)
{
    DesktopHelpViewer(&m_messages).showContext(m_file, 215);
    const QString text = DesktopHelpViewer::window()->shownText();
    // If the topic were handed on as HTML, the tags would vanish and "&amp;" would become "&", so
    // finding the source characters unchanged proves that they were escaped.
    EXPECT_TRUE(text.contains(QStringLiteral("<b>nicht fett</b> &amp;"))) << text.toStdString();
}

// A block of lines shows each line as written, in a fixed-pitch font, and
// copies as those lines.
TEST_F(HelpViewerTest, LinesAsWrittenShowAsTheyCopy)
{
    const QString file = m_dir.filePath(QStringLiteral("ZEILEN.HLP"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes C3 9C are "Ü" in UTF-8. The literal is split after them because a hex escape takes
    // in every hex digit that follows, and the "b" of "bungen" is one.
    f.write("#THEMA 340 Eigene \xC3\x9C"
            "bungen\nVorher:\n#ZEILEN\n[Meine \xC3\x9C"
            "bungen]\nName=<b>x</b>\n  Anzahl=1\n#ENDE\n"
            "Nachher.\n");
    // The file object lives on to the end of the test, so it must be closed here for the buffered
    // text to reach the disk before the viewer reads it.
    f.close();
    DesktopHelpViewer(&m_messages).showContext(file, 340);
    HelpWindow* window = DesktopHelpViewer::window();
    ASSERT_NE(window, nullptr);
    // The expected text has no #ZEILEN or #ENDE line, so the markers must not be shown, while the
    // two spaces before "Anzahl" must survive.
    EXPECT_TRUE(
        window->shownText().contains(QStringLiteral("Vorher:\n[Meine Übungen]\nName=<b>x</b>\n  Anzahl=1\nNachher.")))
        << window->shownText().toStdString();

    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("TBText"));
    ASSERT_NE(browser, nullptr);
    // Fixed pitch as it is drawn: a narrow and a wide letter take the same room.
    const auto fixedPitch = [browser](const QString& shown) {
        // find() returns a null cursor when the text is absent, which the result below counts as
        // not fixed pitch. Otherwise the cursor's format is that of the matched text.
        const QTextCursor cursor = browser->document()->find(shown);
        const QFontMetricsF metrics(cursor.charFormat().font());
        return !cursor.isNull() && metrics.horizontalAdvance(QStringLiteral("iiiiiiii")) ==
                                       metrics.horizontalAdvance(QStringLiteral("MMMMMMMM"));
    };
    EXPECT_TRUE(fixedPitch(QStringLiteral("Anzahl=1")));
    EXPECT_FALSE(fixedPitch(QStringLiteral("Nachher")));
}

// Pictures are read from the help file's folder only, scaled to the window
// and really drawn; whatever cannot be shown leaves a line that says so.
TEST_F(HelpViewerTest, PicturesFromTheHelpFolder)
{
    // QImage::save does not create folders, so the subfolder has to exist first.
    QDir(m_dir.path()).mkpath(QStringLiteral("hilfe"));
    // Pure magenta marks the wide picture and pure green the small one, so that each can be
    // recognised by exact colour in a grab of the window.
    QImage breit(1400, 200, QImage::Format_RGB32);
    breit.fill(QColor(255, 0, 255));
    ASSERT_TRUE(breit.save(m_dir.filePath(QStringLiteral("hilfe/breit.png"))));
    QImage klein(60, 40, QImage::Format_RGB32);
    klein.fill(QColor(0, 255, 0));
    ASSERT_TRUE(klein.save(m_dir.filePath(QStringLiteral("hilfe/klein.png"))));
    // The name ends in .png but the content is text, so the file exists and still cannot be
    // decoded.
    QFile kaputt(m_dir.filePath(QStringLiteral("hilfe/kaputt.png")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();
    // A link inside the folder that leads out of it.
    QTemporaryDir draussen;
    // The link's target is a valid picture; only its place outside the help folder can be the
    // reason to reject it.
    ASSERT_TRUE(klein.save(draussen.filePath(QStringLiteral("fremd.png"))));
    ASSERT_TRUE(
        QFile::link(draussen.filePath(QStringLiteral("fremd.png")), m_dir.filePath(QStringLiteral("hilfe/fremd.png"))));

    struct Row {
        const char* name;
        const char* line;
        QStringList shown;
        QStringList missing;
        QString text; // what the reader sees besides the picture
    };
    // A #BILD line holds a path and, optionally, a caption after it. A path must turn up in
    // exactly one list, as written in the line: among the shown pictures or among the missing
    // ones.
    const QList<Row> rows = {
        {"wide picture with caption",
         "#BILD hilfe/breit.png Das Fenster",
         {"hilfe/breit.png"},
         {},
         QStringLiteral("Das Fenster")},
        {"small picture", "#BILD hilfe/klein.png", {"hilfe/klein.png"}, {}, QString()},
        {"missing file",
         "#BILD hilfe/fehlt.png",
         {},
         {"hilfe/fehlt.png"},
         QStringLiteral("(Bild \u201Ehilfe/fehlt.png\u201C nicht gefunden)")},
        {"not a picture",
         "#BILD hilfe/kaputt.png",
         {},
         {"hilfe/kaputt.png"},
         QStringLiteral("(Bild \u201Ehilfe/kaputt.png\u201C nicht gefunden)")},
        {"link out of the folder",
         "#BILD hilfe/fremd.png",
         {},
         {"hilfe/fremd.png"},
         QStringLiteral("(Bild \u201Ehilfe/fremd.png\u201C nicht gefunden)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same path is rewritten for each row. The window is deleted at the end of the row, so
        // the next one opens its page in a new window.
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("#THEMA 100 Hauptfenster\nVorher\n") + row.line + "\nNachher\n");
        f.close();
        DesktopHelpViewer(&m_messages).showContext(m_file, 100);
        HelpWindow* window = DesktopHelpViewer::window();
        // The grab and the width check below need a window that is on screen and has its final
        // layout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->shownImages(), row.shown);
        EXPECT_EQ(window->missingImages(), row.missing);
        const QString text = window->shownText();
        EXPECT_TRUE(text.contains(QStringLiteral("Vorher")) && text.contains(QStringLiteral("Nachher")));
        if (!row.text.isEmpty()) {
            EXPECT_TRUE(text.contains(row.text)) << text.toStdString();
        }

        auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("TBText"));
        // grab() renders the viewport, so the colours counted below are what is painted, not
        // merely what the document holds.
        const QImage bild = browser->viewport()->grab().toImage();
        int magenta = 0, gruen = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                // Each comparison adds 0 or 1. The exact match works because a picture of one
                // single colour keeps that colour when scaled.
                magenta += bild.pixel(x, y) == qRgb(255, 0, 255);
                gruen += bild.pixel(x, y) == qRgb(0, 255, 0);
            }
        if (row.shown.contains(QStringLiteral("hilfe/breit.png"))) {
            // Drawn whole, scaled down to the text's width.
            EXPECT_GT(magenta, 0);
            const QImage gezeigt = browser->document()
                                       ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild:1")))
                                       .value<QImage>();
            ASSERT_FALSE(gezeigt.isNull());
            // The picture must fit the viewport, and the next check makes sure it was scaled at
            // all, which a very wide viewport would otherwise leave open.
            EXPECT_LE(gezeigt.width(), browser->viewport()->width());
            EXPECT_LT(gezeigt.width(), 1400);
        } else {
            EXPECT_EQ(magenta, 0);
        }
        // Green must appear in the small picture's row and in no other. The linked fremd.png is a
        // copy of that same green picture, so following the link would show up here as well.
        EXPECT_EQ(gruen > 0, row.shown.contains(QStringLiteral("hilfe/klein.png")));
        window->close();
        delete window;
    }
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

// The picture as the document holds it: the width it is drawn at.
int shownPictureWidth(HelpWindow* window)
{
    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("TBText"));
    // If the document has no such picture, the conversion gives a null image of width 0, which
    // fails the callers' lower bound.
    return browser->document()
        ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild:1")))
        .value<QImage>()
        .width();
}

TEST_F(HelpViewerTest, PicturesAtTheirSizeFromTheFirstShowing)
{
    // The window opens 720 px wide: room for about 680 px of picture.
    struct Row {
        const char* name;
        int width;
        int shownMin;
        int shownMax;
    };
    // Equal bounds demand exactly 600 px, so a picture that fits is not enlarged. The 1400 px
    // picture may end up anywhere from 640 to 700 px.
    const QList<Row> rows = {
        {"narrower than the window: its own size", 600, 600, 600},
        {"wider than the window: as wide as the text", 1400, 640, 700},
    };
    QDir(m_dir.path()).mkpath(QStringLiteral("hilfe"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage bild(row.width, 120, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        ASSERT_TRUE(bild.save(m_dir.filePath(QStringLiteral("hilfe/fenster.png"))));
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The second topic has no picture; it exists so that the test can leave the page and come
        // back.
        f.write("#THEMA 100 Hauptfenster\n#BILD hilfe/fenster.png\n#THEMA 215 Einstellungen\nText\n");
        f.close();

        DesktopHelpViewer viewer(&m_messages);
        viewer.showContext(m_file, 100);
        HelpWindow* window = DesktopHelpViewer::window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Measured with no resize or second visit before it, so a picture scaled before the window
        // had its real size would give a wrong width here.
        const int first = shownPictureWidth(window);
        EXPECT_GE(first, row.shownMin);
        EXPECT_LE(first, row.shownMax);
        // Reached again, it is the same picture.
        viewer.showContext(m_file, 215);
        // Coming back must give the same width again, neither shrunk a second time nor scaled to
        // another size.
        viewer.showContext(m_file, 100);
        EXPECT_EQ(shownPictureWidth(window), first);
        window->close();
        delete window;
    }
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(HelpViewerTest, MissingOrUnreadableFileIsReported)
{
    struct Row {
        const char* name;
        QString path;
        QString says;
    };
    // The three paths fail in different ways: the first does not exist, the other two exist but
    // are not regular files. The texts differ accordingly between not found and not readable.
    const QList<Row> rows = {
        {"missing", m_dir.filePath(QStringLiteral("fehlt/ZEB_LOHA.HLP")), QStringLiteral("wurde nicht gefunden")},
        {"a folder", m_dir.path(), QStringLiteral("kann nicht gelesen werden")},
        {"a named pipe, never waited on", m_dir.filePath(QStringLiteral("pipe.hlp")),
         QStringLiteral("kann nicht gelesen werden")},
    };
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a viewer that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.hlp"))).constData(), 0644), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fake collects messages across calls, so it is emptied to let the size check below
        // stand for this row alone.
        m_messages.clear();
        DesktopHelpViewer(&m_messages).showContext(row.path, 100);
        ASSERT_EQ(m_messages.shown().size(), 1);
        const platform::testing::ShownMessage& m = m_messages.shown().first();
        EXPECT_EQ(m.kind, platform::MessageKind::Error);
        EXPECT_TRUE(m.text.contains(row.path)) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(row.says)) << m.text.toStdString();
        // A failed request must not leave an empty window behind.
        EXPECT_EQ(DesktopHelpViewer::window(), nullptr);
    }
}

// Help is asked for from modal dialogs; the viewer must take input while
// the dialog is open and must outlive the dialog.
TEST_F(HelpViewerTest, UsableFromAModalDialog)
{
    // Created on the heap because the test deletes it halfway, while the help window is still
    // open.
    auto* dialog = new QDialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Without an active modal dialog the click below would get through anyway and prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), dialog);

    DesktopHelpViewer(&m_messages).showContext(m_file, 100);
    HelpWindow* window = DesktopHelpViewer::window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* contents = window->findChild<QPushButton*>(QStringLiteral("BInhalt"));
    // click() on the button would bypass the modal block, so the click has to travel through the
    // native window.
    clickThroughWindowSystem(contents);
    EXPECT_EQ(window->currentContext(), HelpWindow::contentsPage);

    dialog->hide();
    // A help window that was a child of the dialog would be deleted with it; the checks below show
    // that it is not.
    delete dialog;
    ASSERT_EQ(DesktopHelpViewer::window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("BZurueck"));
    // The history must have survived too: back leads from the contents page to topic 100.
    clickThroughWindowSystem(back);
    EXPECT_EQ(window->currentContext(), 100);
}
