// TPersoenlicheDatenForm: filling, taking back, the hidden fields, and the
// ten-finger answer as the weight of keystrokes.
#include "dialogs/maskedit.h"
#include "dialogs/persoenlichedatenform.h"
#include "monitor/monitor.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace dialoge;

using namespace monitor;

namespace {

TEinstellungsDaten mitArbeitszeit()
{
    TEinstellungsDaten e;
    e.ArbeitsZeitBeginn = QStringLiteral("08:00");
    e.ArbeitsZeitEnde = QStringLiteral("16:30");
    return e;
}

// Types any text, umlauts included, as key events with their text.
void tippeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &los);
    }
}

struct Umgebung {
    platform::testing::FakeHelpViewer hilfe;
    TEinstellungsDaten e = mitArbeitszeit();
    TPersoenlicheDatenForm form{e, DialogHilfe{hilfe, QStringLiteral("/x/ZEB_LOHA.HLP")}};
};

TEST(PersoenlicheDatenForm, TakesBackWhatWasShownAndEdited)
{
    struct Fall {
        const char* name;
        std::function<void(TEinstellungsDaten&)> vorher;
        std::function<void(TPersoenlicheDatenForm&)> eingabe;
        std::function<void(TEinstellungsDaten&)> erwartet;
    };
    const QString langerName = QString(150, QLatin1Char('x'));
    const std::vector<Fall> faelle = {
        {"choosing Ja makes the user a ten-finger typist", [](auto&) {}, [](auto& f) { f.RB10FingerJa->click(); },
         [](auto& e) { e.Write10Finger = true; }},
        {"choosing Nein makes keystrokes count double", [](auto& e) { e.Write10Finger = true; },
         [](auto& f) { f.RB10FingerNein->click(); }, [](auto& e) { e.Write10Finger = false; }},
        {"empty working hours come back as the empty mask",
         [](auto& e) {
             e.ArbeitsZeitBeginn.clear();
             e.ArbeitsZeitEnde.clear();
         },
         [](auto&) {},
         [](auto& e) {
             e.ArbeitsZeitBeginn = QStringLiteral("  :  ");
             e.ArbeitsZeitEnde = QStringLiteral("  :  ");
         }},
        {"typed working hours skip the colon", [](auto&) {},
         [](auto& f) {
             f.MEBeginn->selectAll();
             f.MEEnde->selectAll();
             QTest::keyClicks(f.MEBeginn, QStringLiteral("0730"));
             QTest::keyClicks(f.MEEnde, QStringLiteral("17"));
         },
         [](auto& e) {
             e.ArbeitsZeitBeginn = QStringLiteral("07:30");
             e.ArbeitsZeitEnde = QStringLiteral("17:  ");
         }},
        {"hidden shares survive unchanged",
         [](auto& e) {
             e.SitzProzent = 37;
             e.PCProzent = 250;
         },
         [](auto&) {}, [](auto&) {}},
        {"a seated share beyond 100 is brought to the bound", [](auto& e) { e.SitzProzent = 150; }, [](auto&) {},
         [](auto& e) { e.SitzProzent = 100; }},
        {"a long name from the file is stored back whole", [&](auto& e) { e.Name = langerName; }, [](auto&) {},
         [](auto&) {}},
        {"a typed name is stored", [](auto&) {}, [](auto& f) { tippeText(f.EName, QStringLiteral("Jürgen Groß")); },
         [](auto& e) { e.Name = QStringLiteral("Jürgen Groß"); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Umgebung u;
        f.vorher(u.e);
        TEinstellungsDaten erwartet = u.e;
        f.erwartet(erwartet);
        u.form.anzeigen();
        EXPECT_EQ(u.form.RB10FingerJa->isChecked(), u.e.Write10Finger);
        EXPECT_EQ(u.form.RB10FingerNein->isChecked(), !u.e.Write10Finger);
        f.eingabe(u.form);
        EXPECT_EQ(u.form.uebernehmen(), std::nullopt);
        EXPECT_TRUE(u.e == erwartet);
        EXPECT_EQ(u.e.ArbeitsZeitBeginn.toStdString(), erwartet.ArbeitsZeitBeginn.toStdString());
        EXPECT_EQ(u.e.Name.size(), erwartet.Name.size());
    }
}

TEST(PersoenlicheDatenForm, NoMoreThanHundredCharactersCanBeTyped)
{
    Umgebung u;
    u.form.anzeigen();
    QTest::keyClicks(u.form.EName, QString(120, QLatin1Char('a')));
    EXPECT_EQ(u.form.EName->text().size(), 100);

    Umgebung lang;
    lang.e.Name = QString(150, QLatin1Char('x'));
    lang.form.anzeigen();
    EXPECT_EQ(lang.form.EName->text().size(), 150) << "shown whole";
    lang.form.EName->end(false);
    QTest::keyClick(lang.form.EName, Qt::Key_Backspace);
    QTest::keyClicks(lang.form.EName, QStringLiteral("yz"));
    EXPECT_EQ(lang.form.EName->text().size(), 149) << "an edited long name can only shrink";
}

TEST(PersoenlicheDatenForm, PcShareOutsideSixteenBitsStopsAfterTheSeatedShare)
{
    Umgebung u;
    u.e.Write10Finger = false;
    u.e.PCProzent = 50;
    u.e.ArbeitsZeitBeginn = QStringLiteral("08:00");
    u.form.anzeigen();
    QTest::keyClicks(u.form.EName, QStringLiteral("Erika"));
    u.form.SEAnteil->setValue(60);
    u.form.SEComputer->setValue(40000);
    u.form.RB10FingerJa->click();
    u.form.MEBeginn->setMaskText(QStringLiteral("09:00"));

    const std::optional<QString> meldung = u.form.uebernehmen();
    ASSERT_TRUE(meldung.has_value());
    EXPECT_EQ(meldung->toStdString(), "Bereichsüberschreitung");
    EXPECT_EQ(u.e.Name.toStdString(), "Erika");
    EXPECT_EQ(u.e.SitzProzent, 60);
    EXPECT_EQ(u.e.PCProzent, 50);
    EXPECT_FALSE(u.e.Write10Finger);
    EXPECT_EQ(u.e.ArbeitsZeitBeginn.toStdString(), "08:00");
}

TEST(PersoenlicheDatenForm, HiddenFieldsLieBeyondTheVisibleWidthButInTheTabOrder)
{
    Umgebung u;
    EXPECT_EQ(u.form.size(), QSize(515, 269));
    EXPECT_GE(u.form.SEAnteil->x(), 536);
    EXPECT_GE(u.form.MEEnde->x(), 536);
    EXPECT_EQ(u.form.EName->nextInFocusChain(), u.form.SEAnteil);
    EXPECT_EQ(u.form.RB10FingerNein->nextInFocusChain(), u.form.MEBeginn);
}

// The ten-finger answer weighs keystrokes from the next one on.
TEST(PersoenlicheDatenForm, TenFingerAnswerChangesTheKeystrokeWeightAtOnce)
{
    struct Fall {
        const char* name;
        bool jaWaehlen;
        int tasten;
        bool grenzeErreicht;
    };
    const Fall faelle[] = {
        {"Nein: two keys reach a limit of four", false, 2, true},
        {"Nein: one key does not", false, 1, false},
        {"Ja: two keys do not reach it", true, 2, false},
        {"Ja: four keys do", true, 4, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::testing::FakeClock uhr;
        platform::testing::FakeBeep beep;
        Programmzustand zustand;
        Monitor monitor(uhr, beep, zustand);
        // A reminder closes as soon as it is announced.
        QObject::connect(&monitor, &Monitor::erinnerungFaellig, &monitor,
                         [&monitor] { monitor.erinnerungGeschlossen(); });
        monitor.InitAktivitaet();
        TEinstellungsDaten& e = monitor.Einstellungen;
        e.MaxKeys = 4;
        e.MaxKeysStunde = 0;
        e.MaxKeysTag = 0;
        e.Write10Finger = false;
        monitor.SBStartClick();

        platform::testing::FakeHelpViewer hilfe;
        TPersoenlicheDatenForm form(e, DialogHilfe{hilfe, QString()});
        form.anzeigen();
        if (f.jaWaehlen)
            form.RB10FingerJa->click();
        ASSERT_EQ(form.uebernehmen(), std::nullopt);

        for (int i = 0; i < f.tasten; ++i)
            monitor.WMEingabe(ikTaste);
        EXPECT_EQ(!monitor.aktivitaet().GrenzText.isEmpty(), f.grenzeErreicht);
    }
}

} // namespace
