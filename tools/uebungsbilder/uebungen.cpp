/*
 * Draws the exercise animations frame by frame from a table that is built once: an entry has a
 * name, a group, a frame count and a function that paints frame i. zeichneBild fills the
 * background in the group's colours and runs that function; kontaktbogen lines up all frames of
 * one entry. The painting functions mostly run short lists of key values as a closed loop, pass
 * the resulting pose to the drawing functions of figur.h and put arrows and marks on top. No state
 * passes between frames: whoever needs the following frame computes it afresh.
 */
#include "uebungen.h"

#include "figur.h"

#include <QFont>
#include <QtMath>

#include <cmath>

namespace uebungsbilder {

namespace {

// Hip positions in the 300-pixel picture, where y grows downwards: standing in the side view puts
// the hip 34 pixels higher than sitting (164 against 198).
const QPointF kSitzSeite(110, 198);
const QPointF kStehSeite(146, 164);
const QPointF kSitzVorn(150, 212);
const QPointF kStehVorn(150, 165);

// Eased position along a closed sequence of key values: frame i of n lies
// i*m/n keys in, so the loop from the last frame back to the first is as
// smooth as every other step.
double zyklusAnteil(int i, int n, int m, int& von, int& nach)
{
    // The cast comes first so that the division keeps its fraction: i = 1, n = 8 and m = 6 give
    // 0.75, three quarters of the way from key 0 to key 1. When m equals n, every frame lands
    // exactly on a key.
    const double pos = static_cast<double>(i) * m / n;
    von = static_cast<int>(std::floor(pos)) % m;
    // Wraps to key 0 after the last key: i = 7, n = 8 and m = 4 give pos 3.5, so von is 3 and nach
    // is 0.
    nach = (von + 1) % m;
    const double s = pos - std::floor(pos);
    // Smoothstep: 0 and 1 stay as they are and the slope is 0 at both, so a movement slows down at
    // each key. 0.5 stays 0.5, while 0.75 becomes 0.5625 * 1.5 = 0.84375.
    return s * s * (3 - 2 * s);
}

// Blends whole neighbouring poses through mische. The list must not be empty, because its size is
// the divisor of the remainders in zyklusAnteil.
Pose zyklus(const std::vector<Pose>& k, int i, int n)
{
    int a = 0, b = 0;
    const double s = zyklusAnteil(i, n, static_cast<int>(k.size()), a, b);
    return mische(k[a], k[b], s);
}

// The same walk for a single number. With the keys 10, 48, 86, 48 over 8 frames, frame 1 lies
// halfway and gives 10 + 38 * 0.5 = 29, and frame 4 gives 86 itself. That is why a hold test just
// under the extreme, such as w > 85, matches one frame alone.
double zyklus(const std::vector<double>& k, int i, int n)
{
    int a = 0, b = 0;
    const double s = zyklusAnteil(i, n, static_cast<int>(k.size()), a, b);
    return k[a] + (k[b] - k[a]) * s;
}

// An arrow beside a joint that shows where it goes next; none while it rests.
void bewegung(QPainter& p, QPointF jetzt, QPointF danach, QPointF versatz, double laenge = 34)
{
    const QPointF d = danach - jetzt;
    const double l = std::hypot(d.x(), d.y());
    // Below 1.5 pixels the joint counts as resting. The early return also keeps the division by l
    // further down away from zero.
    if (l < 1.5)
        return;
    const QPointF start = jetzt + versatz;
    // d / l is the bare direction, so the arrow is laenge pixels long however far the joint
    // travels.
    pfeil(p, start, start + d / l * laenge);
}

// A held position: when a pose is held, where the mark goes and what it says.
struct Halt {
    // Left empty, the function converts to false, so a default Halt holds no frame and seitenBild
    // goes on to the arrow.
    std::function<bool(const Pose&)> gilt;
    QPointF ort;
    // Only the pointer is kept, so the text has to outlive the Halt, as string literals do. It is
    // read as UTF-8.
    const char* text = "";
};

// The side view of pose(i) of n frames with an arrow beside one joint
// pointing to where that joint is in the next frame; a held pose gets its
// mark instead, for the way back is not due before the hold is done.
Pose seitenBild(QPainter& p, const std::function<Pose(int)>& pose, int i, int n, const Szene& szene,
                QPointF Gelenke::*gelenk, QPointF versatz, double laenge = 34, const Halt& halt = {})
{
    // pose is a function of the frame number because the arrow needs the following frame too; the
    // remainder further down makes the last frame point towards the first.
    const Pose q = pose(i);
    zeichneSeite(p, q, szene);
    // Mark and arrow exclude each other, which the tests demand of frames that name a number of
    // seconds. The figure is already painted, so either one lies on top of it.
    if (halt.gilt && halt.gilt(q))
        haltenMarke(p, halt.ort, QString::fromUtf8(halt.text));
    else
        bewegung(p, gelenkeSeite(q).*gelenk, gelenkeSeite(pose((i + 1) % n)).*gelenk, versatz, laenge);
    // Handing the drawn pose back lets the caller aim further marks at it, as the exercise
    // ellbogen does.
    return q;
}

// A value of a closed key sequence now and in the next frame.
struct Verlauf {
    double jetzt, danach;
};

Verlauf verlauf(const std::vector<double>& k, int i, int n)
{
    // Both values come from the same rule, so comparing them tells the direction of the movement.
    // On the last frame danach is the value of frame 0.
    return {zyklus(k, i, n), zyklus(k, (i + 1) % n, n)};
}

// Front view: both arms of q reach for wrists mirrored about the middle,
// the hands pointing at handWinkel (absolute, 180 is straight up).
void armePaar(Pose& q, QPointF linkesHandgelenk, double handWinkel, double ober = 1, double unter = 1,
              bool hohl = false)
{
    // 300 is the picture's width, so this mirrors about x = 150: a left wrist at 116 gives a right
    // one at 184.
    const QPointF rechtes(300 - linkesHandgelenk.x(), linkesHandgelenk.y());
    // armZu reaches from the pose as it stands now, so hips and trunk have to be set before this
    // function is called if they are to count.
    q.armL = armZu(q, false, linkesHandgelenk, ober, unter);
    q.armR = armZu(q, true, rechtes, ober, unter);
    for (ArmVorn* a : {&q.armL, &q.armR}) {
        // The hand is drawn at the forearm's angle minus hand, and the forearm's angle is schulter
        // - ellbogen. Solved for hand, this puts the hand at handWinkel on either side. It must
        // follow armZu, whose result replaces the whole arm.
        a->hand = a->schulter - a->ellbogen - handWinkel;
        a->hohl = hohl;
    }
}

// t = 0 gives a and t = 1 gives b; t is not clamped, so other values go beyond the ends.
QPointF mitte(QPointF a, QPointF b, double t)
{
    return a + (b - a) * t;
}

// Starting pose of the seated side views; they copy it and change what they need. The far foot
// stands 8 pixels further back and 2 higher than the near one, so the two legs do not cover each
// other completely.
Pose sitzSeite()
{
    Pose p;
    p.becken = kSitzSeite;
    p.armNah = ArmSeite{10, 62, 0, false};
    p.armFern = p.armNah;
    p.beinNah.knoechel = QPointF(172, 282);
    p.beinFern.knoechel = QPointF(164, 280);
    return p;
}

// Starting pose of the standing side views, with the ankles just in front of and behind the hip.
// Whoever shifts becken sideways has to shift the ankles too, or the legs slant: zehenstand moves
// the hip by 20 and the feet by 20 and 22.
Pose stehSeite()
{
    Pose p;
    p.becken = kStehSeite;
    p.stehend = true;
    p.beinNah.knoechel = QPointF(150, 282);
    p.beinFern.knoechel = QPointF(140, 281);
    return p;
}

// Front-view angles count outwards for either arm, so the right arm can be a plain copy of the
// left and still comes out mirrored.
Pose sitzVorn()
{
    Pose p;
    p.becken = kSitzVorn;
    // The forearm's angle is 12 - 48 = -36 degrees, which brings the hands in towards the middle.
    p.armL = ArmVorn{12, 48};
    p.armR = p.armL;
    return p;
}

Pose stehVorn()
{
    Pose p;
    p.becken = kStehVorn;
    p.stehend = true;
    // Here the forearm ends up at 8 - 6 = 2 degrees, so the arms hang almost straight down.
    p.armL = ArmVorn{8, 6};
    p.armR = p.armL;
    return p;
}

// Arms crossed over the chest, seen from the side.
void armeVerschraenkt(Pose& p)
{
    // The near forearm points at 24 + 128 = 152 degrees, steeply upwards, and the hand at 212,
    // back towards the body. Both arms are overwritten, so a caller that adds the trunk's lean to
    // them does so after this call.
    p.armNah = ArmSeite{24, 128, 60, false};
    p.armFern = ArmSeite{28, 122, 60, false};
}

// The flags are chair, desk and desk corner at the left, in that order.
Szene sitz{true, false, false};
Szene stehen{false, false, false};

// The order of the entries is the order uebungen() returns. A name becomes part of the file names
// and must be unique and match the catalogue. The frame count is repeated inside the painting
// function, as n of the cycles or as the length of tables read by i, so it has to change in all
// those places: with 9 frames, i = 8 would read past the end of an 8-entry table.
std::vector<Uebung> baue()
{
    std::vector<Uebung> u;

    // ---- Kräftigung ----

    u.push_back({"faust", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     // Six keys over eight frames: frame 4 lies at 4 * 6 / 8 = 3 and gets the full
                     // fist, while frame 1 gives 0.3 * 0.84375, about 0.25.
                     const double b = zyklus({0, 0.3, 0.7, 1.0, 0.65, 0.25}, i, 8);
                     // Has as many keys as the bending above, so the two stay in step: the fingers
                     // are already together at key 2, before the fist closes at key 3.
                     const double s = zyklus({1, 0.4, 0, 0, 0.1, 0.6}, i, 8);
                     handNah(p, b, s);
                     // True for frame 4 alone; its neighbours reach about 0.75 and 0.70.
                     if (b > 0.95)
                         kraftStriche(p, QPointF(150, 170), 64);
                     // Frame 0 has b = 0, so this mark and the one for the closed fist never meet,
                     // although they share a place.
                     if (i == 0)
                         haltenMarke(p, QPointF(250, 40), QStringLiteral("weit"));
                     if (b > 0.95)
                         haltenMarke(p, QPointF(250, 40), QStringLiteral("3 s"));
                 }});

    u.push_back({"handgelenk", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     // Eight keys for eight frames, so each frame is a key and the easing has no
                     // effect. Frame 2 has the hand raised furthest (-40) and frame 6 lowered
                     // furthest (40).
                     const auto [w, weiter] = verlauf({0, -22, -40, -22, 0, 22, 40, 22}, i, 8);
                     handgelenkNah(p, w);
                     // The hold has to be tested first: at the extremes the next value differs by
                     // 18, so a later branch would otherwise draw the arrow for the way back.
                     if (std::abs(w) > 39)
                         haltenMarke(p, QPointF(60, 40), QStringLiteral("2 s"));
                     else if (weiter < w - 1)
                         pfeil(p, QPointF(262, 150), QPointF(262, 100));
                     else if (weiter > w + 1)
                         pfeil(p, QPointF(262, 200), QPointF(262, 250));
                 }});

    u.push_back({"unterarme", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     // Neighbouring frames differ by 45 degrees, so there is no resting case and
                     // two branches are enough for the arrow.
                     const auto [d, weiter] = verlauf({0, 45, 90, 135, 180, 135, 90, 45}, i, 8);
                     unterarmeNah(p, d);
                     // Both arrows cover the same arc in opposite directions: from 200 over -220
                     // it ends at -20, from -20 over 220 it ends at 200. Frames 0 to 3 take the
                     // first, 4 to 7 the second.
                     if (weiter > d)
                         bogenPfeil(p, QPointF(150, 40), 26, 200, -220);
                     else
                         bogenPfeil(p, QPointF(150, 40), 26, -20, 220);
                 }});

    u.push_back({"ellbogen", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     auto pose = [](int j) {
                         Pose q = sitzSeite();
                         // Gives 8, 41, 74, 107 and 140 degrees on frames 0 to 4 and the same
                         // values backwards after that; both arms share it.
                         const double e = zyklus({8, 74, 140, 74}, j, 8);
                         q.armNah = ArmSeite{6, e, 0, true};
                         q.armFern = ArmSeite{10, e, 0, true};
                         return q;
                     };
                     // No Halt is passed, so the topmost frame has an arrow as well, pointing the
                     // way back down.
                     const Pose q = seitenBild(p, pose, i, 8, sitz, &Gelenke::hand, QPointF(40, 0));
                     // Only frame 4 reaches 140. The strokes are placed from the near elbow of the
                     // pose just drawn, so they follow if the pose is changed.
                     if (q.armNah.ellbogen > 139)
                         kraftStriche(p, gelenkeSeite(q).ellbogen + QPointF(0, -22), 18);
                 }});

    u.push_back({"armheben", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     const auto [w, weiter] = verlauf({10, 48, 86, 48}, i, 8);
                     Pose q = sitzVorn();
                     // With the elbow at 0 the arm is straight, and w swings it as a whole from
                     // nearly hanging (10) to nearly level (86).
                     q.armL = ArmVorn{w, 0};
                     q.armR = q.armL;
                     zeichneVorn(p, q, sitz);
                     if (w > 85)
                         haltenMarke(p, QPointF(150, 278), QStringLiteral("5 s"));
                     else if (weiter > w + 1)
                         pfeil(p, QPointF(28, 170), QPointF(28, 110));
                     else if (weiter < w - 1)
                         pfeil(p, QPointF(28, 110), QPointF(28, 170));
                 }});

    u.push_back({"druecken", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     // Wrists of the viewer's left arm: resting, before the chest, palms
                     // together, pressed with the elbows up, released, and down again.
                     const QPointF ruhe = gelenkeVorn(sitzVorn(), false).hand;
                     // Read by frame number without blending, so it needs one entry per frame.
                     // Entry 0 keeps the numbering in line; the resting frame takes its arms from
                     // sitzVorn directly.
                     const std::vector<QPointF> ziele{ruhe,       {116, 170}, {131, 162}, {141, 158},
                                                      {142, 150}, {141, 158}, {131, 162}, {116, 170}};
                     // Also sets the angle of the hands: 198 degrees at 0 and 198 - 16 = 182,
                     // almost upright, at 1. Frame 6 has 0.3 where frame 2 has 0.5, so the hands
                     // differ although the wrists are in the same place.
                     const std::vector<double> druck{0, 0, 0.5, 0.8, 1, 0.8, 0.3, 0};
                     Pose q = sitzVorn();
                     if (i == 0)
                         q = sitzVorn();
                     else
                         armePaar(q, ziele[i], 198 - 16 * druck[i], 1, 1);
                     zeichneVorn(p, q, sitz);
                     // The 1 is stored in the table and not computed, so the comparison is exact;
                     // only frame 4 has it.
                     if (druck[i] >= 1) {
                         kraftStriche(p, QPointF(150, 140), 22);
                         haltenMarke(p, QPointF(150, 278), QStringLiteral("5 s"));
                     }
                     // Frames 1 and 2 point inwards and frames 5 to 7 outwards. Frame 4 must stay
                     // without an arrow because it shows the hold.
                     if (i == 1 || i == 2) {
                         pfeil(p, QPointF(60, 140), QPointF(90, 140));
                         pfeil(p, QPointF(240, 140), QPointF(210, 140));
                     } else if (i >= 5) {
                         pfeil(p, QPointF(90, 140), QPointF(60, 140));
                         pfeil(p, QPointF(210, 140), QPointF(240, 140));
                     }
                 }});

    u.push_back({"schulterblatt", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     // From behind, where the shoulder blades show: the elbows go back, the
                     // blades slide together beside the spine, are held there and part again.
                     const auto [t, weiter] = verlauf({0, 0.5, 1, 0.5}, i, 8);
                     Pose q = sitzVorn();
                     q.schulterblaetter = t;
                     // At t = 1 the upper arm is at -4 degrees and drawn at 0.7 of its length,
                     // since it points partly away from the viewer. The forearm has length 0,
                     // because from behind it points straight away.
                     for (ArmVorn* a : {&q.armL, &q.armR})
                         *a = ArmVorn{8 - 12 * t, 0, false, 1 - 0.3 * t, 0};
                     zeichneHinten(p, q, sitz);
                     // Arrows on the back below the blades, towards the spine or away.
                     const double y = gelenkeVorn(q, false).hals.y() + 68;
                     if (t > 0.99) {
                         haltenMarke(p, QPointF(250, 40), QStringLiteral("5 s"));
                     } else {
                         // While the blades close, the left arrow runs from 150 - 40 = 110 to 138,
                         // towards the spine; while they part, the two distances swap and it runs
                         // from 138 to 110. The right arrow mirrors it.
                         const double innen = weiter > t ? 12 : 40, aussen = weiter > t ? 40 : 12;
                         pfeil(p, QPointF(150 - aussen, y), QPointF(150 - innen, y));
                         pfeil(p, QPointF(150 + aussen, y), QPointF(150 + innen, y));
                     }
                 }});

    u.push_back({"vorneigen", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     auto pose = [](int j) {
                         Pose q = sitzSeite();
                         q.becken = QPointF(122, 198);
                         q.beinNah.knoechel = QPointF(178, 282);
                         q.beinFern.knoechel = QPointF(170, 280);
                         armeVerschraenkt(q);
                         const double r = zyklus({0, 20, 38, 20}, j, 8);
                         q.rumpf = r;
                         q.armNah.schulter += r;
                         q.armFern.schulter += r;
                         // Takes back a little of the lean: at 38 degrees the nod is -5.7, which
                         // lifts the chin, as positive values lower it.
                         q.nicken = -r * 0.15;
                         return q;
                     };
                     // Only the key of 38 degrees in frame 4 passes the limit of 37; frames 3 and
                     // 5 are at 29.
                     seitenBild(p, pose, i, 8, sitz, &Gelenke::kopf, QPointF(14, -40), 34,
                                Halt{[](const Pose& q) { return q.rumpf > 37; }, QPointF(60, 40), "3 s"});
                 }});

    u.push_back({"kniestrecken", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     auto pose = [](int j) {
                         Pose unten = sitzSeite();
                         unten.armNah = ArmSeite{14, 40, 0, false};
                         Pose oben = unten;
                         // Only the near leg moves. The raised ankle at y = 201 is almost level
                         // with the hip at 198, and the tilt of -70 turns the toes up.
                         oben.beinNah = BeinSeite{QPointF(230, 201), -70};
                         Pose halb = unten;
                         // A separate middle key instead of a plain blend: halfway between (172,
                         // 282) and (230, 201) would be (201, 241.5), closer to the knee, which
                         // would shorten the swing. (212, 256) lies further out, nearer to the arc
                         // of a swinging shin.
                         halb.beinNah = BeinSeite{QPointF(212, 256), -30};
                         return zyklus({unten, halb, oben, halb}, j, 8);
                     };
                     seitenBild(
                         p, pose, i, 8, sitz, &Gelenke::knoechel, QPointF(26, 6), 34,
                         Halt{[](const Pose& q) { return q.beinNah.knoechel.y() < 203; }, QPointF(240, 40), "5 s"});
                 }});

    u.push_back({"aufstehen", Gruppe::Kraeftigung, 12, [](QPainter& p, int i) {
                     auto pose = [](int j) {
                         Pose sitzen = sitzSeite();
                         armeVerschraenkt(sitzen);
                         // Both feet are drawn back by 14 pixels from the sitting pose, which
                         // brings them nearer to being under the body when it rises.
                         sitzen.beinNah.knoechel = QPointF(158, 282);
                         sitzen.beinFern.knoechel = QPointF(150, 281);
                         Pose vor = sitzen;
                         vor.becken = QPointF(114, 196);
                         vor.rumpf = 36;
                         Pose hoch = vor;
                         hoch.becken = QPointF(132, 178);
                         hoch.rumpf = 24;
                         Pose steht = hoch;
                         steht.becken = QPointF(148, 164);
                         steht.rumpf = 2;
                         // Runs only after all the copies are made. Added earlier, the 36 degrees
                         // of vor would be carried on into hoch and steht on top of their own
                         // lean.
                         for (Pose* x : {&vor, &hoch, &steht}) {
                             x->armNah.schulter += x->rumpf;
                             x->armFern.schulter += x->rumpf;
                         }
                         // Six keys over twelve frames: even frames land on a key, odd ones
                         // halfway between two. Frame 6 stands upright, and the way down reuses
                         // hoch and vor.
                         return zyklus({sitzen, vor, hoch, steht, hoch, vor}, j, 12);
                     };
                     seitenBild(p, pose, i, 12, sitz, &Gelenke::kopf, QPointF(46, -10));
                 }});

    u.push_back({"zehenstand", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     auto pose = [](int j) {
                         Pose flach = stehSeite();
                         flach.becken = QPointF(166, 164);
                         flach.beinNah = BeinSeite{QPointF(170, 282), 0};
                         flach.beinFern = BeinSeite{QPointF(162, 281), 0};
                         flach.armNah = ArmSeite{14, 28, 40, false};
                         flach.armFern = ArmSeite{18, 26, 40, false};
                         Pose hoch = flach;
                         // Hip and near ankle both rise by 16 pixels (164 to 148 and 282 to 266),
                         // so the leg stays about as straight as before. The knee follows from
                         // these two points and would bend more if only the ankle rose.
                         hoch.becken = QPointF(169, 148);
                         hoch.beinNah = BeinSeite{QPointF(175, 266), 36};
                         hoch.beinFern = BeinSeite{QPointF(167, 265), 36};
                         hoch.armNah = ArmSeite{6, 40, 44, false};
                         hoch.armFern = ArmSeite{10, 38, 44, false};
                         // The halfway pose is a key of its own, so the easing slows the movement
                         // there as well as at the two ends.
                         return zyklus({flach, mische(flach, hoch, 0.5), hoch, mische(flach, hoch, 0.5)}, j, 8);
                     };
                     // The limit of 149 separates the raised hip at 148 from the halfway one at
                     // 156, so the mark appears in frame 4 alone.
                     seitenBild(p, pose, i, 8, Szene{false, true, false}, &Gelenke::knoechel, QPointF(-40, -10), 34,
                                Halt{[](const Pose& q) { return q.becken.y() < 149; }, QPointF(60, 40), "2 s"});
                 }});

    u.push_back({"beinseitlich", Gruppe::Kraeftigung, 8, [](QPainter& p, int i) {
                     const auto [w, weiter] = verlauf({0, 16, 32, 16}, i, 8);
                     Pose q = stehVorn();
                     // 10 pixels left of the usual standing place, nearer to the desk corner and
                     // with more room for the leg on the other side.
                     q.becken = QPointF(140, 165);
                     // The viewer's left arm is held out towards the desk corner, with the forearm
                     // at 62 - 40 = 22 degrees; the other one hangs.
                     q.armL = ArmVorn{62, 40};
                     q.armR = ArmVorn{10, 6};
                     q.beinAbspreizenR = w;
                     zeichneVorn(p, q, Szene{false, false, true});
                     if (w > 31)
                         haltenMarke(p, QPointF(250, 40), QStringLiteral("2 s"));
                     else if (weiter > w + 1)
                         pfeil(p, QPointF(240, 250), QPointF(276, 236));
                     else if (weiter < w - 1)
                         pfeil(p, QPointF(276, 236), QPointF(240, 250));
                 }});

    // ---- Entspannung ----

    u.push_back({"schultern", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     // Forward, up, back, down: the shoulder joint travels round a circle
                     // and the hanging arm goes with it.
                     const double phi = qDegreesToRadians(i * 45.0);
                     Pose q = sitzSeite();
                     q.armNah = ArmSeite{4, 8, 0, false};
                     q.armFern = ArmSeite{6, 8, 0, false};
                     // y grows downwards, hence the minus before the sine. Frame 0 gives (13, -9),
                     // frame 2 (0, -22), frame 4 (-13, -9) and frame 6 (0, 4): a circle of radius
                     // 13 whose centre lies 9 pixels above the zero offset.
                     q.schulterVersatz = QPointF(13 * std::cos(phi), -9 - 13 * std::sin(phi));
                     zeichneSeite(p, q, sitz);
                     const Gelenke g = gelenkeSeite(q);
                     // Takes the offset out again, so that the dial beside the figure stands still
                     // while the shoulder circles.
                     const QPointF mitte = g.schulter - q.schulterVersatz + QPointF(0, -8);
                     p.setPen(QPen(QColor(0xe0, 0x5a, 0x2b), 2, Qt::DashLine));
                     p.setBrush(Qt::NoBrush);
                     const QPointF gross = mitte + QPointF(96, 0);
                     p.drawEllipse(gross, 30, 30);
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(0xe0, 0x5a, 0x2b));
                     p.drawEllipse(gross + QPointF(30 * std::cos(phi), -30 * std::sin(phi)), 7, 7);
                     // Starts 10 degrees behind the dot and ends 40 ahead of it, just short of the
                     // next frame's dot at 45.
                     bogenPfeil(p, gross, 42, qRadiansToDegrees(phi) - 10, 50);
                 }});

    u.push_back({"kopf", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     const auto [w, weiter] = verlauf({0, -15, -28, -15, 0, 15, 28, 15}, i, 8);
                     Pose q = sitzVorn();
                     q.kopfNeigung = w;
                     // Of the values used, only the full tilt of 28 degrees lies above 20, so the
                     // eyes are shut just while the position is held.
                     q.augenZu = std::abs(w) > 20 ? 1 : 0;
                     zeichneVorn(p, q, sitz);
                     const QPointF hals(150, kSitzVorn.y() - 86);
                     // The mark goes to the side the head leaves free: a tilt to the left (w below
                     // 0) puts it at x = 250. The arrows begin a little beyond the top and cross
                     // it: 78 over 38 ends at 116 on the left, 102 over -38 at 64 on the right.
                     if (std::abs(w) > 27)
                         haltenMarke(p, QPointF(w < 0 ? 250 : 50, 40), QStringLiteral("10 s"));
                     else if (weiter < w - 1)
                         bogenPfeil(p, hals, 78, 78, 38);
                     else if (weiter > w + 1)
                         bogenPfeil(p, hals, 78, 102, -38);
                 }});

    u.push_back({"kopfdrehen", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     // The face turns to a profile while the shoulders stay; the inset shows
                     // the same turn from above.
                     const auto [d, weiter] = verlauf({0, -0.5, -1, -0.5, 0, 0.5, 1, 0.5}, i, 8);
                     Pose q = sitzVorn();
                     q.kopfDrehung = d;
                     // The eyes move the same way as the face, up to 0.8 of their range at the
                     // profile.
                     q.blick = QPointF(d * 0.8, 0);
                     zeichneVorn(p, q, sitz);
                     kopfVonOben(p, QPointF(252, 246), d);
                     const QPointF kopf = gelenkeVorn(q, false).kopf;
                     // d runs from -1 to 1 in steps of 0.5, so the direction tests use a margin of
                     // 0.01; the margin of 1 used for angles would never be exceeded here.
                     if (std::abs(d) > 0.99)
                         haltenMarke(p, QPointF(d < 0 ? 250 : 50, 40), QStringLiteral("5 s"));
                     else if (weiter < d - 0.01)
                         bogenPfeil(p, kopf, 46, 55, 70);
                     else if (weiter > d + 0.01)
                         bogenPfeil(p, kopf, 46, 125, -70);
                 }});

    u.push_back({"strecken", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     // From the side, so that the clasped hands pass before the face without
                     // hiding it: lap, chest, before the face, over the head, stretched up
                     // tall with the shoulders raised and the eyes shut; back down the same way.
                     auto pose = [](int j) {
                         struct Schritt {
                             QPointF hand;
                             double handWinkel;
                         };
                         // Listed by stage, not by frame; folge picks the stage for a frame.
                         static const Schritt schritte[] = {
                             {{146, 180}, 92}, {{140, 142}, 150}, {{156, 84}, 172}, {{144, 44}, 184}, {{108, 20}, 180}};
                         // Frame 4 is the stretched stage, and frame 7 with stage 1 leads into
                         // frame 0. j must lie in 0 to 7, which the remainder in seitenBild keeps
                         // true for the following frame.
                         static const int folge[] = {0, 1, 2, 3, 4, 3, 2, 1};
                         const Schritt& s = schritte[folge[j]];
                         Pose q = sitzSeite();
                         // The hold is recognised by the shut eyes set here. Shutting them in
                         // another stage would put the mark there too.
                         if (folge[j] == 4) {
                             q.schulterVersatz = QPointF(0, -4);
                             q.rundung = -4;
                             q.becken.ry() -= 2;
                             q.nicken = -6;
                             q.augenZu = 1;
                         }
                         if (folge[j] == 4) {
                             // Straight up beside the head, which stays in sight.
                             q.armNah = ArmSeite{178, 0, 0, false};
                             q.armFern = ArmSeite{176, 2, 0, false};
                         } else {
                             // Both wrists are sent to the same point and both hands get the same
                             // angle, so they look clasped; each arm is solved for itself because
                             // the two sides have their own arms.
                             q.armNah = armSeiteZu(q, true, s.hand, s.handWinkel);
                             q.armFern = armSeiteZu(q, false, s.hand, s.handWinkel);
                         }
                         return q;
                     };
                     seitenBild(p, pose, i, 8, sitz, &Gelenke::hand, QPointF(36, 8), 34,
                                Halt{[](const Pose& q) { return q.augenZu > 0.5; }, QPointF(240, 40), "10 s"});
                 }});

    u.push_back({"katzenbuckel", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     // Upright; the back rounded, the chin down to the chest; upright again;
                     // then the chest pushed forwards and up, the back hollow and the gaze
                     // raised. The hands stay on the knees throughout.
                     auto pose = [](int j) {
                         // One entry per frame, read without easing: positive rounds the back,
                         // negative hollows it.
                         static const double folge[] = {0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5};
                         const double r = folge[j];
                         Pose q = sitzSeite();
                         q.becken = QPointF(118, 198);
                         q.beinNah.knoechel = QPointF(178, 282);
                         q.beinFern.knoechel = QPointF(170, 280);
                         if (r > 0) {
                             q.rundung = 34 * r;
                             q.rumpf = 10 * r;
                             q.nicken = 32 * r;
                         } else {
                             // r is zero or negative here. At r = -1 the lower back leans 16
                             // degrees forward, rundung is -28, which lifts the chest, the nod of
                             // -24 raises the face, and brust is 1, the end of its range. At r = 0
                             // both branches mean the upright pose, so the change between them
                             // does not jump.
                             q.rumpf = 16 * -r;
                             q.rundung = 28 * r;
                             q.nicken = 24 * r;
                             q.brust = -r;
                         }
                         // Must come after the trunk values, since armSeiteZu reaches from the
                         // pose as it stands; solved earlier, the hands would leave the knees as
                         // soon as the back bends.
                         q.armNah = armSeiteZu(q, true, gelenkeSeite(q).knie + QPointF(-8, -14), 70);
                         q.armFern = armSeiteZu(q, false, gelenkeSeite(q, false).knie + QPointF(-8, -14), 70);
                         return q;
                     };
                     // An arrow at the chest while it moves; none at the two turns.
                     const Pose q = pose(i);
                     zeichneSeite(p, q, sitz);
                     // Frames 2 and 6 are the fully rounded and the fully hollow back.
                     if (i % 4 != 2)
                         bewegung(p, gelenkeSeite(q).brust, gelenkeSeite(pose((i + 1) % 8)).brust, QPointF(34, -2), 30);
                 }});

    u.push_back({"seitneigung", Gruppe::Entspannung, 12, [](QPainter& p, int i) {
                     auto pose = [](int j) {
                         Pose ruhig = sitzVorn();
                         Pose rechtsHoch = ruhig;
                         // The names follow the side of the lean: for rechtsHoch the viewer's left
                         // arm goes up, and the trunk then leans to the viewer's right. The raised
                         // forearm is at 168 + 10 = 178 degrees, nearly upright.
                         rechtsHoch.armL = ArmVorn{168, -10, false, 1, 1};
                         Pose rechtsNeigen = rechtsHoch;
                         rechtsNeigen.neigung = 20;
                         rechtsNeigen.kopfNeigung = 4;
                         Pose linksHoch = ruhig;
                         linksHoch.armR = ArmVorn{168, -10, false, 1, 1};
                         Pose linksNeigen = linksHoch;
                         linksNeigen.neigung = -20;
                         linksNeigen.kopfNeigung = -4;
                         // Eight keys over twelve frames, so a frame advances two thirds of a key.
                         // Frames 3 and 9 land on the two leaning keys (3 * 8 / 12 = 2 and 9 * 8 /
                         // 12 = 6), so both holds get a frame of their own; a different count
                         // could miss them.
                         return zyklus(
                             {ruhig, rechtsHoch, rechtsNeigen, rechtsHoch, ruhig, linksHoch, linksNeigen, linksHoch}, j,
                             12);
                     };
                     const Pose q = pose(i);
                     zeichneVorn(p, q, sitz);
                     const Pose n = pose((i + 1) % 12);
                     // Where only an arm rises or sinks, neigung is the same in the next frame and
                     // no branch draws anything.
                     if (std::abs(q.neigung) > 19)
                         haltenMarke(p, QPointF(q.neigung > 0 ? 50 : 250, 278), QStringLiteral("10 s"));
                     else if (n.neigung > q.neigung + 0.5)
                         bogenPfeil(p, q.becken, 150, 100, -30);
                     else if (n.neigung < q.neigung - 0.5)
                         bogenPfeil(p, q.becken, 150, 80, 30);
                 }});

    u.push_back({"unterarmdehnen", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     auto pose = [](int j) {
                         Pose brust = sitzSeite();
                         brust.armNah = ArmSeite{24, 120, 10, false};
                         brust.armFern = ArmSeite{28, 116, 10, false};
                         Pose vorn = brust;
                         // The hand's absolute angle is 88 + 2 - 78 = 12 degrees: the arm is
                         // stretched out level while the hand hangs down from the wrist.
                         vorn.armNah = ArmSeite{88, 2, -78, false};
                         vorn.armFern = ArmSeite{86, 2, -78, false};
                         vorn.rundung = 8;
                         vorn.nicken = 4;
                         Pose halb = brust;
                         // The middle key has its own bend: the hand is at 58 + 56 - 40 = 74
                         // degrees, between 154 at the chest and 12 when stretched.
                         halb.armNah = ArmSeite{58, 56, -40, false};
                         halb.armFern = ArmSeite{58, 54, -40, false};
                         halb.rundung = 4;
                         return zyklus({brust, halb, vorn, halb}, j, 8);
                     };
                     seitenBild(p, pose, i, 8, sitz, &Gelenke::hand, QPointF(0, -34), 34,
                                Halt{[](const Pose& q) { return q.armNah.schulter > 87; }, QPointF(250, 278), "15 s"});
                 }});

    u.push_back({"bauchatmung", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     // Breathing in, the belly swells well beyond the dashed line of its
                     // resting front and the hand on it goes with it, while the hand on the
                     // chest stays; breathing out, it sinks back to the line.
                     const auto [b, weiter] = verlauf({0, 0.5, 1, 0.5}, i, 8);
                     Pose q = sitzSeite();
                     q.bauch = b;
                     q.brust = b * 0.1;
                     q.augenZu = 1;
                     // Taken after bauch and brust are set, so the hands are laid on the body's
                     // front as it is in this frame.
                     const Gelenke vorher = gelenkeSeite(q);
                     q.armNah = armAufKoerper(q, true, vorher.bauch + QPointF(0, -10), 30, 4);
                     q.armFern = armAufKoerper(q, false, vorher.brust + QPointF(-2, -12), 40, 10);
                     zeichneSeite(p, q, sitz);
                     // A copy with the belly at rest gives the reference line in any frame,
                     // without going back to frame 0.
                     Pose ruhe = q;
                     ruhe.bauch = 0;
                     const QPointF ruhig = gelenkeSeite(ruhe).bauch;
                     p.setPen(QPen(QColor(0x2f, 0x6c, 0xad, 170), 2, Qt::DashLine, Qt::RoundCap));
                     p.drawLine(ruhig + QPointF(0, -30), ruhig + QPointF(0, 30));
                     // The breath itself: air drawn in at the nose, let out at the mouth,
                     // a little further along on every frame.
                     const Gelenke g = gelenkeSeite(q);
                     p.setPen(QPen(QColor(0x7f, 0xb3, 0xd5), 3, Qt::SolidLine, Qt::RoundCap));
                     // 0, 9, 18, 27 over four frames, then again from 0 when the breath turns at
                     // frame 4.
                     const double schritt = (i % 4) * 9.0;
                     for (int s = 0; s < 3; ++s) {
                         // Subtracting brings the strokes nearer to the face while breathing in,
                         // adding carries them away while breathing out.
                         const double x = g.kopf.x() + 30 + s * 14 + (weiter > b ? -schritt : schritt);
                         const double y = g.kopf.y() + (weiter > b ? 2 : 12) + (s - 1) * 6;
                         p.drawLine(QPointF(x, y), QPointF(x + 8, y));
                     }
                     // These marks name no seconds, so they do not count as a hold and may stand
                     // beside an arrow.
                     if (weiter > b) {
                         pfeil(p, g.bauch + QPointF(16, 8), g.bauch + QPointF(48, 8));
                         haltenMarke(p, QPointF(240, 40), QStringLiteral("ein"));
                     } else {
                         pfeil(p, g.bauch + QPointF(50, 8), g.bauch + QPointF(18, 8));
                         haltenMarke(p, QPointF(240, 40), QStringLiteral("aus"));
                     }
                 }});

    u.push_back({"fuesse", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     // Heels down and toes up, then toes down and heels up: the foot turns
                     // about the heel and then about the ball.
                     auto pose = [](int j) {
                         const double w = zyklus({0, -14, -28, -14, 0, 16, 32, 16}, j, 8);
                         Pose q = sitzSeite();
                         q.armNah = ArmSeite{14, 42, 0, false};
                         for (BeinSeite* b : {&q.beinNah, &q.beinFern}) {
                             // Compares addresses to tell near from far, so the loop has to run
                             // over pointers to the legs of q itself and not over copies.
                             const double x = b == &q.beinNah ? 176 : 168;
                             b->fuss = w;
                             if (w > 0) {
                                 const double r = qDegreesToRadians(w);
                                 // Carries the ankle round a circle of radius 28 about the ball of
                                 // the foot at x + 28, which stays on the ground. At 32 degrees
                                 // the near ankle goes from (176, 282) to about (180.3, 267.2). At
                                 // 0 the formula would give (x, 282) as in the other branch, so
                                 // the foot does not jump.
                                 b->knoechel = QPointF(x + 28 - 28 * std::cos(r), 282 - 28 * std::sin(r));
                             } else {
                                 // With the toes lifted the ankle keeps its place, and fuss alone
                                 // turns the foot.
                                 b->knoechel = QPointF(x, 282);
                             }
                         }
                         return q;
                     };
                     const Pose q = pose(i);
                     zeichneSeite(p, q, sitz);
                     const double n = pose((i + 1) % 8).beinNah.fuss;
                     const QPointF spitze(212, 256);
                     if (n < q.beinNah.fuss - 0.5)
                         pfeil(p, spitze + QPointF(0, 10), spitze + QPointF(0, -28));
                     else if (n > q.beinNah.fuss + 0.5)
                         pfeil(p, spitze + QPointF(-52, -16), spitze + QPointF(-52, -52));
                 }});

    u.push_back({"ausfallschritt", Gruppe::Entspannung, 8, [](QPainter& p, int i) {
                     auto pose = [](int j) {
                         Pose steht = stehSeite();
                         steht.becken = QPointF(140, 164);
                         steht.beinNah = BeinSeite{QPointF(146, 282), 0};
                         steht.beinFern = BeinSeite{QPointF(136, 281), 0};
                         steht.armNah = ArmSeite{-26, 96, 0, false}; // hands on the hips
                         steht.armFern = ArmSeite{-22, 92, 0, false};
                         Pose schritt = steht;
                         schritt.becken = QPointF(142, 172);
                         schritt.beinNah = BeinSeite{QPointF(196, 282), 0};
                         // The far foot goes back to x = 88 with its heel lifted by 38 degrees;
                         // its ankle therefore stands higher than when flat, at 272 instead of
                         // 281.
                         schritt.beinFern = BeinSeite{QPointF(88, 272), 38};
                         Pose tief = schritt;
                         // The feet stay where schritt put them. Only the hip sinks by 14 pixels
                         // and moves 8 forwards, and the knees follow from that. The hold test
                         // reads this height: 186 is above 185, 172 is not.
                         tief.becken = QPointF(150, 186);
                         tief.rundung = -6;
                         return zyklus({steht, schritt, tief, schritt}, j, 8);
                     };
                     seitenBild(p, pose, i, 8, stehen, &Gelenke::hals, QPointF(50, -20), 28,
                                Halt{[](const Pose& q) { return q.becken.y() > 185; }, QPointF(250, 40), "20 s"});
                 }});

    // ---- Augen ----

    u.push_back({"augen", Gruppe::Augen, 8, [](QPainter& p, int i) {
                     const double phi = qDegreesToRadians(90 - i * 45.0); // up first, then clockwise
                     // The gaze counts y downwards like the picture, so the sine is negated: frame
                     // 0 looks up with (0, -1), frame 2 to the right with (1, 0).
                     augenNah(p, QPointF(std::cos(phi), -std::sin(phi)), 0, 0);
                     // A small dial in the corner: where the gaze is on its circle and
                     // which way it goes on.
                     const QPointF uhr(262, 262);
                     p.setPen(QPen(QColor(0xe0, 0x5a, 0x2b), 2, Qt::DashLine));
                     p.setBrush(QColor(255, 255, 255, 170));
                     p.drawEllipse(uhr, 24, 24);
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(0xe0, 0x5a, 0x2b));
                     p.drawEllipse(uhr + QPointF(std::cos(phi), -std::sin(phi)) * 24, 6, 6);
                     // Begins 5 degrees behind the dot and ends at phi - 45, exactly where the dot
                     // is in the next frame.
                     bogenPfeil(p, uhr, 32, qRadiansToDegrees(phi) + 5, -50);
                 }});

    u.push_back({"nahfern", Gruppe::Augen, 6, [](QPainter& p, int i) {
                     // Thumb up before the eyes, gaze at it, past it into the distance,
                     // back at it, and the arm down again.
                     Pose unten = sitzSeite();
                     Pose daumen = unten;
                     daumen.armNah = ArmSeite{76, 30, -70, true};
                     // Stays at 1 for frames 2 to 4, so the arm rests while only the gaze changes
                     // between near and far.
                     const double hoch[] = {0, 0.5, 1, 1, 1, 0.5};
                     const int blick[] = {0, 0, 1, 2, 1, 0}; // none, near, far
                     Pose q = mische(unten, daumen, hoch[i]);
                     // Set after the blend and replaces its value; the head lifts by up to 4
                     // degrees as the arm comes up.
                     q.nicken = -4 * hoch[i];
                     zeichneSeite(p, q, sitz);
                     // The far point: a tree through the window.
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(0xbf, 0xdc, 0xf0));
                     p.drawRect(QRectF(236, 20, 58, 80));
                     p.setBrush(QColor(0x5e, 0x9e, 0x4a));
                     p.drawEllipse(QPointF(265, 60), 16, 18);
                     p.setBrush(QColor(0x7a, 0x4e, 0x2d));
                     p.drawRect(QRectF(262, 74, 6, 20));
                     const Gelenke g = gelenkeSeite(q);
                     const QPointF auge = g.kopf + QPointF(12, -4);
                     // The line of sight comes after the window so that it ends on top of the
                     // tree. Frames 0, 1 and 5 have no gaze target and show the arm's movement
                     // instead.
                     if (blick[i] > 0) {
                         const bool fern = blick[i] == 2;
                         p.setPen(QPen(QColor(0xe0, 0x5a, 0x2b), 3, Qt::DashLine, Qt::RoundCap));
                         p.drawLine(auge, fern ? QPointF(258, 58) : g.hand + QPointF(4, -14));
                         haltenMarke(p, QPointF(fern ? 264 : 200, fern ? 124 : 40),
                                     fern ? QStringLiteral("fern") : QStringLiteral("nah"));
                     } else {
                         // The following pose is blended without the nod, because only its hand is
                         // read.
                         bewegung(p, g.hand, gelenkeSeite(mische(unten, daumen, hoch[(i + 1) % 6])).hand,
                                  QPointF(30, 10));
                     }
                 }});

    u.push_back({"blinzeln", Gruppe::Augen, 6, [](QPainter& p, int i) {
                     const double zu[] = {0, 0.55, 1, 1, 0.5, -0.3}; // below 0: opened wide
                     // Frames 2 and 3 have the same shut lids, so squeezing is what tells them
                     // apart.
                     const double kneifen[] = {0, 0, 0, 1, 0, 0};
                     const QPointF blick[] = {{0, 0}, {0, 0.2}, {0, 0}, {0, 0}, {0, -0.2}, {0, -0.4}};
                     augenNah(p, blick[i], zu[i], kneifen[i]);
                     if (i == 3)
                         haltenMarke(p, QPointF(150, 282), QStringLiteral("3 s"));
                     if (i == 5)
                         haltenMarke(p, QPointF(150, 282), QStringLiteral("weit"));
                 }});

    u.push_back({"palmieren", Gruppe::Augen, 8, [](QPainter& p, int i) {
                     // Rub the palms warm before the chest, lay the cupped hands over the
                     // shut eyes, rest, and lower them again.
                     const QPointF ruhe = gelenkeVorn(sitzVorn(), false).hand;
                     Pose q = sitzVorn();
                     const QPointF reiben(134, 170);
                     // Frames are set one by one here; frame 0 keeps the resting pose unchanged.
                     switch (i) {
                     case 0:
                         break;
                     case 1:
                         // The wrist is at (131, 164) here and at (131, 176) in the next frame, a
                         // rub of 12 pixels.
                         armePaar(q, reiben + QPointF(-3, -6), 200, 1, 1);
                         break;
                     case 2:
                         armePaar(q, reiben + QPointF(-3, 6), 200, 1, 1);
                         break;
                     case 3:
                         // Halfway from the rubbing place to the eyes: (133, 141).
                         armePaar(q, mitte(reiben, QPointF(132, 112), 0.5), 190, 1, 1);
                         break;
                     case 4:
                         // The upper arm is drawn at half its length, as the raised elbows point
                         // towards the viewer.
                         armePaar(q, QPointF(132, 108), 186, 0.5, 1, true);
                         q.augenZu = 1;
                         break;
                     case 5:
                         armePaar(q, QPointF(132, 106), 186, 0.5, 1, true);
                         q.augenZu = 1;
                         // The arms are solved before the hip drops by 2 pixels, so their angles
                         // belong to the higher body and the hands sink along with it.
                         q.becken.ry() += 2;
                         break;
                     case 6:
                         armePaar(q, QPointF(126, 132), 190, 1, 1);
                         q.augenZu = 0.5;
                         break;
                     default:
                         // A little over halfway from the wrist of frame 6 down to the resting
                         // place, which leaves the rest of the way to the step back to frame 0.
                         armePaar(q, mitte(QPointF(126, 132), ruhe, 0.55), 150, 1, 1);
                         break;
                     }
                     zeichneVorn(p, q, sitz);
                     if (i == 1 || i == 2) {
                         // r swaps the arrows between the two rubbing frames: in frame 1 the right
                         // one runs from 156 down to 184 and the left one up, in frame 2 the other
                         // way round.
                         const double r = i == 1 ? 1 : -1;
                         pfeil(p, QPointF(196, 170 - 14 * r), QPointF(196, 170 + 14 * r));
                         pfeil(p, QPointF(104, 170 + 14 * r), QPointF(104, 170 - 14 * r));
                     }
                     if (i == 3)
                         pfeil(p, QPointF(80, 170), QPointF(80, 120));
                     if (i == 5)
                         haltenMarke(p, QPointF(250, 278), QStringLiteral("20 s"));
                 }});

    return u;
}

// Colour handed to leinwand as the upper one; a new group needs a case here and in farbeUnten.
QColor farbeOben(Gruppe g)
{
    switch (g) {
    case Gruppe::Kraeftigung:
        return {0xff, 0xf4, 0xe3};
    case Gruppe::Entspannung:
        return {0xea, 0xf7, 0xee};
    case Gruppe::Augen:
        return {0xe8, 0xf1, 0xfb};
    }
    // Reached only by a value outside the enumerators. Without a default branch, compilers can
    // warn when a new group has no case.
    return Qt::white;
}

QColor farbeUnten(Gruppe g)
{
    switch (g) {
    case Gruppe::Kraeftigung:
        return {0xfc, 0xe3, 0xc4};
    case Gruppe::Entspannung:
        return {0xd2, 0xec, 0xdc};
    case Gruppe::Augen:
        return {0xd0, 0xe2, 0xf5};
    }
    return Qt::white;
}

} // namespace

const std::vector<Uebung>& uebungen()
{
    // Built on the first call and kept until the program ends, so references and pointers to
    // entries stay valid; later calls return the same table.
    static const std::vector<Uebung> alle = baue();
    return alle;
}

// i counts from 0 and must be below u.bilder: it goes unchecked to the painting function, which
// may use it as an index.
QImage zeichneBild(const Uebung& u, int i)
{
    QImage bild = leinwand(farbeOben(u.gruppe), farbeUnten(u.gruppe));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    u.zeichne(p, i);
    return bild;
}

QImage kontaktbogen(const Uebung& u)
{
    constexpr int kKachel = kSeite / 2;
    // 6 pixels of margin around tiles of 150: eight frames make 8 * 156 + 6 = 1254 pixels in
    // width. The 40 extra pixels of height hold the caption above and a border below.
    QImage bogen(u.bilder * (kKachel + 6) + 6, kKachel + 40, QImage::Format_RGB32);
    bogen.fill(Qt::white);
    QPainter p(&bogen);
    // The frames are shrunk to half their size, and without this hint thin lines would break up.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    p.setFont(f);
    for (int i = 0; i < u.bilder; ++i) {
        // Tile 1 begins at 6 + 156 = 162. The 22 pixels above leave room for the caption, which
        // takes y 4 to 20.
        const QRect ziel(6 + i * (kKachel + 6), 22, kKachel, kKachel);
        p.drawImage(ziel, zeichneBild(u, i));
        p.setPen(Qt::black);
        // Counts from 1 like the files that main writes, so a caption names the matching file.
        p.drawText(QRect(ziel.x(), 4, kKachel, 16), Qt::AlignCenter,
                   QStringLiteral("%1%2").arg(QLatin1String(u.name)).arg(i + 1));
    }
    return bogen;
}

} // namespace uebungsbilder
