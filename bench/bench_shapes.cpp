// Rubber bands and sweeps on a large page beside the default one, in one
// run: a rectangle dragged along the same 500-move path (inside 800 x 1100)
// on an A3 page at 300 dpi (3496 x 4946) and on the default page
// (827 x 1170); then the "Zone" sweep of a canvas along the same kind of
// path inside a closed zone on both pages. Each move is timed with the
// repaint it asks for. The counters give the median move on each page and
// their ratio (the band's cost must not grow with the page), and the first
// move, which pays once for the page's own copy.
#include "bench/bench_home.h"
#include "bench/bench_events.h"
#include "bench/bench_main.h"
#include "canvas/canvas_state.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kMoves = 500;

// The pages, as the new-project dialog makes them: its format and resolution.
struct PageFormat {
    int width, height;
    qz::FormControl<QRadioButton> TForm1::*format;
    int resolutionItem;
};
constexpr PageFormat DefaultPage{827, 1170, &TForm1::RadioButton7, 2};   // A4 at 100 dpi
constexpr PageFormat A3Page{3496, 4946, &TForm1::RadioButton8, 0};       // A3 at 300 dpi

// The main window in a fresh home folder, the collection question answered No.
struct Window : BenchMainWindow {
    // A fresh white page of the format's size, chosen in the new-project
    // dialog; false when the page has another size. What the last drag drew
    // is let go, so the new page asks no save.
    bool page(const PageFormat& format)
    {
        const int w = format.width, h = format.height;
        form->ComboBox8->setCurrentIndex(format.resolutionItem);
        std::invoke(format.format, *form)->setChecked(true);
        Projects.ProjectModified = false;
        form->SpeedButton23Click();
        form->ResetCanvasImage();
        QCoreApplication::processEvents();
        const QSize wanted(w, h);
        return form->Image1->Picture().image().size() == wanted && form->OverlayImage->Picture().image().size() == wanted;
    }
    // Why the last round measured something else than it says (empty when it did not).
    QString fault(const PageFormat& format, bool pageMade) const
    {
        if (!fillsBenchScreen(*form))
            return QStringLiteral("the window is %1 x %2, not 1600 x 1000").arg(form->width()).arg(form->height());
        if (!pageMade)
            return QStringLiteral("the page is not %1 x %2").arg(format.width).arg(format.height);
        if (home.dialogsCancelled() > 0)
            return QStringLiteral("a file dialog was opened");
        return {};
    }
};

// The path: a walk that crosses back and forth inside (from, from + span).
QPoint pathPoint(int k, QPoint from, QSize span)
{
    return QPoint(from.x() + (k * 37) % span.width(), from.y() + (k * 53) % span.height());
}

struct Drag {
    double firstMoveUs = 0;
    double medianMoveUs = 0;
};

// One press at `from`, kMoves moves along the path, one release; each move
// is timed with its repaint.
Drag drag(TForm1* form, QPoint from, QSize span)
{
    TImage* image = form->Image1;
    std::vector<double> moves;
    moves.reserve(kMoves);
    send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    QElapsedTimer timer;
    for (int k = 1; k <= kMoves; ++k) {
        timer.start();
        send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, pathPoint(k, from, span));
        QCoreApplication::processEvents();
        moves.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pathPoint(kMoves, from, span));
    QCoreApplication::processEvents();
    Drag d;
    d.firstMoveUs = moves.front();
    d.medianMoveUs = median(std::vector<double>(moves.begin() + 1, moves.end()));
    return d;
}

void BM_RectangleBandA3BesideDefaultPage(benchmark::State& state)
{
    Window window;
    TForm1* form = window.form.get();
    std::vector<double> defaultMoves, a3Moves, a3First;
    for (auto _ : state) {
        if (refuse(state, window.fault(DefaultPage, window.page(DefaultPage))))
            return;
        form->RectangleButtonClick();
        defaultMoves.push_back(drag(form, QPoint(10, 10), QSize(800, 1100)).medianMoveUs);
        if (form->Image1->Canvas().Pixels(10, 10) == clWhite) {
            state.SkipWithError("the rectangle left no mark on the default page");
            return;
        }
        if (refuse(state, window.fault(A3Page, window.page(A3Page))))
            return;
        form->RectangleButtonClick();
        const Drag a3 = drag(form, QPoint(10, 10), QSize(800, 1100));
        a3Moves.push_back(a3.medianMoveUs);
        a3First.push_back(a3.firstMoveUs);
        if (form->Image1->Canvas().Pixels(10, 10) == clWhite) {
            state.SkipWithError("the rectangle left no mark on the A3 page");
            return;
        }
    }
    state.counters["default_median_move_us"] = median(defaultMoves);
    state.counters["a3_median_move_us"] = median(a3Moves);
    state.counters["a3_x_default"] = median(a3Moves) / median(defaultMoves);
    state.counters["a3_first_move_us"] = median(a3First);
}

// A closed zone of one colour over most of the path, the canvas loaded,
// "Zone" with the contour off.
void BM_ZoneSweepA3BesideDefaultPage(benchmark::State& state)
{
    Window window;
    TForm1* form = window.form.get();
    form->RadioButton6->setChecked(true);
    form->CheckBox6->setChecked(false);
    constexpr TColor zoneColour = 0x80A0C0;
    const QRect zone(41, 41, 858, 1158);
    auto prepare = [&](const PageFormat& format) {
        const bool made = window.page(format);
        TCanvas& c = form->Image1->Canvas();
        c.Brush.SetStyle(bsSolid);
        c.Brush.SetColor(clBlack);
        c.FrameRect(Rect(40, 40, 900, 1200));
        c.Brush.SetColor(zoneColour);
        c.FillRect(Rect(zone.left(), zone.top(), zone.right() + 1, zone.bottom() + 1));
        QImage& canvasPicture = form->OverlayImage->Picture().writableImage();
        for (int y = 0; y < canvasPicture.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(canvasPicture.scanLine(y));
            for (int x = 0; x < canvasPicture.width(); ++x)
                row[x] = qRgb(x % 251, y % 241, (x + y) % 239);
        }
        Canvas.ToolCode = tool::CanvasSweepTransfer;
        return window.fault(format, made);
    };
    // The sweep has transferred the canvas when the zone no longer holds its
    // colour alone.
    auto swept = [&] {
        const QImage& page = form->Image1->Picture().image();
        const QRgb colour = toQRgb(zoneColour);
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            for (int x = zone.left(); x <= zone.right(); ++x)
                if ((row[x] & 0xFFFFFFu) != (colour & 0xFFFFFFu))
                    return true;
        }
        return false;
    };
    std::vector<double> defaultMoves, a3Moves, defaultFirst, a3First;
    for (auto _ : state) {
        if (refuse(state, prepare(DefaultPage)))
            return;
        const Drag d = drag(form, QPoint(60, 60), QSize(700, 1000));
        defaultMoves.push_back(d.medianMoveUs);
        defaultFirst.push_back(d.firstMoveUs);
        if (!swept()) {
            state.SkipWithError("the sweep left the zone of the default page as it was");
            return;
        }
        if (refuse(state, prepare(A3Page)))
            return;
        const Drag a3 = drag(form, QPoint(60, 60), QSize(700, 1000));
        a3Moves.push_back(a3.medianMoveUs);
        a3First.push_back(a3.firstMoveUs);
        if (!swept()) {
            state.SkipWithError("the sweep left the zone of the A3 page as it was");
            return;
        }
    }
    state.counters["default_median_move_us"] = median(defaultMoves);
    state.counters["a3_median_move_us"] = median(a3Moves);
    state.counters["a3_x_default"] = median(a3Moves) / median(defaultMoves);
    state.counters["default_first_move_us"] = median(defaultFirst);
    state.counters["a3_first_move_us"] = median(a3First);
}

BENCHMARK(BM_RectangleBandA3BesideDefaultPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZoneSweepA3BesideDefaultPage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
