#include "platform/gui/helpviewer.h"
#include "platform/gui/helpwindow.h"
#include "platform/testing/fakeservices.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::DesktopHelpViewer;
using platform::HelpWindow;

namespace {

const char* const helpText =
    "#THEMA 100 Hauptfenster\n"
    "Willkommen. Mehr unter [[215|Einstellungen]].\n"
    "#THEMA 215 Einstellungen\n"
    "Zurück zum [[100|Hauptfenster]]. <b>nicht fett</b> &amp;\n"
    "#THEMA 235 Übungen\n"
    "Text\n";

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("ZEB_LOHA.HLP"));
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(helpText);
    }
    void TearDown() override
    {
        delete DesktopHelpViewer::window();
    }

    QTemporaryDir m_dir;
    QString m_file;
    platform::testing::FakeMessageBox m_messages;
};

// Clicks the way a user does: through the window system, which refuses
// input to windows that a modal dialog blocks.
void clickThroughWindowSystem(QWidget* widget)
{
    QWindow* handle = widget->window()->windowHandle();
    ASSERT_NE(handle, nullptr);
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
    const QList<Row> rows = {
        {"main window topic", 100, 100, QStringLiteral("Hauptfenster")},
        {"umlaut title", 235, 235, QStringLiteral("Übungen")},
        {"unknown context shows the contents", 4711, HelpWindow::contentsPage,
         QStringLiteral("Inhalt")},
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
        window->close();
    }
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(HelpViewerTest, ContentsListsEveryTopic)
{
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
    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("TBText"));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("BZurueck"));
    auto* contents = window->findChild<QPushButton*>(QStringLiteral("BInhalt"));
    ASSERT_TRUE(browser && back && contents);
    EXPECT_FALSE(back->isEnabled());

    emit browser->anchorClicked(QUrl(QStringLiteral("thema:215")));
    EXPECT_EQ(window->currentContext(), 215);
    EXPECT_TRUE(back->isEnabled());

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
    EXPECT_TRUE(text.contains(QStringLiteral("<b>nicht fett</b> &amp;"))) << text.toStdString();
}

TEST_F(HelpViewerTest, MissingOrUnreadableFileIsReported)
{
    struct Row {
        const char* name;
        QString path;
        QString says;
    };
    const QList<Row> rows = {
        {"missing", m_dir.filePath(QStringLiteral("fehlt/ZEB_LOHA.HLP")),
         QStringLiteral("wurde nicht gefunden")},
        {"a folder", m_dir.path(), QStringLiteral("kann nicht gelesen werden")},
        {"a named pipe, never waited on", m_dir.filePath(QStringLiteral("pipe.hlp")),
         QStringLiteral("kann nicht gelesen werden")},
    };
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.hlp"))).constData(), 0644), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_messages.clear();
        DesktopHelpViewer(&m_messages).showContext(row.path, 100);
        ASSERT_EQ(m_messages.shown().size(), 1);
        const platform::testing::ShownMessage& m = m_messages.shown().first();
        EXPECT_EQ(m.kind, platform::MessageKind::Error);
        EXPECT_TRUE(m.text.contains(row.path)) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(row.says)) << m.text.toStdString();
        EXPECT_EQ(DesktopHelpViewer::window(), nullptr);
    }
}

// Help is asked for from modal dialogs; the viewer must take input while
// the dialog is open and must outlive the dialog.
TEST_F(HelpViewerTest, UsableFromAModalDialog)
{
    auto* dialog = new QDialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_EQ(QApplication::activeModalWidget(), dialog);

    DesktopHelpViewer(&m_messages).showContext(m_file, 100);
    HelpWindow* window = DesktopHelpViewer::window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* contents = window->findChild<QPushButton*>(QStringLiteral("BInhalt"));
    clickThroughWindowSystem(contents);
    EXPECT_EQ(window->currentContext(), HelpWindow::contentsPage);

    dialog->hide();
    delete dialog;
    ASSERT_EQ(DesktopHelpViewer::window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("BZurueck"));
    clickThroughWindowSystem(back);
    EXPECT_EQ(window->currentContext(), 100);
}
