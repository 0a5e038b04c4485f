// Saving and reopening a project: the save of a modified project
// ("Sauver", answered Yes) and its opening from the project browser, beside
// their durable floor measured in the same run, in turns with the program.
// Two projects: the default page (A4 at 100 dpi) with its first memo alone,
// and an A4 page at 300 dpi (2480 x 3508) with 20 memos.
//
// The floor does what any durable save of the same files must: the same
// JPEG encodes (each memo file at quality 100, its history copy, the
// drawing) done directly with libjpeg-turbo into memory, and each file, the
// project record among them, written through a temporary file of its
// folder, flushed to the disk (fsync) and renamed, then each folder flushed
// once so that the new names last; then the same reads back (the memo files
// and the drawing decoded, each into a buffer of its own, and the record).
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "bench/bench_pictures.h"

#include "canvas/canvas_state.h"
#include "memos/memo_files.h"
#include "memos/project_record.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "projects/project_state.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "shell/state_records.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <jpeglib.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The projects measured: the page's size (the default page when 0) and the
// memos besides the first.
struct ProjectShape {
    int width = 0;
    int height = 0;
    int memos = 0;
};
constexpr ProjectShape DefaultPage{0, 0, 0};
constexpr ProjectShape A4With20Memos{2480, 3508, 20};

// The pictures a save writes: each memo file and its history copy (the
// first memo and the others), and the drawing.
constexpr int savedPictures(int memos)
{
    return 2 * (memos + 1) + 1;
}

// ---------------------------------------------------------------------------
// libjpeg-turbo alone, and plain durable files

QByteArray encodeJpeg(const QImage& image, int quality)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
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
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk
// and gives it the name `path`; false on any failure.
bool writeDurably(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && ::rename(temporary.constData(), target.constData()) == 0;
}

// Flushes a folder, so that the names given in it last.
bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Decodes into `pixels` (4 bytes a pixel, as the page holds them); false
// when the picture does not fit the buffer.
bool decodeFile(const QString& path, std::vector<unsigned char>& pixels)
{
    return benchDecodeJpegInto(path, [&pixels](std::size_t bytes) {
        return bytes <= pixels.size() ? pixels.data() : nullptr;
    });
}

// Reads a whole file into `bytes`, which has its size; false when it has
// another.
bool readFile(const QString& path, QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    for (ssize_t n = 1; n > 0 && done < bytes.size(); done += n > 0 ? n : 0)
        n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
    char more = 0;
    const bool whole = done == bytes.size() && ::read(fd, &more, 1) == 0;
    ::close(fd);
    return whole;
}

// ---------------------------------------------------------------------------
// The program

struct ProjectBench {
    BenchHome home;
    std::unique_ptr<TForm1> form;
    TImage* thumbnail = nullptr;
    QString collection;
    ProjectShape shape;
    QSize page;
    platform::MessageBoxResponder previousBoxes;
    platform::FileDialogRunner previousDialogs;

    explicit ProjectBench(ProjectShape projectShape) : shape(projectShape)
    {
        collection = benchCollectionFolder(home.path());
        // Every question answered Yes, the save-as named "robedusoir".
        previousBoxes = platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) { return IDYES; });
        previousDialogs = platform::setFileDialogRunner([this](platform::FileDialog& dialog) {
            dialog.fileName = drawingFile();
            return true;
        });
        platform::trimPixelPool();
        form.reset(TForm1::StartUp());

        if (shape.width > 0) {
            Canvas.DrawingWidth = shape.width;
            Canvas.DrawingHeight = shape.height;
            Canvas.PageFormatKind = page_kind::OtherSize;
        }
        page = QSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        const TBitmap drawing(benchGarmentDrawing(page.width(), page.height(), 0));
        form->Image1->setPicture(drawing);
        form->Image1->resize(page);
        form->FullSizeImage->setPicture(drawing);
        form->StoreBaseMemo();
        for (int k = 1; k <= shape.memos; ++k) {
            form->Image10->setPicture(benchGarmentDrawing(page.width(), page.height(), k));
            form->SaveMemoImage();
        }
        Projects.ProjectModified = true;
        form->SauverSous1Click();
        thumbnail = form->NewWorkImage(10, 10);
        form->ProjectBrowserFiles << Projects.ProjectFile;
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
        const QSize opened = form->Image1->Picture().image().size();
        if (opened != page)
            return QStringLiteral("the opened page is %1 x %2").arg(opened.width()).arg(opened.height());
        if (form->CheckListBox6->count() - 1 != shape.memos)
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

// The floor: the same files written durably and read back, by
// libjpeg-turbo and the system alone, in a folder of its own laid out as a
// project's.
struct DurableFloor {
    QString collection;
    QString folder;
    QString history;
    QString infos;
    std::vector<QImage> memoPictures;
    QImage page;
    QByteArray record;
    QByteArray recordRead;
    // Each picture decodes into a buffer of its own. The program decodes
    // into page-sized buffers it has used before (its pixel pool), so these
    // are made and written once before the timing: a first touch of fresh
    // memory, slow on these machines, would be the floor's work alone.
    std::vector<std::vector<unsigned char>> decoded;

    explicit DurableFloor(ProjectBench& bench)
        : collection(bench.home.path() + QStringLiteral("/floor")),
          folder(collection + QStringLiteral("/robedusoir")),
          history(folder + QStringLiteral("/Historique")),
          infos(folder + QLatin1Char('/') + QLatin1String(ProjectInfosFolderName)),
          page(platform::copyPicture(bench.form->Image1->Picture().image())),
          record(qsizetype(sizeof(ProjectInfosRecord)), '\0'),
          recordRead(record.size(), '\0'),
          decoded(std::size_t(bench.shape.memos) + 2,
                  std::vector<unsigned char>(std::size_t(page.width()) * std::size_t(page.height()) * 4, 0xFF))
    {
        QDir().mkpath(history);
        QDir().mkpath(infos);
        // Copies of their own, so that the program's memo pictures go back
        // to its pool when an opening replaces them.
        for (int k = 0; k <= bench.shape.memos; ++k)
            memoPictures.push_back(platform::copyPicture(bench.form->MemoSlotImages[k]->Picture().image()));
    }

    QString memoFile(const QString& in, int k) const { return in + QLatin1Char('/') + memo_files::memoFileName(k); }
    QString drawingFile() const { return collection + QStringLiteral("/robedusoir.jpg"); }
    QString recordFile() const { return infos + QLatin1Char('/') + QLatin1String(ProjectInfosFileName); }

    // One save and reopen, in the program's order (the history copies, the
    // record, the memo files, the drawing); false when a file could not be
    // written or read whole, or a picture did not fit its buffer.
    bool run()
    {
        const int memos = int(memoPictures.size());
        bool ok = true;
        for (int k = 0; k < memos; ++k)
            ok = writeDurably(memoFile(history, k), encodeJpeg(memoPictures[std::size_t(k)], HistoryJpegQuality)) && ok;
        ok = writeDurably(recordFile(), record) && ok;
        for (int k = 0; k < memos; ++k)
            ok = writeDurably(memoFile(folder, k), encodeJpeg(memoPictures[std::size_t(k)], MemoJpegQuality)) && ok;
        ok = writeDurably(drawingFile(), encodeJpeg(page, MemoJpegQuality)) && ok;
        for (const QString& written : {history, infos, folder, collection})
            ok = syncFolder(written) && ok;

        for (int k = 0; k < memos; ++k)
            ok = decodeFile(memoFile(folder, k), decoded[std::size_t(k)]) && ok;
        ok = readFile(recordFile(), recordRead) && ok;
        ok = decodeFile(drawingFile(), decoded.back()) && ok;
        benchmark::DoNotOptimize(decoded.data());
        benchmark::DoNotOptimize(recordRead.data());
        return ok;
    }
};

// The program and its floor in turns, so that both see the same machine.
void BM_ProjectSaveAndOpen(benchmark::State& state, ProjectShape shape)
{
    ProjectBench bench(shape);
    if (refuse(state, bench.fault()))
        return;
    DurableFloor floor(bench);
    std::vector<double> program, durable;
    qint64 freshTimed = 0;
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        // The file system's clock may lag this one by a tick; the last
        // round's files are older by the whole floor's run.
        const QDateTime savedBefore = QDateTime::currentDateTime().addMSecs(-100);
        const qint64 freshBefore = platform::pixelPoolStats().freshBuffers;
        QElapsedTimer timer;
        timer.start();
        Projects.ProjectModified = true;
        bench.form->Sauver1Click();
        bench.form->OpenListedProject(bench.thumbnail);
        // The work the save and the opening leave for the event loop is
        // theirs too.
        QCoreApplication::sendPostedEvents();
        program.push_back(elapsedMs(timer));
        freshTimed += platform::pixelPoolStats().freshBuffers - freshBefore;

        state.PauseTiming();
        if (refuse(state, bench.fault()))
            return;
        const int expected = savedPictures(shape.memos);
        if (const int written = bench.picturesWrittenSince(savedBefore); written != expected) {
            state.SkipWithError(qPrintable(
                QStringLiteral("the save wrote %1 of the %2 pictures the floor writes").arg(written).arg(expected)));
            return;
        }
        timer.restart();
        const bool done = floor.run();
        durable.push_back(elapsedMs(timer));
        state.ResumeTiming();
        if (!done) {
            state.SkipWithError("the floor could not write or read back its files");
            return;
        }
    }
    state.counters["page_width"] = double(bench.page.width());
    state.counters["memos"] = double(bench.form->CheckListBox6->count() - 1);
    // Page-sized buffers asked of the system (and touched fresh) per save and
    // open.
    state.counters["fresh_pages"] = double(freshTimed) / double(state.iterations());
    state.counters["median_ms"] = median(program);
    state.counters["durable_floor_median_ms"] = median(durable);
    state.counters["x_durable_floor"] = median(program) / median(durable);
}
BENCHMARK_CAPTURE(BM_ProjectSaveAndOpen, default_page, DefaultPage)
    ->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProjectSaveAndOpen, a4_300dpi_20_memos, A4With20Memos)
    ->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
