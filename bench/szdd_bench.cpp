// SZDD expansion through our path (libmspack behind our file layer, the
// temporary file and the rename) next to libmspack's own expander with its
// stdio file layer, on the same packed medium file in the same run; and our
// packer's speed and ratio. Prints figures; the ratio line is what matters.

#include "install/szdd/szdd.h"

#include <benchmark/benchmark.h>
#include <mspack.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A medium's mix: text, program-like runs between noise, and some noise.
Bytes gemischteDaten(std::size_t n)
{
    static const char* const woerter[] = {"Pause ", "Lockerhand ", "Bildschirm ", "Schulter ", "\r\n",
                                          "die ",   "und ",        "Augen ",      "Minuten ",  "Übung "};
    // The fixed seed gives one build the same bytes on each run, so sizes and ratios from separate
    // runs can be compared.
    std::mt19937 gen(42);
    Bytes b;
    b.reserve(n);
    // Each pass appends one whole block of a randomly chosen kind, so the kinds mix throughout the
    // data and the last block may run past n.
    while (b.size() < n) {
        switch (gen() % 3) {
        case 0:
            for (int i = 0; i < 200; ++i) {
                const std::string w = woerter[gen() % std::size(woerter)];
                b.insert(b.end(), w.begin(), w.end());
            }
            break;
        case 1:
            // A run of 0 to 2999 equal bytes, then 400 bytes with values 0 to 15: the first packs
            // very well, the second moderately.
            b.insert(b.end(), gen() % 3000, std::uint8_t(gen() % 2 ? 0x00 : 0xFF));
            for (int i = 0; i < 400; ++i)
                b.push_back(std::uint8_t(gen() % 16));
            break;
        default:
            for (int i = 0; i < 500; ++i)
                b.push_back(std::uint8_t(gen()));
        }
    }
    // Cuts off what the last block added beyond n, so the result has exactly n bytes.
    b.resize(n);
    return b;
}

// Owns a temporary directory holding the plain and the packed file, and keeps the plain bytes in
// memory for the comparison at the end of main.
struct Medium {
    Medium()
    {
        // mkdtemp replaces the six X in place, so the path needs a writable string and is stored
        // in ordner only afterwards.
        std::string muster = (fs::temp_directory_path() / "szddbench-XXXXXX").string();
        if (!::mkdtemp(muster.data()))
            std::abort();
        ordner = muster;
        daten = gemischteDaten(16 << 20);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a benchmark opens it.
        std::ofstream((ordner / "DATEN.BIN").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(daten.data()), std::streamsize(daten.size()));
        // N is the letter that the underscore in DATEN.BI_ stands in for.
        const Bytes gepackt = szdd::packe(daten, 'N');
        std::ofstream((ordner / "DATEN.BI_").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(gepackt.data()), std::streamsize(gepackt.size()));
        std::printf("medium file: %zu bytes, packed %zu bytes (%.1f %%)\n", daten.size(), gepackt.size(),
                    100.0 * double(gepackt.size()) / double(daten.size()));
    }
    ~Medium()
    {
        // With an error_code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
    std::string operator/(const char* name) const { return (ordner / name).string(); }
    fs::path ordner;
    Bytes daten;
};

Medium& medium()
{
    // Built on the first call and destroyed after main returns, so the files are still there for
    // the final check.
    static Medium m;
    return m;
}

void LibmspackEigenerExpander(benchmark::State& state)
{
    const std::string ein = medium() / "DATEN.BI_", aus = medium() / "REF.BIN";
    // The null argument selects libmspack's default stdio file layer; creating the decompressor
    // stays outside the timed loop.
    msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
    for (auto _ : state)
        if (d->decompress(d, ein.c_str(), aus.c_str()) != MSPACK_ERR_OK)
            state.SkipWithError("libmspack failed");
    mspack_destroy_szdd_decompressor(d);
    // All three benchmarks count unpacked bytes, not packed ones, so their rates share one basis.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(medium().daten.size()));
}

void UnsereExpansion(benchmark::State& state)
{
    const std::string ein = medium() / "DATEN.BI_", aus = medium() / "DATEN.BIN.OUT";
    for (auto _ : state)
        if (szdd::expandiere(ein, aus).ausgang != szdd::Ausgang::Expandiert)
            state.SkipWithError("expansion failed");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(medium().daten.size()));
}

void UnserPacker(benchmark::State& state)
{
    const std::string ein = medium() / "DATEN.BIN", aus = medium() / "NEU.BI_";
    for (auto _ : state)
        if (szdd::packe(ein, aus, 'N') != 0)
            state.SkipWithError("packing failed");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(medium().daten.size()));
}

// The median exists only as an aggregate over repetitions, so the two expanders need more than one
// for the ratio.
BENCHMARK(LibmspackEigenerExpander)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(UnsereExpansion)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(UnserPacker)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Remembers the median of each benchmark to print the ratio at the end.
class Berichter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_median[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ref = m_median.find("LibmspackEigenerExpander");
        const auto wir = m_median.find("UnsereExpansion");
        // A filter on the command line can leave out either expander; then no ratio is printed.
        // Throughput is the inverse of time, so the reference goes on top: 45 ms against our 50 ms
        // gives 0.90.
        if (ref != m_median.end() && wir != m_median.end())
            std::printf("expansion throughput, ours / libmspack's own: %.2f (goal >= 0.90)\n",
                        ref->second / wir->second);
    }

private:
    std::map<std::string, double> m_median;
};

} // namespace

int main(int argc, char** argv)
{
    // Interleaved repetitions, so both expanders see the same moments of a shared machine.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Placed straight after the program name, so the same flag given by the user is parsed later
    // and wins.
    args.insert(args.begin() + 1, interleave.data());
    // Counted before the closing null pointer is added, since argc does not include it.
    int zahl = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&zahl, args.data());
    // Generates and packs the data now, so that this work falls into no benchmark's time.
    medium();
    Berichter berichter;
    benchmark::RunSpecifiedBenchmarks(&berichter);
    benchmark::Shutdown();
    // Reads what the last run of UnsereExpansion left; if a filter skipped it, the file is absent,
    // the vector stays empty and the line says NO. The exit code is 0 either way.
    const std::string aus = medium() / "DATEN.BIN.OUT";
    std::ifstream f(aus, std::ios::binary);
    const Bytes zurueck((std::istreambuf_iterator<char>(f)), {});
    std::printf("our expansion byte-identical: %s\n", zurueck == medium().daten ? "yes" : "NO");
    return 0;
}
