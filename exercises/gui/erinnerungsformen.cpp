/*
 * Builds the three reminder dialogs and leads from them into the exercises. Each constructor
 * places its controls at fixed coordinates, fills in the user's name through FormCreate and gives
 * an exercise button the focus. A click on an exercise button goes through the base class, which
 * marks the reminder as taken, runs the exercises and reports whether the dialog still exists;
 * only then may the click handler close it. The back button and the dialog's own cancel path both
 * end in reject.
 */
#include "exercises/gui/erinnerungsformen.h"

#include "exercises/gui/symbole.h"
#include "exercises/gui/tippschutz.h"
#include "exercises/gui/uebungform.h"
#include "exercises/gui/uebungskontext.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace uebung {

namespace {

// The symbol is requested as a square with the shorter side of the geometry, so it fits a label
// that is not square: a 64 by 40 area would get a 40-pixel symbol.
QLabel* bildLabel(QWidget* parent, const char* name, Symbol art, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(symbol(art, qMin(geometry.width(), geometry.height())));
    label->setGeometry(geometry);
    return label;
}

// The symbol in art is used only when mitBild is true; otherwise the button shows text alone and
// art has no effect.
QPushButton* knopf(QWidget* parent, const char* name, const QString& text, QRect geometry, int pixel, Symbol art,
                   bool mitBild)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(arial(pixel));
    button->setGeometry(geometry);
    if (mitBild) {
        button->setIcon(QIcon(symbol(art, 24)));
        button->setIconSize(QSize(24, 24));
    }
    return button;
}

} // namespace

// m_sperre is built on the context's eventAktiv and is a member, so it lasts exactly as long as
// the dialog, however the dialog ends.
ErinnerungsForm::ErinnerungsForm(UebungsKontext& kontext, QWidget* parent, const QString& caption, QSize clientSize)
    : ZebDialog(kontext, parent, caption, clientSize), m_sperre(kontext.eventAktiv)
{
    // The typing guard needs both a clock and a source for the last key. A context lacking either
    // gets a dialog without the guard.
    if (kontext.uhr && kontext.letzteTaste)
        new Tippschutz(this, *kontext.uhr, kontext.letzteTaste);
}

void ErinnerungsForm::FormCreate(QLabel* lName)
{
    lName->setText(m_kontext.einstellungen.Name);
}

// QDialog sends Escape and the window's close request here as well, so each of these ways out
// gives exec() the same Abbruch result as the back button.
void ErinnerungsForm::reject()
{
    done(static_cast<int>(ModalErgebnis::Abbruch));
}

QPushButton* ErinnerungsForm::zurueckKnopf(QRect geometry)
{
    auto* button = knopf(this, "BitBtn1", QStringLiteral("zurück"), geometry, 13, Symbol::Zurueck, true);
    // Push buttons in a dialog are auto-default, so Enter would press this one whenever it had the
    // focus. With that off, Enter still goes to the default button, which starts an exercise.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &ErinnerungsForm::reject);
    return button;
}

// The exercises run while this dialog is still open, and the dialog can be destroyed before the
// call returns. The guarded pointer notices that. On false the object is gone, and the caller must
// not touch any member.
bool ErinnerungsForm::oeffneEntspannung()
{
    QPointer<ErinnerungsForm> self(this);
    // Set before the exercises open, because afterwards this object, and m_genommen with it, may
    // no longer exist. The flag is optional.
    if (m_genommen)
        *m_genommen = true;
    zeigeUebungenAusErinnerung(m_kontext, this, Gruppenwahl::Entspannung);
    return !self.isNull();
}

// Same order and same meaning of the result as oeffneEntspannung, but with the movement group.
bool ErinnerungsForm::oeffneBewegung()
{
    QPointer<ErinnerungsForm> self(this);
    if (m_genommen)
        *m_genommen = true;
    zeigeUebungenAusErinnerung(m_kontext, this, Gruppenwahl::Bewegung);
    return !self.isNull();
}

using uebung::arial;
using uebung::schlichtesLabel;
using uebung::Symbol;

TPauseForm::TPauseForm(UebungsKontext& kontext, QWidget* parent)
    : ErinnerungsForm(kontext, parent, QStringLiteral("Pause-Intervall verstrichen"), QSize(420, 146))
{
    setObjectName(QStringLiteral("PauseForm"));
    uebung::bildLabel(this, "Image1", Symbol::Uhr, QRect(14, 14, 40, 40));
    uebung::bildLabel(this, "Image2", Symbol::Entspannung, QRect(366, 14, 40, 40));
    QLabel* lName = schlichtesLabel(this, "LName", QString(), QRect(62, 8, 296, 20), Qt::AlignCenter);
    QLabel* label1 = schlichtesLabel(this, "Label1", QStringLiteral("Es wird Zeit für eine kurze Pause"),
                                     QRect(62, 30, 296, 28), Qt::AlignCenter);
    label1->setFont(arial(19));
    schlichtesLabel(this, "Label2", QStringLiteral("Möchten Sie eine Entspannungsübung genießen?"),
                    QRect(10, 64, 400, 22), Qt::AlignCenter);
    // The button row is centred by hand: 58 margin, 186 button, 18 gap, 100 button and 58 margin
    // add up to the client width of 420. A change to one width means moving the neighbours too.
    QPushButton* entspannung = uebung::knopf(this, "BEntspannung", QStringLiteral("Entspannungsübung"),
                                             QRect(58, 100, 186, 32), 16, Symbol::Entspannung, false);
    connect(entspannung, &QPushButton::clicked, this, &TPauseForm::BEntspannungClick);
    zurueckKnopf(QRect(262, 100, 100, 32));
    FormCreate(lName);
    // Default and focus go to the same button, so both Enter and Space start the exercise.
    entspannung->setDefault(true);
    entspannung->setFocus();
}

// Ok is reported only after the exercises have returned and the dialog has survived them; calling
// done() on a destroyed dialog would use freed memory.
void TPauseForm::BEntspannungClick()
{
    if (oeffneEntspannung())
        done(static_cast<int>(uebung::ModalErgebnis::Ok));
}

TUebEventForm::TUebEventForm(UebungsKontext& kontext, QWidget* parent)
    : ErinnerungsForm(kontext, parent, QStringLiteral("Übungs-Intervall verstrichen"), QSize(416, 146))
{
    setObjectName(QStringLiteral("UebEventForm"));
    uebung::bildLabel(this, "Image1", Symbol::Uhr, QRect(14, 14, 40, 40));
    uebung::bildLabel(this, "Image2", Symbol::Bewegung, QRect(362, 14, 40, 40));
    QLabel* lName = schlichtesLabel(this, "LName", QString(), QRect(62, 6, 292, 22), Qt::AlignCenter);
    lName->setFont(arial(16));
    QLabel* label1 = schlichtesLabel(this, "Label1", QStringLiteral("Es wird Zeit für etwas Bewegung"),
                                     QRect(62, 30, 292, 28), Qt::AlignCenter);
    label1->setFont(arial(19));
    schlichtesLabel(this, "Label2", QStringLiteral("Möchten Sie eine Ausgleichsübung durchführen?"),
                    QRect(8, 64, 400, 22), Qt::AlignCenter);
    // Centred like the row in TPauseForm: 60 + 180 + 16 + 100 + 60 gives the client width of 416.
    QPushButton* bewegung = uebung::knopf(this, "BBewegung", QStringLiteral("Ausgleichsübung"), QRect(60, 100, 180, 32),
                                          16, Symbol::Bewegung, false);
    connect(bewegung, &QPushButton::clicked, this, &TUebEventForm::BBewegungClick);
    zurueckKnopf(QRect(256, 100, 100, 32));
    FormCreate(lName);
    bewegung->setDefault(true);
    bewegung->setFocus();
}

void TUebEventForm::BBewegungClick()
{
    if (oeffneBewegung())
        done(static_cast<int>(uebung::ModalErgebnis::Ok));
}

TEventForm::TEventForm(UebungsKontext& kontext, QWidget* parent)
    : ErinnerungsForm(kontext, parent, QStringLiteral("Belastungsgrenze überschritten"), QSize(449, 160))
{
    setObjectName(QStringLiteral("EventForm"));
    uebung::bildLabel(this, "Image3", Symbol::Warnung, QRect(12, 14, 64, 64));
    QLabel* lName = schlichtesLabel(this, "LName", QString(), QRect(84, 6, 355, 22), Qt::AlignCenter);
    lName->setFont(arial(16, true));
    schlichtesLabel(this, "Label1", QStringLiteral("Die Grenze von"), QRect(84, 30, 355, 18), Qt::AlignCenter);
    // The text is a default that stays until setzeGrenzText replaces it. The label is kept as a
    // member for that purpose, unlike the others here.
    m_lGrenze = schlichtesLabel(this, "LGrenze", QStringLiteral("100000 Tastenanschlägen pro Tag"),
                                QRect(84, 48, 355, 18), Qt::AlignCenter);
    schlichtesLabel(this, "Label3", QStringLiteral("wurde überschritten."), QRect(84, 66, 355, 18), Qt::AlignCenter);
    schlichtesLabel(this, "Label2", QStringLiteral("Es wird Zeit für einen Ausgleich!"), QRect(84, 88, 355, 18),
                    Qt::AlignCenter);
    // Three buttons share this row: 12 + 150 + 10 + 150 + 10 + 105 + 12 gives the client width of
    // 449.
    QPushButton* entspannung = uebung::knopf(this, "BEntspannung", QStringLiteral("Entspannung"),
                                             QRect(12, 118, 150, 32), 16, Symbol::Entspannung, true);
    QPushButton* bewegung = uebung::knopf(this, "BBewegung", QStringLiteral("Bewegung"), QRect(172, 118, 150, 32), 16,
                                          Symbol::Bewegung, true);
    connect(entspannung, &QPushButton::clicked, this, &TEventForm::BEntspannungClick);
    connect(bewegung, &QPushButton::clicked, this, &TEventForm::BBewegungClick);
    zurueckKnopf(QRect(332, 118, 105, 32));
    FormCreate(lName);
    entspannung->setDefault(true);
    entspannung->setFocus();
}

// Takes the finished wording, number and unit together, since the labels above and below supply
// only the rest of the sentence.
void TEventForm::setzeGrenzText(const QString& grenzText)
{
    m_lGrenze->setText(grenzText);
}

// Closes through reject, so exec() returns Abbruch even after an exercise, where TPauseForm
// returns Ok. The result therefore cannot tell a taken exercise from a refusal; m_genommen can.
void TEventForm::BEntspannungClick()
{
    if (oeffneEntspannung())
        reject();
}

void TEventForm::BBewegungClick()
{
    if (oeffneBewegung())
        reject();
}

} // namespace uebung
