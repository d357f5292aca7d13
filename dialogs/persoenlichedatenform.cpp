/*
 * Builds the dialog for the personal data at fixed pixel positions and carries the values between
 * its widgets and a settings record held by reference. The constructor lays out and connects but
 * fills in no stored value; anzeigen does that, and uebernehmen writes the widgets back, stopping
 * at a percentage that does not fit 16 bits. OK and Abbruch are connected to accept and reject,
 * not to uebernehmen, so storing is a separate call.
 */
#include "dialogs/persoenlichedatenform.h"

#include "dialogs/maskedit.h"
#include "exercises/gui/symbole.h"
#include "platform/gui/hintrouter.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <limits>

namespace dialoge {

using namespace monitor;

namespace {

// The bounds also decide what anzeigen can show, because QSpinBox::setValue clamps to them: with
// 0..100 a stored 120 appears as 100, and uebernehmen then stores 100.
QSpinBox* spin(QWidget* parent, const char* name, const QRect& platz, int min, int max)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setGeometry(platz);
    platform::HintRouter::setHint(s, QStringLiteral("Eingabe von 0..100%"));
    return s;
}

} // namespace

// The record is kept as a reference and must outlive the form; uebernehmen writes straight into
// it.
TPersoenlicheDatenForm::TPersoenlicheDatenForm(TEinstellungsDaten& einstellungen, const DialogHilfe& hilfe,
                                               QWidget* parent)
    : FormDialog(parent), m_einstellungen(einstellungen), m_hilfe(hilfe)
{
    setObjectName(QStringLiteral("PersoenlicheDatenForm"));
    setWindowTitle(QStringLiteral("Persönliche Daten"));
    // With CustomizeWindowHint the default window decorations are off, so that just the title is
    // asked for and the way out leads through the buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    beschriftung(this, nullptr, QStringLiteral("Vor- und Zuname"), 16, 12);
    EName = new QLineEdit(this);
    EName->setObjectName(QStringLiteral("EName"));
    EName->setGeometry(36, 32, 289, 24);
    // This is the base limit of 100. anzeigen raises it for a longer stored name, and the handler
    // below lets it sink with the text: 130 characters cut to 129 cannot grow back to 130, while a
    // text of 90 sets the limit to 100 again.
    EName->setMaxLength(kNameMaxLaenge);
    platform::HintRouter::setHint(EName, QStringLiteral("Tragen Sie hier Ihren Vor- und Zunamen ein, damit wir Sie "
                                                        "richtig anreden können"));
    // A longer name from the file stays whole; edits may only shorten it.
    connect(EName, &QLineEdit::textEdited, this,
            [this](const QString& t) { EName->setMaxLength(qMax(kNameMaxLaenge, static_cast<int>(t.size()))); });
    absatz(this, QStringLiteral("Diese Angabe benötigen wir, damit wir Sie richtig ansprechen können."),
           {36, 58, 311, 39}, 12);

    beschriftung(this, nullptr, QStringLiteral("Schreiben Sie größtenteils nach dem 10-Finger-System?"), 16, 110);
    // Both radio buttons have the form as their parent, which makes them exclusive: checking one
    // clears the other without a button group.
    RB10FingerJa = new QRadioButton(QStringLiteral("Ja"), this);
    RB10FingerJa->setObjectName(QStringLiteral("RB10FingerJa"));
    RB10FingerJa->move(36, 132);
    RB10FingerJa->adjustSize();
    platform::HintRouter::setHint(RB10FingerJa, QStringLiteral("Sie schreiben mit allen 10 Fingern"));
    RB10FingerNein = new QRadioButton(QStringLiteral("Nein"), this);
    RB10FingerNein->setObjectName(QStringLiteral("RB10FingerNein"));
    RB10FingerNein->move(100, 132);
    RB10FingerNein->adjustSize();
    platform::HintRouter::setHint(RB10FingerNein,
                                  QStringLiteral("Sie verwenden nur einen Teil Ihrer Finger zum Schreiben"));
    absatz(this,
           QStringLiteral("Im 10-Finger-System verteilt sich die Belastung relativ gleichmäßig auf alle "
                          "Finger, während bei der \"Geier- Sturzflug-Methode\" wenige Finger wesentlich "
                          "stärker belastet sind (~Faktor 2). Deshalb werden bei \"Nein\" die Übungen "
                          "doppelt so häufig angeboten."),
           {36, 154, 331, 81}, 12);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    bevel->setGeometry(390, 18, 14, 221);
    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Image1"));
    bild->setScaledContents(true);
    bild->setGeometry(428, 10, 64, 64);
    const QPixmap person = ladeBild(QStringLiteral(":/bilder/person.png"));
    // A null pixmap is not set; the label then stays empty and the form works without the picture.
    if (!person.isNull())
        bild->setPixmap(person);

    BitBtn1 = new QPushButton(uebung::symbol(uebung::Symbol::Ok, 16), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(416, 94, 89, 33);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    BitBtn3 = new QPushButton(uebung::symbol(uebung::Symbol::Hilfe, 16), QStringLiteral("&Hilfe"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(416, 148, 89, 33);
    // An auto-default button would take Enter while it has the focus. Switched off here and for
    // Abbruch, Enter on these two goes to OK, the default button; Space still presses them.
    BitBtn3->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TPersoenlicheDatenForm::BitBtn3Click);
    BitBtn2 = new QPushButton(uebung::symbol(uebung::Symbol::Abbruch, 16), QStringLiteral("Abbruch"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(416, 202, 89, 33);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Beyond the visible width: filled, read back and reachable with Tab.
    beschriftung(this, nullptr, QStringLiteral("Wieviel Prozent Ihrer Arbeit verrichten Sie im Sitzen?"), 548, 4);
    SEAnteil = spin(this, "SEAnteil", {568, 24, 53, 26}, 0, 100);
    beschriftung(this, nullptr, QStringLiteral("%"), 628, 28);
    beschriftung(this, nullptr, QStringLiteral("(ungefähre Schätzung)"), 652, 28);
    beschriftung(this, nullptr, QStringLiteral("Wieviel Prozent Ihrer Zeit arbeiten Sie mit dem PC?"), 552, 64);
    // Both bounds 0 mean no bounds at all.
    SEComputer =
        spin(this, "SEComputer", {568, 84, 53, 26}, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    beschriftung(this, nullptr, QStringLiteral("%"), 628, 88);
    beschriftung(this, nullptr, QStringLiteral("(ungefähre Schätzung)"), 652, 88);
    beschriftung(this, nullptr, QStringLiteral("Von wann bis wann geht Ihre Arbeitszeit?"), 536, 124);
    beschriftung(this, nullptr, QStringLiteral("(Nennen Sie bitte frühesten Beginn und spätestes Ende)"), 556, 140);
    beschriftung(this, nullptr, QStringLiteral("Beginn"), 556, 164);
    MEBeginn = new MaskEdit(QStringLiteral("!99:99;1;_"), this);
    MEBeginn->setObjectName(QStringLiteral("MEBeginn"));
    MEBeginn->setGeometry(608, 160, 49, 24);
    platform::HintRouter::setHint(MEBeginn, QStringLiteral("Frühester Beginn Ihrer Arbeit"));
    beschriftung(this, nullptr, QStringLiteral("Ende"), 684, 164)->setFont(uebung::arial(13, true));
    MEEnde = new MaskEdit(QStringLiteral("!99:99;1;_"), this);
    MEEnde->setObjectName(QStringLiteral("MEEnde"));
    MEEnde->setGeometry(724, 160, 49, 24);
    MEEnde->setFont(uebung::arial(13, true));
    platform::HintRouter::setHint(MEEnde, QStringLiteral("Spätestes Ende Ihrer Arbeit"));

    // The panel fills the bottom strip of the form: its top is 269 - 21 = 248, its width the fixed
    // 515 pixels.
    setHintPanel(neuesHinweisPanel(this, {0, 269 - 21, 515, 21}, QStringLiteral("HintPanel")));

    // The tab order differs from the order of creation: from EName, Tab goes first to the two
    // percentages outside the visible part, then to the radio buttons, and it reaches OK last.
    tabReihenfolge(
        {EName, SEAnteil, SEComputer, RB10FingerJa, RB10FingerNein, MEBeginn, MEEnde, BitBtn2, BitBtn3, BitBtn1});
    // FormCreate: only the left part of the 614-pixel form is shown.
    setFixedSize(515, 269);
    EName->setFocus();
    m_hilfe.einrichten(*this, hilfekontext::PersoenlicheDaten);
}

void TPersoenlicheDatenForm::anzeigen()
{
    const TEinstellungsDaten& e = m_einstellungen;
    // The limit goes first, because setText cuts a text that is longer than the current maximum.
    EName->setMaxLength(qMax(kNameMaxLaenge, static_cast<int>(e.Name.size())));
    EName->setText(e.Name);
    SEAnteil->setValue(e.SitzProzent);
    SEComputer->setValue(e.PCProzent);
    // Both buttons are set because the checked one of an exclusive pair ignores setChecked(false).
    // If Ja is on and the record says no, it is checking Nein that clears Ja.
    RB10FingerJa->setChecked(e.Write10Finger);
    RB10FingerNein->setChecked(!e.Write10Finger);
    // A time that does not fit the mask switches the field to its unmasked mode, so this call may
    // change how the field edits.
    MEBeginn->setMaskText(e.ArbeitsZeitBeginn);
    MEEnde->setMaskText(e.ArbeitsZeitEnde);
}

std::optional<QString> TPersoenlicheDatenForm::uebernehmen()
{
    TEinstellungsDaten& e = m_einstellungen;
    // Tested before the cast to qint16, which would wrap silently: 40000 would be stored as
    // -25536.
    const auto kurz = [](int wert) {
        return wert >= std::numeric_limits<qint16>::min() && wert <= std::numeric_limits<qint16>::max();
    };
    e.Name = EName->text();
    if (!kurz(SEAnteil->value()))
        return kBereichsueberschreitung;
    e.SitzProzent = static_cast<qint16>(SEAnteil->value());
    // SEAnteil ends at 100 and passes the test above; SEComputer takes the whole int range, so
    // this is the test that can fail, for example with 32768.
    if (!kurz(SEComputer->value()))
        return kBereichsueberschreitung;
    e.PCProzent = static_cast<qint16>(SEComputer->value());
    // Ja alone is read, so a pair with neither button checked counts as no.
    e.Write10Finger = RB10FingerJa->isChecked();
    // Five characters hold a time such as 08:30. A longer text, possible while the field shows a
    // value outside the mask, is cut to its first five.
    e.ArbeitsZeitBeginn = MEBeginn->maskText().left(5);
    e.ArbeitsZeitEnde = MEEnde->maskText().left(5);
    return std::nullopt;
}

void TPersoenlicheDatenForm::BitBtn3Click()
{
    m_hilfe.zeige(hilfekontext::PersoenlicheDaten);
}

} // namespace dialoge
