/*
 * Every pixel whose RGB matches a picture's bottom-left pixel becomes fully transparent in a
 * premultiplied ARGB output. The whole-picture and area forms narrow down to the placed form. That
 * form clips the area against both pictures, converts a source other than RGB32 for the clipped
 * part only, and writes row by row, sending RGB32 rows through a vector loop.
 */
#include "platform/ttransparent.h"

#include "platform/bitmap.h"
#include "platform/vector_clones.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// `width` pixels of an opaque picture's row into `out`: those of the key
// colour (`key`, without alpha) fully transparent, the others opaque; four
// at a time where the processor allows.
QZ_PIXEL_LOOP void keyOutOpaqueRow(const QRgb* in, QRgb* out, int width, QRgb key)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i keyed = _mm_set1_epi32(int(key));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        // A lane is all ones where the pixel's RGB equals the key, which must therefore carry no
        // alpha. andnot zeroes those lanes and gives the rest alpha 255.
        const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(pixels, colour), keyed);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_andnot_si128(isKey, _mm_or_si128(pixels, alpha)));
    }
#endif
    // The leftover pixels, or all of them without SSE2: a width of 7 takes one vector step and
    // three pixels here.
    for (; x < width; ++x)
        out[x] = (in[x] & 0x00FFFFFFu) == key ? 0 : in[x] | 0xFF000000u;
}

} // namespace

QRgb TransparentKeyColor(const QImage& image)
{
    if (image.isNull())
        return 0;
    return image.pixel(0, image.height() - 1) | 0xFF000000u;
}

QImage KeyOutTransparentColor(const QImage& image)
{
    QImage out;
    KeyOutTransparentColor(image, out, image.rect());
    return out;
}

void KeyOutTransparentColor(const QImage& image, QImage& out, const QRect& area)
{
    if (image.isNull()) {
        out = QImage();
        return;
    }
    // The output is replaced only on a size or format mismatch, so repeated calls reuse it and
    // keep the pixels outside each area.
    if (out.size() != image.size() || out.format() != QImage::Format_ARGB32_Premultiplied)
        out = platform::newPicture(image.width(), image.height(), QImage::Format_ARGB32_Premultiplied);
    const QRect r = area & image.rect();
    KeyOutTransparentColor(image, r, out, r.topLeft());
}

void KeyOutTransparentColor(const QImage& image, const QRect& area, QImage& out, QPoint at)
{
    // Out's rectangle is moved into source coordinates. For example, area (10,10) 20x20 placed at
    // (0,0) in a 15x15 out clips to (10,10) 15x15, and `to` comes out as (0,0).
    const QRect r = area & image.rect() & out.rect().translated(area.topLeft() - at);
    if (r.isEmpty() || out.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const QPoint to = r.topLeft() - area.topLeft() + at;
    const QImage* source = &image;
    QImage converted;
    if (image.format() != QImage::Format_RGB32) {
        converted = image.copy(r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        source = &converted;
    }
    // The converted copy holds only the clipped rectangle, so its rows start at (0,0).
    const QPoint origin = source == &image ? r.topLeft() : QPoint(0, 0);
    const QRgb key = TransparentKeyColor(image) & 0x00FFFFFFu;
    const bool opaqueSource = source->format() == QImage::Format_RGB32;
    for (int y = 0; y < r.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source->constScanLine(origin.y() + y)) + origin.x();
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(to.y() + y)) + to.x();
        if (opaqueSource) {
            keyOutOpaqueRow(in, line, r.width(), key);
            continue;
        }
        // Premultiplied pixels: only an opaque pixel of the key colour goes.
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = in[x];
            // A partly transparent pixel's RGB is scaled by its alpha, so comparing it with the
            // key would not tell its colour.
            line[x] = (p & 0x00FFFFFFu) == key && qAlpha(p) == 255 ? 0 : p;
        }
    }
}
