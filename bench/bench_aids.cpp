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
#include "canvas/rulers.h"
#include "canvas/symmetry.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "shell/Qz6.h"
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

void BM_MannequinLayerWhiteFill(benchmark::State& state)
{
    TBitmap layer(A3Width, A3Height);
    layer.Canvas().SetPixel(1, 1, clBlack);   // a picture of its own
    for (auto _ : state) {
        whiteFill(layer);
        benchmark::DoNotOptimize(layer.image().constBits());
    }
}

void BM_CmGrid1cm(benchmark::State& state)
{
    TBitmap layer(A3Width, A3Height);
    layer.Canvas().SetPixel(1, 1, clBlack);
    for (auto _ : state) {
        aids::drawCmGrid(layer.Canvas(), 1, 1, A3Width, A3Height, ColorToRGB(clScrollBar));
        benchmark::DoNotOptimize(layer.image().constBits());
    }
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
    c.MoveTo(100, 100);
    c.LineTo(1700, 4800);
    for (auto _ : state) {
        aids::mirrorAboutAxis(page, A3Width / 2, aids::MirrorBase::Left, A3Width, A3Height);
        benchmark::DoNotOptimize(page.image().constBits());
    }
}

std::unique_ptr<BenchMainWindow> window;

void BM_RulerBarFollowingMove(benchmark::State& state)
{
    if (!window)
        window = std::make_unique<BenchMainWindow>();
    TForm1* form = window->form.get();
    form->sSpeedButton31_barreClick();
    form->sImage10_grille_HMouseDown();
    int y = 100;
    for (auto _ : state) {
        y = 100 + (y + 7) % 900;
        Canvas.PointerX = 300;
        Canvas.PointerY = y;
        form->FollowRulerBar(300, y);
    }
    form->sSpeedButton31_barreClick();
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
