// Saving an animation of sixty 827 x 1170 colour frames as one animated GIF
// (quantize, encode, insert, loop block, optimise), beside ImageMagick's
// convert and gifsicle -O2 doing the same job on the same frames; then the
// palette error of the quantizer's two NeuQuant contests.
//
// Run: build/bench/bench_gif [work folder]

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/neurquant.h"
#include "platform/safe_write.h"
#include "tests/animbuilder/gif_samples.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

using gifsamples::drawFrame;
using gifsamples::meanMappingError;

constexpr int kFrames = 60;

bool run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    const QString work = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(work);

    std::vector<GifFrame> frames(kFrames);
    QStringList ppms;
    for (int i = 0; i < kFrames; ++i) {
        const QImage img = drawFrame(i);
        frames[size_t(i)].picture = GifPicture::fromImage(img);
        frames[size_t(i)].params.GifDelayTime = 10;
        ppms << QString("%1/f%2.ppm").arg(work).arg(i, 2, 10, QChar('0'));
        img.save(ppms.last());
    }

    // Ours: the save with optimisation as Flipreel does it (full frames and the
    // optimiser in memory, the file written once).
    QElapsedTimer t;
    t.start();
    QByteArray plain, optimised;
    QString error;
    if (!GifEncodeAllFrames(frames, false, plain, {}, &error)) {
        std::printf("our save failed: %s\n", qPrintable(error));
        return 1;
    }
    const double plainTime = seconds(t);
    if (!GifOptimize(plain, optimised, &error) || !platform::writeFileAtomically(work + "/ours.gif", optimised)) {
        std::printf("our optimised save failed: %s\n", qPrintable(error));
        return 1;
    }
    const double oursTime = seconds(t);
    std::printf("ours: plain save %.2f s (%lld bytes), whole save with optimiser %.2f s, %lld bytes\n", plainTime,
                qlonglong(plain.size()), oursTime, QFileInfo(work + "/ours.gif").size());

    const bool haveMagick = !QStandardPaths::findExecutable("convert").isEmpty();
    const bool haveGifsicle = !QStandardPaths::findExecutable("gifsicle").isEmpty();
    if (haveMagick) {
        t.restart();
        run("convert", QStringList{"-delay", "10"} + ppms + QStringList{"-loop", "0", "-layers", "Optimize", work + "/im.gif"});
        std::printf("ImageMagick convert -layers Optimize: %.2f s, %lld bytes\n", seconds(t),
                    QFileInfo(work + "/im.gif").size());
    }
    if (haveMagick && haveGifsicle) {
        QStringList gifs;
        for (const QString& ppm : ppms) { // quantized by ImageMagick, not timed
            gifs << QString(ppm).replace(".ppm", ".gif");
            run("convert", {ppm, gifs.last()});
        }
        t.restart();
        run("gifsicle", QStringList{"-O2", "--loopcount=forever", "--delay", "10"} + gifs
                            + QStringList{"-o", work + "/gs.gif"});
        std::printf("gifsicle -O2 from ImageMagick's frames: %.2f s, %lld bytes\n", seconds(t),
                    QFileInfo(work + "/gs.gif").size());
        std::printf("our file / gifsicle's: %.3f\n",
                    double(QFileInfo(work + "/ours.gif").size()) / double(QFileInfo(work + "/gs.gif").size()));
    }

    // NeuQuant contest: signed bias shift (published) against the early unsigned one.
    std::vector<std::pair<QString, GifPicture>> pictures = {{"page frame 0", frames[0].picture},
                                                            {"page frame 30", frames[30].picture}};
    if (haveMagick)
        for (const char* builtin : {"rose:", "logo:", "wizard:"}) {
            const QString png = work + "/" + QString(builtin).chopped(1) + ".png";
            if (run("convert", {builtin, png}))
                pictures.emplace_back(builtin, GifPicture::fromImage(QImage(png)));
        }
    for (auto& [name, pic] : pictures) {
        pic.mask.clear();
        TIEQuantizer::UnsignedBiasShift = false;
        const double signedError = meanMappingError(pic, 255);
        TIEQuantizer::UnsignedBiasShift = true;
        const double unsignedError = meanMappingError(pic, 255);
        TIEQuantizer::UnsignedBiasShift = false;
        std::printf("NeuQuant 255 colours, %s (%dx%d): mean error signed %.2f, unsigned %.2f\n", qPrintable(name),
                    pic.width, pic.height, signedError, unsignedError);
    }
    return 0;
}
