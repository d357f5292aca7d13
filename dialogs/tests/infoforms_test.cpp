// The welcome pages: ShowInfo through both pages, the help button, Esc.
#include "dialogs/infoforms.h"
#include "platform/testing/fakeservices.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace dialoge;

namespace {

// Follows one value through both pages: it goes in as vorher, presets the box on page two, may be
// switched there, and comes back as the result.
TEST(InfoForms, ShowInfoIsTheCheckBoxOfThesecondPage)
{
    struct Fall {
        const char* name;
        bool vorher;
        bool umschalten;
        bool nachher;
    };
    const Fall faelle[] = {
        {"kept on", true, false, true},
        {"cleared by the user", true, true, false},
        {"kept off (opened from SBHilfe)", false, false, false},
        {"ticked again", false, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::testing::FakeHelpViewer hilfe;
        QString titel1;
        QString titel2;
        // Starts as the opposite of what is expected, so the check below fails if the step for the
        // second page did not run.
        bool voreingestellt = !f.vorher;
        // The steps must be queued before ShowInfoDialoge, which returns after both pages have
        // been closed; the script does the clicking meanwhile.
        ModalScript skript;
        skript
            .then([&](QWidget* w) {
                titel1 = w->windowTitle();
                klicke(w, "Button1");
            })
            .then([&](QWidget* w) {
                titel2 = w->windowTitle();
                auto* box = w->findChild<QCheckBox*>(QStringLiteral("CBShowInfo"));
                // Read before the click, since it is to show what the page was opened with.
                voreingestellt = box->isChecked();
                if (f.umschalten)
                    box->click();
                klicke(w, "BitBtn1");
            });
        const bool ergebnis = ShowInfoDialoge(f.vorher, DialogHilfe{hilfe, QString()}, nullptr);
        EXPECT_EQ(ergebnis, f.nachher);
        EXPECT_EQ(voreingestellt, f.vorher);
        EXPECT_EQ(titel1.toStdString(), "Willkommen zu");
        EXPECT_EQ(titel2.toStdString(), "Willkommen zu \"Z.E.B. - Lockerhand\" - Teil 2");
        // Both steps were used up, and no further dialog asked for one.
        EXPECT_EQ(skript.pending(), 0);
        EXPECT_EQ(skript.unexpected(), 0);
    }
}

// A plain QDialog rejects itself on Esc, so the pages have to hold the key back; they are left
// through their buttons.
TEST(InfoForms, EscDoesNotCloseAndTheHelpButtonKeepsThePageOpen)
{
    platform::testing::FakeHelpViewer hilfe;
    DialogHilfe dh{hilfe, QStringLiteral("/x/ZEB_LOHA.HLP")};

    TInfoForm1 seite1(dh);
    seite1.show();
    QTest::keyClick(&seite1, Qt::Key_Escape);
    EXPECT_TRUE(seite1.isVisible());

    TInfoForm2 seite2(dh);
    // Cleared first, so that a help button that ticked the box would be noticed.
    seite2.CBShowInfo->setChecked(false);
    seite2.show();
    QTest::keyClick(&seite2, Qt::Key_Escape);
    EXPECT_TRUE(seite2.isVisible());
    seite2.BHilfe->click();
    EXPECT_TRUE(seite2.isVisible());
    EXPECT_FALSE(seite2.CBShowInfo->isChecked());
    // One click makes one request; the ASSERT also keeps front() from an empty list.
    ASSERT_EQ(hilfe.requests().size(), 1);
    EXPECT_EQ(hilfe.requests().front().context, 100);
}

} // namespace
