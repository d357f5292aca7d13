// How long the window "Statistik" takes to open over 400 days of an office
// user's minutes: from the request to the window painted, the first time
// (the library with the chart library behind it is loaded then) and again
// (closed and opened, the data read afresh). Offscreen, as the widget
// tests run; the resident memory beside it.
#include "bench/speicher.h"
#include "bench/verlaufsjahr.h"
#include "dialogs/statistik/statistikfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    bench::VerlaufsUhr uhr;
    monitor::TEinstellungsDaten e;
    e.Write10Finger = false;
    verlauf::Aufzeichnung a(uhr, e, ordner.filePath("verlauf.sqlite"));
    const bench::Bueroverlauf v = bench::bueroverlaufSchreiben(
        uhr, a, [](double) {}, [](int, int) {}, [](const QDate&) {});
    // The window is opened on the last working day of the history.
    uhr.t = QDateTime(v.letzter, QTime(17, 0));

    statistik::StatistikKontext kontext{
        .aufzeichnung = a,
        .einstellungen = e,
        .uhr = uhr,
        .frage = [](const QString&, const QString&) { return false; },
        .meldung = [](const QString&, const QString&) {},
        .hilfe = [] {},
    };
    const double vorher = bench::rssMb();
    QElapsedTimer t;
    t.start();
    void* bibliothek = ::dlopen(statistik::kBibliothek, RTLD_NOW | RTLD_LOCAL);
    if (!bibliothek) {
        std::printf("Bibliothek nicht geladen: %s\n", ::dlerror());
        return 1;
    }
    const auto erzeugen =
        reinterpret_cast<statistik::FensterErzeugen>(::dlsym(bibliothek, statistik::kFensterErzeugen));
    const double geladenMs = double(t.nsecsElapsed()) / 1e6;
    QWidget* fenster = erzeugen(kontext, nullptr);
    fenster->show();
    fenster->grab(); // painted once, charts and calendar included
    const double ersteMs = double(t.nsecsElapsed()) / 1e6;
    fenster->hide();
    t.start();
    fenster->show();
    fenster->grab();
    const double zweiteMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("Fenster \"Statistik\" ueber %lld Tage (%lld aktive Minuten):\n",
                qint64(v.erster.daysTo(v.letzter)) + 1, v.aktiveMinuten);
    std::printf("  erstes Oeffnen %.0f ms (davon Bibliothek laden %.0f ms), erneutes Oeffnen %.0f ms\n", ersteMs,
                geladenMs, zweiteMs);
    std::printf("  Speicher: %.1f MB vor dem Oeffnen, %.1f MB mit offenem Fenster\n", vorher, bench::rssMb());
    delete fenster;
    return 0;
}
