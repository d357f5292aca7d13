/*
 * Checks how hints reach the router: they are attached to widgets, looked up along the parents,
 * and followed as the pointer moves. The lookup tests call hintOf directly, while the pointer
 * tests show a small window, move the mouse through the window system and read both hint() and
 * what the handler recorded. The router is a single shared instance and its handler outlives a
 * test, so tests that install one with captured locals clear it before they return.
 */
#include "platform/gui/hintrouter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

using platform::HintRouter;

namespace {

// A main window in miniature: its own hint, a button with one, and a
// panel with one whose label has none.
struct HintedWindow {
    HintedWindow()
    {
        window.resize(300, 200);
        HintRouter::setHint(&window, QStringLiteral("Tastenpause"));
        button.setGeometry(10, 10, 80, 30);
        HintRouter::setHint(&button, QStringLiteral("Eingabe der persönlichen Daten"));
        panel.setGeometry(10, 100, 200, 80);
        HintRouter::setHint(&panel, QStringLiteral("Gruppe wählen"));
        // Relative to the panel, the label covers x 10 to 109 and y 10 to 39, so the points (150,
        // 60) and (160, 65) used below hit the bare panel.
        label.setGeometry(10, 10, 100, 30);
    }
    // Declared first so that it is destroyed last. The children then detach themselves from their
    // parents first; otherwise the window would delete members it does not own.
    QWidget window;
    QPushButton button{QStringLiteral("P"), &window};
    QWidget panel{&window};
    QLabel label{QStringLiteral("ohne Hinweis"), &panel};
};

// A leave is settled on the next turn of the event loop; that turn is
// all there is to wait for.
void moveTo(QWidget* widget, QPoint inWidget)
{
    // The mouse event goes to the native window, so the point is converted from the widget's
    // coordinates to the window's.
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), inWidget));
    QCoreApplication::processEvents();
}

} // namespace

TEST(HintRouter, HintOfTakesTheNearestParentWithOne)
{
    HintedWindow w;
    QWidget emptyHint(&w.panel);
    HintRouter::setHint(&emptyHint, QString());
    QWidget child(&w.label);
    QWidget bare;
    // It has a parent, but the Qt::Window flag makes it a window of its own, and the search for a
    // hint must stop there instead of going on to "Tastenpause".
    QWidget childWindow(&w.window, Qt::Window);
    QWidget inChildWindow(&childWindow);

    struct Row {
        const char* name;
        const QWidget* widget;
        QString hint;
    };
    const QList<Row> rows = {
        {"own hint", &w.button, QStringLiteral("Eingabe der persönlichen Daten")},
        {"label takes its panel's", &w.label, QStringLiteral("Gruppe wählen")},
        {"grandchild takes the panel's", &child, QStringLiteral("Gruppe wählen")},
        {"empty hint counts as none", &emptyHint, QStringLiteral("Gruppe wählen")},
        {"window's own hint", &w.window, QStringLiteral("Tastenpause")},
        {"nothing anywhere", &bare, QString()},
        {"another window does not inherit", &inChildWindow, QString()},
        {"no widget", nullptr, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HintRouter::hintOf(row.widget), row.hint);
    }
}

TEST(HintRouter, PointerMovesSetTheHintAndCallOnHint)
{
    HintRouter& router = HintRouter::instance();
    HintedWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));

    QStringList seen;
    // The handler captures locals by reference, so it must be removed before they go out of scope.
    router.setOnHint([&] { seen << router.hint(); });

    struct Row {
        const char* name;
        QWidget* widget;
        QPoint at;
        QString hint;
    };
    // Neighbouring rows have different hints, so each move is one change and five rows must give
    // exactly five calls.
    const QList<Row> rows = {
        {"over the button", &w.button, {5, 5}, QStringLiteral("Eingabe der persönlichen Daten")},
        {"over the label shows its panel's", &w.label, {5, 5}, QStringLiteral("Gruppe wählen")},
        {"back to the button", &w.button, {20, 10}, QStringLiteral("Eingabe der persönlichen Daten")},
        {"empty spot of the window", &w.window, {250, 50}, QStringLiteral("Tastenpause")},
        {"panel outside its label", &w.panel, {150, 60}, QStringLiteral("Gruppe wählen")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        moveTo(row.widget, row.at);
        EXPECT_EQ(router.hint(), row.hint);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), row.hint);
    }
    EXPECT_EQ(seen.size(), rows.size()); // once per change

    // Moving within the same control changes nothing and calls nothing.
    moveTo(&w.panel, {160, 65});
    EXPECT_EQ(seen.size(), rows.size());

    router.setOnHint({});
    EXPECT_FALSE(router.hasOnHint());
    // Without a handler the router must still follow the pointer: the hint changes, but nothing is
    // recorded.
    moveTo(&w.button, {5, 5});
    EXPECT_EQ(router.hint(), QStringLiteral("Eingabe der persönlichen Daten"));
    EXPECT_EQ(seen.size(), rows.size());
}

TEST(HintRouter, HandlerMayReplaceItselfWhileRunning)
{
    HintRouter& router = HintRouter::instance();
    int first = 0;
    int second = 0;
    router.setOnHint([&] {
        ++first;
        // This replaces the handler that is still running, which may destroy its closure unless
        // the router holds a copy for the call. Nothing captured is used after this line.
        router.setOnHint([&] { ++second; }); // what a dialog's activation does
    });
    // "a" runs the outer handler, which installs the inner one without it being called for the
    // same change; "b" then runs the inner one. Both counters end at 1.
    router.setHintText(QStringLiteral("a"));
    router.setHintText(QStringLiteral("b"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    router.setOnHint({});
}

TEST(HintRouter, NoPopupTooltips)
{
    // Called for its effect, not its result: the router has to exist before the tooltip event is
    // sent.
    HintRouter::instance();
    HintedWindow w;
    w.button.setToolTip(QStringLiteral("Popup"));
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    // Sending the event directly avoids waiting for the hover delay. By default Qt would answer it
    // by showing the button's "Popup" text.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w.button.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&w.button, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}
