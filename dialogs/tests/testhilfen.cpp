/*
 * Waits for real window activation, sends keys through the focus widget and answers monitor
 * reminders, so widget tests run without a user.
 */
#include "testhilfen.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWindow>

using namespace dialoge;

using namespace uebung;

using namespace monitor;

bool aktivAbwarten(QWidget* w)
{
    return QTest::qWaitFor(
        [w] {
            return QApplication::activeWindow() == w && w->windowHandle() &&
                   QGuiApplication::focusWindow() == w->windowHandle();
        },
        5000);
}

void taste(QWidget* fenster, int key, Qt::KeyboardModifiers mod)
{
    QWidget* ziel = fenster->focusWidget() ? fenster->focusWidget() : fenster;
    QTest::keyClick(ziel, static_cast<Qt::Key>(key), mod);
}

QString fotoOrdner()
{
    const QString ordner = QStringLiteral(ZEB_SCREENSHOT_DIR);
    QDir().mkpath(ordner);
    return ordner;
}

void TestDienste::erinnerungenZaehlen(int& gezeigt)
{
    // gezeigt is captured by reference, so the counter must outlive the monitor's connection. A
    // second call adds a second connection, and each reminder would then count twice.
    QObject::connect(&monitor, &Monitor::erinnerungFaellig, &monitor, [this, &gezeigt] {
        ++gezeigt;
        monitor.erinnerungGeschlossen();
    });
}
