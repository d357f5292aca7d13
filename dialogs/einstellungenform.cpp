/*
 * Builds the settings dialog and carries values between its fields and the settings record it
 * refers to. The constructor only creates and wires the widgets; EinstellungenAnzeigen() has to be
 * called to fill them from the record. OK and Abbruch merely end the dialog with accept() or
 * reject(), so storing the fields takes a separate call of EinstellungenUebernehmen(). The button
 * for the standard values is the exception, as it writes to the record at once.
 */
#include "dialogs/einstellungenform.h"

#include "dialogs/maskedit.h"
#include "exercises/gui/symbole.h"
#include "platform/gui/hintrouter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace dialoge {

using namespace monitor;

namespace {

// Six digit places hold limits up to 999999. The "!" aligns them to the right, so 120 stands as
// "___120".
const QString kGrenzMaske = QStringLiteral("!999999;1;_");
// Three places hold up to 999 minutes, which is 59940 seconds and still fits the record's 16-bit
// field.
const QString kIntervallMaske = QStringLiteral("!999;1;_");

// The 32 pixel picture ends at x = 42; feld() and schalter() start their texts at x = 52 to stay
// clear of it. The box owns the picture label as its parent.
QGroupBox* gruppe(QWidget* parent, const char* name, const QString& titel, const QRect& platz, uebung::Symbol bild)
{
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(platz);
    auto* b = new QLabel(g);
    b->setPixmap(uebung::symbol(bild, 32));
    b->setGeometry(10, 22, 32, 32);
    return g;
}

MaskEdit* feld(QGroupBox* g, const char* name, const QString& maske, const QRect& platz, const QString& text,
               const QString& hinweis)
{
    // The label starts 4 pixels below the top of its field so that the two texts line up: a field
    // at 20 has its label at 24.
    beschriftung(g, nullptr, text, 52, platz.top() + 4);
    auto* e = new MaskEdit(maske, g);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(platz);
    platform::HintRouter::setHint(e, hinweis);
    return e;
}

// The picture names what the option is about; the box alone shows its state.
QCheckBox* schalter(QGroupBox* g, const char* name, int top, uebung::Symbol bild, const QString& text,
                    const QString& hinweis)
{
    // The small picture spans x = 22 to 42, so it ends at the same edge as the large picture in
    // the other groups.
    auto* b = new QLabel(g);
    b->setPixmap(uebung::symbol(bild, 20));
    b->setGeometry(22, top, 20, 20);
    auto* c = new QCheckBox(text, g);
    c->setObjectName(QLatin1String(name));
    c->move(52, top);
    c->adjustSize();
    platform::HintRouter::setHint(c, hinweis);
    return c;
}

} // namespace

// The record is held by reference and hilfe is copied, but that copy still refers to the same
// viewer. Record and viewer must both outlive the dialog.
TEinstellungenForm::TEinstellungenForm(TEinstellungsDaten& einstellungen, const DialogHilfe& hilfe, QWidget* parent)
    : FormDialog(parent), m_einstellungen(einstellungen), m_hilfe(hilfe)
{
    setObjectName(QStringLiteral("EinstellungenForm"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    // With CustomizeWindowHint only the parts named here are asked for, so the title bar comes
    // without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(615, 345);

    // Both hints serve the mouse and the keyboard group alike, so their wording must fit clicks
    // and keystrokes.
    const QString tagHinweis = QStringLiteral("Pause wenn dieser Wert im Laufe des Tages überschritten wird");
    const QString stundeHinweis = QStringLiteral("Pause wenn dieser Wert in den letzten 60 Minuten überschritten wird");

    QGroupBox* maus = gruppe(this, "GBMaus", QStringLiteral(" Maus "), {10, 8, 290, 121}, uebung::Symbol::Maus);
    MEMousePause = feld(maus, "MEMousePause", kGrenzMaske, {216, 20, 57, 24}, QStringLiteral("Klicks bis Pause"),
                        QStringLiteral("Klicks nach der zu einer Pause aufgefordert wird"));
    MEMouseDay =
        feld(maus, "MEMouseDay", kGrenzMaske, {216, 52, 57, 24}, QStringLiteral("Spitzenlast pro Tag"), tagHinweis);
    MEMouseHour = feld(maus, "MEMouseHour", kGrenzMaske, {216, 84, 57, 24}, QStringLiteral("Spitzenlast pro Stunde"),
                       stundeHinweis);

    QGroupBox* tastatur =
        gruppe(this, "GBTastatur", QStringLiteral(" Tastatur "), {10, 140, 290, 121}, uebung::Symbol::Tastatur);
    MEKeyPause = feld(tastatur, "MEKeyPause", kGrenzMaske, {216, 20, 57, 24}, QStringLiteral("Anschläge bis Pause"),
                      QStringLiteral("Anschläge nach der zu einer Pause aufgefordert wird"));
    MEKeyDay =
        feld(tastatur, "MEKeyDay", kGrenzMaske, {216, 52, 57, 24}, QStringLiteral("Spitzenlast pro Tag"), tagHinweis);
    MEKeyHour = feld(tastatur, "MEKeyHour", kGrenzMaske, {216, 84, 57, 24}, QStringLiteral("Spitzenlast pro Stunde"),
                     stundeHinweis);

    QGroupBox* zeit = gruppe(this, "GBIntervalle", QStringLiteral(" Zeit-Intervalle "), {315, 8, 290, 121},
                             uebung::Symbol::Intervalle);
    MEPausen = feld(zeit, "MEPausen", kIntervallMaske, {184, 20, 33, 24}, QStringLiteral("Pausen-Intervall"),
                    QStringLiteral("Zeit zwischen zwei Pausen"));
    MEUebungen = feld(zeit, "MEUebungen", kIntervallMaske, {184, 52, 33, 24}, QStringLiteral("Übungen-Intervall"),
                      QStringLiteral("Zeit zwischen zwei Übungen"));
    // The unit labels follow the same offset as in feld(): the fields at 20 and 52 give 24 and 56.
    // The fields end at x = 217, just before the labels at 224.
    for (int top : {24, 56}) {
        auto* einheit = new QLabel(QStringLiteral("Minuten"), zeit);
        einheit->move(224, top);
        einheit->adjustSize();
    }

    // Built without gruppe() because this box has no large picture; each of its switches brings a
    // small one.
    QGroupBox* sonst = new QGroupBox(QStringLiteral(" Sonstiges "), this);
    sonst->setObjectName(QStringLiteral("GBSonstiges"));
    sonst->setGeometry(315, 140, 289, 121);
    CBBeepOnEvent =
        schalter(sonst, "CBBeepOnEvent", 24, uebung::Symbol::Glocke, QStringLiteral("Tonsignal bei Ereignis"),
                 QStringLiteral("Ein Bing-Signal ertönt, sobald ein Ereignis ansteht"));
    CBStandBy = schalter(sonst, "CBStandBy", 56, uebung::Symbol::Abwesenheit, QStringLiteral("Abwesenheits-Erkennung"),
                         QStringLiteral("Erkennt, daß 5 Minuten nicht mit dem PC gearbeitet wurde und "
                                        "unterdrückt Meldungen"));
    CBAktivStart =
        schalter(sonst, "CBAktivStart", 88, uebung::Symbol::Programmstart, QStringLiteral("Aktiv bei Programmstart"),
                 QStringLiteral("Die Belastungsüberwachung wird bei Programmstart automatisch "
                                "aktiviert"));

    BStandarwerte = new QPushButton(QStringLiteral("Standardwerte wiederherstellen"), this);
    BStandarwerte->setObjectName(QStringLiteral("BStandarwerte"));
    BStandarwerte->setGeometry(10, 280, 290, 33);
    // Push buttons in a dialog are auto-default unless told otherwise and would take over Enter
    // while focused. Turning that off here and on the help and cancel buttons leaves Enter to OK.
    BStandarwerte->setAutoDefault(false);
    platform::HintRouter::setHint(BStandarwerte, QStringLiteral("Stellt die Werte bei Programmstart wieder her"));
    connect(BStandarwerte, &QPushButton::clicked, this, &TEinstellungenForm::BStandarwerteClick);

    BBOK = new QPushButton(uebung::symbol(uebung::Symbol::Ok, 16), QStringLiteral("OK"), this);
    BBOK->setObjectName(QStringLiteral("BBOK"));
    BBOK->setGeometry(316, 280, 89, 33);
    BBOK->setDefault(true);
    // accept() ends the dialog without reading the fields; a wrong entry shows up only when
    // EinstellungenUebernehmen() runs.
    connect(BBOK, &QPushButton::clicked, this, &QDialog::accept);

    BBHelp = new QPushButton(uebung::symbol(uebung::Symbol::Hilfe, 16), QStringLiteral("&Hilfe"), this);
    BBHelp->setObjectName(QStringLiteral("BBHelp"));
    BBHelp->setGeometry(417, 280, 89, 33);
    BBHelp->setAutoDefault(false);
    connect(BBHelp, &QPushButton::clicked, this, &TEinstellungenForm::BBHelpClick);

    BBCancel = new QPushButton(uebung::symbol(uebung::Symbol::Abbruch, 16), QStringLiteral("Abbruch"), this);
    BBCancel->setObjectName(QStringLiteral("BBCancel"));
    BBCancel->setGeometry(516, 280, 89, 33);
    BBCancel->setAutoDefault(false);
    connect(BBCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The panel fills the bottom 21 pixels, from y = 324; the buttons above it end at 313.
    setHintPanel(neuesHinweisPanel(this, {0, 345 - 21, 615, 21}, QStringLiteral("HintPanel")));

    // Runs after all widgets exist, since a pointer that is still null would break the chain. The
    // order follows the layout, pause before day before hour, and differs from the order in which
    // EinstellungenUebernehmen() stores the fields.
    tabReihenfolge({MEMousePause, MEMouseDay, MEMouseHour, MEKeyPause, MEKeyDay, MEKeyHour, MEPausen, MEUebungen,
                    CBBeepOnEvent, CBStandBy, CBAktivStart, BStandarwerte, BBOK, BBHelp, BBCancel});
    MEMousePause->setFocus();
    m_hilfe.einrichten(*this, hilfekontext::Einstellungen);
}

// Overwrites whatever has been typed, so call it before the user starts editing or after the
// record itself has changed.
void TEinstellungenForm::EinstellungenAnzeigen()
{
    const TEinstellungsDaten& e = m_einstellungen;
    MEMouseDay->setMaskText(QString::number(e.MaxKlicksTag));
    MEMouseHour->setMaskText(QString::number(e.MaxKlicksStunde));
    MEMousePause->setMaskText(QString::number(e.MaxKlicks));
    MEKeyDay->setMaskText(QString::number(e.MaxKeysTag));
    MEKeyHour->setMaskText(QString::number(e.MaxKeysStunde));
    MEKeyPause->setMaskText(QString::number(e.MaxKeys));
    // The division drops odd seconds: 90 seconds show as 1 minute, and taking the fields back then
    // stores 60.
    MEPausen->setMaskText(QString::number(e.SeksPauseMax / 60));
    MEUebungen->setMaskText(QString::number(e.SeksUebungMax / 60));
    CBBeepOnEvent->setChecked(e.BeepOnEvent);
    CBStandBy->setChecked(e.StandBy);
    CBAktivStart->setChecked(e.AktivStart);
}

// An empty result means success and a text means failure, the reverse of ZahlAusMaske(), whose
// empty result is the error.
std::optional<QString> TEinstellungenForm::EinstellungenUebernehmen()
{
    TEinstellungsDaten& e = m_einstellungen;
    QString fehler;
    // The order decides which error is reported first and what is already stored by then. If
    // MEMouseHour is empty, MaxKlicksTag has its new value and everything after it keeps the old
    // one.
    const std::pair<MaskEdit*, qint32*> grenzen[] = {
        {MEMouseDay, &e.MaxKlicksTag}, {MEMouseHour, &e.MaxKlicksStunde}, {MEMousePause, &e.MaxKlicks},
        {MEKeyDay, &e.MaxKeysTag},     {MEKeyHour, &e.MaxKeysStunde},     {MEKeyPause, &e.MaxKeys},
    };
    for (const auto& [feld, ziel] : grenzen) {
        const std::optional<qint32> zahl = ZahlAusMaske(feld->maskText(), &fehler);
        if (!zahl)
            return fehler;
        *ziel = *zahl;
    }
    const std::pair<MaskEdit*, quint16*> intervalle[] = {{MEPausen, &e.SeksPauseMax}, {MEUebungen, &e.SeksUebungMax}};
    for (const auto& [feld, ziel] : intervalle) {
        const std::optional<qint32> minuten = ZahlAusMaske(feld->maskText(), &fehler);
        if (!minuten)
            return fehler;
        // Only a value kept from an edited file can leave the field's range;
        // it must not wrap around into a different interval.
        const qint64 sekunden = qint64(*minuten) * 60;
        // The product is formed in 64 bits, so it cannot overflow before this test. 1092 minutes
        // give 65520 seconds and pass; 1093 give 65580 and are refused. The limits and any
        // interval stored before stay in the record.
        if (sekunden < 0 || sekunden > 65535)
            return kBereichsueberschreitung;
        *ziel = static_cast<quint16>(sekunden);
    }
    // Reached only when all eight fields were accepted, so an error above leaves the three
    // switches in the record unchanged.
    e.BeepOnEvent = CBBeepOnEvent->isChecked();
    e.StandBy = CBStandBy->isChecked();
    e.AktivStart = CBAktivStart->isChecked();
    return std::nullopt;
}

// Changes the record first and then shows it, so the fields match what is stored. The dialog keeps
// no copy of the earlier values, and Abbruch does not bring them back.
void TEinstellungenForm::BStandarwerteClick()
{
    SetzeStandardwerte(m_einstellungen);
    EinstellungenAnzeigen();
}

// Opens the same topic that the constructor set up for F1; change both together.
void TEinstellungenForm::BBHelpClick()
{
    m_hilfe.zeige(hilfekontext::Einstellungen);
}

} // namespace dialoge
