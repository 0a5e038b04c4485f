// The drawing aids on an A3 page at 300 dpi (3496 x 4946), each beside its
// floor measured in the same run:
//  - the centimetre grid at 1 cm on the mannequin layer, beside a plain
//    white fill of that layer;
//  - the symmetry construction, beside a plain copy of the page into a
//    picture already in use.
// Then a ruler bar following the pointer on the default page (827 x 1170)
// of a built main window: one move with the bar armed, which redraws the
// mannequin layer.
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "canvas/canvas_state.h"
#include "canvas/tool_codes.h"
#include "canvas/rulers.h"
#include "canvas/symmetry.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

constexpr int A3Width = 3496;
constexpr int A3Height = 4946;

void whiteFill(TBitmap& layer)
{
    TCanvas& c = layer.Canvas();
    c.Brush.SetStyle(bsSolid);
    c.Brush.SetColor(clWhite);
    c.FillRect(Rect(0, 0, layer.Width(), layer.Height()));
}

// Why `layer` is not an A3 page (empty when it is).
QString notA3(const TBitmap& layer)
{
    if (layer.Width() == A3Width && layer.Height() == A3Height)
        return {};
    return QStringLiteral("the page is %1 x %2, not A3").arg(layer.Width()).arg(layer.Height());
}

void BM_MannequinLayerWhiteFill(benchmark::State& state)
{
    TBitmap layer(A3Width, A3Height);
    layer.Canvas().SetPixel(1, 1, clBlack);   // a picture of its own
    for (auto _ : state) {
        whiteFill(layer);
        benchmark::DoNotOptimize(layer.image().constBits());
    }
    if (!refuse(state, notA3(layer)) && layer.Canvas().Pixels(1, 1) != clWhite)
        state.SkipWithError("the fill left the layer as it was");
}

void BM_CmGrid1cm(benchmark::State& state)
{
    TBitmap layer(A3Width, A3Height);
    layer.Canvas().SetPixel(1, 1, clBlack);
    const TColor lineColour = ColorToRGB(clScrollBar);
    for (auto _ : state) {
        aids::drawCmGrid(layer.Canvas(), 1, 1, A3Width, A3Height, lineColour);
        benchmark::DoNotOptimize(layer.image().constBits());
    }
    if (refuse(state, notA3(layer)))
        return;
    // Every line of the grid is there, and a cell's middle is not.
    const aids::CmGridLines lines = aids::cmGridLines(1, 1, A3Width, A3Height);
    if (lines.columns.size() < 400 || lines.rows.size() < 600) {
        state.SkipWithError("the grid has fewer lines than 1 cm steps over an A3 page");
        return;
    }
    TCanvas& c = layer.Canvas();
    const int middleRow = lines.rows[lines.rows.size() / 2];
    const int middleColumn = lines.columns[lines.columns.size() / 2];
    const bool drawn = c.Pixels(middleColumn, A3Height / 2 + 3) == lineColour
                       && c.Pixels(A3Width / 2 + 3, middleRow) == lineColour
                       && c.Pixels(middleColumn + 3, middleRow + 3) != lineColour;
    if (!drawn)
        state.SkipWithError("the grid's lines are not on the layer");
}

void BM_PageCopy(benchmark::State& state)
{
    TBitmap page(A3Width, A3Height);
    page.Canvas().SetPixel(1, 1, clBlack);
    QImage target(page.image().size(), page.image().format());
    target.fill(0);
    for (auto _ : state) {
        std::memcpy(target.bits(), page.image().constBits(), size_t(target.sizeInBytes()));
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_SymmetryConstruction(benchmark::State& state)
{
    TBitmap page(A3Width, A3Height);
    TCanvas& c = page.Canvas();
    c.Pen.Color = clBlack;
    c.MoveTo(100, 100);
    c.LineTo(1700, 4800);
    int visited = 0;
    for (auto _ : state) {
        visited = aids::mirrorAboutAxis(page, A3Width / 2, aids::MirrorBase::Left, A3Width, A3Height);
        benchmark::DoNotOptimize(page.image().constBits());
    }
    if (refuse(state, notA3(page)))
        return;
    // The left base mirrors column x onto 2 * axis + 6 - x.
    if (visited < A3Width / 2 || c.Pixels(A3Width + 6 - 100, 100) != c.Pixels(100, 100))
        state.SkipWithError("the construction did not mirror the left half");
}

std::unique_ptr<BenchMainWindow> window;

void BM_RulerBarFollowingMove(benchmark::State& state)
{
    if (!window)
        window = std::make_unique<BenchMainWindow>();
    TForm1* form = window->form.get();
    if (!fillsBenchScreen(*form)) {
        state.SkipWithError("the window is not 1600 x 1000");
        return;
    }
    form->sSpeedButton31_barreClick();
    form->sImage10_grille_HMouseDown();
    if (!Canvas.RulersShown || !Canvas.RulerBarArmed || Canvas.RulerBarMode != ruler_bars::Horizontal) {
        state.SkipWithError("no horizontal bar is armed on the rulers");
        form->sSpeedButton31_barreClick();
        return;
    }
    int y = 100;
    for (auto _ : state) {
        y = 100 + (y + 7) % 900;
        Canvas.PointerX = 300;
        Canvas.PointerY = y;
        form->FollowRulerBar(300, y);
    }
    // The bar follows the pointer across the mannequin layer.
    TCanvas& layer = form->Image_mannnequin->Canvas();
    const bool followed = layer.Pixels(10, y) == clRed && layer.Pixels(10, y + 3) == clWhite;
    form->sSpeedButton31_barreClick();
    if (!followed)
        state.SkipWithError("the bar was not drawn under the pointer");
}

} // namespace

BENCHMARK(BM_MannequinLayerWhiteFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmGrid1cm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymmetryConstruction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulerBarFollowingMove)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] { window.reset(); });
}
