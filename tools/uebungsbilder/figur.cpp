/*
 * Paints a jointed human figure with QPainter: from the side, the front and the back, as close-ups
 * of hands, forearms and eyes, and with arrows and marks on top. A Pose gives the pelvis, angles
 * and offsets; rumpfSeite and rumpfVorn turn it into trunk points, and the arms are chained on
 * from there. The joint queries repeat that arithmetic, so they have to change together with the
 * drawing. The arm solvers go the other way, from a wanted hand position to angles, and need the
 * pose's trunk set first. Arrows and marks also enter themselves in a per-thread record while one
 * is open.
 */
#include "figur.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace uebungsbilder {

namespace {

const QColor kHaut(0xf5, 0xc9, 0xa0);
const QColor kHautFern(0xdc, 0xaa, 0x80);
const QColor kHautDunkel(0xc9, 0x92, 0x68);
const QColor kHemd(0x4a, 0x90, 0xd9);
const QColor kHemdFern(0x2f, 0x6c, 0xad);
const QColor kHose(0x4b, 0x55, 0x6b);
const QColor kHoseFern(0x33, 0x3b, 0x4d);
const QColor kSchuh(0x3a, 0x2a, 0x20);
const QColor kHaar(0x7a, 0x4e, 0x2d);
const QColor kTisch(0xc8, 0xa1, 0x65);
const QColor kTischKante(0x9c, 0x76, 0x42);
const QColor kStuhl(0x8a, 0x94, 0x9e);
const QColor kStuhlDunkel(0x6a, 0x73, 0x7c);
const QColor kLinie(0x4a, 0x30, 0x1c);
const QColor kGelenk(0x00, 0x00, 0x00, 46);
const QColor kPfeil(0xe0, 0x5a, 0x2b);

// Segment lengths in picture units. They bound what the solvers can reach: 46 + 42 = 88 from
// shoulder to wrist, 62 + 60 = 122 from hip to ankle. A change here also moves the hands of poses
// given by angles.
constexpr double kOberarm = 46, kUnterarm = 42, kHand = 18;
constexpr double kOberschenkel = 62, kUnterschenkel = 60, kFuss = 28;
constexpr double kLende = 44, kBrustkorb = 46;

double rad(double grad)
{
    return qDegreesToRadians(grad);
}

// Direction of an angle measured from straight down, positive forwards
// (side view) or outwards on side s (front view).
QPointF richtung(double grad, double s = 1)
{
    // y grows downwards, so 0 gives (0, 1), 90 gives (s, 0) and 180 gives (0, -1), straight up. s
    // = -1 mirrors the direction for the limb on the picture's left.
    return {s * std::sin(rad(grad)), std::cos(rad(grad))};
}

double laenge(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

QPointF mitteZwischen(QPointF a, QPointF b)
{
    return (a + b) / 2;
}

void glied(QPainter& p, QPointF a, QPointF b, double breite, const QColor& farbe)
{
    p.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

// Leaves the painter without a pen and with the shadow brush, so whatever is filled after it has
// to set its own brush first.
void gelenk(QPainter& p, QPointF ort, double r = 3.2)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGelenk);
    p.drawEllipse(ort, r, r);
}

void stuhlSeite(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kStuhlDunkel);
    p.drawRect(QRectF(64, 218, 7, 70));
    p.drawRect(QRectF(138, 218, 7, 70));
    p.setBrush(kStuhl);
    p.drawRoundedRect(QRectF(52, 206, 100, 13), 5, 5);
    p.drawRoundedRect(QRectF(52, 112, 14, 104), 6, 6);
}

void tischSeite(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTischKante);
    p.drawRect(QRectF(282, 176, 9, 114));
    p.setBrush(kTisch);
    p.drawRect(QRectF(214, 166, 86, 11));
}

void boden(QPainter& p)
{
    p.setPen(QPen(QColor(0, 0, 0, 40), 2));
    p.drawLine(QPointF(0, 290), QPointF(kSeite, 290));
}

// The knee of a two-segment leg from hip to ankle, bent forwards.
QPointF knieZu(QPointF huefte, QPointF knoechel)
{
    QPointF d = knoechel - huefte;
    double abstand = laenge(d);
    // The distance must stay within what a triangle of these two sides allows, here 3 to 121.99;
    // otherwise acos could get a value outside -1 to 1 and yield NaN, and a zero distance would be
    // a divisor. An ankle farther off stays where it is, and beinSeite draws the shank stretched
    // to it.
    abstand = std::clamp(abstand, std::abs(kOberschenkel - kUnterschenkel) + 1, kOberschenkel + kUnterschenkel - 0.01);
    const double basis = std::atan2(d.y(), d.x());
    // Law of cosines for the angle at the hip: at a distance of 100 the cosine is (3844 + 10000 -
    // 3600) / 12400 = 0.826, so the thigh leaves the line from hip to ankle by about 34 degrees.
    // k1 and k2 are the two knees that fit.
    const double a = std::acos((kOberschenkel * kOberschenkel + abstand * abstand - kUnterschenkel * kUnterschenkel) /
                               (2 * kOberschenkel * abstand));
    const QPointF k1 = huefte + QPointF(std::cos(basis + a), std::sin(basis + a)) * kOberschenkel;
    const QPointF k2 = huefte + QPointF(std::cos(basis - a), std::sin(basis - a)) * kOberschenkel;
    auto kreuz = [&](QPointF k) { return d.x() * (k - huefte).y() - d.y() * (k - huefte).x(); };
    // For a leg straight down d is (0, L), and the cross product is -L times the knee's x offset;
    // the negative one is therefore the knee in front.
    return kreuz(k1) < 0 ? k1 : k2;
}

void beinSeite(QPainter& p, QPointF huefte, const BeinSeite& bein, bool nah)
{
    const QPointF knie = knieZu(huefte, bein.knoechel);
    const QColor hose = nah ? kHose : kHoseFern;
    glied(p, huefte, knie, 24, hose);
    glied(p, knie, bein.knoechel, 19, hose);
    // The foot's angle is taken from the horizontal, not from straight down: 0 points the toes
    // right, and a positive value lowers them. The toes lie 28 ahead of the ankle and the heel 6
    // behind it, both shifted down by 3.
    const double w = rad(bein.fuss);
    const QPointF zehen = bein.knoechel + QPointF(std::cos(w), std::sin(w)) * kFuss + QPointF(0, 3);
    const QPointF ferse = bein.knoechel + QPointF(-std::cos(w), -std::sin(w)) * 6 + QPointF(0, 3);
    glied(p, ferse, zehen, 12, nah ? kSchuh : kSchuh.darker(130));
    gelenk(p, knie);
    gelenk(p, bein.knoechel, 2.6);
}

QPointF handEnde(QPointF handgelenk, double winkel)
{
    return handgelenk + richtung(winkel) * kHand;
}

// Angles add up along the arm: with schulter 20 and ellbogen 70 the forearm points at 90, level
// and forwards, and hand is again relative to the forearm. arm.unter scales the forearm's length,
// for one that points partly towards the viewer. gelenkeSeite repeats the elbow and wrist steps
// and has to match them.
void armSeite(QPainter& p, QPointF schulter, const ArmSeite& arm, bool nah)
{
    const QPointF ellbogen = schulter + richtung(arm.schulter) * kOberarm;
    const double unter = arm.schulter + arm.ellbogen;
    const QPointF handgelenk = ellbogen + richtung(unter) * kUnterarm * arm.unter;
    glied(p, schulter, ellbogen, 15, nah ? kHemd : kHemdFern);
    glied(p, ellbogen, handgelenk, 11, nah ? kHaut : kHautFern);
    const double hw = unter + arm.hand;
    if (arm.faust) {
        p.setPen(Qt::NoPen);
        p.setBrush(nah ? kHaut : kHautFern);
        p.drawEllipse(handgelenk + richtung(hw) * 6, 8.5, 8.5);
    } else {
        glied(p, handgelenk, handEnde(handgelenk, hw), 11, nah ? kHaut : kHautFern);
    }
    gelenk(p, ellbogen);
    gelenk(p, handgelenk, 2.6);
}

void gesichtSeite(QPainter& p, double zu)
{
    // Head frame: centre at 0, face looking along +x.
    p.setPen(Qt::NoPen);
    p.setBrush(kHaut);
    p.drawEllipse(QPointF(0, 0), 21, 22);
    p.drawEllipse(QPointF(20, 3), 4, 4); // nose
    p.setBrush(kHaar);
    p.drawPie(QRectF(-23, -24, 46, 46), 70 * 16, 160 * 16);
    p.setBrush(kHautDunkel);
    p.drawEllipse(QPointF(-3, 1), 4, 6); // ear
    p.setPen(QPen(kLinie, 2.6, Qt::SolidLine, Qt::RoundCap));
    if (zu > 0.5) {
        p.drawLine(QPointF(8, -3), QPointF(14, -3));
    } else {
        p.setBrush(kLinie);
        p.drawEllipse(QPointF(11, -4), 2.2, 2.6 * (1 - zu));
    }
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(8, 6, 10, 8), 200 * 16, 110 * 16);
}

struct RumpfPunkte {
    QPointF huefte, lende, hals, schulter, kopf, kopfAnsatz;
    double kopfWinkel = 0;
};

RumpfPunkte rumpfSeite(const Pose& pose);

// The belly and the chest, ellipses in front of the trunk: where they sit,
// their half widths across and along, and their front.
struct Woelbung {
    QPointF mitte;
    double quer, laengs;
    QPointF vorn; // towards the front, unit length
    QPointF spitze() const { return mitte + vorn * quer; }
};

Woelbung bauchSeite(const Pose& pose, const RumpfPunkte& r)
{
    // Well out on a deep breath, so that the belly's travel reads in the
    // small picture.
    const QPointF vorn(std::cos(rad(pose.rumpf)), std::sin(rad(pose.rumpf)));
    // At bauch 0 the front lies 6 + 13 = 19 ahead of the trunk's axis, just beyond the 18 that
    // half the trunk stroke covers; at 1 it is 30 + 29 = 59.
    return {r.huefte + (r.lende - r.huefte) * 0.45 + vorn * (6 + 24 * pose.bauch), 13 + 16 * pose.bauch,
            18 + 6 * pose.bauch, vorn};
}

Woelbung brustSeite(const Pose& pose, const RumpfPunkte& r)
{
    const double oben = pose.rumpf + pose.rundung;
    const QPointF vorn(std::cos(rad(oben)), std::sin(rad(oben)));
    return {r.lende + (r.hals - r.lende) * 0.45 + vorn * (5 + 8 * pose.brust), 14 + 2 * pose.brust, 17, vorn};
}

// Built from the pelvis upwards, so leaning by rumpf carries along what sits above, while rundung
// bends the part above lende. Upright, from a pelvis at (x, y), hals lies at (x, y - 90) and the
// shoulder at (x - 3, y - 81), before schulterVersatz and the lift from brust.
RumpfPunkte rumpfSeite(const Pose& pose)
{
    RumpfPunkte r;
    r.huefte = pose.becken;
    r.lende = r.huefte + richtung(180 - pose.rumpf) * kLende;
    const double oben = pose.rumpf + pose.rundung;
    r.hals = r.lende + richtung(180 - oben) * kBrustkorb;
    const QPointF vorn(std::cos(rad(oben)), std::sin(rad(oben)));
    r.schulter = r.hals + richtung(-oben) * 9 - vorn * 3 + pose.schulterVersatz - QPointF(0, 3 * pose.brust);
    r.kopfWinkel = oben + pose.nicken;
    // The nod and the chin offset are shared out between neck and head: of kinn = 10 the neck's
    // end moves 6 and the head the full 10. The face itself turns by the whole of nicken, through
    // kopfWinkel.
    r.kopfAnsatz = r.hals + richtung(180 - oben - pose.nicken * 0.4) * 12 + QPointF(pose.kinn * 0.6, 0);
    r.kopf = r.kopfAnsatz + richtung(180 - oben - pose.nicken * 0.3) * 19 + QPointF(pose.kinn * 0.4 + 3, 0);
    return r;
}

} // namespace

QImage leinwand(QColor oben, QColor unten)
{
    QImage bild(kSeite, kSeite, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 0, kSeite);
    verlauf.setColorAt(0, oben);
    verlauf.setColorAt(1, unten);
    p.fillRect(bild.rect(), verlauf);
    return bild;
}

// t runs from 0 (a) to 1 (b) and is not clamped, so a value outside extrapolates. Angles are mixed
// as plain numbers, not by the shorter way round: halfway between 170 and -170 is 0. Switches such
// as faust and hohl cannot be mixed and change over at 0.5.
Pose mische(const Pose& a, const Pose& b, double t)
{
    auto m = [t](double x, double y) { return x + (y - x) * t; };
    auto mp = [t](QPointF x, QPointF y) { return x + (y - x) * t; };
    auto armS = [&](const ArmSeite& x, const ArmSeite& y) {
        return ArmSeite{m(x.schulter, y.schulter), m(x.ellbogen, y.ellbogen), m(x.hand, y.hand),
                        t < 0.5 ? x.faust : y.faust, m(x.unter, y.unter)};
    };
    auto armV = [&](const ArmVorn& x, const ArmVorn& y) {
        return ArmVorn{m(x.schulter, y.schulter), m(x.ellbogen, y.ellbogen), t < 0.5 ? x.faust : y.faust,
                       m(x.ober, y.ober),         m(x.unter, y.unter),       m(x.hand, y.hand),
                       t < 0.5 ? x.hohl : y.hohl};
    };
    auto bein = [&](const BeinSeite& x, const BeinSeite& y) {
        return BeinSeite{mp(x.knoechel, y.knoechel), m(x.fuss, y.fuss)};
    };
    // The copy of a supplies whatever has no line of its own below, stehend for one. A new number
    // in Pose needs a line here to move smoothly.
    Pose r = a;
    r.becken = mp(a.becken, b.becken);
    r.rumpf = m(a.rumpf, b.rumpf);
    r.rundung = m(a.rundung, b.rundung);
    r.nicken = m(a.nicken, b.nicken);
    r.kinn = m(a.kinn, b.kinn);
    r.schulterVersatz = mp(a.schulterVersatz, b.schulterVersatz);
    r.armNah = armS(a.armNah, b.armNah);
    r.armFern = armS(a.armFern, b.armFern);
    r.beinNah = bein(a.beinNah, b.beinNah);
    r.beinFern = bein(a.beinFern, b.beinFern);
    r.bauch = m(a.bauch, b.bauch);
    r.brust = m(a.brust, b.brust);
    r.neigung = m(a.neigung, b.neigung);
    r.kopfNeigung = m(a.kopfNeigung, b.kopfNeigung);
    r.kopfDrehung = m(a.kopfDrehung, b.kopfDrehung);
    r.schulterHubL = m(a.schulterHubL, b.schulterHubL);
    r.schulterHubR = m(a.schulterHubR, b.schulterHubR);
    r.armL = armV(a.armL, b.armL);
    r.armR = armV(a.armR, b.armR);
    r.beinAbspreizenR = m(a.beinAbspreizenR, b.beinAbspreizenR);
    r.augenZu = m(a.augenZu, b.augenZu);
    r.augenKneifen = m(a.augenKneifen, b.augenKneifen);
    r.blick = mp(a.blick, b.blick);
    return r;
}

Gelenke gelenkeSeite(const Pose& pose, bool nah)
{
    const RumpfPunkte r = rumpfSeite(pose);
    const ArmSeite& arm = nah ? pose.armNah : pose.armFern;
    const BeinSeite& bein = nah ? pose.beinNah : pose.beinFern;
    Gelenke g;
    g.schulter = r.schulter;
    g.ellbogen = r.schulter + richtung(arm.schulter) * kOberarm;
    g.hand = g.ellbogen + richtung(arm.schulter + arm.ellbogen) * kUnterarm * arm.unter;
    g.knoechel = bein.knoechel;
    g.knie = knieZu(pose.becken, bein.knoechel);
    g.kopf = r.kopf;
    g.hals = r.hals;
    g.bauch = bauchSeite(pose, r).spitze();
    g.brust = brustSeite(pose, r).spitze();
    return g;
}

namespace {

// The far arm hangs from a point a little behind the near one (as drawn).
QPointF schulterSeite(const Pose& pose, bool nah)
{
    // The offset is the one zeichneSeite adds when it draws the far arm; if the two differ, a
    // solved far hand misses its target by the difference.
    return rumpfSeite(pose).schulter + (nah ? QPointF() : QPointF(-3, -2));
}

double winkelSeite(QPointF v)
{
    return qRadiansToDegrees(std::atan2(v.x(), v.y()));
}

double umlauf(double grad)
{
    // Brings an angle into -180 to 180: 200 becomes -160. Both are drawn alike, but mische works
    // on the bare number and could swing the elbow the long way round.
    while (grad > 180)
        grad -= 360;
    while (grad < -180)
        grad += 360;
    return grad;
}

} // namespace

// The upper arm's angle is given, and the forearm makes up the rest by its length: a target 21
// from the elbow gives unter 21 / 42 = 0.5. Beyond 42 the factor stays at 1 and the wrist stops
// short of the target. handWinkel is measured from straight down and stored relative to the
// forearm.
ArmSeite armAufKoerper(const Pose& pose, bool nah, QPointF hand, double handWinkel, double oberarm)
{
    const QPointF schulter = schulterSeite(pose, nah);
    const QPointF ellbogen = schulter + richtung(oberarm) * kOberarm;
    ArmSeite arm;
    arm.schulter = oberarm;
    const double unter = winkelSeite(hand - ellbogen);
    arm.ellbogen = umlauf(unter - oberarm);
    arm.unter = std::min(1.0, laenge(hand - ellbogen) / kUnterarm);
    arm.hand = handWinkel - unter;
    return arm;
}

// Finds the shoulder and elbow angles that bring the wrist to hand, reckoning with both segments
// at full length. The shoulder point is computed from pose, so pelvis, lean, rounding,
// schulterVersatz and brust have to be final before the call; changing them afterwards carries the
// hand away.
ArmSeite armSeiteZu(const Pose& pose, bool nah, QPointF hand, double handWinkel, bool faust)
{
    const QPointF schulter = schulterSeite(pose, nah);
    const QPointF d = hand - schulter;
    // Limits the triangle's third side to 4.5 to 87.99 so that acos stays defined. At 60 the
    // cosine is (2116 + 3600 - 1764) / 5520 = 0.716, about 44 degrees between the upper arm and
    // the line to the hand. Towards a target too far away the arm points nearly stretched.
    const double abstand = std::clamp(laenge(d), std::abs(kOberarm - kUnterarm) + 0.5, kOberarm + kUnterarm - 0.01);
    const double basis = std::atan2(d.y(), d.x());
    const double a =
        std::acos((kOberarm * kOberarm + abstand * abstand - kUnterarm * kUnterarm) / (2 * kOberarm * abstand));
    const QPointF e1 = schulter + QPointF(std::cos(basis + a), std::sin(basis + a)) * kOberarm;
    const QPointF e2 = schulter + QPointF(std::cos(basis - a), std::sin(basis - a)) * kOberarm;
    // An elbow bends so that the forearm folds forwards and up: the elbow
    // lies on the side of the shoulder-to-hand line that the cross product
    // gives as positive.
    auto kreuz = [&](QPointF e) { return d.x() * (e - schulter).y() - d.y() * (e - schulter).x(); };
    const QPointF ellbogen = kreuz(e1) > 0 ? e1 : e2;
    ArmSeite arm;
    arm.schulter = winkelSeite(ellbogen - schulter);
    const double unter = winkelSeite(hand - ellbogen);
    arm.ellbogen = umlauf(unter - arm.schulter);
    arm.hand = handWinkel - unter;
    arm.faust = faust;
    return arm;
}

// Paints from the far side to the near one: furniture, far leg and arm, trunk, near leg, head,
// near arm. What comes later covers what came before, so moving a step changes which part lies in
// front.
void zeichneSeite(QPainter& p, const Pose& pose, const Szene& szene)
{
    boden(p);
    if (szene.tisch)
        tischSeite(p);
    if (szene.stuhl)
        stuhlSeite(p);
    const RumpfPunkte r = rumpfSeite(pose);
    beinSeite(p, r.huefte, pose.beinFern, false);
    armSeite(p, r.schulter + QPointF(-3, -2), pose.armFern, false);

    // Trunk: lower back and chest as one thick bent stroke, the belly in
    // front. A belly out beyond the trunk's line is outlined first and the
    // trunk laid over it, so that only its curve in front shows.
    const double oben = pose.rumpf + pose.rundung;
    const QPointF vornUnten(std::cos(rad(pose.rumpf)), std::sin(rad(pose.rumpf)));
    const Woelbung bauch = bauchSeite(pose, r);
    p.setPen(pose.bauch > 0.05 ? QPen(kHemdFern, 1.6) : QPen(Qt::NoPen));
    p.setBrush(kHemd);
    p.drawEllipse(bauch.mitte, bauch.quer, bauch.laengs);
    glied(p, r.huefte, r.lende, 36, kHemd);
    glied(p, r.lende, r.hals, 34 + 4 * pose.brust, kHemd);
    p.setPen(Qt::NoPen);
    p.setBrush(kHemd);
    const Woelbung brust = brustSeite(pose, r);
    p.drawEllipse(brust.mitte, brust.quer, brust.laengs);
    // The back line marks how the spine bends.
    p.setPen(QPen(kHemdFern, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath ruecken;
    const QPointF hinten = -vornUnten * 17;
    const QPointF hintenOben = -QPointF(std::cos(rad(oben)), std::sin(rad(oben))) * 16;
    ruecken.moveTo(r.huefte + hinten);
    ruecken.quadTo(r.lende + (hinten + hintenOben) / 2, r.hals + hintenOben);
    p.drawPath(ruecken);

    beinSeite(p, r.huefte, pose.beinNah, true);
    gelenk(p, r.huefte, 4);
    gelenk(p, r.lende, 3);

    glied(p, r.hals, r.kopfAnsatz, 13, kHaut);
    p.save();
    p.translate(r.kopf);
    p.rotate(r.kopfWinkel);
    gesichtSeite(p, pose.augenZu);
    p.restore();
    gelenk(p, r.hals, 3);

    armSeite(p, r.schulter, pose.armNah, true);
    // The shoulder as a ball of its own, so that its travel shows.
    p.setPen(QPen(kHemdFern, 2));
    p.setBrush(kHemd);
    p.drawEllipse(r.schulter, 11, 11);
    gelenk(p, r.schulter, 3.6);
}

namespace {

struct VornPunkte {
    QPointF becken, hals, schulterL, schulterR, kopf;
    double kopfWinkel = 0;
    QPointF quer; // towards the viewer's right
    QPointF hoch;
};

VornPunkte rumpfVorn(const Pose& pose)
{
    VornPunkte v;
    v.becken = pose.becken;
    // Upright gives hoch = (0, -1) and quer = (1, 0), and a positive neigung leans towards the
    // picture's right. The shoulders sit 31 to either side of the neck and 9 below it along these
    // axes; their lift goes straight up the picture, not along the trunk. L and R mean the
    // picture's left and right.
    v.hoch = QPointF(std::sin(rad(pose.neigung)), -std::cos(rad(pose.neigung)));
    v.quer = QPointF(std::cos(rad(pose.neigung)), std::sin(rad(pose.neigung)));
    v.hals = v.becken + v.hoch * 86;
    v.schulterL = v.hals - v.quer * 31 - v.hoch * 9 - QPointF(0, pose.schulterHubL);
    v.schulterR = v.hals + v.quer * 31 - v.hoch * 9 - QPointF(0, pose.schulterHubR);
    v.kopfWinkel = pose.neigung + pose.kopfNeigung;
    const QPointF kopfHoch(std::sin(rad(v.kopfWinkel)), -std::cos(rad(v.kopfWinkel)));
    v.kopf = v.hals + kopfHoch * 38;
    return v;
}

// One eye at m; breit below 1 narrows it, as an eye turned away does.
void auge(QPainter& p, QPointF m, double breit, QPointF blick, double zu, double kneifen, double groesse)
{
    p.save();
    p.translate(m);
    p.scale(breit, 1);
    // A squeezed eye is two strokes and ends the function, so kneifen above 0.5 overrules zu and
    // blick. The early returns restore first, or the shift and scale would stay on the painter.
    if (kneifen > 0.5) {
        p.setPen(QPen(kLinie, groesse * 0.35, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-groesse, 0), QPointF(groesse, 0));
        p.drawLine(QPointF(-groesse * 0.8, -groesse * 0.5), QPointF(groesse * 0.8, -groesse * 0.2));
        p.restore();
        return;
    }
    p.setPen(QPen(kLinie, groesse * 0.22));
    p.setBrush(Qt::white);
    // Half the height of the open eye. It falls below the threshold once zu passes about 0.81, and
    // a curved line for the closed lid takes its place; a negative zu opens the eye wider than
    // normal.
    const double hoehe = groesse * 0.62 * (1 - zu);
    if (hoehe < groesse * 0.12) {
        p.setPen(QPen(kLinie, groesse * 0.25, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-groesse, -groesse * 0.5, 2 * groesse, groesse), 200 * 16, 140 * 16);
        p.restore();
        return;
    }
    p.drawEllipse(QPointF(), groesse, hoehe);
    QPainterPath umriss;
    umriss.addEllipse(QPointF(), groesse, hoehe);
    p.setClipPath(umriss);
    const QPointF iris(blick.x() * groesse * 0.5, blick.y() * groesse * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4f, 0x8a, 0x5b));
    p.drawEllipse(iris, groesse * 0.42, groesse * 0.42);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawEllipse(iris, groesse * 0.2, groesse * 0.2);
    p.setBrush(Qt::white);
    p.drawEllipse(iris + QPointF(-groesse * 0.12, -groesse * 0.12), groesse * 0.08, groesse * 0.08);
    // The upper lid comes down as the eye shuts.
    if (zu > 0.02) {
        p.setBrush(kHaut);
        p.drawRect(QRectF(-groesse, -groesse, 2 * groesse, groesse * (0.4 + zu * 0.9)));
    }
    p.restore();
}

void augePaar(QPainter& p, QPointF blick, double zu, double kneifen, double abstand, double groesse)
{
    for (double s : {-1.0, 1.0})
        auge(p, QPointF(s * abstand, 0), 1, blick, zu, kneifen, groesse);
}

// The face front on turns about the neck by up to a profile: each feature
// sits at an angle on the round of the head and moves with the turn, the
// one turned away goes out of sight, the nose stands out of the outline,
// and the hair of the back of the head comes round.
void kopfVorn(QPainter& p, const Pose& pose)
{
    constexpr double kRund = 26; // the head's half width
    // A kopfDrehung of 1 stands for 80 degrees. A feature's angle plus the turn gives its place by
    // the sine and its visibility by the cosine: at 1 the eye at -24 lands at 56 degrees, far to
    // the right and 0.56 wide, while the one at 24 lands at 104 and is left out.
    const double drehung = pose.kopfDrehung * 80;
    auto x = [&](double winkel) { return kRund * std::sin(rad(winkel + drehung)); };
    auto sichtbar = [&](double winkel) { return std::cos(rad(winkel + drehung)); };
    p.setPen(Qt::NoPen);
    p.setBrush(kHaut);
    p.drawRect(QRectF(-8, 14, 16, 20));
    // An ear at the edge peeks out behind the head; one come round to the
    // visible side lies on it.
    auto ohr = [&](double winkel) {
        const double s = sichtbar(winkel);
        p.drawEllipse(QPointF(x(winkel) * (s < 0.1 ? 1.04 : 0.9), 2), 5 * std::clamp((s + 0.45) / 0.4, 0.0, 1.0), 8);
    };
    // Ears at the edge, with visibility between -0.45 and 0.1, go down before the head so that it
    // covers their inner part; those facing the viewer follow after the hair. Front on, both stand
    // at 95 degrees with visibility -0.09, so they are painted in this pass.
    for (double winkel : {-95.0, 95.0})
        if (sichtbar(winkel) > -0.45 && sichtbar(winkel) < 0.1)
            ohr(winkel);
    p.drawEllipse(QPointF(0, 0), kRund + 1, 29);
    p.setBrush(kHaar);
    QPainterPath haar;
    const double d = pose.kopfDrehung;
    haar.moveTo(-28, -2);
    haar.cubicTo(-30, -40, 30, -40, 28, -2);
    haar.cubicTo(16 + d * 14, -20, -10 + d * 14, -24, -28, -2);
    p.drawPath(haar);
    if (std::abs(d) > 0.05) {
        // The back of the head comes round: hair over the side turned away,
        // its edge curved like the head.
        const double s = d > 0 ? 1 : -1;
        // The edge of the back hair crosses the face as the turn grows: at d = 0.5 it is at -11.7
        // and at d = 1 at 2.6, just past the middle. The clip keeps the large hair ellipse on the
        // head.
        const double kante = -s * kRund * (1 - 1.1 * std::abs(d));
        QPainterPath kopf;
        kopf.addEllipse(QPointF(0, 0), kRund + 1, 29);
        p.save();
        p.setClipPath(kopf);
        p.drawEllipse(QPointF(kante - s * 30, 2), 30, 34);
        p.restore();
    }
    p.setBrush(kHaut);
    for (double winkel : {-95.0, 95.0})
        if (sichtbar(winkel) >= 0.1)
            ohr(winkel);
    p.setBrush(QColor(0xf2, 0x9c, 0x9c, 130));
    for (double wange : {-36.0, 36.0})
        if (sichtbar(wange) > 0.2)
            p.drawEllipse(QPointF(x(wange) * 0.95, 10), 5 * sichtbar(wange), 3.5);
    for (double a : {-24.0, 24.0})
        if (sichtbar(a) > 0.15)
            auge(p, QPointF(x(a) * 0.95, 0), sichtbar(a), pose.blick, pose.augenZu, pose.augenKneifen, 5.5);
    // The nose: a short line from the front, a bump out of the outline
    // from the side.
    const double nase = (kRund + 4) * std::sin(rad(drehung));
    if (std::abs(drehung) > 45) {
        p.setPen(Qt::NoPen);
        p.setBrush(kHaut);
        p.drawEllipse(QPointF(nase, 4), 6, 5);
    }
    p.setPen(QPen(kHautDunkel, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(nase * 0.85, 1), QPointF(nase * 0.85 + 3 * d, 8));
    p.setPen(QPen(kLinie, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const double mund = x(0) * 0.9;
    const double mundBreite = 9 * std::max(0.35, sichtbar(0));
    p.drawArc(QRectF(mund - mundBreite, 6, 2 * mundBreite, 12), 200 * 16, 140 * 16);
}

void armVorn(QPainter& p, QPointF schulter, const ArmVorn& arm, double s)
{
    const QPointF ellbogen = schulter + richtung(arm.schulter, s) * kOberarm * arm.ober;
    // The elbow is subtracted here, while armSeite adds it: schulter 60 and ellbogen 90 give a
    // forearm at -30, pointing down and inwards. armZu and gelenkeVorn rely on the same sign.
    const double unter = arm.schulter - arm.ellbogen;
    const QPointF handgelenk = ellbogen + richtung(unter, s) * kUnterarm * arm.unter;
    glied(p, schulter, ellbogen, 16, kHemd);
    glied(p, ellbogen, handgelenk, 12, kHaut);
    p.setPen(Qt::NoPen);
    p.setBrush(kHaut);
    const double hand = unter - arm.hand;
    if (arm.hohl) {
        p.setPen(QPen(kHautDunkel, 1.5));
        p.drawEllipse(handgelenk + richtung(hand, s) * 13, 14, 12);
    } else if (arm.faust) {
        p.drawEllipse(handgelenk + richtung(hand, s) * 5, 9, 9);
    } else {
        glied(p, handgelenk, handgelenk + richtung(hand, s) * 14, 14, kHaut);
    }
    gelenk(p, ellbogen);
    gelenk(p, handgelenk, 2.6);
}

// The chair seen from the front or, without its back rest, from behind.
void stuhlVorn(QPainter& p, QPointF becken, bool lehne = true)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kStuhlDunkel);
    p.drawRect(QRectF(becken.x() - 62, becken.y() + 24, 8, 290 - becken.y() - 24));
    p.drawRect(QRectF(becken.x() + 54, becken.y() + 24, 8, 290 - becken.y() - 24));
    p.setBrush(kStuhl);
    if (lehne)
        p.drawRoundedRect(QRectF(becken.x() - 60, becken.y() - 104, 120, 122), 20, 20);
    p.drawRoundedRect(QRectF(becken.x() - 68, becken.y() + 12, 136, 14), 6, 6);
}

} // namespace

// The front view's counterpart of armSeiteZu; the trunk in pose has to be final here too. ober and
// unter scale the segments before solving, so with both at 0.5 the reach is 43.99. ober has to be
// above zero, as the upper arm's length is a divisor.
ArmVorn armZu(const Pose& pose, bool rechts, QPointF hand, double ober, double unter)
{
    const VornPunkte v = rumpfVorn(pose);
    const QPointF schulter = rechts ? v.schulterR : v.schulterL;
    const double s = rechts ? 1 : -1;
    const double l1 = kOberarm * ober, l2 = kUnterarm * unter;
    const QPointF d = hand - schulter;
    const double abstand = std::clamp(laenge(d), std::abs(l1 - l2) + 0.5, l1 + l2 - 0.01);
    const double basis = std::atan2(d.y(), d.x());
    const double a = std::acos((l1 * l1 + abstand * abstand - l2 * l2) / (2 * l1 * abstand));
    QPointF e1 = schulter + QPointF(std::cos(basis + a), std::sin(basis + a)) * l1;
    QPointF e2 = schulter + QPointF(std::cos(basis - a), std::sin(basis - a)) * l1;
    // Of the two elbows that fit, the one farther from x = 150 is taken, which points the elbow
    // outwards for a figure that sits around that line.
    const QPointF ellbogen = std::abs(e1.x() - 150) > std::abs(e2.x() - 150) ? e1 : e2;
    const QPointF wrist = ellbogen + (hand - ellbogen) / laenge(hand - ellbogen) * l2;
    auto winkel = [s](QPointF r) { return qRadiansToDegrees(std::atan2(s * r.x(), r.y())); };
    ArmVorn arm;
    arm.ober = ober;
    arm.unter = unter;
    arm.schulter = winkel(ellbogen - schulter);
    const double unterWinkel = winkel(wrist - ellbogen);
    // Shoulder minus forearm, so that schulter - ellbogen in armVorn yields the forearm's angle
    // again; the loops keep the value within -180 to 180.
    double e = arm.schulter - unterWinkel;
    while (e > 180)
        e -= 360;
    while (e < -180)
        e += 360;
    arm.ellbogen = e;
    return arm;
}

Gelenke gelenkeVorn(const Pose& pose, bool rechts)
{
    const VornPunkte v = rumpfVorn(pose);
    const ArmVorn& arm = rechts ? pose.armR : pose.armL;
    const double s = rechts ? 1 : -1;
    Gelenke g;
    g.schulter = rechts ? v.schulterR : v.schulterL;
    g.ellbogen = g.schulter + richtung(arm.schulter, s) * kOberarm * arm.ober;
    g.hand = g.ellbogen + richtung(arm.schulter - arm.ellbogen, s) * kUnterarm * arm.unter;
    g.kopf = v.kopf;
    g.hals = v.hals;
    return g;
}

// The desk of szene.tisch is painted last and hides the figure from y 248 down, so the figure sits
// behind it; tischLinks goes in before the legs and stays behind the body. The arms come after the
// head, which lets a hand lie over the face.
void zeichneVorn(QPainter& p, const Pose& pose, const Szene& szene)
{
    boden(p);
    const VornPunkte v = rumpfVorn(pose);
    if (szene.stuhl)
        stuhlVorn(p, pose.becken);
    if (szene.tischLinks) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTischKante);
        p.drawRect(QRectF(14, 168, 9, 122));
        p.setBrush(kTisch);
        p.drawRect(QRectF(0, 158, 62, 12));
    }

    // Legs.
    for (double s : {-1.0, 1.0}) {
        const QPointF huefte = v.becken + QPointF(s * 15, 4);
        if (pose.stehend) {
            const double abspreizen = s > 0 ? pose.beinAbspreizenR : 0;
            const QPointF knie = huefte + richtung(abspreizen + 2, s) * kOberschenkel;
            const QPointF knoechel = knie + richtung(abspreizen + 2, s) * kUnterschenkel;
            glied(p, huefte, knie, 24, kHose);
            glied(p, knie, knoechel, 19, kHose);
            glied(p, knoechel + QPointF(0, 3), knoechel + QPointF(s * 12, 5), 12, kSchuh);
            gelenk(p, knie);
        } else {
            // Seated, the thigh points at the viewer and shows as 26 down and 10 outwards; the
            // ankle is fixed at y 282, so the shank takes up a change in the pelvis's height.
            const QPointF knie = huefte + QPointF(s * 10, 26);
            const QPointF knoechel(knie.x() + s * 2, 282);
            glied(p, huefte, knie, 28, kHose);
            glied(p, knie, knoechel, 19, kHose);
            glied(p, knoechel + QPointF(0, 3), knoechel + QPointF(s * 10, 5), 13, kSchuh);
            gelenk(p, knie);
        }
    }

    // Trunk.
    p.setPen(Qt::NoPen);
    p.setBrush(kHemd);
    QPainterPath rumpf;
    rumpf.moveTo(v.becken - v.quer * 27 + v.hoch * 2);
    rumpf.lineTo(v.schulterL - v.quer * 6 + v.hoch * 4);
    rumpf.quadTo(v.hals - v.quer * 26 + v.hoch * 2, v.hals - v.quer * 10);
    rumpf.lineTo(v.hals + v.quer * 10);
    rumpf.quadTo(v.hals + v.quer * 26 + v.hoch * 2, v.schulterR + v.quer * 6 + v.hoch * 4);
    rumpf.lineTo(v.becken + v.quer * 27 + v.hoch * 2);
    rumpf.closeSubpath();
    p.drawPath(rumpf);
    p.drawEllipse(v.schulterL, 11, 11);
    p.drawEllipse(v.schulterR, 11, 11);
    p.setBrush(kHose);
    p.drawRoundedRect(QRectF(v.becken.x() - 28, v.becken.y() - 6, 56, 18), 6, 6);

    p.save();
    p.translate(v.kopf);
    p.rotate(v.kopfWinkel);
    kopfVorn(p, pose);
    p.restore();
    gelenk(p, v.hals, 3);

    armVorn(p, v.schulterL, pose.armL, -1);
    armVorn(p, v.schulterR, pose.armR, 1);
    gelenk(p, v.schulterL, 3.6);
    gelenk(p, v.schulterR, 3.6);
    if (szene.tisch) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTisch);
        p.drawRect(QRectF(0, 248, kSeite, 52));
        p.setBrush(kTischKante);
        p.drawRect(QRectF(0, 248, kSeite, 8));
    }
}

// Reuses rumpfVorn without mirroring, so schulterL and armL are on the picture's left here as
// well. The head goes in before the trunk, so the shirt covers the lower end of the neck.
void zeichneHinten(QPainter& p, const Pose& pose, const Szene& szene)
{
    boden(p);
    const VornPunkte v = rumpfVorn(pose);
    if (szene.stuhl)
        stuhlVorn(p, pose.becken, false);
    // The thighs point away on the seat; below it the calves and the heels.
    for (double s : {-1.0, 1.0}) {
        const QPointF knie(v.becken.x() + s * 22, v.becken.y() + 30);
        const QPointF knoechel(knie.x() + s * 2, 278);
        glied(p, knie, knoechel, 19, kHoseFern);
        glied(p, knoechel + QPointF(0, 3), knoechel + QPointF(s * 3, 6), 13, kSchuh);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kHose);
    p.drawRoundedRect(QRectF(v.becken.x() - 34, v.becken.y() - 6, 68, 30), 12, 12);

    // The back is drawn a little broader than the front, so that the blades
    // lie on it between the arms; drawn together, the shoulders also come a
    // little inwards and down.
    const double t = pose.schulterblaetter;
    // At t = 0 the shoulders stand 6 farther out than in the front view, at t = 1 just 2 farther
    // and 2 lower. The arms further down hang on these points, not on those in v.
    const QPointF schulterL = v.schulterL - v.quer * (6 - 4 * t) + QPointF(0, 2 * t);
    const QPointF schulterR = v.schulterR + v.quer * (6 - 4 * t) + QPointF(0, 2 * t);

    // Neck and head, seen from behind: hair and the ears.
    p.setBrush(kHaut);
    p.drawRect(QRectF(v.hals.x() - 9, v.hals.y() - 22, 18, 24));
    p.save();
    p.translate(v.kopf);
    p.rotate(v.kopfWinkel);
    p.drawEllipse(QPointF(-27, 2), 5, 8);
    p.drawEllipse(QPointF(27, 2), 5, 8);
    p.setBrush(kHaar);
    p.drawEllipse(QPointF(0, 0), 27, 29);
    p.restore();

    // Trunk, the shirt seen from behind.
    p.setPen(Qt::NoPen);
    p.setBrush(kHemd);
    QPainterPath rumpf;
    rumpf.moveTo(v.becken - v.quer * 29 + v.hoch * 2);
    rumpf.lineTo(schulterL - v.quer * 6 + v.hoch * 4);
    rumpf.quadTo(v.hals - v.quer * 30 + v.hoch * 2, v.hals - v.quer * 10);
    rumpf.lineTo(v.hals + v.quer * 10);
    rumpf.quadTo(v.hals + v.quer * 30 + v.hoch * 2, schulterR + v.quer * 6 + v.hoch * 4);
    rumpf.lineTo(v.becken + v.quer * 29 + v.hoch * 2);
    rumpf.closeSubpath();
    p.drawPath(rumpf);

    // The spine, and the shoulder blades either side of it: they slide
    // towards it as they are drawn together, the shirt creasing between.
    p.setPen(QPen(kHemdFern, 2.2, Qt::DotLine, Qt::RoundCap));
    p.drawLine(v.hals - v.hoch * 2, v.becken + v.hoch * 10);
    const QColor blatt(0x2a, 0x5f, 0x9c, 170);
    for (double s : {-1.0, 1.0}) {
        // With t from 0 to 1 the blade's inner corner comes from 20 to 8 beside the spine, the
        // outer one from 36 to 30 and the lower tip from 22 to 11, so the blade slides and also
        // changes its shape a little.
        const QPointF innenOben = v.hals + v.quer * s * (20 - 12 * t) - v.hoch * 12;
        const QPointF aussenOben = v.hals + v.quer * s * (36 - 6 * t) - v.hoch * 8;
        const QPointF spitze = v.hals + v.quer * s * (22 - 11 * t) - v.hoch * 54;
        QPainterPath umriss;
        umriss.moveTo(innenOben);
        umriss.quadTo(mitteZwischen(innenOben, aussenOben) - v.hoch * 3, aussenOben);
        umriss.quadTo(aussenOben - v.hoch * 26 - v.quer * s * 1, spitze);
        umriss.quadTo(mitteZwischen(innenOben, spitze) - v.quer * s * 2, innenOben);
        p.setPen(QPen(kHemdFern.darker(130), 2));
        p.setBrush(blatt);
        p.drawPath(umriss);
    }
    if (t > 0.45) {
        p.setPen(QPen(kHemdFern.darker(120), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (double s : {-1.0, 1.0})
            p.drawLine(v.hals + v.quer * s * 5 - v.hoch * 18, v.hals + v.quer * s * 5 - v.hoch * (18 + 34 * t));
    }

    // The upper arms; the forearms point away, the elbow shows as the
    // sleeve's end.
    for (double s : {-1.0, 1.0}) {
        const ArmVorn& arm = s < 0 ? pose.armL : pose.armR;
        const QPointF schulter = s < 0 ? schulterL : schulterR;
        const QPointF ellbogen = schulter + richtung(arm.schulter, s) * kOberarm * arm.ober;
        glied(p, schulter, ellbogen, 16, kHemd);
        p.setPen(Qt::NoPen);
        p.setBrush(kHaut);
        p.drawEllipse(ellbogen + QPointF(0, 3), 7, 6);
        p.setBrush(kHemd);
        p.drawEllipse(schulter, 11, 11);
        gelenk(p, ellbogen);
        gelenk(p, schulter, 3.6);
    }
}

// ---- close-ups ----

void handNah(QPainter& p, double beugung, double spreizung)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kHemd);
    p.drawRoundedRect(QRectF(108, 262, 84, 50), 12, 12);
    p.setBrush(kHaut);
    p.drawRect(QRectF(118, 226, 64, 42));
    p.drawRoundedRect(QRectF(98, 150, 104, 94), 30, 30);
    gelenk(p, QPointF(150, 238), 4);

    // Four fingers, three joints each; a bent joint points the segment at
    // the viewer, so its picture shortens and then folds down over the palm.
    const double basisX[] = {113, 137, 162, 186};
    const double spreiz[] = {-13, -4, 5, 14};
    const double glieder[][3] = {{30, 20, 16}, {33, 22, 17}, {31, 21, 16}, {25, 17, 14}};
    const double gelenkWinkel[] = {85, 100, 70};
    for (int f = 0; f < 4; ++f) {
        const double a = rad(spreiz[f] * spreizung * (1 - beugung));
        const QPointF auf(std::sin(a), -std::cos(a));
        QPointF punkt(basisX[f], 158);
        double summe = 0;
        for (int g = 0; g < 3; ++g) {
            // The bends add up along the finger: fully bent the joints stand at 85, 185 and 255
            // degrees, and the first finger's segments show as 2.6, -19.9 and -4.1. The tip
            // therefore ends about 21 below the knuckle, over the palm; a negative cosine also
            // switches to the darker skin.
            summe += gelenkWinkel[g] * beugung;
            const double sichtbar = std::cos(rad(summe));
            const QPointF naechster = punkt + auf * glieder[f][g] * sichtbar;
            const QColor farbe = sichtbar < 0 ? kHautDunkel : kHaut;
            glied(p, punkt, naechster, 21 - g * 1.5, farbe);
            gelenk(p, punkt, 2.4);
            punkt = naechster;
        }
        if (beugung < 0.6) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xfb, 0xe3, 0xcf));
            p.drawEllipse(punkt + auf * 2, 5, 4); // nail side seen from the palm: a pale tip
        }
    }
    // Thumb: out to the side when spread, across the fingers in a fist.
    const double daumen = -60 * (1 - beugung) - 25 * spreizung * (1 - beugung) + 75 * beugung;
    const QPointF wurzel(108, 222);
    const QPointF mitte = wurzel + QPointF(std::sin(rad(daumen + 20)), -std::cos(rad(daumen + 20))) * 34;
    const QPointF spitze =
        mitte + QPointF(std::sin(rad(daumen + 20 + 30 * beugung)), -std::cos(rad(daumen + 20 + 30 * beugung))) * 28;
    glied(p, wurzel, mitte, 25, kHaut);
    glied(p, mitte, spitze, 22, beugung > 0.7 ? kHautDunkel : kHaut);
    gelenk(p, mitte, 2.6);
    p.setPen(QPen(kHautDunkel, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(130, 226), QPointF(178, 200));
}

// winkel turns the hand about the wrist at (172, 180): 0 is level and a positive value lowers it.
// The wrist lies close to the desk's edge at 175, so the hand is free to sink beyond it. The
// fingers add their own 12 and 14 degrees on top.
void handgelenkNah(QPainter& p, double winkel)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTischKante);
    p.drawRect(QRectF(0, 196, 175, 104));
    p.setBrush(kTisch);
    p.drawRect(QRectF(0, 196, 175, 12));
    p.setBrush(kHemd);
    p.drawRoundedRect(QRectF(-20, 158, 110, 40), 14, 14);
    glied(p, QPointF(86, 181), QPointF(170, 181), 30, kHaut);
    const QPointF gelenkOrt(172, 180);
    const double w = rad(winkel);
    const QPointF vor(std::cos(w), std::sin(w));
    const QPointF mittelhand = gelenkOrt + vor * 44;
    glied(p, gelenkOrt, mittelhand, 30, kHaut);
    // Fingers relaxed, slightly bent, in two joints.
    const double w2 = w + rad(12);
    const QPointF f1 = mittelhand + QPointF(std::cos(w2), std::sin(w2)) * 26;
    const double w3 = w2 + rad(14);
    const QPointF f2 = f1 + QPointF(std::cos(w3), std::sin(w3)) * 20;
    glied(p, mittelhand, f1, 22, kHaut);
    glied(p, f1, f2, 19, kHaut);
    // Thumb along the inner side.
    const QPointF daumen = gelenkOrt + vor * 26 + QPointF(-std::sin(w), std::cos(w)) * 12;
    glied(p, gelenkOrt + vor * 8 + QPointF(-std::sin(w), std::cos(w)) * 10, daumen, 14, kHautDunkel);
    gelenk(p, gelenkOrt, 4);
    gelenk(p, mittelhand, 3);
    gelenk(p, f1, 2.6);
}

void unterarmeNah(QPainter& p, double drehung)
{
    // Desk top seen from above, forearms from the bottom edge.
    p.setPen(Qt::NoPen);
    p.setBrush(kTisch);
    p.drawRect(QRectF(0, 0, kSeite, kSeite));
    p.setBrush(kTischKante);
    p.drawRect(QRectF(0, 282, kSeite, 18));
    const double c = std::cos(rad(drehung)); // 1 palm down .. -1 palm up
    for (double s : {-1.0, 1.0}) {
        const double x = 150 + s * 72;
        p.setBrush(kHemd);
        p.drawRoundedRect(QRectF(x - 24, 250, 48, 60), 12, 12);
        // Width stands for the turn: breite goes from 34 flat to 16 on edge, and the hand's hb
        // from 52 to 12. Back and palm change colour at c = 0, where the hand is narrowest.
        const double breite = 16 + 18 * std::abs(c);
        p.setBrush(kHaut);
        p.drawRoundedRect(QRectF(x - breite / 2 - 4, 150, breite + 8, 108), 10, 10);
        gelenk(p, QPointF(x, 152), 4);
        // Hand: the back with knuckles when down, the palm with its lines when up.
        const QColor flaeche = c >= 0 ? kHautFern : QColor(0xfb, 0xd8, 0xb8);
        p.setBrush(flaeche);
        const double hb = 12 + 40 * std::abs(c);
        p.drawRoundedRect(QRectF(x - hb / 2, 60, hb, 96), std::min(12.0, hb / 2), 12);
        p.setPen(QPen(kHautDunkel, 2, Qt::SolidLine, Qt::RoundCap));
        if (c > 0.3) {
            for (int k = 0; k < 4; ++k)
                p.drawPoint(QPointF(x - hb / 2 + hb * (k + 0.5) / 4, 74));
            for (int k = 1; k < 4; ++k)
                p.drawLine(QPointF(x - hb / 2 + hb * k / 4, 62), QPointF(x - hb / 2 + hb * k / 4, 70));
        } else if (c < -0.3) {
            p.drawArc(QRectF(x - hb / 2 + 4, 104, hb - 8, 28), 20 * 16, 140 * 16);
            p.drawArc(QRectF(x - hb / 2 + 6, 118, hb - 12, 24), 200 * 16, 120 * 16);
        }
        p.setPen(Qt::NoPen);
        // The thumb lies on the inside when the palm is down and swings out
        // over the top to the outside when it turns up.
        const double daumenX = x - s * c * (hb / 2 + 6);
        p.setBrush(kHaut);
        p.drawRoundedRect(QRectF(daumenX - 8, 110, 16, 44), 8, 8);
    }
}

void augenNah(QPainter& p, QPointF blick, double zu, double kneifen)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kHaut);
    p.drawEllipse(QPointF(150, 170), 150, 160);
    p.setBrush(kHaar);
    p.drawEllipse(QPointF(150, -40), 190, 80);
    for (double x : {90.0, 210.0}) {
        p.setPen(QPen(kHaar, 7, Qt::SolidLine, Qt::RoundCap));
        // zu may be negative for eyes opened wide: -0.3 lifts the brows by 9, and kneifen 1 lowers
        // them by 10. A positive zu leaves them alone.
        const double senken = 10 * kneifen + 30 * std::min(0.0, zu); // wide eyes lift the brows
        p.drawArc(QRectF(x - 42, 72 + senken, 84, 40), 30 * 16, 120 * 16);
    }
    p.save();
    p.translate(150, 140);
    augePaar(p, blick, zu, kneifen, 60, 44);
    p.restore();
    p.setPen(QPen(kHautDunkel, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(135, 170, 30, 40), 200 * 16, 140 * 16);
    p.setPen(QPen(kLinie, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(112, 222, 76, 34), 200 * 16, 140 * 16);
}

// ---- overlays ----

namespace {

// Where overlays are recorded on this thread; null means no recording. The pointer does not own
// its target and is set and reset by UeberlagerungenMitschreiben.
thread_local Ueberlagerungen* t_mitschrift = nullptr;

// winkelGrad is measured from the right and grows clockwise on the picture, as y points down; it
// is not the angle from straight down used for limbs.
void pfeilSpitze(QPainter& p, QPointF spitze, double winkelGrad)
{
    const double w = rad(winkelGrad);
    const QPointF a = spitze - QPointF(std::cos(w - 0.5), std::sin(w - 0.5)) * 13;
    const QPointF b = spitze - QPointF(std::cos(w + 0.5), std::sin(w + 0.5)) * 13;
    p.setPen(Qt::NoPen);
    p.setBrush(kPfeil);
    p.drawPolygon(QPolygonF{spitze, a, b});
}
} // namespace

// Recording lasts as long as the object lives. The earlier target is kept, so recordings can be
// nested, and the inner one alone counts meanwhile. ziel has to outlive the object, and nested
// objects have to end in reverse order on the thread that made them.
UeberlagerungenMitschreiben::UeberlagerungenMitschreiben(Ueberlagerungen& ziel) : m_vorher(t_mitschrift)
{
    t_mitschrift = &ziel;
}

UeberlagerungenMitschreiben::~UeberlagerungenMitschreiben()
{
    t_mitschrift = m_vorher;
}

void pfeil(QPainter& p, QPointF von, QPointF nach)
{
    if (t_mitschrift)
        ++t_mitschrift->pfeile;
    p.setPen(QPen(kPfeil, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(von, nach);
    const QPointF d = nach - von;
    const double l = laenge(d);
    // An arrow shorter than 1 gets no head, as l is a divisor below and may be zero; it has been
    // counted all the same.
    if (l < 1)
        return;
    pfeilSpitze(p, nach + d / l * 5, qRadiansToDegrees(std::atan2(d.y(), d.x())));
}

void bogenPfeil(QPainter& p, QPointF mitte, double radius, double start, double spanne)
{
    if (t_mitschrift)
        ++t_mitschrift->pfeile;
    QPainterPath pfad;
    const QRectF r(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius);
    pfad.arcMoveTo(r, start);
    pfad.arcTo(r, start, spanne);
    p.setPen(QPen(kPfeil, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pfad);
    const double ende = rad(start + spanne);
    const QPointF spitze(mitte.x() + radius * std::cos(ende), mitte.y() - radius * std::sin(ende));
    // The head follows the tangent, turned into the clockwise angles of pfeilSpitze. An arc from 0
    // by 90 ends at the top, and -90 - 90 = -180 points left, the way the arc was going; a
    // negative span points the other way.
    const double richtungGrad = spanne >= 0 ? -(start + spanne) - 90 : -(start + spanne) + 90;
    pfeilSpitze(p, spitze, richtungGrad);
}

void kraftStriche(QPainter& p, QPointF mitte, double breite)
{
    p.setPen(QPen(kPfeil, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
        p.drawLine(mitte + QPointF(-breite, i * 10), mitte + QPointF(-breite - 14, i * 14));
        p.drawLine(mitte + QPointF(breite, i * 10), mitte + QPointF(breite + 14, i * 14));
    }
}

void haltenMarke(QPainter& p, QPointF ort, const QString& text)
{
    if (t_mitschrift)
        t_mitschrift->marken << text;
    // The box below has a fixed size of 60 by 28 centred on ort, so the text has to be short. The
    // font stays set on the painter afterwards.
    QFont f = p.font();
    f.setFamily(QStringLiteral("Liberation Sans"));
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    const QRectF box(ort.x() - 30, ort.y() - 14, 60, 28);
    p.setPen(QPen(kPfeil, 2.5));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(box, 12, 12);
    p.setPen(kPfeil);
    p.drawText(box, Qt::AlignCenter, text);
}

void kopfVonOben(QPainter& p, QPointF mitte, double drehung)
{
    p.save();
    p.translate(mitte);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.5));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(-40, -40, 80, 80), 12, 12);
    // Straight ahead, towards the viewer.
    p.setPen(QPen(QColor(0, 0, 0, 70), 1.5, Qt::DashLine));
    p.drawLine(QPointF(0, 4), QPointF(0, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(kHemd);
    p.drawRoundedRect(QRectF(-34, -9, 68, 20), 10, 10);
    // The same 80 degrees as in kopfVorn, with a minus because the nose points down the picture
    // here: at drehung 1 it turns to the right in both views. The shoulders were painted before
    // and stay put.
    p.rotate(-drehung * 80);
    p.setBrush(kHaut);
    p.drawEllipse(QPointF(0, 15), 4.5, 6); // nose
    p.drawEllipse(QPointF(-14, 1), 3, 4.5);
    p.drawEllipse(QPointF(14, 1), 3, 4.5);
    p.setBrush(kHaar);
    p.drawEllipse(QPointF(0, 0), 14, 15);
    p.setBrush(kHaut);
    p.drawChord(QRectF(-14, -15, 28, 30), 215 * 16, 110 * 16); // the face's side
    p.restore();
}

} // namespace uebungsbilder
