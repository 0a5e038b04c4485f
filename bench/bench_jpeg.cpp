// JPEG at quality 100 of a full A3 page at 300 dpi, as project drawings are
// saved and opened. The load is measured beside its peer: libjpeg-turbo's
// own djpeg decoding the same file into memory (its output thrown away).
#include "bench/bench_main.h"
#include "bench/bench_pictures.h"
#include "platform/picture_files.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

void BM_LoadJpeg100A3(benchmark::State& state)
{
    const QString path = benchFolder() + "/load.jpg";
    platform::saveJpeg(a3Drawing(), path, 100);
    for (auto _ : state) {
        QImage image = platform::loadPicture(path);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LoadJpeg100A3)->Unit(benchmark::kMillisecond);

void BM_DjpegPeerA3(benchmark::State& state)
{
    const QString path = benchFolder() + "/load.jpg";
    platform::saveJpeg(a3Drawing(), path, 100);
    for (auto _ : state) {
        QProcess djpeg;
        djpeg.start(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), path});
        if (!djpeg.waitForFinished(30000) || djpeg.exitStatus() != QProcess::NormalExit || djpeg.exitCode() != 0) {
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
