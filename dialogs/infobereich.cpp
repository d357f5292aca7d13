/*
 * Shows the program's state as a tray icon with tooltip and menu, and passes menu choices on.
 * Infobereich knows the program only through its m_anschluss; HauptfensterAnschluss carries such
 * calls out on the main window and the pause. State flows the other way as a snapshot: stand()
 * collects it, and aktualisieren() touches the tray only if it differs from the one last shown.
 */
#include "dialogs/infobereich.h"

#include "dialogs/dialogbasis.h"
#include "dialogs/mainform.h"
#include "monitor/zeitpause.h"
#include "platform/everysecond.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace dialoge {

namespace {

// A negative count means the interval is switched off, as restMinuten() reports it. Only 1 takes
// the singular; 0 reads "in 0 Minuten".
QString restText(const char* was, int minuten)
{
    if (minuten < 0)
        return QStringLiteral("%1 aus").arg(QString::fromUtf8(was));
    return minuten == 1 ? QStringLiteral("%1 in 1 Minute").arg(QString::fromUtf8(was))
                        : QStringLiteral("%1 in %2 Minuten").arg(QString::fromUtf8(was)).arg(minuten);
}

QString laufText(bool aktiv)
{
    return aktiv ? QStringLiteral("Programm aktiv") : QStringLiteral("Programm gestoppt");
}

} // namespace

// A running timed pause takes precedence over the active or stopped state in the first line; the
// two remaining times follow on lines of their own.
QString infobereichText(const InfobereichStand& stand)
{
    QString zustand;
    if (stand.pauseBis)
        zustand = pauseBisText(*stand.pauseBis);
    else
        zustand = laufText(stand.aktiv);
    return QStringLiteral("Z.E.B. - Lockerhand: ") + zustand + u'\n' +
           restText("Nächste Pause", stand.minutenBisPause) + u'\n' + restText("Nächste Übung", stand.minutenBisUebung);
}

namespace {

// Rounds up, so 0 appears only once the interval is used up. With an interval of 300, 239 counted
// seconds leave 61 and give 2 minutes, 240 or 241 give 1, and 300 or more give 0. An interval of 0
// gives -1, which restText() shows as "aus".
int restMinuten(quint16 intervall, quint16 gezaehlt)
{
    if (intervall == 0)
        return -1;
    const int rest = gezaehlt < intervall ? intervall - gezaehlt : 0;
    return (rest + 59) / 60;
}

} // namespace

ZEB_EVERY_SECOND InfobereichStand HauptfensterAnschluss::stand() const
{
    const monitor::Monitor& m = m_form.monitor();
    InfobereichStand s;
    s.aktiv = m_form.startKnopfAktiv();
    if (m_pause.aktiv())
        s.pauseBis = m_pause.ende();
    s.minutenBisPause = restMinuten(m.Einstellungen.SeksPauseMax, m.timerZustand().PauseSekunden);
    s.minutenBisUebung = restMinuten(m.Einstellungen.SeksUebungMax, m.timerZustand().UebungSekunden);
    s.ruheBeiVollbild = m.Einstellungen.RuheBeiVollbild;
    return s;
}

void HauptfensterAnschluss::hauptfensterZeigen()
{
    m_form.vorigeInstanzZeigen();
}

// Takes the start button's own click handler, so the menu and the button act alike.
void HauptfensterAnschluss::startStop()
{
    m_form.SBStartClick();
}

void HauptfensterAnschluss::pausieren(int minuten)
{
    m_form.eingabenZustellen();
    m_pause.starten(minuten);
}

void HauptfensterAnschluss::ruheBeiVollbildSetzen(bool an)
{
    // The new value must be in place before the form is told that the settings have changed.
    m_form.monitor().Einstellungen.RuheBeiVollbild = an;
    m_form.einstellungenGeaendert();
}

void HauptfensterAnschluss::beenden()
{
    m_form.SpeedButton1Click();
}

// The menu has no parent, because a QMenu accepts only a widget as one, so the destructor deletes
// it. The icon is a child of this object and goes with it. The anschluss is held by reference and
// must outlive both.
Infobereich::Infobereich(InfobereichAnschluss& anschluss, QObject* parent)
    : QObject(parent), m_anschluss(anschluss), m_menue(new QMenu), m_symbol(new QSystemTrayIcon(this))
{
    m_menue->setObjectName(QStringLiteral("Infobereichsmenue"));
    connect(m_menue->addAction(QStringLiteral("Hauptfenster zeigen")), &QAction::triggered, this,
            [this] { m_anschluss.hauptfensterZeigen(); });
    m_startStop = m_menue->addAction(laufText(false));
    m_startStop->setCheckable(true);
    // triggered() comes from the user's choice and not from setChecked(), so the updates in
    // aktualisieren() cannot start or stop the program.
    connect(m_startStop, &QAction::triggered, this, [this] {
        m_anschluss.startStop();
        aktualisieren();
    });
    m_menue->addSeparator();
    connect(m_menue->addAction(QStringLiteral("Pause für 30 Minuten")), &QAction::triggered, this, [this] {
        m_anschluss.pausieren(30);
        aktualisieren();
    });
    connect(m_menue->addAction(QStringLiteral("Pause für 1 Stunde")), &QAction::triggered, this, [this] {
        m_anschluss.pausieren(60);
        aktualisieren();
    });
    m_ruhe = m_menue->addAction(QStringLiteral("Keine Erinnerung bei Vollbild"));
    m_ruhe->setCheckable(true);
    connect(m_ruhe, &QAction::triggered, this, [this](bool an) {
        m_anschluss.ruheBeiVollbildSetzen(an);
        aktualisieren();
    });
    m_menue->addSeparator();
    // Asked once, here; the entry does not appear or vanish later.
    if (m_anschluss.hatStatistik())
        connect(m_menue->addAction(QStringLiteral("Statistik...")), &QAction::triggered, this,
                [this] { m_anschluss.statistikZeigen(); });
    connect(m_menue->addAction(QStringLiteral("Programm beenden")), &QAction::triggered, this,
            [this] { m_anschluss.beenden(); });
    m_symbol->setContextMenu(m_menue);
    // A left click brings the main window, as most trays' users expect.
    connect(m_symbol, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
        if (grund == QSystemTrayIcon::Trigger || grund == QSystemTrayIcon::DoubleClick)
            m_anschluss.hauptfensterZeigen();
    });
    // Comes last because it uses m_startStop and m_ruhe. Nothing has been shown yet, so this first
    // call sets icon, texts and check marks.
    aktualisieren();
}

Infobereich::~Infobereich()
{
    delete m_menue;
}

void Infobereich::zeigen()
{
    // Shown even without a tray: the icon docks once a tray appears.
    m_symbol->show();
}

ZEB_EVERY_SECOND void Infobereich::aktualisieren()
{
    const InfobereichStand stand = m_anschluss.stand();
    if (m_gezeigt == stand)
        return;
    // The picture depends on aktiv alone, so a change in the minutes does not load it again.
    const bool farbeAnders = !m_gezeigt || m_gezeigt->aktiv != stand.aktiv;
    m_gezeigt = stand;
    if (farbeAnders) {
        const QPixmap bild =
            ladeBild(stand.aktiv ? QStringLiteral(":/bilder/GRUEN.png") : QStringLiteral(":/bilder/ROT.png"));
        // A missing picture leaves the present icon. As m_gezeigt is already updated, the next
        // attempt comes only when aktiv changes.
        if (!bild.isNull())
            m_symbol->setIcon(QIcon(bild));
    }
    m_symbol->setToolTip(infobereichText(stand));
    m_startStop->setText(laufText(stand.aktiv));
    m_startStop->setChecked(stand.aktiv);
    m_ruhe->setChecked(stand.ruheBeiVollbild);
}

} // namespace dialoge
