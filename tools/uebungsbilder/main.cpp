// Draws the animation frames of the shipped exercises: a friendly figure at
// a desk (or a close-up of hands, wrist or eyes), one motion per exercise,
// four frames each, as 24-bit BMP files. Usage: uebungsbilder <folder>.
// The frame names here must match the lists in data/UEBUNG.INI
// and tools/uebungsbilder/CMakeLists.txt.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kSeite = 300;

const QColor kHaut(0xf5, 0xc9, 0xa0);
const QColor kHautDunkel(0xd9, 0xa5, 0x7b);
const QColor kHemd(0x4a, 0x90, 0xd9);
const QColor kAermel(0x3b, 0x7b, 0xc0);
const QColor kHaar(0x7a, 0x4e, 0x2d);
const QColor kTisch(0xc8, 0xa1, 0x65);
const QColor kTischKante(0x9c, 0x76, 0x42);
const QColor kStuhl(0x8a, 0x94, 0x9e);
const QColor kLinie(0x5a, 0x3a, 0x22);
const QColor kPfeil(0xe0, 0x5a, 0x2b);

enum class Gruppe { Kraeftigung, Entspannung };

QImage leinwand(Gruppe g)
{
    QImage bild(kSeite, kSeite, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 0, kSeite);
    if (g == Gruppe::Kraeftigung) {
        verlauf.setColorAt(0, QColor(0xff, 0xf4, 0xe3));
        verlauf.setColorAt(1, QColor(0xfc, 0xe3, 0xc4));
    } else {
        verlauf.setColorAt(0, QColor(0xea, 0xf7, 0xee));
        verlauf.setColorAt(1, QColor(0xd2, 0xec, 0xdc));
    }
    p.fillRect(bild.rect(), verlauf);
    return bild;
}

void pfeilSpitze(QPainter& p, QPointF spitze, double winkelGrad)
{
    const double w = qDegreesToRadians(winkelGrad);
    const QPointF a = spitze - QPointF(std::cos(w - 0.5), std::sin(w - 0.5)) * 12;
    const QPointF b = spitze - QPointF(std::cos(w + 0.5), std::sin(w + 0.5)) * 12;
    p.setPen(Qt::NoPen);
    p.setBrush(kPfeil);
    p.drawPolygon(QPolygonF{spitze, a, b});
}

void pfeil(QPainter& p, QPointF von, QPointF nach)
{
    p.setPen(QPen(kPfeil, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(von, nach);
    const QPointF d = nach - von;
    pfeilSpitze(p, nach + d / std::hypot(d.x(), d.y()) * 4, qRadiansToDegrees(std::atan2(d.y(), d.x())));
}

// Arc arrow around centre, from start to start+spanne degrees (Qt's angles:
// counter-clockwise, 0 = east).
void bogenPfeil(QPainter& p, QPointF mitte, double radius, double start, double spanne)
{
    QPainterPath pfad;
    const QRectF r(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius);
    pfad.arcMoveTo(r, start);
    pfad.arcTo(r, start, spanne);
    p.setPen(QPen(kPfeil, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pfad);
    const double ende = qDegreesToRadians(start + spanne);
    const QPointF spitze(mitte.x() + radius * std::cos(ende), mitte.y() - radius * std::sin(ende));
    // Tangent of the arc in screen coordinates, in the sense of travel.
    const double richtung = spanne >= 0 ? -(start + spanne) - 90 : -(start + spanne) + 90;
    pfeilSpitze(p, spitze, richtung);
}

void kraftStriche(QPainter& p, QPointF mitte)
{
    p.setPen(QPen(kPfeil, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
        p.drawLine(mitte + QPointF(-26, i * 12), mitte + QPointF(-40, i * 16));
        p.drawLine(mitte + QPointF(26, i * 12), mitte + QPointF(40, i * 16));
    }
}

// ---- the seated figure, seen from the front ----

struct Pose {
    double kopfNeigung = 0; // degrees, positive tilts towards the viewer's right
    double schulterHub = 0; // pixels the shoulders rise
    double rumpfHub = 0;    // pixels the whole upper body rises
    QPointF ellbogenL{98, 205}, handL{112, 245};
    QPointF ellbogenR{202, 205}, handR{188, 245};
    bool augenZu = false;
};

void kopf(QPainter& p, QPointF hals, double neigung, bool augenZu)
{
    p.save();
    p.translate(hals);
    p.rotate(neigung);
    p.setPen(Qt::NoPen);
    p.setBrush(kHaut);
    p.drawRect(QRectF(-9, -22, 18, 26));
    const QPointF m(0, -50);
    p.drawEllipse(m, 31, 33);
    p.drawEllipse(m + QPointF(-31, 2), 6, 9);
    p.drawEllipse(m + QPointF(31, 2), 6, 9);
    p.setBrush(kHaar);
    QPainterPath haar;
    haar.moveTo(m + QPointF(-32, -4));
    haar.cubicTo(m + QPointF(-34, -44), m + QPointF(34, -44), m + QPointF(32, -4));
    haar.cubicTo(m + QPointF(20, -22), m + QPointF(-10, -26), m + QPointF(-32, -4));
    p.drawPath(haar);
    p.setBrush(QColor(0xf2, 0x9c, 0x9c, 140));
    p.drawEllipse(m + QPointF(-18, 10), 6, 4);
    p.drawEllipse(m + QPointF(18, 10), 6, 4);
    p.setPen(QPen(kLinie, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(kLinie);
    if (augenZu) {
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(m.x() - 17, m.y() - 6, 12, 8), 180 * 16, 180 * 16);
        p.drawArc(QRectF(m.x() + 5, m.y() - 6, 12, 8), 180 * 16, 180 * 16);
    } else {
        p.drawEllipse(m + QPointF(-11, -2), 3, 3.5);
        p.drawEllipse(m + QPointF(11, -2), 3, 3.5);
    }
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(m.x() - 12, m.y() + 2, 24, 16), 200 * 16, 140 * 16);
    p.restore();
}

void arm(QPainter& p, QPointF schulter, QPointF ellbogen, QPointF hand)
{
    p.setPen(QPen(kAermel, 19, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(schulter, ellbogen);
    p.setPen(QPen(kHaut, 14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ellbogen, hand);
    p.setPen(Qt::NoPen);
    p.setBrush(kHaut);
    p.drawEllipse(hand, 10, 10);
}

void figur(QPainter& p, const Pose& pose, bool armeVorDemTisch = false)
{
    const double h = pose.rumpfHub;
    const double sy = 150 - pose.schulterHub - h;
    p.setPen(Qt::NoPen);
    p.setBrush(kStuhl);
    p.drawRoundedRect(QRectF(88, 112, 124, 150), 22, 22);
    kopf(p, QPointF(150, 136 - h), pose.kopfNeigung, pose.augenZu);
    p.setPen(Qt::NoPen);
    p.setBrush(kHemd);
    QPainterPath rumpf;
    rumpf.moveTo(106, 250);
    rumpf.lineTo(104, sy + 16);
    rumpf.quadTo(106, sy, 124, sy - 2);
    rumpf.lineTo(176, sy - 2);
    rumpf.quadTo(194, sy, 196, sy + 16);
    rumpf.lineTo(194, 250);
    rumpf.closeSubpath();
    p.drawPath(rumpf);
    p.setBrush(kHaut);
    p.drawEllipse(QPointF(150, sy + 2), 11, 7);

    const QPointF schulterL(116, sy + 12), schulterR(184, sy + 12);
    const QPointF versatz(0, -h);
    auto tisch = [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(kTisch);
        p.drawRect(QRectF(0, 238, kSeite, 62));
        p.setBrush(kTischKante);
        p.drawRect(QRectF(0, 238, kSeite, 8));
    };
    if (!armeVorDemTisch)
        tisch();
    arm(p, schulterL, pose.ellbogenL + versatz, pose.handL + versatz);
    arm(p, schulterR, pose.ellbogenR + versatz, pose.handR + versatz);
    if (armeVorDemTisch)
        tisch();
}

// Straight arm at angle from hanging (0) to sideways (90), outward.
void gestreckterArm(double winkel, bool links, QPointF schulter, QPointF& ellbogen, QPointF& hand)
{
    const double w = qDegreesToRadians(winkel);
    const QPointF richtung(links ? -std::sin(w) : std::sin(w), std::cos(w));
    ellbogen = schulter + richtung * 58;
    hand = schulter + richtung * 100;
}

// ---- close-ups ----

void handVonVorn(QPainter& p, double gebeugt /* 0 open .. 1 fist */)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kAermel);
    p.drawRoundedRect(QRectF(104, 255, 92, 60), 12, 12);
    p.setBrush(kHaut);
    p.drawRect(QRectF(114, 222, 72, 40));
    const QRectF handteller(96, 150, 108, 92);
    const double fingerLaenge = 78 * (1 - gebeugt) + 14;
    const double xs[] = {100, 125, 150, 175};
    const double laengen[] = {0.82, 1.0, 0.95, 0.75};
    for (int i = 0; i < 4; ++i) {
        const double l = fingerLaenge * (gebeugt > 0.9 ? 1.0 : laengen[i]);
        p.setBrush(kHaut);
        p.drawRoundedRect(QRectF(xs[i], 160 - l, 25, l + 20), 12, 12);
        if (gebeugt > 0.4) {
            // Curled finger tips show as a fold across the palm.
            p.setPen(QPen(kHautDunkel, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(xs[i] + 4, 160 - l + 14), QPointF(xs[i] + 21, 160 - l + 14));
            p.setPen(Qt::NoPen);
        }
    }
    p.setBrush(kHaut);
    p.drawRoundedRect(handteller, 28, 28);
    // Thumb: sticks out to the side when open, lies across the fingers in a fist.
    p.save();
    p.translate(108, 215);
    p.rotate(-35 - 75 * gebeugt);
    p.drawRoundedRect(QRectF(-12, -70 + 20 * gebeugt, 26, 74 - 20 * gebeugt), 13, 13);
    p.restore();
    p.setPen(QPen(kHautDunkel, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(128, 222), QPointF(176, 196));
}

void handgelenkVonDerSeite(QPainter& p, double winkel /* negative lifts the hand */)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTisch);
    p.drawRect(QRectF(0, 196, 175, 104));
    p.setBrush(kTischKante);
    p.drawRect(QRectF(0, 196, 175, 10));
    p.drawRect(QRectF(160, 206, 15, 94));
    p.setBrush(kAermel);
    p.drawRoundedRect(QRectF(-20, 160, 110, 38), 14, 14);
    p.setBrush(kHaut);
    p.drawRoundedRect(QRectF(80, 164, 100, 31), 14, 14);
    p.save();
    p.translate(176, 180);
    p.rotate(winkel);
    p.drawRoundedRect(QRectF(-6, -17, 70, 34), 16, 16);
    p.drawRoundedRect(QRectF(50, -14, 52, 26), 13, 13);
    p.setBrush(kHautDunkel);
    p.drawEllipse(QPointF(30, -14), 9, 6);
    p.restore();
    if (winkel < -5)
        pfeil(p, QPointF(262, 170), QPointF(262, 110));
    else if (winkel > 5)
        pfeil(p, QPointF(262, 190), QPointF(262, 250));
}

void augenNahaufnahme(QPainter& p, QPointF blick)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kHaut);
    p.drawEllipse(QPointF(150, 170), 150, 160);
    p.setBrush(kHaar);
    p.drawEllipse(QPointF(150, -40), 190, 80);
    for (double x : {90.0, 210.0}) {
        p.setPen(QPen(kHaar, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(x - 42, 72, 84, 40), 30 * 16, 120 * 16);
        p.setPen(QPen(kLinie, 3));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, 140), 44, 28);
        const QPointF iris = QPointF(x, 140) + QPointF(blick.x() * 22, blick.y() * 11);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4f, 0x8a, 0x5b));
        p.drawEllipse(iris, 16, 16);
        p.setBrush(QColor(0x22, 0x22, 0x22));
        p.drawEllipse(iris, 7, 7);
        p.setBrush(Qt::white);
        p.drawEllipse(iris + QPointF(-5, -5), 3, 3);
    }
    p.setPen(QPen(kHautDunkel, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(135, 160, 30, 50), 200 * 16, 140 * 16);
    p.setPen(QPen(kLinie, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(110, 215, 80, 40), 200 * 16, 140 * 16);
}

// ---- the exercises ----

using Zeichner = std::function<void(QPainter&, int /* frame 0..3 */)>;

struct Uebung {
    const char* name;
    Gruppe gruppe;
    Zeichner zeichne;
};

const Uebung kUebungen[] = {
    {"faust", Gruppe::Kraeftigung,
     [](QPainter& p, int i) {
         const double beugung[] = {0.0, 0.5, 1.0, 0.5};
         handVonVorn(p, beugung[i]);
         if (i == 2)
             kraftStriche(p, QPointF(150, 150));
     }},
    {"handgelenk", Gruppe::Kraeftigung,
     [](QPainter& p, int i) {
         const double winkel[] = {0, -38, 0, 38};
         handgelenkVonDerSeite(p, winkel[i]);
     }},
    {"armheben", Gruppe::Kraeftigung,
     [](QPainter& p, int i) {
         const double winkel[] = {12, 45, 82, 45};
         Pose pose;
         gestreckterArm(winkel[i], true, QPointF(116, 162), pose.ellbogenL, pose.handL);
         gestreckterArm(winkel[i], false, QPointF(184, 162), pose.ellbogenR, pose.handR);
         figur(p, pose);
         if (i == 1)
             pfeil(p, QPointF(30, 150), QPointF(30, 95));
         if (i == 3)
             pfeil(p, QPointF(30, 95), QPointF(30, 150));
     }},
    {"druecken", Gruppe::Kraeftigung,
     [](QPainter& p, int i) {
         const double abstand[] = {44, 22, 0, 0};
         Pose pose;
         pose.ellbogenL = QPointF(92, 212);
         pose.ellbogenR = QPointF(208, 212);
         pose.handL = QPointF(140 - abstand[i] / 2, 190);
         pose.handR = QPointF(160 + abstand[i] / 2, 190);
         figur(p, pose, true);
         if (i == 2)
             kraftStriche(p, QPointF(150, 190));
         if (i == 1) {
             pfeil(p, QPointF(60, 170), QPointF(90, 170));
             pfeil(p, QPointF(240, 170), QPointF(210, 170));
         }
     }},
    {"schulter", Gruppe::Entspannung,
     [](QPainter& p, int i) {
         const double hub[] = {0, 22, 8, -6};
         Pose pose;
         pose.schulterHub = hub[i];
         pose.ellbogenL.ry() -= hub[i];
         pose.ellbogenR.ry() -= hub[i];
         figur(p, pose);
         // Where the shoulders stand on the circle they draw: front, up, back, down.
         const double phase[] = {180, 90, 0, 270};
         for (double x : {56.0, 244.0}) {
             const QPointF mitte(x, 150);
             p.setPen(QPen(kPfeil, 2, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(mitte, 22, 22);
             const double w = qDegreesToRadians(x < 150 ? 180 - phase[i] : phase[i]);
             p.setPen(Qt::NoPen);
             p.setBrush(kPfeil);
             p.drawEllipse(mitte + QPointF(std::cos(w), -std::sin(w)) * 22, 7, 7);
         }
     }},
    {"kopf", Gruppe::Entspannung,
     [](QPainter& p, int i) {
         // Towards the figure's right shoulder first (the viewer's left).
         const double neigung[] = {0, -24, 0, 24};
         Pose pose;
         pose.kopfNeigung = neigung[i];
         pose.augenZu = i % 2 == 1;
         figur(p, pose);
         if (i == 1)
             bogenPfeil(p, QPointF(150, 136), 95, 80, 45);
         if (i == 3)
             bogenPfeil(p, QPointF(150, 136), 95, 100, -45);
     }},
    {"strecken", Gruppe::Entspannung,
     [](QPainter& p, int i) {
         Pose pose;
         if (i == 1) {
             pose.ellbogenL = QPointF(96, 196);
             pose.ellbogenR = QPointF(204, 196);
             pose.handL = QPointF(142, 150);
             pose.handR = QPointF(158, 150);
         } else if (i >= 2) {
             pose.ellbogenL = QPointF(88, 72);
             pose.ellbogenR = QPointF(212, 72);
             pose.handL = QPointF(143, 22);
             pose.handR = QPointF(157, 22);
             pose.rumpfHub = i == 3 ? 8 : 0;
             pose.augenZu = i == 3;
         }
         figur(p, pose, i == 1);
         if (i == 1)
             pfeil(p, QPointF(40, 160), QPointF(40, 90));
         if (i == 3)
             pfeil(p, QPointF(40, 90), QPointF(40, 40));
     }},
    {"augen", Gruppe::Entspannung,
     [](QPainter& p, int i) {
         const QPointF blick[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
         augenNahaufnahme(p, blick[i]);
     }},
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: uebungsbilder <Ordner>\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(ordner)) {
        std::fprintf(stderr, "Ordner %s lässt sich nicht anlegen\n", argv[1]);
        return 1;
    }
    for (const Uebung& u : kUebungen) {
        for (int i = 0; i < 4; ++i) {
            QImage bild = leinwand(u.gruppe);
            {
                QPainter p(&bild);
                p.setRenderHint(QPainter::Antialiasing);
                u.zeichne(p, i);
            }
            const QString datei = ordner + QStringLiteral("/%1%2.bmp").arg(QLatin1String(u.name)).arg(i + 1);
            if (!bild.convertToFormat(QImage::Format_RGB888).save(datei, "BMP")) {
                std::fprintf(stderr, "%s lässt sich nicht schreiben\n", qPrintable(datei));
                return 1;
            }
        }
    }
    return 0;
}
