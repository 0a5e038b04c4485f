// The zone operations on an A4 page at 300 dpi (2480 x 3508), beside the
// plain copies they are measured against, in one run:
// - a left quarter turn of an 800 x 1200 zone, and the copy of a free-hand
//   zone outlined in magenta around 800 x 1200 (its scan and its copy,
//   without the clipboard), each beside a plain CopyRect of 800 x 1200;
// - the whole page mirrored, beside a CopyRect of the whole page into a page
//   that exists already.
// The counters give each time and its ratio to its floor.
#include "bench/bench_main.h"
#include "canvas/zone_operations.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int PageW = 2480;
constexpr int PageH = 3508;
constexpr int ZoneW = 800;
constexpr int ZoneH = 1200;
constexpr QPoint ZoneAt(900, 1000);

// A page with some drawing on it and a magenta outline around the zone.
TBitmap drawnPage()
{
    TBitmap page(PageW, PageH);
    QImage& image = page.writableImage();
    for (int y = 0; y < PageH; y += 3)
        for (int x = (y * 7) % 11; x < PageW; x += 13)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 90));
    for (int t = 0; t < 2; ++t) {
        for (int x = ZoneAt.x(); x <= ZoneAt.x() + ZoneW; ++x) {
            image.setPixel(x, ZoneAt.y() + t, 0xFFFF00FF);
            image.setPixel(x, ZoneAt.y() + ZoneH - t, 0xFFFF00FF);
        }
        for (int y = ZoneAt.y(); y <= ZoneAt.y() + ZoneH; ++y) {
            image.setPixel(ZoneAt.x() + t, y, 0xFFFF00FF);
            image.setPixel(ZoneAt.x() + ZoneW - t, y, 0xFFFF00FF);
        }
    }
    return page;
}

template <typename Work>
double medianMs(Work&& work, int rounds = 7)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void BM_ZoneOperationsOnA4(benchmark::State& state)
{
    const TBitmap page = drawnPage();
    auto trace = std::make_unique<EffectState>();
    trace->TraceMinRow = ZoneAt.y();
    trace->TraceMaxRow = ZoneAt.y() + ZoneH;
    const TRect zone = Rect(ZoneAt.x(), ZoneAt.y(), ZoneAt.x() + ZoneW, ZoneAt.y() + ZoneH);
    TBitmap zonePicture(ZoneW, ZoneH);
    zonePicture.Canvas().CopyRect(Rect(0, 0, ZoneW, ZoneH), page, zone);

    // The page copy copies into a page that exists and has pixels of its
    // own, as a copy does: making the page is no part of it.
    TBitmap pageTarget(PageW, PageH);
    pageTarget.Canvas().CopyRect(Rect(0, 0, PageW, PageH), page, Rect(0, 0, PageW, PageH));

    double copyMs = 0, turnMs = 0, lassoMs = 0, pageCopyMs = 0, mirrorMs = 0;
    for (auto _ : state) {
        copyMs = medianMs([&] {
            TBitmap target(ZoneW, ZoneH);
            target.Canvas().CopyRect(Rect(0, 0, ZoneW, ZoneH), page, zone);
            benchmark::DoNotOptimize(target.image().constBits());
        });
        turnMs = medianMs([&] { benchmark::DoNotOptimize(canvas::rotateQuarter(zonePicture.image(), true)); });
        lassoMs = medianMs([&] {
            QImage work = page.image();
            const canvas::LassoBounds bounds = canvas::scanLassoOutline(work, *trace, 1200);
            benchmark::DoNotOptimize(canvas::copyLassoZone(work, *trace, bounds, false));
        });
        pageCopyMs = medianMs([&] {
            pageTarget.Canvas().CopyRect(Rect(0, 0, PageW, PageH), page, Rect(0, 0, PageW, PageH));
            benchmark::DoNotOptimize(pageTarget.image().constBits());
        });
        mirrorMs = medianMs(
            [&] { benchmark::DoNotOptimize(canvas::mirroredArea(page.image(), Rect(0, 0, PageW, PageH))); });
    }
    // One more of each, not timed: each did its work on the sizes named.
    QImage work = page.image();
    const canvas::LassoBounds bounds = canvas::scanLassoOutline(work, *trace, 1200);
    const QImage lassoCopy = bounds.found() ? canvas::copyLassoZone(work, *trace, bounds, false) : QImage();
    const QImage turned = canvas::rotateQuarter(zonePicture.image(), true);
    const QImage mirrored = canvas::mirroredArea(page.image(), Rect(0, 0, PageW, PageH));
    const auto near = [](int value, int wanted) { return value >= wanted - 10 && value <= wanted + 10; };
    if (page.Width() != PageW || page.Height() != PageH || turned.size() != QSize(ZoneH, ZoneW))
        state.SkipWithError("the page or the turned zone has another size");
    else if (!bounds.found() || !near(lassoCopy.width(), ZoneW) || !near(lassoCopy.height(), ZoneH))
        state.SkipWithError("the lasso did not find the outlined zone");
    else if (mirrored.size() != QSize(PageW, PageH) || mirrored.pixel(PageW - 1 - ZoneAt.x(), ZoneAt.y()) != 0xFFFF00FFu)
        state.SkipWithError("the page was not mirrored");
    state.counters["copy_800x1200_ms"] = copyMs;
    state.counters["turn_left_ms"] = turnMs;
    state.counters["turn_vs_copy"] = turnMs / copyMs;
    state.counters["lasso_copy_ms"] = lassoMs;
    state.counters["lasso_vs_copy"] = lassoMs / copyMs;
    state.counters["page_copy_ms"] = pageCopyMs;
    state.counters["page_mirror_ms"] = mirrorMs;
    state.counters["mirror_vs_page_copy"] = mirrorMs / pageCopyMs;
}
BENCHMARK(BM_ZoneOperationsOnA4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
