// TMainForm wired with fakes: layout, hook messages, the timer adapter,
// closing, the session end, the hint handler after each dialog and the help
// context of every window.
#include "dialogs/einstellungenform.h"
#include "dialogs/mainform.h"
#include "dialogs/maskedit.h"
#include "platform/gui/hintrouter.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/memoryprofilestore.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace dialoge;

using namespace uebung;

using namespace monitor;

using platform::HintRouter;
using platform::MessageAnswer;
using platform::MessageKind;

namespace {

using dialoge::testing::g_hook;
using dialoge::testing::hookEntfernen;
using dialoge::testing::HookProtokoll;
using dialoge::testing::hookSetzen;

struct Erinnerungen {
    int gezeigt = 0;
};

const QString kIni = TestDienste::kIni;
const QString kHilfe = TestDienste::kHilfe;
const char* kRuhigerStart = "[User]\r\nShowInfo=-\r\nAktivStart=-\r\n";

struct Programm : TestDienste {
    Erinnerungen erinnerungen;
    std::unique_ptr<TMainForm> form;

    explicit Programm(const char* ini = kRuhigerStart, int farbtiefe = 24)
    {
        g_hook = HookProtokoll{};
        anzeige.setColourBits(farbtiefe);
        if (ini)
            profile.setFileBytes(kIni, QByteArray(ini));
        erinnerungenZaehlen(erinnerungen.gezeigt);
        form = std::make_unique<TMainForm>(dienste(hookSetzen, hookEntfernen), monitor, kontext);
    }
    QString ini() const { return QString::fromUtf8(profile.fileBytes(kIni)); }
    qint32 gezaehlteTasten() const { return form->monitor().aktivitaet().MinutenKeys()[59]; }
    void aktivieren()
    {
        form->activateWindow();
        ASSERT_TRUE(aktivAbwarten(form.get()));
    }
};

TEST(MainForm, LayoutCaptionsAndHints)
{
    Programm p;
    p.form->FormCreate();
    TMainForm& f = *p.form;
    EXPECT_EQ(f.size(), QSize(442, 318));
    EXPECT_EQ(f.geometry().size(), QSize(442, 318)) << "client area";
    EXPECT_EQ(f.windowTitle().toStdString(), "Z.E.B. - Lockerhand");
    EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "fixed size";
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Steuerung {
        const char* name;
        QRect platz;
        const char* hinweis;
    };
    const Steuerung steuerungen[] = {
        {"Bevel1", {4, 4, 229, 285}, "Tastenpause"},
        {"Titelbild", {8, 10, 220, 274}, "Copyright und Programminformationen"},
        {"SBPerson", {256, 4, 38, 38}, "Eingabe der persönlichen Daten"},
        {"SBEinstellungen", {256, 48, 38, 38}, "Programm-Einstellungen"},
        {"SBUebungen", {256, 92, 38, 38}, "außerplänmäßig üben"},
        {"SBHilfe", {256, 136, 38, 38}, "wie funktioniert das Programm..."},
        {"Label5", {300, 141, 113, 33}, "Tastenpause"},
        {"SpeedButton1", {256, 191, 38, 38}, "beendet das Programm"},
        {"SBStart", {256, 249, 181, 40}, "Übungen aktivieren ein/aus-schalten"},
        {"Hintpanel", {0, 297, 442, 21}, "Tastenpause"},
    };
    for (const Steuerung& s : steuerungen) {
        SCOPED_TRACE(s.name);
        auto* w = f.findChild<QWidget*>(QLatin1String(s.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), s.platz);
        EXPECT_EQ(HintRouter::hintOf(w).toStdString(), s.hinweis);
    }
    struct Beschriftung {
        const char* name;
        const char* text;
        QPoint ort;
    };
    const Beschriftung beschriftungen[] = {
        {"Label1", "Persönliche Daten...", {300, 15}}, {"Label4", "Einstellungen...", {300, 59}},
        {"Label3", "Jetzt eine Übung...", {300, 103}}, {"Label5", "Wie hilft dieses Programm...", {300, 141}},
        {"Label6", "Programm beenden", {300, 203}},
    };
    for (const Beschriftung& b : beschriftungen) {
        SCOPED_TRACE(b.name);
        auto* l = f.findChild<QLabel*>(QLatin1String(b.name));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text().toStdString(), b.text);
        EXPECT_EQ(l->pos(), b.ort);
    }
    EXPECT_EQ(f.SBStart->text().toStdString(), "Programm gestoppt");
    EXPECT_EQ(f.focusWidget(), f.SBStart);
    EXPECT_EQ(f.font().family().toStdString(), "Arial");
    EXPECT_EQ(f.font().pixelSize(), 13);
    EXPECT_FALSE(f.Titelbild->pixmap().isNull()) << "title picture loaded";

    std::vector<std::string> reihe;
    QWidget* w = f.SBPerson;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            reihe.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != f.SBPerson && reihe.size() < 20);
    EXPECT_EQ(reihe, (std::vector<std::string>{"SBPerson", "SBEinstellungen", "SBUebungen", "SBHilfe", "SpeedButton1",
                                               "SBStart"}));
}

TEST(MainForm, HookMessagesCountOnlyWhileSBStartIsActive)
{
    Programm p;
    p.form->FormCreate();
    ASSERT_EQ(g_hook.gesetzt, 1);
    EXPECT_EQ(g_hook.fenster, p.form->fensterId());
    EXPECT_EQ(g_hook.nachricht, 1158);

    const auto posten = [&] {
        ASSERT_TRUE(platform::postMessage(p.form->fensterId(), HookMessage, ikTaste, 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform::pendingMessages(p.form->fensterId()) == 0; }, 2000));
    };
    struct Schritt {
        const char* name;
        bool startDruecken;
        const char* caption;
        qint32 gezaehlt;
    };
    const Schritt schritte[] = {
        {"stopped at start: not counted", false, "Programm gestoppt", 0},
        {"after SBStart: counted", true, "Programm aktiv      ", 1},
        {"stopped again: not counted", true, "Programm gestoppt", 1},
        {"active once more: counted", true, "Programm aktiv      ", 2},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        if (s.startDruecken)
            QTest::mouseClick(p.form->SBStart, Qt::LeftButton);
        EXPECT_EQ(p.form->SBStart->text().toStdString(), s.caption);
        posten();
        EXPECT_EQ(p.gezaehlteTasten(), s.gezaehlt);
    }
}

TEST(MainForm, TheQtTimerDrivesTheTickWhileActive)
{
    Programm p("[User]\r\nShowInfo=-\r\nAktivStart=+\r\n");
    p.form->FormCreate();
    EXPECT_EQ(p.form->SBStart->text().toStdString(), "Programm aktiv      ");
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.form->monitor().timerZustand().PauseSekunden >= 1; }, 3000));
    auto* mainTimer = p.form->findChild<QTimer*>(QStringLiteral("MainTimer"));
    ASSERT_NE(mainTimer, nullptr);
    EXPECT_TRUE(mainTimer->isActive());
    QTest::mouseClick(p.form->SBStart, Qt::LeftButton);
    EXPECT_FALSE(mainTimer->isActive()) << "a stopped monitor stops the Qt timer, so nothing ticks";
}

// What else is due each second (the pause's check, the tray) rides on the
// main timer while it runs and needs its own timer only while it stands
// still: the switch's signal and the second's listener must say so, the
// listener before the monitor's tick.
TEST(MainForm, TellsWhenTheMainTimerSwitchesAndTicks)
{
    Programm p("[User]\r\nShowInfo=-\r\nAktivStart=+\r\n");
    std::vector<bool> geschaltet;
    std::vector<int> sekundenBeimTick;
    QObject::connect(p.form.get(), &TMainForm::hauptTimerGeschaltet, [&](bool an) { geschaltet.push_back(an); });
    p.form->setSekundenListener([&] { sekundenBeimTick.push_back(p.form->monitor().timerZustand().PauseSekunden); });
    p.form->FormCreate();
    EXPECT_EQ(geschaltet, std::vector<bool>{true});
    EXPECT_TRUE(p.form->hauptTimerLaeuft());

    auto* mainTimer = p.form->findChild<QTimer*>(QStringLiteral("MainTimer"));
    ASSERT_NE(mainTimer, nullptr);
    const int vorher = p.form->monitor().timerZustand().PauseSekunden;
    ASSERT_TRUE(QMetaObject::invokeMethod(mainTimer, "timeout"));
    ASSERT_FALSE(sekundenBeimTick.empty());
    EXPECT_EQ(sekundenBeimTick.back(), vorher) << "the signal comes before the monitor's tick";
    EXPECT_EQ(p.form->monitor().timerZustand().PauseSekunden, vorher + 1);

    QTest::mouseClick(p.form->SBStart, Qt::LeftButton);
    EXPECT_EQ(geschaltet, (std::vector<bool>{true, false}));
    EXPECT_FALSE(p.form->hauptTimerLaeuft());
    QTest::mouseClick(p.form->SBStart, Qt::LeftButton);
    EXPECT_EQ(geschaltet, (std::vector<bool>{true, false, true}));
}

// Switched on and off all day, the start button shows the same two glyphs
// again: Qt's pixmap cache keeps an icon's picture by its identity.
TEST(MainForm, TheStartButtonShowsTheSameGlyphsAgain)
{
    Programm p("[User]\r\nShowInfo=-\r\nAktivStart=+\r\n");
    p.form->FormCreate();
    const auto glyphe = [&] { return p.form->SBStart->icon().pixmap(p.form->SBStart->iconSize()).cacheKey(); };
    const qint64 an = glyphe();
    QTest::mouseClick(p.form->SBStart, Qt::LeftButton);
    const qint64 aus = glyphe();
    EXPECT_NE(aus, an);
    QTest::mouseClick(p.form->SBStart, Qt::LeftButton);
    EXPECT_EQ(glyphe(), an);
    QTest::mouseClick(p.form->SBStart, Qt::LeftButton);
    EXPECT_EQ(glyphe(), aus);
}

// Keys waiting in a batch of posts are counted by the tick of the second
// they came in, not one tick later.
TEST(MainForm, TheTickCountsWhatWaitsInABatchFirst)
{
    Programm p("[User]\r\nShowInfo=-\r\nAktivStart=+\r\n");
    p.form->FormCreate();
    const platform::WindowId fenster = p.form->fensterId();
    platform::setBatchInterval(fenster, 60000);
    ASSERT_TRUE(platform::postMessage(fenster, HookMessage, ikTaste, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.gezaehlteTasten() == 1; }, 2000)) << "the first post comes at once";
    ASSERT_TRUE(platform::postMessage(fenster, HookMessage, ikTaste, 0));
    ASSERT_TRUE(platform::postMessage(fenster, HookMessage, ikTaste, 0));
    EXPECT_EQ(platform::pendingMessages(fenster), 2) << "the rest waits for the batch";
    auto* mainTimer = p.form->findChild<QTimer*>(QStringLiteral("MainTimer"));
    ASSERT_NE(mainTimer, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(mainTimer, "timeout"));
    EXPECT_EQ(p.gezaehlteTasten(), 3);
    EXPECT_EQ(platform::pendingMessages(fenster), 0);
    platform::setBatchInterval(fenster, 0);
}

TEST(MainForm, CloseAsksAndOnlyJaWritesTheFile)
{
    struct Fall {
        const char* name;
        MessageAnswer antwort;
        bool geschlossen;
    };
    const Fall faelle[] = {
        {"Ja removes the hooks and writes the settings", MessageAnswer::Yes, true},
        {"Nein keeps everything running", MessageAnswer::No, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p("[User]\r\nShowInfo=-\r\nAktivStart=+\r\nName=Erika\r\n");
        p.form->FormCreate();
        p.form->monitor().WMEingabe(ikTaste);
        p.meldungen.clear();
        const QString vorher = p.ini();
        p.meldungen.answerNext(f.antwort);
        QTest::mouseClick(p.form->SpeedButton1, Qt::LeftButton);

        ASSERT_EQ(p.meldungen.shown().size(), 1);
        const platform::testing::ShownMessage& frage = p.meldungen.shown().front();
        EXPECT_EQ(frage.kind, MessageKind::Confirmation);
        EXPECT_EQ(frage.buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(frage.text.toStdString(),
                  "Sie möchten \"Z.E.B. - Lockerhand\" beenden? \n\rWenn Sie jetzt ´Ja´ wählen, werden keine "
                  "Übungen mehr ausgelöst!\n\rWollen Sie wirklich beenden?");
        EXPECT_EQ(p.form->isVisible(), !f.geschlossen);
        EXPECT_EQ(g_hook.entfernt, f.geschlossen ? 1 : 0);
        if (f.geschlossen) {
            EXPECT_TRUE(p.ini().contains(QStringLiteral("MaxKlicksTag=14000")));
            EXPECT_TRUE(p.ini().contains(QStringLiteral("Name=Erika")));
        } else {
            EXPECT_EQ(p.ini(), vorher);
            EXPECT_TRUE(p.form->monitor().mainTimerEnabled());
            EXPECT_EQ(p.gezaehlteTasten(), 1);
        }
    }
}

TEST(MainForm, SessionEndAsksNothingAndKeepsTheSettings)
{
    Programm p;
    p.form->FormCreate();
    p.form->monitor().Einstellungen.Name = QStringLiteral("Geändert");
    p.meldungen.clear();
    p.form->sitzungsEnde();
    EXPECT_TRUE(p.meldungen.shown().isEmpty());
    EXPECT_FALSE(p.form->isVisible());
    EXPECT_TRUE(p.ini().contains(QStringLiteral("Name=Geändert")));
}

TEST(MainForm, RefusedHooksEndTheProgramWithAMessage)
{
    Programm p(nullptr);
    g_hook.ergebnis = false;
    ModalScript skript;
    p.form->FormCreate();
    // A welcome page would have been shown (and closed by the script) inside FormCreate.
    EXPECT_EQ(skript.unexpected(), 0) << "no welcome page after a refused hook";
    ASSERT_FALSE(p.meldungen.shown().isEmpty());
    EXPECT_EQ(p.meldungen.shown().back().text, hookFehlerMeldung());
    EXPECT_NE(p.form->exitCode(), 0);
    EXPECT_FALSE(p.form->monitor().mainTimerEnabled());
}

TEST(MainForm, ColourCheckWarnsAtStartOnSixteenColours)
{
    Programm p(kRuhigerStart, 4);
    p.form->FormCreate();
    ASSERT_FALSE(p.meldungen.shown().isEmpty());
    EXPECT_EQ(p.meldungen.shown().front().title.toStdString(), "Warnung");
}

TEST(MainForm, WelcomePagesAtStartSetShowInfo)
{
    Programm p(nullptr);
    ModalScript skript;
    skript.then([](QWidget* w) { klicke(w, "Button1"); }).then([](QWidget* w) {
        w->findChild<QCheckBox*>(QStringLiteral("CBShowInfo"))->setChecked(false);
        klicke(w, "BitBtn1");
    });
    p.form->FormCreate();
    EXPECT_EQ(skript.pending(), 0);
    EXPECT_FALSE(p.form->monitor().Einstellungen.ShowInfo);
    EXPECT_TRUE(p.form->monitor().mainTimerEnabled()) << "AktivStart defaults to on";
    p.form->close();
    EXPECT_TRUE(p.ini().contains(QStringLiteral("ShowInfo=-")));
}

// Each dialog button, with what closes its dialog; afterwards the main
// window's hint handler must be back.
struct DialogFall {
    const char* name;
    std::function<void(TMainForm&)> oeffnen;
    std::vector<ModalScript::Action> schliessen;
    const char* panelImDialog; // nullptr: the dialog has no hint panel
};

std::vector<DialogFall> dialogFaelle()
{
    const auto abbrechen = [](const char* knopf) { return [knopf](QWidget* w) { klicke(w, knopf); }; };
    const auto zu = [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
    return {
        {"personal data", [](TMainForm& f) { f.SBPerson->click(); }, {abbrechen("BitBtn2")}, "HintPanel"},
        {"settings", [](TMainForm& f) { f.SBEinstellungen->click(); }, {abbrechen("BBCancel")}, "HintPanel"},
        {"exercises", [](TMainForm& f) { f.SBUebungen->click(); }, {zu}, nullptr},
        {"welcome pages",
         [](TMainForm& f) { f.SBHilfe->click(); },
         {abbrechen("Button1"), abbrechen("BitBtn1")},
         nullptr},
        {"about box", [](TMainForm& f) { f.TitelbildClick(); }, {zu}, nullptr},
    };
}

TEST(MainForm, HintHandlerIsTheMainWindowsAfterEachDialog)
{
    for (const DialogFall& f : dialogFaelle()) {
        SCOPED_TRACE(f.name);
        Programm p;
        p.form->FormCreate();
        p.aktivieren();
        HintRouter& router = HintRouter::instance();
        QString imDialog;
        ModalScript skript;
        for (size_t i = 0; i < f.schliessen.size(); ++i) {
            ModalScript::Action schliessen = f.schliessen[i];
            skript.then([&, schliessen, i](QWidget* w) {
                if (i == 0 && f.panelImDialog) {
                    EXPECT_TRUE(aktivAbwarten(w));
                    auto* panel = w->findChild<QLabel*>(QLatin1String(f.panelImDialog));
                    // The handler is installed when the activation reaches the dialog.
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&] {
                            router.setHintText(QString());
                            router.setHintText(QStringLiteral("Probe"));
                            return panel && panel->text() == QStringLiteral("Probe");
                        },
                        2000));
                    if (panel)
                        imDialog = panel->text();
                }
                schliessen(w);
            });
        }
        f.oeffnen(*p.form);
        EXPECT_EQ(skript.pending(), 0);
        if (f.panelImDialog) {
            EXPECT_EQ(imDialog.toStdString(), "Probe") << "the dialog's panel shows hints while it is active";
        }

        router.setHintText(QString());
        QTest::mouseMove(p.form->SBPerson);
        router.setHintText(HintRouter::hintOf(p.form->SBPerson));
        EXPECT_EQ(p.form->Hintpanel->text().toStdString(), "Eingabe der persönlichen Daten");
    }
}

TEST(MainForm, BadSettingsValueIsReportedAndTheDialogIsGone)
{
    Programm p;
    p.form->FormCreate();
    p.meldungen.clear();
    ModalScript skript;
    skript.then([](QWidget* w) {
        auto* feld = w->findChild<MaskEdit*>(QStringLiteral("MEKeyPause"));
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_Delete);
        auto* tag = w->findChild<MaskEdit*>(QStringLiteral("MEMouseDay"));
        tag->selectAll();
        QTest::keyClicks(tag, QStringLiteral("500"));
        klicke(w, "BBOK");
    });
    p.form->SBEinstellungen->click();
    ASSERT_EQ(p.meldungen.shown().size(), 1);
    EXPECT_EQ(p.meldungen.shown().front().kind, MessageKind::Error);
    EXPECT_EQ(p.meldungen.shown().front().text.toStdString(), "'' ist kein gültiger Integerwert");
    EXPECT_EQ(p.form->monitor().Einstellungen.MaxKlicksTag, 500);
    EXPECT_EQ(p.form->monitor().Einstellungen.MaxKeys, 13000);
    EXPECT_EQ(p.form->findChild<TEinstellungenForm*>(), nullptr);
    EXPECT_TRUE(HintRouter::instance().hasOnHint());
}

TEST(MainForm, HelpContextOfEveryWindow)
{
    struct Fall {
        const char* name;
        std::function<void(TMainForm&)> oeffnen; // nullptr: F1 on the main window
        std::vector<ModalScript::Action> skript;
        std::vector<int> kontexte;
    };
    const auto f1 = [](QWidget* w) {
        EXPECT_TRUE(aktivAbwarten(w));
        taste(w, Qt::Key_F1);
    };
    const auto f1Und = [f1](const char* knopf, const char* weiter) {
        return [=](QWidget* w) {
            f1(w);
            if (knopf)
                klicke(w, knopf);
            klicke(w, weiter);
        };
    };
    const std::vector<Fall> faelle = {
        {"main window", nullptr, {}, {100}},
        {"personal data: F1 and Hilfe",
         [](TMainForm& f) { f.SBPerson->click(); },
         {f1Und("BitBtn3", "BitBtn2")},
         {210, 210}},
        {"settings: F1 and Hilfe",
         [](TMainForm& f) { f.SBEinstellungen->click(); },
         {f1Und("BBHelp", "BBCancel")},
         {215, 215}},
        {"welcome pages: F1 on each, then the help button",
         [](TMainForm& f) { f.SBHilfe->click(); },
         {f1Und(nullptr, "Button1"), f1Und("BHilfe", "BitBtn1")},
         {225, 100, 100}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p;
        p.form->FormCreate();
        p.aktivieren();
        ModalScript skript;
        for (const ModalScript::Action& a : f.skript)
            skript.then(a);
        if (f.oeffnen)
            f.oeffnen(*p.form);
        else
            taste(p.form.get(), Qt::Key_F1);
        EXPECT_EQ(skript.pending(), 0);
        std::vector<int> ist;
        for (const platform::testing::HelpRequest& r : p.hilfe.requests()) {
            ist.push_back(r.context);
            EXPECT_EQ(r.file, kHilfe);
        }
        EXPECT_EQ(ist, f.kontexte);
    }
}

TEST(MainForm, SecondStartRestoresTheMinimisedWindow)
{
    Programm p;
    p.form->FormCreate();
    p.form->showMinimized();
    p.form->vorigeInstanzZeigen();
    EXPECT_FALSE(p.form->isMinimized());
    EXPECT_TRUE(p.form->isVisible());
}

int eintraege(const QString& ini)
{
    int n = 0;
    for (const QString& zeile : ini.split(QLatin1Char('\n')))
        n += zeile.contains(QLatin1Char('=')) ? 1 : 0;
    return n;
}

TEST(MainForm, ADialogsOkWritesTheSettingsAtOnce)
{
    struct Fall {
        const char* name;
        std::function<void(TMainForm&)> oeffnen;
        std::vector<ModalScript::Action> skript;
        const char* eintrag; // expected in the file right after the dialog
    };
    const std::vector<Fall> faelle = {
        {"personal data",
         [](TMainForm& f) { f.SBPerson->click(); },
         {[](QWidget* w) {
             w->findChild<QLineEdit*>(QStringLiteral("EName"))->setText(QStringLiteral("Jürgen"));
             klicke(w, "BitBtn1");
         }},
         "Name=Jürgen"},
        {"settings",
         [](TMainForm& f) { f.SBEinstellungen->click(); },
         {[](QWidget* w) {
             auto* feld = w->findChild<MaskEdit*>(QStringLiteral("MEMouseDay"));
             feld->selectAll();
             QTest::keyClicks(feld, QStringLiteral("500"));
             klicke(w, "BBOK");
         }},
         "MaxKlicksTag=500"},
        {"welcome pages from the help button",
         [](TMainForm& f) { f.SBHilfe->click(); },
         {[](QWidget* w) { klicke(w, "Button1"); },
          [](QWidget* w) {
              w->findChild<QCheckBox*>(QStringLiteral("CBShowInfo"))->setChecked(false);
              klicke(w, "BitBtn1");
          }},
         "ShowInfo=-"},
        {"speed in the exercise dialog",
         [](TMainForm& f) { f.SBUebungen->click(); },
         {[](QWidget* w) {
             w->findChild<QScrollBar*>(QStringLiteral("SBSpeed"))->setValue(5);
             static_cast<QDialog*>(w)->reject();
         }},
         "Speed=5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p("[User]\r\nShowInfo=+\r\nAktivStart=-\r\n");
        {
            ModalScript start;
            start.then([](QWidget* w) { klicke(w, "Button1"); }).then([](QWidget* w) { klicke(w, "BitBtn1"); });
            p.form->FormCreate();
            ASSERT_EQ(start.pending(), 0);
        }
        ASSERT_FALSE(p.ini().contains(QStringLiteral("MaxKeys="))) << "nothing changed yet, nothing written";
        ModalScript skript;
        for (const ModalScript::Action& a : f.skript)
            skript.then(a);
        f.oeffnen(*p.form);
        EXPECT_EQ(skript.pending(), 0);
        EXPECT_TRUE(p.ini().contains(QString::fromUtf8(f.eintrag))) << p.ini().toStdString();
        EXPECT_EQ(eintraege(p.ini()), 19) << "the file holds what the close would write";
    }
}

} // namespace
