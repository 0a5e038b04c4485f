// Flood fill of a whole open A3 page at 300 dpi (3496 x 4946, one colour):
// our scan-line fill through the canvas, the floor of the one
// read-compare-write pass over every pixel that a fill must make, and the
// image library's own flood fill of the same page.
#include "bench/bench_main.h"
#include "platform/canvas.h"
#include "platform/vector_clones.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kWidth = 3496;
constexpr int kHeight = 4946;
constexpr TColor kFill = RGB(0xC0, 0x20, 0x40);

void setCounters(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * qint64(kWidth) * kHeight);
    state.SetBytesProcessed(state.iterations() * qint64(kWidth) * kHeight * 4);
}

// The page's pixels written once, white, before any round is timed: the
// first touch of fresh memory is no part of a fill (nor of its floor).
void makePageReady(TBitmap& page)
{
    page.image().fill(toQRgb(clWhite));
}

// Each round fills the page that the previous round left in one colour with
// the other colour, so every round floods the whole page.
void BM_CanvasSurfaceFloodFill(benchmark::State& state)
{
    TBitmap page(kWidth, kHeight);
    TCanvas& c = page.Canvas();
    makePageReady(page);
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
    makePageReady(page);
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

// One row of the floor's pass: each pixel read, its colour compared with
// `key` and `colour` written where it matches, four at a time, in the fill's
// own pixel format and with the fill's vector build.
QZ_PIXEL_LOOP void readCompareWriteRow(QRgb* row, int width, QRgb key, QRgb colour)
{
    constexpr QRgb rgbMask = 0x00FFFFFFu;
    int x = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(int(rgbMask));
    const __m128i k = _mm_set1_epi32(int(key & rgbMask));
    const __m128i c = _mm_set1_epi32(int(colour));
    for (; x + 4 <= width; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i same = _mm_cmpeq_epi32(_mm_and_si128(pixels, mask), k);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(same, c), _mm_andnot_si128(same, pixels)));
    }
#endif
    for (; x < width; ++x)
        if ((row[x] & rgbMask) == (key & rgbMask))
            row[x] = colour;
}

// The floor of a fill: the one pass over the page that any fill must make,
// reading each pixel, comparing it with the colour filled over and writing
// the new colour where it matches. Each round turns the page the previous
// one left into the other colour.
void BM_ReadCompareWritePassOverThePage(benchmark::State& state)
{
    TBitmap page(kWidth, kHeight);
    makePageReady(page);
    QImage& img = page.image();
    QRgb current = toQRgb(clWhite);
    const QRgb colours[2] = {toQRgb(kFill), toQRgb(clWhite)};
    int round = 0;
    for (auto _ : state) {
        const QRgb next = colours[round++ & 1];
        for (int y = 0; y < kHeight; ++y)
            readCompareWriteRow(reinterpret_cast<QRgb*>(img.scanLine(y)), kWidth, current, next);
        current = next;
        benchmark::DoNotOptimize(img.constBits());
    }
    if (img.pixel(0, 0) != current || img.pixel(kWidth - 1, kHeight - 1) != current)
        state.SkipWithError("the pass did not cover the page");
    setCounters(state);
}
BENCHMARK(BM_ReadCompareWritePassOverThePage)->Unit(benchmark::kMillisecond);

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
