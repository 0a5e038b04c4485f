#include "platform/tcolor.h"

#include "platform/vector_clones.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>

namespace {

// The light scheme the program draws its controls with, by system colour index.
constexpr std::array<TColor, 31> kSystemColours = {
    RGB(0xC8, 0xC8, 0xC8), // scroll bar
    RGB(0x00, 0x00, 0x00), // desktop
    RGB(0x99, 0xB4, 0xD1), // active caption
    RGB(0xBF, 0xCD, 0xDB), // inactive caption
    RGB(0xF0, 0xF0, 0xF0), // menu
    RGB(0xFF, 0xFF, 0xFF), // window
    RGB(0x64, 0x64, 0x64), // window frame
    RGB(0x00, 0x00, 0x00), // menu text
    RGB(0x00, 0x00, 0x00), // window text
    RGB(0x00, 0x00, 0x00), // caption text
    RGB(0xB4, 0xB4, 0xB4), // active border
    RGB(0xF4, 0xF7, 0xFC), // inactive border
    RGB(0xAB, 0xAB, 0xAB), // application work space
    RGB(0x00, 0x78, 0xD7), // highlight
    RGB(0xFF, 0xFF, 0xFF), // highlight text
    RGB(0xF0, 0xF0, 0xF0), // button face
    RGB(0xA0, 0xA0, 0xA0), // button shadow
    RGB(0x6D, 0x6D, 0x6D), // grey text
    RGB(0x00, 0x00, 0x00), // button text
    RGB(0x00, 0x00, 0x00), // inactive caption text
    RGB(0xFF, 0xFF, 0xFF), // button highlight
    RGB(0x69, 0x69, 0x69), // 3D dark shadow
    RGB(0xE3, 0xE3, 0xE3), // 3D light
    RGB(0x00, 0x00, 0x00), // tooltip text
    RGB(0xFF, 0xFF, 0xE1), // tooltip background
    RGB(0x00, 0x00, 0x00), // (unused index 25)
    RGB(0x00, 0x66, 0xCC), // hot light
    RGB(0xB9, 0xD1, 0xEA), // gradient active caption
    RGB(0xD7, 0xE4, 0xF2), // gradient inactive caption
    RGB(0x33, 0x99, 0xFF), // menu highlight
    RGB(0xF0, 0xF0, 0xF0), // menu bar
};

} // namespace

TColor ColorToRGB(TColor color)
{
    if ((color & 0xFF000000u) == 0x80000000u) {
        const std::uint32_t index = color & 0xFFu;
        return index < kSystemColours.size() ? kSystemColours[index] : clBlack;
    }
    if (color == clNone)
        return clWhite;
    if (color == clDefault)
        return clBlack;
    return color & 0xFFFFFFu;
}

QColor toQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor fromQColor(const QColor& c)
{
    return fromQRgb(c.rgb());
}

namespace {

inline QRgb overlaidPixel(QRgb drawing, QRgb under)
{
    const QRgb drawn = drawing | 0xFF000000u;
    return drawn != WhitePixel ? drawn : under;
}

// `Streamed` writes past the caches when the processor allows: for a
// picture far larger than they are, read back only later.
template <bool Streamed>
inline __attribute__((always_inline)) void overlayNonWhite(const QRgb* drawing, const QRgb* under, QRgb* out, int width)
{
    // Every pixel is written (the drawing's or the one under it), so the row
    // goes four pixels at a time without a branch per pixel.
    int x = 0;
#if defined(__SSE2__)
    if (Streamed)
        for (; x < width && (reinterpret_cast<quintptr>(out + x) & 15) != 0; ++x)
            out[x] = overlaidPixel(drawing[x], under[x]);
    const __m128i white = _mm_set1_epi32(-1);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
        const __m128i drawn =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(drawing + x)), alpha);
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + x));
        const __m128i isWhite = _mm_cmpeq_epi32(drawn, white);
        const __m128i result = _mm_or_si128(_mm_and_si128(isWhite, below), _mm_andnot_si128(isWhite, drawn));
        if (Streamed)
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + x), result);
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), result);
    }
    if (Streamed)
        _mm_sfence();
#endif
    for (; x < width; ++x)
        out[x] = overlaidPixel(drawing[x], under[x]);
}

} // namespace

QZ_PIXEL_LOOP void overlayNonWhiteRow(const QRgb* drawing, const QRgb* under, QRgb* out, int width)
{
    overlayNonWhite<false>(drawing, under, out, width);
}

QZ_PIXEL_LOOP void overlayNonWhiteRowStreamed(const QRgb* drawing, const QRgb* under, QRgb* out, int width)
{
    overlayNonWhite<true>(drawing, under, out, width);
}
