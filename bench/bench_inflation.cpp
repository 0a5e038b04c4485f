// The single inflation pass of "Effet 3D" over a traced zone that takes the
// whole page at 300 dpi, A4 (2480 x 3508) and A3 (3496 x 4946), in both
// projections, beside its floor measured in the same run, interleaved: a
// copy of the page into a picture that already exists. The pass should
// stay within 5 copies.
#include "bench/bench_floor.h"
#include "effects/effect_state.h"
#include "effects/inflation.h"
#include "platform/bitmap.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstring>
#include <vector>

namespace {

// Every row of the page, from its first column to its last.
struct WholePageZone {
    std::vector<std::int32_t> left = std::vector<std::int32_t>(TraceTableSize, 0);
    std::vector<std::int32_t> right = std::vector<std::int32_t>(TraceTableSize, 0);
    explicit WholePageZone(QSize size)
    {
        for (int row = 0; row < size.height(); ++row)
            right[std::size_t(row)] = size.width();
    }
};

// state.range(0): 4 for A4, 3 for A3; state.range(1): 0 the start-up
// projection "Horizontale", 1 "Oblique".
void BM_InflateWholePageSingle(benchmark::State& state)
{
    const QSize size = pageOfArgument(state.range(0));
    const QImage work = patternedPage(size);
    QImage out = platform::copyPicture(work);
    const WholePageZone zone(size);
    const int firstRow = 0;
    const int lastRow = size.height() - 1;
    InflationSettings settings;
    settings.variant = InflationVariant::Single;
    settings.depth = 9;
    settings.oblique = state.range(1) == 1;
    std::int64_t columns = 0;
    timeBesideCopy(state, work, "inflation", [&] {
        columns = inflateZone(work, out, zone.left.data(), zone.right.data(), firstRow, lastRow, settings);
        benchmark::DoNotOptimize(out.constBits());
    });
    const int middle = size.height() / 2;
    const bool changed =
        std::memcmp(out.constScanLine(middle), work.constScanLine(middle), std::size_t(size.width()) * 4) != 0;
    if (columns != std::int64_t(lastRow - firstRow) * size.width())
        state.SkipWithError("the pass did not cover the page");
    else if (!changed)
        state.SkipWithError("the pass left the page as it was");
}
BENCHMARK(BM_InflateWholePageSingle)
    ->ArgNames({"A", "oblique"})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Iterations(BesideCopyRounds)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
