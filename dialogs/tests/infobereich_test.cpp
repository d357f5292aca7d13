// The tray icon's menu and tooltip, and a pause for a while chosen there:
// the start button shows it, counting stops and resumes by itself on the
// (fake) clock.
#include "dialogs/infobereich.h"
#include "dialogs/mainform.h"
#include "monitor/zeitpause.h"
#include "testhilfen.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

using namespace dialoge;
using namespace monitor;

namespace {

// Reports success, so the window can start counting without a real hook.
bool hookJa(quint16, quint16)
{
    return true;
}
void hookNichts() {}

// Finds a menu entry by its exact present text and gives nullptr if there is none. The start/stop
// entry changes its text with the state, so tests look it up anew after a change and do not keep
// the pointer.
QAction* aktion(Infobereich& bereich, const QString& text)
{
    for (QAction* a : bereich.menue()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Covers the wording: 1 takes the singular "Minute", 0 and larger numbers the plural, and -1
// stands for a reminder switched off and reads "aus".
TEST(Infobereich, TooltipText)
{
    const struct {
        const char* fall;
        bool aktiv;
        bool pause; // until 10:42
        int minutenBisPause;
        int minutenBisUebung;
        QString text;
    } faelle[] = {
        {"active", true, false, 12, 1,
         "Z.E.B. - Lockerhand: Programm aktiv\nNächste Pause in 12 Minuten\nNächste Übung in 1 Minute"},
        {"stopped, exercise reminder off", false, false, 120, -1,
         "Z.E.B. - Lockerhand: Programm gestoppt\nNächste Pause in 120 Minuten\nNächste Übung aus"},
        {"paused", false, true, 0, 5,
         "Z.E.B. - Lockerhand: Pause bis 10:42\nNächste Pause in 0 Minuten\nNächste Übung in 5 Minuten"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        InfobereichStand stand;
        stand.aktiv = f.aktiv;
        // The other rows leave pauseBis as it was constructed. In the paused row aktiv is false as
        // well, and the pause text must win over "Programm gestoppt".
        if (f.pause)
            stand.pauseBis = QDateTime(QDate(2024, 3, 4), QTime(10, 42));
        stand.minutenBisPause = f.minutenBisPause;
        stand.minutenBisUebung = f.minutenBisUebung;
        EXPECT_EQ(infobereichText(stand), f.text);
    }
}

// The whole wiring on a fake clock. The base class comes first, so uhr, monitor and kontext exist
// before the members that refer to them, and the members are built in the order in which they are
// declared.
struct Fenster : TestDienste {
    int erinnerungen = 0;
    std::unique_ptr<TMainForm> form;
    ZeitPause pause{uhr, monitor};
    // Creates the form while anschluss is being initialised. That works because form is declared
    // earlier and is already an empty unique_ptr here; moved below anschluss, it would be assigned
    // before it exists.
    HauptfensterAnschluss anschluss{
        *(form = std::make_unique<TMainForm>(dienste(hookJa, hookNichts), monitor, kontext)), pause};
    Fenster(const char* ini)
    {
        // The ini text, the pause and its listener are in place before FormCreate, so start-up
        // already runs with them.
        profile.setFileBytes(kIni, QByteArray(ini));
        erinnerungenZaehlen(erinnerungen);
        form->setZeitPause(&pause);
        // The lambda holds this, so the object must stay at its address for as long as pause may
        // call it.
        pause.setListener([this] { form->zeitPauseGeaendert(); });
        form->FormCreate();
    }
    // One second on the fake clock; the pause's check and the tick follow
    // it, as their Qt timers would.
    void sekunden(int n)
    {
        // The order counts: the pause is checked before the tick. In the second in which a pause
        // ends, counting is switched on again first and that same tick already counts.
        for (int i = 0; i < n; ++i) {
            uhr.advanceMs(1000);
            pause.pruefen();
            monitor.MainTimerTimer();
        }
    }
};

TEST(Infobereich, MenueUndPauseFuerDreissigMinuten)
{
    Fenster f("[User]\r\nShowInfo=-\r\nAktivStart=+\r\n[Intervalle]\r\nSeksPauseMax=7200\r\nSeksUebungMax=6300\r\n");
    Infobereich bereich(f.anschluss);
    QStringList texte;
    for (QAction* a : bereich.menue()->actions())
        if (!a->isSeparator())
            texte << a->text();
    EXPECT_EQ(texte, (QStringList{"Hauptfenster zeigen", "Programm aktiv", "Pause für 30 Minuten", "Pause für 1 Stunde",
                                  "Keine Erinnerung bei Vollbild", "Programm beenden"}));
    EXPECT_EQ(bereich.symbol()->toolTip(),
              "Z.E.B. - Lockerhand: Programm aktiv\nNächste Pause in 120 Minuten\nNächste Übung in 105 Minuten");

    f.sekunden(60);
    // Kept as a baseline, so the checks below compare with the count at the start of the pause and
    // need no fixed number.
    const quint16 gezaehlt = f.monitor.timerZustand().PauseSekunden;
    // The fake clock stands still between this line and the trigger, so the end worked out here is
    // the one the button must show.
    const QDateTime ende = f.uhr.now().addSecs(30 * 60);
    aktion(bereich, "Pause für 30 Minuten")->trigger();
    EXPECT_EQ(f.form->SBStart->text(), "Pause bis " + ende.time().toString("HH:mm"));
    ASSERT_NE(aktion(bereich, "Programm gestoppt"), nullptr);
    EXPECT_FALSE(aktion(bereich, "Programm gestoppt")->isChecked());

    // 1799 seconds, one short of the end: the count must not have moved and the timer must still
    // be off.
    f.sekunden(30 * 60 - 1);
    EXPECT_EQ(f.monitor.timerZustand().PauseSekunden, gezaehlt) << "nothing counted during the pause";
    EXPECT_FALSE(f.monitor.mainTimerEnabled());
    // The 1800th second ends the pause, and its tick raises the count by exactly one.
    f.sekunden(1);
    EXPECT_TRUE(f.monitor.mainTimerEnabled());
    EXPECT_EQ(f.monitor.timerZustand().PauseSekunden, gezaehlt + 1);
    EXPECT_EQ(f.form->SBStart->text().toStdString(), "Programm aktiv      ");
    // Brings the menu up to date before the entry is looked up by its new text.
    bereich.aktualisieren();
    EXPECT_NE(aktion(bereich, "Programm aktiv"), nullptr);
}

// A single click on the start button during a pause both drops the pause and starts counting
// again; it does not lead to the stopped state.
TEST(Infobereich, StartknopfBeendetDiePause)
{
    Fenster f("[User]\r\nShowInfo=-\r\nAktivStart=+\r\n");
    Infobereich bereich(f.anschluss);
    aktion(bereich, "Pause für 1 Stunde")->trigger();
    EXPECT_TRUE(f.pause.aktiv());
    QTest::mouseClick(f.form->SBStart, Qt::LeftButton);
    EXPECT_FALSE(f.pause.aktiv());
    EXPECT_TRUE(f.monitor.mainTimerEnabled());
    EXPECT_EQ(f.form->SBStart->text().toStdString(), "Programm aktiv      ");
    // The menu's start/stop entry works as the button does.
    bereich.aktualisieren();
    aktion(bereich, "Programm aktiv")->trigger();
    EXPECT_FALSE(f.monitor.mainTimerEnabled());
    EXPECT_EQ(f.form->SBStart->text().toStdString(), "Programm gestoppt");
}

// The ini text does not mention the option, so the tick found here is its default. Triggering the
// entry must change the setting in memory and write it to the file at once.
TEST(Infobereich, RuheBeiVollbildWirdGeschrieben)
{
    Fenster f("[User]\r\nShowInfo=-\r\nAktivStart=-\r\n");
    Infobereich bereich(f.anschluss);
    QAction* ruhe = aktion(bereich, "Keine Erinnerung bei Vollbild");
    ASSERT_NE(ruhe, nullptr);
    EXPECT_TRUE(ruhe->isChecked());
    ruhe->trigger();
    EXPECT_FALSE(f.monitor.Einstellungen.RuheBeiVollbild);
    EXPECT_TRUE(QString::fromUtf8(f.profile.fileBytes(TestDienste::kIni)).contains("RuheBeiVollbild=-"));
}

TEST(Infobereich, HauptfensterZeigenUndBeenden)
{
    Fenster f("[User]\r\nShowInfo=-\r\nAktivStart=-\r\n");
    Infobereich bereich(f.anschluss);
    f.form->showMinimized();
    // Changes of the window state may arrive through the event loop, so the test waits up to 2000
    // ms for them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.form->isMinimized(); }, 2000));
    aktion(bereich, "Hauptfenster zeigen")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.form->isMinimized() && f.form->isVisible(); }, 2000));

    // "Programm beenden" asks as the main window's button does; "Nein" keeps it.
    f.meldungen.answerNext(platform::MessageAnswer::No);
    aktion(bereich, "Programm beenden")->trigger();
    ASSERT_EQ(f.meldungen.shown().size(), 1);
    EXPECT_EQ(f.meldungen.shown().front().kind, platform::MessageKind::Confirmation);
    EXPECT_FALSE(f.form->beendet());
    EXPECT_TRUE(f.form->isVisible());
}

} // namespace
