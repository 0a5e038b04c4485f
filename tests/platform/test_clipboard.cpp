/*
 * Checks the platform clipboard helpers against the application clipboard: a picture put there
 * comes back pixel for pixel as Format_RGB32, clearing it or putting a null image leaves no
 * bitmap, text set through Qt reads as no bitmap, and a transparent image set through Qt arrives
 * over white. dibSizes is checked for a header and pixel size. The tests share one clipboard, and
 * each test that writes to it leaves it empty.
 */
#include "platform/bitmap.h"
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

QImage sample()
{
    // Channels x * 6, y * 11 and (x + y) * 3 peak at 216, 220 and 168 on this 37 x 21 image, so
    // nothing clips and neighbouring pixels differ.
    QImage image(37, 21, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 11, (x + y) * 3));
    return image;
}

} // namespace

TEST(Clipboard, BitmapRoundTripAndClear)
{
    platform::clearClipboard();
    EXPECT_FALSE(platform::clipboardHasBitmap());
    EXPECT_TRUE(platform::clipboardBitmap().isNull());

    platform::setClipboardBitmap(sample());
    ASSERT_TRUE(platform::clipboardHasBitmap());
    const QImage back = platform::clipboardBitmap();
    ASSERT_EQ(back.format(), QImage::Format_RGB32);
    EXPECT_EQ(back, sample());

    // Putting a new picture replaces the old one.
    TBitmap white(5, 4);
    // A TBitmap is accepted here too; its white fill is expected to arrive.
    platform::setClipboardBitmap(white);
    EXPECT_EQ(platform::clipboardBitmap().size(), QSize(5, 4));
    EXPECT_EQ(platform::clipboardBitmap().pixel(2, 2), qRgb(255, 255, 255));

    platform::clearClipboard();
    EXPECT_FALSE(platform::clipboardHasBitmap());
    EXPECT_TRUE(platform::clipboardBitmap().isNull());

    // An empty picture empties the clipboard.
    platform::setClipboardBitmap(sample());
    platform::setClipboardBitmap(QImage());
    EXPECT_FALSE(platform::clipboardHasBitmap());
}

TEST(Clipboard, TextIsNotABitmap)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Bouton nacre"));
    EXPECT_FALSE(platform::clipboardHasBitmap());
    EXPECT_TRUE(platform::clipboardBitmap().isNull());
    platform::clearClipboard();
}

TEST(Clipboard, TransparentPicturesArriveOverWhite)
{
    QImage argb(4, 4, QImage::Format_ARGB32);
    argb.fill(Qt::transparent);
    argb.setPixel(1, 1, qRgba(0, 0, 255, 255));
    QGuiApplication::clipboard()->setImage(argb);
    const QImage back = platform::clipboardBitmap();
    ASSERT_EQ(back.format(), QImage::Format_RGB32);
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(1, 1), qRgb(0, 0, 255));
    platform::clearClipboard();
}

TEST(Clipboard, DibSizesOfABitmap)
{
    const platform::DibSizes sizes = platform::dibSizes(QImage(400, 300, QImage::Format_RGB32));
    // A 40-byte header, and 400 * 300 pixels at 4 bytes each give 480000 bytes.
    EXPECT_EQ(sizes.headerSize, 40);
    EXPECT_EQ(sizes.imageSize, 400 * 300 * 4);
    EXPECT_EQ(sizes.width, 400);
    EXPECT_EQ(sizes.height, 300);
    // A null image gives zero sizes.
    const platform::DibSizes none = platform::dibSizes(QImage());
    EXPECT_EQ(none.headerSize, 0);
    EXPECT_EQ(none.width, 0);
}
