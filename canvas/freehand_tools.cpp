/*
 * Loads and recolours the 32 × 32 stamp pictures, counts non-white pixels, whitens one colour in a
 * band of rows, and finds the highest zoom level that fits a byte budget. Each routine works
 * straight on the QImage of a TBitmap, reading each row through its scan line as QRgb values. The
 * stamp loader registers the resource file itself before each load, so callers need no setup.
 */
#include "canvas/freehand.h"

#include <QFile>
#include <QImage>
#include <algorithm>

// Q_INIT_RESOURCE must be called outside any namespace, so this wrapper stands outside namespace
// canvas and LoadStampResource calls it.
static void initStampResources()
{
    Q_INIT_RESOURCE(stamps);
}

namespace canvas {

bool LoadStampResource(const QString& name, TBitmap& into)
{
    initStampResources();
    // Empty names and names holding '/' are refused, so a name can only pick a file lying directly
    // under :/stamps.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    QImage image(QStringLiteral(":/stamps/%1.bmp").arg(name));
    if (image.isNull())
        return false;
    // A picture of any other size is cut to the 32 × 32 square at its top-left corner, so every
    // stamp is the same size.
    if (image.size() != QSize(StampSize, StampSize))
        image = image.copy(0, 0, StampSize, StampSize);
    into.setImage(image);
    return true;
}

void RecolourStamp(TBitmap& stamp, TColor colour)
{
    QImage& image = stamp.image();
    // White pixels stay as the stamp's background; every other pixel takes this one colour,
    // whatever shade it had.
    const QRgb target = toQRgb(ColorToRGB(colour));
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (!isWhitePixel(row[x]))
                row[x] = target;
    }
}

int CountNonWhite(const TBitmap& picture)
{
    const QImage& image = picture.image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        count += int(std::count_if(row, row + image.width(), [](QRgb p) { return !isWhitePixel(p); }));
    }
    return count;
}

int EraseColourInBand(TBitmap& picture, TColor colour, int top, int bottom, int columns)
{
    QImage& image = picture.image();
    if (image.isNull() || (colour & 0xFF000000u) != 0)
        return 0; // no colour (a read outside the page) matches no pixel
    const QRgb match = toQRgb(colour);
    // The band reaches 5 rows above top and 4 below bottom, clipped to the picture: top 100 and
    // bottom 200 give rows 95 to 204, and top 0 with bottom 650 on a 650-row picture gives rows 0
    // to 649.
    const int y0 = std::max(0, top - 5);
    const int y1 = std::min(image.height() - 1, bottom + 4);
    const int x1 = std::min(image.width(), columns);
    int erased = 0;
    for (int y = y0; y <= y1; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < x1; ++x) {
            // The pixel's alpha byte is set before comparing, so a pixel matches on its RGB alone.
            if ((row[x] | 0xFF000000u) == match) {
                row[x] = WhitePixel;
                ++erased;
            }
        }
    }
    return erased;
}

int MaxZoomLevelFor(int width, int height, qint64 budget)
{
    // A zero or negative side counts as 1, so the product is never zero or negative.
    const qint64 pixels = qint64(std::max(width, 1)) * qint64(std::max(height, 1));
    int level = 1;
    // A level z needs 16 × pixels × z² bytes (four layers of 4 bytes). A 620 × 650 page fits at
    // level 4 (about 103 million bytes), while a 4000 × 3000 page fits at 2 (768 million) but not
    // at 3 (1728 million), against a budget of 1073741824.
    for (int z = 2; z <= 4; ++z)
        if (4 * 4 * pixels * z * z <= budget)
            level = z;
    return level;
}

} // namespace canvas
