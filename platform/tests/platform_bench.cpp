// Figures for the platform layer: cost of one posted message, of a cached
// catalogue lookup and of saving the settings file. Not a test.

#include "platform/messagequeue.h"
#include "platform/profile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each round fills the queue to its capacity and empties it again, so every round starts with an
// empty queue and no post meets a full one. Counting capacity items per round turns the figure
// into one per message.
void postAndDrain(benchmark::State& state)
{
    int delivered = 0;
    const platform::WindowId id = platform::registerWindow([&](const platform::Message&) { ++delivered; });
    for (auto _ : state) {
        for (int i = 0; i < platform::kMessageQueueCapacity; ++i)
            platform::postMessage(id, 1158, 3, 0);
        platform::drainMessages(id);
    }
    platform::unregisterWindow(id);
    state.SetItemsProcessed(state.iterations() * platform::kMessageQueueCapacity);
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(postAndDrain);

// Builds two groups of 20 exercises with three keys each. Numbers are padded to two digits, so i =
// 3 gives Data03Titel, Data03TXT and Data03BMP.
QByteArray catalogue()
{
    QByteArray text;
    for (const char* group : {"Kräftigung", "Entspannung"}) {
        text += QByteArray("[") + group + "]\nName=" + group + "\nAnzahl=20\n";
        for (int i = 1; i <= 20; ++i) {
            const QByteArray nn = QByteArray::number(i).rightJustified(2, '0');
            text += "Data" + nn + "Titel=Übung " + nn + "\nData" + nn + "TXT=u" + nn + ".txt\nData" + nn + "BMP=a" +
                    nn + " b" + nn + " c" + nn + "\n";
        }
    }
    return text;
}

void cachedLookup(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("UEBUNG.INI");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(catalogue());
    f.close();
    platform::FileProfileStore store;
    // The key asked for is the last line of the last group, and the section is spelled in another
    // case. The store outlives the loop, so what it keeps from the first read serves the later
    // rounds.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getString(path, "entspannung", "Data20BMP", QString(), 256));
}
BENCHMARK(cachedLookup);

void saveSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZEB_LOHA.INI");
    platform::FileProfileStore store;
    std::vector<platform::ProfileEntry> entries;
    for (int i = 0; i < 19; ++i)
        entries.push_back({i < 10 ? "User" : "Grenzen", QStringLiteral("Key%1").arg(i), QString()});
    int n = 0;
    for (auto _ : state) {
        // n runs on across rounds: the first writes 1 to 19, the second 20 to 38, so no entry ever
        // gets the value it already has.
        for (auto& e : entries)
            e.value = QString::number(++n); // a real change each time
        store.writeStrings(path, entries);
    }
}
BENCHMARK(saveSettings)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
