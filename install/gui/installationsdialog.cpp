/*
 * Builds the installation dialog from the script's header data and turns the user's actions into
 * signals, leaving the decision to their receiver. The constructor creates the widgets, colours
 * them and only then fixes the size; platzieren() puts the window on the screen and corrects the
 * place once the frame is known. setzeLaeuft() switches m_laeuft, the state by which Return,
 * Escape and the close box choose between starting, quitting and asking for a stop.
 */
#include "install/gui/installationsdialog.h"

#include "install/texte/kerntexte.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace installer {

namespace {

// Limit in characters for both directory fields. QLineEdit cuts text set by the program as well,
// so quelle() and ziel() return at most 64 characters.
constexpr int feldLaenge = 64;
// Font heights of the template, in pixels.
constexpr int titelHoehe = 40;
constexpr int untertitelHoehe = 16;
constexpr int labelHoehe = 16;
constexpr int infoHoehe = 11;

// Turns each CR LF pair into the single LF at which a plain-text QLabel breaks the line; a CR
// standing alone stays.
QString mitZeilenumbruechen(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// Derives the font from the dialog's own, so the family stays the same. The size is in pixels, not
// points, and so does not follow the screen's resolution.
QFont schrift(const QFont& basis, int pixel, bool fett = false)
{
    QFont f = basis;
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// Changes two roles in a copy of the widget's palette and sets it back; the other roles keep their
// colours.
void setzeFarben(QWidget* w, QColor hintergrund, QColor text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, hintergrund);
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
}

} // namespace

QColor alsQColor(Farbe farbe)
{
    return QColor(farbe.rot(), farbe.gruen(), farbe.blau());
}

// The text function is called only during construction and is not kept. Of kopf the dialog keeps
// the template choice and the position for later; the rest goes straight into the widgets. The
// template name is compared exactly, and any name but SMALLINSTALL gives the large form.
Installationsdialog::Installationsdialog(const Kopfdaten& kopf, const QString& quellverzeichnis,
                                         std::function<QString(int)> text, QWidget* parent)
    : QDialog(parent), m_klein(kopf.vorlage == QLatin1String("SMALLINSTALL")), m_posX(kopf.posX), m_posY(kopf.posY)
{
    setWindowTitle(text(kt::DialogTitel));
    setModal(false);
    const QFont basis = font();

    m_titel = new QLabel(kopf.titel, this);
    m_titel->setFont(schrift(basis, titelHoehe, true));
    m_titel->setAlignment(Qt::AlignCenter);
    m_untertitel = new QLabel(mitZeilenumbruechen(kopf.untertitel), this);
    m_untertitel->setFont(schrift(basis, untertitelHoehe));
    m_untertitel->setAlignment(Qt::AlignCenter);
    // Title and subtitle come from the script: without this QLabel would guess the format and
    // might take angle brackets as markup.
    for (QLabel* l : {m_titel, m_untertitel})
        l->setTextFormat(Qt::PlainText);

    m_quelleLabel = new QLabel(text(kt::LabelQuelle), this);
    m_quelle = new QLineEdit(this);
    m_zielLabel = new QLabel(text(kt::LabelZiel), this);
    m_ziel = new QLineEdit(this);
    for (QLineEdit* feld : {m_quelle, m_ziel}) {
        feld->setMaxLength(feldLaenge);
        feld->setFont(schrift(basis, labelHoehe));
        feld->setMinimumWidth(460);
        // Key presses in the fields pass through eventFilter() first, which keeps Alt with a
        // letter out of the text.
        feld->installEventFilter(this);
    }
    // The buddy gets the focus when the label's mnemonic is pressed.
    m_quelleLabel->setBuddy(m_quelle);
    m_zielLabel->setBuddy(m_ziel);
    for (QLabel* l : {m_quelleLabel, m_zielLabel})
        l->setFont(schrift(basis, labelHoehe));
    m_quelle->setText(quellverzeichnis);
    m_ziel->setText(kopf.zielverzeichnis);

    m_statusRahmen = new QGroupBox(text(kt::LabelStatus), this);
    m_statusRahmen->setFont(schrift(basis, labelHoehe));
    m_status = new QLabel(text(kt::StatusErwartet), m_statusRahmen);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFont(schrift(basis, labelHoehe));
    m_status->setMinimumHeight(labelHoehe + 8);
    auto* rahmenLayout = new QVBoxLayout(m_statusRahmen);
    rahmenLayout->addWidget(m_status);

    m_info = new QLabel(mitZeilenumbruechen(kopf.info), this);
    m_info->setTextFormat(Qt::PlainText);
    m_info->setFont(schrift(basis, infoHoehe));
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setWordWrap(true);

    m_installieren = new QPushButton(text(kt::KnopfInstallieren), this);
    m_beenden = new QPushButton(text(kt::KnopfBeenden), this);
    m_installieren->setDefault(true);
    for (QPushButton* k : {m_installieren, m_beenden}) {
        k->setFont(schrift(basis, labelHoehe));
        k->setMinimumWidth(140);
    }
    connect(m_installieren, &QPushButton::clicked, this, &Installationsdialog::installierenGewaehlt);
    connect(m_beenden, &QPushButton::clicked, this, &Installationsdialog::beendenGewaehlt);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 14);
    layout->addWidget(m_titel);
    layout->addWidget(m_untertitel);
    layout->addSpacing(10);
    layout->addWidget(m_quelleLabel);
    layout->addWidget(m_quelle);
    layout->addSpacing(6);
    layout->addWidget(m_zielLabel);
    layout->addWidget(m_ziel);
    layout->addSpacing(8);
    layout->addWidget(m_statusRahmen);
    layout->addWidget(m_info);
    layout->addSpacing(6);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_installieren);
    knoepfe->addSpacing(24);
    knoepfe->addWidget(m_beenden);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);

    if (m_klein) {
        // The small template's visible area begins below title and subtitle,
        // and its status line has no frame.
        m_titel->hide();
        m_untertitel->hide();
        m_statusRahmen->setTitle(QString());
        m_statusRahmen->setFlat(true);
        m_statusRahmen->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
        rahmenLayout->setContentsMargins(0, 0, 0, 0);
    }

    faerben(kopf);
    // Has to follow the texts, the fonts and the hiding above, as the layout computes its hint
    // from them and hidden widgets take no room. A longer status text set later does not widen the
    // window.
    setFixedSize(sizeHint());

    // Only prepared here; platzieren() starts it.
    m_rahmenKontrolle = new QTimer(this);
    m_rahmenKontrolle->setInterval(50);
    connect(m_rahmenKontrolle, &QTimer::timeout, this, &Installationsdialog::rahmenPruefen);
}

void Installationsdialog::faerben(const Kopfdaten& kopf)
{
    const QColor hintergrund = alsQColor(kopf.dialogHintergrund);
    const QColor text = alsQColor(kopf.dialogText);
    setAutoFillBackground(true);
    setzeFarben(this, hintergrund, text);
    for (QWidget* w : std::initializer_list<QWidget*>{m_quelleLabel, m_zielLabel, m_statusRahmen, m_status})
        setzeFarben(w, hintergrund, text);
    setzeFarben(m_titel, hintergrund, alsQColor(kopf.titelFarbe));
    setzeFarben(m_untertitel, hintergrund, alsQColor(kopf.untertitelFarbe));
    setzeFarben(m_info, hintergrund, alsQColor(kopf.infoFarbe));
    // A line edit paints with Base and Text, not with the Window roles that setzeFarben() sets.
    for (QLineEdit* feld : {m_quelle, m_ziel}) {
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, alsQColor(kopf.editHintergrund));
        p.setColor(QPalette::Text, alsQColor(kopf.editText));
        feld->setPalette(p);
    }
}

// A negative coordinate counts from the right or lower edge to the outer edge of the frame: with a
// screen 1024 wide, posX -10 and a window 500 wide, x is 1024 - 10 - 500 = 514. Zero and above are
// taken as they are. The result changes when the frame is added, as frameGeometry() then grows.
QPoint Installationsdialog::sollPosition(QSize schirm) const
{
    const QSize aussen = frameGeometry().size();
    const int x = m_posX < 0 ? schirm.width() + m_posX - aussen.width() : m_posX;
    const int y = m_posY < 0 ? schirm.height() + m_posY - aussen.height() : m_posY;
    return {x, y};
}

void Installationsdialog::platzieren(QSize schirm)
{
    // Kept for rahmenPruefen(), which computes the target again from the same screen size.
    m_schirm = schirm;
    move(sollPosition(schirm));
    // The window manager adds the frame after mapping, and a move made
    // before it knows the frame may land on the client area: look again
    // for a second and correct.
    if (isVisible()) {
        // 20 checks at 50 ms make the one second. A further call during that time starts the count
        // afresh. A window not yet visible gets only the move, so the checks need a call after
        // show().
        m_rahmenKontrollenUebrig = 20;
        m_rahmenKontrolle->start();
    }
}

void Installationsdialog::rahmenPruefen()
{
    // The twentieth check brings the counter to 0 and stops the timer, but still corrects the
    // position below.
    if (--m_rahmenKontrollenUebrig <= 0)
        m_rahmenKontrolle->stop();
    // Computed anew each time, since a frame that has appeared meanwhile shifts the target of
    // negative coordinates.
    const QPoint soll = sollPosition(m_schirm);
    if (frameGeometry().topLeft() != soll)
        move(soll);
}

QString Installationsdialog::quelle() const
{
    return m_quelle->text();
}

QString Installationsdialog::ziel() const
{
    return m_ziel->text();
}

void Installationsdialog::setzeQuelle(const QString& text)
{
    m_quelle->setText(text);
}

void Installationsdialog::setzeZiel(const QString& text)
{
    m_ziel->setText(text);
}

void Installationsdialog::setzeStatus(const QString& text)
{
    m_status->setText(text);
}

QString Installationsdialog::status() const
{
    return m_status->text();
}

// Call with true at the start of a run and with false at its end; otherwise the buttons stay off
// and Return keeps asking for a stop.
void Installationsdialog::setzeLaeuft(bool laeuft)
{
    m_laeuft = laeuft;
    m_installieren->setEnabled(!laeuft);
    m_beenden->setEnabled(!laeuft);
    // The run has taken the directories; an edit now would change nothing.
    // Read-only, not disabled: Return in a field still asks for the stop.
    for (QLineEdit* feld : {m_quelle, m_ziel})
        feld->setReadOnly(laeuft);
}

void Installationsdialog::keyPressEvent(QKeyEvent* ereignis)
{
    const bool enter = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
    // Tested before the start below, so Return during a run can never begin a second one.
    // Modifiers do not matter here.
    if (m_laeuft && enter) {
        emit abbruchAngefordert();
        return;
    }
    // Enter on the keypad carries KeypadModifier and fails this test; QDialog then clicks the
    // default button, which emits the same signal.
    if (enter && ereignis->modifiers() == Qt::NoModifier) {
        // Return starts the installation from either field, as the default button.
        emit installierenGewaehlt();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

bool Installationsdialog::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Alt with a letter is a button's mnemonic; where the button is off
    // (during a run) the field would otherwise take the letter as typed.
    // AltGr, which types the backslash on many keyboards, is not Alt here.
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // The keypad bit is dropped so that Alt with a keypad digit is treated like Alt with any
        // other digit.
        const Qt::KeyboardModifiers mod = taste->modifiers() & ~Qt::KeypadModifier;
        // Only Alt, alone or with Shift, is held back, and only when the key yields a printable
        // character; Alt with an arrow key has no text and passes. Returning true swallows the key
        // before the field sees it.
        if ((mod == Qt::AltModifier || mod == (Qt::AltModifier | Qt::ShiftModifier)) && !taste->text().isEmpty() &&
            taste->text().at(0).isPrint()) {
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Installationsdialog::closeEvent(QCloseEvent* ereignis)
{
    // The dialog never closes itself: the controller ends the installer.
    ereignis->ignore();
    if (m_laeuft)
        emit abbruchAngefordert();
    else
        emit beendenGewaehlt();
}

// Does not call QDialog::reject(), which would hide the dialog. During a run Escape has no effect;
// the stop is asked for by Return or the close box.
void Installationsdialog::reject()
{
    // Escape: quits like the close box when no run is in progress.
    if (!m_laeuft)
        emit beendenGewaehlt();
}

} // namespace installer
