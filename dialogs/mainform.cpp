/*
 * Builds the main window and ties together the user's clicks, the one-second timer, the hook
 * messages and the life cycle, which calls back through HauptfensterPort. The monitor switches the
 * timer; each tick delivers waiting input, then calls the listener, then the monitor. Handlers
 * that open a dialog run it modally and afterwards point the hints at this window again; those
 * that can change settings also call nachDialog. The flag m_beendet marks the end of the program:
 * closing, the end of the session and a requested quit set it, and later steps check it so that
 * nothing is asked twice.
 */
#include "dialogs/mainform.h"

#include "dialogs/dialogbasis.h"
#include "dialogs/einstellungenform.h"
#include "dialogs/farbtiefe.h"
#include "dialogs/infoforms.h"
#include "dialogs/persoenlichedatenform.h"
#include "dialogs/ueberbox.h"
#include "exercises/gui/uebungsdialoge.h"
#include "platform/everysecond.h"
#include "platform/gui/hintrouter.h"
#include "platform/gui/titlebar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include <cstdio>

namespace dialoge {

using namespace uebung;

using namespace monitor;

namespace {

QPushButton* bildKnopf(QWidget* parent, const char* name, const QRect& platz, const QString& bild,
                       const QString& hinweis)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(platz);
    const QPixmap p = ladeBild(bild);
    // A picture that cannot be loaded leaves a button without an icon that still works and still
    // has its hint.
    if (!p.isNull()) {
        b->setIcon(p);
        b->setIconSize(QSize(30, 30));
    }
    b->setAutoDefault(false);
    platform::HintRouter::setHint(b, hinweis);
    return b;
}

// The trailing spaces are part of the label, so code that compares the button's text must include
// them.
const QString kAktiv = QStringLiteral("Programm aktiv      ");
const QString kGestoppt = QStringLiteral("Programm gestoppt");

} // namespace

// Single border with system menu and minimise box, no maximise box.
TMainForm::TMainForm(HauptprogrammDienste dienste, Monitor& monitor, UebungsKontext& kontext, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dienste(std::move(dienste)), m_monitor(monitor), m_kontext(kontext)
{
    // Reads from m_dienste, not from the parameter, which the initialiser list has already moved
    // from.
    m_datei = std::make_unique<EinstellungsDatei>(m_dienste.profile, m_dienste.einstellungsDatei);
    // HauptfensterPort is a private base, so the conversion is allowed only inside this class.
    // Passing *this to make_unique would attempt it outside and not compile.
    HauptfensterPort& port = *this;
    // Gets a reference to the settings file object, which is therefore made first. It is also
    // declared first in the class, so the life cycle is destroyed before it.
    m_lebenszyklus = std::make_unique<Lebenszyklus>(m_monitor, *m_datei, port, m_dienste.hilfeDatei);

    // Named and parented so that a test can see whether the Qt timer runs.
    m_mainTimer.setObjectName(QStringLiteral("MainTimer"));
    // The timer is a member and a child at once. As a member it is destroyed before the QWidget
    // base and leaves the list of children then, so it is not deleted twice.
    m_mainTimer.setParent(this);
    m_mainTimer.setInterval(1000);
    connect(&m_mainTimer, &QTimer::timeout, this, &TMainForm::hauptTimerTick);
    // The monitor decides when the timer runs. The callback holds this window's pointer, so the
    // destructor has to take it back.
    m_monitor.setTimerListener([this](bool an) {
        if (an)
            m_mainTimer.start();
        else
            m_mainTimer.stop();
        emit hauptTimerGeschaltet(an);
    });
    // Messages other than HookMessage are ignored; of a hook message only wParam reaches the
    // monitor.
    m_fensterId = platform::registerWindow([this](const platform::Message& m) {
        if (m.message == HookMessage)
            m_monitor.WMEingabe(m.wParam);
    });

    aufbauen();
}

ZEB_EVERY_SECOND void TMainForm::hauptTimerTick()
{
    // Input waiting in a batch belongs to the second that ends now: it
    // is counted before the second's listener (the history closes its
    // minute there) and before the monitor rolls its windows over.
    if (m_dienste.eingabeAbholen)
        m_dienste.eingabeAbholen();
    // Comes after the batch is handed in, so that messages it adds are counted in this tick and
    // not a second later.
    platform::drainMessages(m_fensterId);
    if (m_sekundenListener)
        m_sekundenListener();
    m_monitor.MainTimerTimer();
}

TMainForm::~TMainForm()
{
    // The monitor outlives the window; a listener left behind would reach a destroyed timer at the
    // next switch.
    m_monitor.setTimerListener({});
    if (m_fensterId)
        platform::unregisterWindow(m_fensterId);
    // The router is shared by the whole program, and its handler writes to a panel that goes away
    // with this window.
    platform::HintRouter::instance().setOnHint({});
}

// Runs once, from the constructor. All positions are fixed pixels that fit the window size set
// here.
void TMainForm::aufbauen()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kProgrammTitel);
    setFont(uebung::arial(13));
    QPalette schwarz = palette();
    schwarz.setColor(QPalette::WindowText, Qt::black);
    setPalette(schwarz);
    setFixedSize(442, 318);
    platform::HintRouter::setHint(this, QStringLiteral("Tastenpause"));

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setGeometry(4, 4, 229, 285);
    Titelbild = new QLabel(this);
    Titelbild->setObjectName(QStringLiteral("Titelbild"));
    Titelbild->setGeometry(8, 10, 220, 274);
    Titelbild->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter watches its mouse events and makes the click
    // itself.
    Titelbild->installEventFilter(this);
    platform::HintRouter::setHint(Titelbild, QStringLiteral("Copyright und Programminformationen"));

    // The first four picture buttons stand 44 pixels apart, at 4, 48, 92 and 136. A one-line
    // caption beside them starts 11 below its button's top: 4 gives 15, 48 gives 59.
    SBPerson = bildKnopf(this, "SBPerson", {256, 4, 38, 38}, QStringLiteral(":/bilder/person.png"),
                         QStringLiteral("Eingabe der persönlichen Daten"));
    beschriftung(this, "Label1", QStringLiteral("Persönliche Daten..."), 300, 15);
    SBEinstellungen = bildKnopf(this, "SBEinstellungen", {256, 48, 38, 38},
                                QStringLiteral(":/bilder/einstellungen.png"), QStringLiteral("Programm-Einstellungen"));
    beschriftung(this, "Label4", QStringLiteral("Einstellungen..."), 300, 59);
    SBUebungen = bildKnopf(this, "SBUebungen", {256, 92, 38, 38}, QStringLiteral(":/bilder/uebungen.png"),
                           QStringLiteral("außerplänmäßig üben"));
    beschriftung(this, "Label3", QStringLiteral("Jetzt eine Übung..."), 300, 103);
    SBHilfe = bildKnopf(this, "SBHilfe", {256, 136, 38, 38}, QStringLiteral(":/bilder/hilfe.png"),
                        QStringLiteral("wie funktioniert das Programm..."));
    QLabel* label5 = beschriftung(this, "Label5", QStringLiteral("Wie hilft dieses Programm..."), 300, 141);
    label5->setWordWrap(true);
    label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label5->setGeometry(300, 141, 113, 33);
    SpeedButton1 = bildKnopf(this, "SpeedButton1", {256, 191, 38, 38}, QStringLiteral(":/bilder/beenden.png"),
                             QStringLiteral("beendet das Programm"));
    beschriftung(this, "Label6", QStringLiteral("Programm beenden"), 300, 203);

    SBStart = bildKnopf(this, "SBStart", {256, 249, 181, 40}, QStringLiteral(":/bilder/ROT.png"),
                        QStringLiteral("Übungen aktivieren ein/aus-schalten"));
    // Matches the initial value of m_startAktiv, so text and state agree before the life cycle
    // reports anything.
    SBStart->setText(kGestoppt);
    // Replaces the 30 by 30 size that bildKnopf sets.
    SBStart->setIconSize(QSize(24, 24));

    // The top of 297 plus the height of 21 is 318, the window's height, so the panel lies along
    // the lower edge. A change of the fixed size needs a change here.
    Hintpanel = neuesHinweisPanel(this, {0, 297, 442, 21}, QString());
    Hintpanel->setObjectName(QStringLiteral("Hintpanel"));

    tabReihenfolge({SBPerson, SBEinstellungen, SBUebungen, SBHilfe, SpeedButton1, SBStart});
    SBStart->setFocus();

    connect(SBPerson, &QPushButton::clicked, this, &TMainForm::SBPersonClick);
    connect(SBEinstellungen, &QPushButton::clicked, this, &TMainForm::SBEinstellungenClick);
    connect(SBUebungen, &QPushButton::clicked, this, &TMainForm::SBUebungenClick);
    connect(SBHilfe, &QPushButton::clicked, this, &TMainForm::SBHilfeClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(SBStart, &QPushButton::clicked, this, &TMainForm::SBStartClick);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    // The help data is fetched at each press, so a path set later through hilfedateiSetzen is
    // used.
    connect(f1, &QShortcut::activated, this, [this] { dialogHilfe().zeige(hilfekontext::Hauptfenster); });
}

// Kept apart from the constructor because the start-up sequence calls back into this window, which
// must be complete by then.
void TMainForm::FormCreate()
{
    m_lebenszyklus->FormCreate();
}

bool TMainForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    else if (e->type() == QEvent::Show)
        platform::applyTitleBarHints(this); // system menu and minimise box, no maximise box
    return QWidget::event(e);
}

// A click counts when the left button is released inside the picture. If the label is 220 wide, a
// release at x = 225 does nothing, so the user can still drag away to cancel.
bool TMainForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Titelbild && e->type() == QEvent::MouseButtonRelease) {
        const auto* maus = static_cast<QMouseEvent*>(e);
        if (maus->button() == Qt::LeftButton && Titelbild->rect().contains(maus->position().toPoint())) {
            TitelbildClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // The end is already settled, so neither the question nor FormClose may run again.
    if (m_beendet) {
        e->accept();
        return;
    }
    // The question runs its own event loop, in which sitzungsEnde can be called. That is why
    // m_beendet is checked again before the answer: a "no" must not hold up a session that has
    // ended.
    const bool ja = m_lebenszyklus->FormCloseQuery();
    if (m_beendet) { // the session ended while the question stood open
        e->accept();
        return;
    }
    if (!ja) {
        e->ignore();
        return;
    }
    m_lebenszyklus->FormClose();
    m_beendet = true;
    e->accept();
    // Closing the main window ends the program, even with a help window open.
    QCoreApplication::exit(m_exitCode);
}

void TMainForm::sitzungsEnde()
{
    if (m_beendet)
        return;
    m_lebenszyklus->sitzungsEnde();
    // Set before close(), so that closeEvent accepts at once, without the question and without
    // FormClose.
    m_beendet = true;
    close();
    // Ends every nested loop (boxes, pages, dialogs) and the main loop; a
    // loop not yet running is skipped by Nachrichtenschleife.
    QCoreApplication::exit(m_exitCode);
}

void TMainForm::vorigeInstanzZeigen()
{
    // Qt counts a minimised window as visible, so this case has to be tested first; show() is left
    // for a hidden one.
    if (isMinimized())
        showNormal();
    else if (!isVisible())
        show();
    raise();
    activateWindow();
}

void TMainForm::nachErinnerung()
{
    m_lebenszyklus->nachDialog();
}

void TMainForm::FormActivate()
{
    // A caption set through captionSetzen therefore lasts only until the window is next activated.
    setWindowTitle(kProgrammTitel);
    ZeigeHint();
}

void TMainForm::ZeigeHint()
{
    // Installs the main window's handler; the handler copies the current hint.
    platform::HintRouter::instance().showHintsIn(Hintpanel);
}

void TMainForm::eingabenZustellen()
{
    platform::drainMessages(m_fensterId);
}

void TMainForm::SBStartClick()
{
    // Input already received belongs to the state before the switch, even
    // where it still waits in a batch.
    eingabenZustellen();
    // A press during a pause for a while ends the pause and switches the
    // monitor on again.
    if (m_zeitPause && m_zeitPause->aktiv()) {
        // The pause has to end before the button is drawn, because startKnopfAnzeigen asks it
        // whether it is still active and would show the pause text again.
        m_zeitPause->abbrechen();
        m_monitor.setMainTimerEnabled(true);
        startKnopfAnzeigen(true);
        return;
    }
    // The monitor switches itself over and returns the new state, which the button then shows.
    startKnopfAnzeigen(m_monitor.SBStartClick());
}

void TMainForm::einstellungenGeaendert()
{
    m_lebenszyklus->nachDialog();
}

// While the pause runs, m_startAktiv is passed back unchanged and only the label and picture
// follow. Otherwise, also when no pause object is set, it becomes true.
void TMainForm::zeitPauseGeaendert()
{
    // A pause that is over leaves the monitor running (or about to, once an
    // open reminder has closed).
    startKnopfAnzeigen(m_zeitPause && m_zeitPause->aktiv() ? m_startAktiv : true);
}

void TMainForm::SBPersonClick()
{
    // Carries the error text out of the inner block, so the form is destroyed before the error box
    // opens. A cancelled form leaves it empty, and nachDialog runs in either case.
    std::optional<QString> problem;
    {
        TPersoenlicheDatenForm PersoenlicheDatenForm(m_monitor.Einstellungen, dialogHilfe(), this);
        PersoenlicheDatenForm.anzeigen();
        if (PersoenlicheDatenForm.exec() == QDialog::Accepted)
            problem = PersoenlicheDatenForm.uebernehmen();
    }
    if (problem)
        fehler(*problem);
    m_lebenszyklus->nachDialog();
    ZeigeHint();
}

// Follows the same course as SBPersonClick: entries are taken over only after Accepted, and a
// problem is reported once the form is gone.
void TMainForm::SBEinstellungenClick()
{
    std::optional<QString> problem;
    {
        TEinstellungenForm EinstellungenForm(m_monitor.Einstellungen, dialogHilfe(), this);
        EinstellungenForm.EinstellungenAnzeigen();
        if (EinstellungenForm.exec() == QDialog::Accepted)
            problem = EinstellungenForm.EinstellungenUebernehmen();
    }
    if (problem)
        fehler(*problem);
    m_lebenszyklus->nachDialog();
    ZeigeHint();
}

void TMainForm::SBUebungenClick()
{
    TEinstellungsDaten& e = m_monitor.Einstellungen;
    // The speed last used comes back from the dialog and is narrowed to 16 bits, so it has to stay
    // within 32767.
    e.Speed = static_cast<qint16>(zeigeUebungenAusserPlan(m_kontext, this, e.Speed));
    m_lebenszyklus->nachDialog();
    ZeigeHint();
}

void TMainForm::SBHilfeClick()
{
    TEinstellungsDaten& e = m_monitor.Einstellungen;
    const bool showInfo = ShowInfoDialoge(e.ShowInfo, dialogHilfe(), this);
    // Pages closed by the end of the session were answered by nobody.
    if (!m_beendet) {
        e.ShowInfo = showInfo;
        m_lebenszyklus->nachDialog();
    }
    ZeigeHint();
}

void TMainForm::SpeedButton1Click()
{
    // Goes through closeEvent like the title bar's close box, so the same question is asked.
    close();
}

void TMainForm::TitelbildClick()
{
    {
        TUeberBox box(this);
        box.exec();
    }
    ZeigeHint();
}

void TMainForm::zufallInitialisieren()
{
    // The seed is the number of milliseconds since midnight, at most 86399999, which fits 32 bits:
    // one second past midnight gives 1000.
    m_dienste.zufall.seed(static_cast<quint32>(m_dienste.uhr.now().time().msecsSinceStartOfDay()));
}

void TMainForm::farbtiefePruefen()
{
    PruefeFarbtiefe(m_dienste.anzeige, m_dienste.meldungen);
}

void TMainForm::titelbildLaden()
{
    const QPixmap bild = ladeBild(QStringLiteral(":/bilder/ZEB_LOHA.png"));
    if (bild.isNull())
        return;
    Titelbild->setPixmap(bild);
    // The label takes the picture's size in place of the 220 by 274 from aufbauen, and the area
    // that reacts to clicks follows it.
    Titelbild->resize(bild.size());
}

void TMainForm::fensterZeigen()
{
    show();
}

void TMainForm::hilfedateiSetzen(const QString& pfad)
{
    // Affects help opened from now on, because dialogHilfe builds its value afresh at each call.
    m_dienste.hilfeDatei = pfad;
}

DialogHilfe TMainForm::dialogHilfe() const
{
    return {m_dienste.hilfe, m_dienste.hilfeDatei};
}

bool TMainForm::hooksRegistrieren()
{
    // With no hook function supplied the result is false, the same as a refused registration.
    return m_dienste.hookSetzen && m_dienste.hookSetzen(m_fensterId, static_cast<quint16>(HookMessage));
}

void TMainForm::hooksEntfernen()
{
    if (m_dienste.hookEntfernen)
        m_dienste.hookEntfernen();
}

void TMainForm::beendenAnfordern(int exitCode)
{
    m_exitCode = exitCode;
    // Takes effect at once, while the quit itself waits in the queue: a close in between asks
    // nothing, and Nachrichtenschleife does not start the loop.
    m_beendet = true;
    // Like a posted quit: it takes effect once the event loop runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

void TMainForm::meldung(const QString& text)
{
    m_dienste.meldungen.show(platform::MessageKind::Information, kProgrammTitel, text, platform::MessageButtons::Ok);
}

void TMainForm::fehler(const QString& text)
{
    m_dienste.meldungen.show(platform::MessageKind::Error, kProgrammTitel, text, platform::MessageButtons::Ok);
}

void TMainForm::stoerungAusgeben(const QString& text)
{
    std::fprintf(stderr, "ZEB_LOHA: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

bool TMainForm::willkommenZeigen(bool showInfo)
{
    const bool ergebnis = ShowInfoDialoge(showInfo, dialogHilfe(), this);
    ZeigeHint();
    return ergebnis;
}

// Keeps the switch state apart from what is displayed. With aktiv true during a pause,
// m_startAktiv is true but the button shows the pause's end and the red picture, and
// startKnopfAktiv returns false.
void TMainForm::startKnopfAnzeigen(bool aktiv)
{
    m_startAktiv = aktiv;
    const bool pause = m_zeitPause && m_zeitPause->aktiv();
    if (pause)
        SBStart->setText(pauseBisText(m_zeitPause->ende()));
    else
        SBStart->setText(aktiv ? kAktiv : kGestoppt);
    // A glyph that cannot be loaded leaves the previous one.
    const QPixmap glyphe =
        ladeBild(aktiv && !pause ? QStringLiteral(":/bilder/GRUEN.png") : QStringLiteral(":/bilder/ROT.png"));
    if (!glyphe.isNull())
        SBStart->setIcon(glyphe);
    // Sent last, so that a receiver finds the new state and text in place; it is also sent when
    // nothing has changed.
    emit startKnopfGeaendert();
}

void TMainForm::captionSetzen(const QString& caption)
{
    setWindowTitle(caption);
}

bool TMainForm::frage(const QString& text)
{
    // Only an explicit Yes counts as consent; any other answer is a no.
    return m_dienste.meldungen.show(platform::MessageKind::Confirmation, kProgrammTitel, text,
                                    platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

int Nachrichtenschleife(TMainForm& MainForm)
{
    // exec() forgets a quit asked for before it runs: the session may have
    // ended inside a start-up box or a welcome page.
    if (MainForm.beendet())
        return MainForm.exitCode();
    const int ergebnis = QApplication::exec();
    // An exit code stored in the window wins over the loop's result: 2 stored and 0 from the loop
    // gives 2, while 0 stored passes the loop's value on.
    return MainForm.exitCode() != 0 ? MainForm.exitCode() : ergebnis;
}

} // namespace dialoge
