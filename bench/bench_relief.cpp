// The picture passes of the relief effects on a page at 300 dpi, each beside
// its floor measured in the same run: one plain copy of the page into a
// picture already in use.
//   - the relief pass (outline scan and rendering) over the whole page, on
//     A4 (2480 x 3508) and A3 (3496 x 4946), timed in turn with the copy:
//     within 5 copies;
//   - the 45 degree view on A4 and on A3 (3496 x 4946): within 4 copies;
//   - the darkening (run at every step of its scroll bar) on A4: within 10;
//   - the merge of a drawing onto a background picture on A4: within 3.
#include "bench/bench_floor.h"
#include "effects/relief.h"
#include "effects/views.h"

#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr QSize A4 = PageA4;
constexpr QSize A3 = PageA3;

// A garment drawn on a white page: black outlines, flat and graded fills.
QImage garment(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int w = size.width(), h = size.height();
    painter.setPen(QPen(Qt::black, 5));
    painter.setBrush(QColor(190, 40, 70));
    painter.drawEllipse(QPoint(w / 2, h / 6), w / 6, h / 10);
    QLinearGradient gradient(0, h / 4, 0, h * 3 / 4);
    gradient.setColorAt(0, QColor(30, 80, 200));
    gradient.setColorAt(1, QColor(240, 220, 120));
    painter.setBrush(gradient);
    painter.drawPolygon(QPolygon({QPoint(w * 3 / 10, h / 4), QPoint(w * 7 / 10, h / 4), QPoint(w * 8 / 10, h * 3 / 4),
                                  QPoint(w * 2 / 10, h * 3 / 4)}));
    painter.setBrush(QBrush(QColor(20, 120, 60), Qt::DiagCrossPattern));
    painter.drawRect(w / 4, h * 8 / 10, w / 2, h / 8);
    return image;
}

const QImage& page(QSize size)
{
    static const QImage a4 = garment(A4);
    static const QImage a3 = garment(A3);
    return size == A3 ? a3 : a4;
}

// A point inside the garment's top fill, and one of the white ground.
QPoint insideFill(QSize size) { return QPoint(size.width() / 2, size.height() / 6); }
constexpr QPoint kOnGround(20, 20);

// Whether a 32-bit picture holds a pixel that is not white.
bool hasInk(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu)
                return true;
    }
    return false;
}

// The floor: the page copied into a picture of its size written before.
void pageCopy(benchmark::State& state, QSize size)
{
    const QImage& from = page(size);
    QImage to(from.size(), from.format());
    to.fill(0);
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), size_t(from.sizeInBytes()));
        benchmark::DoNotOptimize(to.constBits());
    }
    pictureSizeIs(state, to.size(), size, "the copy");
}
void BM_PageCopyA4(benchmark::State& state) { pageCopy(state, A4); }
void BM_PageCopyA3(benchmark::State& state) { pageCopy(state, A3); }
BENCHMARK(BM_PageCopyA4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageCopyA3)->Unit(benchmark::kMillisecond);

// state.range(0): 4 for A4, 3 for A3.
void BM_ReliefPass(benchmark::State& state)
{
    const QSize size = pageOfArgument(state.range(0));
    const QImage& drawing = page(size);
    std::vector<std::int32_t> left(5000), right(5000);
    QImage out;
    renderRelief(drawing, out, {left.data(), 5000}, {right.data(), 5000}, {}); // a pooled buffer of this size
    bool wholeScan = false;
    std::int32_t samples = 0;
    timeBesideCopy(state, drawing, "relief", [&] {
        TColor colours[ReliefColourTableSize] = {};
        samples = 0;
        wholeScan = scanReliefOutline(drawing, {5, size.height() - 5, size.width(), size.width()}, colours, samples,
                                      {left.data(), 5000}, {right.data(), 5000});
        ReliefRender render;
        render.top = 5;
        render.bottom = size.height() - 5;
        render.upDown = 10;
        render.leftward = 9;
        renderRelief(drawing, out, {left.data(), 5000}, {right.data(), 5000}, render);
        benchmark::DoNotOptimize(out.constBits());
    });
    if (!pictureSizeIs(state, out.size(), size, "the relief"))
        return;
    if (!wholeScan || samples == 0)
        state.SkipWithError("the outline scan found no outline or stopped before the page's end");
    else if (out.pixel(insideFill(size)) == qRgb(255, 255, 255))
        state.SkipWithError("the relief left the garment white");
    state.counters["outline_samples"] = samples;
}
BENCHMARK(BM_ReliefPass)->ArgName("A")->Arg(4)->Arg(3)->Iterations(BesideCopyRounds)->Unit(benchmark::kMillisecond);

void obliqueView(benchmark::State& state, QSize size)
{
    const QImage& drawing = page(size);
    ViewExtent warmUp;
    startViewColumns(warmUp);
    buildObliqueView(drawing, drawing.size(), ObliqueView::Left, warmUp); // a pooled buffer of this size
    for (auto _ : state) {
        ViewExtent extent;
        startViewColumns(extent);
        QImage view = buildObliqueView(drawing, drawing.size(), ObliqueView::Left, extent);
        benchmark::DoNotOptimize(view.constBits());
    }
    // One more view, not timed: the page less 10 pixels each way, the
    // garment drawn in it.
    const QImage view = buildObliqueView(drawing, drawing.size(), ObliqueView::Left, warmUp);
    if (pictureSizeIs(state, view.size(), size - QSize(10, 10), "the view") && !hasInk(view))
        state.SkipWithError("the view is white");
}
void BM_ObliqueViewA4(benchmark::State& state) { obliqueView(state, A4); }
void BM_ObliqueViewA3(benchmark::State& state) { obliqueView(state, A3); }
BENCHMARK(BM_ObliqueViewA4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObliqueViewA3)->Unit(benchmark::kMillisecond);

void BM_DarkeningA4(benchmark::State& state)
{
    const QImage& drawing = page(A4);
    int step = 0;
    for (auto _ : state) {
        QImage darker = darkenPage(drawing, drawing.size(), 1 + step++ % 100, drawing.size());
        benchmark::DoNotOptimize(darker.constBits());
    }
    // One more step, not timed: the garment darker, its ground white again.
    const QImage darker = darkenPage(drawing, drawing.size(), 50, drawing.size());
    const QPoint fill = insideFill(A4);
    if (pictureSizeIs(state, darker.size(), A4, "the darkened page")
        && (qRed(darker.pixel(fill)) >= qRed(drawing.pixel(fill)) || darker.pixel(kOnGround) != qRgb(255, 255, 255)))
        state.SkipWithError("the page was not darkened, or its ground stayed dark");
}
BENCHMARK(BM_DarkeningA4)->Unit(benchmark::kMillisecond);

void BM_MergeA4(benchmark::State& state)
{
    const QImage& drawing = page(A4);
    QImage background(A4, QImage::Format_RGB32);
    background.fill(QColor(200, 220, 240));
    for (auto _ : state) {
        QImage merged = mergeOntoBackground(drawing, background);
        benchmark::DoNotOptimize(merged.constBits());
    }
    // One more merge, not timed: the drawing over the background, which
    // shows where the drawing is white.
    const QImage merged = mergeOntoBackground(drawing, background);
    const QPoint fill = insideFill(A4);
    if (pictureSizeIs(state, merged.size(), A4, "the merged page")
        && (merged.pixel(fill) != drawing.pixel(fill) || merged.pixel(kOnGround) != background.pixel(kOnGround)))
        state.SkipWithError("the drawing was not laid on the background");
}
BENCHMARK(BM_MergeA4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
