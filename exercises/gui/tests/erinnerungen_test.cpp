// The reminders: their faces, how they close, where their buttons lead and
// that EventAktiv comes back whatever way they end.
#include "testumgebung.h"

#include "exercises/gui/erinnerungsformen.h"
#include "exercises/gui/uebungform.h"
#include "exercises/gui/uebungsdialoge.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace uebung;

using namespace monitor;

namespace {

enum class Art { Pause, Uebung, Grenze };

std::unique_ptr<uebung::ErinnerungsForm> erzeuge(Art art, UebungsKontext& kontext)
{
    switch (art) {
    case Art::Pause:
        return std::make_unique<TPauseForm>(kontext, nullptr);
    case Art::Uebung:
        return std::make_unique<TUebEventForm>(kontext, nullptr);
    case Art::Grenze:
        return std::make_unique<TEventForm>(kontext, nullptr);
    }
    return nullptr;
}

void zeige(Art art, Erinnerungsdialoge& dialoge)
{
    switch (art) {
    case Art::Pause:
        dialoge.zeigePause();
        break;
    case Art::Uebung:
        dialoge.zeigeUebungEvent();
        break;
    case Art::Grenze:
        dialoge.zeigeGrenze(QStringLiteral("7000 Tastenanschläge pro Stunde"));
        break;
    }
}

QString text(QWidget* w, const char* name)
{
    if (auto* label = w->findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    if (auto* button = w->findChild<QPushButton*>(QLatin1String(name)))
        return button->text();
    return QStringLiteral("<fehlt>");
}

const char* formName(Art art)
{
    return art == Art::Pause ? "PauseForm" : art == Art::Uebung ? "UebEventForm" : "EventForm";
}

} // namespace

TEST(Erinnerungen, GesichtJeArt)
{
    struct Fall {
        const char* name;
        Art art;
        QString caption;
        QSize groesse;
        std::vector<std::pair<const char*, QString>> texte;
        const char* fokus;
    };
    const std::vector<Fall> faelle = {
        {"pause reminder",
         Art::Pause,
         "Pause-Intervall verstrichen",
         {420, 146},
         {{"LName", "Jürgen Groß"},
          {"Label1", "Es wird Zeit für eine kurze Pause"},
          {"Label2", "Möchten Sie eine Entspannungsübung genießen?"},
          {"BEntspannung", "Entspannungsübung"},
          {"BitBtn1", "zurück"}},
         "BEntspannung"},
        {"exercise reminder",
         Art::Uebung,
         "Übungs-Intervall verstrichen",
         {416, 146},
         {{"LName", "Jürgen Groß"},
          {"Label1", "Es wird Zeit für etwas Bewegung"},
          {"Label2", "Möchten Sie eine Ausgleichsübung durchführen?"},
          {"BBewegung", "Ausgleichsübung"},
          {"BitBtn1", "zurück"}},
         "BBewegung"},
        {"load-limit reminder",
         Art::Grenze,
         "Belastungsgrenze überschritten",
         {449, 160},
         {{"LName", "Jürgen Groß"},
          {"Label1", "Die Grenze von"},
          {"Label3", "wurde überschritten."},
          {"Label2", "Es wird Zeit für einen Ausgleich!"},
          {"BEntspannung", "Entspannung"},
          {"BBewegung", "Bewegung"},
          {"BitBtn1", "zurück"}},
         "BEntspannung"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.einstellungen.Name = QStringLiteral("Jürgen Groß");
        auto form = erzeuge(fall.art, u.kontext);
        EXPECT_EQ(form->windowTitle(), fall.caption);
        EXPECT_EQ(form->size(), fall.groesse);
        for (const auto& [control, erwartet] : fall.texte)
            EXPECT_EQ(text(form.get(), control), erwartet) << control;
        const Qt::WindowFlags flags = form->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_EQ(form->font().family(), QStringLiteral("Arial"));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(fall.fokus));
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
            }
        }
    }
}

// A reminder comes every few minutes all day. Qt's pixmap cache keeps what
// an icon showed by the pixmap's identity: a reminder opened again must show
// the same pictures as the last one, or each would leave another entry.
TEST(Erinnerungen, WiederGeoeffnetZeigtSieDieselbenBilder)
{
    for (const Art art : {Art::Pause, Art::Uebung, Art::Grenze}) {
        SCOPED_TRACE(int(art));
        Testumgebung u;
        const auto bilder = [&] {
            auto form = erzeuge(art, u.kontext);
            form->show();
            std::vector<qint64> schluessel;
            for (QPushButton* b : form->findChildren<QPushButton*>()) {
                if (!b->icon().isNull())
                    schluessel.push_back(b->icon().pixmap(b->iconSize()).cacheKey());
            }
            for (QLabel* l : form->findChildren<QLabel*>()) {
                if (!l->pixmap().isNull())
                    schluessel.push_back(l->pixmap().cacheKey());
            }
            return schluessel;
        };
        const std::vector<qint64> erste = bilder();
        ASSERT_FALSE(erste.empty());
        EXPECT_EQ(bilder(), erste);
    }
}

TEST(Erinnerungen, NutzerdatenAlsSchlichterText)
{
    struct Fall {
        const char* name;
        QString nutzer;
        QString grenze;
    };
    const std::vector<Fall> faelle = {
        {"markup in the name is shown as typed", "<b>Anna</b> & Co", "7000 Tastenanschläge pro Stunde"},
        {"an empty name leaves the top line blank", "", "450 Maus-Klicks pro Stunde"},
        {"markup in the limit text is shown as typed", "Anna", "<i>9</i> Maus-Klicks"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.einstellungen.Name = fall.nutzer;
        TEventForm form(u.kontext, nullptr);
        form.setzeGrenzText(fall.grenze);
        auto* lName = form.findChild<QLabel*>(QStringLiteral("LName"));
        auto* lGrenze = form.findChild<QLabel*>(QStringLiteral("LGrenze"));
        EXPECT_EQ(lName->text(), fall.nutzer);
        EXPECT_EQ(lName->textFormat(), Qt::PlainText);
        EXPECT_EQ(lGrenze->text(), fall.grenze);
        EXPECT_EQ(lGrenze->textFormat(), Qt::PlainText);
        EXPECT_EQ(text(&form, "Label1"), QStringLiteral("Die Grenze von"));
    }
}

TEST(Erinnerungen, ZurueckUndEscSchliessenOhneUebung)
{
    // The window manager may still offer a close button (or send a close
    // request) although the reminders ask for none: it is "zurück" too.
    enum class Weg { Zurueck, Esc, Fenstermanager };
    struct Fall {
        const char* name;
        Art art;
        Weg weg;
        bool vorher;
    };
    const std::vector<Fall> faelle = {
        {"pause, zurück", Art::Pause, Weg::Zurueck, false},
        {"pause, Esc", Art::Pause, Weg::Esc, false},
        {"pause, window manager's close", Art::Pause, Weg::Fenstermanager, false},
        {"exercise, zurück", Art::Uebung, Weg::Zurueck, false},
        {"exercise, Esc", Art::Uebung, Weg::Esc, true},
        {"exercise, window manager's close", Art::Uebung, Weg::Fenstermanager, true},
        {"load limit, zurück", Art::Grenze, Weg::Zurueck, true},
        {"load limit, Esc", Art::Grenze, Weg::Esc, false},
        {"load limit, window manager's close", Art::Grenze, Weg::Fenstermanager, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.schreibeGruppen(2, 3);
        u.eventAktiv = fall.vorher;
        const TEinstellungsDaten vorher = u.einstellungen;
        bool aktivWaehrend = false;
        int ergebnis = -1;
        ModalScript skript(ModalScript::Unexpected::Leave);
        skript.then(formName(fall.art), [&](QWidget* w) {
            aktivWaehrend = u.eventAktiv;
            auto* dialog = static_cast<QDialog*>(w);
            QObject::connect(dialog, &QDialog::finished, [&](int r) { ergebnis = r; });
            switch (fall.weg) {
            case Weg::Esc:
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
                break;
            case Weg::Zurueck:
                klicke(w, "BitBtn1");
                break;
            case Weg::Fenstermanager:
                // The way Qt takes a window manager's WM_DELETE_WINDOW.
                w->windowHandle()->close();
                break;
            }
        });
        Erinnerungsdialoge dialoge(u.kontext, nullptr);
        zeige(fall.art, dialoge);
        EXPECT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
        EXPECT_TRUE(aktivWaehrend);
        EXPECT_EQ(ergebnis, 2);
        EXPECT_EQ(u.eventAktiv, fall.vorher);
        EXPECT_EQ(skript.seen(), QStringList{QLatin1String(formName(fall.art))});
        EXPECT_TRUE(u.einstellungen == vorher);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                    std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                                 [](QWidget* w) { return w->isVisible(); }));
    }
}

TEST(Erinnerungen, KnoepfeOeffnenDiePassendeGruppe)
{
    struct Fall {
        const char* name;
        Art art;
        const char* knopf;
        int gruppen;
        int erwarteteGruppe; // -1: any group but the second
        int ergebnis;
    };
    const std::vector<Fall> faelle = {
        {"pause, relaxation opens the second group", Art::Pause, "BEntspannung", 2, 1, 1},
        {"exercise, movement with two groups opens the first", Art::Uebung, "BBewegung", 2, 0, 1},
        {"exercise, movement with four groups avoids the second", Art::Uebung, "BBewegung", 4, -1, 1},
        {"load limit, relaxation opens the second group", Art::Grenze, "BEntspannung", 3, 1, 2},
        {"load limit, movement avoids the second group", Art::Grenze, "BBewegung", 3, -1, 2},
    };
    for (const Fall& fall : faelle) {
        for (quint32 seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(fall.name) + ", seed " + std::to_string(seed));
            Testumgebung u(seed);
            u.schreibeGruppen(fall.gruppen, 5);
            u.einstellungen.Speed = 2;
            int gruppe = -2;
            int nummer = 0;
            QString titel;
            bool aktivInUebung = false;
            int ergebnis = -1;
            ModalScript skript(ModalScript::Unexpected::Leave);
            skript
                .then(formName(fall.art),
                      [&](QWidget* w) {
                          QObject::connect(static_cast<QDialog*>(w), &QDialog::finished, [&](int r) { ergebnis = r; });
                          klicke(w, fall.knopf);
                      })
                .then(QStringLiteral("UebungForm"), [&](QWidget* w) {
                    auto* form = static_cast<TUebungForm*>(w);
                    gruppe = form->gruppe();
                    nummer = form->uebungNr();
                    titel = w->findChild<QLabel*>(QStringLiteral("LTitel"))->text();
                    aktivInUebung = u.eventAktiv;
                    form->setzeSpeed(5); // not written back from a reminder
                    klicke(w, "BEnde");
                });
            Erinnerungsdialoge dialoge(u.kontext, nullptr);
            zeige(fall.art, dialoge);
            ASSERT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
            if (fall.erwarteteGruppe >= 0)
                EXPECT_EQ(gruppe, fall.erwarteteGruppe);
            else
                EXPECT_TRUE(gruppe >= 0 && gruppe != 1 && gruppe < fall.gruppen) << gruppe;
            EXPECT_GE(nummer, 1);
            EXPECT_LE(nummer, 5);
            EXPECT_EQ(titel, QStringLiteral("G%1-%2").arg(gruppe).arg(nummer));
            EXPECT_TRUE(aktivInUebung);
            EXPECT_EQ(ergebnis, fall.ergebnis);
            EXPECT_FALSE(u.eventAktiv);
            EXPECT_EQ(u.einstellungen.Speed, 2);
        }
    }
}

TEST(Erinnerungen, ZuWenigGruppenOeffnenOhneUebung)
{
    struct Fall {
        const char* name;
        int gruppen; // -1: no catalogue at all
        Art art;
        const char* knopf;
        int erwarteteGruppe;
        QString titel;
    };
    const std::vector<Fall> faelle = {
        {"no catalogue, relaxation", -1, Art::Pause, "BEntspannung", -1, "LTitel"},
        {"no catalogue, movement", -1, Art::Uebung, "BBewegung", -1, "LTitel"},
        {"empty catalogue, movement", 0, Art::Grenze, "BBewegung", -1, "LTitel"},
        {"one group, relaxation shows the dialog as it opens", 1, Art::Grenze, "BEntspannung", 0, "G0-1"},
        {"one group, movement takes it", 1, Art::Uebung, "BBewegung", 0, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        if (fall.gruppen >= 0)
            u.schreibeGruppen(fall.gruppen, 2);
        int gruppe = -2;
        QString titel;
        ModalScript skript(ModalScript::Unexpected::Leave);
        skript.then(formName(fall.art), [&](QWidget* w) { klicke(w, fall.knopf); })
            .then(QStringLiteral("UebungForm"), [&](QWidget* w) {
                gruppe = static_cast<TUebungForm*>(w)->gruppe();
                titel = w->findChild<QLabel*>(QStringLiteral("LTitel"))->text();
                klicke(w, "BEnde");
            });
        Erinnerungsdialoge dialoge(u.kontext, nullptr);
        zeige(fall.art, dialoge);
        ASSERT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
        EXPECT_EQ(gruppe, fall.erwarteteGruppe);
        if (!fall.titel.isEmpty()) {
            EXPECT_EQ(titel, fall.titel);
        }
        EXPECT_EQ(u.meldungen.texts().size(), fall.gruppen < 0 ? 1 : 0);
        EXPECT_FALSE(u.eventAktiv);
    }
}

TEST(Erinnerungen, HilfeMitF1)
{
    for (Art art : {Art::Pause, Art::Uebung, Art::Grenze}) {
        SCOPED_TRACE(formName(art));
        Testumgebung u;
        auto form = erzeuge(art, u.kontext);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_EQ(u.hilfe.contexts(), std::vector<int>{235});
        EXPECT_EQ(u.hilfe.files(), QStringList{u.kontext.hilfeDatei});
        EXPECT_TRUE(form->isVisible());
    }
}

// The session may end while a reminder, or the exercise dialog above it, is
// open: the main window goes, taking its dialogs along, or the application
// quits its loops. Either way the call returns and EventAktiv comes back.
TEST(Erinnerungen, SitzungsendeStelltEventAktivWiederHer)
{
    struct Fall {
        const char* name;
        bool mitUebung;
        bool fensterWeg; // else: the application quits
    };
    const std::vector<Fall> faelle = {
        {"main window destroyed under the reminder", false, true},
        {"main window destroyed under the exercise dialog", true, true},
        {"application quits during the reminder", false, false},
        {"application quits during the exercise dialog", true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.schreibeGruppen(2, 2);
        u.eventAktiv = true; // as the dispatcher leaves it
        auto* hauptfenster = new QWidget;
        QPointer<QWidget> wache(hauptfenster);
        bool zurueck = false;
        auto ende = [&](QWidget*) {
            if (fall.fensterWeg)
                delete hauptfenster;
            else
                QCoreApplication::quit();
        };
        ModalScript skript(ModalScript::Unexpected::Leave);
        if (fall.mitUebung)
            skript.then(QStringLiteral("PauseForm"), [](QWidget* w) { klicke(w, "BEntspannung"); })
                .then(QStringLiteral("UebungForm"), ende);
        else
            skript.then(QStringLiteral("PauseForm"), ende);
        Erinnerungsdialoge dialoge(u.kontext, hauptfenster);
        if (fall.fensterWeg) {
            dialoge.zeigePause();
            zurueck = true;
        } else {
            // The program's own loop runs the dispatcher, as in the program.
            QTimer::singleShot(0, [&] {
                dialoge.zeigePause();
                zurueck = true;
            });
            QCoreApplication::exec();
            delete hauptfenster;
        }
        EXPECT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
        EXPECT_TRUE(zurueck);
        EXPECT_TRUE(u.eventAktiv);
        EXPECT_TRUE(wache.isNull());
    }
}
