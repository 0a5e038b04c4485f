// Round trip of a real-size animation: sixty 827 x 1170 colour frames.

#include "animbuilder/gif/giffilter.h"
#include "gif_test_util.h"
#include "gif_samples.h"
#include "support/test_support.h"

#include <QLinearGradient>
#include <QPainter>

using namespace giftest;

namespace {

using gifsamples::drawFrame;

// Mean absolute difference per channel sample: sumOverChannels adds |d| over all pixels and
// channels, and the sum is divided by the 3 × width × height samples, with the size taken from a.
double meanChannelError(const GifPicture& a, const GifPicture& b)
{
    return gifsamples::sumOverChannels(a, b, [](double d) { return std::abs(d); }) / (3.0 * a.width * a.height);
}

} // namespace

TEST(GifRoundTrip, SixtyPageFramesComposeBackPlainAndOptimised)
{
    qztest::TempHome home;
    std::vector<GifFrame> frames(60);
    for (int i = 0; i < 60; ++i) {
        frames[size_t(i)].picture = GifPicture::fromImage(drawFrame(i));
        frames[size_t(i)].params.GifDelayTime = 10;
    }
    ASSERT_TRUE(GifFileSaveAllFrames(home.file("plain.gif"), frames, false));
    ASSERT_TRUE(GifOptimizeFile(home.file("plain.gif"), home.file("opt.gif")));
    // The optimised file must be strictly smaller than the plain file it was made from.
    EXPECT_LT(QFileInfo(home.file("opt.gif")).size(), QFileInfo(home.file("plain.gif")).size());

    std::vector<GifFrame> plain, opt;
    GifResult error;
    ASSERT_TRUE(GifFileLoadAllFrames(home.file("plain.gif"), plain, -1, false, {}, &error)) << error;
    ASSERT_TRUE(GifFileLoadAllFrames(home.file("opt.gif"), opt, -1, false, {}, &error)) << error;
    ASSERT_EQ(plain.size(), 60u);
    ASSERT_EQ(opt.size(), 60u);
    for (size_t i = 0; i < 60; ++i) {
        ASSERT_EQ(opt[i].picture.width(), 827);
        ASSERT_EQ(opt[i].picture.height(), 1170);
        // Saving quantises each frame, so the plain read-back may differ from the source; a mean
        // error below 4 per channel sample is accepted.
        EXPECT_LT(meanChannelError(*plain[i].picture.whole(), *frames[i].picture.whole()), 4.0) << i;
        // The optimiser only cuts rectangles of pictures that already hold at most 256 colours: no further loss.
        EXPECT_EQ(maxChannelError(*plain[i].picture.whole(), *opt[i].picture.whole()), 0) << i;
        // The GifDelayTime of 10 written for every frame is read back as a DisplayDelay ten times
        // larger.
        EXPECT_EQ(opt[i].DisplayDelay, 100);
    }
}
