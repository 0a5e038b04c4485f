// Flood fill of a whole open A3 page at 300 dpi (3496 x 4946, one colour):
// our scan-line fill through the canvas, the floor of one plain write of
// every scan line, and the image library's own flood fill of the same page.
#include "bench/bench_main.h"
#include "platform/canvas.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kWidth = 3496;
constexpr int kHeight = 4946;
constexpr TColor kFill = RGB(0xC0, 0x20, 0x40);

void setCounters(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * qint64(kWidth) * kHeight);
    state.SetBytesProcessed(state.iterations() * qint64(kWidth) * kHeight * 4);
}

// Each round fills the page that the previous round left in one colour with
// the other colour, so every round floods the whole page.
void BM_CanvasSurfaceFloodFill(benchmark::State& state)
{
    TBitmap page(kWidth, kHeight);
    TCanvas& c = page.Canvas();
    TColor current = clWhite;
    for (auto _ : state) {
        const TColor next = current == clWhite ? kFill : clWhite;
        c.Brush.SetColor(next);
        c.FloodFill(kWidth / 2, kHeight / 2, current, fsSurface);
        current = next;
        benchmark::DoNotOptimize(page.image().constBits());
    }
    if (c.Pixels(0, 0) != current || c.Pixels(kWidth - 1, kHeight - 1) != current)
        state.SkipWithError("the fill did not cover the page");
    setCounters(state);
}
BENCHMARK(BM_CanvasSurfaceFloodFill)->Unit(benchmark::kMillisecond);

// The same with an 8 x 8 pattern brush, which takes the path that marks
// visited pixels (as hatches and border fills do).
void BM_CanvasPatternFloodFill(benchmark::State& state)
{
    TBitmap page(kWidth, kHeight);
    TCanvas& c = page.Canvas();
    std::shared_ptr<TBitmap> patterns[2] = {std::make_shared<TBitmap>(8, 8), std::make_shared<TBitmap>(8, 8)};
    patterns[0]->Canvas().Brush.SetColor(kFill);
    patterns[0]->Canvas().FillRect(Rect(0, 0, 8, 8));
    TColor current = clWhite;
    for (auto _ : state) {
        const bool toFill = current == clWhite;
        c.Brush.SetBitmap(patterns[toFill ? 0 : 1]);
        c.FloodFill(kWidth / 2, kHeight / 2, current, fsSurface);
        current = toFill ? kFill : clWhite;
        benchmark::DoNotOptimize(page.image().constBits());
    }
    if (c.Pixels(0, 0) != current || c.Pixels(kWidth - 1, kHeight - 1) != current)
        state.SkipWithError("the fill did not cover the page");
    setCounters(state);
}
BENCHMARK(BM_CanvasPatternFloodFill)->Unit(benchmark::kMillisecond);

void BM_PlainWriteOfThePage(benchmark::State& state)
{
    TBitmap page(kWidth, kHeight);
    QImage& img = page.image();
    QRgb colour = toQRgb(kFill);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            std::fill(row, row + kWidth, colour);
        }
        colour ^= 0x00FFFFFFu;
        benchmark::DoNotOptimize(img.constBits());
    }
    setCounters(state);
}
BENCHMARK(BM_PlainWriteOfThePage)->Unit(benchmark::kMillisecond);

void BM_MagickFloodFill(benchmark::State& state)
{
    Magick::Image page(Magick::Geometry(kWidth, kHeight), Magick::Color("white"));
    page.type(Magick::TrueColorType);
    const Magick::Color colours[2] = {Magick::Color("#C02040"), Magick::Color("white")};
    int round = 0;
    for (auto _ : state) {
        page.floodFillColor(kWidth / 2, kHeight / 2, colours[round & 1]);
        ++round;
        benchmark::ClobberMemory();
    }
    if (page.pixelColor(0, 0) != colours[(round - 1) & 1])
        state.SkipWithError("the fill did not cover the page");
    setCounters(state);
}
BENCHMARK(BM_MagickFloodFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Magick::InitializeMagick(argv[0]);
    return runWindowBenchmarks(argc, argv);
}
