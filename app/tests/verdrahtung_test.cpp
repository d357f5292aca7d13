// The program's whole wiring on stand-in services: a reminder opens from the
// event loop after the dispatcher returned, the end of the session ends the
// program wherever it stands, and the history keeps each key in the minute
// the monitor counted it in.
#include "app/verdrahtung.h"
#include "dialogs/testing/ersatzdienste.h"
#include "platform/gui/testing/frischeanwendung.h"
#include "platform/gui/testing/modalscript.h"
#include "platform/messagequeue.h"
#include "verlauf/abfragen.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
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

// Keys the input reader handed over for the next tick to take, as it does
// while the user keeps typing.
int g_wartendeTasten = 0;

void wartendeTastenAbholen()
{
    for (; g_wartendeTasten > 0; --g_wartendeTasten)
        platform::postMessage(g_hook.fenster, g_hook.nachricht, ikTaste, 0);
}

// Keys typed in the last second of a minute are taken at the first tick of
// the next one. The monitor counts them in the minute (hour, day) they were
// typed in; the history must too, or an hour's figure and the day's export
// differ from the activity line.
TEST(Verdrahtung, KeysTakenAtTheMinutesTurnStayInTheirMinute)
{
    struct Fall {
        const char* name;
        QDateTime letzterTick; // the last tick before the turn
    };
    const QDate tag(2024, 3, 5);
    const Fall faelle[] = {
        {"within the hour", QDateTime(tag, QTime(9, 29, 59, 600))},
        {"at the hour's turn", QDateTime(tag, QTime(9, 59, 59, 600))},
        {"at midnight", QDateTime(tag, QTime(23, 59, 59, 600))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        Ersatzdienste t;
        g_hook = HookProtokoll{};
        t.uhr.set(f.letzterTick.addSecs(-20));
        t.profile.setFileBytes(kIni, QByteArray("[User]\r\nShowInfo=-\r\nAktivStart=+\r\nName=Erika\r\n"));
        dialoge::HauptprogrammDienste dienste = t.dienste();
        dienste.eingabeAbholen = wartendeTastenAbholen;
        Verdrahtung programm(dienste, {.verlaufsDatei = ordner.filePath(QStringLiteral("verlauf.sqlite"))});
        programm.starten();
        programm.verlauf().oeffnen();
        auto* mainTimer = programm.hauptfenster().findChild<QTimer*>(QStringLiteral("MainTimer"));
        ASSERT_NE(mainTimer, nullptr);

        t.uhr.set(f.letzterTick);
        ASSERT_TRUE(QMetaObject::invokeMethod(mainTimer, "timeout"));
        g_wartendeTasten = 5;
        t.uhr.advanceMs(1000);
        ASSERT_TRUE(QMetaObject::invokeMethod(mainTimer, "timeout"));
        ASSERT_EQ(g_wartendeTasten, 0) << "the tick took the waiting keys";
        programm.verlauf().schreibenJetzt();

        const verlauf::Abfragen abfragen(programm.verlauf().datei());
        const std::vector<verlauf::Minutenzeile> minuten = abfragen.minuten(tag, tag.addDays(1));
        ASSERT_EQ(minuten.size(), 1u);
        EXPECT_EQ(minuten[0].minute, f.letzterTick.toSecsSinceEpoch() / 60)
            << "kept at " << QDateTime::fromSecsSinceEpoch(minuten[0].minute * 60).toString().toStdString();
        EXPECT_EQ(minuten[0].tasten, 5);
        EXPECT_EQ(abfragen.tage(tag, tag)[0].tasten, 5) << "the day's keys are the day's";
    }
}

} // namespace
