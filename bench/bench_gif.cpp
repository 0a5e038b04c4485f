// Saving sixty 827 x 1170 colour frames as one animated GIF, ours beside
// ImageMagick and gifsicle, in one run and on the same frames:
//  - ours: the plain save, and the whole save with the optimiser as Flipreel
//    makes it (frames coded in memory, optimised, written once);
//  - the peers on our plain file, so that all three code exactly the same
//    pixels: gifsicle -O3, and ImageMagick's +dither -layers OptimizeTransparency;
//  - for reference, each peer's own quantisation of the sources: ImageMagick
//    -layers OptimizeTransparency with and without dither, and gifsicle -O3 on
//    ImageMagick's undithered one-frame GIFs of the sources (their making timed apart).
// Each output with its bytes, wall time (the load average beside it) and PSNR,
// mean and minimum over its composited frames against the sources. ImageMagick
// runs with the resource limits of bench/imagemagick/policy.xml, so that its
// pixels stay in memory. Then the quantizer: NeuQuant's training time per
// frame, its contest over vectors of neurons beside the plain loop over
// them, and the palette error of its two bias shifts. The last two lines:
//   gif_optimiser_on_our_pixels_size_ratio gifsicle_O3=<ours/theirs> imagemagick=<ours/theirs>
// the optimiser alone: the bytes of our optimised file over those of each
// peer's optimiser run on our plain file (the same reduced pixels);
//   gif_from_sources_size_ratio (information) ...
// the whole way from the same source frames: the bytes of our optimised file
// over those of gifsicle -O3 fed ImageMagick's +dither frames and of
// ImageMagick's own files, with each file's mean and worst-frame PSNR.
//
// Run: build/bench/bench_gif [work folder]
//      taskset -c 0 build/bench/bench_gif --gifsicle-only   (one core: ours and
//      gifsicle on our plain file, without ImageMagick's long runs)

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"
#include "animbuilder/gif/neurquant.h"
#include "animbuilder/gif/neurquant_network.h"
#include "platform/safe_write.h"
#include "tests/animbuilder/gif_samples.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kFrames = 60;
constexpr int kRuns = 3; // ours and gifsicle: the median of this many runs

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

double load()
{
    double average = 0;
    return getloadavg(&average, 1) == 1 ? average : -1;
}

// Runs a program without a shell; false when it fails.
bool run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool have(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// The median wall time of a few runs of f (which returns false on a failure: then -1).
template <typename F>
double medianSeconds(F f)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        if (!f())
            return -1;
        times.push_back(seconds(t));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The frames of a GIF as our reader composes them (empty when it cannot).
std::vector<GifPicture> composites(const QByteArray& gif)
{
    QByteArray bytes = gif;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<GifFrame> frames;
    std::vector<GifPicture> out;
    if (!GifStreamLoadAllFrames(buffer, frames))
        return out;
    for (GifFrame& f : frames)
        out.push_back(f.picture.whole()->toRgb24());
    return out;
}

struct Quality {
    bool decoded = false;
    double meanPsnr = 0, minPsnr = 0;
    int framesUnlikeOurs = -1; // composites that differ from those of our plain file (-1: not compared)
};

double psnr(const GifPicture& shown, const GifPicture& source)
{
    const double mse = gifsamples::sumOverChannels(shown, source, [](double d) { return d * d; })
                       / (3.0 * source.width * source.height);
    return mse == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / mse);
}

Quality quality(const QByteArray& gif, const std::vector<GifPicture>& sources, const std::vector<GifPicture>* ours)
{
    Quality q;
    const std::vector<GifPicture> shown = composites(gif);
    if (shown.size() != sources.size())
        return q;
    q.decoded = true;
    q.minPsnr = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].width != sources[i].width || shown[i].height != sources[i].height) {
            q.decoded = false;
            return q;
        }
        const double p = psnr(shown[i], sources[i]);
        q.meanPsnr += p / double(shown.size());
        q.minPsnr = std::min(q.minPsnr, p);
    }
    if (ours) {
        q.framesUnlikeOurs = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            q.framesUnlikeOurs += int(shown[i].pixels != (*ours)[i].pixels);
    }
    return q;
}

struct Row {
    QString name;
    qint64 bytes = -1;
    double seconds = -1;
    double load = -1;
    Quality quality;
    QString note;
};

void printRow(const Row& r)
{
    const QString time = r.seconds < 0 ? QStringLiteral("failed") : QString::asprintf("%.2f s", r.seconds);
    const QString psnrText = !r.quality.decoded ? QStringLiteral("unreadable")
                                                : QString::asprintf("%.2f / %.2f", r.quality.meanPsnr, r.quality.minPsnr);
    const QString same = r.quality.framesUnlikeOurs < 0 ? QStringLiteral("-")
                         : r.quality.framesUnlikeOurs == 0
                             ? QStringLiteral("yes")
                             : QStringLiteral("no (%1 frames)").arg(r.quality.framesUnlikeOurs);
    std::printf("| %s | %s | %s | %.1f | %s | %s | %s |\n", qPrintable(r.name),
                qPrintable(r.bytes < 0 ? QStringLiteral("-") : QLocale(QLocale::English).toString(r.bytes)),
                qPrintable(time), r.load, qPrintable(psnrText), qPrintable(same), qPrintable(r.note));
    std::fflush(stdout);
}

// Whether a row is fit to be compared on our pixels: the tool ran, its
// file decodes, and its composited frames are those of our plain file.
bool onOurPixels(const Row& r)
{
    return r.seconds >= 0 && r.bytes > 0 && r.quality.decoded && r.quality.framesUnlikeOurs == 0;
}

// One output of a tool: its time from the caller, its file read and measured.
Row measured(const QString& name, const QString& file, double time, double loadBefore,
             const std::vector<GifPicture>& sources, const std::vector<GifPicture>* ours, const QString& note = {})
{
    Row r{name, QFileInfo(file).size(), time, loadBefore, {}, note};
    if (time >= 0)
        r.quality = quality(readAll(file), sources, ours);
    printRow(r);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    QStringList arguments = app.arguments().mid(1);
    const bool gifsicleOnly = arguments.removeAll(QStringLiteral("--gifsicle-only")) > 0;
    const QString work = arguments.isEmpty() ? temp.path() : arguments.first();
    QDir().mkpath(work);
    // A given work folder may hold the outputs of an earlier run: none of
    // them may stand for an output this run failed to make.
    QStringList outputs = {"plain.gif", "ours.gif", "gs-ours.gif", "im-ours.gif", "im-dither.gif",
                           "im-plain.gif", "gs-im.gif", "rose.png", "logo.png", "wizard.png"};
    for (int i = 0; i < kFrames; ++i)
        outputs << QString("f%1.gif").arg(i, 2, 10, QChar('0'));
    for (const QString& name : outputs)
        QFile::remove(work + "/" + name);

    std::vector<GifFrame> frames = gifsamples::pageFrames(kFrames);
    std::vector<GifPicture> sources;
    QStringList ppms;
    for (int i = 0; i < kFrames; ++i) {
        sources.push_back(*frames[size_t(i)].picture.whole());
        ppms << QString("%1/f%2.ppm").arg(work).arg(i, 2, 10, QChar('0'));
        QByteArray ppm;
        QBuffer buffer(&ppm);
        buffer.open(QIODevice::WriteOnly);
        frames[size_t(i)].picture.whole()->toImage().save(&buffer, "PPM");
        platform::writeFileAtomically(ppms.last(), ppm);
    }
    std::printf("%d frames of %d x %d; %d threads code our frames; load average %.1f\n\n", kFrames,
                sources[0].width, sources[0].height, gifinternal::codingThreads({}), load());
    std::printf("| output | bytes | time | load | PSNR mean / min (dB) | pixels of our plain file | note |\n");
    std::printf("|---|---|---|---|---|---|---|\n");

    // Ours: the plain save, then the whole save as Flipreel makes it.
    QByteArray plain, optimised;
    double loadBefore = load();
    const double plainTime = medianSeconds([&] { return GifEncodeAllFrames(frames, false, plain); });
    platform::writeFileAtomically(work + "/plain.gif", plain);
    const std::vector<GifPicture> ours = composites(plain);
    const Row plainRow = measured("ours, plain", work + "/plain.gif", plainTime, loadBefore, sources, &ours);
    loadBefore = load();
    const double oursTime = medianSeconds([&] {
        QByteArray full;
        return GifEncodeAllFrames(frames, false, full) && GifOptimize(full, optimised)
               && bool(platform::writeFileAtomically(work + "/ours.gif", optimised));
    });
    const Row oursRow = measured("ours, optimised (whole save)", work + "/ours.gif", oursTime, loadBefore, sources,
                                 &ours, QString::asprintf("median of %d runs", kRuns));

    // The peers on our pixels.
    Row gifsicleRow, magickRow;
    const bool haveGifsicle = have("gifsicle"), haveMagick = !gifsicleOnly && have("convert");
    QProcessEnvironment magickEnv = QProcessEnvironment::systemEnvironment();
    magickEnv.insert("MAGICK_CONFIGURE_PATH", QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/imagemagick");
    auto magick = [&](const QStringList& args) { return run("convert", args, magickEnv); };
    if (haveGifsicle) {
        loadBefore = load();
        const double t = medianSeconds([&] { return run("gifsicle", {"-O3", work + "/plain.gif", "-o", work + "/gs-ours.gif"}); });
        gifsicleRow = measured("gifsicle -O3 on our plain file", work + "/gs-ours.gif", t, loadBefore, sources, &ours,
                               QString::asprintf("median of %d runs, after our plain save", kRuns));
    }
    if (haveMagick) {
        loadBefore = load();
        QElapsedTimer t;
        t.start();
        const bool ok = magick({work + "/plain.gif", "-coalesce", "+dither", "-layers", "OptimizeTransparency",
                                work + "/im-ours.gif"});
        magickRow = measured("ImageMagick +dither -layers OptimizeTransparency on our plain file", work + "/im-ours.gif",
                             ok ? seconds(t) : -1, loadBefore, sources, &ours, "after our plain save");
    }

    // For reference, the peers' own quantisation of the sources.
    Row magickPlainRow, magickDitherRow, gifsicleOnMagickRow;
    if (haveMagick) {
        for (const bool dither : {false, true}) {
            loadBefore = load();
            QElapsedTimer t;
            t.start();
            const QString out = work + (dither ? "/im-dither.gif" : "/im-plain.gif");
            // ImageMagick dithers unless told not to.
            const QStringList options = dither ? QStringList{} : QStringList{"+dither"};
            const bool ok = magick(QStringList{"-delay", "10"} + ppms + QStringList{"-loop", "0"} + options
                                   + QStringList{"-layers", "OptimizeTransparency", out});
            (dither ? magickDitherRow : magickPlainRow) =
                measured(QString("ImageMagick %1 -layers OptimizeTransparency from the sources").arg(dither ? "dithered" : "+dither"),
                         out, ok ? seconds(t) : -1, loadBefore, sources, nullptr);
        }
    }
    if (haveMagick && haveGifsicle) {
        loadBefore = load();
        QElapsedTimer t;
        t.start();
        QStringList gifs;
        bool ok = true;
        for (const QString& ppm : ppms) {
            gifs << QString(ppm).replace(".ppm", ".gif");
            ok = ok && magick({ppm, "+dither", gifs.last()});
        }
        const double quantised = seconds(t);
        t.restart();
        ok = ok && run("gifsicle", QStringList{"-O3", "--loopcount=forever", "--delay", "10"} + gifs
                                       + QStringList{"-o", work + "/gs-im.gif"});
        gifsicleOnMagickRow =
            measured("gifsicle -O3 on ImageMagick's +dither one-frame GIFs of the sources", work + "/gs-im.gif",
                     ok ? seconds(t) : -1, loadBefore, sources, nullptr,
                     QString::asprintf("plus %.2f s of ImageMagick making the one-frame GIFs", quantised));
    }

    std::printf("\nour whole save %.2f s", oursTime);
    if (gifsicleRow.seconds > 0)
        std::printf("; gifsicle -O3 %.2f s (ours / gifsicle %.2f)", gifsicleRow.seconds, oursTime / gifsicleRow.seconds);
    if (magickRow.seconds > 0)
        std::printf("; ImageMagick %.2f s (ours / ImageMagick %.2f)", magickRow.seconds, oursTime / magickRow.seconds);
    std::printf("\nour plain file %lld bytes, optimised %lld bytes\n\n", plainRow.bytes, oursRow.bytes);

    // The quantizer: NeuQuant's training, and its two contests compared.
    {
        QElapsedTimer t;
        t.start();
        for (const GifPicture& pic : sources) {
            std::vector<GifColor> palette;
            TIEQuantizer q(pic, 255, palette);
        }
        std::printf("NeuQuant 255 colours: %.1f ms a frame (palette and index, one thread), load %.1f\n",
                    seconds(t) * 1000 / kFrames, load());
    }
    {
        // The contest alone, on the pixels of a frame in the order training
        // takes them, with the network of 255 neurons as it starts.
        const GifPicture& pic = sources[0];
        constexpr int kSamples = 200000;
        constexpr int kStep = 499; // the training's step through the pixels
        std::vector<std::array<int, 3>> samples;
        for (int64_t i = 0, pos = 0; i < kSamples; ++i, pos = (pos + kStep) % (int64_t(pic.width) * pic.height)) {
            const uint8_t* px = pic.scanLine(int(pos / pic.width)) + 3 * (pos % pic.width);
            samples.push_back({px[0] << 4, px[1] << 4, px[2] << 4});
        }
        neuquant::LearningNetwork vectors(255);
        gifsamples::PlainContest plainLoop(vectors);
        std::vector<int> vectorWinners, plainWinners;
        vectorWinners.reserve(samples.size());
        plainWinners.reserve(samples.size());
        QElapsedTimer t;
        t.start();
        for (const auto& [b, g, r] : samples)
            vectorWinners.push_back(neuquant::contest(vectors, b, g, r, false));
        const double vectorTime = seconds(t);
        t.restart();
        for (const auto& [b, g, r] : samples)
            plainWinners.push_back(plainLoop.contest(b, g, r, false));
        const double loopTime = seconds(t);
        std::printf("NeuQuant contest, 255 neurons: vectors %.0f ns, plain loop %.0f ns a sample (%.1f times); "
                    "winners %s; load %.1f\n",
                    vectorTime * 1e9 / kSamples, loopTime * 1e9 / kSamples, loopTime / vectorTime,
                    vectorWinners == plainWinners && plainLoop.bias == std::vector<int>(vectors.bias.begin(), vectors.bias.begin() + 255)
                        ? "the same" : "DIFFER",
                    load());
    }
    std::vector<std::pair<QString, GifPicture>> pictures = {{"page frame 0", sources[0]}, {"page frame 30", sources[30]}};
    if (haveMagick)
        for (const char* builtin : {"rose:", "logo:", "wizard:"}) {
            const QString png = work + "/" + QString(builtin).chopped(1) + ".png";
            if (magick({builtin, png}))
                pictures.emplace_back(builtin, GifPicture::fromImage(QImage(png)));
        }
    for (auto& [name, pic] : pictures) {
        pic.mask.clear();
        const double signedError = gifsamples::meanMappingError(pic, 255);
        const double unsignedError = gifsamples::meanMappingError(pic, 255, {.unsignedBiasShift = true});
        std::printf("NeuQuant 255 colours, %s (%dx%d): mean error signed %.2f, unsigned %.2f\n", qPrintable(name),
                    pic.width, pic.height, signedError, unsignedError);
    }

    // A ratio stands only between files that code the same pixels; else it
    // reads n/a, and the table's row says why.
    auto ratio = [&](const Row& peer) {
        return onOurPixels(peer) && onOurPixels(oursRow)
                   ? QString::number(double(oursRow.bytes) / double(peer.bytes), 'f', 4)
                   : QStringLiteral("n/a");
    };
    std::printf("\ngif_optimiser_on_our_pixels_size_ratio gifsicle_O3=%s imagemagick=%s\n",
                qPrintable(ratio(gifsicleRow)), qPrintable(ratio(magickRow)));
    // From the sources each file has pixels of its own: the ratio of bytes
    // is read beside each file's PSNR (mean / worst frame, dB).
    auto fromSources = [&](const char* name, const Row& peer) {
        const bool fit = peer.seconds >= 0 && peer.bytes > 0 && peer.quality.decoded;
        if (!fit || oursRow.bytes <= 0)
            return QString::asprintf(" %s=n/a", name);
        return QString::asprintf(" %s=%.4f (PSNR %.2f / %.2f)", name, double(oursRow.bytes) / double(peer.bytes),
                                 peer.quality.meanPsnr, peer.quality.minPsnr);
    };
    std::printf("gif_from_sources_size_ratio (information) ours_PSNR=%.2f/%.2f%s%s%s\n",
                oursRow.quality.meanPsnr, oursRow.quality.minPsnr,
                qPrintable(fromSources("gifsicle_O3_on_imagemagick_frames", gifsicleOnMagickRow)),
                qPrintable(fromSources("imagemagick_undithered", magickPlainRow)),
                qPrintable(fromSources("imagemagick_dithered", magickDitherRow)));
    return 0;
}
