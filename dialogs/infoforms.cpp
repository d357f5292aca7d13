/*
 * Builds the two welcome pages and runs them one after the other, carrying the answer of the
 * second page's check box back to the caller. The base class fixes the size and swallows Esc; the
 * button that leads on accepts the dialog and so ends its exec(). Controls stand at fixed pixel
 * positions and belong to their page as Qt children. ShowInfoDialoge keeps each page on the stack
 * and reads the check box while the second page still exists.
 */
#include "dialogs/infoforms.h"

#include "exercises/gui/symbole.h"
#include "monitor/lebenszyklus.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace dialoge {

using namespace monitor;

namespace {

// The parent owns the box, so callers only borrow the pointer. Qt passes a widget's font on to its
// children, so a child that sets no font of its own turns bold as well.
QGroupBox* fetteGruppe(QWidget* parent, const char* name, const QString& titel, const QRect& platz)
{
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(QLatin1String(name));
    g->setFont(uebung::arial(13, true));
    g->setGeometry(platz);
    return g;
}

} // namespace

// CustomizeWindowHint drops the default title bar controls, so only the title named after it
// remains and no close box appears.
Willkommensseite::Willkommensseite(int breite, int hoehe, QWidget* parent)
    : FormDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The children have absolute positions and no layout moves them, so a page that could be
    // resized would cut them off or leave gaps.
    setFixedSize(breite, hoehe);
}

void Willkommensseite::keyPressEvent(QKeyEvent* e)
{
    // QDialog would reject the page on Esc. Returning before the base class prevents that, while
    // other keys still reach it, so Enter keeps pressing the default button.
    if (e->key() == Qt::Key_Escape)
        return;
    FormDialog::keyPressEvent(e);
}

QString infoForm2Titel()
{
    return QStringLiteral("Willkommen zu \"") + kProgrammTitel + QStringLiteral("\" - Teil 2");
}

// The help data is used only while the page is being built and is not kept, unlike in TInfoForm2.
TInfoForm1::TInfoForm1(const DialogHilfe& hilfe, QWidget* parent) : Willkommensseite(600, 360, parent)
{
    setObjectName(QStringLiteral("InfoForm1"));
    setWindowTitle(QStringLiteral("Willkommen zu"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(10, 8, 580, 115);
    Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 7, 120, 100);
    auto* titel = new QLabel(QStringLiteral("Z.E.B.-      Lockerhand"), panel);
    titel->setObjectName(QStringLiteral("Label6"));
    titel->setTextFormat(Qt::PlainText);
    titel->setWordWrap(true);
    titel->setFont(uebung::arial(32, true));
    // The box was sized for a narrower face; "Lockerhand" must not be cut.
    const int breite = qMax(163, QFontMetrics(titel->font()).horizontalAdvance(QStringLiteral("Lockerhand")) + 4);
    // The width is the larger of 163 and the measured word plus 4: a word of 200 pixels gives 204,
    // one of 150 leaves 163.
    titel->setGeometry(160, 20, breite, 79);

    QGroupBox* g = fetteGruppe(this, "GroupBox2", QStringLiteral(" Weshalb dieses Programm? "), {10, 132, 580, 169});
    // The four paragraphs start 36 pixels apart, at 20, 56, 92 and 128. The last is 37 high and
    // ends at 165, just inside the box's height of 169, so longer text needs a taller box and a
    // lower button.
    absatz(g,
           QStringLiteral("Büroarbeit kann zu Beschädigungen des Bewegungsapparates führen. Hinzu kommen "
                          "Beschwerden in Rücken, Schultern, Nacken, Armen und Händen."),
           {10, 20, 565, 35}, 13);
    absatz(g,
           QStringLiteral("Die beste Vorbeugung ist regelmäßige Ausgleichsgymnastik. Am Besten genau dann, wenn "
                          "die Belastung am größten ist, d.h. kurz während Ihrer täglichen Arbeit."),
           {10, 56, 565, 35}, 13);
    absatz(g,
           QStringLiteral("Dieses Vorhaben scheitert aber in der Regel daran, daß man nicht regelmäßig an die "
                          "Übungen denkt oder seine momentane Belastung sehr schwer selbst einschätzen kann."),
           {10, 92, 565, 35}, 13);
    absatz(g,
           QStringLiteral("Das Programm beobachtet Ihre Arbeitsleistung und bietet Ihnen nach einstellbaren "
                          "Intervallen passende Kräftigungs- und Entspannungsübungen an."),
           {10, 128, 565, 37}, 13);

    Button1 = new QPushButton(QStringLiteral("Weiter..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(256, 316, 89, 33);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Button1->setFocus();
    hilfe.einrichten(*this, hilfekontext::Willkommen);
}

// The event is only observed and still goes on to the base class. Until the first show the picture
// box is empty, as the constructor loads nothing into it.
bool TInfoForm1::event(QEvent* e)
{
    // FormActivate loads the small title picture each time; a missing picture
    // leaves the box as it was.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        const QPixmap bild = ladeBild(QStringLiteral(":/bilder/ZEBSMALL.png"));
        if (!bild.isNull())
            Image1->setPixmap(bild);
    }
    return FormDialog::event(e);
}

// The page keeps its own copy of the help data because the help button's handler needs it long
// after the constructor has returned.
TInfoForm2::TInfoForm2(const DialogHilfe& hilfe, QWidget* parent) : Willkommensseite(610, 342, parent), m_hilfe(hilfe)
{
    setObjectName(QStringLiteral("InfoForm2"));
    setWindowTitle(infoForm2Titel());

    QGroupBox* g = fetteGruppe(this, "GroupBox1", QStringLiteral(" Es warten auf Sie... "), {15, 8, 580, 243});
    const QPixmap punkt = uebung::symbol(uebung::Symbol::Punkt, 24);
    // One bullet for each of the six paragraphs below, 37 pixels apart: 24 plus five steps gives
    // 209, and the last ends at 233 inside the box's 243. The paragraphs carry their own tops, so
    // moving one means moving its bullet here too.
    for (int top : {24, 61, 98, 135, 172, 209}) {
        auto* b = new QLabel(g);
        b->setPixmap(punkt);
        b->setGeometry(10, top, 24, 24);
    }
    absatz(g,
           QStringLiteral("Kräftigungsübungen zur Aufrechterhaltung Ihrer Gesundheit. Alle Übungen sind "
                          "speziell für den Büro-Arbeitsplatz konzipiert und brauchen keine Hilfsmittel."),
           {44, 20, 525, 35}, 13);
    absatz(g,
           QStringLiteral("Entspannungsübungen für Pausen und Streßsituationen. Ausgesucht von einer staatlich "
                          "anerkannten Sport-Gymnastik-Lehrerin und Sporttherapeutin."),
           {44, 57, 525, 35}, 13);
    absatz(g,
           QStringLiteral("Die Kräftigungs- und Entspannungsübungen erscheinen nach einstellbaren "
                          "Zeitintervallen und/oder Arbeits-Leistungen mit Tastatur und Maus)"),
           {44, 94, 525, 32}, 13);
    absatz(g, QStringLiteral("Alle Übungen werden durch eine Beschreibung in Wort und Bild (Animation) begleitet."),
           {44, 138, 525, 28}, 13);
    absatz(g,
           QStringLiteral("Viele Optionen und Einstellungen erlauben die individuelle Anpassung der Software an "
                          "den jeweiligen Arbeitsplatz"),
           {44, 168, 525, 35}, 13);
    absatz(g,
           QStringLiteral("Die Software ist \"höflich\" und wartet mit dem Aufbau seiner Dialoge, bis Sie Ihre "
                          "Arbeit beendet haben."),
           {44, 205, 525, 35}, 13);

    CBShowInfo = new QCheckBox(QStringLiteral("Diese Erläuterungen beim nächsten Start wieder anzeigen?"), this);
    CBShowInfo->setObjectName(QStringLiteral("CBShowInfo"));
    CBShowInfo->setGeometry(105, 263, 400, 17);

    BHilfe = new QPushButton(uebung::symbol(uebung::Symbol::Hilfe, 24), QStringLiteral("Ich möchte erst mehr wissen!"),
                             this);
    BHilfe->setObjectName(QStringLiteral("BHilfe"));
    BHilfe->setGeometry(15, 289, 275, 40);
    BHilfe->setIconSize(QSize(24, 24));
    // In a dialog a push button is auto-default unless told otherwise and would take Enter when
    // focused. With this off, Enter still presses BitBtn1.
    BHilfe->setAutoDefault(false);
    // Opens the help without closing the page, so the check box keeps its state.
    connect(BHilfe, &QPushButton::clicked, this, [this] { m_hilfe.zeige(hilfekontext::Hauptfenster); });

    BitBtn1 =
        new QPushButton(uebung::symbol(uebung::Symbol::Ok, 24), QStringLiteral("gleich weiter zum Programm..."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(322, 289, 275, 40);
    BitBtn1->setIconSize(QSize(24, 24));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    tabReihenfolge({BitBtn1, CBShowInfo, BHilfe});
    BitBtn1->setFocus();
    // The page has no context of its own; F1 gives the overview its help
    // button opens.
    m_hilfe.einrichten(*this, hilfekontext::Hauptfenster);
}

// The answer is the state of the check box, however the second page was closed: called with true
// and unticked by the user, it returns false. If nobody touched the box, the preset value comes
// back.
bool ShowInfoDialoge(bool showInfo, const DialogHilfe& hilfe, QWidget* parent)
{
    {
        // The inner block destroys the first page before the second is built.
        TInfoForm1 InfoForm1(hilfe, parent);
        InfoForm1.exec();
    }
    TInfoForm2 InfoForm2(hilfe, parent);
    // Must come before exec(), since the constructor leaves the box unticked and an untouched page
    // would otherwise return false.
    InfoForm2.CBShowInfo->setChecked(showInfo);
    InfoForm2.exec();
    return InfoForm2.CBShowInfo->isChecked();
}

} // namespace dialoge
