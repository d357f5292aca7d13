#include "testhilfen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QWindow>

DialogSkript::DialogSkript()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &DialogSkript::pruefen);
    m_timer.start();
}

DialogSkript::~DialogSkript() = default;

DialogSkript& DialogSkript::dann(Aktion aktion)
{
    m_aktionen.push_back(std::move(aktion));
    return *this;
}

void DialogSkript::pruefen()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == m_letzter || !modal->isVisible())
        return;
    m_letzter = modal;
    if (m_aktionen.empty()) {
        ++m_unerwartet;
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
        return;
    }
    Aktion aktion = std::move(m_aktionen.front());
    m_aktionen.pop_front();
    aktion(modal);
}

bool aktivAbwarten(QWidget* w)
{
    return QTest::qWaitFor(
        [w] {
            return QApplication::activeWindow() == w && w->windowHandle() &&
                   QGuiApplication::focusWindow() == w->windowHandle();
        },
        5000);
}

void klicke(QWidget* fenster, const char* name)
{
    // A wrong name would leave a modal dialog open and the test hanging.
    auto* knopf = fenster->findChild<QAbstractButton*>(QLatin1String(name));
    if (!knopf)
        qFatal("no button %s", name);
    knopf->click();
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
