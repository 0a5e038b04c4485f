// The grey scale, the clean-up to the outline colour and the outline
// points of the rebuilt drawing.
#include "canvas/colour_filters.h"

#include <algorithm>
#include <array>

namespace canvas {

namespace {

// Masks off the alpha byte, so colours compare on red, green and blue only.
constexpr QRgb ColourBits = 0xFFFFFFu;

} // namespace

// Writes each scanline as QRgb words, so the page must be a 32-bit format. The table has 766
// entries because the largest sum is 3 × 255 = 765. For example, (200, 100, 30) sums to 330 and
// gives grey 110. qRgb makes every result opaque.
void greyScale(QImage& page, const std::function<void()>& rowDone)
{
    // The grey pixel of every sum of the three components.
    static const auto greys = [] {
        std::array<QRgb, 766> table{};
        for (int sum = 0; sum < 766; ++sum)
            table[size_t(sum)] = qRgb(sum / 3, sum / 3, sum / 3);
        return table;
    }();
    const int w = page.width();
    for (int y = 0; y < page.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            line[x] = greys[size_t(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF))];
        }
        if (rowDone)
            rowDone();
    }
}

// The width and height are first cut to the picture's size. Before any sample, top and left stand
// at the height and width. So with no sample, the clean-up loop covers no row and the page is
// unchanged.
CleanAllResult cleanAllButOutline(QImage& page, int width, int height, const std::function<int()>& step,
                                  const std::function<void(int)>& columnsDone)
{
    CleanAllResult r;
    width = std::min(width, page.width());
    height = std::min(height, page.height());
    // With no step function the step is 1. Any answer is clamped to 1..9, and the step is asked
    // again after every row and column moved.
    auto nextStep = [&] { return std::clamp(step ? step() : 1, 1, 9); };
    r.top = height;
    r.left = width;
    int samples = 0;
    // Each sampled row stops at its first non-white pixel. The first sample fixes the colour and
    // the top row. Only the later samples lower left, so with exactly one sample left stays at the
    // width and no pixel changes.
    for (int y = 5; y < height; y += nextStep()) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 5; x < width; x += nextStep()) {
            if (isWhitePixel(line[x]))
                continue;
            if (samples == 0) {
                r.sampled = true;
                r.outline = fromQRgb(line[x]);
                r.top = y;
            } else {
                r.left = std::min(r.left, x);
            }
            ++samples;
            break;
        }
    }
    const QRgb outline = toQRgb(r.outline) & ColourBits;
    const QRgb white = toQRgb(clWhite);
    // Row after row, for speed; the progress counts the columns in the
    // share of the rows done.
    const int columns = std::max(0, width - r.left);
    // At least 1, which keeps the division below from dividing by zero when the top is the last
    // row.
    const int rows = std::max(1, height - r.top);
    int reported = 0;
    for (int y = r.top; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = r.left; x < width; ++x)
            if (!isWhitePixel(line[x]) && (line[x] & ColourBits) != outline)
                line[x] = white;
        // The product is taken in 64 bits. For example, 600 columns and 400 rows give due 300
        // after 200 rows. Only the difference from the last report is passed on, so the reports
        // add up to exactly the column count at the last row.
        const int due = int(qint64(columns) * (y - r.top + 1) / rows);
        if (columnsDone && due > reported) {
            columnsDone(due - reported);
            reported = due;
        }
    }
    return r;
}

// Clears indexes 0 to OutlinePointLimit of the column and row tables, which must be at least that
// long; colours are not cleared. Points go to indexes 1 to k. Only a pixel of the starting
// reference, black, can be the first point, so a drawing with no black pixel gives 0.
int collectOutlinePoints(const QImage& page, const OutlineScan& scan, OutlineSamples& samples, TColor& reference,
                         const std::function<void()>& pointTaken)
{
    std::fill(samples.Column.begin(), samples.Column.begin() + OutlinePointLimit + 1, 0);
    std::fill(samples.Row.begin(), samples.Row.begin() + OutlinePointLimit + 1, 0);
    int k = 0;
    reference = clBlack;
    // One point; false when the collection is full.
    auto visit = [&](QRgb p, int x, int y, bool leftPass, bool& rowDone) {
        if (isWhitePixel(p))
            return true;
        if (leftPass && k == 1)
            reference = fromQRgb(p);
        if (k > OutlinePointLimit - 1)
            return false;
        if ((p & ColourBits) != (toQRgb(reference) & ColourBits))
            return true;
        ++k;
        samples.Column[k] = x;
        samples.Row[k] = y;
        if (leftPass)
            samples.Colour[k] = int32_t(p & ColourBits);
        if (pointTaken)
            pointTaken();
        rowDone = !scan.everyPixel;
        return true;
    };
    // Rows outside the picture hold nothing to collect; columns are kept
    // within it.
    auto row = [&](int y) -> const QRgb* {
        // The scan starts 5 rows above the top, so rows below 0 or past the picture yield null and
        // are skipped.
        return y < 0 || y >= page.height() ? nullptr : reinterpret_cast<const QRgb*>(page.constScanLine(y));
    };
    const int lastColumn = page.width() - 1;
    for (int y = scan.top - 5; y < scan.bottom + 5; ++y) {
        const QRgb* line = row(y);
        if (!line)
            continue;
        bool rowDone = false;
        const int end = std::min(scan.middle, lastColumn + 1);
        for (int x = 5; x < end && !rowDone; ++x)
            if (!isWhitePixel(line[x]) && !visit(line[x], x, y, true, rowDone))
                return k;
    }
    for (int y = scan.top - 5; y < scan.bottom + 5; ++y) {
        const QRgb* line = row(y);
        if (!line)
            continue;
        bool rowDone = false;
        // The right pass starts at column width − 5, kept inside the picture, and stops just above
        // the middle.
        for (int x = std::min(scan.width - 5, lastColumn); x > scan.middle && !rowDone; --x)
            if (!isWhitePixel(line[x]) && !visit(line[x], x, y, false, rowDone))
                return k;
    }
    return k;
}

// Writes only inside the picture. Entries whose column or row is 0, as cleared entries are, are
// not drawn. At most two diagonal pairs are added: thickness 3 gives (x±1, y+1) and (x±2, y+2),
// and thickness 1 gives the point alone.
void drawOutlinePoints(QImage& page, const OutlineSamples& samples, int count, int thickness, TColor colour)
{
    const QRgb value = toQRgb(colour);
    auto set = [&](int x, int y) {
        if (page.valid(x, y))
            reinterpret_cast<QRgb*>(page.scanLine(y))[x] = value;
    };
    count = std::min(count, OutlinePointLimit);
    for (int i = 1; i <= count; ++i) {
        const int x = samples.Column[i];
        const int y = samples.Row[i];
        if (x == 0 || y == 0)
            continue;
        set(x, y);
        for (int d = 1; d < thickness && d <= 2; ++d) {
            set(x + d, y + d);
            set(x - d, y + d);
        }
    }
}

} // namespace canvas
