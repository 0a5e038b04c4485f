// Start-up with a damaged window-layout record beside an ordinary first
// start: a stat7.fig asking for a 20000 x 20000 page must start on the
// default page, in the time and memory of a normal start. The damaged start
// runs first, so the peak resident memory reported after it is its own; the
// first start of a process also pays one-time costs (fonts, resources), so
// compare times with each benchmark run alone (--benchmark_filter).
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "platform/message_box.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"
#include "shell/state_records.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>
#include <sys/resource.h>

namespace {

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Starts the program in a fresh home whose data root holds `layout` (none
// when null), answering every box No.
void startUp(benchmark::State& state, const WindowLayoutRecord* layout)
{
    const auto previous = platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) { return IDNO; });
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<BenchHome>();
        if (layout) {
            QDir().mkpath(home->path() + "/Documents/Couturaline");
            QFile file(home->path() + "/Documents/Couturaline/stat7.fig");
            if (file.open(QIODevice::WriteOnly))
                file.write(reinterpret_cast<const char*>(layout), sizeof *layout);
        }
        state.ResumeTiming();

        std::unique_ptr<TForm1> form(TForm1::StartUp());
        benchmark::DoNotOptimize(form.get());

        state.PauseTiming();
        form.reset();
        home.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    platform::setMessageBoxResponder(previous);
}

void BM_StartUpWithA20000PageInTheLayoutRecord(benchmark::State& state)
{
    WindowLayoutRecord layout{};
    layout.UsePageFormat = 1;
    layout.PageFormatChoice = 5;
    layout.PageWidth = 20000;
    layout.PageHeight = 20000;
    startUp(state, &layout);
}
BENCHMARK(BM_StartUpWithA20000PageInTheLayoutRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_FirstStartUp(benchmark::State& state)
{
    startUp(state, nullptr);
}
BENCHMARK(BM_FirstStartUp)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
