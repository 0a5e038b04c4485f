// What a GIF costs to read or refuse, and to save optimised, as Flipreel
// does it.
//  - Hostile files under 1 MB (tests/animbuilder/hostile_gifs.h): each read
//    as a scenario picture and loaded as an animation (the frame view's
//    loader), beside the floor, an ordinary one-frame GIF of a page read the
//    same two ways. Each must be read or refused within a second and 256 MB.
//  - A long animation of small changes (380 frames of 472 x 298) loaded by
//    the frame view.
//  - The optimised save of 60 and 240 page-size frames beside the plain save
//    of the same frames (the floor, which does the same coding without the
//    optimiser): the optimised save's time grows with the frames alone.
// After each benchmark: the process's peak resident memory and how much
// the benchmark raised it; the hostile files run first, so that each peak
// is its own.
//
// Run: build/bench/bench_gif_budget
#include "animbuilder/imageview.h"
#include "animbuilder/main_window.h"
#include "bench/bench_main.h"
#include "bench/bench_memory.h"
#include "tests/animbuilder/gif_samples.h"
#include "tests/animbuilder/hostile_gifs.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

// A path in the benchmarks' own folder.
QString benchPath(const QString& name)
{
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/') + name;
}

// The file of that name, written with `bytes` the first time.
QString benchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = benchPath(name);
    if (!QFile::exists(path))
        platform::writeFileAtomically(path, bytes);
    return path;
}

// Reads `path` as Flipreel reads a scenario picture and as its frame view
// loads an animation; the frames read are counted.
void readAsFlipreel(benchmark::State& state, const QString& path)
{
    const double peakBefore = peakResidentMegabytes();
    int frames = 0;
    for (auto _ : state) {
        GifPicture picture;
        const bool read = ReadPictureFile(path, picture);
        TImageEnMView view;
        view.LoadFromFile(path);
        frames = int(read) + view.ImageCount();
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frames_read"] = frames;
    setMemoryCounters(state, peakBefore);
}

void BM_HostileGif(benchmark::State& state)
{
    const hostilegifs::Hostile hostile = hostilegifs::table().at(size_t(state.range(0)));
    state.SetLabel(hostile.name.toStdString());
    readAsFlipreel(state, benchFile(QStringLiteral("hostile-%1.gif").arg(state.range(0)), hostile.bytes));
}
BENCHMARK(BM_HostileGif)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The floor: an ordinary page, 827 x 1170, as a one-frame GIF.
void BM_OrdinaryPageGif(benchmark::State& state)
{
    std::vector<GifFrame> page = gifsamples::pageFrames(1);
    QByteArray gif;
    GifEncodeAllFrames(page, false, gif);
    readAsFlipreel(state, benchFile(QStringLiteral("page.gif"), gif));
}
BENCHMARK(BM_OrdinaryPageGif)->Unit(benchmark::kMillisecond);

void BM_LongAnimationOfSmallChanges(benchmark::State& state)
{
    const QString path = benchFile(QStringLiteral("long.gif"), hostilegifs::smallChangesAnimation(380, 472, 298));
    const double peakBefore = peakResidentMegabytes();
    int frames = 0;
    for (auto _ : state) {
        TImageEnMView view;
        view.LoadFromFile(path);
        frames = view.ImageCount();
        benchmark::DoNotOptimize(frames);
    }
    if (frames != 380)
        state.SkipWithError("the animation did not open whole");
    setMemoryCounters(state, peakBefore);
}
BENCHMARK(BM_LongAnimationOfSmallChanges)->Unit(benchmark::kMillisecond);

// Flipreel's save of `frames` page-size frames (the same pictures made
// again and again), optimised or plain.
void saveAsFlipreel(benchmark::State& state, bool optimise)
{
    const int count = int(state.range(0));
    const std::vector<GifFrame> drawn = gifsamples::pageFrames(24);
    std::vector<GifFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(drawn[size_t(i) % drawn.size()]);
    const QString path = benchPath(QStringLiteral("saved-%1-%2.gif").arg(count).arg(optimise));
    const double peakBefore = peakResidentMegabytes();
    bool saved = false;
    QString error;
    for (auto _ : state)
        saved = TMainForm::WriteGifFile(frames, optimise, path, translations::Language::English, &error);
    if (!saved)
        state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + error));
    state.counters["ms_per_frame"] =
        benchmark::Counter(double(count) / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    setMemoryCounters(state, peakBefore);
}

void BM_PlainSavePageFrames(benchmark::State& state) { saveAsFlipreel(state, false); }
BENCHMARK(BM_PlainSavePageFrames)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_OptimisedSavePageFrames(benchmark::State& state) { saveAsFlipreel(state, true); }
BENCHMARK(BM_OptimisedSavePageFrames)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
