#include "exercises/gui/dialograhmen.h"

#include "exercises/gui/uebungskontext.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace uebung {

QFont arial(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* schlichtesLabel(QWidget* parent, const char* objectName, const QString& text, QRect geometry,
                        Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

ZebDialog::ZebDialog(UebungsKontext& kontext, QWidget* parent, const QString& caption, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_kontext(kontext)
{
    setWindowTitle(caption);
    setFont(arial(13));
    setFixedSize(clientSize);
    setModal(true);
}

void ZebDialog::zeigeHilfe()
{
    m_kontext.hilfe.showContext(m_kontext.hilfeDatei, kHilfeKontext);
}

void ZebDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        zeigeHilfe();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ZebDialog::showEvent(QShowEvent* event)
{
    // Centred on the screen, not over the parent: the dialogs stand alone.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace uebung
