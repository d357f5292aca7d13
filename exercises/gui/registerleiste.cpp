#include "exercises/gui/registerleiste.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace uebung {

namespace {

constexpr int kPolster = 8;  // text to the tab's edge, each side
constexpr int kPfeil = 18;   // width of one arrow button
constexpr int kAbsenken = 2; // tabs not in front sit this much lower

} // namespace

Registerleiste::Registerleiste(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    const auto pfeil = [this](Qt::ArrowType richtung, int schritt) {
        auto* b = new QToolButton(this);
        b->setArrowType(richtung);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, schritt] { blaettern(schritt); });
        return b;
    };
    m_links = pfeil(Qt::LeftArrow, -1);
    m_links->setObjectName(QStringLiteral("RegisterLinks"));
    m_rechts = pfeil(Qt::RightArrow, 1);
    m_rechts->setObjectName(QStringLiteral("RegisterRechts"));
}

void Registerleiste::setzeRegister(const QStringList& beschriftungen)
{
    m_texte = beschriftungen;
    m_erster = 0;
    const int vorher = m_aktuell;
    m_aktuell = m_texte.isEmpty() ? -1 : 0;
    pfeileAnpassen();
    update();
    if (m_aktuell != vorher)
        emit currentChanged(m_aktuell);
}

void Registerleiste::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    const bool neu = index != m_aktuell;
    m_aktuell = index;
    sichtbarMachen(index);
    update();
    if (neu)
        emit currentChanged(index);
}

int Registerleiste::breite(int index) const
{
    return fontMetrics().horizontalAdvance(m_texte.at(index)) + 2 * kPolster + 1;
}

int Registerleiste::platz() const
{
    return passtAlles() ? width() : width() - 2 * kPfeil - 2;
}

bool Registerleiste::passtAlles() const
{
    // Measures at most until the width is used up, never every tab.
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        x += breite(i);
        if (x > width())
            return false;
    }
    return true;
}

QRect Registerleiste::tabRect(int index) const
{
    if (index < m_erster || index >= count())
        return {};
    int x = 0;
    const int rand = platz();
    for (int i = m_erster; i < count() && x < rand; ++i) {
        const int b = breite(i);
        if (i == index)
            return QRect(x, 0, std::min(b, rand - x), height());
        x += b;
    }
    return {};
}

int Registerleiste::tabAt(const QPoint& punkt) const
{
    int x = 0;
    const int rand = platz();
    if (punkt.x() >= rand || punkt.y() < 0 || punkt.y() >= height())
        return -1;
    for (int i = m_erster; i < count() && x < rand; ++i) {
        const int b = breite(i);
        if (punkt.x() >= x && punkt.x() < x + b)
            return i;
        x += b;
    }
    return -1;
}

void Registerleiste::sichtbarMachen(int index)
{
    if (index < m_erster) {
        m_erster = index;
    } else {
        // Back from the tab until the row is full: it is then the last in view.
        const int rand = platz();
        int x = 0;
        int erster = index;
        while (erster >= 0 && x + breite(erster) <= rand) {
            x += breite(erster);
            --erster;
        }
        const int neuerErster = std::min(index, erster + 1);
        if (neuerErster > m_erster)
            m_erster = neuerErster;
    }
    pfeileAnpassen();
}

void Registerleiste::blaettern(int schritt)
{
    m_erster = std::clamp(m_erster + schritt, 0, std::max(0, count() - 1));
    pfeileAnpassen();
    update();
}

void Registerleiste::pfeileAnpassen()
{
    const bool noetig = !passtAlles();
    const int y = (height() - kPfeil) / 2;
    m_links->setGeometry(width() - 2 * kPfeil, std::max(0, y), kPfeil, std::min(kPfeil, height()));
    m_rechts->setGeometry(width() - kPfeil, std::max(0, y), kPfeil, std::min(kPfeil, height()));
    m_links->setVisible(noetig);
    m_rechts->setVisible(noetig);
    m_links->setEnabled(m_erster > 0);
    m_rechts->setEnabled(m_erster < count() - 1);
}

void Registerleiste::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pfeileAnpassen();
}

void Registerleiste::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int rand = platz();
    p.setClipRect(0, 0, rand, height());
    int x = 0;
    for (int i = m_erster; i < count() && x < rand; ++i) {
        const int b = breite(i);
        const bool vorn = i == m_aktuell;
        const QRect r(x, 0, b - 1, height() - 1 - (vorn ? 0 : kAbsenken));
        p.fillRect(r, vorn ? palette().window() : QBrush(QColor(0xc0, 0xc0, 0xc0)));
        p.setPen(Qt::gray);
        // Hanging from the panel above: no line along the top.
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.bottomRight(), r.topRight());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter, m_texte.at(i));
        if (vorn && hasFocus()) {
            QRect fokus = r.adjusted(3, 2, -3, -2);
            p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            p.drawRect(fokus);
        }
        x += b;
    }
}

void Registerleiste::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = tabAt(event->position().toPoint());
    if (index >= 0)
        setCurrentIndex(index);
}

void Registerleiste::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentIndex(m_aktuell - 1);
        break;
    case Qt::Key_Right:
        setCurrentIndex(m_aktuell + 1);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(count() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

} // namespace uebung
