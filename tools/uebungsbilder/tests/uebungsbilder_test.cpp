// The exercise frames as the generator draws them: each animation has 6 to
// 12 frames, every step to the next frame (the last one leads back to the
// first) visibly moves without jumping, and the shipped catalogue names
// exactly the frames the generator writes.
#include "../figur.h"
#include "../uebungen.h"

#include "exercises/katalog.h"
#include "platform/profile.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace uebung;

namespace {

using uebungsbilder::Uebung;

// Share of pixels whose colour changed by more than a faint shade.
double geaendert(const QImage& a, const QImage& b)
{
    int anders = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            anders += d > 40;
        }
    }
    return static_cast<double>(anders) / (a.width() * a.height());
}

TEST(Uebungsbilder, NachbarnUnterscheidenSichOhneSprung)
{
    // At least 0.4 % of the picture (360 pixels of 300 x 300) must change
    // from one frame to the next, or the user sees a frame stand still;
    // more than a third means the figure jumps instead of moving.
    constexpr double kMindestens = 0.004;
    constexpr double kHoechstens = 0.34;
    QSet<QString> namen;
    for (const Uebung& u : uebungsbilder::uebungen()) {
        SCOPED_TRACE(u.name);
        EXPECT_FALSE(namen.contains(QLatin1String(u.name)));
        namen.insert(QLatin1String(u.name));
        EXPECT_GE(u.bilder, 6);
        EXPECT_LE(u.bilder, 12);
        std::vector<QImage> bilder;
        for (int i = 0; i < u.bilder; ++i)
            bilder.push_back(uebungsbilder::zeichneBild(u, i));
        for (int i = 0; i < u.bilder; ++i) {
            SCOPED_TRACE(i + 1);
            const double anteil = geaendert(bilder[i], bilder[(i + 1) % u.bilder]);
            EXPECT_GE(anteil, kMindestens);
            EXPECT_LE(anteil, kHoechstens);
        }
    }
}

TEST(Uebungsbilder, HaltebildZeigtKeinenRueckweg)
{
    // A frame that says how many seconds to hold is the held position: a
    // movement arrow there points at the way back before the hold is done.
    const QRegularExpression sekunden(QStringLiteral("^\\d+ s$"));
    int haltebilder = 0;
    for (const Uebung& u : uebungsbilder::uebungen()) {
        for (int i = 0; i < u.bilder; ++i) {
            uebungsbilder::Ueberlagerungen gesagt;
            {
                uebungsbilder::UeberlagerungenMitschreiben mitschrift(gesagt);
                uebungsbilder::zeichneBild(u, i);
            }
            if (gesagt.marken.filter(sekunden).isEmpty())
                continue;
            ++haltebilder;
            EXPECT_EQ(gesagt.pfeile, 0) << u.name << (i + 1) << " holds and shows a movement arrow";
        }
    }
    EXPECT_GT(haltebilder, 0) << "no frame says how long to hold";
}

TEST(Uebungsbilder, KatalogNenntGenauDieGezeichnetenBilder)
{
    platform::FileProfileStore store;
    UebungsKatalog k(store, QStringLiteral(ZEB_SHIPPED_CATALOGUE));
    const GruppenScan scan = k.scanneGruppen();
    ASSERT_TRUE(scan.katalogGefunden);
    QSet<QString> benutzt;
    for (const QString& gruppe : scan.gruppen) {
        for (int nr = 1; nr <= k.anzahl(gruppe); ++nr) {
            SCOPED_TRACE(qPrintable(gruppe + QString::number(nr)));
            const QStringList liste = k.bildNamen(gruppe, nr);
            ASSERT_FALSE(liste.isEmpty());
            const Uebung* treffer = nullptr;
            for (const Uebung& u : uebungsbilder::uebungen())
                if (liste.first() == QLatin1String(u.name) + QLatin1Char('1'))
                    treffer = &u;
            ASSERT_NE(treffer, nullptr) << qPrintable(liste.first());
            QStringList erwartet;
            for (int i = 1; i <= treffer->bilder; ++i)
                erwartet << QLatin1String(treffer->name) + QString::number(i);
            EXPECT_EQ(liste, erwartet);
            benutzt.insert(QLatin1String(treffer->name));
        }
    }
    for (const Uebung& u : uebungsbilder::uebungen())
        EXPECT_TRUE(benutzt.contains(QLatin1String(u.name))) << u.name << " is drawn but no exercise shows it";
}

} // namespace
