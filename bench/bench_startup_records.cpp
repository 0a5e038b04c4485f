// Start-up with a damaged window-layout record beside a start with a sound
// record of the default page and an ordinary first start (which makes the
// data root and writes its records, so it takes longer): a stat7.fig asking
// for a 20000 x 20000 page must start on the default page, in the time and
// memory of a normal start. The damaged start runs first, so the peak
// resident memory reported after it is its own (each benchmark gives how
// much it raised the peak); the first start of a process also pays one-time
// costs (fonts, resources), so compare times with each benchmark run alone
// (--benchmark_filter).
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "canvas/canvas_state.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "shell/shell_state.h"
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

constexpr int kDefaultWidth = 827;
constexpr int kDefaultHeight = 1170;

// Why a started window is not the start the benchmark says (empty when it
// is): the window on the default page, and, when a record was written, the
// record read (its page size then holds the default page's, corrected or not).
QString startFault(const TForm1* form, bool recordWritten, const BenchHome& home)
{
    if (!form)
        return QStringLiteral("the program did not start");
    const QSize page = form->Image1->Picture().image().size();
    if (page != QSize(kDefaultWidth, kDefaultHeight) || Canvas.DrawingWidth != kDefaultWidth
        || Canvas.DrawingHeight != kDefaultHeight)
        return QStringLiteral("the start is on a page of %1 x %2").arg(page.width()).arg(page.height());
    if (recordWritten
        && (Shell.WindowLayout.PageWidth != kDefaultWidth || Shell.WindowLayout.PageHeight != kDefaultHeight))
        return QStringLiteral("the layout record was not read");
    if (home.dialogsCancelled() > 0)
        return QStringLiteral("a file dialog was opened");
    return {};
}

// Starts the program in a fresh home whose data root holds `layout` (none
// when null), answering every box No.
void startUp(benchmark::State& state, const WindowLayoutRecord* layout)
{
    const double peakBefore = peakResidentMegabytes();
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
        const QString fault = startFault(form.get(), layout != nullptr, *home);
        form.reset();
        home.reset();
        if (!fault.isEmpty()) {
            state.SkipWithError(qPrintable(fault));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    state.counters["peak_rss_growth_mb"] = peakResidentMegabytes() - peakBefore;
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

// The like start: a sound record of the default page, so that the start
// reads and applies a record as the damaged one does.
void BM_StartUpWithTheDefaultPageInTheLayoutRecord(benchmark::State& state)
{
    WindowLayoutRecord layout{};
    layout.UsePageFormat = 1;
    layout.PageFormatChoice = 5;
    layout.PageWidth = kDefaultWidth;
    layout.PageHeight = kDefaultHeight;
    startUp(state, &layout);
}
BENCHMARK(BM_StartUpWithTheDefaultPageInTheLayoutRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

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
