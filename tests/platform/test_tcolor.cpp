#include "platform/tcolor.h"
#include <gtest/gtest.h>

TEST(TColor, RedIsTheLowByte)
{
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
