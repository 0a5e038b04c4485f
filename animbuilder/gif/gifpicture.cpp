#include "animbuilder/gif/gifpicture.h"

#include <algorithm>

GifPicture::GifPicture(int w, int h, GifPixelFormat f) { reset(w, h, f); }

void GifPicture::reset(int w, int h, GifPixelFormat f)
{
    width = std::max(0, w);
    height = std::max(0, h);
    format = f;
    pixels.assign(size_t(stride()) * size_t(height), 0);
    palette.clear();
    mask.clear();
}

int GifPicture::stride() const
{
    switch (format) {
    case GifPixelFormat::Bit1: return (width + 7) / 8;
    case GifPixelFormat::Palette8: return width;
    case GifPixelFormat::Rgb24: return width * 3;
    case GifPixelFormat::None: break;
    }
    return 0;
}

bool GifPicture::hasMask() const
{
    return !mask.empty() && std::any_of(mask.begin(), mask.end(), [](uint8_t v) { return v != 255; });
}

void GifPicture::dropOpaqueMask()
{
    if (!mask.empty() && !hasMask())
        std::vector<uint8_t>().swap(mask); // its memory goes too
}

GifColor GifPicture::pixel(int x, int y) const
{
    const uint8_t* row = scanLine(y);
    switch (format) {
    case GifPixelFormat::Bit1: return (row[x >> 3] & (0x80 >> (x & 7))) ? GifColor(255, 255, 255) : GifColor();
    case GifPixelFormat::Palette8: return row[x] < palette.size() ? palette[row[x]] : GifColor();
    case GifPixelFormat::Rgb24: return GifColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case GifPixelFormat::None: break;
    }
    return {};
}

GifPicture GifPicture::toRgb24() const
{
    if (format == GifPixelFormat::Rgb24)
        return *this;
    GifPicture out(width, height, GifPixelFormat::Rgb24);
    out.mask = mask;
    std::vector<GifColor> table(256);
    if (format == GifPixelFormat::Palette8)
        std::copy_n(palette.begin(), std::min<size_t>(256, palette.size()), table.begin());
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = scanLine(y);
        uint8_t* dst = out.scanLine(y);
        for (int x = 0; x < width; ++x, dst += 3) {
            GifColor c;
            if (format == GifPixelFormat::Palette8)
                c = table[src[x]];
            else if (src[x >> 3] & (0x80 >> (x & 7)))
                c = GifColor(255, 255, 255);
            dst[0] = c.b;
            dst[1] = c.g;
            dst[2] = c.r;
        }
    }
    return out;
}

GifPicture GifPicture::toBit1() const
{
    if (format == GifPixelFormat::Bit1)
        return *this;
    const GifPicture rgb = toRgb24();
    GifPicture out(width, height, GifPixelFormat::Bit1);
    out.mask = mask;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgb.scanLine(y);
        uint8_t* dst = out.scanLine(y);
        for (int x = 0; x < width; ++x, src += 3) {
            const int luma = (src[2] * 299 + src[1] * 587 + src[0] * 114) / 1000;
            if (luma >= 128)
                dst[x >> 3] |= uint8_t(0x80 >> (x & 7));
        }
    }
    return out;
}

GifPicture GifPicture::copyRect(int x, int y, int w, int h) const
{
    const int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    const int x1 = std::clamp(x + w, x0, width), y1 = std::clamp(y + h, y0, height);
    GifPicture converted;
    const GifPicture& src = format == GifPixelFormat::Bit1 ? (converted = toRgb24()) : *this;
    GifPicture out(x1 - x0, y1 - y0, src.format);
    out.palette = src.palette;
    const int bpp = src.format == GifPixelFormat::Rgb24 ? 3 : 1;
    for (int row = y0; row < y1; ++row)
        std::copy_n(src.scanLine(row) + size_t(x0) * bpp, size_t(out.width) * bpp, out.scanLine(row - y0));
    if (!mask.empty()) {
        out.mask.resize(size_t(out.width) * out.height);
        for (int row = y0; row < y1; ++row)
            std::copy_n(mask.data() + size_t(row) * width + x0, out.width,
                        out.mask.data() + size_t(row - y0) * out.width);
    }
    return out;
}

GifPicture GifPicture::fromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const bool alpha = image.hasAlphaChannel();
    const QImage src = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    GifPicture out(src.width(), src.height(), GifPixelFormat::Rgb24);
    if (alpha)
        out.mask.resize(size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uint8_t* dst = out.scanLine(y);
        for (int x = 0; x < out.width; ++x, dst += 3) {
            dst[0] = uint8_t(qBlue(line[x]));
            dst[1] = uint8_t(qGreen(line[x]));
            dst[2] = uint8_t(qRed(line[x]));
            if (alpha)
                out.mask[size_t(y) * out.width + x] = uint8_t(qAlpha(line[x]));
        }
    }
    out.dropOpaqueMask();
    return out;
}

QImage GifPicture::toImage() const
{
    if (empty())
        return {};
    const GifPicture rgb = toRgb24();
    const bool alpha = !mask.empty();
    QImage out(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgb.scanLine(y);
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x, src += 3)
            line[x] = qRgba(src[2], src[1], src[0], alpha ? mask[size_t(y) * width + x] : 255);
    }
    return out;
}
