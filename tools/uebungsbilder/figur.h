#pragma once
// A jointed figure for the exercise pictures: trunk, neck, head, arms and
// legs as segments joined at drawn joints, posed by joint angles, seen from
// the side (facing right), from the front or from behind, plus close-ups of
// a hand, a wrist, the forearms and the eyes. It draws one pose; which poses make an
// exercise is the business of uebungen.h.

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QStringList>

namespace uebungsbilder {

constexpr int kSeite = 300;

enum class Ansicht { Seite, Vorn };

// Arm seen from the side: absolute angles from hanging straight down,
// positive towards the front (90 points forward, 180 straight up).
struct ArmSeite {
    double schulter = 4;
    double ellbogen = 6; // added to the upper arm's angle
    double hand = 0;     // added to the forearm's angle
    bool faust = false;
    double unter = 1; // shortens the forearm where it points across the body
};

// Leg seen from the side: where the ankle stands; the knee follows (it
// always bends forwards). fuss is the foot's tilt, positive lifts the heel.
struct BeinSeite {
    QPointF knoechel{150, 282};
    double fuss = 0;
};

// Arm seen from the front: upper arm from hanging (0) outwards (90 is
// sideways, 180 straight up); the forearm's angle is the upper arm's minus
// ellbogen, so a positive bend brings the hand towards the middle.
// ober and unter shorten a segment that points at the viewer.
struct ArmVorn {
    double schulter = 8;
    double ellbogen = 8;
    bool faust = false;
    double ober = 1;
    double unter = 1;
    double hand = 0;   // the hand's angle is the forearm's minus this
    bool hohl = false; // a cupped hand, as laid over an eye
};

struct Pose {
    // Where the hip joint is (both views).
    QPointF becken{110, 198};
    // Side view.
    double rumpf = 0;   // forward lean of the lower back, degrees
    double rundung = 0; // extra bend of the upper back; negative lifts the chest
    double nicken = 0;  // head nod, positive brings the chin down
    double kinn = 0;    // head pushed forward (+) or back (-) in pixels
    QPointF schulterVersatz{0, 0};
    ArmSeite armNah, armFern;
    BeinSeite beinNah, beinFern;
    double bauch = 0; // 0..1 belly out (breathing)
    double brust = 0; // 0..1 chest up (breathing)
    // Front view.
    double neigung = 0;     // trunk leans towards the viewer's right (+)
    double kopfNeigung = 0; // head tilts towards the viewer's right (+)
    double kopfDrehung = 0; // -1 .. 1, face turned towards the viewer's left .. right (1 is a profile)
    double schulterHubL = 0, schulterHubR = 0;
    ArmVorn armL, armR;         // viewer's left and right
    double beinAbspreizenR = 0; // standing: viewer's right leg out, degrees
    bool stehend = false;
    // Back view (the front view's skeleton, the figure's left on the viewer's
    // left): the shoulder blades 0 apart .. 1 drawn together; armL and armR
    // are the upper arms, the forearms point away from the viewer.
    double schulterblaetter = 0;
    // Face.
    double augenZu = 0;      // 0 open .. 1 shut
    double augenKneifen = 0; // shut tight
    QPointF blick{0, 0};     // -1..1 in both directions
};

// The scene around the figure.
struct Szene {
    bool stuhl = true;
    bool tisch = false;
    bool tischLinks = false; // front view: a desk corner at the viewer's left
};

QImage leinwand(QColor oben, QColor unten);

void zeichneSeite(QPainter& p, const Pose& pose, const Szene& szene);
void zeichneVorn(QPainter& p, const Pose& pose, const Szene& szene);
// From behind, on the chair without its back rest when szene.stuhl (the
// back rest would hide the back).
void zeichneHinten(QPainter& p, const Pose& pose, const Szene& szene);

// Close-ups. Hand seen from the palm side: beugung 0 stretched .. 1 fist,
// spreizung 0 closed .. 1 spread.
void handNah(QPainter& p, double beugung, double spreizung);
// Forearm on the desk, hand beyond its edge; winkel negative lifts the hand.
void handgelenkNah(QPainter& p, double winkel);
// Both forearms seen from above, turned by drehung degrees: 0 palms down,
// 180 palms up.
void unterarmeNah(QPainter& p, double drehung);
// Eyes and brows; blick -1..1, lids 0 open .. 1 shut, below 0 wide open.
void augenNah(QPainter& p, QPointF blick, double zu, double kneifen);

// Overlays.
void pfeil(QPainter& p, QPointF von, QPointF nach);
// Arc arrow around mitte, from start over spanne degrees (counter-clockwise
// positive, 0 = east).
void bogenPfeil(QPainter& p, QPointF mitte, double radius, double start, double spanne);
void kraftStriche(QPainter& p, QPointF mitte, double breite = 26);
void haltenMarke(QPainter& p, QPointF ort, const QString& text);
// Head and shoulders seen from above in a small inset, the viewer below:
// drehung as Pose::kopfDrehung.
void kopfVonOben(QPainter& p, QPointF mitte, double drehung);

// What the overlays of the frames drawn meanwhile said: how many movement
// arrows, and the texts of the marks. For tests of what a frame tells.
struct Ueberlagerungen {
    int pfeile = 0;
    QStringList marken;
};
class UeberlagerungenMitschreiben {
public:
    explicit UeberlagerungenMitschreiben(Ueberlagerungen& ziel);
    ~UeberlagerungenMitschreiben();
    UeberlagerungenMitschreiben(const UeberlagerungenMitschreiben&) = delete;
    UeberlagerungenMitschreiben& operator=(const UeberlagerungenMitschreiben&) = delete;

private:
    Ueberlagerungen* m_vorher;
};

// Joint positions the overlays aim at.
struct Gelenke {
    QPointF schulter, ellbogen, hand, knie, knoechel, kopf, hals;
    QPointF bauch, brust; // side view: the front of belly and chest
};
Gelenke gelenkeSeite(const Pose& pose, bool nah = true);
Gelenke gelenkeVorn(const Pose& pose, bool rechts);

Pose mische(const Pose& a, const Pose& b, double t);

// Front view: the arm of pose whose wrist reaches hand, the elbow bent
// outwards; ober and unter as in ArmVorn.
ArmVorn armZu(const Pose& pose, bool rechts, QPointF hand, double ober = 1, double unter = 1);
// Side view: the near or far arm of pose whose wrist reaches hand, the
// elbow bent as an elbow bends; the hand points at handWinkel (absolute, as
// ArmSeite's angles).
ArmSeite armSeiteZu(const Pose& pose, bool nah, QPointF hand, double handWinkel, bool faust = false);
// Side view: a hand laid on the body, nearer than a bent arm reaches in
// the picture: the upper arm hangs at oberarm degrees and the forearm,
// pointing across the body, reaches the hand shortened.
ArmSeite armAufKoerper(const Pose& pose, bool nah, QPointF hand, double handWinkel, double oberarm);

} // namespace uebungsbilder
