// Draws the pictures of the help topics from the program's real windows:
// each window is built offscreen with stand-in services, photographed, and
// its controls are marked with numbers that a legend under the picture
// names. Usage: hilfebilder <folder for the pictures> <data folder>
// (the data folder holds the built catalogue the exercise dialog shows).
// With --liste it prints each window's named controls instead.

#include "dialogs/einstellungenform.h"
#include "dialogs/infoforms.h"
#include "dialogs/mainform.h"
#include "dialogs/persoenlichedatenform.h"
#include "dialogs/statistik/statistikfenster.h"
#include "exercises/gui/erinnerungsformen.h"
#include "exercises/gui/uebungform.h"
#include "platform/gui/hintrouter.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/memoryprofilestore.h"
#include "verlauf/aufzeichnung.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <vector>

using namespace dialoge;

using namespace uebung;

using namespace monitor;

namespace {

// The place in the list gives the number: the first entry is marked 1. Both pointers are kept
// without a copy, which suits the string literals used here.
struct Marke {
    const char* objekt; // object name of the control
    const char* text;   // what the legend calls it
};

const QColor kMarke(0xd9, 0x48, 0x1c);
const QColor kGrund(0xf3, 0xf5, 0xf7);

// Prints name, class, x, y, width and height of each named control that is visible. The window
// must be shown and laid out beforehand, or its controls would count as invisible and be left out.
void liste(QWidget* fenster)
{
    std::printf("== %s %dx%d\n", qPrintable(fenster->objectName()), fenster->width(), fenster->height());
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisible())
            continue;
        // A control's own position is relative to its parent. mapTo turns it into window
        // coordinates, also for controls nested in a group box.
        const QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
        std::printf("  %-22s %-14s %4d %4d %4d %4d\n", qPrintable(w->objectName()), w->metaObject()->className(), r.x(),
                    r.y(), r.width(), r.height());
    }
}

QFont schrift(int pixel, bool fett = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // Pixels, not points, since the marks and legend rows are measured in fixed pixels and the
    // text has to fit them at any screen resolution.
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// Draws a disc of radius 11 with the number centred in the square around it. Pen, brush and font
// stay changed afterwards, so a caller has to set its own before it draws on.
void nummer(QPainter& p, QPointF mitte, int n)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kMarke);
    p.drawEllipse(mitte, 11, 11);
    p.setFont(schrift(13, true));
    p.drawText(QRectF(mitte.x() - 11, mitte.y() - 11, 22, 22), Qt::AlignCenter, QString::number(n));
}

// The window's picture on a light ground, a numbered mark at each control
// and the legend in two columns underneath.
QImage beschrifte(QWidget* fenster, const std::vector<Marke>& marken)
{
    const QImage foto = fenster->grab().toImage();
    constexpr int kRand = 18, kZeile = 22;
    const int spalten = foto.width() >= 500 ? 2 : 1;
    // Rounds up, so that an odd count still gets a row for its last entry: 7 marks in 2 columns
    // give (7 + 1) / 2 = 4 rows.
    const int zeilen = (static_cast<int>(marken.size()) + spalten - 1) / spalten;
    const int breite = foto.width() + 2 * kRand;
    // Below the photo come the lower margin, 22 pixels for each legend row and 8 to spare; 4 rows
    // thus take 96 pixels.
    QImage bild(breite, foto.height() + 2 * kRand + zeilen * kZeile + 8, QImage::Format_RGB32);
    bild.fill(kGrund);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The shadow goes in first, shifted by 3 pixels, so that the photo covers all of it but a
    // strip on the right and at the bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRect(QRect(kRand + 3, kRand + 3, foto.width(), foto.height()));
    p.drawImage(kRand, kRand, foto);
    p.setPen(QPen(QColor(0x90, 0x98, 0xa0), 1));
    p.setBrush(Qt::NoBrush);
    // An outline drawn with a one pixel pen is one pixel wider and higher than its rectangle,
    // hence the - 1 to keep it on the photo's edge.
    p.drawRect(QRect(kRand, kRand, foto.width() - 1, foto.height() - 1));

    int n = 0;
    for (const Marke& m : marken) {
        ++n;
        // findChild looks at descendants only, so a mark meant for the window itself has to be
        // recognised by the window's own name.
        QWidget* w = fenster->objectName() == QLatin1String(m.objekt)
                         ? fenster
                         : fenster->findChild<QWidget*>(QLatin1String(m.objekt));
        // A control that was renamed or removed stops the whole run at once, so that no help
        // picture appears with a legend entry pointing at nothing. A run with --liste does not
        // come through here and can still show the present names.
        if (!w) {
            std::fprintf(stderr, "%s: kein Element %s\n", qPrintable(fenster->objectName()), m.objekt);
            std::exit(1);
        }
        const QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
        // On the control's top right corner, where texts, which start on
        // the left or in the middle, leave room; beside a check box, whose
        // text runs to its end.
        QPointF ort(kRand + r.right() - 4, kRand + r.y() + 4);
        // The centre lies 13 pixels past the control's edge; with a radius of 11 the disc begins 2
        // pixels beside it.
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            ort = QPointF(kRand + r.right() + 13, kRand + r.center().y());
        // Keeps the centre 13 pixels away from both sides of the picture, so that a mark on a
        // control at the very edge is not cut off.
        ort.setX(std::clamp(ort.x(), 11.0 + 2, static_cast<double>(breite - 13)));
        p.setPen(QPen(kMarke, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(kRand + r.x() + 0.5, kRand + r.y() + 0.5, r.width() - 1, r.height() - 1), 3, 3);
        nummer(p, ort, n);
        // Fills the first column from top to bottom before the second. With 4 rows, number 4 lands
        // in column 0, row 3, and number 5 in column 1, row 0. An empty list gives no rows, but
        // then the loop does not run and nothing is divided by zero.
        const int spalte = (n - 1) / zeilen;
        const int zeile = (n - 1) % zeilen;
        const QPointF legende(kRand + 12 + spalte * (foto.width() / spalten),
                              foto.height() + 2 * kRand + zeile * kZeile + 10);
        nummer(p, legende, n);
        // Needed again for each entry, because nummer() leaves a white pen behind.
        p.setPen(Qt::black);
        p.setFont(schrift(13));
        // The text starts 18 pixels right of the disc's centre, 7 clear of its edge. Taking 34 off
        // the column width ends it before the disc of the next column.
        p.drawText(QRectF(legende.x() + 18, legende.y() - 10, foto.width() / spalten - 34, 20),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(m.text));
    }
    return bild;
}

// hookOk and hookAus fill the two function places in the services of the main window. The first
// reports success for any arguments and the second does nothing, so the window can be built
// without a real hook.
bool hookOk(quint16, quint16)
{
    return true;
}
void hookAus() {}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir laufzeit;
    qputenv("XDG_RUNTIME_DIR", laufzeit.path().toLocal8Bit());
    // Has to happen before QApplication is built, because its constructor chooses the platform
    // plugin. A value set by the caller wins, which allows a look at the windows on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll returns how many it took out, so the option may stand anywhere, and what is left
    // must be exactly the two folders. Both are required for the listing too.
    const bool nurListe = args.removeAll(QStringLiteral("--liste")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "Aufruf: hilfebilder [--liste] <Bilderordner> <Datenordner>\n");
        return 2;
    }
    const QString ziel = args.at(0);
    const QString daten = QDir(args.at(1)).absolutePath();
    if (!nurListe && !QDir().mkpath(ziel)) {
        std::fprintf(stderr, "Ordner %s lässt sich nicht anlegen\n", qPrintable(ziel));
        return 1;
    }

    platform::testing::FakeClock uhr;
    platform::testing::FakeBeep beep;
    platform::testing::FakeMessageBox meldungen;
    platform::testing::FakeHelpViewer hilfe;
    platform::testing::FakeDisplay anzeige;
    platform::testing::MemoryProfileStore profile;
    platform::Random zufall(7);
    // This file exists in memory only. The path must be the same one that is handed to the main
    // window's services further down.
    profile.setFileBytes(QStringLiteral("/zeb/ZEB_LOHA.INI"), "[User]\r\nShowInfo=-\r\nAktivStart=-\r\n");

    TEinstellungsDaten einstellungen;
    SetzeStandardwerte(einstellungen);
    // Set after the defaults, so that the name stands whatever they put there.
    einstellungen.Name = QStringLiteral("Jürgen Groß");
    bool eventAktiv = false;
    UebungsKontext kontext{einstellungen, eventAktiv, daten, QString(), hilfe, meldungen, zufall};
    const DialogHilfe dh{hilfe, QString()};

    // Counts what could not be written or loaded. The run goes on with the other windows, and the
    // count turns into the exit code at the end.
    int fehler = 0;
    auto sichere = [&](QWidget* w, const char* name, const std::vector<Marke>& marken) {
        // Showing the window and letting its events run settles the layout, so that both the photo
        // and the measured positions show the final state.
        w->show();
        QApplication::processEvents();
        // The hint line as it reads with the pointer over the second control.
        if (auto* panel = w->findChild<QLabel*>(QStringLiteral("HintPanel")); panel && marken.size() > 1) {
            // Takes the hint from the second entry of the list, so the order of the marks also
            // decides what the hint line says. In the personal data window that is RB10FingerJa.
            if (auto* zweites = w->findChild<QWidget*>(QLatin1String(marken[1].objekt)))
                panel->setText(platform::HintRouter::hintOf(zweites));
        }
        // The listing ends here, before the photo is taken and the names of the marks are looked
        // up.
        if (nurListe) {
            liste(w);
            return;
        }
        const QString datei = ziel + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
        if (!beschrifte(w, marken).save(datei, "PNG")) {
            std::fprintf(stderr, "%s lässt sich nicht schreiben\n", qPrintable(datei));
            ++fehler;
        }
    };

    {
        HauptprogrammDienste dienste{uhr,
                                     beep,
                                     meldungen,
                                     hilfe,
                                     anzeige,
                                     profile,
                                     zufall,
                                     QStringLiteral("/zeb/ZEB_LOHA.INI"),
                                     QStringLiteral("/zeb/ZEB_LOHA.HLP"),
                                     daten,
                                     hookOk,
                                     hookAus};
        Programmzustand zustand;
        Monitor monitor(uhr, beep, zustand);
        UebungsKontext hauptKontext{
            zustand.Einstellungen, zustand.EventAktiv, daten, QString(), hilfe, meldungen, zufall};
        TMainForm form(dienste, monitor, hauptKontext);
        form.FormCreate();
        // The main window spells this control Hintpanel, and the search in sichere for HintPanel
        // respects case. Its text is therefore set by hand.
        form.Hintpanel->setText(QStringLiteral("Eingabe der persönlichen Daten"));
        sichere(&form, "hauptfenster",
                {{"Titelbild", "Titelbild: Programminformationen"},
                 {"SBPerson", "Persönliche Daten..."},
                 {"SBEinstellungen", "Einstellungen..."},
                 {"SBUebungen", "Jetzt eine Übung..."},
                 {"SBHilfe", "Wie hilft dieses Programm..."},
                 {"SpeedButton1", "Programm beenden"},
                 {"SBStart", "Überwachung ein- und ausschalten"},
                 {"Hintpanel", "Hinweiszeile"}});
    }
    {
        TPersoenlicheDatenForm person(einstellungen, dh);
        person.anzeigen();
        sichere(&person, "persoenliche_daten",
                {{"EName", "Vor- und Zuname"},
                 {"RB10FingerJa", "10-Finger-System: Ja"},
                 {"RB10FingerNein", "10-Finger-System: Nein"},
                 {"BitBtn1", "OK: Angaben übernehmen"},
                 {"BitBtn3", "Hilfe zu diesem Fenster"},
                 {"BitBtn2", "Abbruch: nichts ändern"},
                 {"HintPanel", "Hinweiszeile"}});
    }
    {
        TEinstellungenForm form(einstellungen, dh);
        form.EinstellungenAnzeigen();
        sichere(&form, "einstellungen",
                {{"GBMaus", "Grenzen für die Maus"},
                 {"GBTastatur", "Grenzen für die Tastatur"},
                 {"GBIntervalle", "Zeit-Intervalle in Minuten"},
                 {"CBBeepOnEvent", "Tonsignal bei Ereignis"},
                 {"CBStandBy", "Abwesenheits-Erkennung"},
                 {"CBAktivStart", "Aktiv bei Programmstart"},
                 {"BStandarwerte", "Standardwerte wiederherstellen"},
                 {"BBOK", "OK: Einstellungen übernehmen"},
                 {"BBHelp", "Hilfe zu diesem Fenster"},
                 {"BBCancel", "Abbruch: nichts ändern"},
                 {"HintPanel", "Hinweiszeile"}});
    }
    {
        TInfoForm1 info1(dh);
        sichere(&info1, "willkommen_1",
                {{"GroupBox2", "Weshalb dieses Programm?"}, {"Button1", "Weiter... zur zweiten Seite"}});
        TInfoForm2 info2(dh);
        info2.CBShowInfo->setChecked(true);
        sichere(&info2, "willkommen_2",
                {{"GroupBox1", "Was Sie erwartet"},
                 {"CBShowInfo", "Beim nächsten Start wieder anzeigen"},
                 {"BHilfe", "Ich möchte erst mehr wissen! (diese Hilfe)"},
                 {"BitBtn1", "gleich weiter zum Programm..."}});
    }
    {
        TUebungForm form(kontext, nullptr);
        form.show();
        QApplication::processEvents();
        form.setzeGruppe(1);
        form.LadeUebung(1, 1);
        // Called directly, three times, instead of waiting for a timer to fire, to move the
        // picture series on from its start.
        form.BildTimerTimer();
        form.BildTimerTimer();
        form.BildTimerTimer();
        sichere(&form, "uebungen",
                {{"LTitel", "Titel der Übung"},
                 {"IUebung", "Bildfolge der Übung"},
                 {"SBInfo", "Wichtige Informationen zur Gruppe"},
                 {"MBeschreibung", "Beschreibung Schritt für Schritt"},
                 {"TNUebungen", "Register: die Gruppen"},
                 {"BEnde", "Ende: Übungsfenster schließen"},
                 {"BHelp", "Hilfe zu diesem Fenster"},
                 {"SBSpeed", "Anzeige-Geschwindigkeit"},
                 {"BPrev", "<<< vorige Übung"},
                 {"BNextUebung", "Zufalls-Übung"},
                 {"BNext", ">>> nächste Übung"},
                 {"HintPanel", "Hinweiszeile"}});
    }
    {
        TEventForm grenze(kontext, nullptr);
        grenze.setzeGrenzText(QStringLiteral("7000 Tastenanschlägen pro Stunde"));
        sichere(&grenze, "erinnerung",
                {{"LName", "Ihr Name"},
                 {"LGrenze", "die überschrittene Grenze"},
                 {"BEntspannung", "Entspannung: eine Entspannungsübung"},
                 {"BBewegung", "Bewegung: Kräftigung oder Augen"},
                 {"BitBtn1", "zurück: weiterarbeiten"}});
    }
    {
        // A week of use in a history of its own: mornings of typing, two
        // reminders a day, one of them taken up.
        QTemporaryDir verlaufsOrdner;
        platform::testing::FakeClock verlaufsUhr(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
        // Declared after its folder and its clock, so it is destroyed before both and the database
        // file is not removed underneath it.
        verlauf::Aufzeichnung aufzeichnung(verlaufsUhr, einstellungen, verlaufsOrdner.filePath("verlauf.sqlite"));
        aufzeichnung.setProtokoll([](const QString&) {});
        aufzeichnung.oeffnen();
        // Twelve days from Monday, 1 June, to Friday, 12 June. The weekend of the 6th and 7th is
        // skipped below, which leaves ten days with entries.
        for (int tag = 0; tag < 12; ++tag) {
            const QDate datum = QDate(2026, 6, 1).addDays(tag);
            if (datum.dayOfWeek() > 5)
                continue;
            // One pass for each minute from 8:00 to 12:59, so 300 passes a day. The clock is moved
            // before the input is recorded, as the entries belong to that minute.
            for (int m = 8 * 60; m < 13 * 60; ++m) {
                verlaufsUhr.set(QDateTime(datum, QTime(m / 60, m % 60, 1)));
                aufzeichnung.sekunde({});
                // Uneven but the same in each run, so the diagram does not change between builds.
                // On the first day 8:00 gives 17760 % 90 = 30 keystrokes, and 10:00 gives 60 + 60
                // = 120, as the hour from ten is made the busiest. One click goes with every nine
                // keystrokes.
                const int tasten = (m * 37 + tag * 11) % 90 + (m / 60 == 10 ? 60 : 0);
                for (int i = 0; i < tasten; ++i)
                    aufzeichnung.eingabe(ikTaste);
                for (int i = 0; i < tasten / 9; ++i)
                    aufzeichnung.eingabe(ikLinks);
                // These are 9:40 and 11:50. The comparison with 600, ten o'clock, tells them
                // apart: the earlier one is an exercise and is taken up, the later one a pause
                // that is not.
                if (m == 9 * 60 + 40 || m == 11 * 60 + 50) {
                    aufzeichnung.erinnerungGezeigt(m < 600 ? monitor::ekUebung : monitor::ekPause);
                    aufzeichnung.erinnerungBeantwortet(m < 600);
                }
            }
        }
        // Moves the clock past the last recorded minute on the final Friday, so the window opens
        // on a day that has entries.
        verlaufsUhr.set(QDateTime(QDate(2026, 6, 12), QTime(13, 0)));
        aufzeichnung.sekunde({});
        // The question callback answers no and the other two do nothing, so no dialog can hold up
        // the run.
        statistik::StatistikKontext sk{
            .aufzeichnung = aufzeichnung,
            .einstellungen = einstellungen,
            .uhr = verlaufsUhr,
            .frage = [](const QString&, const QString&) { return false; },
            .meldung = [](const QString&, const QString&) {},
            .hilfe = [] {},
        };
        // By its full path in the build: under the address sanitizer the call comes from
        // the sanitizer's own dlopen, whose library path is not this program's.
        void* bibliothek = ::dlopen(ZEB_STATISTIK_BIBLIOTHEK, RTLD_NOW | RTLD_LOCAL);
        // A missing library and a missing function both end in a null pointer and share the error
        // branch below. The library has to stay loaded while the window lives, since the window's
        // code is in it.
        const auto erzeugen =
            bibliothek ? reinterpret_cast<statistik::FensterErzeugen>(::dlsym(bibliothek, statistik::kFensterErzeugen))
                       : nullptr;
        if (!erzeugen) {
            std::fprintf(stderr, "%s lässt sich nicht laden: %s\n", ZEB_STATISTIK_BIBLIOTHEK, ::dlerror());
            ++fehler;
        } else {
            // Created without a parent, so the window is owned here and destroyed at the end of
            // this block, before the recording and the clock it was given.
            std::unique_ptr<QWidget> fenster(erzeugen(sk, nullptr));
            sichere(fenster.get(), "statistik",
                    {{"Seiten", "Heute, Verlauf, Pausen"},
                     {"TagWahl", "der gezeigte Tag"},
                     {"TagesDiagramm", "Tasten und Klicks je Stunde"},
                     {"Summen", "Summen von Tag, Woche, Monat"},
                     {"BExport", "Exportieren..."},
                     {"BLoeschen", "Verlauf löschen..."},
                     {"BHilfe", "Hilfe zu diesem Fenster"}});
        }
    }
    return fehler == 0 ? 0 : 1;
}
