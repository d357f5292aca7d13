// The exercise dialog: navigation, random choice, the animation's clock and
// frames, a catalogue without groups, hints, help and the speed it hands back.
#include "testumgebung.h"

#include "exercises/gui/bildcache.h"
#include "exercises/gui/registerleiste.h"
#include "exercises/gui/uebungform.h"
#include "exercises/gui/uebungsdialoge.h"
#include "platform/gui/hintrouter.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>

using namespace uebung;

namespace {

QString titel(TUebungForm& f)
{
    return f.findChild<QLabel*>(QStringLiteral("LTitel"))->text();
}

QString beschreibung(TUebungForm& f)
{
    return f.findChild<QPlainTextEdit*>(QStringLiteral("MBeschreibung"))->toPlainText();
}

// Lets the tests read the interval and state of the animation's timer directly instead of
// measuring time.
QTimer* bildTimer(TUebungForm& f)
{
    return f.findChild<QTimer*>(QStringLiteral("BildTimer"));
}

// The text the description shows as long as no exercise has been loaded; the tests without a
// catalogue expect it to stay untouched.
const QString kDesignBeschreibung =
    QStringLiteral("Ausgangsstellung\n\nDurchführung\n\nWiederholungen\n\nGefahrenpunkte");

} // namespace

TEST(UebungForm, AnimationsTakt)
{
    struct Fall {
        const char* name;
        qint16 speed;
        int position;
        int intervall;
    };
    // Each position takes 250 ms off the pause: 1500 at position 1, 1000 at 3, 500 at 5. Stored
    // speeds outside 1 to 5 are held at the nearer end, so 0 acts as 1 and 9 as 5.
    const std::vector<Fall> faelle = {
        {"speed 0 is held at the slowest position", 0, 1, 1500},
        {"position 1", 1, 1, 1500},
        {"position 2", 2, 2, 1250},
        {"design-time position 3", 3, 3, 1000},
        {"position 4", 4, 4, 750},
        {"position 5", 5, 5, 500},
        {"speed 9 is held at the fastest position", 9, 5, 500},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.schreibeGruppen(2, 2);
        // The setting must be in place before the form is built, as speed() is checked right after
        // construction.
        u.einstellungen.Speed = fall.speed;
        TUebungForm form(u.kontext, nullptr);
        EXPECT_EQ(form.speed(), fall.position);
        // Exercises count from 1 and groups from 0, so this is the first exercise of the first
        // group.
        form.LadeUebung(1, 0);
        EXPECT_TRUE(bildTimer(form)->isActive());
        EXPECT_EQ(bildTimer(form)->interval(), 100) << "first picture 100 ms after loading";
        // The first tick ends the short lead of 100 ms; from here on the timer must run at the
        // pace of the chosen speed.
        form.BildTimerTimer();
        EXPECT_TRUE(bildTimer(form)->isActive());
        EXPECT_EQ(bildTimer(form)->interval(), fall.intervall);
    }
}

TEST(UebungForm, ZeitgeberLaeuftWirklich)
{
    Testumgebung u;
    u.schreibeKatalog(QStringLiteral("[A]\nAnzahl=1\nData01BMP=rot blau\n"));
    u.schreibeBild(QStringLiteral("rot"), Qt::red);
    u.schreibeBild(QStringLiteral("blau"), Qt::blue);
    // The fastest position keeps the waits short: red is due 100 ms after loading and blue 500 ms
    // later, both well inside the limit of 3000 ms. No tick is called by hand here, so only the
    // running timer can bring the pictures.
    u.einstellungen.Speed = 5;
    TUebungForm form(u.kontext, nullptr);
    form.LadeUebung(1, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bildFarbe(&form) == QColor(Qt::red); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bildFarbe(&form) == QColor(Qt::blue); }, 3000));
}

TEST(UebungForm, Navigation)
{
    struct Fall {
        const char* name;
        std::vector<char> schritte; // '<' BPrev, '>' BNext, 't' next tab
        QString titel;
    };
    // With three exercises in each group, three steps forward from 1 go 2, 3 and back to 1, and
    // one step back from 1 gives 3. Changing the tab drops the exercise number reached so far.
    const std::vector<Fall> faelle = {
        {"opens on exercise 1", {}, "G0-1"},
        {"next", {'>'}, "G0-2"},
        {"next past the last wraps to 1", {'>', '>', '>'}, "G0-1"},
        {"previous from 1 wraps to the last", {'<'}, "G0-3"},
        {"previous then next", {'<', '>'}, "G0-1"},
        {"another tab starts at exercise 1", {'>', 't'}, "G1-1"},
        {"previous on the new tab wraps within it", {'t', '<'}, "G1-3"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.schreibeGruppen(2, 3);
        TUebungForm form(u.kontext, nullptr);
        // The form is never shown here, so the activation that loads the first exercise is called
        // by hand.
        form.FormActivate();
        for (char s : fall.schritte) {
            if (s == '<')
                klicke(&form, "BPrev");
            else if (s == '>')
                klicke(&form, "BNext");
            else
                form.findChild<Registerleiste*>(QStringLiteral("TNUebungen"))->setCurrentIndex(1);
        }
        EXPECT_EQ(titel(form), fall.titel);
        // Every route ends in a fresh load, so the timer must stand at the 100 ms lead again,
        // whichever button or tab led there.
        EXPECT_EQ(bildTimer(form)->interval(), 100);
    }
}

TEST(UebungForm, ZufallsUebungMitFestemStartwert)
{
    struct Fall {
        const char* name;
        QString anzahl;
        quint32 seed;
    };
    const std::vector<Fall> faelle = {
        {"seven exercises, seed 1", "7", 1},       {"seven exercises, seed 42", "7", 42},
        {"one exercise shows it again", "1", 5},   {"no count key gives exercise 1", "", 3},
        {"a negative count counts as 0", "-4", 3},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u(fall.seed);
        QString ini = QStringLiteral("[A]\n");
        if (!fall.anzahl.isEmpty())
            ini += QStringLiteral("Anzahl=") + fall.anzahl + QLatin1Char('\n');
        // Nine titles are written whatever the count says, so a draw beyond the count would load a
        // real title and be noticed. The fixed 0 in the key works because n stays a single digit.
        for (int n = 1; n <= 9; ++n)
            ini += QStringLiteral("Data0%1Titel=T%1\n").arg(n);
        u.schreibeKatalog(ini);
        TUebungForm form(u.kontext, nullptr);
        // The reference: the same generator, seeded alike, bounded by the count.
        platform::Random referenz(fall.seed);
        // A missing count and -4 both become 0 here, and the drawn value plus 1 is then expected
        // as the exercise shown.
        const int n = std::max(0, fall.anzahl.toInt());
        for (int i = 0; i < 5; ++i) {
            const int erwartet = referenz.below(n) + 1;
            klicke(&form, "BNextUebung");
            EXPECT_EQ(form.uebungNr(), erwartet);
            EXPECT_EQ(titel(form), QStringLiteral("T%1").arg(erwartet));
            EXPECT_TRUE(bildTimer(form)->isActive());
        }
        // This matters for a count of 0: going back from exercise 1 to a "last" one taken from the
        // count would give number 0.
        klicke(&form, "BPrev");
        EXPECT_GE(form.uebungNr(), 1) << "never an exercise 0 or below";
    }
}

TEST(UebungForm, WaehleGruppe)
{
    struct Fall {
        const char* name;
        int gruppen;
        bool meiden;
        std::set<int> erwartet; // the groups that must come up over many draws
    };
    // The group avoided is index 1. It may be missing from the result only where another group is
    // left to take; with a single group that one is returned regardless.
    const std::vector<Fall> faelle = {
        {"avoiding the second of four", 4, true, {0, 2, 3}},
        {"avoiding the second of two", 2, true, {0}},
        {"one group is taken even when avoiding", 1, true, {0}},
        {"without avoiding, all of three", 3, false, {0, 1, 2}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u(7);
        u.schreibeGruppen(fall.gruppen, 2);
        TUebungForm form(u.kontext, nullptr);
        std::set<int> gesehen;
        // Many draws from a fixed seed make the outcome repeatable, and comparing whole sets
        // checks both directions: the avoided group never comes up, and each permitted one does.
        for (int i = 0; i < 200; ++i) {
            const int g = form.WaehleGruppe(fall.meiden);
            // The choice also switches the dialog: the returned index must be the group now shown,
            // at its first exercise.
            EXPECT_EQ(g, form.gruppe());
            EXPECT_EQ(form.uebungNr(), 1);
            gesehen.insert(g);
        }
        EXPECT_EQ(gesehen, fall.erwartet);
    }
}

// Without a catalogue the dialog opens with its design-time face, and no
// button, speed move or tick may change it or fail.
TEST(UebungForm, OhneGruppenTutNichts)
{
    struct Fall {
        const char* name;
        std::function<void(TUebungForm&)> aktion;
    };
    const std::vector<Fall> faelle = {
        {"previous", [](TUebungForm& f) { klicke(&f, "BPrev"); }},
        {"next", [](TUebungForm& f) { klicke(&f, "BNext"); }},
        {"random exercise", [](TUebungForm& f) { klicke(&f, "BNextUebung"); }},
        {"group notes", [](TUebungForm& f) { klicke(&f, "SBInfo"); }},
        {"speed bar moved", [](TUebungForm& f) { f.findChild<QScrollBar*>(QStringLiteral("SBSpeed"))->setValue(5); }},
        {"timer tick", [](TUebungForm& f) { f.BildTimerTimer(); }},
        {"random group", [](TUebungForm& f) { EXPECT_EQ(f.WaehleGruppe(true), -1); }},
        {"activation", [](TUebungForm& f) { f.FormActivate(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        // No catalogue has been written, so the constructor itself has to report the missing file,
        // and exactly once. The count is asserted because the next check reads the first entry.
        TUebungForm form(u.kontext, nullptr);
        ASSERT_EQ(u.meldungen.texts().size(), 1);
        EXPECT_EQ(u.meldungen.texts()[0],
                  QStringLiteral("Datei ") + u.programm() + QStringLiteral("/UEBUNG.INI") +
                      QStringLiteral(" nicht gefunden! Fataler Fehler: keine Übungen installiert!"));
        EXPECT_EQ(u.meldungen.kinds()[0], platform::MessageKind::Error);
        fall.aktion(form);
        // The untouched title label shows its own object name, which makes any text set by the
        // action stand out.
        EXPECT_EQ(titel(form), QStringLiteral("LTitel"));
        EXPECT_EQ(beschreibung(form), kDesignBeschreibung);
        EXPECT_FALSE(bildTimer(form)->isActive());
        EXPECT_EQ(form.gruppe(), -1);
        // Guards above all against the notes button opening a modal window although there is no
        // group to describe.
        EXPECT_TRUE(QApplication::topLevelWidgets().size() <= 1 || !QApplication::activeModalWidget());
    }
}

TEST(UebungForm, Bildfolge)
{
    struct Fall {
        const char* name;
        QString liste;
        std::vector<QColor> nachTicks; // the picture after each tick
    };
    const QColor rot(Qt::red), gruen(Qt::green), blau(Qt::blue), grau(Qt::gray);
    // A name that yields no picture still uses up its tick, and the picture before it stays. So
    // "rot fehlt blau" gives red, red again, then blue. If the first name fails there is nothing
    // to keep, and the label stays empty, shown here as an invalid colour.
    const std::vector<Fall> faelle = {
        {"three frames in a loop", "rot gruen blau", {rot, gruen, blau, rot, gruen}},
        {"one frame stays", "rot", {rot, rot, rot, rot}},
        {"a missing file is skipped", "rot fehlt blau", {rot, rot, blau, rot}},
        {"a file that is no picture is skipped, the animation goes on", "rot kaputt blau", {rot, rot, blau, rot}},
        {"names matched regardless of case", "ROT Gruen", {rot, gruen, rot}},
        {"a name reaching outside the data folder is refused", "../aussen rot", {QColor(), rot, QColor(rot)}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        // The list holds bare names separated by spaces; the files written below carry the ending
        // .bmp.
        u.schreibeKatalog(QStringLiteral("[A]\nAnzahl=1\nData01BMP=") + fall.liste + QLatin1Char('\n'));
        u.schreibeBild(QStringLiteral("rot"), rot);
        u.schreibeBild(QStringLiteral("gruen"), gruen);
        u.schreibeBild(QStringLiteral("blau"), blau);
        // Begins with the two letters of a bitmap file but has no usable header, so the file is
        // found and it is the decoding that fails.
        u.schreibeDatei(QStringLiteral("kaputt.bmp"), "BM this is not a bitmap");
        {
            // The picture really exists one folder above the data, so an empty result comes from
            // refusing the path and not from a missing file. Grey is used for no other picture and
            // would give it away at once.
            QImage aussen(4, 4, QImage::Format_RGB32);
            aussen.fill(grau);
            aussen.save(u.daten() + QStringLiteral("/../aussen.bmp"), "BMP");
        }
        TUebungForm form(u.kontext, nullptr);
        form.LadeUebung(1, 0);
        for (size_t i = 0; i < fall.nachTicks.size(); ++i) {
            form.BildTimerTimer();
            EXPECT_EQ(bildFarbe(&form), fall.nachTicks[i]) << "tick " << i + 1;
            EXPECT_NE(bildFarbe(&form), grau);
        }
    }
}

// A switch decodes its first frame at once and the others in idle turns of
// the event loop; once they are done the idle timer must rest, or the
// dialog would keep a core busy.
TEST(UebungForm, DieUebrigenBilderFolgenImLeerlauf)
{
    struct Fall {
        const char* name;
        QString liste;
    };
    const Fall faelle[] = {
        {"several frames", "rot gruen blau"},
        {"a missing and a broken file among them", "rot fehlt kaputt blau"},
        {"one frame", "rot"},
        {"no frames", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.schreibeKatalog(QStringLiteral("[A]\nAnzahl=1\nData01BMP=") + fall.liste + QLatin1Char('\n'));
        u.schreibeBild(QStringLiteral("rot"), Qt::red);
        u.schreibeBild(QStringLiteral("gruen"), Qt::green);
        u.schreibeBild(QStringLiteral("blau"), Qt::blue);
        u.schreibeDatei(QStringLiteral("kaputt.bmp"), "BM this is not a bitmap");
        TUebungForm form(u.kontext, nullptr);
        form.LadeUebung(1, 0);
        // Each round gives the idle timer a turn. The limit of 20 turns a preload that never
        // finishes into a failed check instead of an endless loop.
        for (int runde = 0; runde < 20 && !form.bilderVorgeladen(); ++runde)
            QCoreApplication::processEvents();
        EXPECT_TRUE(form.bilderVorgeladen());
        // Being finished is not enough: an idle timer left running would fire again in each turn
        // of the event loop.
        EXPECT_FALSE(form.findChild<QTimer*>(QStringLiteral("VorladeTimer"))->isActive());
        // Loading the other frames ahead must not move the animation on, so the first tick still
        // shows the first picture of the list.
        form.BildTimerTimer();
        if (!fall.liste.isEmpty()) {
            EXPECT_EQ(bildFarbe(&form), QColor(Qt::red));
        }
    }
}

TEST(UebungForm, LeereBildlisteLaesstDasVorigeBild)
{
    Testumgebung u;
    // Exercise 2 has an empty list and exercise 3 names two files that do not exist; in both cases
    // red from exercise 1 has to stay.
    u.schreibeKatalog(QStringLiteral("[A]\nAnzahl=3\nData01BMP=rot\nData02BMP=\nData03BMP=fehlt weg\n"));
    u.schreibeBild(QStringLiteral("rot"), Qt::red);
    TUebungForm form(u.kontext, nullptr);
    form.LadeUebung(1, 0);
    form.BildTimerTimer();
    ASSERT_EQ(bildFarbe(&form), QColor(Qt::red));
    for (int schritt = 2; schritt <= 3; ++schritt) {
        SCOPED_TRACE(schritt);
        klicke(&form, "BNext");
        // Two ticks, so that in exercise 3 both missing names have had their turn.
        form.BildTimerTimer();
        form.BildTimerTimer();
        EXPECT_EQ(bildFarbe(&form), QColor(Qt::red));
    }
}

// Edits on disk show at the next lookup: the catalogue's texts at the next
// load, a picture replaced under the same name at the next tick.
TEST(UebungForm, GeaenderteDateienWirkenSofort)
{
    Testumgebung u;
    u.schreibeKatalog(QStringLiteral("[A]\nAnzahl=1\nData01Titel=Alt\nData01BMP=bild\n"));
    u.schreibeBild(QStringLiteral("bild"), Qt::red);
    TUebungForm form(u.kontext, nullptr);
    form.LadeUebung(1, 0);
    form.BildTimerTimer();
    ASSERT_EQ(titel(form), QStringLiteral("Alt"));
    ASSERT_EQ(bildFarbe(&form), QColor(Qt::red));

    u.schreibeKatalog(QStringLiteral("[A]\nAnzahl=1\nData01Titel=Neuer Titel\nData01BMP=bild\n"));
    // The new picture differs in size as well as colour, 30 by 30 instead of 20 by 20, so this
    // step does not depend on the file's time alone.
    u.schreibeBild(QStringLiteral("bild"), Qt::blue, QSize(30, 30));
    form.BildTimerTimer(); // a one-picture list keeps its frame on the second tick
    form.BildTimerTimer();
    EXPECT_EQ(bildFarbe(&form), QColor(Qt::blue));
    // With only one exercise, "next" wraps round to the same one and loads it again, which is what
    // brings in the new title.
    klicke(&form, "BNext");
    EXPECT_EQ(titel(form), QStringLiteral("Neuer Titel"));

    // An old picture (kept decoded) replaced by one of the same size that
    // is given the very same modification time still shows.
    const QByteArray pfad = QFile::encodeName(u.daten() + QStringLiteral("/bild.bmp"));
    // The first entry is the access time, the second the modification time, both an hour back. The
    // same array serves both writes, so green and yellow agree in size and modification time; a
    // cache that compared only these two would go on showing green.
    const timespec alt[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    u.schreibeBild(QStringLiteral("bild"), Qt::green, QSize(30, 30));
    ASSERT_EQ(::utimensat(AT_FDCWD, pfad.constData(), alt, 0), 0);
    form.BildTimerTimer();
    form.BildTimerTimer();
    ASSERT_EQ(bildFarbe(&form), QColor(Qt::green));
    u.schreibeBild(QStringLiteral("bild"), Qt::yellow, QSize(30, 30));
    ASSERT_EQ(::utimensat(AT_FDCWD, pfad.constData(), alt, 0), 0);
    form.BildTimerTimer();
    form.BildTimerTimer();
    EXPECT_EQ(bildFarbe(&form), QColor(Qt::yellow));
}

TEST(UebungForm, Beschreibung)
{
    struct Fall {
        const char* name;
        QString schluessel;
        QByteArray datei;
        QString erwartet;
    };
    // Line ends of the file become plain line breaks, and one at the very end adds no empty line.
    // A named file that is missing gives the placeholder text, while an empty name leaves the
    // description empty.
    const std::vector<Fall> faelle = {
        {"lines of the file", "Data01TXT=a.txt", "Ausgangsstellung\r\nSitzen\r\n", "Ausgangsstellung\nSitzen"},
        {"last line without a line end", "Data01TXT=a.txt", "eins\r\nzwei", "eins\nzwei"},
        {"markup shown as written", "Data01TXT=a.txt", "<b>fett</b> & mehr\r\n", "<b>fett</b> & mehr"},
        {"missing file", "Data01TXT=fehlt.txt", "", ">>>Keine Beschreibung gefunden<<<"},
        {"no file named", "Data01TXT=", "", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.schreibeKatalog(QStringLiteral("[A]\nAnzahl=1\n") + fall.schluessel + QLatin1Char('\n'));
        // a.txt is written in each case, so the case of the missing file fails on its name and not
        // on an empty folder.
        u.schreibeDatei(QStringLiteral("a.txt"), fall.datei);
        TUebungForm form(u.kontext, nullptr);
        form.FormActivate();
        EXPECT_EQ(beschreibung(form), fall.erwartet);
        auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("MBeschreibung"));
        EXPECT_TRUE(memo->isReadOnly());
        // The cursor must stand at the start, so that a long description opens at its first line.
        EXPECT_EQ(memo->textCursor().position(), 0);
    }
}

TEST(UebungForm, HinweiseNurWennAktiv)
{
    Testumgebung u;
    u.schreibeGruppen(1, 1);
    TUebungForm form(u.kontext, nullptr);
    auto& router = platform::HintRouter::instance();
    auto* panel = form.findChild<QLabel*>(QStringLiteral("HintPanel"));
    form.FormActivate();
    router.setHintText(QStringLiteral("wählt nächste Übung"));
    EXPECT_EQ(panel->text(), QStringLiteral("wählt nächste Übung"));
    EXPECT_EQ(panel->textFormat(), Qt::PlainText);
    // Leaving the dialog has to remove its handler from the shared router. The next hint, meant
    // for another window, must then not reach the panel, which keeps its last text.
    form.FormDeactivate();
    EXPECT_FALSE(router.hasOnHint());
    router.setHintText(QStringLiteral("anderswo"));
    EXPECT_EQ(panel->text(), QStringLiteral("wählt nächste Übung"));
    // The hint belongs to the button itself and outlives the deactivation; only its display is
    // switched off.
    EXPECT_EQ(platform::HintRouter::hintOf(form.findChild<QWidget*>(QStringLiteral("BNext"))),
              QStringLiteral("wählt nächste Übung"));
}

TEST(UebungForm, HilfeKnopfUndF1)
{
    Testumgebung u;
    u.schreibeGruppen(1, 1);
    TUebungForm form(u.kontext, nullptr);
    form.show();
    // Without an active window there would be no focus widget, and the key press below would have
    // no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    klicke(&form, "BHelp");
    // The key goes to whichever widget has the focus, so F1 must work from inside the dialog's
    // contents and ask for the same context, 235, as the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(u.hilfe.contexts(), (std::vector<int>{235, 235}));
    EXPECT_EQ(u.hilfe.files().value(0), u.kontext.hilfeDatei);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("MBeschreibung"));
}

TEST(UebungForm, AusserPlanGibtDieGeschwindigkeitZurueck)
{
    struct Fall {
        const char* name;
        int speed;
        int verschieben; // 0: leave the bar alone
        int erwartet;
    };
    const std::vector<Fall> faelle = {
        {"unchanged", 3, 0, 3},
        {"speed 9 comes back as 5", 9, 0, 5},
        {"speed 0 comes back as 1", 0, 0, 1},
        {"the user's choice comes back", 2, 4, 4},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        u.schreibeGruppen(2, 2);
        // The stored setting differs from most of the speeds passed in, so a result of 3 or 5
        // shows that the argument counts here and not the setting.
        u.einstellungen.Speed = 1;
        // Start values that no correct run leaves behind, so a handler that never ran would show
        // up in the checks below.
        int gruppe = -2;
        int nummer = 0;
        bool aktiv = false;
        QString geladen;
        ModalScript skript(ModalScript::Unexpected::Leave);
        skript.then(QStringLiteral("UebungForm"), [&](QWidget* w) {
            auto* form = static_cast<TUebungForm*>(w);
            // Nothing is loaded before the dialog first becomes active.
            const bool geladenBeimZeigen =
                QTest::qWaitFor([&] { return titel(*form) != QStringLiteral("LTitel"); }, 3000);
            EXPECT_TRUE(geladenBeimZeigen);
            geladen = titel(*form);
            gruppe = form->gruppe();
            nummer = form->uebungNr();
            aktiv = u.eventAktiv;
            // 0 can serve as "leave alone" because the positions of the bar begin at 1.
            if (fall.verschieben)
                w->findChild<QScrollBar*>(QStringLiteral("SBSpeed"))->setValue(fall.verschieben);
            // Alt+E ends the dialog from the keyboard; only then does zeigeUebungenAusserPlan
            // return with the final position.
            QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        });
        const int position = zeigeUebungenAusserPlan(u.kontext, nullptr, fall.speed);
        ASSERT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
        EXPECT_EQ(position, fall.erwartet);
        EXPECT_EQ(geladen, QStringLiteral("G0-1"));
        EXPECT_EQ(gruppe, 0);
        EXPECT_EQ(nummer, 1);
        EXPECT_TRUE(aktiv);
        // The flag was set while the dialog stood open and must be cleared once the call has
        // returned.
        EXPECT_FALSE(u.eventAktiv);
    }
}

TEST(UebungForm, NachDenGruppenInfosBeginntDieAnimationNeu)
{
    Testumgebung u;
    u.schreibeKatalog(QStringLiteral("[A]\nAnzahl=1\nData01BMP=rot gruen blau\n"));
    u.schreibeBild(QStringLiteral("rot"), Qt::red);
    u.schreibeBild(QStringLiteral("gruen"), Qt::green);
    u.schreibeBild(QStringLiteral("blau"), Qt::blue);
    TUebungForm form(u.kontext, nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Two ticks bring the animation to its second frame, so that a restart can be told from simply
    // going on.
    form.BildTimerTimer();
    form.BildTimerTimer();
    ASSERT_EQ(bildFarbe(&form), QColor(Qt::green));
    ModalScript skript(ModalScript::Unexpected::Leave);
    skript.then(QStringLiteral("UebInfoForm"), [](QWidget* w) { klicke(w, "BOK"); });
    form.SBInfoClick();
    ASSERT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
    // The window has to be active again before the timer is checked, since closing the modal notes
    // hands the activation back through the event loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(bildTimer(form)->interval(), 100);
    // Had the animation merely been resumed, this third tick would show blue; red proves that it
    // began again.
    form.BildTimerTimer();
    EXPECT_EQ(bildFarbe(&form), QColor(Qt::red));
}

TEST(UebungForm, VieleGruppenSindSchnellAufgebaut)
{
    // Ten thousand groups once took minutes: the tabs grew with the square
    // of their number, and the program heard no end of the session meanwhile.
    struct Fall {
        int gruppen;
        qint64 grenzeMs;
    };
    // Both sizes get the same limit: five times the groups would cost about twenty-five times the
    // time if the work grew with the square.
    for (const Fall f : {Fall{2000, 3000}, Fall{10000, 3000}}) {
        SCOPED_TRACE(f.gruppen);
        Testumgebung t;
        // The catalogue is written before the clock starts, so only building and showing the
        // dialog is measured.
        t.schreibeGruppen(f.gruppen, 1);
        QElapsedTimer uhr;
        uhr.start();
        TUebungForm form(t.kontext, nullptr);
        form.show();
        QCoreApplication::processEvents();
        const qint64 ms = uhr.elapsed();
        EXPECT_EQ(form.gruppenAnzahl(), f.gruppen);
        EXPECT_EQ(titel(form).toStdString(), "G0-1");
        EXPECT_LT(ms, f.grenzeMs);
        // Also reaches the far end of the row: with 2000 groups the last index is 1999, titled
        // "G1999-1".
        form.setzeGruppe(f.gruppen - 1);
        EXPECT_EQ(titel(form).toStdString(), "G" + std::to_string(f.gruppen - 1) + "-1");
    }
}

// The decoded pictures stay within their bound however many frames a day's
// reminders show, and go when the last exercise dialog closes.
TEST(BildCache, HaeltHoechstensSeineGrenzeUndGehtMitDemLetztenDialog)
{
    Testumgebung u;
    uebung::BildCache& cache = uebung::BildCache::instance();
    // The cache is shared by the whole process, so pictures left by earlier tests would otherwise
    // count here.
    cache.leeren();
    // Pictures written just now are not kept (they may still be written).
    const QDateTime vorEinerStunde = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("bild%1").arg(i);
        // At four bytes a pixel one such picture takes 360000 bytes decoded, so forty of them
        // would come to 14.4 million if none were dropped.
        u.schreibeBild(name, Qt::red, QSize(300, 300));
        QFile datei(u.daten() + QLatin1Char('/') + name + QStringLiteral(".bmp"));
        // The file must be open for its time to be set, and it is opened for reading as well
        // because write-only mode would empty it.
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        ASSERT_TRUE(datei.setFileTime(vorEinerStunde, QFileDevice::FileModificationTime));
        datei.close();
        EXPECT_FALSE(cache.bild(datei.fileName()).isNull()) << i;
        // Checked after each picture, so the bound may not be passed even for a moment between two
        // lookups.
        EXPECT_LE(cache.belegt(), uebung::BildCache::kHoechstBytes) << i;
    }
    // Makes sure the bound was not kept simply by storing nothing.
    EXPECT_GT(cache.belegt(), 0);
    {
        TUebungForm erster(u.kontext, nullptr);
        {
            // The second dialog closes at once while the first is still open, so the closing of
            // just any dialog must not empty the cache.
            TUebungForm zweiter(u.kontext, nullptr);
        }
        EXPECT_GT(cache.belegt(), 0) << "a dialog is still open";
    }
    EXPECT_EQ(cache.belegt(), 0);
}
