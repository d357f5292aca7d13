// The help as the build lays it out beside the program: every topic the
// program opens shows the picture of its window, no picture the file names
// is missing, and a screenshot of each is kept in the build's screenshots
// folder to be looked at.
#include "platform/gui/helpfile.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/helpwindow.h"
#include "platform/testing/fakeservices.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kHilfe = QStringLiteral(ZEB_BUILT_HELP);

TEST(Hilfebilder, JedesFensterThemaZeigtSeinBild)
{
    ASSERT_TRUE(QFileInfo::exists(kHilfe)) << "the build lays out the help file";
    QDir().mkpath(QStringLiteral(ZEB_SCREENSHOTS));
    platform::testing::FakeMessageBox meldungen;
    for (int kontext : {100, 210, 215, 225, 235, 245}) {
        SCOPED_TRACE(kontext);
        platform::DesktopHelpViewer(&meldungen).showContext(kHilfe, kontext);
        platform::HelpWindow* fenster = platform::DesktopHelpViewer::window();
        ASSERT_NE(fenster, nullptr);
        fenster->resize(760, 900);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        EXPECT_EQ(fenster->currentContext(), kontext);
        EXPECT_FALSE(fenster->shownImages().isEmpty());
        EXPECT_TRUE(fenster->missingImages().isEmpty()) << fenster->missingImages().join(' ').toStdString();
        EXPECT_TRUE(fenster->grab().save(QStringLiteral(ZEB_SCREENSHOTS "/hilfe-%1.png").arg(kontext)));
        fenster->close();
        delete fenster;
    }
    EXPECT_TRUE(meldungen.shown().isEmpty());
}

TEST(Hilfebilder, KeinBildDerHilfedateiFehlt)
{
    const platform::HelpFileLoad load = platform::loadHelpFile(kHilfe);
    ASSERT_EQ(load.status, platform::HelpFileStatus::Ok);
    const QDir ordner = QFileInfo(kHilfe).absoluteDir();
    int bilder = 0;
    for (const platform::HelpTopic& thema : load.document.topics)
        for (const platform::HelpParagraph& absatz : thema.paragraphs)
            if (!absatz.image.isEmpty()) {
                ++bilder;
                EXPECT_FALSE(QImage(ordner.filePath(absatz.image)).isNull()) << absatz.image.toStdString();
            }
    EXPECT_GE(bilder, 5);
}

} // namespace
