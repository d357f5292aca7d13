#include "dialogs/piktogramme.h"

#include "exercises/gui/dialograhmen.h"

#include <QPainter>
#include <QPainterPath>

QPixmap piktogramm(Piktogramm art, int groesse)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = groesse;
    p.scale(s / 32.0, s / 32.0);
    const QPen rand(QColor(40, 40, 40), 1.6);
    switch (art) {
    case Piktogramm::Maus:
        p.setPen(rand);
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(QRectF(9, 6, 14, 22), 7, 7);
        p.drawLine(QPointF(9, 14), QPointF(23, 14));
        p.drawLine(QPointF(16, 6), QPointF(16, 14));
        p.drawLine(QPointF(16, 6), QPointF(16, 1));
        break;
    case Piktogramm::Tastatur:
        p.setPen(rand);
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(QRectF(2, 9, 28, 15), 2, 2);
        p.setBrush(QColor(80, 80, 80));
        p.setPen(Qt::NoPen);
        for (int reihe = 0; reihe < 2; ++reihe)
            for (int t = 0; t < 6; ++t)
                p.drawRect(QRectF(5 + t * 4, 12 + reihe * 4, 2.5, 2.5));
        p.drawRect(QRectF(9, 20, 14, 2));
        break;
    case Piktogramm::Uhr:
        p.setPen(rand);
        p.setBrush(QColor(255, 250, 220));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.drawLine(QPointF(16, 16), QPointF(16, 7));
        p.drawLine(QPointF(16, 16), QPointF(22, 19));
        break;
    case Piktogramm::Haken:
    case Piktogramm::Ok: {
        p.setPen(QPen(QColor(0, 128, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath haken;
        haken.moveTo(5, 17);
        haken.lineTo(13, 25);
        haken.lineTo(27, 7);
        p.drawPath(haken);
        break;
    }
    case Piktogramm::Hilfe: {
        p.setPen(rand);
        p.setBrush(QColor(255, 240, 120));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setFont(uebung::arial(20, true));
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Piktogramm::Abbruch:
        p.setPen(QPen(QColor(200, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    case Piktogramm::Punkt: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 96, 160));
        QPainterPath pfeil;
        pfeil.moveTo(6, 4);
        pfeil.lineTo(28, 16);
        pfeil.lineTo(6, 28);
        pfeil.closeSubpath();
        p.drawPath(pfeil);
        break;
    }
    }
    return bild;
}
