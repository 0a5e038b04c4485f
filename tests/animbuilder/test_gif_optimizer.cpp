// GIF optimiser.

#include "animbuilder/gif/giffilter.h"
#include "gif_test_util.h"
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
    QString error;
    std::vector<GifFrame> full, opt;
    ASSERT_TRUE(GifFileLoadAllFrames(home.file("full.gif"), full, -1, false, {}, &error));
    ASSERT_TRUE(GifFileLoadAllFrames(home.file("opt.gif"), opt, -1, false, {}, &error));
    ASSERT_EQ(opt.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(maxChannelError(full[i].picture, opt[i].picture), 0) << i;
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
    ASSERT_EQ(opt[1].picture.mask.size(), size_t(900));
    EXPECT_EQ(opt[1].picture.mask[size_t(20) * 30 + 20], 0);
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
        QString error;
        EXPECT_FALSE(GifOptimizeFile(home.file(source), home.file("x.gif"), &error)) << source;
        EXPECT_FALSE(error.isEmpty()) << source;
    }
    EXPECT_FALSE(QFileInfo::exists(home.file("x.gif")));
}
