/*
 * Checks the message box by really opening it. show() blocks until the box is answered, so a
 * QTimer started beforehand looks for the box every 10 ms from inside the running event loop. Once
 * the box is up, the timer's handler copies what the test wants to know and then presses a button
 * or Esc, which lets show() return. The checks run after that, on the copies.
 */
#include "platform/gui/desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageKind;

namespace {

struct SeenBox {
    QStringList buttons;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Waits (polling, with a time limit) for the box to open, records it and
// answers it with the button of the given text, or Esc when empty.
SeenBox answerNextBox(MessageKind kind, MessageButtons buttons, const QString& text, const QString& press,
                      MessageAnswer* answer)
{
    SeenBox seen;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    // The handler refers to locals of this function, so poll has to stay a local too: a timer that
    // outlived the call would write into a dead frame.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // exit() ends the running event loops, so a wait without a message box is given up
            // after about five seconds.
            if (clock.elapsed() > 5000)
                QApplication::exit(1); // never reached in a passing run
            return;
        }
        // Stopped before anything is pressed, so that no further tick finds the box while it
        // closes and answers it a second time.
        poll.stop();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.text = box->text();
        seen.format = box->textFormat();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        // Esc goes in as a key press, so the box's own choice of escape button is tested, not a
        // button picked here.
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // The text must match a button exactly. The poll has stopped by now, so nothing else here
        // would answer the box.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press)
                b->click();
    });
    poll.start(10);
    platform::DesktopMessageBox box;
    *answer = box.show(kind, QStringLiteral("Titel"), text, buttons);
    return seen;
}

} // namespace

TEST(DesktopMessageBox, GermanButtonsAndAnswers)
{
    struct Row {
        const char* name;
        MessageKind kind;
        MessageButtons buttons;
        QString press; // empty: Esc
        QStringList texts;
        MessageAnswer answer;
        QMessageBox::Icon icon;
    };
    // Each button set is answered with each of its buttons and with Esc. Esc gives Ok where that
    // is the lone button, No for yes/no and Cancel for OK/Cancel. The four message kinds used map
    // to four different icons.
    const QList<Row> rows = {
        {"ok", MessageKind::Information, MessageButtons::Ok, "OK", {"OK"}, MessageAnswer::Ok, QMessageBox::Information},
        {"ok by esc", MessageKind::Error, MessageButtons::Ok, "", {"OK"}, MessageAnswer::Ok, QMessageBox::Critical},
        {"yes",
         MessageKind::Confirmation,
         MessageButtons::YesNo,
         "Ja",
         {"Ja", "Nein"},
         MessageAnswer::Yes,
         QMessageBox::Question},
        {"no",
         MessageKind::Confirmation,
         MessageButtons::YesNo,
         "Nein",
         {"Ja", "Nein"},
         MessageAnswer::No,
         QMessageBox::Question},
        {"esc means no",
         MessageKind::Confirmation,
         MessageButtons::YesNo,
         "",
         {"Ja", "Nein"},
         MessageAnswer::No,
         QMessageBox::Question},
        {"ok of ok/cancel",
         MessageKind::Warning,
         MessageButtons::OkCancel,
         "OK",
         {"OK", "Abbrechen"},
         MessageAnswer::Ok,
         QMessageBox::Warning},
        {"cancel",
         MessageKind::Warning,
         MessageButtons::OkCancel,
         "Abbrechen",
         {"OK", "Abbrechen"},
         MessageAnswer::Cancel,
         QMessageBox::Warning},
        {"esc means cancel",
         MessageKind::Warning,
         MessageButtons::OkCancel,
         "",
         {"OK", "Abbrechen"},
         MessageAnswer::Cancel,
         QMessageBox::Warning},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MessageAnswer answer = MessageAnswer::Ok;
        const SeenBox seen = answerNextBox(row.kind, row.buttons, QStringLiteral("Frage?"), row.press, &answer);
        // Both lists are sorted, so the check covers which buttons there are and not their order:
        // {"OK", "Abbrechen"} becomes {"Abbrechen", "OK"} on both sides.
        QStringList sorted = seen.buttons;
        sorted.sort();
        QStringList expected = row.texts;
        expected.sort();
        EXPECT_EQ(sorted, expected);
        EXPECT_EQ(answer, row.answer);
        EXPECT_EQ(seen.icon, row.icon);
        EXPECT_EQ(seen.title, QStringLiteral("Titel"));
    }
}

TEST(DesktopMessageBox, TextIsPlainAndCarriageReturnsBreakLines)
{
    MessageAnswer answer = MessageAnswer::Ok;
    // The input holds a lone \r, a \r\n and a \n\r. Each must come out as a single \n, so four
    // lines have three breaks and no blank line between them. The <b> tags stay visible
    // characters, which needs the plain text format as well as the unchanged text.
    const SeenBox seen =
        answerNextBox(MessageKind::Warning, MessageButtons::Ok,
                      QStringLiteral("Zeile <b>eins</b>\rZeile zwei\r\nZeile drei\n\rZeile vier"), "OK", &answer);
    EXPECT_EQ(seen.text, QStringLiteral("Zeile <b>eins</b>\nZeile zwei\nZeile drei\nZeile vier"));
    EXPECT_EQ(seen.format, Qt::PlainText);
}

// Where a box stands: over its owner window when that is on screen, else
// in the middle of the screen (a message at start, before the main window
// shows, would otherwise sit in the screen's top-left corner).
TEST(DesktopMessageBox, StandsOverItsOwnerOrInTheScreensMiddle)
{
    enum class Owner { None, NotShownYet, OnScreen };
    struct Row {
        const char* name;
        Owner owner;
    };
    const QList<Row> rows = {
        {"no owner", Owner::None},
        {"owner not shown yet", Owner::NotShownYet},
        {"owner on screen", Owner::OnScreen},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget owner;
        // Without a window frame the centre is at 260,198: the rectangle spans 40 to 481 across
        // and 40 to 357 down.
        owner.setGeometry(40, 40, 442, 318);
        if (row.owner == Owner::OnScreen) {
            owner.show();
            // The owner must really be on screen before the box opens, or this row would test the
            // same case as the one before it.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        }
        QRect shownAt;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The box can be the active modal widget before it is visible, and its position counts
            // only once it is shown.
            if (!box || !box->isVisible())
                return;
            poll.stop();
            // Taken before the click, since the click closes the box.
            shownAt = box->frameGeometry();
            box->buttons().first()->click();
        });
        poll.start(10);
        platform::DesktopMessageBox box(row.owner == Owner::None ? nullptr : &owner);
        box.show(MessageKind::Error, QStringLiteral("Fehler"), QStringLiteral("'x' ist kein gültiger Integerwert"),
                 MessageButtons::Ok);
        ASSERT_TRUE(shownAt.isValid());
        // An owner that is not shown yet is still passed to the box, but the box must then stand
        // where it does with no owner at all.
        const QPoint expected = row.owner == Owner::OnScreen
                                    ? owner.frameGeometry().center()
                                    : QGuiApplication::primaryScreen()->availableGeometry().center();
        // The distance is the sum of both offsets: 2 pixels across and 2 down still pass, 3 and 2
        // do not. That leaves room for halves lost in rounding the centres.
        EXPECT_LE((shownAt.center() - expected).manhattanLength(), 4)
            << shownAt.center().x() << "," << shownAt.center().y();
    }
}
