// Draws the program's own pictures: the title picture, the start/stop
// glyphs, the small welcome picture, the icon and the five button pictures.
// One palette and one outline weight keep them looking like one family.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>

namespace {

const QColor outline(0x2d, 0x3b, 0x45);
const QColor teal(0x2a, 0x9d, 0x8f);
const QColor sun(0xe9, 0xc4, 0x6a);
const QColor orange(0xf4, 0xa2, 0x61);
const QColor coral(0xe7, 0x6f, 0x51);
const QColor blue(0x45, 0x7b, 0x9d);
const QColor skin(0xf6, 0xd2, 0xb0);
const QColor wood(0xb0, 0x7d, 0x52);
const QColor sky(0xe8, 0xf4, 0xf8);

// A new QImage has undefined pixels, so the transparent fill has to come before any painting; what
// a picture leaves uncovered, such as the corners outside a rounded tile, then stays see-through.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void begin(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QPen line(qreal width, const QColor& colour = outline)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A limb: a thick coloured stroke with an outline around it.
void limb(QPainter& p, const QPolygonF& path, qreal width, const QColor& colour, qreal edge)
{
    // The wider stroke goes down first and the narrower one covers its middle, which leaves a
    // border of edge on both sides. With width 9.92 and edge 2, as for the arms of the title
    // picture, the first stroke is 13.92 wide.
    p.setBrush(Qt::NoBrush);
    p.setPen(line(width + 2 * edge));
    p.drawPolyline(path);
    p.setPen(line(width, colour));
    p.drawPolyline(path);
}

// c is the centre and r the radius of the head. The skin goes down first, the hair over it, then
// the features, whose sizes and places are fractions of r.
void face(QPainter& p, QPointF c, qreal r, qreal edge)
{
    p.setPen(line(edge));
    p.setBrush(skin);
    p.drawEllipse(c, r, r);
    // Hair as a cap on the top half.
    QPainterPath hair;
    hair.moveTo(c.x() - r, c.y());
    // A negative sweep runs clockwise in Qt, so the arc goes from the left edge over the crown to
    // the right one; the middle of the curve that leads back lies 0.375 r above the centre, which
    // leaves the eyes free.
    hair.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, -180);
    hair.quadTo(c.x() + r * 0.2, c.y() - r * 0.75, c.x() - r, c.y());
    p.setBrush(wood.darker(150));
    p.drawPath(hair);
    // Below this radius an eye would be a dot of less than 0.66 units. The exercise button, with a
    // radius of 3.6, stops after the hair, while the person button, with 6.5, gets eyes, mouth and
    // cheeks.
    if (r < 6)
        return;
    p.setBrush(outline);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(c.x() - r * 0.35, c.y() + r * 0.1), r * 0.11, r * 0.11);
    p.drawEllipse(QPointF(c.x() + r * 0.35, c.y() + r * 0.1), r * 0.11, r * 0.11);
    p.setPen(line(qMax(1.0, edge * 0.8)));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, counter-clockwise from three o'clock: 200 to 340
    // degrees is the lower part of the ellipse, a smile.
    p.drawArc(QRectF(c.x() - r * 0.4, c.y() + r * 0.05, r * 0.8, r * 0.6), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0x9a, 0x8a, 140));
    p.drawEllipse(QPointF(c.x() - r * 0.6, c.y() + r * 0.4), r * 0.16, r * 0.12);
    p.drawEllipse(QPointF(c.x() + r * 0.6, c.y() + r * 0.4), r * 0.16, r * 0.12);
}

// The figure seen from the front, seated, both arms stretched up in a V.
// s is the head radius; everything scales with it.
void stretchingFigure(QPainter& p, QPointF head, qreal s, qreal edge)
{
    // The arms go down first, then the hands over their ends, then the shirt over the shoulder
    // ends and the face last. The figure reaches from 2.18 s above the head's centre to 3.7 s
    // below it, and 2.28 s to either side, outlines not counted; a caller has to leave that room.
    const QPointF neck(head.x(), head.y() + s * 1.1);
    const QPointF shoulderL(head.x() - s * 0.95, head.y() + s * 1.55);
    const QPointF shoulderR(head.x() + s * 0.95, head.y() + s * 1.55);
    const qreal arm = s * 0.62;
    limb(p,
         {shoulderL, QPointF(head.x() - s * 1.6, head.y() - s * 0.1), QPointF(head.x() - s * 1.9, head.y() - s * 1.7)},
         arm, teal, edge);
    limb(p,
         {shoulderR, QPointF(head.x() + s * 1.6, head.y() - s * 0.1), QPointF(head.x() + s * 1.9, head.y() - s * 1.7)},
         arm, teal, edge);
    p.setPen(line(edge));
    p.setBrush(skin);
    p.drawEllipse(QPointF(head.x() - s * 1.9, head.y() - s * 1.8), s * 0.38, s * 0.38);
    p.drawEllipse(QPointF(head.x() + s * 1.9, head.y() - s * 1.8), s * 0.38, s * 0.38);
    // Body: a rounded shirt.
    QPainterPath body;
    body.moveTo(shoulderL);
    body.quadTo(QPointF(head.x(), neck.y() - s * 0.2), shoulderR);
    body.lineTo(head.x() + s * 0.85, head.y() + s * 3.6);
    body.quadTo(QPointF(head.x(), head.y() + s * 3.8), QPointF(head.x() - s * 0.85, head.y() + s * 3.6));
    body.closeSubpath();
    p.setPen(line(edge));
    p.setBrush(teal);
    p.drawPath(body);
    face(p, head, s, edge);
}

// Painted from back to front, since later shapes cover earlier ones. The result is what save
// reports, so a path that cannot be written comes back as false.
bool titlePicture(const QString& path)
{
    QImage image = canvas(220, 274);
    QPainter p(&image);
    begin(p);
    QLinearGradient background(0, 0, 0, 274);
    background.setColorAt(0, sky);
    background.setColorAt(1, QColor(0xfd, 0xf3, 0xe1));
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRect(0, 0, 220, 274);

    // Sun behind the figure.
    p.setBrush(sun);
    p.drawEllipse(QPointF(170, 92), 22, 22);

    // Lettering.
    QFont big(QStringLiteral("Liberation Sans"));
    // Sizes in pixels keep the lettering independent of the screen resolution Qt assumes. Where
    // the family is not installed Qt takes a substitute, and the letters then look different.
    big.setPixelSize(34);
    big.setBold(true);
    p.setFont(big);
    p.setPen(outline);
    p.drawText(QRectF(0, 6, 220, 40), Qt::AlignCenter, QStringLiteral("Z.E.B."));
    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(24);
    name.setBold(true);
    p.setFont(name);
    p.setPen(teal.darker(130));
    p.drawText(QRectF(0, 42, 220, 30), Qt::AlignCenter, QStringLiteral("– Lockerhand –"));

    // Chair back behind the figure.
    p.setPen(line(2));
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(72, 150, 76, 70), 12, 12);

    stretchingFigure(p, QPointF(110, 132), 16, 2);

    // Desk in front, with a monitor seen from behind and a keyboard.
    p.setPen(line(2));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(8, 212, 204, 16), 4, 4);
    p.setBrush(wood.darker(120));
    p.drawRect(QRectF(20, 228, 12, 40));
    p.drawRect(QRectF(188, 228, 12, 40));
    p.setBrush(QColor(0xcf, 0xd8, 0xdc));
    p.drawRoundedRect(QRectF(150, 170, 56, 40), 4, 4);
    p.drawRect(QRectF(172, 208, 12, 5));
    p.setBrush(QColor(0xee, 0xee, 0xee));
    p.drawRoundedRect(QRectF(26, 203, 60, 9), 2, 2);
    // A plant to make it friendly.
    p.setBrush(coral);
    p.drawRoundedRect(QRectF(18, 186, 16, 18), 3, 3);
    p.setBrush(teal.lighter(120));
    p.drawEllipse(QPointF(22, 178), 6, 10);
    p.drawEllipse(QPointF(31, 176), 6, 11);

    p.setPen(line(2));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so a 2-wide frame starting at 1 covers 0 to 2; on the right it
    // runs from 218 to 220, the very edge of the picture.
    p.drawRect(QRectF(1, 1, 218, 272));
    return image.save(path);
}

bool smallPicture(const QString& path)
{
    QImage image = canvas(120, 100);
    QPainter p(&image);
    begin(p);
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, 118, 98), 10, 10);
    p.setBrush(sun);
    p.drawEllipse(QPointF(94, 26), 12, 12);
    p.setPen(line(2));
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(38, 52, 44, 40), 8, 8);
    stretchingFigure(p, QPointF(60, 40), 9, 1.6);
    p.setPen(line(2));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(8, 84, 104, 10), 3, 3);
    return image.save(path);
}

// The two lights differ in the lamp colour alone, so GRUEN.png and ROT.png match in outline and
// can take each other's place.
bool signalLight(const QString& path, const QColor& lamp)
{
    QImage image = canvas(24, 24);
    QPainter p(&image);
    begin(p);
    p.setPen(line(1.5));
    p.setBrush(QColor(0x4a, 0x55, 0x5e));
    p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    // The glow's centre lies up and to the left of the lamp's. Its radius is 9, while the far rim
    // of the lamp is about 11.1 away, so the lower right rim gets the darkest shade.
    QRadialGradient glow(QPointF(10, 9), 9);
    glow.setColorAt(0, lamp.lighter(170));
    glow.setColorAt(0.5, lamp);
    glow.setColorAt(1, lamp.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QPointF(9.5, 9), 2.2, 1.6);
    return image.save(path);
}

// Button pictures share a soft rounded tile so they read as one set.
void tile(QPainter& p, int size, const QColor& colour)
{
    p.setPen(line(1.5));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size * 0.22, size * 0.22);
}

bool personPicture(const QString& path)
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    begin(p);
    tile(p, 32, sky);
    p.setPen(line(1.5));
    p.setBrush(teal);
    QPainterPath body;
    body.moveTo(6, 30);
    body.cubicTo(6, 19, 26, 19, 26, 30);
    body.closeSubpath();
    p.drawPath(body);
    face(p, QPointF(16, 13), 6.5, 1.5);
    return image.save(path);
}

bool gearPicture(const QString& path)
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    begin(p);
    tile(p, 32, sky);
    QPainterPath gear;
    const QPointF c(16, 16);
    const int teeth = 8;
    // Sixteen steps of 22.5 degrees alternate between tooth (radius 11.5) and gap (8.5). Step 0
    // spans -11.25 to 11.25 degrees; step 1 starts at the same 11.25 degrees on the smaller
    // radius, so the line joining them is the tooth's flank.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal r = (i % 2 == 0) ? 11.5 : 8.5;
        const qreal a0 = (i - 0.5) * M_PI / teeth;
        const qreal a1 = (i + 0.5) * M_PI / teeth;
        const QPointF p0(c.x() + r * qCos(a0), c.y() + r * qSin(a0));
        const QPointF p1(c.x() + r * qCos(a1), c.y() + r * qSin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 3.8, 3.8);
    p.setPen(line(1.5));
    p.setBrush(orange);
    p.drawPath(gear.subtracted(hole));
    return image.save(path);
}

bool exercisePicture(const QString& path)
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    begin(p);
    tile(p, 32, sky);
    stretchingFigure(p, QPointF(16, 14.5), 3.6, 1.1);
    return image.save(path);
}

bool helpPicture(const QString& path)
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    begin(p);
    tile(p, 32, sky);
    p.setPen(line(1.5));
    p.setBrush(blue);
    p.drawEllipse(QPointF(16, 16), 11.5, 11.5);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(19);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 4, 24, 25), Qt::AlignCenter, QStringLiteral("?"));
    return image.save(path);
}

bool quitPicture(const QString& path)
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    begin(p);
    tile(p, 32, sky);
    p.setPen(line(1.5));
    p.setBrush(coral);
    p.drawEllipse(QPointF(16, 16), 11.5, 11.5);
    // The power sign: an open ring with a bar through its gap.
    p.setBrush(Qt::NoBrush);
    p.setPen(line(2.6, Qt::white));
    // From 120 degrees the ring runs 300 degrees counter-clockwise to 420, that is 60, which
    // leaves a gap of 60 degrees centred on the top, where the bar goes.
    p.drawArc(QRectF(9.5, 9.5, 13, 13), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 7.5), QPointF(16, 15.5));
    return image.save(path);
}

// Drawn on a 64-pixel grid and scaled, so each size is drawn, not resampled.
QImage iconImage(int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    begin(p);
    // From here on coordinates, pen widths and the gradient are in units of the 64 grid; at size
    // 16 one unit is a quarter pixel, so the 2-wide outline becomes half a pixel.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(line(2));
    QLinearGradient back(0, 0, 0, 64);
    back.setColorAt(0, sky);
    back.setColorAt(1, QColor(0xc9, 0xe6, 0xe2));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(50, 14), 7, 7);
    stretchingFigure(p, QPointF(32, 30), 7.5, 1.6);
    p.end();
    return image;
}

bool iconPicture(const QString& path)
{
    return iconImage(64).save(path);
}

// The desktop's icon theme: <folder>/<n>x<n>/apps/zeb-lockerhand.png.
bool themeIcons(const QDir& folder)
{
    // arg() fills both places of %1, so 16 gives 16x16/apps. mkpath also succeeds when the folder
    // is already there, so a second run can overwrite the icons. The first failure ends the loop,
    // and sizes written before it stay on disk.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        if (!folder.mkpath(sub) ||
            !iconImage(size).save(folder.filePath(sub + QStringLiteral("/zeb-lockerhand.png")))) {
            std::fprintf(stderr, "Symbol nicht geschrieben: %s\n", qPrintable(folder.filePath(sub)));
            return false;
        }
    }
    return true;
}

} // namespace

// Exit codes: 0 when everything was written, 1 when a folder or picture failed, 2 for a wrong
// call. With --symbole the target folder is created; in the plain form it has to exist already.
int main(int argc, char** argv)
{
    // Has to be set before QGuiApplication is built, which reads it to choose the platform plugin;
    // offscreen lets the program run without a display, while the application object is still
    // needed for fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--symbole") {
        const QDir folder(QString::fromLocal8Bit(argv[2]));
        return folder.mkpath(QStringLiteral(".")) && themeIcons(folder) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: programmbilder <Zielordner> | programmbilder --symbole <Zielordner>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "Ordner fehlt: %s\n", argv[1]);
        return 1;
    }
    // Every picture is tried; one the folder refuses is reported.
    bool alle = true;
    // The picture has been drawn and saved by the time this runs, as its result is the argument. A
    // failure clears alle but does not stop the calls after it.
    const auto pruefe = [&alle](bool gespeichert, const char* name) {
        if (!gespeichert) {
            std::fprintf(stderr, "Bild nicht geschrieben: %s\n", name);
            alle = false;
        }
    };
    pruefe(titlePicture(dir.filePath(QStringLiteral("ZEB_LOHA.png"))), "ZEB_LOHA.png");
    pruefe(smallPicture(dir.filePath(QStringLiteral("ZEBSMALL.png"))), "ZEBSMALL.png");
    pruefe(signalLight(dir.filePath(QStringLiteral("GRUEN.png")), QColor(0x3c, 0xc4, 0x5a)), "GRUEN.png");
    pruefe(signalLight(dir.filePath(QStringLiteral("ROT.png")), QColor(0xe0, 0x3c, 0x31)), "ROT.png");
    pruefe(iconPicture(dir.filePath(QStringLiteral("icon.png"))), "icon.png");
    pruefe(personPicture(dir.filePath(QStringLiteral("person.png"))), "person.png");
    pruefe(gearPicture(dir.filePath(QStringLiteral("einstellungen.png"))), "einstellungen.png");
    pruefe(exercisePicture(dir.filePath(QStringLiteral("uebungen.png"))), "uebungen.png");
    pruefe(helpPicture(dir.filePath(QStringLiteral("hilfe.png"))), "hilfe.png");
    pruefe(quitPicture(dir.filePath(QStringLiteral("beenden.png"))), "beenden.png");
    return alle ? 0 : 1;
}
