// Opening the project browser's "Sans  Modèle" tab on a collection of 500
// drawings of 827 x 1170 (JPEG, quality 100): the time until the first
// screen of thumbnails is built and the window can paint, beside its floor
// measured in the same run: libjpeg-turbo alone decoding the same number of
// drawings at the smallest scale that still gives 250 x 343. The window
// is 1600 x 1000. The whole build (the rest after the first paint) is reported
// as well.
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "bench/bench_pictures.h"

#include "platform/message_box.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "projects/project_browser.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

constexpr int kDrawings = 500;
constexpr int kWidth = 827;
constexpr int kHeight = 1170;

struct BrowserBench {
    BenchHome home;
    std::unique_ptr<TForm1> form;
    QString collection;
    QStringList files;
    platform::MessageBoxResponder previousBoxes;

    BrowserBench()
    {
        collection = benchCollectionFolder(home.path());
        const QString first = collection + QStringLiteral("/robe0000.jpg");
        platform::saveJpeg(benchGarmentDrawing(kWidth, kHeight), first, 100);
        files << first;
        for (int k = 1; k < kDrawings; ++k) {
            const QString name = collection + QStringLiteral("/robe%1.jpg").arg(k, 4, 10, QLatin1Char('0'));
            QFile::copy(first, name);
            files << name;
        }
        previousBoxes = platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) { return IDOK; });
        form.reset(TForm1::StartUp());
        form->resize(1600, 1000);
        form->show();
        QApplication::processEvents();
    }
    ~BrowserBench()
    {
        form.reset();
        platform::setMessageBoxResponder(previousBoxes);
    }

    int firstScreen() const
    {
        return projects::thumbnailsOnFirstScreen(form->ScrollBox4->viewport()->height());
    }
    void waitForAll()
    {
        while (!form->ProgressBar4->isHidden())
            QApplication::processEvents();
    }
    // Why the tab, as it stands, is not what the benchmark says it opens
    // (empty when it is).
    QString fault() const
    {
        if (!fillsBenchScreen(*form))
            return QStringLiteral("the window is %1 x %2, not 1600 x 1000").arg(form->width()).arg(form->height());
        if (Shell.NoModelProjectCount != kDrawings)
            return QStringLiteral("the tab listed %1 drawings, not %2").arg(Shell.NoModelProjectCount).arg(kDrawings);
        if (firstScreen() < 1)
            return QStringLiteral("the first screen holds no thumbnail");
        if (home.dialogsCancelled() > 0)
            return QStringLiteral("a file dialog was opened");
        return {};
    }
};

BrowserBench& browser()
{
    static BrowserBench bench;
    return bench;
}

// The first screen of the tab and its floor in turns, so that both see the
// same machine. The first screen is what the tab's box shows at the
// window's size once the tab is open.
void BM_BrowserFirstScreen(benchmark::State& state)
{
    BrowserBench& bench = browser();
    std::vector<double> program, libjpeg;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bench.form->SpeedButton100Click();
        program.push_back(elapsedMs(timer));

        state.PauseTiming();
        bench.waitForAll();
        const int count = bench.firstScreen();
        timer.restart();
        for (int k = 0; k < count; ++k)
            benchmark::DoNotOptimize(
                benchDecodeJpeg(bench.files[k], projects::ThumbnailWidth, projects::ThumbnailStretchHeight));
        libjpeg.push_back(elapsedMs(timer));
        if (refuse(state, bench.fault()))
            return;
        state.ResumeTiming();
    }
    state.counters["thumbnails"] = double(bench.firstScreen());
    state.counters["view_height"] = double(bench.form->ScrollBox4->viewport()->height());
    state.counters["listed"] = double(Shell.NoModelProjectCount);
    state.counters["median_ms"] = median(program);
    state.counters["libjpeg_floor_median_ms"] = median(libjpeg);
    state.counters["x_floor"] = median(program) / median(libjpeg);
}
BENCHMARK(BM_BrowserFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

void BM_BrowserWholeBuild(benchmark::State& state)
{
    BrowserBench& bench = browser();
    for (auto _ : state) {
        bench.form->SpeedButton100Click();
        bench.waitForAll();
    }
    if (!refuse(state, bench.fault()) && bench.form->ProjectThumbnails.size() != kDrawings)
        state.SkipWithError("the build did not make a thumbnail of every drawing");
    state.counters["thumbnails"] = double(bench.form->ProjectThumbnails.size());
}
BENCHMARK(BM_BrowserWholeBuild)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
