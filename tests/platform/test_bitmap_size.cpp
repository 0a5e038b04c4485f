// New sizes of a bitmap, including the nonsense ones a damaged file can ask
// for.

#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <climits>

TEST(BitmapSize, GrowingKeepsPixelsAndNonPositiveSidesLeaveAnEmptyBitmap)
{
    const struct {
        int width, height;
        int expectWidth, expectHeight;
    } cases[] = {
        {12, 9, 12, 9}, {4, 3, 4, 3}, {0, 0, 0, 0}, {0, 5, 0, 0}, {5, 0, 0, 0},
        {-5, -5, 0, 0}, {-5, 10, 0, 0}, {10, -5, 0, 0}, {INT_MIN, 3, 0, 0},
    };
    for (const auto& c : cases) {
        TBitmap bitmap(6, 4);
        bitmap.Canvas().Pixels(1, 1) = clRed;
        bitmap.SetSize(c.width, c.height);
        EXPECT_EQ(bitmap.Width(), c.expectWidth) << c.width << " x " << c.height;
        EXPECT_EQ(bitmap.Height(), c.expectHeight) << c.width << " x " << c.height;
        if (c.expectWidth > 0) {
            EXPECT_EQ(TColor(bitmap.Canvas().Pixels(1, 1)), clRed);
            // A grown area is white.
            EXPECT_EQ(TColor(bitmap.Canvas().Pixels(c.expectWidth - 1, c.expectHeight - 1)), clWhite);
        } else {
            EXPECT_TRUE(bitmap.Empty());
            // Drawing on the empty bitmap changes nothing and does not fail.
            bitmap.Canvas().FillRect(Rect(0, 0, 10, 10));
            EXPECT_TRUE(bitmap.Empty());
        }
        // And it can grow again from there.
        bitmap.SetSize(3, 2);
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Height(), 2);
    }
}
