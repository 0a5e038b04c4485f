// The whole-page colour commands on an A3 page at 300 dpi (3496 x 4946), a
// drawing of black outlines around coloured fills on white, beside their
// floor, a plain copy of the page, in the same run: the grey scale,
// "Nettoyer tout", "Nettoyage" (collection, white page and the points), the
// complete extraction into the colour memo and the whole-page gradients of
// ramps 9 and 4 with "Recouvrir" ticked. Target: each within 5 times the copy.
#include "bench/bench_main.h"
#include "canvas/colour_filters.h"
#include "canvas/colour_modification.h"
#include "canvas/gradients.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWidth = 3496;
constexpr int kHeight = 4946;

// The drawing: rows of framed rectangles, each filled with its own colour.
const QImage& drawing()
{
    static const QImage page = [] {
        QImage p(kWidth, kHeight, QImage::Format_RGB32);
        p.fill(Qt::white);
        int n = 0;
        for (int top = 200; top + 400 < kHeight; top += 600)
            for (int left = 200; left + 400 < kWidth; left += 600, ++n) {
                const QRgb fill = qRgb(40 + (n * 37) % 200, 60 + (n * 53) % 180, 30 + (n * 71) % 220);
                for (int y = top; y < top + 400; ++y) {
                    auto* line = reinterpret_cast<QRgb*>(p.scanLine(y));
                    const bool edge = y == top || y == top + 399;
                    for (int x = left; x < left + 400; ++x)
                        line[x] = edge || x == left || x == left + 399 ? qRgb(0, 0, 0) : fill;
                }
            }
        return p;
    }();
    return page;
}

void copyPage(QImage& to, const QImage& from)
{
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(to.scanLine(y), from.constScanLine(y), size_t(kWidth) * 4);
}

void setCounters(benchmark::State& state)
{
    state.counters["pixels/s"] =
        benchmark::Counter(double(kWidth) * kHeight * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Runs `command` on a fresh copy of the drawing at each iteration; the copy
// is not timed.
template <typename Command>
void onFreshPage(benchmark::State& state, Command command)
{
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    copyPage(page, drawing());
    for (auto _ : state) {
        state.PauseTiming();
        copyPage(page, drawing());
        state.ResumeTiming();
        command(page);
        benchmark::DoNotOptimize(page.constBits());
    }
    setCounters(state);
}

void BM_PlainCopyOfThePage(benchmark::State& state)
{
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    // The pages of the copy are the process's before the timing starts.
    copyPage(page, drawing());
    for (auto _ : state) {
        copyPage(page, drawing());
        benchmark::DoNotOptimize(page.constBits());
    }
    setCounters(state);
}
BENCHMARK(BM_PlainCopyOfThePage)->Unit(benchmark::kMillisecond);

void BM_GreyScale(benchmark::State& state)
{
    onFreshPage(state, [](QImage& page) { canvas::greyScale(page); });
}
BENCHMARK(BM_GreyScale)->Unit(benchmark::kMillisecond);

void BM_CleanAllButOutline(benchmark::State& state)
{
    onFreshPage(state, [](QImage& page) { canvas::cleanAllButOutline(page, kWidth, kHeight, [] { return 3; }); });
}
BENCHMARK(BM_CleanAllButOutline)->Unit(benchmark::kMillisecond);

void BM_OutlineRebuild(benchmark::State& state)
{
    static ReliefSampleTable samples;
    onFreshPage(state, [](QImage& page) {
        TColor reference = clBlack;
        const int k = canvas::collectOutlinePoints(page, {5, kHeight - 5, kWidth, kWidth / 2, false}, samples,
                                                   reference);
        page.fill(Qt::white);
        canvas::drawOutlinePoints(page, samples, k, 1, clBlack);
    });
}
BENCHMARK(BM_OutlineRebuild)->Unit(benchmark::kMillisecond);

void BM_CompleteExtraction(benchmark::State& state)
{
    onFreshPage(state, [](QImage& page) {
        int32_t count = 0;
        int32_t red[60] = {}, green[60] = {}, blue[60] = {};
        canvas::ColourMemoView memo;
        memo.count = &count;
        memo.red = red;
        memo.green = green;
        memo.blue = blue;
        canvas::extractColours(page, kWidth, kHeight, memo);
    });
}
BENCHMARK(BM_CompleteExtraction)->Unit(benchmark::kMillisecond);

void BM_PageGradient(benchmark::State& state)
{
    const int ramp = int(state.range(0));
    onFreshPage(state, [ramp](QImage& page) { canvas::gradientFillPage(page, {ramp, kHeight, true}); });
}
BENCHMARK(BM_PageGradient)->Arg(9)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The drawing is made before any timing starts.
    drawing();
    return runWindowBenchmarks(argc, argv);
}
