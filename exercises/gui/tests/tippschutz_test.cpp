// The typing guard of the reminders: one that opens while the user types
// stands without the focus and takes no keys until two seconds have passed
// without a key (by the program's clock and its count of the hook's keys),
// a click gives it the focus at once, and afterwards Return answers it.
#include "testumgebung.h"

#include "exercises/gui/erinnerungsformen.h"
#include "exercises/gui/tippschutz.h"
#include "exercises/gui/uebungsdialoge.h"
#include "platform/testing/fakeclock.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <limits>

using namespace uebung;

namespace {

enum class Art { Pause, Uebung, Grenze };

void zeige(Art art, Erinnerungsdialoge& dialoge)
{
    if (art == Art::Pause)
        dialoge.zeigePause();
    else if (art == Art::Uebung)
        dialoge.zeigeUebungEvent();
    else
        dialoge.zeigeGrenze(QStringLiteral("7000 Tastenanschläge pro Stunde"));
}

const char* formName(Art art)
{
    return art == Art::Pause ? "PauseForm" : art == Art::Uebung ? "UebEventForm" : "EventForm";
}

bool uebungOffen()
{
    const QWidgetList fenster = QApplication::topLevelWidgets();
    return std::any_of(fenster.cbegin(), fenster.cend(),
                       [](QWidget* w) { return w->isVisible() && w->objectName() == QLatin1String("UebungForm"); });
}

void tippe(QWidget* dialog, Qt::Key taste, Qt::KeyboardModifiers mit = Qt::NoModifier)
{
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    QTest::keyClick(ziel, taste, mit);
}

// The program's clock, moved by the test; it counts how often it is asked,
// so a test can wait until the guard has looked again.
class Uhr final : public platform::Clock {
public:
    QDateTime now() const override
    {
        ++m_fragen;
        return m_uhr.now();
    }
    qint64 ms() const { return m_uhr.now().toMSecsSinceEpoch(); }
    void weiter(qint64 ms) { m_uhr.advanceMs(ms); }
    int fragen() const { return m_fragen; }

private:
    platform::testing::FakeClock m_uhr;
    mutable int m_fragen = 0;
};

// The program's knowledge of the keys, as the monitor keeps it.
struct Tasten {
    explicit Tasten(UebungsKontext& kontext)
    {
        kontext.uhr = &uhr;
        kontext.letzteTaste = [this] { return letzte; };
    }
    Uhr uhr;
    qint64 letzte = std::numeric_limits<qint64>::min();
    void jetzt() { letzte = uhr.ms(); }
    // Lets the guard look at the clock once more.
    void nachsehenLassen()
    {
        const int vorher = uhr.fragen();
        EXPECT_TRUE(QTest::qWaitFor([&] { return uhr.fragen() > vorher; }, 5000));
    }
};

// A catalogue of two groups and the keys as the program knows them.
struct Umgebung : Testumgebung {
    Umgebung() { schreibeGruppen(2, 3); }
    Tasten tasten{kontext};
};

bool ohneFokus(QWidget* dialog)
{
    return dialog->windowHandle() && dialog->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

TEST(Tippschutz, BeimTippenOhneFokusUndNachZweiSekundenRuheAntwortetReturn)
{
    const struct {
        Art art;
        int ergebnis; // after the exercise dialog opened by Return
    } faelle[] = {{Art::Pause, 1}, {Art::Uebung, 1}, {Art::Grenze, 2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(formName(f.art));
        Umgebung u;
        Tasten& tasten = u.tasten;
        tasten.jetzt();
        tasten.uhr.weiter(1500); // the dispatcher waited for a short pause
        bool hielt = false;
        bool ohneFokusAngezeigt = false;
        bool nahmFokusZuFrueh = false;
        bool fokusAufStandard = false;
        int ergebnis = -1;
        ModalScript skript(ModalScript::Unexpected::Leave);
        skript
            .then(formName(f.art),
                  [&](QWidget* w) {
                      auto* schutz = w->findChild<Tippschutz*>();
                      ASSERT_NE(schutz, nullptr);
                      QObject::connect(static_cast<QDialog*>(w), &QDialog::finished, [&](int r) { ergebnis = r; });
                      ohneFokusAngezeigt = schutz->aktiv() && ohneFokus(w);
                      // Keys that reach it anyway press nothing.
                      for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Z})
                          tippe(w, taste);
                      tippe(w, Qt::Key_Z, Qt::AltModifier); // mnemonic of "zurück"
                      QCoreApplication::processEvents();
                      hielt = w->isVisible() && ergebnis == -1 && !uebungOffen();
                      // The user types on a while; the quiet counts from the last key.
                      tasten.uhr.weiter(1800);
                      tasten.jetzt();
                      tasten.uhr.weiter(1999);
                      tasten.nachsehenLassen();
                      nahmFokusZuFrueh = !schutz->aktiv();
                      tasten.uhr.weiter(1);
                      ASSERT_TRUE(QTest::qWaitFor([&] { return !schutz->aktiv(); }, 5000));
                      EXPECT_FALSE(ohneFokus(w));
                      auto* standard = w->findChild<QPushButton*>(
                          QLatin1String(f.art == Art::Uebung ? "BBewegung" : "BEntspannung"));
                      fokusAufStandard = standard && w->focusWidget() == standard && standard->isDefault();
                      tippe(w, Qt::Key_Return);
                  })
            .then(QStringLiteral("UebungForm"), [&](QWidget* w) { klicke(w, "BEnde"); });
        Erinnerungsdialoge dialoge(u.kontext, nullptr);
        zeige(f.art, dialoge);
        EXPECT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
        EXPECT_TRUE(ohneFokusAngezeigt);
        EXPECT_TRUE(hielt);
        EXPECT_FALSE(nahmFokusZuFrueh);
        EXPECT_TRUE(fokusAufStandard);
        EXPECT_EQ(ergebnis, f.ergebnis);
        EXPECT_EQ(skript.seen().mid(0, 2), (QStringList{formName(f.art), "UebungForm"}));
    }
}

TEST(Tippschutz, KlickUndEscWirkenSofort)
{
    const struct {
        const char* fall;
        const char* ziel; // clicked, or nullptr for Esc
        bool schliesst;
    } faelle[] = {{"a click on the reminder gives it the focus", "Label2", false},
                  {"a click on \"zurück\" closes it", "BitBtn1", true},
                  {"Esc closes it, as it opens nothing", nullptr, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Umgebung u;
        Tasten& tasten = u.tasten;
        tasten.jetzt();
        bool wartete = false;
        bool wartetNachher = true;
        int ergebnis = -1;
        ModalScript skript(ModalScript::Unexpected::Leave);
        skript.then(QStringLiteral("PauseForm"), [&](QWidget* w) {
            auto* schutz = w->findChild<Tippschutz*>();
            ASSERT_NE(schutz, nullptr);
            wartete = schutz->aktiv();
            QObject::connect(static_cast<QDialog*>(w), &QDialog::finished, [&](int r) { ergebnis = r; });
            if (!f.ziel) {
                tippe(w, Qt::Key_Escape);
                return;
            }
            QWidget* ziel = w->findChild<QWidget*>(QLatin1String(f.ziel));
            ASSERT_NE(ziel, nullptr);
            QTest::mouseClick(ziel, Qt::LeftButton);
            if (ergebnis != -1)
                return;
            wartetNachher = schutz->aktiv() || ohneFokus(w);
            klicke(w, "BitBtn1");
        });
        Erinnerungsdialoge dialoge(u.kontext, nullptr);
        dialoge.zeigePause();
        EXPECT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
        EXPECT_TRUE(wartete);
        if (!f.schliesst) {
            EXPECT_FALSE(wartetNachher);
        }
        EXPECT_EQ(ergebnis, 2);
        EXPECT_FALSE(uebungOffen());
    }
}

TEST(Tippschutz, NurWerGeradeTipptWirdGeschuetzt)
{
    constexpr qint64 keine = std::numeric_limits<qint64>::min();
    const struct {
        const char* fall;
        qint64 vorMs; // the last key this long before the showing; keine: none
        bool geschuetzt;
    } faelle[] = {
        {"a key just before", 100, true},
        {"a key almost five seconds before", Tippschutz::kTippenMs - 1, true},
        {"the last key five seconds before", Tippschutz::kTippenMs, false},
        {"no key since the start", keine, false},
        {"a key time ahead of a clock set back", -60000, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Umgebung u;
        Tasten& tasten = u.tasten;
        tasten.letzte = f.vorMs == keine ? keine : tasten.uhr.ms() - f.vorMs;
        bool geschuetzt = false;
        bool ohne = false;
        ModalScript skript(ModalScript::Unexpected::Leave);
        skript.then(QStringLiteral("PauseForm"), [&](QWidget* w) {
            auto* schutz = w->findChild<Tippschutz*>();
            geschuetzt = schutz && schutz->aktiv();
            ohne = ohneFokus(w);
            klicke(w, "BitBtn1");
        });
        Erinnerungsdialoge dialoge(u.kontext, nullptr);
        dialoge.zeigePause();
        EXPECT_EQ(geschuetzt, f.geschuetzt);
        EXPECT_EQ(ohne, f.geschuetzt);
    }
}

} // namespace
