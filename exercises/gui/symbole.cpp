#include "exercises/gui/symbole.h"

#include <QPainter>
#include <QPainterPath>

namespace uebung {

namespace {

void figur(QPainter& p, double s, const QColor& farbe, bool arme_hoch)
{
    p.setPen(QPen(farbe, s * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(farbe);
    p.drawEllipse(QPointF(s * 0.5, s * 0.18), s * 0.1, s * 0.1);
    p.drawLine(QPointF(s * 0.5, s * 0.3), QPointF(s * 0.5, s * 0.62));
    if (arme_hoch) {
        p.drawLine(QPointF(s * 0.5, s * 0.38), QPointF(s * 0.22, s * 0.16));
        p.drawLine(QPointF(s * 0.5, s * 0.38), QPointF(s * 0.78, s * 0.16));
    } else {
        p.drawLine(QPointF(s * 0.5, s * 0.4), QPointF(s * 0.24, s * 0.52));
        p.drawLine(QPointF(s * 0.5, s * 0.4), QPointF(s * 0.76, s * 0.52));
    }
    p.drawLine(QPointF(s * 0.5, s * 0.62), QPointF(s * 0.3, s * 0.9));
    p.drawLine(QPointF(s * 0.5, s * 0.62), QPointF(s * 0.7, s * 0.9));
}

} // namespace

QPixmap symbol(Symbol art, int groesse)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = groesse;
    switch (art) {
    case Symbol::Uhr:
        p.setPen(QPen(QColor(0, 0, 128), s * 0.07));
        p.setBrush(QColor(255, 255, 224));
        p.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.22));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.72, s * 0.58));
        break;
    case Symbol::Bewegung:
        figur(p, s, QColor(176, 0, 0), true);
        break;
    case Symbol::Entspannung:
        figur(p, s, QColor(0, 96, 176), false);
        break;
    case Symbol::Warnung: {
        QPainterPath dreieck;
        dreieck.moveTo(s * 0.5, s * 0.06);
        dreieck.lineTo(s * 0.95, s * 0.9);
        dreieck.lineTo(s * 0.05, s * 0.9);
        dreieck.closeSubpath();
        p.setPen(QPen(QColor(128, 0, 0), s * 0.05));
        p.setBrush(QColor(255, 210, 0));
        p.drawPath(dreieck);
        p.setPen(QPen(Qt::black, s * 0.09, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.5, s * 0.35), QPointF(s * 0.5, s * 0.62));
        p.drawPoint(QPointF(s * 0.5, s * 0.76));
        break;
    }
    case Symbol::Zurueck:
        p.setPen(QPen(QColor(192, 0, 0), s * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
        break;
    case Symbol::Ende:
        p.setPen(QPen(QColor(0, 128, 0), s * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QList<QPointF>{{s * 0.15, s * 0.55}, {s * 0.4, s * 0.8}, {s * 0.85, s * 0.22}});
        break;
    case Symbol::Info:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 64, 160));
        p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(s * 0.5, s * 0.28), s * 0.07, s * 0.07);
        p.drawRect(QRectF(s * 0.43, s * 0.42, s * 0.14, s * 0.36));
        break;
    case Symbol::Zufall:
        p.setPen(QPen(Qt::black, s * 0.05));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76), s * 0.12, s * 0.12);
        p.setBrush(Qt::black);
        for (const QPointF& auge : {QPointF(0.32, 0.32), QPointF(0.5, 0.5), QPointF(0.68, 0.68)})
            p.drawEllipse(QPointF(s * auge.x(), s * auge.y()), s * 0.06, s * 0.06);
        break;
    }
    return bild;
}

} // namespace uebung
