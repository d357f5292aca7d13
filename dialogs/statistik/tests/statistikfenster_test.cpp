// The window "Statistik" on a small history of its own: an hour over the
// limit is marked as the monitor weighs keys, the deletion asks first and
// then empties the history, and a history that cannot be written says so
// at the top of the window.
#include "dialogs/statistik/statistikfenster.h"
#include "platform/gui/testing/modalscript.h"
#include "platform/testing/fakeclock.h"
#include "verlauf/abfragen.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <ctime>
#include <memory>

// Opens the real window on a temporary history driven by a fake clock, and checks what a user
// would see. The factory is declared here and called directly, not looked up by name in the
// library. Each test builds a Verlauf, feeds it input minute by minute, then opens the window and
// finds its widgets by object name. Settings and history are prepared before the window is
// created, because it is then checked without further refreshing. Questions and messages go to
// callbacks that record them, so no message box has to be answered.
extern "C" QWidget* zebStatistikFenster(statistik::StatistikKontext& kontext, QWidget* parent);

namespace {

// Berlin's zone, so the local times below carry a known offset.
const bool kBerlinerZeit = [] {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // Runs as a namespace-scope initialiser, before a test starts, and overrides whatever zone the
    // machine has. The "+02:00" expected in the export rests on it.
    return true;
}();

// A history with all the window needs around it. The callbacks capture this and kontext holds
// references to its neighbours, so an object must stay where it was built.
struct Verlauf {
    explicit Verlauf(const QString& pfad = {})
        : aufzeichnung(uhr, einstellungen, pfad.isEmpty() ? ordner.filePath("verlauf.sqlite") : pfad)
    {
        // Set before opening, so that a message from oeffnen() is caught as well.
        aufzeichnung.setProtokoll([this](const QString& z) { protokoll << z; });
        aufzeichnung.oeffnen();
    }
    // n keys and m clicks in the minute 10:00 of 10 June 2024, written.
    void stunde10(int tasten, int klicks = 0)
    {
        // The clock moves from 10:00:01 to 10:01:01 with the input in between. The second call of
        // sekunde falls into the next minute, which completes 10:00 and gets it written; without
        // it the input would still be pending when the window reads.
        uhr.set(QDateTime(QDate(2024, 6, 10), QTime(10, 0, 1)));
        aufzeichnung.sekunde({});
        for (int i = 0; i < tasten; ++i)
            aufzeichnung.eingabe(ikTaste);
        for (int i = 0; i < klicks; ++i)
            aufzeichnung.eingabe(ikLinks);
        uhr.set(QDateTime(QDate(2024, 6, 10), QTime(10, 1, 1)));
        aufzeichnung.sekunde({});
    }
    // The window refers to kontext, so it must be destroyed before this object. The tests ensure
    // that by declaring it after v.
    std::unique_ptr<QWidget> fenster()
    {
        std::unique_ptr<QWidget> w(zebStatistikFenster(kontext, nullptr));
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // The order of the members matters: folder, clock and settings are used to construct
    // aufzeichnung, and kontext refers to all but the folder, so each has to be declared before
    // its user.
    QTemporaryDir ordner;
    platform::testing::FakeClock uhr{QDateTime(QDate(2024, 6, 10), QTime(9, 0))};
    monitor::TEinstellungsDaten einstellungen;
    verlauf::Aufzeichnung aufzeichnung;
    QStringList protokoll;
    QStringList meldungen;
    // The reply to the next question, "Nein" unless a test changes it; gefragt counts how often
    // one was asked.
    bool antwort = false;
    int gefragt = 0;
    statistik::StatistikKontext kontext{
        .aufzeichnung = aufzeichnung,
        .einstellungen = einstellungen,
        .uhr = uhr,
        .frage =
            [this](const QString&, const QString&) {
                ++gefragt;
                return antwort;
            },
        .meldung = [this](const QString&, const QString& text) { meldungen << text; },
        .hilfe = [] {},
    };
};

// Finds the bars of the day view: satz 0 is the keys and 1 the clicks, in the order they were
// appended. Limit lines and reminder marks are series too, hence the cast. The result is null if
// the chart, the bars or the set is missing, and it belongs to the chart, so it is gone once
// another day is drawn.
QBarSet* balken(QWidget& fenster, int satz)
{
    auto* ansicht = fenster.findChild<QChartView*>(QStringLiteral("TagesDiagramm"));
    if (!ansicht)
        return nullptr;
    for (QAbstractSeries* s : ansicht->chart()->series())
        if (auto* b = qobject_cast<QBarSeries*>(s))
            return b->barSets().value(satz);
    return nullptr;
}

// One row of the table below: maxKeysStunde is the limit as set, tasten the raw keys typed in the
// hour.
struct Grenzfall {
    const char* name;
    bool zehnFinger;
    qint32 maxKeysStunde;
    int tasten;
    bool markiert;
};

// Found by googletest through the namespace of Grenzfall, so that a failure prints the name of the
// case instead of its bytes.
void PrintTo(const Grenzfall& fall, std::ostream* os)
{
    *os << fall.name;
}

class StundenGrenze : public ::testing::TestWithParam<Grenzfall> {};

TEST_P(StundenGrenze, MarkiertWieDerMonitorGewichtet)
{
    const Grenzfall fall = GetParam();
    Verlauf v;
    v.einstellungen.Write10Finger = fall.zehnFinger;
    v.einstellungen.MaxKeysStunde = fall.maxKeysStunde;
    v.stunde10(fall.tasten);
    auto fenster = v.fenster();
    QBarSet* tasten = balken(*fenster, 0);
    ASSERT_NE(tasten, nullptr);
    // An ordinary day has 24 hours, so index 10 is the hour from 10:00. On a day with a clock
    // change the two would drift apart.
    ASSERT_EQ(tasten->count(), 24);
    EXPECT_EQ(tasten->at(10), fall.tasten);
    EXPECT_EQ(tasten->isBarSelected(10), fall.markiert);
    // Also rules out that some other hour is marked.
    EXPECT_EQ(tasten->selectedBars().size(), fall.markiert ? 1 : 0);
}

// The cases sit on both sides of the edge. With factor 2 the limit of 7000 is reached at 3500 keys
// but not at 3499; with ten fingers the same 3500 are only half of it and 7000 are needed. A limit
// of 0 switches the marking off.
INSTANTIATE_TEST_SUITE_P(Statistik, StundenGrenze,
                         ::testing::Values(Grenzfall{"OhneZehnFingerReichenDieHalbenTasten", false, 7000, 3500, true},
                                           Grenzfall{"OhneZehnFingerEineTasteDarunter", false, 7000, 3499, false},
                                           Grenzfall{"MitZehnFingernZaehltJedeTasteEinfach", true, 7000, 3500, false},
                                           Grenzfall{"MitZehnFingernAnDerGrenze", true, 7000, 7000, true},
                                           Grenzfall{"GrenzeNullMarkiertNichts", false, 0, 3500, false}),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

TEST(Statistik, KalenderZeigtDieZahlenEinesTagesUndOeffnetIhn)
{
    Verlauf v;
    v.einstellungen.MaxKeysTag = 100;
    v.einstellungen.Write10Finger = false;
    // The calendar ending on 10 June 2024 begins on Monday 12 June 2023.
    const QDate erster(2023, 6, 12);
    v.uhr.set(QDateTime(erster, QTime(10, 0, 1)));
    v.aufzeichnung.sekunde({});
    for (int i = 0; i < 40; ++i)
        v.aufzeichnung.eingabe(ikTaste);
    // Jumping almost a year ahead does two things: the next sekunde completes the minute with the
    // 40 keys, and the calendar ends on this date.
    v.uhr.set(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    v.aufzeichnung.sekunde({});
    auto fenster = v.fenster();
    auto* seiten = fenster->findChild<QTabWidget*>(QStringLiteral("Seiten"));
    auto* kalender = fenster->findChild<QWidget*>(QStringLiteral("Kalender"));
    auto* tagWahl = fenster->findChild<QDateEdit*>(QStringLiteral("TagWahl"));
    ASSERT_TRUE(seiten && kalender && tagWahl);
    seiten->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    // The first square: the first column (Monday), below the month names.
    const QPoint feld(30 + 7, 20 + 7);
    // Sent straight to the widget, so the test needs neither a real pointer nor the tooltip delay.
    // sendEvent returns after the event is handled, and the text can be read at once.
    QHelpEvent hilfe(QEvent::ToolTip, feld, kalender->mapToGlobal(feld));
    QApplication::sendEvent(kalender, &hilfe);
    const QString text = QToolTip::text();
    EXPECT_TRUE(text.contains(QStringLiteral("12. Juni 2023"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("40 Tasten"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("80 %"))) << "40 keys times 2 of 100: " << text.toStdString();

    // A click on a day leads back to the first page, with the date field and the tab's caption set
    // to that day.
    QTest::mouseClick(kalender, Qt::LeftButton, {}, feld);
    EXPECT_EQ(seiten->currentIndex(), 0);
    EXPECT_EQ(tagWahl->date(), erster);
    EXPECT_EQ(seiten->tabText(0), QStringLiteral("12. Juni"));
}

TEST(Statistik, LoeschenFragtUndLeertDannDenVerlauf)
{
    Verlauf v;
    v.stunde10(40, 3);
    auto fenster = v.fenster();
    auto* summe = fenster->findChild<QLabel*>(QStringLiteral("Summe00"));
    auto* loeschen = fenster->findChild<QPushButton*>(QStringLiteral("BLoeschen"));
    ASSERT_NE(summe, nullptr);
    ASSERT_NE(loeschen, nullptr);
    EXPECT_EQ(summe->text(), QStringLiteral("40"));

    // The counter shows that the question was really asked; an unchanged total alone would also
    // fit a button that does nothing.
    v.antwort = false;
    loeschen->click();
    EXPECT_EQ(v.gefragt, 1);
    EXPECT_EQ(summe->text(), QStringLiteral("40")) << "\"Nein\" keeps the history";

    v.antwort = true;
    loeschen->click();
    EXPECT_EQ(v.gefragt, 2);
    EXPECT_EQ(summe->text(), QStringLiteral("0"));
    // Reads the history file itself, since the label could show 0 while the data is still there. A
    // day without input must still come back as an entry for at(0) to work.
    EXPECT_EQ(verlauf::Abfragen(v.aufzeichnung.datei()).tage({2024, 6, 10}, {2024, 6, 10}).at(0).tasten, 0);
}

TEST(Statistik, ExportierenSchreibtDieGewaehltenMinuten)
{
    Verlauf v;
    v.stunde10(40, 3);
    auto fenster = v.fenster();
    const QString ziel = v.ordner.filePath("minuten.csv");
    // The steps are laid down before the click, because the modal dialogs hold up click() until
    // they are answered: first the choice of what to export, then the file name.
    platform::testing::ModalScript skript;
    skript
        .then(QStringLiteral("ExportForm"),
              [](QWidget* wahl) {
                  wahl->findChild<QRadioButton*>(QStringLiteral("RBMinuten"))->setChecked(true);
                  static_cast<QDialog*>(wahl)->accept();
              })
        .then([&ziel](QWidget* dialog) {
            auto* datei = qobject_cast<QFileDialog*>(dialog);
            // Inside the lambda a failed ASSERT leaves only the lambda, not the test; the check of
            // skript.done() after the click covers the run as a whole.
            ASSERT_NE(datei, nullptr);
            // Typed into the name field, as a user would.
            auto* name = datei->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(ziel);
            static_cast<QDialog*>(datei)->accept();
        });
    fenster->findChild<QPushButton*>(QStringLiteral("BExport"))->click();
    EXPECT_TRUE(skript.done()) << skript.failure().toStdString();
    EXPECT_TRUE(v.meldungen.isEmpty()) << v.meldungen.join(' ').toStdString();
    QFile csv(ziel);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // One line for the one minute with input: 40 raw keys weigh 80 under the default settings, the
    // 3 clicks stay 3. The columns for reminders and exercises stay empty.
    EXPECT_EQ(csv.readAll().toStdString(),
              std::string("zeit,tasten,klicks,tasten_gewichtet,klicks_gewichtet,erinnerungen,uebungen,"
                          "monitor_aus\n2024-06-10T10:00+02:00,40,3,80,3,,,0\n"));
}

TEST(Statistik, EinVerlaufDerNichtSchreibenKannSagtEsImFenster)
{
    // A folder that can never be made: the history pauses from the start.
    Verlauf v(QStringLiteral("/proc/zeb-lockerhand/verlauf.sqlite"));
    v.stunde10(5);
    // The precondition for the rest: if the folder could be written after all, the missing notice
    // would say nothing about the window.
    ASSERT_TRUE(v.aufzeichnung.pausiert());
    auto fenster = v.fenster();
    auto* stoerung = fenster->findChild<QLabel*>(QStringLiteral("LStoerung"));
    ASSERT_NE(stoerung, nullptr);
    // True only because fenster() has shown the window; a child of a hidden window never counts as
    // visible.
    EXPECT_TRUE(stoerung->isVisible());
    EXPECT_TRUE(stoerung->text().contains(QStringLiteral("nicht geschrieben"))) << stoerung->text().toStdString();
    // Opening, input and two calls of sekunde together leave a single line in the log, so the
    // trouble is reported once and not again each time.
    EXPECT_EQ(v.protokoll.size(), 1);
}

} // namespace
