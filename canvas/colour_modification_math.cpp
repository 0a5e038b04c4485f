// The complete extraction and the light step of the colour modification.
#include "canvas/colour_modification.h"

#include <algorithm>
#include <vector>

namespace canvas {

namespace {
constexpr QRgb RgbMask = 0xFFFFFFu;
// Columns laid out together for the walk column by column.
constexpr int ColumnStrip = 64;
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
    // The walk goes column by column: a strip of columns is first laid out
    // column after column in a small buffer, which is then read in order.
    const int rowsWalked = height - First;
    std::vector<QRgb> strip(size_t(ColumnStrip) * size_t(rowsWalked));
    for (int x0 = First; x0 < width; x0 += ColumnStrip) {
        const int n = std::min(width, x0 + ColumnStrip) - x0;
        for (int y = First; y < height; ++y) {
            const QRgb* line = rows[size_t(y)] + x0;
            QRgb* to = strip.data() + (y - First);
            for (int i = 0; i < n; ++i)
                to[size_t(i) * size_t(rowsWalked)] = line[i];
        }
        for (int i = 0; i < n; ++i) {
            const QRgb* column = strip.data() + size_t(i) * size_t(rowsWalked);
            for (int r = 0; r < rowsWalked; ++r) {
                const QRgb p = column[r] & RgbMask;
                if (isKnown(p))
                    continue;
                if (*memo.count >= memo.capacity)
                    return false;
                memo.add(fromQRgb(p));
                refreshKnown();
            }
            if (columnDone)
                columnDone(x0 + i);
        }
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
