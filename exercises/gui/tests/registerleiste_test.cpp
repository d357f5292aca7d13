// The tab row of the exercise dialog: choosing by mouse and keyboard, the
// current tab always in view, paging with the arrows when the row overflows.
#include "exercises/gui/registerleiste.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace uebung;

namespace {

// Counts from 0 and puts a space on either side: namen(2) gives " Gruppe 0 " and " Gruppe 1 ",
// namen(0) an empty list.
QStringList namen(int anzahl)
{
    QStringList l;
    for (int i = 0; i < anzahl; ++i)
        l << QStringLiteral(" Gruppe %1 ").arg(i);
    return l;
}

// The window owns the tab row as its parent and must be declared first, because the row's
// initialiser takes its address.
struct Leiste {
    QWidget fenster;
    Registerleiste* leiste = new Registerleiste(&fenster);
    explicit Leiste(int anzahl)
    {
        fenster.resize(640, 60);
        leiste->setGeometry(10, 10, 605, 26);
        leiste->setzeRegister(namen(anzahl));
        // A child widget reports itself visible only once its window is shown, and the checks on
        // the arrows rely on that.
        fenster.show();
    }
    // A tab counts as in view only if its right edge stays clear of the last 36 pixels: with a
    // width of 605 it must lie below 569. An empty rectangle counts as out of view.
    bool sichtbar(int index) const
    {
        const QRect r = leiste->tabRect(index);
        return !r.isEmpty() && r.right() < leiste->width() - 36;
    }
    QToolButton* pfeil(const char* name) const { return leiste->findChild<QToolButton*>(QLatin1String(name)); }
};

TEST(Registerleiste, WahlMitMausUndTastatur)
{
    struct Fall {
        const char* name;
        int anzahl;
        std::function<void(Leiste&)> aktion;
        int aktuell;
        int wechsel; // currentChanged signals
    };
    const std::vector<Fall> faelle = {
        {"the first tab is current", 3, [](Leiste&) {}, 0, 0},
        {"a click on the second tab", 3,
         [](Leiste& l) { QTest::mouseClick(l.leiste, Qt::LeftButton, {}, l.leiste->tabRect(1).center()); }, 1, 1},
        {"a right click chooses nothing", 3,
         [](Leiste& l) { QTest::mouseClick(l.leiste, Qt::RightButton, {}, l.leiste->tabRect(2).center()); }, 0, 0},
        {"a click beside the last tab chooses nothing", 3,
         [](Leiste& l) { QTest::mouseClick(l.leiste, Qt::LeftButton, {}, QPoint(590, 10)); }, 0, 0},
        {"right arrow key", 3, [](Leiste& l) { QTest::keyClick(l.leiste, Qt::Key_Right); }, 1, 1},
        {"left arrow key at the first tab stays", 3, [](Leiste& l) { QTest::keyClick(l.leiste, Qt::Key_Left); }, 0, 0},
        {"End goes to the last tab", 500, [](Leiste& l) { QTest::keyClick(l.leiste, Qt::Key_End); }, 499, 1},
        {"End, then Home", 500,
         [](Leiste& l) {
             QTest::keyClick(l.leiste, Qt::Key_End);
             QTest::keyClick(l.leiste, Qt::Key_Home);
         },
         0, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Leiste l(f.anzahl);
        // Attached after the constructor has filled the row, so signals from setting up the tabs
        // are not counted. End then Home gives two changes, 0 to 499 and back.
        QSignalSpy wechsel(l.leiste, &Registerleiste::currentChanged);
        f.aktion(l);
        EXPECT_EQ(l.leiste->currentIndex(), f.aktuell);
        EXPECT_EQ(wechsel.size(), f.wechsel);
        EXPECT_TRUE(l.sichtbar(f.aktuell)) << "the current tab is in view";
    }
}

TEST(Registerleiste, PfeileNurWennDieReiheUeberlaeuft)
{
    Leiste wenige(3);
    EXPECT_FALSE(wenige.pfeil("RegisterRechts")->isVisible());
    Leiste viele(200);
    QToolButton* rechts = viele.pfeil("RegisterRechts");
    QToolButton* links = viele.pfeil("RegisterLinks");
    ASSERT_TRUE(rechts->isVisible());
    EXPECT_FALSE(links->isEnabled()) << "nothing to the left of the first tab";
    // Each click moves the row by one tab, so two clicks leave tab 2 in front while tab 0 stays
    // current.
    rechts->click();
    rechts->click();
    EXPECT_EQ(viele.leiste->ersterSichtbarer(), 2);
    EXPECT_EQ(viele.leiste->currentIndex(), 0) << "paging chooses nothing";
    // tabRect and tabAt must agree once the row has been moved, or a click would choose a
    // different tab from the one drawn there.
    EXPECT_EQ(viele.leiste->tabAt(viele.leiste->tabRect(2).center()), 2);
    links->click();
    EXPECT_EQ(viele.leiste->ersterSichtbarer(), 1);
    // Tab 0 is still the current one, so the index does not change here; the row must scroll back
    // all the same.
    viele.leiste->setCurrentIndex(0);
    EXPECT_EQ(viele.leiste->ersterSichtbarer(), 0) << "choosing a tab out of view brings it in";
    viele.leiste->setCurrentIndex(150);
    EXPECT_TRUE(viele.sichtbar(150));
    // Together with the line before, this puts the first visible tab between 141 and 150: the row
    // moves far enough to show the tab, but keeps it near the front.
    EXPECT_GT(viele.leiste->ersterSichtbarer(), 140);
}

TEST(Registerleiste, OhneRegister)
{
    // Without tabs, -1 means both no current tab and no tab under the point, and neither key nor
    // click may change that.
    Leiste l(0);
    EXPECT_EQ(l.leiste->currentIndex(), -1);
    QTest::keyClick(l.leiste, Qt::Key_Right);
    QTest::mouseClick(l.leiste, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(l.leiste->currentIndex(), -1);
    EXPECT_EQ(l.leiste->tabAt(QPoint(20, 10)), -1);
}

} // namespace
