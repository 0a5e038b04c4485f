// The complete extraction and the light step of the colour modification.
#include "canvas/colour_modification.h"

#include <algorithm>
#include <vector>

namespace canvas {

namespace {
constexpr QRgb RgbMask = 0xFFFFFFu;
// Columns searched together for the next colour to add.
constexpr int ColumnStrip = 64;
// Columns read together when looking for a colour not yet known.
constexpr int ColumnBand = 4 * ColumnStrip;
// How many rows ahead of the one read the search asks for the next ones.
constexpr int PrefetchRows = 4;
// Whether the n pixels hold nothing but white, black and `colour`, alpha
// left out (a loop without branches, which the compiler vectorises).
bool onlyWhiteBlackOr(QRgb colour, const QRgb* pixels, int n)
{
    auto other = [colour](QRgb p) {
        p &= RgbMask;
        return unsigned(p != RgbMask) & unsigned(p != 0) & unsigned(p != colour);
    };
    // Whole groups of a fixed size, which the compiler turns into vector
    // instructions, then the rest.
    constexpr int Group = 16;
    int i = 0;
    for (; i + Group <= n; i += Group) {
        unsigned found = 0;
        for (int k = 0; k < Group; ++k)
            found |= other(pixels[i + k]);
        if (found)
            return false;
    }
    unsigned found = 0;
    for (; i < n; ++i)
        found |= other(pixels[i]);
    return found == 0;
}

} // namespace

bool ColourMemoView::contains(TColor c) const
{
    for (int i = 0; i <= capacity; ++i)
        if (RGB(red[i] & 0xFF, green[i] & 0xFF, blue[i] & 0xFF) == c)
            return true;
    return false;
}

void ColourMemoView::add(TColor c)
{
    const int n = ++*count;
    red[n] = GetRValue(c);
    green[n] = GetGValue(c);
    blue[n] = GetBValue(c);
}

bool extractColours(const QImage& page, int width, int height, ColourMemoView memo,
                    const std::function<void(int)>& columnDone)
{
    width = std::min(width, page.width());
    height = std::min(height, page.height());
    constexpr int First = 10;
    if (width <= First || height <= First)
        return true;
    std::vector<const QRgb*> rows(size_t(height), nullptr);
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    // The colours already looked at: what is in the memo, white and black.
    std::vector<QRgb> known;
    auto refreshKnown = [&] {
        known.assign({RgbMask, 0u});
        for (int i = 0; i <= memo.capacity; ++i)
            known.push_back(toQRgb(RGB(memo.red[i] & 0xFF, memo.green[i] & 0xFF, memo.blue[i] & 0xFF)) & RgbMask);
    };
    refreshKnown();
    // Neighbouring pixels mostly share their colour: the last one found
    // known is tried first.
    QRgb lastKnown = RgbMask;
    auto isKnown = [&](QRgb p) {
        p &= RgbMask;
        if (p == RgbMask || p == 0 || p == lastKnown)
            return true;
        if (std::find(known.begin() + 2, known.end(), p) == known.end())
            return false;
        lastKnown = p;
        return true;
    };
    auto reportColumns = [&](int x0, int n) {
        if (columnDone)
            for (int x = x0; x < x0 + n; ++x)
                columnDone(x);
    };
    // The first pixel the walk would add among columns x0 + from to
    // x0 + to - 1: the walk meets colours column by column, so it is the one
    // of the leftmost column holding a pixel not known, the topmost in that
    // column, which rows read in order tell as well. Most rows hold only
    // white, black and the last colour found known, which a plain pass over
    // the row tells. Its column and row, the column `to` when every pixel is
    // known.
    struct Position {
        int column, row;
    };
    auto firstUnknown = [&](int x0, int from, int to) {
        Position first{to, 0};
        for (int y = First; y < height && first.column > from; ++y) {
            const QRgb* line = rows[size_t(y)] + x0;
            // Rows lie far apart: the ones read next are asked for ahead.
            if (y + PrefetchRows < height) {
                const char* ahead = reinterpret_cast<const char*>(rows[size_t(y + PrefetchRows)] + x0 + from);
                for (int b = 0; b < (first.column - from) * 4; b += 64)
                    __builtin_prefetch(ahead + b);
            }
            if (onlyWhiteBlackOr(lastKnown, line + from, first.column - from))
                continue;
            for (int i = from; i < first.column; ++i)
                if (!isKnown(line[i])) {
                    first = {i, y};
                    break;
                }
        }
        return first;
    };
    // The walk proper over a strip of n columns that may hold a colour to
    // add: the first such pixel's colour is added and the search starts
    // again from its column, until none is left.
    auto walkStrip = [&](int x0, int n) {
        int walked = 0;
        for (;;) {
            const Position next = firstUnknown(x0, walked, n);
            reportColumns(x0 + walked, next.column - walked);
            if (next.column == n)
                return true;
            if (*memo.count >= memo.capacity)
                return false;
            memo.add(fromQRgb(rows[size_t(next.row)][x0 + next.column] & RgbMask));
            refreshKnown();
            walked = next.column;
        }
    };
    // Most of a drawing holds no new colour: wide bands whose colours are
    // all known are passed over row by row, at the speed of reading them;
    // only the narrow strips of a band that holds a new colour are walked
    // column by column.
    for (int band = First; band < width; band += ColumnBand) {
        const int bandEnd = std::min(width, band + ColumnBand);
        if (firstUnknown(band, 0, bandEnd - band).column == bandEnd - band) {
            reportColumns(band, bandEnd - band);
            continue;
        }
        for (int x0 = band; x0 < bandEnd; x0 += ColumnStrip)
            if (!walkStrip(x0, std::min(bandEnd, x0 + ColumnStrip) - x0))
                return false;
    }
    return true;
}

int32_t lightStep(int32_t rgb[3], int position, int32_t reference)
{
    const int32_t sum = rgb[0] + rgb[1] + rgb[2];
    if (position * (sum + 30) > reference) {
        for (int i = 0; i < 3; ++i)
            if (rgb[i] + 10 <= 255)
                rgb[i] += 10;
    } else {
        for (int i = 0; i < 3; ++i)
            if (rgb[i] > 9)
                rgb[i] -= 10;
    }
    return (rgb[0] + rgb[1] + rgb[2]) * position;
}

int32_t lightChannelAfter(const int32_t rgb[3], int32_t channel)
{
    if (rgb[1] < rgb[0])
        channel = 2;
    if (rgb[2] < rgb[1])
        channel = 3;
    if (rgb[0] < rgb[2])
        channel = 1;
    return channel;
}

QImage pickedPointMarker()
{
    QImage marker(16, 16, QImage::Format_RGB32);
    // The bottom-left pixel's colour is left out when the marker is drawn.
    marker.fill(QColor(0, 255, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15;
            const int dy = 2 * y - 15;
            const int d = dx * dx + dy * dy;
            if (d <= 9 * 4)
                marker.setPixel(x, y, qRgb(255, 255, 255));
            else if (d <= 14 * 14)
                marker.setPixel(x, y, qRgb(255, 0, 0));
        }
    return marker;
}

} // namespace canvas
