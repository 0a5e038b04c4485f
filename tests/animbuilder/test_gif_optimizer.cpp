// GIF optimiser.

#include "animbuilder/gif/giffilter.h"
#include "gif_samples.h"
#include "gif_test_util.h"
#include "hostile_gifs.h"
#include "support/test_support.h"

using namespace giftest;

namespace {

struct WrittenFrame {
    int x, y, w, h, disposal;
};

// Position, size and disposal of every image as written in the file.
std::vector<WrittenFrame> framesOf(const QString& name)
{
    const QByteArray gif = qztest::readFile(name);
    std::vector<WrittenFrame> out;
    for (int i = 0; i < imageCount(gif); ++i) {
        GifFrameParams p;
        readGif(gif, i, &p);
        out.push_back({p.GifXPos, p.GifYPos, p.ImageWidth, p.ImageHeight, p.GifDisposal});
    }
    return out;
}

void saveFull(const QString& name, const std::vector<GifPicture>& pictures, uint8_t disposal = 0)
{
    std::vector<GifFrame> frames(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        frames[i].picture = pictures[i];
        frames[i].params.GifDelayTime = 5;
        frames[i].params.GifDisposal = disposal;
    }
    ASSERT_TRUE(GifFileSaveAllFrames(name, frames, false));
}

GifPicture withSquare(const GifPicture& base, int x0, int y0, int size, GifColor c)
{
    GifPicture p = base;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            uint8_t* px = p.scanLine(y) + 3 * x;
            px[0] = c.b;
            px[1] = c.g;
            px[2] = c.r;
        }
    return p;
}

} // namespace

TEST(GifOptimizer, ChangedSquareIsCutOutWithKeepDisposal)
{
    qztest::TempHome home;
    const GifPicture base = flatColourPicture(200, 120);
    const std::vector<GifPicture> pictures = {base, withSquare(base, 100, 50, 10, GifColor(1, 2, 3)),
                                              withSquare(base, 100, 50, 10, GifColor(200, 2, 3))};
    saveFull(home.file("full.gif"), pictures);
    ASSERT_TRUE(GifOptimizeFile(home.file("full.gif"), home.file("opt.gif")));
    const auto frames = framesOf(home.file("opt.gif"));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].w, 200);
    EXPECT_EQ(frames[0].disposal, 1);
    EXPECT_EQ(frames[1].x, 100);
    EXPECT_EQ(frames[1].y, 50);
    EXPECT_EQ(frames[1].w, 10);
    EXPECT_EQ(frames[1].h, 10);
    EXPECT_EQ(frames[1].disposal, 1);
    EXPECT_EQ(frames[2].x, 100);
    EXPECT_EQ(frames[2].w, 10);
    EXPECT_EQ(frames[2].disposal, 1); // the last frame keeps its own: it was cut
    EXPECT_LT(QFileInfo(home.file("opt.gif")).size(), QFileInfo(home.file("full.gif")).size() / 2);

    // Both files compose to the same pictures.
    GifResult error;
    std::vector<GifFrame> full, opt;
    ASSERT_TRUE(GifFileLoadAllFrames(home.file("full.gif"), full, -1, false, {}, &error));
    ASSERT_TRUE(GifFileLoadAllFrames(home.file("opt.gif"), opt, -1, false, {}, &error));
    ASSERT_EQ(opt.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(maxChannelError(*full[i].picture.whole(), *opt[i].picture.whole()), 0) << i;
        EXPECT_EQ(opt[i].params.GifDelayTime, 5);
    }
    const QByteArray bytes = qztest::readFile(home.file("opt.gif"));
    EXPECT_EQ(bytes.count(QByteArray("NETSCAPE2.0")), 1);
}

TEST(GifOptimizer, ChangeOnlyAtOriginIsWrittenWholeWithRestoreBefore)
{
    qztest::TempHome home;
    const GifPicture base = flatColourPicture(40, 30);
    saveFull(home.file("full.gif"), {base, withSquare(base, 0, 0, 1, GifColor(1, 1, 1)),
                                     withSquare(base, 0, 0, 1, GifColor(1, 1, 1))});
    ASSERT_TRUE(GifOptimizeFile(home.file("full.gif"), home.file("opt.gif")));
    const auto frames = framesOf(home.file("opt.gif"));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].disposal, 2); // frame 1 written whole
    EXPECT_EQ(frames[1].w, 40);
    EXPECT_EQ(frames[1].disposal, 2); // frame 2 identical: whole as well
    EXPECT_EQ(frames[2].w, 40);
    EXPECT_EQ(frames[2].disposal, 2);
}

TEST(GifOptimizer, TransparentOverOpaqueKeepsFrameWhole)
{
    qztest::TempHome home;
    GifPicture a = flatColourPicture(30, 30);
    GifPicture b = withSquare(a, 10, 10, 5, GifColor(9, 9, 9));
    b.mask.assign(size_t(30) * 30, 255);
    b.mask[size_t(20) * 30 + 20] = 0;
    saveFull(home.file("full.gif"), {a, b}, 2); // frame 0 is cleared, so b's hole shows through
    ASSERT_TRUE(GifOptimizeFile(home.file("full.gif"), home.file("opt.gif")));
    const auto frames = framesOf(home.file("opt.gif"));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].disposal, 2);
    EXPECT_EQ(frames[1].w, 30);
    std::vector<GifFrame> opt;
    ASSERT_TRUE(GifFileLoadAllFrames(home.file("opt.gif"), opt));
    const std::shared_ptr<const GifPicture> second = opt[1].picture.whole();
    ASSERT_EQ(second->mask.size(), size_t(900));
    EXPECT_EQ(second->mask[size_t(20) * 30 + 20], 0);
}

TEST(GifOptimizer, SingleFrameHasNoLoopBlockAndEmptySourceIsAnError)
{
    qztest::TempHome home;
    GifImageIO io;
    io.picture = flatColourPicture(16, 16);
    ASSERT_TRUE(io.GifFileSave(home.file("one.gif")));
    ASSERT_TRUE(GifOptimizeFile(home.file("one.gif"), home.file("opt.gif")));
    const QByteArray bytes = qztest::readFile(home.file("opt.gif"));
    EXPECT_EQ(imageCount(bytes), 1);
    EXPECT_EQ(bytes.indexOf("NETSCAPE2.0"), -1);

    ASSERT_TRUE(qztest::writeFile(home.file("empty.gif"), QByteArray("GIF89a") + QByteArray::fromHex("01000100000000" "3b")));
    ASSERT_TRUE(qztest::writeFile(home.file("text.gif"), "hello"));
    for (const char* source : {"empty.gif", "text.gif", "missing.gif"}) {
        GifResult error;
        EXPECT_FALSE(GifOptimizeFile(home.file(source), home.file("x.gif"), &error)) << source;
        EXPECT_NE(error.kind, GifErrorKind::None) << source;
        // A file that cannot be read is named.
        if (error.kind == GifErrorKind::ReadFailed)
            EXPECT_EQ(error.file.path, home.file(source)) << source;
    }
    EXPECT_FALSE(QFileInfo::exists(home.file("x.gif")));
}

namespace {

// The GIF of full frames and its optimised form.
struct Optimised {
    QByteArray plain, optimised;
};

Optimised optimise(const std::vector<GifPicture>& pictures)
{
    std::vector<GifFrame> frames(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        frames[i].picture = pictures[i];
        frames[i].params.GifDelayTime = 5;
    }
    Optimised out;
    EXPECT_TRUE(GifEncodeAllFrames(frames, false, out.plain));
    EXPECT_TRUE(GifOptimize(out.plain, out.optimised));
    return out;
}

GifFrameParams paramsOf(const QByteArray& gif, int index)
{
    GifFrameParams params;
    readGif(gif, index, &params);
    return params;
}

// Flat cells of a few colours; stripe draws vertical bands of 12 pixels in
// another colour every 24 pixels.
GifPicture bands(int w, int h, bool stripe)
{
    return drawPicture(w, h, [&](int x, int y) {
        if (stripe && x % 24 < 12)
            return GifColor(200, 30, 30);
        return y < h / 2 ? GifColor(20, 90, 160) : GifColor(240, 230, 200);
    });
}

} // namespace

// The unchanged pixels inside the cut become transparent only where that
// codes shorter; every frame shows exactly what the plain file shows.
TEST(GifOptimizer, UnchangedPixelsAreTransparentWhereThatPays)
{
    const GifPicture base = flatColourPicture(120, 90);
    GifPicture ring = base; // a square outline changes, its inside does not
    for (int y = 20; y < 70; ++y)
        for (int x = 30; x < 90; ++x)
            if (y < 22 || y >= 68 || x < 32 || x >= 88)
                std::fill_n(ring.scanLine(y) + 3 * x, 3, uint8_t(7));
    const GifPicture everywhere = drawPicture(120, 90, [&](int x, int y) {
        const GifColor c = base.pixel(x, y);
        return GifColor(uint8_t(255 - c.r), uint8_t(255 - c.g), uint8_t(128 ^ c.b));
    });
    struct Case {
        const char* name;
        std::vector<GifPicture> pictures;
        bool transparent; // frame 1 uses the transparent index
    };
    const Case cases[] = {
        {"outline", {base, ring}, true},
        {"no change", {base, base}, false},
        {"change everywhere", {base, everywhere}, false},
        // Every second band changes to the colour of the rows around it: one
        // colour a row codes shorter than bands broken by transparency.
        {"bands filled", {bands(120, 90, true), bands(120, 90, false)}, false},
    };
    for (const Case& c : cases) {
        const Optimised o = optimise(c.pictures);
        EXPECT_EQ(paramsOf(o.optimised, 1).GifTransparent, int(c.transparent)) << c.name;
        expectSameFrames(composedFrames(o.plain), composedFrames(o.optimised), c.name);
        EXPECT_LE(o.optimised.size(), o.plain.size()) << c.name;
    }
    // The outline frame is cut to the square and its inside is transparent.
    const Optimised outline = optimise({base, ring});
    const GifFrameParams p = paramsOf(outline.optimised, 1);
    EXPECT_EQ(p.GifXPos, 30);
    EXPECT_EQ(p.GifYPos, 20);
    EXPECT_EQ(p.ImageWidth, 60);
    GifFrameParams raw;
    raw.GifImageIndex = 1;
    raw.GifRawLoad = 1;
    GifPicture cut;
    int count = 0;
    ASSERT_TRUE(GifReadFrame(outline.optimised, cut, count, false, false, {}, raw));
    ASSERT_EQ(cut.mask.size(), size_t(60 * 50));
    EXPECT_EQ(cut.mask[size_t(25) * 60 + 30], 0);
    EXPECT_EQ(cut.mask[0], 255);
}

// A pixel that was transparent and is shown in the next frame in the colour
// it had underneath, and a frame larger than the one before, are drawn.
TEST(GifOptimizer, PixelsShownAnewAndAGrownScreenAreDrawn)
{
    GifPicture holed = flatColourPicture(40, 30);
    holed.mask.assign(size_t(40) * 30, 255);
    for (int y = 10; y < 14; ++y)
        std::fill_n(holed.mask.begin() + y * 40 + 10, 6, uint8_t(0));
    Optimised first = optimise({holed, flatColourPicture(40, 30)});
    const std::vector<QImage> shown = composedFrames(first.plain);
    ASSERT_EQ(shown.size(), 2u);
    // Fill the hole with the colour the composite holds there, opaque, and
    // change a square away from it.
    GifPicture filled = holed;
    filled.mask.clear();
    const QRgb under = shown[0].pixel(12, 11);
    ASSERT_EQ(qAlpha(under), 0);
    for (int y = 10; y < 14; ++y)
        for (int x = 10; x < 16; ++x) {
            uint8_t* px = filled.scanLine(y) + 3 * x;
            px[0] = uint8_t(qBlue(under));
            px[1] = uint8_t(qGreen(under));
            px[2] = uint8_t(qRed(under));
        }
    const Optimised hole = optimise({holed, withSquare(filled, 30, 22, 3, GifColor(1, 2, 3))});
    expectSameFrames(composedFrames(hole.plain), composedFrames(hole.optimised), "hole filled");
    EXPECT_EQ(qAlpha(composedFrames(hole.optimised)[1].pixel(12, 11)), 255);

    // The second frame is larger and, where they meet, differs from the first in one pixel.
    const GifPicture small = flatColourPicture(20, 16);
    const GifPicture large = withSquare(flatColourPicture(36, 28), 5, 5, 1, GifColor(1, 2, 3));
    ASSERT_EQ(withSquare(small, 5, 5, 1, GifColor(1, 2, 3)).pixels, large.copyRect(0, 0, 20, 16).pixels);
    const Optimised grown = optimise({small, large});
    const std::vector<QImage> plain = composedFrames(grown.plain), opt = composedFrames(grown.optimised);
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(opt.size(), 2u);
    EXPECT_EQ(plain[1].size(), QSize(36, 28));
    EXPECT_EQ(differingPixels(plain[1], opt[1]), 0);
}

TEST(GifOptimizer, ParallelCodingGivesTheBytesOfOneThread)
{
    std::vector<GifFrame> frames = gifsamples::pageFrames(6, QSize(160, 226));
    GifPicture holed = *frames[2].picture.whole(); // a frame with a transparent hole
    holed.mask.assign(size_t(160) * 226, 255);
    std::fill_n(holed.mask.begin() + 40 * 160, 300, uint8_t(0));
    frames[2].picture = std::move(holed);
    QByteArray plain[2], optimised[2];
    for (const int threads : {1, 4}) {
        const GifOptions options{.codingThreads = threads};
        std::vector<GifFrame> copy = frames;
        ASSERT_TRUE(GifEncodeAllFrames(copy, false, plain[threads / 4], {}, nullptr, options));
        ASSERT_TRUE(GifOptimize(plain[threads / 4], optimised[threads / 4], nullptr, options));
        EXPECT_EQ(copy[2].params.GifTransparent, 1);
        EXPECT_EQ(copy[5].params.GifImageIndex, 5);
    }
    EXPECT_EQ(plain[0], plain[1]);
    EXPECT_EQ(optimised[0], optimised[1]);
    EXPECT_EQ(imageCount(optimised[1]), 6);
}

namespace {

// A plain file as Flipreel's plain save writes it: `frames` page-size
// frames, each whole, a black square moving between two places on white.
QByteArray plainPageFrames(int frames)
{
    const int w = 827, h = 1170;
    QByteArray images[2];
    for (int k = 0; k < 2; ++k) {
        std::vector<uint8_t> indices(size_t(w) * h, 1);
        for (int y = 500; y < 520; ++y)
            std::fill_n(indices.begin() + y * w + 300 + 40 * k, 20, uint8_t(0));
        images[k] = QByteArray::fromHex("21f904" "00" "0a00" "00" "00") + hostilegifs::descriptor(0, 0, w, h);
        GifLzwEncode(images[k], h, w, 1, indices.data(), false);
    }
    QByteArray gif = hostilegifs::header(w, h);
    for (int i = 0; i < frames; ++i)
        gif += images[i % 2];
    return gif + char(0x3B);
}

} // namespace

// The optimiser holds a few frames at a time: any animation the designer can
// build is optimised, here 240 page-size frames, at a cost that grows with
// the frames alone.
TEST(GifOptimizer, ALongAnimationOfPageFramesIsOptimised)
{
    int64_t work[2] = {};
    for (const int frames : {60, 240}) {
        SCOPED_TRACE(frames);
        const QByteArray plain = plainPageFrames(frames);
        QByteArray optimised;
        GifResult error;
        ASSERT_TRUE(GifOptimize(plain, optimised, &error)) << error;
        work[frames / 240] = error.readWork;
        EXPECT_EQ(imageCount(optimised), frames);
        EXPECT_LT(optimised.size(), plain.size() / 10);
        GifFrameParams last;
        readGif(optimised, frames - 1, &last);
        EXPECT_EQ(last.ImageWidth, 60); // the two squares' places
        EXPECT_EQ(last.ImageHeight, 20);
        GifImageIO io;
        io.params.GifImageIndex = frames - 1;
        QBuffer buffer;
        buffer.setData(optimised);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(io.GifStreamLoad(buffer));
        EXPECT_EQ(io.picture.pixel(345, 510), GifColor()); // the last frame's square
        EXPECT_EQ(io.picture.pixel(305, 510), GifColor(255, 255, 255));
    }
    EXPECT_LE(work[1], 4 * work[0] + work[0] / 10);
}
