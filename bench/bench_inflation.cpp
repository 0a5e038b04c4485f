// One single-variant inflation pass over a traced zone 800 columns wide and
// most of an A4 page at 300 dpi tall (2480 x 3508), beside its floor: a
// plain copy of the same page, measured in the same run. The pass should
// stay within 15 times the copy.
#include "bench/bench_main.h"
#include "effects/effect_state.h"
#include "effects/inflation.h"
#include "platform/bitmap.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kFirstRow = 100;
constexpr int kLastRow = kHeight - 100;
constexpr int kLeft = 600;
constexpr int kRight = kLeft + 800;

QImage drawing()
{
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    return page;
}

struct Zone {
    std::vector<std::int32_t> left = std::vector<std::int32_t>(TraceTableSize, 0);
    std::vector<std::int32_t> right = std::vector<std::int32_t>(TraceTableSize, 0);
    Zone()
    {
        for (int row = kFirstRow; row <= kLastRow; ++row) {
            left[row] = kLeft;
            right[row] = kRight;
        }
    }
};

// state.range(0): 0 the start-up projection "Horizontale", 1 "Oblique".
void BM_InflateZoneSingle(benchmark::State& state)
{
    const QImage work = drawing();
    QImage out = platform::copyPicture(work);
    const Zone zone;
    InflationSettings settings;
    settings.variant = InflationVariant::Single;
    settings.depth = 9;
    settings.oblique = state.range(0) == 1;
    std::int64_t columns = 0;
    for (auto _ : state) {
        columns = inflateZone(work, out, zone.left.data(), zone.right.data(), kFirstRow, kLastRow, settings);
        benchmark::DoNotOptimize(out.constBits());
    }
    const int middle = (kFirstRow + kLastRow) / 2;
    const bool changed = std::memcmp(out.constScanLine(middle) + 4 * kLeft, work.constScanLine(middle) + 4 * kLeft,
                                     size_t(kRight - kLeft) * 4) != 0;
    if (columns != std::int64_t(kLastRow - kFirstRow) * (kRight - kLeft))
        state.SkipWithError("the pass did not cover the zone");
    else if (!changed)
        state.SkipWithError("the pass left the zone as it was");
    state.SetItemsProcessed(state.iterations() * columns);
}
BENCHMARK(BM_InflateZoneSingle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: one plain copy of the page, as the pass's own output picture
// takes it before the pass.
void BM_PageCopy(benchmark::State& state)
{
    const QImage work = drawing();
    for (auto _ : state) {
        QImage copy = platform::copyPicture(work);
        benchmark::DoNotOptimize(copy.constBits());
    }
    state.SetItemsProcessed(state.iterations() * qint64(kWidth) * kHeight);
}
BENCHMARK(BM_PageCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
