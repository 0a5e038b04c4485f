// Refusing pictures beyond the budget, beside reading an ordinary one: a
// 1.9 KB progressive JPEG and valid PNG and JPEG files declaring 16000 x 8000
// must be refused from their header, as too large, and a run-length bitmap
// of 1 KB declaring 8192 x 8192 from its file's read budget, in far less
// time and memory than an A4 scan takes to open. The peak resident memory
// of the process, and how much each benchmark raised it, are reported after
// each benchmark; the refusals run before the A4 pages are opened. The A4
// page scanned at 600 dpi in colour (a JPEG under 1 MB) must open in about
// the time Qt's own reader takes, its floor, and within 256 MB.
#include "bench/bench_main.h"
#include "bench/bench_memory.h"
#include "platform/picture_files.h"
#include "tests/platform/picture_fixtures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString benchFile(const QString& name, const QByteArray& bytes)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/') + name;
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    return path;
}

// Whether `error` is the budget's refusal, not another failure.
bool refusedAsTooLarge(const platform::FileFailure& error)
{
    return error.kind == platform::FailureKind::PictureTooLarge;
}

// Reads `path` at each iteration. `expected`: the size it must open at, or
// an empty size when it must be refused as too large.
void readWithQt(benchmark::State& state, const QString& path, QSize expected = {})
{
    const double peakBefore = peakResidentMegabytes();
    QImage image;
    platform::FileFailure error;
    for (auto _ : state) {
        error = {};
        image = platform::loadPicture(path, &error);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (expected.isEmpty() ? !image.isNull() || !refusedAsTooLarge(error) : image.size() != expected)
        state.SkipWithError(expected.isEmpty() ? "not refused as too large" : "not opened whole");
    setMemoryCounters(state, peakBefore);
}

void readWithTheImageObject(benchmark::State& state, const QString& path, platform::PictureFormat format)
{
    const double peakBefore = peakResidentMegabytes();
    bool loaded = false;
    platform::FileFailure error;
    for (auto _ : state) {
        platform::PictureImage image;
        loaded = image.Load(path, format);
        error = image.GetLastError();
        benchmark::DoNotOptimize(loaded);
    }
    if (loaded || !refusedAsTooLarge(error))
        state.SkipWithError("not refused as too large");
    setMemoryCounters(state, peakBefore);
}

// The refusals run first, so that the peak memory after each is its own.
void BM_RefuseProgressiveJpeg16000x8000(benchmark::State& state)
{
    readWithQt(state, benchFile("progressive.jpg", qztest::pictures::progressiveJpeg(16000, 8000, 1900)));
}
BENCHMARK(BM_RefuseProgressiveJpeg16000x8000)->Unit(benchmark::kMillisecond);

void BM_RefuseJpeg16000x8000(benchmark::State& state)
{
    readWithQt(state, benchFile("big.jpg", qztest::pictures::flatJpeg(16000, 8000)));
}
BENCHMARK(BM_RefuseJpeg16000x8000)->Unit(benchmark::kMillisecond);

void BM_RefusePng11000x11000(benchmark::State& state)
{
    readWithQt(state, benchFile("big.png", qztest::pictures::flatPng(11000, 11000)));
}
BENCHMARK(BM_RefusePng11000x11000)->Unit(benchmark::kMillisecond);

void BM_RefuseProgressiveJpegByTheImageObject(benchmark::State& state)
{
    readWithTheImageObject(state, benchFile("progressive.jpg", qztest::pictures::progressiveJpeg(16000, 8000, 1900)),
                           platform::PictureFormat::Jpeg);
}
BENCHMARK(BM_RefuseProgressiveJpegByTheImageObject)->Unit(benchmark::kMillisecond);

void BM_RefuseRunLengthBomb8192(benchmark::State& state)
{
    readWithQt(state, benchFile("bomb.bmp", qztest::pictures::rle8Bomb(8192)));
}
BENCHMARK(BM_RefuseRunLengthBomb8192)->Unit(benchmark::kMillisecond);

void BM_RefuseRunLengthBombByTheImageObject(benchmark::State& state)
{
    readWithTheImageObject(state, benchFile("bomb.bmp", qztest::pictures::rle8Bomb(8192)), platform::PictureFormat::Bmp);
}
BENCHMARK(BM_RefuseRunLengthBombByTheImageObject)->Unit(benchmark::kMillisecond);

// The A4 page scanned at 600 dpi in colour, as a JPEG of quality 90.
const QString& a4Scan()
{
    static const QString path = [] {
        QImage page(4960, 7016, QImage::Format_RGB32);
        page.fill(Qt::white);
        qztest::pictures::drawColourScan(page);
        const QString file = benchFile("scan600.jpg", {});
        return platform::saveJpeg(page, file, 90) ? file : QString();
    }();
    return path;
}

void BM_OpenA4ScanAt600Dpi(benchmark::State& state)
{
    readWithQt(state, a4Scan(), QSize(4960, 7016));
}
BENCHMARK(BM_OpenA4ScanAt600Dpi)->Unit(benchmark::kMillisecond);

void BM_OpenA4ScanAt600DpiByTheImageObject(benchmark::State& state)
{
    const double peakBefore = peakResidentMegabytes();
    QSize size;
    for (auto _ : state) {
        platform::PictureImage image;
        image.Load(a4Scan(), platform::PictureFormat::Jpeg);
        size = QSize(image.GetWidth(), image.GetHeight());
    }
    if (size != QSize(4960, 7016))
        state.SkipWithError("not opened whole");
    setMemoryCounters(state, peakBefore);
}
BENCHMARK(BM_OpenA4ScanAt600DpiByTheImageObject)->Unit(benchmark::kMillisecond);

// The floor: Qt's own reader decodes the same file, without any check.
void BM_OpenA4ScanAt600DpiFloorQtsReader(benchmark::State& state)
{
    const double peakBefore = peakResidentMegabytes();
    QImage image;
    for (auto _ : state) {
        QImageReader reader(a4Scan());
        image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
    if (image.size() != QSize(4960, 7016))
        state.SkipWithError("the floor did not decode the page");
    setMemoryCounters(state, peakBefore);
}
BENCHMARK(BM_OpenA4ScanAt600DpiFloorQtsReader)->Unit(benchmark::kMillisecond);

// The peer: an A4 page at 300 dpi, 2480 x 3508, opened whole.
void BM_OpenA4Png(benchmark::State& state)
{
    readWithQt(state, benchFile("a4.png", qztest::pictures::flatPng(2480, 3508)), QSize(2480, 3508));
}
BENCHMARK(BM_OpenA4Png)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
