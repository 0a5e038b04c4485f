// A 1,000-segment pencil stroke sent as real mouse events to the drawing of
// a built main window: on an A4 page at 300 dpi (2480 x 3508) at zoom 1 and
// on the default page (827 x 1170) at zoom 4. Each round is one whole
// stroke; the counters give the median cost of the pen-down (the press and
// the drawing's repaint after it, the first move and its repaint: the wait
// before the first segment is on screen), of one move and of the release,
// the first pen-down on the page and the slowest, and beside them their
// floor: one copy of the whole page into a buffer already in use.
// A case whose picture is not the page it names reports nothing.
//
// Then every zoom step of the default page, up from 1 to 4 and down again
// with the zoom buttons, each with the drawing's repaint after it, beside one
// copy of the page at the step's zoom into a buffer already in use.
//
// Each figure is given as elapsed time and, with the suffix _cpu, as the
// processor time of the window thread (which counts the system's work to
// lay out fresh memory too), the figure to read on a busy machine.
#include "bench/bench_events.h"
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "bench/bench_paint_clock.h"
#include "canvas/canvas_state.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSegments = 1000;
// The page of a fresh start.
constexpr QSize kDefaultPage(827, 1170);

// The median time, in ms (elapsed and processor), of one copy of `picture`
// into a picture of the same size that has been written before: the least
// a command that copies the page can cost.
std::pair<double, double> pageCopyFloorMs(const QImage& picture)
{
    QImage target(picture.size(), picture.format());
    target.fill(0);
    std::vector<double> copies, cpu;
    Clock clock;
    for (int k = 0; k < 9; ++k) {
        clock.start();
        std::memcpy(target.bits(), picture.constBits(), size_t(picture.sizeInBytes()));
        copies.push_back(clock.wallMs());
        cpu.push_back(clock.cpuMs());
        benchmark::DoNotOptimize(target.constBits());
    }
    return {median(copies), median(cpu)};
}

// The main window in a fresh home folder, the collection question answered No.
using Window = BenchMainWindow;

// Whether the drawing's picture is `expected` in size (see pictureSizeIs).
bool pictureIs(benchmark::State& state, TForm1* form, QSize expected, const char* what)
{
    return pictureSizeIs(state, form->Image1->Picture().image().size(), expected, what);
}

// The pixels of row `y` of the drawing that are not white.
int markedPixelsInRow(TForm1* form, int y)
{
    const QImage& page = form->Image1->Picture().image();
    const QRgb white = QColor(Qt::white).rgb();
    int marked = 0;
    for (int x = 0; x < page.width(); ++x)
        marked += page.pixel(x, y) != white;
    return marked;
}

// One stroke per round: a zigzag of `kSegments` moves across the page.
void runStrokes(benchmark::State& state, TForm1* form)
{
    TImage* image = form->Image1;
    const int w = image->Picture().Width(), h = image->Picture().Height();
    form->Diamtre2mm1Click();
    std::vector<double> penDowns, penDownsCpu, moves, releases;
    moves.reserve(size_t(kSegments) * 16);
    int round = 0;
    int lastY0 = 0;
    PaintClock penDown(image);
    for (auto _ : state) {
        const int y0 = 20 + (round * 37) % std::max(1, h - 240);
        lastY0 = y0;
        ++round;
        QElapsedTimer timer;
        penDown.start();
        send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(10, y0));
        QCoreApplication::processEvents();   // the repaint after the press
        for (int k = 1; k <= kSegments; ++k) {
            const QPoint p(10 + (k * (w - 20)) / kSegments, y0 + ((k % 2) ? 200 : 0));
            timer.start();
            send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, p);
            if (k == 1) {
                QCoreApplication::processEvents();   // the first segment on screen
                if (!penDown.painted()) {
                    state.SkipWithError("the drawing was not repainted after the pen-down");
                    return;
                }
                penDowns.push_back(penDown.wallMs());
                penDownsCpu.push_back(penDown.cpuMs());
            }
            else
                moves.push_back(double(timer.nsecsElapsed()) / 1e3);
        }
        timer.start();
        send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(w - 10, y0));
        releases.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    // Each segment of the last stroke's zigzag crosses the row halfway down
    // it.
    if (markedPixelsInRow(form, lastY0 + 100) < kSegments / 2) {
        state.SkipWithError("the stroke left no mark");
        return;
    }
    const auto [floor, floorCpu] = pageCopyFloorMs(image->Picture().image());
    state.counters["median_pen_down_ms"] = median(penDowns);
    // The first stroke on the page, the one that finds no picture of the
    // page's own to reuse.
    state.counters["first_pen_down_ms"] = penDowns.front();
    state.counters["first_pen_down_x_floor"] = penDowns.front() / floor;
    state.counters["max_pen_down_ms"] = *std::max_element(penDowns.begin(), penDowns.end());
    state.counters["page_copy_floor_ms"] = floor;
    state.counters["pen_down_x_floor"] = median(penDowns) / floor;
    state.counters["median_pen_down_cpu_ms"] = median(penDownsCpu);
    state.counters["page_copy_floor_cpu_ms"] = floorCpu;
    state.counters["pen_down_cpu_x_floor"] = median(penDownsCpu) / floorCpu;
    state.counters["median_move_us"] = median(moves);
    state.counters["median_release_ms"] = median(releases);
    state.counters["max_move_us"] = moves.empty() ? 0.0 : *std::max_element(moves.begin(), moves.end());
}

// An A4 page at 300 dpi as a user makes one: "Nouveau projet", a new
// garment, A4 at 300 DPI, "Créer".
void BM_PencilStrokeA4At300dpiZoom1(benchmark::State& state)
{
    Window window;
    TForm1* form = window.form.get();
    form->sSpeedButton47->Click();
    form->RadioButton3->click();
    form->RadioButton7->click();
    form->ComboBox8->setCurrentIndex(0);
    form->SpeedButton23->Click();
    QCoreApplication::processEvents();  // the window waits for the user
    if (!pictureIs(state, form, QSize(2480, 3508), "the A4 300 dpi page"))
        return;
    if (Canvas.ZoomFactor != 1) {
        state.SkipWithError("the new page is not at zoom 1");
        return;
    }
    runStrokes(state, form);
}

// The default page (827 x 1170), zoomed to 4 with the zoom button: the
// drawing's picture is the zoomed page.
void BM_PencilStrokeDefaultPageZoom4(benchmark::State& state)
{
    Window window;
    TForm1* form = window.form.get();
    for (int k = 0; k < 3; ++k)
        form->sSpeedButton126_zoomplus->Click();
    if (Canvas.ZoomFactor != 4) {
        state.SkipWithError("zoom 4 not reached");
        return;
    }
    QCoreApplication::processEvents();
    if (!pictureIs(state, form, kDefaultPage * 4, "the default page at zoom 4"))
        return;
    runStrokes(state, form);
}

// Each round steps the zoom of the default page up from 1 to 4 and down
// again to 1 with the zoom buttons, timing each step to the end of the
// drawing's repaint after it. Each step is given beside one copy of the page at the
// zoom it steps to (the picture it makes), and the first round, the one
// that finds no buffer of a new size to reuse, apart.
void BM_ZoomStepsDefaultPage(benchmark::State& state)
{
    Window window;
    TForm1* form = window.form.get();
    QCoreApplication::processEvents();
    if (Canvas.ZoomFactor != 1 || !pictureIs(state, form, kDefaultPage, "the default page at zoom 1"))
        return;
    struct Step {
        int from, to;
        std::vector<double> wall, cpu;
    };
    std::vector<Step> steps;
    for (int z = 1; z < 4; ++z)
        steps.push_back({z, z + 1, {}, {}});
    for (int z = 4; z > 1; --z)
        steps.push_back({z, z - 1, {}, {}});
    PaintClock clock(form->Image1);
    for (auto _ : state) {
        for (Step& step : steps) {
            TSpeedButton* button =
                step.to > step.from ? form->sSpeedButton126_zoomplus : form->sSpeedButton129zoommoins;
            clock.start();
            button->Click();
            QCoreApplication::processEvents();
            if (!clock.painted()) {
                state.SkipWithError("the drawing was not repainted after a zoom step");
                return;
            }
            step.wall.push_back(clock.wallMs());
            step.cpu.push_back(clock.cpuMs());
            if (Canvas.ZoomFactor != step.to) {
                state.SkipWithError("a zoom step did not reach its zoom");
                return;
            }
            if (!pictureIs(state, form, kDefaultPage * step.to, "the default page at the step's zoom"))
                return;
        }
    }
    double worst = 0, worstCpu = 0;
    for (const Step& step : steps) {
        // The page at the step's zoom, copied into a buffer already in use.
        QImage zoomed(kDefaultPage * step.to, QImage::Format_RGB32);
        zoomed.fill(Qt::white);
        const auto [floor, floorCpu] = pageCopyFloorMs(zoomed);
        const std::string name = "step_" + std::to_string(step.from) + "_to_" + std::to_string(step.to);
        state.counters[name + "_first_ms"] = step.wall.front();
        state.counters[name + "_ms"] = median(step.wall);
        state.counters[name + "_cpu_ms"] = median(step.cpu);
        state.counters[name + "_floor_ms"] = floor;
        state.counters[name + "_x_floor"] = median(step.wall) / floor;
        state.counters[name + "_cpu_x_floor"] = median(step.cpu) / floorCpu;
        worst = std::max(worst, median(step.wall) / floor);
        worstCpu = std::max(worstCpu, median(step.cpu) / floorCpu);
    }
    state.counters["worst_step_x_floor"] = worst;
    state.counters["worst_step_cpu_x_floor"] = worstCpu;
}

BENCHMARK(BM_PencilStrokeA4At300dpiZoom1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PencilStrokeDefaultPageZoom4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ZoomStepsDefaultPage)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
