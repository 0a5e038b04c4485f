// Independent decoders agree with ours: Qt's GIF reader, gifsicle and ImageMagick.

#include "animbuilder/gif/giffilter.h"
#include "gif_samples.h"
#include "gif_test_util.h"
#include "support/test_support.h"

#include <QDir>
#include <QImageReader>

using namespace giftest;

namespace {

std::vector<QImage> ourFrames(const QString& file) { return composedFrames(qztest::readFile(file)); }

std::vector<QImage> qtFrames(const QString& file)
{
    QImageReader reader(file, "gif");
    std::vector<QImage> out;
    for (QImage img; reader.read(&img);)
        out.push_back(img);
    return out;
}

// Full frames as gifsicle composes them: unoptimize, then explode into one file a frame.
std::vector<QImage> gifsicleFrames(const QString& file, const QString& workDir)
{
    const QString full = workDir + "/unopt.gif";
    EXPECT_TRUE(runTool("gifsicle", {"--unoptimize", file, "-o", full}));
    EXPECT_TRUE(runTool("gifsicle", {"--explode", full, "-o", workDir + "/part"}));
    std::vector<QImage> out;
    const QStringList parts = QDir(workDir).entryList({"part.*"}, QDir::Files, QDir::Name);
    for (const QString& p : parts)
        out.push_back(QImage(workDir + "/" + p));
    return out;
}

std::vector<QImage> magickFrames(const QString& file, const QString& workDir)
{
    EXPECT_TRUE(runTool("convert", {file, "-coalesce", workDir + "/im-%03d.png"}));
    std::vector<QImage> out;
    const QStringList parts = QDir(workDir).entryList({"im-*.png"}, QDir::Files, QDir::Name);
    for (const QString& p : parts)
        out.push_back(QImage(workDir + "/" + p));
    return out;
}

// Frames of a small animation: a moving disc and a box that appears and goes.
std::vector<GifPicture> testFrames()
{
    std::vector<GifPicture> out;
    for (int i = 0; i < 5; ++i) {
        GifPicture p = colourfulPicture(90, 70, i * 3, 5);
        if (i == 2)
            for (int y = 5; y < 25; ++y)
                for (int x = 50; x < 80; ++x)
                    std::fill_n(p.scanLine(y) + 3 * x, 3, uint8_t(250));
        out.push_back(std::move(p));
    }
    return out;
}

class GifTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveTool("gifsicle") || !haveTool("convert"))
            GTEST_SKIP() << "gifsicle or convert missing";
    }
    qztest::TempHome home;
};

} // namespace

TEST_F(GifTools, OurFilesDecodeAlikeInQtAndGifsicle)
{
    std::vector<GifFrame> frames;
    for (GifPicture& p : testFrames()) {
        GifFrame f;
        f.picture = std::move(p);
        f.params.GifDelayTime = 8;
        frames.push_back(std::move(f));
    }
    frames[3].params.GifInterlaced = 1;
    ASSERT_TRUE(GifFileSaveAllFrames(home.file("full.gif"), frames, false));
    ASSERT_TRUE(GifOptimizeFile(home.file("full.gif"), home.file("opt.gif")));

    for (const QString name : {"full.gif", "opt.gif"}) {
        const QString dir = home.file(name + ".d");
        QDir().mkpath(dir);
        const auto ours = ourFrames(home.file(name));
        expectSameFrames(ours, qtFrames(home.file(name)), qPrintable("qt " + name));
        expectSameFrames(ours, gifsicleFrames(home.file(name), dir), "gifsicle");
    }
    QByteArray info;
    ASSERT_TRUE(runTool("gifsicle", {"--info", home.file("opt.gif")}, &info));
    EXPECT_TRUE(info.contains("loop forever")) << info.constData();
}

TEST_F(GifTools, FilesOfGifsicleAndImageMagickReadAlike)
{
    const std::vector<GifPicture> pictures = testFrames();
    QStringList pngs;
    for (size_t i = 0; i < pictures.size(); ++i) {
        QImage img = pictures[i].toImage();
        if (i == 4) { // a transparent hole, for disposal and transparency handling
            img = img.convertToFormat(QImage::Format_ARGB32);
            for (int y = 30; y < 50; ++y)
                for (int x = 10; x < 40; ++x)
                    img.setPixel(x, y, 0);
        }
        pngs << home.file(QString("f%1.png").arg(i));
        ASSERT_TRUE(img.save(pngs.last()));
    }
    // ImageMagick: optimised layers with disposal and transparency.
    ASSERT_TRUE(runTool("convert", QStringList{"-delay", "10", "-dispose", "None"} + pngs
                                       + QStringList{"-loop", "0", "-layers", "Optimize", home.file("im.gif")}));
    // gifsicle: from ImageMagick's frames, optimised and interlaced.
    ASSERT_TRUE(runTool("gifsicle", {"-O2", "--interlace", home.file("im.gif"), "-o", home.file("gs.gif")}));
    ASSERT_TRUE(runTool("gifsicle", {"--disposal=background", "-O1", home.file("im.gif"), "-o", home.file("bg.gif")}));

    for (const QString name : {"im.gif", "gs.gif", "bg.gif"}) {
        const QString dir = home.file(name + ".d");
        QDir().mkpath(dir);
        const auto ours = ourFrames(home.file(name));
        expectSameFrames(ours, magickFrames(home.file(name), dir), qPrintable("imagemagick " + name));
        // Qt fills a "restore background" area with the opaque background
        // colour; ImageMagick and we make it transparent, so bg.gif is left to ImageMagick.
        if (name != QLatin1String("bg.gif"))
            expectSameFrames(ours, qtFrames(home.file(name)), qPrintable("qt " + name));
    }
}

TEST_F(GifTools, OptimisedPageFramesShowThePlainCompositesInEveryReader)
{
    std::vector<GifFrame> frames = gifsamples::pageFrames(8, QSize(207, 293));
    QByteArray plain, optimised;
    ASSERT_TRUE(GifEncodeAllFrames(frames, false, plain));
    ASSERT_TRUE(GifOptimize(plain, optimised));
    ASSERT_TRUE(qztest::writeFile(home.file("opt.gif"), optimised));
    // The unchanged parts of the page are transparent in some frames.
    int transparentFrames = 0;
    for (int i = 1; i < imageCount(optimised); ++i) {
        GifFrameParams params;
        readGif(optimised, i, &params);
        transparentFrames += params.GifTransparent;
    }
    EXPECT_GT(transparentFrames, 0);
    EXPECT_LT(optimised.size(), plain.size() * 9 / 10);

    const std::vector<QImage> expected = composedFrames(plain);
    ASSERT_EQ(expected.size(), 8u);
    expectSameFrames(expected, composedFrames(optimised), "ours");
    expectSameFrames(expected, qtFrames(home.file("opt.gif")), "qt");
    // gifsicle decodes every image to interlace it again (it cannot compose
    // frames with local colour tables itself: --unoptimize leaves them as they are).
    ASSERT_TRUE(runTool("gifsicle", {"--interlace", home.file("opt.gif"), "-o", home.file("gifsicle.gif")}));
    const QByteArray recoded = qztest::readFile(home.file("gifsicle.gif"));
    ASSERT_NE(recoded, optimised);
    expectSameFrames(expected, composedFrames(recoded), "gifsicle");
}

// LZW data of minimum code size 1 reads as ImageMagick reads it.
TEST_F(GifTools, CodeSizeOneReadsAsImageMagickReadsIt)
{
    const QString file = qztest::sourceDir() + "/tests/fixtures/gif/code-size-one.gif";
    const std::vector<QImage> ours = ourFrames(file);
    ASSERT_EQ(ours.size(), 1u);
    expectSameFrames(ours, magickFrames(file, home.path()), "ImageMagick");
}
