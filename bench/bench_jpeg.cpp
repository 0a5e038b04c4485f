// JPEG at quality 100 of a full A3 page at 300 dpi, as project drawings are
// saved and opened. The load is measured beside its peer: libjpeg-turbo's
// own djpeg decoding the same file into memory (its output thrown away).
#include "bench/bench_main.h"
#include "platform/picture_files.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kA3Width = 3496;
constexpr int kA3Height = 4946;

// A garment drawing: white page, outlines, flat fills, a gradient and a
// hatched zone, like the pages the program writes.
const QImage& a3Drawing()
{
    static const QImage page = [] {
        QImage image(kA3Width, kA3Height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 6));
        painter.setBrush(QColor(190, 40, 70));
        painter.drawEllipse(QPoint(kA3Width / 2, 900), 500, 420);
        QLinearGradient gradient(0, 1400, 0, 3600);
        gradient.setColorAt(0, QColor(30, 80, 200));
        gradient.setColorAt(1, QColor(240, 220, 120));
        painter.setBrush(gradient);
        painter.drawPolygon(QPolygon({QPoint(1100, 1400), QPoint(2400, 1400), QPoint(2900, 3600), QPoint(600, 3600)}));
        painter.setBrush(QBrush(QColor(20, 120, 60), Qt::DiagCrossPattern));
        painter.drawRect(900, 3700, 1700, 900);
        painter.setPen(QPen(QColor(60, 60, 60), 2));
        for (int y = 100; y < kA3Height; y += 120)
            painter.drawLine(80, y, 300, y + 60);
        return image;
    }();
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
