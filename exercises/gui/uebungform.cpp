/*
 * Shows exercises from a catalogue, with one tab per group, a text and a series of pictures that
 * runs in a loop. Tabs, choice buttons and window activation all lead to LadeUebung, which fills
 * the texts, starts decoding the pictures and sets m_bildTimer going; its ticks then show the
 * pictures in turn. m_uebungNr and m_bildNr count from 1 and link loading with ticking, so callers
 * set m_uebungNr before LadeUebung. The forms share one catalogue store and one picture cache,
 * which is emptied when the last form goes.
 */
#include "exercises/gui/uebungform.h"

#include "exercises/gui/registerleiste.h"

#include "exercises/gui/bildcache.h"
#include "exercises/gui/symbole.h"
#include "exercises/gui/uebinfoform.h"
#include "exercises/gui/uebungskontext.h"
#include "platform/gui/hintrouter.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolButton>

namespace uebung {

using platform::HintRouter;
using uebung::arial;
using uebung::schlichtesLabel;
using uebung::Symbol;

namespace {

// The wait from loading an exercise to its first picture; from the first tick on, the speed bar
// sets the interval.
constexpr int kErstesBildMs = 100;

// Auto-default is switched off because a dialog would otherwise make the focused button its
// default; this way BEnde keeps that role while the focus moves.
QPushButton* knopf(QWidget* parent, const char* name, const QString& text, QRect geometry, const QString& hint)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    HintRouter::setHint(button, hint);
    return button;
}

} // namespace

namespace {
// Counts the living forms: up at the end of the constructor, down in the destructor, which empties
// the shared picture cache at zero.
int& offeneFormulare()
{
    static int anzahl = 0;
    return anzahl;
}
} // namespace

// The widgets are built first, because the catalogue scan fills the tab bar and the saved speed
// goes into the scroll bar. No exercise is loaded here; that comes with FormActivate.
TUebungForm::TUebungForm(UebungsKontext& kontext, QWidget* parent)
    : ZebDialog(kontext, parent, QStringLiteral("Übungen"), QSize(628, 449)), m_sperre(kontext.eventAktiv),
      m_katalog(uebung::katalogSpeicher(), kontext.datenVerzeichnis, kontext.katalogOrt)
{
    setObjectName(QStringLiteral("UebungForm"));
    m_bildTimer.setObjectName(QStringLiteral("BildTimer"));
    // The timers are members and children at once. Members are destroyed before the QObject base
    // deletes its children, so they have left the child list by then and are not deleted twice.
    m_bildTimer.setParent(this);
    m_bildTimer.setInterval(2500);
    connect(&m_bildTimer, &QTimer::timeout, this, &TUebungForm::BildTimerTimer);
    m_vorladeTimer.setObjectName(QStringLiteral("VorladeTimer"));
    m_vorladeTimer.setParent(this);
    m_vorladeTimer.setInterval(0);
    connect(&m_vorladeTimer, &QTimer::timeout, this, &TUebungForm::NaechstesBildVorladen);
    baueOberflaeche();

    // FormCreate
    if (kontext.pruefeFarbtiefe)
        kontext.pruefeFarbtiefe(this);
    // While this is set LadeUebung returns early, so a tab change fired by filling the register
    // loads nothing yet.
    m_initialisierung = true;
    // A missing catalogue is reported but does not stop the dialog from opening. Without groups
    // the handlers leave at their hatGruppen checks.
    const GruppenScan scan = m_katalog.scanneGruppen();
    if (!scan.katalogGefunden)
        kontext.meldungen.show(platform::MessageKind::Error, QStringLiteral("Fehler"), m_katalog.fehlendMeldung(),
                               platform::MessageButtons::Ok);
    // All tabs at once: one by one, a tab bar lays out every tab again per tab.
    QStringList beschriftungen;
    beschriftungen.reserve(scan.gruppen.size());
    for (const QString& name : scan.gruppen)
        beschriftungen.append(UebungsKatalog::tabBeschriftung(name));
    m_tnUebungen->setzeRegister(beschriftungen);
    m_uebungNr = 1;
    m_initialisierung = false;
    // A saved value other than the preset 3 fires valueChanged and so may start m_bildTimer
    // already; LadeUebung later restarts it with the short first wait.
    setzeSpeed(kontext.einstellungen.Speed);
    ++offeneFormulare();
}

// The hint handler stays: it only holds a guarded pointer to the panel, and
// the window that is active by now may have installed its own already.
TUebungForm::~TUebungForm()
{
    m_bildTimer.stop();
    m_vorladeTimer.stop();
    // The last exercise dialog takes its pictures with it.
    if (--offeneFormulare() == 0)
        uebung::BildCache::instance().leeren();
}

// Creates the widgets at fixed positions and connects them as it goes. The texts in title and
// description are placeholders until LadeUebung replaces them.
void TUebungForm::baueOberflaeche()
{
    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1->setGeometry(11, 4, 605, 344);
    panel1->setFont(arial(13, true));
    HintRouter::setHint(panel1, QStringLiteral("Wählen Sie mit dem Register die gewünschte Gruppe"));

    m_lTitel = schlichtesLabel(panel1, "LTitel", QStringLiteral("LTitel"), QRect(8, 6, 302, 20));
    m_lTitel->setFont(arial(15, true));

    m_iUebung = new QLabel(panel1);
    m_iUebung->setObjectName(QStringLiteral("IUebung"));
    m_iUebung->setGeometry(8, 32, 300, 300);
    m_iUebung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HintRouter::setHint(m_iUebung, QStringLiteral("Das Bild zeigt Ihnen die wichtigsten Elemente der Übung"));

    const QString infoHint = QStringLiteral("Hier finden Sie grundsätzliche Anmerkungen zu dieser Gruppe");
    m_sbInfo = new QToolButton(panel1);
    m_sbInfo->setObjectName(QStringLiteral("SBInfo"));
    // A click on the info button leaves the focus where it was, for instance in the description.
    m_sbInfo->setFocusPolicy(Qt::NoFocus);
    m_sbInfo->setGeometry(320, 8, 49, 49);
    m_sbInfo->setIcon(QIcon(uebung::symbol(Symbol::Info, 40)));
    m_sbInfo->setIconSize(QSize(40, 40));
    m_sbInfo->setAutoRaise(false);
    HintRouter::setHint(m_sbInfo, infoHint);
    connect(m_sbInfo, &QToolButton::clicked, this, &TUebungForm::SBInfoClick);
    QLabel* lInfo = schlichtesLabel(
        panel1, "LInfo", QStringLiteral("Wichtige Informationen zu dieser Gruppe von Übungen"), QRect(378, 8, 216, 49));
    lInfo->setWordWrap(true);
    HintRouter::setHint(lInfo, infoHint);

    const QString beschreibungHint = QStringLiteral("Die Beschreibung erläutert die Übung Schritt für Schritt");
    QLabel* lBeschreibung =
        schlichtesLabel(panel1, "LBeschreibung", QStringLiteral("Beschreibung:"), QRect(320, 66, 269, 18));
    HintRouter::setHint(lBeschreibung, beschreibungHint);
    m_mBeschreibung = new QPlainTextEdit(panel1);
    m_mBeschreibung->setObjectName(QStringLiteral("MBeschreibung"));
    m_mBeschreibung->setGeometry(320, 86, 269, 249);
    m_mBeschreibung->setReadOnly(true);
    m_mBeschreibung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mBeschreibung->setFont(arial(13, true));
    m_mBeschreibung->setPlainText(
        QStringLiteral("Ausgangsstellung\n\nDurchführung\n\nWiederholungen\n\nGefahrenpunkte"));
    HintRouter::setHint(m_mBeschreibung, beschreibungHint);

    m_tnUebungen = new Registerleiste(this);
    m_tnUebungen->setObjectName(QStringLiteral("TNUebungen"));
    m_tnUebungen->setGeometry(11, 348, 605, 26);
    HintRouter::setHint(m_tnUebungen, QStringLiteral("Wählen Sie mit dem Register die gewünschte Gruppe"));
    connect(m_tnUebungen, &Registerleiste::currentChanged, this, &TUebungForm::TNUebungenChange);

    QPushButton* bEnde = knopf(this, "BEnde", QStringLiteral("&Ende"), QRect(11, 382, 84, 34),
                               QStringLiteral("Beendet den Übungsdialog"));
    bEnde->setIcon(QIcon(uebung::symbol(Symbol::Ende, 20)));
    bEnde->setDefault(true);
    connect(bEnde, &QPushButton::clicked, this, [this] { done(1); });
    QPushButton* bHelp = knopf(this, "BHelp", QStringLiteral("&Hilfe"), QRect(101, 382, 84, 34), QString());
    connect(bHelp, &QPushButton::clicked, this, &TUebungForm::BHelpClick);

    QLabel* label1 =
        schlichtesLabel(this, "Label1", QStringLiteral("Anzeige-Geschw."), QRect(194, 380, 104, 15), Qt::AlignCenter);
    label1->setFont(arial(12));
    m_sbSpeed = new QScrollBar(Qt::Horizontal, this);
    m_sbSpeed->setObjectName(QStringLiteral("SBSpeed"));
    m_sbSpeed->setRange(1, 5);
    m_sbSpeed->setPageStep(1);
    m_sbSpeed->setValue(3);
    m_sbSpeed->setGeometry(194, 397, 104, 17);
    m_sbSpeed->setFocusPolicy(Qt::StrongFocus);
    // Connected after range and preset are in place, so setting them does not start the picture
    // timer.
    connect(m_sbSpeed, &QScrollBar::valueChanged, this, &TUebungForm::SBSpeedChange);

    QPushButton* bPrev =
        knopf(this, "BPrev", QStringLiteral("<<<"), QRect(306, 382, 64, 34), QStringLiteral("wählt vorherige Übung"));
    connect(bPrev, &QPushButton::clicked, this, &TUebungForm::BPrevClick);
    QPushButton* bNextUebung = knopf(this, "BNextUebung", QStringLiteral("Zufalls-Übung"), QRect(376, 382, 170, 34),
                                     QStringLiteral("wählt zufällig eine Übung aus der gewählten Gruppe"));
    bNextUebung->setIcon(QIcon(uebung::symbol(Symbol::Zufall, 20)));
    connect(bNextUebung, &QPushButton::clicked, this, &TUebungForm::BNextUebungClick);
    QPushButton* bNext =
        knopf(this, "BNext", QStringLiteral(">>>"), QRect(552, 382, 64, 34), QStringLiteral("wählt nächste Übung"));
    connect(bNext, &QPushButton::clicked, this, &TUebungForm::BNextClick);

    m_hintPanel = new QLabel(this);
    m_hintPanel->setObjectName(QStringLiteral("HintPanel"));
    // Hints are shown as written; a text that looks like markup is not interpreted.
    m_hintPanel->setTextFormat(Qt::PlainText);
    m_hintPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_hintPanel->setGeometry(0, 428, 628, 21);
    m_hintPanel->setIndent(4);

    // Without this chain Tab would follow the order of creation, which puts the register right
    // after the description and the three choice buttons last.
    setTabOrder(m_mBeschreibung, bPrev);
    setTabOrder(bPrev, bNextUebung);
    setTabOrder(bNextUebung, bNext);
    setTabOrder(bNext, bEnde);
    setTabOrder(bEnde, bHelp);
    setTabOrder(bHelp, m_sbSpeed);
    setTabOrder(m_sbSpeed, m_tnUebungen);
    m_mBeschreibung->setFocus();
}

// Counts from 0, unlike the exercise and picture numbers, which count from 1.
int TUebungForm::gruppe() const
{
    return m_tnUebungen->currentIndex();
}

// An index outside the tabs is ignored and the current group stays.
void TUebungForm::setzeGruppe(int index)
{
    if (index >= 0 && index < gruppenAnzahl())
        m_tnUebungen->setCurrentIndex(index);
}

int TUebungForm::gruppenAnzahl() const
{
    return m_tnUebungen->count();
}

int TUebungForm::speed() const
{
    return m_sbSpeed->value();
}

void TUebungForm::setzeSpeed(int position)
{
    m_sbSpeed->setValue(position); // the bar clamps into 1..5
}

// The tab's text serves as the key to the catalogue, so a label made by tabBeschriftung has to
// lead back to its section through gruppenSektion.
QString TUebungForm::sektion(int index) const
{
    return UebungsKatalog::gruppenSektion(m_tnUebungen->tabText(index));
}

// Loads the texts of one exercise and restarts its pictures from the first. It does not store
// nummer: ZeigeBild reads m_uebungNr, so the two have to agree. The timer is stopped before the
// checks, so a refused call leaves the pictures standing still.
void TUebungForm::LadeUebung(int nummer, int gruppe)
{
    m_bildTimer.stop();
    if (m_initialisierung || gruppe < 0 || gruppe >= gruppenAnzahl())
        return;
    const QString section = sektion(gruppe);
    // BPrevClick and BNextClick wrap around by this count, so it is refreshed with every load that
    // gets this far.
    m_anzahl = m_katalog.anzahl(section);
    m_lTitel->setText(m_katalog.titel(section, nummer));
    m_bildNr = 1;
    const QStringList zeilen = m_katalog.beschreibung(section, nummer);
    m_mBeschreibung->setPlainText(zeilen.join(QLatin1Char('\n')));
    m_mBeschreibung->moveCursor(QTextCursor::Start);
    m_mBeschreibung->ensureCursorVisible();
    // The first frame is decoded now, the others one per idle turn of the
    // event loop: the switch answers at once, and the ticks (100 ms and
    // more apart) find their frames decoded.
    m_vorladen = m_katalog.bilder(section, nummer);
    m_vorladeTimer.stop();
    NaechstesBildVorladen();
    m_bildTimer.setInterval(kErstesBildMs);
    m_bildTimer.start();
}

void TUebungForm::TNUebungenChange(int index)
{
    m_bildTimer.stop();
    m_uebungNr = 1;
    m_bildNr = 1;
    LadeUebung(1, index);
}

// Steps back and wraps to the end: from exercise 1 of 7 the number drops to 0 and becomes 7.
void TUebungForm::BPrevClick()
{
    m_bildTimer.stop();
    if (!hatGruppen())
        return;
    --m_uebungNr;
    if (m_uebungNr < 1)
        m_uebungNr = qMax(1, m_anzahl); // a group without exercises stays on 1
    m_bildNr = 1;
    LadeUebung(m_uebungNr, gruppe());
}

// Steps on and wraps to the start: from 7 of 7 the number rises to 8 and becomes 1. With a count
// of 0 it returns to 1 as well.
void TUebungForm::BNextClick()
{
    m_bildTimer.stop();
    if (!hatGruppen())
        return;
    ++m_uebungNr;
    if (m_uebungNr > m_anzahl)
        m_uebungNr = 1;
    m_bildNr = 1;
    LadeUebung(m_uebungNr, gruppe());
}

void TUebungForm::BNextUebungClick()
{
    m_bildNr = 1;
    ZufallsUebung();
}

// Draws an exercise of the current group; the one on show can come up again. The number is kept in
// m_uebungNr, so a later activation reloads the same exercise instead of going back to the first.
void TUebungForm::ZufallsUebung()
{
    m_bildTimer.stop();
    if (!hatGruppen())
        return;
    // Asked from the catalogue and not taken from m_anzahl, which still holds an older value if
    // LadeUebung has not run for this group.
    const int n = m_katalog.anzahl(sektion(gruppe()));
    m_uebungNr = m_kontext.zufall.below(n) + 1;
    LadeUebung(m_uebungNr, gruppe());
}

// Switches to a random group and returns its index. With zweiteMeiden, index 1 is drawn again
// until another comes up, so two tabs always give 0. Without tabs nothing is switched.
int TUebungForm::WaehleGruppe(bool zweiteMeiden)
{
    const int tabs = gruppenAnzahl();
    if (tabs > 0) {
        int index = m_kontext.zufall.below(tabs);
        if (zweiteMeiden && tabs > 1)
            while (index == 1)
                index = m_kontext.zufall.below(tabs);
        m_tnUebungen->setCurrentIndex(index);
    }
    // Reset here too, because drawing the tab that is already current need not fire a change that
    // would do it.
    m_uebungNr = 1;
    return gruppe();
}

// Runs when the bar is moved and again on each tick with groups present. The timer is restarted,
// so the full wait begins anew.
void TUebungForm::SBSpeedChange()
{
    m_bildTimer.stop();
    if (!hatGruppen())
        return;
    // The further right the bar, the shorter the wait: position 1 gives 4 * 250 + 500 = 1500 ms, 3
    // gives 1000 ms and 5 gives 500 ms.
    m_bildTimer.setInterval((m_sbSpeed->maximum() - m_sbSpeed->value()) * 250 + 500);
    m_bildTimer.start();
}

void TUebungForm::BildTimerTimer()
{
    if (!hatGruppen()) {
        m_bildTimer.stop();
        return;
    }
    // Replaces the short first wait by the interval of the speed bar.
    SBSpeedChange();
    ZeigeBild();
    // Counted up after showing, since ZeigeBild may have wrapped the number to 1. With three
    // pictures the numbers run 1, 2, 3; then 4 is found empty, picture 1 is shown and 2 comes
    // next.
    ++m_bildNr;
}

// Decodes one waiting picture into the cache and keeps the timer running while more are left. With
// three pictures, LadeUebung's call decodes the first, two timer turns the others, and the second
// of these stops the timer.
void TUebungForm::NaechstesBildVorladen()
{
    if (!m_vorladen.isEmpty())
        uebung::BildCache::instance().bild(m_vorladen.takeFirst());
    if (m_vorladen.isEmpty())
        m_vorladeTimer.stop();
    else if (!m_vorladeTimer.isActive())
        m_vorladeTimer.start();
}

void TUebungForm::ZeigeBild()
{
    const QString liste = m_katalog.bilderListe(sektion(gruppe()), m_uebungNr);
    QString name = UebungsKatalog::bildName(liste, m_bildNr);
    if (name.isEmpty()) {
        // No second picture: the first simply stays up. The next tick arrives with 3, wraps to 1
        // and sets it again.
        if (m_bildNr == 2)
            return;
        m_bildNr = 1;
        name = UebungsKatalog::bildName(liste, 1);
    }
    // When no file is found the previous picture stays on show, and BildTimerTimer still moves on
    // to the next number.
    const QString pfad = m_katalog.bildPfad(name);
    if (pfad.isEmpty())
        return;
    // A file that is no picture is skipped like a missing one.
    const QPixmap bild = uebung::BildCache::instance().bild(pfad);
    if (bild.isNull())
        return;
    m_iUebung->setPixmap(bild);
    // The label takes the picture's own size, so nothing is scaled or cut to the initial 300 x
    // 300.
    m_iUebung->resize(bild.size());
}

void TUebungForm::SBInfoClick()
{
    ZeigeGruppenInfo();
}

void TUebungForm::ZeigeGruppenInfo()
{
    if (!hatGruppen())
        return;
    const QString section = sektion(gruppe());
    uebung::zeigeModal<TUebInfoForm>(m_kontext, this, [&](TUebInfoForm& info) {
        info.setzeBild(m_sbInfo->icon().pixmap(QSize(40, 40)));
        info.setzeName(m_katalog.gruppenName(section));
        info.setzeNotizen(m_katalog.gruppenInfo(section));
    });
    // Without a window manager nobody hands the focus back; activation
    // reloads the exercise either way.
    if (isVisible())
        activateWindow();
}

void TUebungForm::BHelpClick()
{
    showHelp();
}

// Activation claims the hint panel for this window and reloads the current exercise, so coming
// back from another window starts its pictures from the first.
void TUebungForm::FormActivate()
{
    HintRouter::instance().showHintsIn(m_hintPanel);
    LadeUebung(m_uebungNr, gruppe());
}

// Drops the hint handler until the next activation installs one again. The picture timer is not
// stopped here.
void TUebungForm::FormDeactivate()
{
    HintRouter::instance().setOnHint({});
}

// Built on the first call and kept until the program ends, so the store outlives the single
// dialogs that use it.
platform::ProfileStore& katalogSpeicher()
{
    static platform::FileProfileStore store;
    return store;
}

// Opens the dialog with a random exercise: Entspannung takes it from the second tab, Bewegung from
// a random other tab, or from the first if there is no other.
void zeigeUebungenAusErinnerung(UebungsKontext& kontext, QWidget* parent, Gruppenwahl wahl)
{
    zeigeModal<TUebungForm>(kontext, parent, [wahl](TUebungForm& form) {
        // Fewer groups than the choice needs: the dialog opens as it is.
        if (wahl == Gruppenwahl::Entspannung && form.gruppenAnzahl() >= 2) {
            // The group comes first, because ZufallsUebung draws from the tab that is current.
            form.setzeGruppe(1);
            form.ZufallsUebung();
        } else if (wahl == Gruppenwahl::Bewegung && form.gruppenAnzahl() >= 1) {
            form.setzeGruppe(form.WaehleGruppe(true));
            form.ZufallsUebung();
        }
    });
}

} // namespace uebung
