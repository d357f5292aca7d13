// How long the exercise dialog takes to switch to an exercise of 8 frames
// (LadeUebung: catalogue lookups, description, decoding the first picture),
// how long until all 8 are decoded, and how long one animation tick takes. Runs offscreen in a temporary folder.
#include "bench/stummedienste.h"
#include "exercises/gui/bildcache.h"
#include "exercises/gui/uebungform.h"
#include "exercises/gui/uebungskontext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

using namespace uebung;

using namespace monitor;

using bench::StummeHilfe;
using bench::StummeMeldungen;

namespace {

// Builds a catalogue of two exercises with eight pictures each in a temporary folder and creates
// the exercise form on it, so that the benchmarks can time the form's own calls. Three of them
// switch between the two exercises: the cold ones first empty the picture cache, which the whole
// process shares, and the warm one leaves it filled. Each benchmark makes its own Umgebung, after
// main has created the QApplication that the form needs.
struct Umgebung {
    QTemporaryDir dir;
    TEinstellungsDaten einstellungen;
    bool eventAktiv = false;
    StummeHilfe hilfe;
    StummeMeldungen meldungen;
    platform::Random zufall{1};
    UebungsKontext kontext{einstellungen, eventAktiv, QString(), QString(), hilfe, meldungen, zufall};
    // Declared last, so it is destroyed first, while the context it was built on and the folder
    // still exist.
    std::unique_ptr<TUebungForm> form;

    Umgebung()
    {
        const QString daten = dir.path() + QStringLiteral("/data");
        QDir().mkpath(daten);
        // The path, like the files below, has to be in place before the form is built at the end
        // of the constructor.
        kontext.datenVerzeichnis = daten;
        QString ini = QStringLiteral("[Kräftigung]\r\nName=Kräftigung\r\nAnzahl=2\r\n");
        for (int n = 1; n <= 2; ++n) {
            QStringList namen;
            for (int b = 1; b <= 8; ++b) {
                const QString name = QStringLiteral("u%1b%2").arg(n).arg(b);
                QImage bild(300, 300, QImage::Format_RGB888);
                // The hues run from 40 to 320 and stay below 360, so the eight frames get eight
                // different colours.
                bild.fill(QColor::fromHsv(b * 40, 200, 200));
                bild.save(daten + QLatin1Char('/') + name + QStringLiteral(".bmp"), "BMP");
                namen << name;
            }
            // For n = 1 this gives Data01TXT=u1.txt and Data01BMP=u1b1 u1b2 and so on to u1b8. The
            // 0 is fixed text, so the two-digit numbering holds up to 9 exercises.
            ini += QStringLiteral("Data0%1Titel=Übung %1\r\nData0%1TXT=u%1.txt\r\nData0%1BMP=%2\r\n")
                       .arg(n)
                       .arg(namen.join(QLatin1Char(' ')));
            QFile text(daten + QStringLiteral("/u%1.txt").arg(n));
            text.open(QIODevice::WriteOnly);
            text.write("Ausgangsstellung\r\nAufrecht sitzen.\r\n\r\nDurchführung\r\nSchultern kreisen.\r\n");
        }
        QFile katalog(dir.path() + QStringLiteral("/UEBUNG.INI"));
        katalog.open(QIODevice::WriteOnly);
        katalog.write(ini.toUtf8());
        // Closed by hand because the object lives to the end of the constructor: a later flush
        // would renew the time set below.
        katalog.close();
        // Shipped files are old; just-written ones are never kept decoded.
        const timespec alt[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        for (const QString& name : QDir(daten).entryList(QDir::Files))
            ::utimensat(AT_FDCWD, QFile::encodeName(daten + QLatin1Char('/') + name).constData(), alt, 0);
        ::utimensat(AT_FDCWD, QFile::encodeName(daten).constData(), alt, 0);
        ::utimensat(AT_FDCWD, QFile::encodeName(katalog.fileName()).constData(), alt, 0);
        form = std::make_unique<TUebungForm>(kontext, nullptr);
    }
};

// Emptying the cache is inside the timing. No events are processed here, so decoding left to the
// idle turns is not counted.
void BM_LadeUebungKalt(benchmark::State& state)
{
    Umgebung u;
    int nummer = 1;
    for (auto _ : state) {
        uebung::BildCache::instance().leeren(); // every picture decoded afresh
        // Turns 1 into 2 and 2 into 1, so each round asks for the other exercise; the first round
        // loads exercise 2.
        nummer = 3 - nummer;
        u.form->LadeUebung(nummer, 0);
    }
}
BENCHMARK(BM_LadeUebungKalt)->Unit(benchmark::kMillisecond);

// The switch and then the idle turns that decode the other frames: the
// whole work of a switch, spread out as the event loop spreads it.
void BM_LadeUebungKaltAlleBilder(benchmark::State& state)
{
    Umgebung u;
    int nummer = 1;
    for (auto _ : state) {
        uebung::BildCache::instance().leeren();
        nummer = 3 - nummer;
        u.form->LadeUebung(nummer, 0);
        // processEvents returns once nothing is pending, so it is called until the form reports
        // its frames loaded. If the form never did, the benchmark would not end.
        while (!u.form->bilderVorgeladen())
            QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_LadeUebungKaltAlleBilder)->Unit(benchmark::kMillisecond);

// The first two rounds meet each exercise for the first time in this loop and are timed too; from
// the third on, both have been loaded before.
void BM_LadeUebungWarm(benchmark::State& state)
{
    Umgebung u;
    int nummer = 1;
    for (auto _ : state) {
        nummer = 3 - nummer;
        u.form->LadeUebung(nummer, 0);
    }
}
BENCHMARK(BM_LadeUebungWarm)->Unit(benchmark::kMillisecond);

// Calls the tick directly, so a round is the tick's work without the wait for a timer.
void BM_BildTimerTick(benchmark::State& state)
{
    Umgebung u;
    u.form->LadeUebung(1, 0);
    for (auto _ : state)
        u.form->BildTimerTimer();
}
BENCHMARK(BM_BildTimerTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // A platform chosen by the caller is kept. Both variables must be set before the QApplication,
    // which picks its platform when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Comes after the QApplication, which has by then taken Qt's own options out of argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
