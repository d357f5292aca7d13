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

HauptprogrammDienste TestDienste::dienste(bool (*hookSetzen)(quint16, quint16), void (*hookEntfernen)())
{
    return HauptprogrammDienste{
        .uhr = uhr,
        .beep = beep,
        .meldungen = meldungen,
        .hilfe = hilfe,
        .anzeige = anzeige,
        .profile = profile,
        .zufall = zufall,
        .einstellungsDatei = kIni,
        .hilfeDatei = kHilfe,
        .datenVerzeichnis = QStringLiteral("/zeb/data"),
        .hookSetzen = hookSetzen,
        .hookEntfernen = hookEntfernen,
    };
}

void TestDienste::erinnerungenZaehlen(int& gezeigt)
{
    QObject::connect(&monitor, &Monitor::erinnerungFaellig, &monitor, [this, &gezeigt] {
        ++gezeigt;
        monitor.erinnerungGeschlossen();
    });
}

void TestDienste::erinnerungenAnschliessen(Erinnerungsdialoge& dialoge, TMainForm& form)
{
    QObject::connect(&monitor, &Monitor::erinnerungFaellig, &dialoge, &Erinnerungsdialoge::zeige, Qt::QueuedConnection);
    QObject::connect(&dialoge, &Erinnerungsdialoge::geschlossen, &monitor, [this, &form] {
        form.nachErinnerung();
        monitor.erinnerungGeschlossen();
    });
}
