// The program's whole wiring on stand-in services: a reminder opens from the
// event loop after the dispatcher returned, and the end of the session ends
// the program wherever it stands.
#include "app/verdrahtung.h"
#include "dialogs/testing/ersatzdienste.h"
#include "platform/gui/testing/frischeanwendung.h"
#include "platform/gui/testing/modalscript.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dialoge;
using namespace monitor;

using app::Verdrahtung;
using dialoge::testing::Ersatzdienste;
using dialoge::testing::g_hook;
using dialoge::testing::hookEntfernen;
using dialoge::testing::HookProtokoll;
using dialoge::testing::hookSetzen;
using platform::MessageAnswer;
using platform::MessageKind;
using platform::testing::ModalScript;

namespace {

const QString kIni = Ersatzdienste::kIni;

// The reminder opens from the event loop after the dispatcher returned;
// while it stands open the timer stays stopped; its close starts it again.
TEST(Verdrahtung, AReminderOpensAfterTheDispatcherReturned)
{
    Ersatzdienste t;
    t.anzeige.setColourBits(24);
    t.profile.setFileBytes(kIni, QByteArray("[User]\r\nShowInfo=-\r\nAktivStart=+\r\nName=Erika\r\n"));
    Verdrahtung programm(t.dienste());
    programm.starten();
    Monitor& monitor = programm.monitor();
    ASSERT_TRUE(monitor.mainTimerEnabled());
    auto* mainTimer = programm.hauptfenster().findChild<QTimer*>(QStringLiteral("MainTimer"));
    ASSERT_NE(mainTimer, nullptr);

    bool offenGesehen = false;
    ModalScript skript;
    skript.then([&](QWidget* w) {
        offenGesehen = true;
        EXPECT_EQ(w->objectName(), QStringLiteral("PauseForm"));
        EXPECT_FALSE(mainTimer->isActive());
        EXPECT_TRUE(programm.zustand().EventAktiv);
        static_cast<QDialog*>(w)->reject();
    });
    t.uhr.advanceMs(61000); // out of the start minute, in which no reminder comes
    monitor.MainTimerTimer();
    monitor.StarteEvent(ekPause);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog inside the dispatcher's call";
    EXPECT_TRUE(monitor.erinnerungOffen());
    EXPECT_FALSE(mainTimer->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return offenGesehen && !monitor.erinnerungOffen(); }, 5000));
    EXPECT_FALSE(programm.zustand().EventAktiv);
    EXPECT_TRUE(mainTimer->isActive());
    EXPECT_EQ(skript.pending(), 0);
}

// A message box that runs a nested loop, as the real one does, until the
// program is told to quit; beiAnzeige runs inside that loop.
class SchleifenMeldung final : public platform::MessageBox {
public:
    std::function<void()> beiAnzeige;
    QStringList texte;
    MessageAnswer show(MessageKind, const QString&, const QString& text, platform::MessageButtons) override
    {
        texte << text;
        if (!beiAnzeige)
            return MessageAnswer::Ok; // answered at once
        QEventLoop schleife;
        QTimer::singleShot(0, &schleife, [this] {
            if (beiAnzeige)
                beiAnzeige();
        });
        // Only so that a broken build cannot hang the test.
        QTimer::singleShot(3000, &schleife, [&schleife] { schleife.exit(1); });
        schleife.exec();
        return MessageAnswer::Ok;
    }
};

int eintraege(const QString& ini)
{
    return static_cast<int>(ini.split(QLatin1Char('\n')).filter(QStringLiteral("=")).size());
}

TEST(Verdrahtung, SessionEndInANestedLoopEndsTheProgram)
{
    struct Fall {
        const char* name;
        const char* ini;
        bool imKasten;  // the session ends in the first message box
        bool imFenster; // ... in the first dialog window
        // What opens from the main loop (nothing: the start-up itself).
        std::function<void(Verdrahtung&, Ersatzdienste&)> dialog;
        bool timerAus; // a reminder switches the timer back on as it closes
    };
    const char* ruhig = "[User]\r\nShowInfo=-\r\nName=Erika\r\n";
    const Fall faelle[] = {
        {"start-up box of a bad settings value", "[User]\r\nShowInfo=-\r\nName=Erika\r\n[Grenzen]\r\nMaxKlicks=abc\r\n",
         true, false, nullptr, true},
        {"first welcome page", "[User]\r\nName=Erika\r\n", false, true, nullptr, true},
        {"personal data dialog", ruhig, false, true,
         [](Verdrahtung& p, Ersatzdienste&) { p.hauptfenster().SBPerson->click(); }, true},
        {"exercise dialog", ruhig, false, true,
         [](Verdrahtung& p, Ersatzdienste&) { p.hauptfenster().SBUebungen->click(); }, true},
        {"the quit question", ruhig, true, false,
         [](Verdrahtung& p, Ersatzdienste&) { p.hauptfenster().SpeedButton1->click(); }, true},
        {"pause reminder", ruhig, false, true,
         [](Verdrahtung& p, Ersatzdienste& t) {
             // Out of the start minute, in which no reminder comes.
             t.uhr.advanceMs(61000);
             p.monitor().MainTimerTimer();
             p.monitor().StarteEvent(ekPause);
         },
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::testing::frischeAnwendung(); // the row before ended the program
        Ersatzdienste t;
        g_hook = HookProtokoll{};
        t.anzeige.setColourBits(24);
        t.profile.setFileBytes(kIni, QByteArray(f.ini));
        SchleifenMeldung box;
        Verdrahtung programm(t.dienste(hookSetzen, hookEntfernen, &box));
        TMainForm& form = programm.hauptfenster();
        if (f.imKasten)
            box.beiAnzeige = [&form] { form.sitzungsEnde(); };
        ModalScript skript;
        if (f.imFenster)
            skript.then([&form](QWidget*) { form.sitzungsEnde(); });
        if (f.dialog)
            QTimer::singleShot(0, &form, [&programm, &f, &t] { f.dialog(programm, t); });

        QTimer wachhund;
        wachhund.setSingleShot(true);
        QObject::connect(&wachhund, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        QElapsedTimer uhr;
        uhr.start();
        programm.starten();
        wachhund.start(3000);
        const int status = programm.laufen();
        EXPECT_EQ(status, 0) << "99: still running after the session end";
        EXPECT_LT(uhr.elapsed(), 2000);
        EXPECT_EQ(skript.pending(), 0);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(g_hook.entfernt, g_hook.gesetzt) << "no hook left behind";
        if (f.timerAus) {
            EXPECT_FALSE(programm.monitor().mainTimerEnabled());
        }
        const QString ini = QString::fromUtf8(t.profile.fileBytes(kIni));
        EXPECT_EQ(eintraege(ini), 19) << ini.toStdString();
        EXPECT_TRUE(ini.contains(QStringLiteral("Name=Erika")));
        if (!f.dialog) {
            EXPECT_EQ(box.texte.size(), f.imKasten ? 1 : 0) << "no box after the end";
        }
    }
}

} // namespace
