/*
 * Shows a picture over the whole primary screen and scales it only when needed: a new picture, a
 * repaint request or a resize empties m_gespielt, and the next paintEvent has gespielt() play the
 * picture again at the current size. Activation and close requests are passed on as signals.
 */
#include "install/gui/hintergrundfenster.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace installer {

namespace {

const QColor hintergrundFarbe(255, 255, 255);

} // namespace

Hintergrundfenster::Hintergrundfenster(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    // Not "Installation": that caption belongs to the dialog.
    setWindowTitle(QStringLiteral("Script Install"));
    // Qt then does not erase before painting, so paintEvent has to fill the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (const QScreen* schirm = QGuiApplication::primaryScreen())
        setGeometry(schirm->geometry());
}

bool Hintergrundfenster::event(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::WindowActivate)
        emit aktiviert();
    return QWidget::event(ereignis);
}

void Hintergrundfenster::bildSetzen(std::optional<WmfBild> bild)
{
    m_bild = std::move(bild);
    m_gespielt = QImage();
    neuZeichnen();
}

void Hintergrundfenster::neuZeichnen()
{
    m_gespielt = QImage();
    if (isVisible())
        repaint();
}

const QImage& Hintergrundfenster::gespielt()
{
    // An emptied image has no size and so differs from the window's; without a picture it stays
    // null and paintEvent leaves the plain colour.
    if (m_bild && m_gespielt.size() != size())
        m_gespielt = m_bild->zeichnen(size());
    return m_gespielt;
}

void Hintergrundfenster::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(this);
    maler.fillRect(ereignis->rect(), hintergrundFarbe);
    const QImage& bild = gespielt();
    if (!bild.isNull())
        maler.drawImage(ereignis->rect(), bild, ereignis->rect());
}

void Hintergrundfenster::closeEvent(QCloseEvent* ereignis)
{
    ereignis->ignore();
    emit schliessenAngefordert();
}

void Hintergrundfenster::resizeEvent(QResizeEvent* ereignis)
{
    m_gespielt = QImage();
    QWidget::resizeEvent(ereignis);
}

} // namespace installer
