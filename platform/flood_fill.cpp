#include "platform/flood_fill.h"

#include "platform/bitmap.h"
#include "platform/vector_clones.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qzraster {
namespace {

constexpr QRgb kRgbMask = 0x00FFFFFFu;

// A pixel belongs to the area. With a mask, painted pixels are marked so
// that pixels the brush leaves (or paints back) in the key colour are not
// visited twice; without one, painting takes the pixel out of the area.
template <bool Border, bool UseMask>
struct AreaTest {
    QRgb key;
    bool operator()(const QRgb* row, const std::uint8_t* markRow, int x) const
    {
        if constexpr (UseMask) {
            if (markRow[x])
                return false;
        }
        const bool same = (row[x] & kRgbMask) == key;
        return Border ? !same : same;
    }
};

// First x in from..limit-1 whose colour is out of the area (limit when none);
// with Paint, the pixels passed over are painted `colour` on the way: the
// hot loop of a fill, eight pixels at a time, each pixel read and written
// while it is in the cache.
template <bool Border, bool Paint>
QZ_PIXEL_LOOP int colourRunEnd(QRgb* row, int from, int limit, QRgb key, QRgb colour)
{
    int x = from;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(int(kRgbMask));
    const __m128i k = _mm_set1_epi32(int(key));
    const __m128i c = _mm_set1_epi32(int(colour));
    for (; x + 8 <= limit; x += 8) {
        __m128i* p = reinterpret_cast<__m128i*>(row + x);
        const __m128i a = _mm_and_si128(_mm_loadu_si128(p), mask);
        const __m128i b = _mm_and_si128(_mm_loadu_si128(p + 1), mask);
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(a, k)) | (_mm_movemask_epi8(_mm_cmpeq_epi32(b, k)) << 16);
        if (Border ? same != 0 : same != -1)
            break;
        if constexpr (Paint) {
            _mm_storeu_si128(p, c);
            _mm_storeu_si128(p + 1, c);
        }
    }
#endif
    for (; x < limit; ++x) {
        const bool same = (row[x] & kRgbMask) == key;
        if (Border ? same : !same)
            break;
        if constexpr (Paint)
            row[x] = colour;
    }
    return x;
}

// The fill over the rows of a w x h picture. With PaintPixels false only
// the mask is marked and the pixels are never written.
template <bool Border, bool UseMask, bool PaintPixels>
void scanFillRows(QRgb* bits, int w, int h, qsizetype stride, int x, int y, QRgb key,
                  [[maybe_unused]] const BrushPainter& brush,
                  std::uint8_t* mask)
{
    static_assert(UseMask || PaintPixels, "a fill that paints nothing marks a mask");
    const AreaTest<Border, UseMask> inArea{key};

    auto rowAt = [&](int yy) { return bits + stride * yy; };
    auto markAt = [&](int yy) -> std::uint8_t* {
        if constexpr (UseMask)
            return mask + size_t(w) * size_t(yy);
        else
            return nullptr;
    };
    auto paint = [&](QRgb* row, std::uint8_t* markRow, int yy, int l, int r) {
        if constexpr (PaintPixels)
            brush.paint(row, yy, l, r);
        if constexpr (UseMask)
            std::fill(markRow + l, markRow + r + 1, std::uint8_t(1));
    };

    // Fills the run of area pixels that holds x0: returns its first and
    // last x.
    auto fillRun = [&](QRgb* row, std::uint8_t* markRow, int yy, int x0, bool searchLeft) {
        int l = x0;
        if (searchLeft) {
            while (l > 0 && inArea(row, markRow, l - 1))
                --l;
        }
        int r;
        if constexpr (UseMask) {
            // The run ends at the first pixel of another colour or already filled.
            const int end = colourRunEnd<Border, false>(row, x0 + 1, w, key, 0);
            const void* marked = std::memchr(markRow + x0 + 1, 1, size_t(end - x0 - 1));
            r = (marked ? int(static_cast<const std::uint8_t*>(marked) - markRow) : end) - 1;
            paint(row, markRow, yy, l, r);
        } else if (brush.isSolid()) {
            // A solid brush: scan and paint at once.
            r = colourRunEnd<Border, true>(row, x0, w, key, brush.colour()) - 1;
            if (l < x0)
                paint(row, markRow, yy, l, x0 - 1);
        } else {
            r = colourRunEnd<Border, false>(row, x0, w, key, 0) - 1;
            paint(row, markRow, yy, l, r);
        }
        return std::pair{l, r};
    };

    // A segment: the span l..r of row y - dy was filled; row y is to be
    // searched over l..r for pixels of the area.
    struct Segment {
        int y, l, r, dy;
    };
    std::vector<Segment> stack;
    stack.reserve(1024);

    {
        QRgb* row = rowAt(y);
        std::uint8_t* markRow = markAt(y);
        const auto [l, r] = fillRun(row, markRow, y, x, true);
        stack.push_back({y + 1, l, r, 1});
        stack.push_back({y - 1, l, r, -1});
    }

    while (!stack.empty()) {
        const Segment s = stack.back();
        stack.pop_back();
        if (s.y < 0 || s.y >= h)
            continue;
        QRgb* row = rowAt(s.y);
        std::uint8_t* markRow = markAt(s.y);
        int xx = s.l;
        while (xx <= s.r) {
            if (!inArea(row, markRow, xx)) {
                ++xx;
                continue;
            }
            const auto [l, r] = fillRun(row, markRow, s.y, xx, xx == s.l);
            stack.push_back({s.y + s.dy, l, r, s.dy});
            // Where the run reaches beyond the segment, the row it came from
            // was not searched there (its pixel just outside the segment is
            // known to be outside the area).
            if (l < s.l - 1)
                stack.push_back({s.y - s.dy, l, s.l - 2, -s.dy});
            if (r > s.r + 1)
                stack.push_back({s.y - s.dy, s.r + 2, r, -s.dy});
            xx = r + 2;
        }
    }
}

template <bool Border, bool UseMask>
void scanFill(QImage& image, int x, int y, QRgb key, const BrushPainter& brush)
{
    // The mask of a page comes from the pixel pool's kept buffers.
    platform::WorkBytes mask;
    if constexpr (UseMask)
        mask.assignZeros(size_t(image.width()) * size_t(image.height()));
    scanFillRows<Border, UseMask, true>(reinterpret_cast<QRgb*>(image.bits()), image.width(), image.height(),
                                        image.bytesPerLine() / 4, x, y, key, brush, mask.data());
}

} // namespace

bool floodArea(const QImage& image, int x, int y, platform::WorkBytes& mask)
{
    if (image.isNull() || image.depth() != 32 || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    mask.assignZeros(size_t(image.width()) * size_t(image.height()));
    const QRgb key = image.pixel(x, y) & kRgbMask;
    // The pixels are only read in this mode.
    QRgb* bits = const_cast<QRgb*>(reinterpret_cast<const QRgb*>(image.constBits()));
    scanFillRows<false, true, false>(bits, image.width(), image.height(), image.bytesPerLine() / 4, x, y, key,
                                     BrushPainter::solid(key), mask.data());
    return true;
}

bool floodFill(QImage& image, int x, int y, QRgb key, bool border, const BrushPainter& brush)
{
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    key &= kRgbMask;
    const bool same = (image.pixel(x, y) & kRgbMask) == key;
    if (border ? same : !same)
        return false;
    if (brush.none())
        return true;
    // A solid brush of the surface's own colour changes nothing.
    if (!border && brush.isSolid() && (brush.colour() & kRgbMask) == key)
        return true;
    // Painting alone takes a pixel out of the area, so that no mask needs
    // to mark the pixels painted, when a brush paints every pixel of a
    // surface in colours other than the surface's, or a solid brush paints
    // the border colour itself.
    const bool inPlace = border ? brush.isSolid() && (brush.colour() & kRgbMask) == key : brush.coversWithout(key);
    if (inPlace) {
        if (border)
            scanFill<true, false>(image, x, y, key, brush);
        else
            scanFill<false, false>(image, x, y, key, brush);
    } else {
        if (border)
            scanFill<true, true>(image, x, y, key, brush);
        else
            scanFill<false, true>(image, x, y, key, brush);
    }
    return true;
}

} // namespace qzraster
