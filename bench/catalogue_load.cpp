// Loading a whole catalogue of 500 exercises in 10 groups the way the
// dialogs read it: group scan, then per group count, name and notes, per
// exercise title, description and existing pictures. "Kalt" starts each
// round with a changed catalogue file and a new model, so nothing is cached;
// "Warm" repeats the reads on one model with unchanged files.
#include "exercises/katalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

using namespace uebung;

namespace {

constexpr int kGruppen = 10;
constexpr int kJeGruppe = 50;

// Stops the program when the file cannot be opened, as timings over missing files would mean
// nothing. The QFile closes on return, so the contents are written out before the caller ages the
// file.
void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(pfad));
    f.write(inhalt);
}

// Group 3, exercise 7 gives Data07TXT=g3u07.txt and Data07BMP=g3u07a g3u07b g3u07c g3u07d, the
// pictures without their .bmp. runde changes nothing but the closing comment line, so two texts
// differ in size only if their numbers differ in digits.
QByteArray katalogText(int runde)
{
    QByteArray ini;
    for (int g = 1; g <= kGruppen; ++g) {
        ini += "[Gruppe " + QByteArray::number(g) + "]\r\nName=Gruppe Nummer " + QByteArray::number(g) + "\r\n";
        for (int i = 1; i <= 8; ++i)
            ini += "Info" + QByteArray::number(i).rightJustified(2, '0') + "=Hinweis zur Gruppe, Zeile " +
                   QByteArray::number(i) + "\r\n";
        ini += "Anzahl=" + QByteArray::number(kJeGruppe) + "\r\n";
        for (int n = 1; n <= kJeGruppe; ++n) {
            const QByteArray nn = QByteArray::number(n).rightJustified(2, '0');
            const QByteArray basis = "g" + QByteArray::number(g) + "u" + nn;
            ini += "Data" + nn + "Titel=Übung " + nn + " der Gruppe " + QByteArray::number(g) + "\r\n";
            ini += "Data" + nn + "TXT=" + basis + ".txt\r\n";
            ini += "Data" + nn + "BMP=" + basis + "a " + basis + "b " + basis + "c " + basis + "d\r\n";
        }
    }
    ini += "; Runde " + QByteArray::number(runde) + "\r\n"; // new size: the store parses again
    return ini;
}

struct Fixture {
    QTemporaryDir tmp;
    QString daten;
    Fixture()
    {
        daten = tmp.path() + "/data";
        QDir().mkpath(daten);
        const QByteArray text = "Ausgangsstellung\r\nAufrecht sitzen.\r\n\r\nDurchführung\r\nLangsam bewegen "
                                "und dabei ruhig atmen.\r\n\r\nWiederholungen\r\n10-mal.\r\n\r\n"
                                "Gefahrenpunkte\r\nNicht überdehnen.\r\n";
        for (int g = 1; g <= kGruppen; ++g) {
            for (int n = 1; n <= kJeGruppe; ++n) {
                const QString basis = QStringLiteral("%1/g%2u%3").arg(daten).arg(g).arg(n, 2, 10, QLatin1Char('0'));
                schreibe(basis + ".txt", text);
                // The pictures need only exist, since ladeAlles just counts them. With four for
                // each exercise the folder holds 500 texts and 2000 pictures.
                for (const char* b : {"a", "b", "c", "d"})
                    schreibe(basis + QLatin1String(b) + ".bmp", "BM");
            }
        }
        schreibe(tmp.path() + "/UEBUNG.INI", katalogText(0));
        altern(tmp.path() + "/UEBUNG.INI");
        // Shipped files are old; just-written ones are never trusted to the cache.
        for (const QString& name : QDir(daten).entryList(QDir::Files))
            altern(daten + "/" + name);
        // The folder comes last: creating a file in it renews its time, whereas ageing the files
        // leaves it alone.
        altern(daten);
    }
    static void altern(const QString& pfad)
    {
        struct timespec zeiten[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0);
    }
};

// Adds up the sizes so that each read feeds a result the caller can hand to DoNotOptimize.
// Exercise numbers run from 1 to anzahl inclusive.
qsizetype ladeAlles(UebungsKatalog& k)
{
    qsizetype summe = 0;
    for (const QString& gruppe : k.gruppen()) {
        summe += k.gruppenName(gruppe).size() + k.gruppenInfo(gruppe).size();
        const int n = k.anzahl(gruppe);
        for (int nr = 1; nr <= n; ++nr)
            summe += k.titel(gruppe, nr).size() + k.beschreibung(gruppe, nr).size() + k.bilder(gruppe, nr).size();
    }
    return summe;
}

void KatalogLadenKalt(benchmark::State& state)
{
    Fixture f;
    platform::FileProfileStore store;
    int runde = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Round 1 writes 100, round 2 writes 10, round 3 writes 100 again, so the size changes
        // every time. A plain counter would keep the size from 11 to 12, and as the aged times can
        // be equal too, nothing would show that the file is new.
        schreibe(f.tmp.path() + "/UEBUNG.INI", katalogText(++runde % 2 == 0 ? 10 : 100));
        Fixture::altern(f.tmp.path() + "/UEBUNG.INI");
        Fixture::altern(f.daten);
        state.ResumeTiming();
        // Built inside the timing, so a round pays for the new model too. The store lives on
        // across the rounds and has to notice the changed file by itself.
        UebungsKatalog k(store, f.daten);
        benchmark::DoNotOptimize(ladeAlles(k));
    }
}
BENCHMARK(KatalogLadenKalt)->Unit(benchmark::kMillisecond);

void KatalogLadenWarm(benchmark::State& state)
{
    Fixture f;
    platform::FileProfileStore store;
    UebungsKatalog k(store, f.daten);
    // An untimed load fills the caches, so that even the first round counted is a warm one.
    ladeAlles(k);
    for (auto _ : state)
        benchmark::DoNotOptimize(ladeAlles(k));
}
BENCHMARK(KatalogLadenWarm)->Unit(benchmark::kMillisecond);

// The profile store's share of a warm load: the same key lookups, asked of
// the store directly.
void NurProfilAbfragen(benchmark::State& state)
{
    Fixture f;
    platform::FileProfileStore store;
    const QString ini = f.tmp.path() + "/UEBUNG.INI";
    for (auto _ : state) {
        qsizetype summe = 0;
        for (int g = 1; g <= kGruppen; ++g) {
            const QString gruppe = QStringLiteral("Gruppe %1").arg(g);
            // The catalogue has notes Info01 to Info08, so the ninth lookup times a miss. A round
            // makes 10 * (9 + 50 * 3) = 1590 lookups.
            for (int i = 1; i <= 9; ++i)
                summe += store.getString(ini, gruppe, QStringLiteral("Info%1").arg(i, 2, 10, QLatin1Char('0')), {}, 256)
                             .size();
            for (int n = 1; n <= kJeGruppe; ++n) {
                const QString nn = QStringLiteral("Data%1").arg(n, 2, 10, QLatin1Char('0'));
                for (const char* k : {"Titel", "TXT", "BMP"})
                    summe += store.getString(ini, gruppe, nn + QLatin1String(k), {}, 256).size();
            }
        }
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(NurProfilAbfragen)->Unit(benchmark::kMillisecond);

// The profile store parsing the changed catalogue once.
void NurProfilEinlesen(benchmark::State& state)
{
    Fixture f;
    platform::FileProfileStore store;
    int runde = 0;
    for (auto _ : state) {
        state.PauseTiming();
        schreibe(f.tmp.path() + "/UEBUNG.INI", katalogText(++runde % 2 == 0 ? 10 : 100));
        state.ResumeTiming();
        // One lookup makes the store read the changed file. The text is generated and written
        // while the clock is paused, so neither counts.
        benchmark::DoNotOptimize(store.getString(f.tmp.path() + "/UEBUNG.INI", "Gruppe 1", "Anzahl", {}, 256));
    }
}
BENCHMARK(NurProfilEinlesen)->Unit(benchmark::kMillisecond);

// What the exercise dialog reads when it opens: the group scan.
void NurGruppenScan(benchmark::State& state)
{
    Fixture f;
    platform::FileProfileStore store;
    // Model and store are kept from round to round and the files stay unchanged, so the result is
    // that of a repeated scan, not of the first one after a change.
    UebungsKatalog k(store, f.daten);
    for (auto _ : state)
        benchmark::DoNotOptimize(k.scanneGruppen().gruppen.size());
}
BENCHMARK(NurGruppenScan)->Unit(benchmark::kMicrosecond);

} // namespace
