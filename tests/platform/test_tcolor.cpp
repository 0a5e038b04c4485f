/*
 * TColor packs red in the low byte and blue in the third, while QRgb holds red above green and
 * blue, so conversions to and from Qt swap red and blue. System colour codes resolve through
 * ColorToRGB to fixed RGB values, and plain colours pass through unchanged. The streamed row
 * overlay is checked pixel by pixel against the plain row overlay.
 */
#include "platform/tcolor.h"
#include <gtest/gtest.h>

#include <vector>

TEST(TColor, RedIsTheLowByte)
{
    // 0x12 lands in the low byte and 0x56 in the third, giving 0x563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(GetRValue(0x563412u), 0x12);
    EXPECT_EQ(GetGValue(0x563412u), 0x34);
    EXPECT_EQ(GetBValue(0x563412u), 0x56);
    EXPECT_EQ(clRed, RGB(255, 0, 0));
    EXPECT_EQ(clYellow, 0x00FFFFu);
    EXPECT_EQ(clFuchsia, 0xFF00FFu);
}

TEST(TColor, QtConversionsSwapRedAndBlue)
{
    // Converting to Qt sets alpha to 0xFF; converting back ignores alpha, as the next line but one
    // shows.
    EXPECT_EQ(toQRgb(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(fromQRgb(0xFF123456u), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(fromQRgb(0x00123456u), RGB(0x12, 0x34, 0x56)) << "alpha is dropped";
    const QColor q = toQColor(RGB(10, 20, 30));
    EXPECT_EQ(q.red(), 10);
    EXPECT_EQ(q.green(), 20);
    EXPECT_EQ(q.blue(), 30);
    EXPECT_EQ(fromQColor(QColor(200, 100, 50)), RGB(200, 100, 50));
    for (TColor c : {clBlack, clWhite, clNavy, TColor(0xF1F1F1), TColor(0xABCDEF)})
        EXPECT_EQ(fromQRgb(toQRgb(c)), c);
}

TEST(TColor, ColorToRGBResolvesSystemColours)
{
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(ColorToRGB(0x8000001D), RGB(0x33, 0x99, 0xFF)) << "menu highlight";
    EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(toQColor(clWindowText), QColor(0, 0, 0));
}

// The streamed overlay gives the row overlay's pixels whatever the row's
// alignment and length (the parts before and after the four-pixel runs).
TEST(TColor, StreamedOverlayMatchesTheRowOverlay)
{
    std::vector<QRgb> drawing(64), under(64);
    for (int i = 0; i < 64; ++i) {
        // Indices cycle through three kinds: white with zero alpha, WhitePixel, and a non-white
        // colour, so every run of four mixes skipped and copied pixels.
        drawing[size_t(i)] = i % 3 == 0 ? 0x00FFFFFFu : (i % 3 == 1 ? WhitePixel : 0x12345600u + QRgb(i));
        under[size_t(i)] = 0xFF000000u | QRgb(i * 0x010203);
    }
    for (int offset = 0; offset < 4; ++offset)
        for (int width : {0, 1, 3, 4, 7, 17, 60 - offset}) {
            std::vector<QRgb> expected(64, 0u), streamed(64, 0u);
            overlayNonWhiteRow(drawing.data() + offset, under.data() + offset, expected.data() + offset, width);
            overlayNonWhiteRowStreamed(drawing.data() + offset, under.data() + offset, streamed.data() + offset, width);
            EXPECT_EQ(streamed, expected) << "offset " << offset << ", width " << width;
            const size_t first = size_t(offset);
            if (width > 0) {
                // Offset 0 starts on a zero-alpha white, which counts as white and shows under[0];
                // offset 2 starts on 0x12345602, written as 0xFF345602.
                EXPECT_EQ(expected[first], offset % 3 != 2 ? under[first] : (drawing[first] | 0xFF000000u));
            }
        }
}
