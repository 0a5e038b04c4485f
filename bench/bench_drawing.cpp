// A 1,000-segment pencil stroke sent as real mouse events to the drawing of
// a built main window: on an A4 page at 300 dpi (2480 x 3508) at zoom 1 and
// on the default page (827 x 1170) at zoom 4. Each round is one whole
// stroke; the counters give the median cost of one move and of the release.
#include "bench/bench_main.h"
#include "canvas/canvas_state.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kSegments = 1000;

void send(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint p)
{
    QMouseEvent event(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The main window in a fresh home folder, the collection question answered No.
struct Window {
    QTemporaryDir home;
    std::unique_ptr<TForm1> form;

    Window()
    {
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("HOMEPATH");
        QDir::setCurrent(home.path());
        platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) { return IDNO; });
        Shell = ShellState{};
        Canvas = CanvasState{};
        Memos = MemoState{};
        form.reset(TForm1::CreateMainWindow());
        form->resize(1600, 1000);
        form->show();
        QCoreApplication::processEvents();
    }
};

// One stroke per round: a zigzag of `kSegments` moves across the page.
void runStrokes(benchmark::State& state, TForm1* form)
{
    TImage* image = form->Image1;
    const int w = image->Picture().Width(), h = image->Picture().Height();
    form->Diamtre2mm1Click();
    std::vector<double> moves, releases;
    moves.reserve(size_t(kSegments) * 16);
    int round = 0;
    for (auto _ : state) {
        const int y0 = 20 + (round * 37) % std::max(1, h - 240);
        ++round;
        send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(10, y0));
        QElapsedTimer timer;
        for (int k = 1; k <= kSegments; ++k) {
            const QPoint p(10 + (k * (w - 20)) / kSegments, y0 + ((k % 2) ? 200 : 0));
            timer.start();
            send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, p);
            moves.push_back(double(timer.nsecsElapsed()) / 1e3);
        }
        timer.start();
        send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(w - 10, y0));
        releases.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    if (image->Canvas().Pixels(w / 2, 20 + 100) == clWhite && round == 1)
        state.SkipWithError("the stroke left no mark");
    state.counters["median_move_us"] = median(moves);
    state.counters["median_release_ms"] = median(releases);
    state.counters["max_move_us"] = moves.empty() ? 0.0 : *std::max_element(moves.begin(), moves.end());
}

void BM_PencilStrokeA4At300dpiZoom1(benchmark::State& state)
{
    Window window;
    Canvas.DrawingWidth = 2480;
    Canvas.DrawingHeight = 3508;
    window.form->SpeedButton23Click();
    window.form->UndoImage->Picture() = window.form->Image1->Picture();
    runStrokes(state, window.form.get());
}

void BM_PencilStrokeDefaultPageZoom4(benchmark::State& state)
{
    Window window;
    for (int k = 0; k < 3; ++k)
        window.form->sSpeedButton126_zoomplus->Click();
    if (Canvas.ZoomFactor != 4) {
        state.SkipWithError("zoom 4 not reached");
        return;
    }
    runStrokes(state, window.form.get());
}

BENCHMARK(BM_PencilStrokeA4At300dpiZoom1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PencilStrokeDefaultPageZoom4)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
