// The typing guard of the reminders: keys in their first moments leave the
// buttons alone, mouse clicks work at once, and afterwards keys work again.
#include "testumgebung.h"

#include "exercises/gui/erinnerungsformen.h"
#include "exercises/gui/tippschutz.h"
#include "exercises/gui/uebungsdialoge.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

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

void tippe(QWidget* dialog, Qt::Key taste)
{
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    QTest::keyClick(ziel, taste);
}

TEST(Tippschutz, TastenInDerErstenZeitBleibenOhneWirkung)
{
    const struct {
        const char* fall;
        Art art;
        bool mitEsc;
    } faelle[] = {{"pause, then a click", Art::Pause, false},
                  {"exercise, then Esc", Art::Uebung, true},
                  {"load limit, then a click", Art::Grenze, false},
                  {"pause, then Esc", Art::Pause, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Testumgebung u;
        u.schreibeGruppen(2, 3);
        // Long enough that the keys surely fall within it.
        u.kontext.tippschutzMs = 60000;
        bool nochOffen = false;
        bool uebungGeoeffnet = false;
        int ergebnis = -1;
        ModalScript skript(ModalScript::Unexpected::Leave);
        skript.then(formName(f.art), [&](QWidget* w) {
            auto* dialog = static_cast<QDialog*>(w);
            QObject::connect(dialog, &QDialog::finished, [&](int r) { ergebnis = r; });
            for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Z})
                tippe(w, taste);
            QTest::keyClick(w, Qt::Key_Z, Qt::AltModifier); // mnemonic of "zurück"
            QCoreApplication::processEvents();
            nochOffen = w->isVisible() && ergebnis == -1;
            uebungGeoeffnet = uebungOffen();
            if (f.mitEsc)
                tippe(w, Qt::Key_Escape); // opens nothing, so it closes at once
            else
                klicke(w, "BitBtn1"); // a mouse click counts at once
        });
        Erinnerungsdialoge dialoge(u.kontext, nullptr);
        zeige(f.art, dialoge);
        EXPECT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
        EXPECT_TRUE(nochOffen);
        EXPECT_FALSE(uebungGeoeffnet);
        EXPECT_EQ(ergebnis, 2);
    }
}

TEST(Tippschutz, DanachWirkenTastenWieder)
{
    Testumgebung u;
    u.schreibeGruppen(2, 3);
    u.kontext.tippschutzMs = 200;
    bool warAktiv = false;
    int ergebnis = -1;
    ModalScript skript(ModalScript::Unexpected::Leave);
    skript
        .then(QStringLiteral("PauseForm"),
              [&](QWidget* w) {
                  auto* schutz = w->findChild<Tippschutz*>();
                  ASSERT_NE(schutz, nullptr);
                  warAktiv = schutz->aktiv();
                  QObject::connect(static_cast<QDialog*>(w), &QDialog::finished, [&](int r) { ergebnis = r; });
                  ASSERT_TRUE(QTest::qWaitFor([&] { return !schutz->aktiv(); }, 5000));
                  tippe(w, Qt::Key_Return); // "Entspannungsübung" has the focus
              })
        .then(QStringLiteral("UebungForm"), [&](QWidget* w) { klicke(w, "BEnde"); });
    Erinnerungsdialoge dialoge(u.kontext, nullptr);
    dialoge.zeigePause();
    EXPECT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
    EXPECT_TRUE(warAktiv);
    EXPECT_EQ(ergebnis, 1);
    // The reminder may be met once more as it comes back to the front.
    EXPECT_EQ(skript.seen().mid(0, 2), (QStringList{"PauseForm", "UebungForm"}));
}

TEST(Tippschutz, NurNachEingabeKurzDavor)
{
    for (const bool kuerzlich : {false, true}) {
        SCOPED_TRACE(kuerzlich ? "input just before: guarded" : "no input just before: keys work at once");
        Testumgebung u;
        u.schreibeGruppen(2, 3);
        u.kontext.tippschutzMs = 60000;
        u.kontext.kuerzlichEingabe = [&] { return kuerzlich; };
        bool geschuetzt = false;
        ModalScript skript(ModalScript::Unexpected::Leave);
        skript.then(QStringLiteral("PauseForm"), [&](QWidget* w) {
            geschuetzt = w->findChild<Tippschutz*>() != nullptr;
            klicke(w, "BitBtn1");
        });
        Erinnerungsdialoge dialoge(u.kontext, nullptr);
        dialoge.zeigePause();
        EXPECT_EQ(geschuetzt, kuerzlich);
    }
}

} // namespace
