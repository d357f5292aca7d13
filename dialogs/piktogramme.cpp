/*
 * Paints small pictograms from lines, shapes and letters onto a transparent square pixmap. The
 * shapes are given in a 32 by 32 grid, which the painter scales to the requested size, so one set
 * of coordinates serves every size. A switch picks the picture and sets pen and brush for it; the
 * triangles come from dreieck.
 */
#include "dialogs/piktogramme.h"

#include "exercises/gui/dialograhmen.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Draws with whatever pen and brush the caller has set. Both callers turn the pen off first, so
// the corners stay sharp and the triangle keeps its exact size.
void dreieck(QPainter& p, QPointF a, QPointF b, QPointF c)
{
    QPainterPath pfad;
    pfad.moveTo(a);
    pfad.lineTo(b);
    pfad.lineTo(c);
    pfad.closeSubpath();
    p.drawPath(pfad);
}

} // namespace

// groesse is the edge length in pixels and must be positive, since a pixmap of size 0 is null and
// cannot be painted on.
QPixmap piktogramm(Piktogramm art, int groesse)
{
    QPixmap bild(groesse, groesse);
    // A new pixmap has undefined contents, so it is cleared before the first stroke.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = groesse;
    // Pen widths and letters scale along with the coordinates: at 16 pixels the factor is 0.5, the
    // 1.6 outline becomes 0.8 wide and the point (28, 16) lands on (14, 8).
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
        // Two rows of six keys, 4 units apart: x runs from 5 to 25 and y is 12 or 16. The last key
        // ends at 27.5, inside the case that ends at 30.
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
    case Piktogramm::Glocke: { // the beep
        p.setPen(rand);
        p.setBrush(QColor(235, 215, 150));
        QPainterPath glocke;
        // The outline runs from the top down the left side, along the base at y = 24 and up the
        // right side. The right half mirrors the left about x = 16 (8 and 24, 4 and 28), so a
        // change on one side needs its partner.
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
    case Piktogramm::Abwesenheit: { // nobody at the screen: a dark screen, "z z"
        p.setPen(rand);
        p.setBrush(QColor(90, 90, 100));
        p.drawRoundedRect(QRectF(3, 4, 26, 18), 2, 2);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(12, 22, 8, 3));
        p.drawRect(QRectF(8, 25, 16, 3));
        p.setPen(QColor(230, 230, 240));
        p.setFont(uebung::arial(9, true));
        p.drawText(QRectF(6, 5, 12, 10), Qt::AlignCenter, QStringLiteral("z"));
        p.setFont(uebung::arial(12, true));
        p.drawText(QRectF(13, 8, 14, 13), Qt::AlignCenter, QStringLiteral("z"));
        break;
    }
    case Piktogramm::Programmstart: { // a program window that starts up
        p.setPen(rand);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 26, 22));
        p.setBrush(QColor(60, 80, 140));
        // Painted over the top 5 units of the window drawn before, so it must come second.
        p.drawRect(QRectF(3, 5, 26, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 60));
        dreieck(p, {12, 13}, {22, 18.5}, {12, 24});
        break;
    }
    case Piktogramm::Ok: {
        p.setPen(QPen(QColor(0, 128, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // No brush is set in this case, and the painter starts with none, so the open path is
        // stroked and not filled.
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
        // Changed after the circle is drawn, so the outline keeps the dark pen and the letter
        // alone turns blue.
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
        dreieck(p, {6, 4}, {28, 16}, {6, 28});
        break;
    }
    }
    return bild;
}
