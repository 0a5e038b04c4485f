// Saving and reopening a project of an A4 page at 300 dpi (2480 x 3508)
// with 20 memos: the save of a modified project ("Sauver", answered Yes)
// and its opening from the project browser, beside their floor measured in
// the same run: the same 43 JPEG encodes (21 memo files at quality 100, 21
// history copies, the drawing) and 22 decodes (the 21 memo files and the
// drawing, each into a buffer of its own) done directly with libjpeg-turbo,
// reading and writing plain files, run in turns with the program.
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "bench/bench_pictures.h"

#include "canvas/canvas_state.h"
#include "memos/memo_files.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "projects/project_state.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kMemos = 20;
// The pictures a save writes: each memo file and its history copy (the base
// memo and the 20 others), and the drawing.
constexpr int kSavedPictures = 2 * (kMemos + 1) + 1;

// ---------------------------------------------------------------------------
// libjpeg-turbo alone

void encodeFile(const QImage& image, const QString& path, int quality)
{
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file)
        return;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// Decodes into `pixels` (4 bytes a pixel, as the page holds them); false
// when the picture does not fit the buffer.
bool decodeFile(const QString& path, std::vector<unsigned char>& pixels)
{
    return benchDecodeJpegInto(path, [&pixels](std::size_t bytes) {
        return bytes <= pixels.size() ? pixels.data() : nullptr;
    });
}

// ---------------------------------------------------------------------------
// The program

struct ProjectBench {
    BenchHome home;
    std::unique_ptr<TForm1> form;
    TImage* thumbnail = nullptr;
    QString collection;
    platform::MessageBoxResponder previousBoxes;
    platform::FileDialogRunner previousDialogs;

    ProjectBench()
    {
        collection = benchCollectionFolder(home.path());
        // Every question answered Yes, the save-as named "robedusoir".
        previousBoxes = platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) { return IDYES; });
        previousDialogs = platform::setFileDialogRunner([this](platform::FileDialog& dialog) {
            dialog.fileName = drawingFile();
            return true;
        });
        form.reset(TForm1::StartUp());

        Canvas.DrawingWidth = kWidth;
        Canvas.DrawingHeight = kHeight;
        Canvas.PageFormatKind = page_kind::OtherSize;
        const TBitmap page(benchGarmentDrawing(kWidth, kHeight, 0));
        form->Image1->setPicture(page);
        form->Image1->resize(kWidth, kHeight);
        form->FullSizeImage->setPicture(page);
        form->StoreBaseMemo();
        for (int k = 1; k <= kMemos; ++k) {
            form->Image10->setPicture(benchGarmentDrawing(kWidth, kHeight, k));
            form->SaveMemoImage();
        }
        Shell.ProjectModified = 1;
        form->SauverSous1Click();
        thumbnail = form->NewWorkImage(10, 10);
        form->ProjectBrowserFiles << Shell.CurrentProjectFile;
        form->ProjectThumbnails << thumbnail;
    }
    // The drawing's file, named in the save-as.
    QString drawingFile() const { return collection + QStringLiteral("/robedusoir.jpg"); }
    // The JPEG files of the project's folder written after `time`.
    int picturesWrittenSince(const QDateTime& time) const
    {
        int written = 0;
        QDirIterator files(collection, {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            written += files.nextFileInfo().lastModified() >= time ? 1 : 0;
        return written;
    }
    // Why the last save and opening did not do what the benchmark says
    // (empty when they did): the project reopened with its page and its
    // memos, its drawing's file there.
    QString fault() const
    {
        const QSize page = form->Image1->Picture().image().size();
        if (page != QSize(kWidth, kHeight))
            return QStringLiteral("the opened page is %1 x %2").arg(page.width()).arg(page.height());
        if (form->CheckListBox6->count() - 1 != kMemos)
            return QStringLiteral("the opened project has %1 memos").arg(form->CheckListBox6->count() - 1);
        if (!QFileInfo(drawingFile()).isFile())
            return QStringLiteral("the project file was not written");
        return {};
    }
    ~ProjectBench()
    {
        form.reset();
        platform::setMessageBoxResponder(previousBoxes);
        platform::setFileDialogRunner(previousDialogs);
    }
};

ProjectBench& project()
{
    static ProjectBench bench;
    return bench;
}

// The floor: the same files written and read back by libjpeg-turbo alone,
// in a folder of its own.
struct LibjpegFloor {
    QString folder;
    std::vector<QImage> memoPictures;
    QImage page;
    // Each picture decodes into a buffer of its own. The program decodes
    // into page-sized buffers it has used before (its pixel pool), so these
    // are made and written once before the timing: a first touch of fresh
    // memory, slow on these machines, would be the floor's work alone.
    std::vector<std::vector<unsigned char>> decoded;

    explicit LibjpegFloor(ProjectBench& bench)
        : folder(bench.home.path() + QStringLiteral("/floor")),
          page(platform::copyPicture(bench.form->Image1->Picture().image())),
          decoded(std::size_t(kMemos) + 2, std::vector<unsigned char>(std::size_t(kWidth) * kHeight * 4, 0xFF))
    {
        QDir().mkpath(folder + QStringLiteral("/Historique"));
        // Copies of their own, so that the program's memo pictures go back
        // to its pool when an opening replaces them.
        for (int k = 0; k <= kMemos; ++k)
            memoPictures.push_back(platform::copyPicture(bench.form->MemoSlotImages[k]->Picture().image()));
    }

    // One save and reopen; false when a picture did not fit its buffer.
    bool run()
    {
        for (int k = 0; k <= kMemos; ++k) {
            encodeFile(memoPictures[std::size_t(k)], folder + QStringLiteral("/Historique/memo%1.jpg").arg(k),
                       HistoryJpegQuality);
            encodeFile(memoPictures[std::size_t(k)], folder + QStringLiteral("/memo%1.jpg").arg(k), MemoJpegQuality);
        }
        encodeFile(page, folder + QStringLiteral("/robedusoir.jpg"), MemoJpegQuality);

        bool read = true;
        for (int k = 0; k <= kMemos; ++k)
            read = decodeFile(folder + QStringLiteral("/memo%1.jpg").arg(k), decoded[std::size_t(k)]) && read;
        read = decodeFile(folder + QStringLiteral("/robedusoir.jpg"), decoded.back()) && read;
        benchmark::DoNotOptimize(decoded.data());
        return read;
    }
};

// The program and its floor in turns, so that both see the same machine.
void BM_ProjectSaveAndOpen(benchmark::State& state)
{
    ProjectBench& bench = project();
    LibjpegFloor floor(bench);
    std::vector<double> program, libjpeg;
    qint64 freshTimed = 0;
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        // The file system's clock may lag this one by a tick; the last
        // round's files are older by the whole floor's run.
        const QDateTime savedBefore = QDateTime::currentDateTime().addMSecs(-100);
        const qint64 freshBefore = platform::pixelPoolStats().freshBuffers;
        QElapsedTimer timer;
        timer.start();
        Shell.ProjectModified = 1;
        bench.form->Sauver1Click();
        bench.form->OpenListedProject(bench.thumbnail);
        program.push_back(elapsedMs(timer));
        freshTimed += platform::pixelPoolStats().freshBuffers - freshBefore;

        state.PauseTiming();
        if (refuse(state, bench.fault()))
            return;
        if (const int written = bench.picturesWrittenSince(savedBefore); written != kSavedPictures) {
            state.SkipWithError(qPrintable(
                QStringLiteral("the save wrote %1 of the %2 pictures the floor writes").arg(written).arg(kSavedPictures)));
            return;
        }
        // Between two commands the program waits for the user: the work it
        // left for then (the spare page buffers its pixel pool makes ready)
        // is done outside the timing, as in a session.
        QCoreApplication::sendPostedEvents();
        timer.restart();
        const bool read = floor.run();
        libjpeg.push_back(elapsedMs(timer));
        state.ResumeTiming();
        if (!read) {
            state.SkipWithError("a picture did not fit its buffer");
            return;
        }
    }
    state.counters["memos"] = double(bench.form->CheckListBox6->count() - 1);
    // Page-sized buffers asked of the system (and touched fresh) per save and
    // open, the spares made while the program waits left out.
    state.counters["fresh_pages"] = double(freshTimed) / double(state.iterations());
    state.counters["median_ms"] = median(program);
    state.counters["libjpeg_floor_median_ms"] = median(libjpeg);
    state.counters["x_floor"] = median(program) / median(libjpeg);
}
BENCHMARK(BM_ProjectSaveAndOpen)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
