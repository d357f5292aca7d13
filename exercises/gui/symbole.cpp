#include "exercises/gui/symbole.h"

#include "exercises/gui/dialograhmen.h"

#include "platform/gui/applicationcache.h"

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

void dreieck(QPainter& p, QPointF a, QPointF b, QPointF c)
{
    QPainterPath pfad;
    pfad.moveTo(a);
    pfad.lineTo(b);
    pfad.lineTo(c);
    pfad.closeSubpath();
    p.drawPath(pfad);
}

// The pictures of the user dialogs, drawn on a grid of 32 by 32.
void rasterBild(QPainter& p, Symbol art)
{
    const QPen rand(QColor(40, 40, 40), 1.6);
    switch (art) {
    case Symbol::Maus:
        p.setPen(rand);
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(QRectF(9, 6, 14, 22), 7, 7);
        p.drawLine(QPointF(9, 14), QPointF(23, 14));
        p.drawLine(QPointF(16, 6), QPointF(16, 14));
        p.drawLine(QPointF(16, 6), QPointF(16, 1));
        break;
    case Symbol::Tastatur:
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
    case Symbol::Intervalle:
        p.setPen(rand);
        p.setBrush(QColor(255, 250, 220));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.drawLine(QPointF(16, 16), QPointF(16, 7));
        p.drawLine(QPointF(16, 16), QPointF(22, 19));
        break;
    case Symbol::Glocke: { // the beep
        p.setPen(rand);
        p.setBrush(QColor(235, 215, 150));
        QPainterPath glocke;
        glocke.moveTo(16, 4);
        glocke.cubicTo(9, 4, 8, 11, 8, 16);
        glocke.cubicTo(8, 20, 6, 22, 4, 24);
        glocke.lineTo(28, 24);
        glocke.cubicTo(26, 22, 24, 20, 24, 16);
        glocke.cubicTo(24, 11, 23, 4, 16, 4);
        p.drawPath(glocke);
        p.setBrush(QColor(120, 100, 60));
        p.drawEllipse(QRectF(13, 24, 6, 5));
        break;
    }
    case Symbol::Abwesenheit: { // nobody at the screen: a dark screen, "z z"
        p.setPen(rand);
        p.setBrush(QColor(90, 90, 100));
        p.drawRoundedRect(QRectF(3, 4, 26, 18), 2, 2);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(12, 22, 8, 3));
        p.drawRect(QRectF(8, 25, 16, 3));
        p.setPen(QColor(230, 230, 240));
        p.setFont(arial(9, true));
        p.drawText(QRectF(6, 5, 12, 10), Qt::AlignCenter, QStringLiteral("z"));
        p.setFont(arial(12, true));
        p.drawText(QRectF(13, 8, 14, 13), Qt::AlignCenter, QStringLiteral("z"));
        break;
    }
    case Symbol::Programmstart: { // a program window that starts up
        p.setPen(rand);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 26, 22));
        p.setBrush(QColor(60, 80, 140));
        p.drawRect(QRectF(3, 5, 26, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 60));
        dreieck(p, {12, 13}, {22, 18.5}, {12, 24});
        break;
    }
    case Symbol::Ok: {
        p.setPen(QPen(QColor(0, 128, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath haken;
        haken.moveTo(5, 17);
        haken.lineTo(13, 25);
        haken.lineTo(27, 7);
        p.drawPath(haken);
        break;
    }
    case Symbol::Hilfe: {
        p.setPen(rand);
        p.setBrush(QColor(255, 240, 120));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setFont(arial(20, true));
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Symbol::Abbruch:
        p.setPen(QPen(QColor(200, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    case Symbol::Punkt: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 96, 160));
        dreieck(p, {6, 4}, {28, 16}, {6, 28});
        break;
    }
    default:
        break;
    }
}

bool aufRaster(Symbol art)
{
    switch (art) {
    case Symbol::Maus:
    case Symbol::Tastatur:
    case Symbol::Intervalle:
    case Symbol::Glocke:
    case Symbol::Abwesenheit:
    case Symbol::Programmstart:
    case Symbol::Ok:
    case Symbol::Hilfe:
    case Symbol::Abbruch:
    case Symbol::Punkt:
        return true;
    default:
        return false;
    }
}

struct Symbole;

QPixmap zeichne(Symbol art, int groesse)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = groesse;
    if (aufRaster(art)) {
        p.scale(s / 32.0, s / 32.0);
        rasterBild(p, art);
        return bild;
    }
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
    default:
        break;
    }
    return bild;
}

} // namespace

// Each symbol is drawn once for each size and then handed out again.
QPixmap symbol(Symbol art, int groesse)
{
    const quint64 schluessel = (quint64(quint32(art)) << 32) | quint32(groesse);
    return platform::cachedPixmap<Symbole>(schluessel, [art, groesse] { return zeichne(art, groesse); });
}

} // namespace uebung
