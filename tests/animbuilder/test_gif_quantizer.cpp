// Colour quantizer.

#include "animbuilder/gif/neurquant.h"
#include "animbuilder/gif/neurquant_network.h"
#include "gif_test_util.h"
#include "gif_samples.h"

using namespace giftest;

namespace {

using gifsamples::meanMappingError;

} // namespace

// Row 0 holds b at x 0 and 1 and a from x 2, row 1 holds c, so a scan in row order meets b, a, c
// in that order; the palette is still filled out to n = 256 entries although only three are used.
TEST(GifQuantizer, ExactPaletteKeepsFirstMetOrderAndAnswersMinusOneForMissingColours)
{
    const GifColor a(200, 0, 0), b(0, 200, 0), c(0, 0, 200);
    const GifPicture pic = drawPicture(5, 2, [&](int x, int y) { return y ? c : (x < 2 ? b : a); });
    std::vector<GifColor> palette;
    TIEQuantizer q(pic, 256, palette);
    ASSERT_TRUE(q.hasExactPalette());
    EXPECT_EQ(q.colorCount(), 3);
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[0], b);
    EXPECT_EQ(palette[1], a);
    EXPECT_EQ(palette[2], c);
    EXPECT_EQ(q.ColorIndex(b), 0);
    EXPECT_EQ(q.ColorIndex(a), 1);
    EXPECT_EQ(q.ColorIndex(c), 2);
    EXPECT_EQ(q.ColorIndex(GifColor(1, 2, 3)), -1);
}

TEST(GifQuantizer, ExactPaletteStopsAboveNColours)
{
    // Exactly 256 distinct colours fit n = 256 exactly; one more runs a method.
    const GifPicture fits = drawPicture(16, 16, [](int x, int y) { return GifColor(uint8_t(x * 16), uint8_t(y * 16), 7); });
    std::vector<GifColor> palette;
    TIEQuantizer exact(fits, 256, palette);
    EXPECT_TRUE(exact.hasExactPalette());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(exact.ColorIndex(fits.pixel(x, y)), y * 16 + x);
    // With n = 255 one colour has no place, so the exact palette is given up for method 0, and the
    // palette gets exactly n entries.
    TIEQuantizer over(fits, 255, palette);
    EXPECT_FALSE(over.hasExactPalette());
    EXPECT_EQ(over.method(), 0);
    EXPECT_EQ(palette.size(), 255u);
}

TEST(GifQuantizer, GreyPictureGivesRamp)
{
    // v = x*8 + y with x below 32 and y below 8 takes every value 0..255 exactly once, so the
    // picture holds the full grey ramp.
    const GifPicture grey = drawPicture(32, 8, [](int x, int y) { auto v = uint8_t(x * 8 + y); return GifColor(v, v, v); });
    std::vector<GifColor> palette;
    TIEQuantizer q(grey, 256, palette);
    EXPECT_TRUE(q.isGrey());
    for (int v = 0; v < 256; ++v) {
        ASSERT_EQ(palette[size_t(v)], GifColor(uint8_t(v), uint8_t(v), uint8_t(v)));
        ASSERT_EQ(q.ColorIndex(GifColor(uint8_t(v), uint8_t(v), uint8_t(v))), v);
    }
    // With 16 entries the ramp steps by 16 rather than 1.
    TIEQuantizer q16(grey, 16, palette);
    EXPECT_EQ(palette[1], GifColor(16, 16, 16));
    EXPECT_EQ(q16.ColorIndex(GifColor(40, 40, 40)), 2);
}

TEST(GifQuantizer, BoxSplitGivesAtMostNEntriesOnTheFiveBitGrid)
{
    const GifPicture pic = colourfulPicture(120, 90);
    // Each n here is below the picture's colour count and is answered with method 1, the box
    // split.
    for (const int n : {4, 16, 64, 127}) {
        std::vector<GifColor> palette;
        TIEQuantizer q(pic, n, palette);
        ASSERT_EQ(q.method(), 1) << n;
        ASSERT_EQ(int(palette.size()), n);
        for (const GifColor& c : palette) {
            // Each channel a multiple of 8 puts the entry on a grid of 32 levels a channel.
            EXPECT_EQ(c.r % 8, 0);
            EXPECT_EQ(c.g % 8, 0);
            EXPECT_EQ(c.b % 8, 0);
        }
        int top = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                top = std::max(top, q.ColorIndex(pic.pixel(x, y)));
        // The highest index of any pixel must stay below n, so no pixel maps to an entry past the
        // palette.
        EXPECT_LT(top, n);
    }
    // More boxes, smaller error.
    EXPECT_LT(meanMappingError(pic, 64), meanMappingError(pic, 8));
}

TEST(GifQuantizer, NeuQuantLearnsSmallAndLargePictures)
{
    // Under 2000 pixels every pixel is learned; above, one in s.
    for (const auto& [w, h] : {std::pair{40, 40}, std::pair{400, 300}}) {
        const GifPicture pic = colourfulPicture(w, h, 0, 9);
        std::vector<GifColor> palette;
        TIEQuantizer q(pic, 255, palette);
        ASSERT_EQ(q.method(), 0);
        ASSERT_EQ(palette.size(), 255u);
        // A learned palette of 255 beats 16 boxes by far.
        EXPECT_LT(meanMappingError(pic, 255) * 1.5, meanMappingError(pic, 16)) << w;
    }
    const GifPicture pic = colourfulPicture(80, 80);
    std::vector<GifColor> palette;
    // The option forces the box split even where method 0 would be chosen at this size.
    EXPECT_EQ(TIEQuantizer(pic, 256, palette, {.method = 1}).method(), 1);
}

TEST(GifQuantizer, PalettePictureGivesItsOwnEntries)
{
    // A Palette8 picture with three entries asks for four, so its own entries are handed on
    // (method -1) and the fourth stays a default colour.
    GifPicture pic(4, 1, GifPixelFormat::Palette8);
    pic.palette = {GifColor(1, 2, 3), GifColor(4, 5, 6), GifColor(7, 8, 9)};
    std::vector<GifColor> palette;
    TIEQuantizer q(pic, 4, palette);
    EXPECT_EQ(q.method(), -1);
    EXPECT_EQ(palette[1], GifColor(4, 5, 6));
    EXPECT_EQ(palette[3], GifColor());
    EXPECT_EQ(q.ColorIndex(GifColor(7, 8, 9)), 2);
    // A colour found in none of the three entries gets index 3, one past them.
    EXPECT_EQ(q.ColorIndex(GifColor(9, 9, 9)), 3);
}

// The contest over whole vectors of neurons picks the neurons of the plain
// loop and leaves the same frequencies and biases, ties and both bias
// shifts included.
TEST(GifQuantizer, VectorContestMatchesThePlainLoop)
{
    // A fixed seed makes every run draw the same neurons and samples, so a failing sample can be
    // replayed.
    uint32_t seed = 12345;
    auto random = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    // 255 and 13 are multiples of no power-of-two vector width above one, so a leftover tail of
    // neurons is checked beside the full 256.
    for (const int n : {255, 256, 13}) {
        for (const bool unsignedShift : {false, true}) {
            neuquant::LearningNetwork fast(n);
            gifsamples::PlainContest plain(fast);
            // Neurons in a few places only, so that distances tie often.
            for (int i = 0; i < n; ++i) {
                // Each channel takes one of 0, 1024, 2048 or 3072, so many neurons share a place
                // and the contest meets equal distances.
                plain.b[size_t(i)] = fast.b[size_t(i)] = random(4) * 1024;
                plain.g[size_t(i)] = fast.g[size_t(i)] = random(4) * 1024;
                plain.r[size_t(i)] = fast.r[size_t(i)] = random(4) * 1024;
            }
            for (int sample = 0; sample < 3000; ++sample) {
                // b shifts by 0, 16 or 32 off the same grid as r, mixing exact ties with near
                // ones, while g spreads over 4096 values.
                const int b = random(4) * 1024 + (sample % 3) * 16, g = random(4096), r = random(4) * 1024;
                // Both contests change frequencies and biases as they go, so each later sample
                // also checks that the state still matches.
                ASSERT_EQ(neuquant::contest(fast, b, g, r, unsignedShift), plain.contest(b, g, r, unsignedShift))
                    << n << " " << unsignedShift << " " << sample;
            }
            EXPECT_TRUE(std::equal(plain.freq.begin(), plain.freq.end(), fast.freq.begin()));
            EXPECT_TRUE(std::equal(plain.bias.begin(), plain.bias.end(), fast.bias.begin()));
        }
    }
}
