// JPEG at quality 100 of a full A3 page at 300 dpi, as project drawings are
// saved and opened. The load is measured beside its peer: libjpeg-turbo's
// own djpeg decoding the same file into memory (its output thrown away),
// in the same run; the load's counters give the ratio of the two.
#include "bench/bench_main.h"
#include "bench/bench_pictures.h"
#include "platform/picture_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kA3Width = 3496;
constexpr int kA3Height = 4946;

const QImage& a3Drawing()
{
    static const QImage page = benchGarmentDrawing(kA3Width, kA3Height);
    return page;
}

QString benchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

void BM_SaveJpeg100A3(benchmark::State& state)
{
    const QImage& page = a3Drawing();
    const QString path = benchFolder() + "/page.jpg";
    for (auto _ : state) {
        const bool ok = platform::saveJpeg(page, path, 100);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SaveJpeg100A3)->Unit(benchmark::kMillisecond);

// Whether `size` is the A3 page's (see pictureSizeIs).
bool isA3(benchmark::State& state, QSize size, const char* what)
{
    return pictureSizeIs(state, size, QSize(kA3Width, kA3Height), what);
}

// The A3 page saved for the loads; its path.
QString savedA3Page()
{
    const QString path = benchFolder() + "/load.jpg";
    platform::saveJpeg(a3Drawing(), path, 100);
    return path;
}

// djpeg decoding `path` into memory, its output thrown away; false when it
// did not (the package libjpeg-turbo-progs missing, or the file refused).
bool runDjpeg(const QString& path)
{
    QProcess djpeg;
    djpeg.start(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), path});
    return djpeg.waitForFinished(30000) && djpeg.exitStatus() == QProcess::NormalExit && djpeg.exitCode() == 0;
}

// Each round loads the page as the program opens a drawing (timed), then,
// untimed, lets djpeg decode the same file, so that both meet the same load
// of the machine; the counters give the medians and their ratio.
void BM_LoadJpeg100A3(benchmark::State& state)
{
    const QString path = savedA3Page();
    std::vector<double> loads, peers;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        QImage image = platform::loadPicture(path);
        loads.push_back(elapsedMs(timer));
        benchmark::DoNotOptimize(image.constBits());
        if (!isA3(state, image.size(), "the loaded picture"))
            break;
        state.PauseTiming();
        timer.start();
        const bool decoded = runDjpeg(path);
        peers.push_back(elapsedMs(timer));
        state.ResumeTiming();
        if (!decoded) {
            state.SkipWithError("djpeg (package libjpeg-turbo-progs) did not decode the file");
            break;
        }
    }
    if (state.error_occurred())
        return;
    // The first load, which has no earlier picture of the page's size to
    // reuse the buffer of.
    state.counters["first_load_ms"] = loads.front();
    state.counters["median_load_ms"] = median(loads);
    state.counters["median_djpeg_ms"] = median(peers);
    state.counters["load_x_djpeg"] = median(loads) / median(peers);
}
BENCHMARK(BM_LoadJpeg100A3)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_DjpegPeerA3(benchmark::State& state)
{
    const QString path = savedA3Page();
    if (!isA3(state, QImageReader(path).size(), "the saved file"))
        return;
    for (auto _ : state) {
        if (!runDjpeg(path)) {
            state.SkipWithError("djpeg (package libjpeg-turbo-progs) did not decode the file");
            return;
        }
    }
}
BENCHMARK(BM_DjpegPeerA3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
