// A quarter turn of the whole page at 300 dpi, A4 (2480 x 3508) and A3
// (3496 x 4946), each way, beside its floor measured in the same run,
// interleaved: a copy of the page into a picture that already exists. The
// turn should stay within 5 copies on both sizes, so that it grows with
// the pixels.
#include "bench/bench_floor.h"
#include "canvas/zone_operations.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// state.range(0): 4 for A4, 3 for A3; state.range(1): 1 to the left, 0 to
// the right.
void BM_QuarterTurnOfThePage(benchmark::State& state)
{
    const QSize size = pageOfArgument(state.range(0));
    const bool left = state.range(1) == 1;
    const QImage page = patternedPage(size);
    QImage turned = canvas::rotateQuarter(page, left); // a pooled buffer of this size
    timeBesideCopy(state, page, "turn", [&] {
        turned = canvas::rotateQuarter(page, left);
        benchmark::DoNotOptimize(turned.constBits());
    });
    // The turn, not timed: a corner of the page where the turn puts it.
    if (!pictureSizeIs(state, turned.size(), size.transposed(), "the turned page"))
        return;
    const QPoint corner = left ? QPoint(0, size.width() - 1) : QPoint(size.height() - 1, 0);
    if (turned.pixel(corner) != page.pixel(0, 0))
        state.SkipWithError("the page's first pixel is not where the turn puts it");
}
BENCHMARK(BM_QuarterTurnOfThePage)
    ->ArgNames({"A", "left"})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Iterations(BesideCopyRounds)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
