// Cost of counting one hook message with its six limit tests, and of one
// simulated 8-hour day of ticks and input.
#include "bench/stummedienste.h"
#include "monitor/monitor.h"

#include <benchmark/benchmark.h>

using namespace monitor;
using bench::StillerBeep;

namespace {

class BenchUhr final : public platform::Clock {
public:
    QDateTime now() const override { return t; }
    QDateTime t = QDateTime(QDate(2024, 3, 4), QTime(8, 0, 0), Qt::UTC);
};

// Every reminder closes as soon as it is announced.
void ohneDialoge(Monitor& m)
{
    QObject::connect(&m, &Monitor::erinnerungFaellig, &m, [&m] { m.erinnerungGeschlossen(); });
}

void EineHookNachricht(benchmark::State& state)
{
    BenchUhr uhr;
    StillerBeep beep;
    Programmzustand zustand;
    Monitor m(uhr, beep, zustand);
    ohneDialoge(m);
    m.InitAktivitaet();
    // Limits far out of reach, so every message runs all six tests.
    TEinstellungsDaten& e = m.Einstellungen;
    e.MaxKlicks = e.MaxKeys = e.MaxKlicksStunde = e.MaxKeysStunde = e.MaxKlicksTag = e.MaxKeysTag = 2000000000;
    m.SBStartClick();
    for (auto _ : state)
        m.WMEingabe(ikTaste);
    benchmark::DoNotOptimize(m.aktivitaet().KeysZaehler());
}
BENCHMARK(EineHookNachricht);

void AchtStundenTag(benchmark::State& state)
{
    constexpr int kTicks = 28800;
    constexpr int kTasten = 40000;
    constexpr int kKlicks = 8000;
    for (auto _ : state) {
        BenchUhr uhr;
        StillerBeep beep;
        Programmzustand zustand;
        Monitor m(uhr, beep, zustand);
        ohneDialoge(m);
        m.InitAktivitaet();
        m.einstellungenGeladen();
        m.SBStartClick();
        for (int i = 0; i < kTicks; ++i) {
            for (int k = i * kTasten / kTicks; k < (i + 1) * kTasten / kTicks; ++k)
                m.WMEingabe(ikTaste);
            for (int k = i * kKlicks / kTicks; k < (i + 1) * kKlicks / kTicks; ++k)
                m.WMEingabe(ikLinks);
            uhr.t = uhr.t.addSecs(1);
            m.MainTimerTimer();
        }
        benchmark::DoNotOptimize(m.aktivitaet().KeysZaehler());
    }
}
BENCHMARK(AchtStundenTag)->Unit(benchmark::kMillisecond);

} // namespace
