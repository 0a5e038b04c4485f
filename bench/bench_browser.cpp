// Opening the project browser's "Sans  Modèle" tab on a collection of 500
// drawings of 827 x 1170 (JPEG, quality 100): the time until the first
// screen of thumbnails is built and the window can paint, beside its floor
// measured in the same run: libjpeg-turbo alone decoding the same number of
// drawings at the smallest scale that still gives 250 x 343. The whole
// build (the rest after the first paint) is reported as well.
#include "bench/bench_home.h"
#include "bench/bench_main.h"

#include "platform/message_box.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "projects/project_browser.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

constexpr int kDrawings = 500;
constexpr int kWidth = 827;
constexpr int kHeight = 1170;

QImage drawing()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(QColor(190, 40, 70));
    painter.drawEllipse(QPoint(kWidth / 2, 220), 150, 120);
    QLinearGradient gradient(0, 380, 0, 1000);
    gradient.setColorAt(0, QColor(30, 80, 200));
    gradient.setColorAt(1, QColor(240, 220, 120));
    painter.setBrush(gradient);
    painter.drawPolygon(QPolygon({QPoint(260, 380), QPoint(570, 380), QPoint(700, 1000), QPoint(130, 1000)}));
    painter.setBrush(QBrush(QColor(20, 120, 60), Qt::DiagCrossPattern));
    painter.drawRect(220, 1020, 400, 120);
    return image;
}

// libjpeg-turbo alone: the drawing decoded at the smallest scale M/8 that
// still covers 250 x 343.
std::unique_ptr<unsigned char[]> decodeScaled(const QString& path)
{
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (!file)
        return nullptr;
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_denom = 8;
    for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num)
        if (info.image_width * info.scale_num / 8 >= unsigned(projects::ThumbnailWidth) &&
            info.image_height * info.scale_num / 8 >= unsigned(projects::ThumbnailStretchHeight))
            break;
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t(info.output_width) * 4;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[stride * info.output_height]);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.get() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return pixels;
}

struct BrowserBench {
    BenchHome home;
    std::unique_ptr<TForm1> form;
    QString collection;
    QStringList files;
    platform::MessageBoxResponder previousBoxes;

    BrowserBench()
    {
        collection = home.path() + QStringLiteral("/Documents/Couturaline/Images/")
            + QString::number(QDate::currentDate().year()) + QStringLiteral("/Printemps");
        QDir().mkpath(collection);
        const QString first = collection + QStringLiteral("/robe0000.jpg");
        platform::saveJpeg(drawing(), first, 100);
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
};

BrowserBench& browser()
{
    static BrowserBench bench;
    return bench;
}

void BM_BrowserFirstScreen(benchmark::State& state)
{
    BrowserBench& bench = browser();
    for (auto _ : state) {
        bench.form->SpeedButton100Click();
        state.PauseTiming();
        bench.waitForAll();
        state.ResumeTiming();
    }
    state.counters["thumbnails"] = double(bench.firstScreen());
    state.counters["listed"] = double(Shell.NoModelProjectCount);
}
BENCHMARK(BM_BrowserFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LibjpegFirstScreenFloor(benchmark::State& state)
{
    BrowserBench& bench = browser();
    const int count = bench.firstScreen();
    for (auto _ : state)
        for (int k = 0; k < count; ++k)
            benchmark::DoNotOptimize(decodeScaled(bench.files[k]));
    state.counters["thumbnails"] = double(count);
}
BENCHMARK(BM_LibjpegFirstScreenFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BrowserWholeBuild(benchmark::State& state)
{
    BrowserBench& bench = browser();
    for (auto _ : state) {
        bench.form->SpeedButton100Click();
        bench.waitForAll();
    }
    state.counters["thumbnails"] = double(bench.form->ProjectThumbnails.size());
}
BENCHMARK(BM_BrowserWholeBuild)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
