// The whole-page colour commands on an A3 page at 300 dpi (3496 x 4946), a
// drawing of black outlines around coloured fills on white, beside their
// floor, a plain copy of the page, in the same run: the grey scale,
// "Nettoyer tout", "Nettoyage" (collection, white page and the points), the
// complete extraction into the colour memo and the whole-page gradients of
// ramps 9 and 4 with "Recouvrir" ticked (their steps paint the rows the
// ramp's layout gives, counted in rows_painted). Target: each within 5
// times the copy.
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

// Places of the drawing: inside the first rectangle's fill, and on its
// left outline.
constexpr QPoint kInsideFill(400, 400);
constexpr QPoint kOnOutline(200, 300);

// Runs `command` on a fresh copy of the drawing at each iteration; the copy
// is not timed. `fault` tells, from the page the last command left, why the
// command did not do its work (empty when it did): the benchmark then
// refuses to report.
template <typename Command, typename Fault>
void onFreshPage(benchmark::State& state, Command command, Fault fault)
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
    refuse(state, fault(page));
    setCounters(state);
}

// The rows of `page` that differ from the drawing's.
int rowsChanged(const QImage& page)
{
    int rows = 0;
    for (int y = 0; y < kHeight; ++y)
        rows += std::memcmp(page.constScanLine(y), drawing().constScanLine(y), size_t(kWidth) * 4) != 0 ? 1 : 0;
    return rows;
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
    onFreshPage(state, [](QImage& page) { canvas::greyScale(page); }, [](const QImage& page) {
        const QRgb fill = page.pixel(kInsideFill);
        const bool grey = qRed(fill) == qGreen(fill) && qGreen(fill) == qBlue(fill);
        return grey && fill != drawing().pixel(kInsideFill) ? QString() : QStringLiteral("the fill did not turn grey");
    });
}
BENCHMARK(BM_GreyScale)->Unit(benchmark::kMillisecond);

void BM_CleanAllButOutline(benchmark::State& state)
{
    onFreshPage(
        state, [](QImage& page) { canvas::cleanAllButOutline(page, kWidth, kHeight, [] { return 3; }); },
        [](const QImage& page) {
            const bool cleaned = page.pixel(kInsideFill) == qRgb(255, 255, 255) && page.pixel(kOnOutline) == qRgb(0, 0, 0);
            return cleaned ? QString() : QStringLiteral("the fills were not cleaned away from the outlines");
        });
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
    }, [](const QImage& page) {
        const bool rebuilt = page.pixel(kInsideFill) == qRgb(255, 255, 255) && page.pixel(kOnOutline) == qRgb(0, 0, 0);
        return rebuilt ? QString() : QStringLiteral("the outline was not drawn again on a white page");
    });
}
BENCHMARK(BM_OutlineRebuild)->Unit(benchmark::kMillisecond);

void BM_CompleteExtraction(benchmark::State& state)
{
    int32_t count = 0;
    onFreshPage(state, [&count](QImage& page) {
        count = 0;
        int32_t red[60] = {}, green[60] = {}, blue[60] = {};
        canvas::ColourMemoView memo;
        memo.count = &count;
        memo.red = red;
        memo.green = green;
        memo.blue = blue;
        canvas::extractColours(page, kWidth, kHeight, memo);
    }, [&count](const QImage&) {
        // A full memo stops the walk before the page's end.
        return count > 0 && count < 60 ? QString() : QStringLiteral("the walk found no colour or filled the memo");
    });
    state.counters["colours"] = count;
}
BENCHMARK(BM_CompleteExtraction)->Unit(benchmark::kMillisecond);

void BM_PageGradient(benchmark::State& state)
{
    const int ramp = int(state.range(0));
    int rows = 0;
    onFreshPage(state, [ramp](QImage& page) { canvas::gradientFillPage(page, {ramp, kHeight, true}); },
                [&rows](const QImage& page) {
                    rows = rowsChanged(page);
                    return rows > 0 ? QString() : QStringLiteral("the gradient painted no row");
                });
    // The ramp's steps paint bands of rows anchored to the page's foot, not
    // every row: the count tells how much of the page a round paints.
    state.counters["rows_painted"] = rows;
}
BENCHMARK(BM_PageGradient)->Arg(9)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The drawing is made before any timing starts.
    drawing();
    return runWindowBenchmarks(argc, argv);
}
