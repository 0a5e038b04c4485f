/*
 * Stores pictures as byte rows in one of three formats, each with an optional 8-bit mask, and
 * converts them between formats and to and from QImage. Frame pictures are chains of immutable
 * nodes held through shared_ptr: a node holds either a whole picture or a 24-bit patch placed over
 * the node beneath it. whole() walks down to the whole picture and then replays the patches
 * upward. pixel() walks downward and answers from the first patch that covers the point.
 */
#include "animbuilder/gif/gifpicture.h"

#include <algorithm>
#include <cstring>

GifPicture::GifPicture(int w, int h, GifPixelFormat f) { reset(w, h, f); }

void GifPicture::reset(int w, int h, GifPixelFormat f)
{
    // Negative sizes become 0, so the byte count below can never be negative; a None format has
    // stride 0 and leaves pixels empty.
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
    // Rows are rounded up to whole bytes: a 10-pixel row takes (10 + 7) / 8 = 2 bytes, and the
    // last 6 bits are unused.
    case GifPixelFormat::Bit1: return (width + 7) / 8;
    case GifPixelFormat::Palette8: return width;
    case GifPixelFormat::Rgb24: return width * 3;
    case GifPixelFormat::None: break;
    }
    return 0;
}

bool GifPicture::hasMask() const
{
    // A mask whose every value is 255 counts as no mask; an empty mask returns false without
    // scanning.
    return !mask.empty() && std::any_of(mask.begin(), mask.end(), [](uint8_t v) { return v != 255; });
}

void GifPicture::dropOpaqueMask()
{
    if (!mask.empty() && !hasMask())
        std::vector<uint8_t>().swap(mask); // its memory goes too
}

GifColor GifPicture::pixel(int x, int y) const
{
    // Nothing is bounds-checked here: x and y must lie inside the picture, and the format decides
    // how x indexes the row.
    const uint8_t* row = scanLine(y);
    switch (format) {
    // Pixel x sits in byte x / 8 under the bit 0x80 >> (x % 8); for example, x = 10 reads byte 1
    // under 0x20.
    case GifPixelFormat::Bit1: return (row[x >> 3] & (0x80 >> (x & 7))) ? GifColor(255, 255, 255) : GifColor();
    // An index past the end of the palette gives black instead of reading beyond the palette.
    case GifPixelFormat::Palette8: return row[x] < palette.size() ? palette[row[x]] : GifColor();
    // Bytes are stored blue, green, red, while the constructor takes red, green, blue, so they are
    // passed in reverse.
    case GifPixelFormat::Rgb24: return GifColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case GifPixelFormat::None: break;
    }
    return {};
}

GifPicture GifPicture::toRgb24() const
{
    // A picture that is already 24-bit is returned as a plain copy, mask included.
    if (format == GifPixelFormat::Rgb24)
        return *this;
    GifPicture out(width, height, GifPixelFormat::Rgb24);
    // The pixel count does not change, so the mask carries over unchanged.
    out.mask = mask;
    // A full 256-entry table lets any index byte be looked up without a bounds check; entries past
    // the palette stay black.
    std::vector<GifColor> table(256);
    if (format == GifPixelFormat::Palette8)
        std::copy_n(palette.begin(), std::min<size_t>(256, palette.size()), table.begin());
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = scanLine(y);
        uint8_t* dst = out.scanLine(y);
        for (int x = 0; x < width; ++x, dst += 3) {
            // c stays at its default black for a Bit1 pixel whose bit is 0.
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
    // Going through 24-bit first lets one luminance loop serve every source format.
    const GifPicture rgb = toRgb24();
    // reset zeroes every byte, which makes every pixel black, so only white bits need setting.
    GifPicture out(width, height, GifPixelFormat::Bit1);
    out.mask = mask;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgb.scanLine(y);
        uint8_t* dst = out.scanLine(y);
        for (int x = 0; x < width; ++x, src += 3) {
            // Weighted sum over 1000: pure red (255, 0, 0) gives 76 and turns black, while pure
            // green gives 149 and turns white.
            const int luma = (src[2] * 299 + src[1] * 587 + src[0] * 114) / 1000;
            if (luma >= 128)
                dst[x >> 3] |= uint8_t(0x80 >> (x & 7));
        }
    }
    return out;
}

GifPicture GifPicture::copyRect(int x, int y, int w, int h) const
{
    // The rectangle is clipped to the picture, and the far edges are clamped from the near ones,
    // so a negative w or h gives an empty result. On a 100-wide picture, x = 90 with w = 20 keeps
    // columns 90 to 99, a width of 10.
    const int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    const int x1 = std::clamp(x + w, x0, width), y1 = std::clamp(y + h, y0, height);
    GifPicture converted;
    // A Bit1 picture is cut from its 24-bit copy, so columns need not fall on byte boundaries; the
    // result is then Rgb24 rather than Bit1.
    const GifPicture& src = format == GifPixelFormat::Bit1 ? (converted = toRgb24()) : *this;
    GifPicture out(x1 - x0, y1 - y0, src.format);
    out.palette = src.palette;
    // Palette8 has one byte a pixel and Rgb24 has three; a Palette8 result keeps the whole
    // palette, indices unchanged.
    const int bpp = src.format == GifPixelFormat::Rgb24 ? 3 : 1;
    for (int row = y0; row < y1; ++row)
        std::copy_n(src.scanLine(row) + size_t(x0) * bpp, size_t(out.width) * bpp, out.scanLine(row - y0));
    // The mask holds one byte a pixel at the full width, so it is cut with the same clipped
    // bounds.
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
    // Either 32-bit format gives one QRgb a pixel, whatever the source format was.
    const QImage src = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    GifPicture out(src.width(), src.height(), GifPixelFormat::Rgb24);
    // A mask is created only for images with an alpha channel; dropOpaqueMask below removes it
    // again if every alpha is 255.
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
    // A 24-bit picture is read in place, never copied first.
    GifPicture converted;
    // converted is filled only when a conversion is needed, and rgb refers to whichever picture
    // holds the 24-bit rows.
    const GifPicture& rgb = format == GifPixelFormat::Rgb24 ? *this : (converted = toRgb24());
    // Any mask chooses ARGB32, even one that is fully opaque; without a mask every alpha is
    // written as 255.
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

// ---- Frame pictures -----------------------------------------------------------------

struct GifFramePicture::Node {
    std::shared_ptr<const Node> under; // none: `picture` is the whole picture
    std::shared_ptr<const GifPicture> picture; // whole, or the patch put at (x, y)
    int x = 0, y = 0;
    int width = 0, height = 0; // of the whole picture
    int64_t patchedPixels = 0; // of this patch and those beneath it, down to the whole picture
};

GifFramePicture::GifFramePicture(GifPicture picture)
{
    // An empty picture leaves node_ null, so the frame reports empty() and a width and height of
    // 0.
    if (picture.empty())
        return;
    auto node = std::make_shared<Node>();
    node->width = picture.width;
    node->height = picture.height;
    node->picture = std::make_shared<const GifPicture>(std::move(picture));
    node_ = std::move(node);
}

GifFramePicture::GifFramePicture(const GifFramePicture& under, int x, int y, GifPicture patch)
{
    auto node = std::make_shared<Node>();
    // The new node shares under's node, which keeps the whole chain alive while any frame above it
    // exists; under itself is left unchanged.
    node->under = under.node_;
    node->x = x;
    node->y = y;
    node->width = under.width();
    node->height = under.height();
    // For example, a whole 640x480 frame has 0; a 10x10 patch over it gives 100, and a 20x5 patch
    // over that gives 200.
    node->patchedPixels = under.patchedPixels() + int64_t(patch.width) * patch.height;
    node->picture = std::make_shared<const GifPicture>(std::move(patch));
    node_ = std::move(node);
}

int GifFramePicture::width() const { return node_ ? node_->width : 0; }
int GifFramePicture::height() const { return node_ ? node_->height : 0; }
int64_t GifFramePicture::patchedPixels() const { return node_ ? node_->patchedPixels : 0; }

int64_t GifFramePicture::ownBytes() const
{
    if (!node_)
        return 0;
    const GifPicture& p = *node_->picture;
    // Only this node's picture is counted, not the nodes beneath it: for a patched frame, that is
    // just the patch.
    return int64_t(p.pixels.size() + p.mask.size() + p.palette.size() * sizeof(GifColor));
}

std::shared_ptr<const GifPicture> GifFramePicture::whole() const
{
    if (!node_)
        return std::make_shared<const GifPicture>();
    // A frame that holds its picture whole returns that shared picture without copying it.
    if (!node_->under)
        return node_->picture;
    // The patches from the whole picture up, in the order they were put.
    std::vector<const Node*> patches;
    const Node* n = node_.get();
    // Stops at the node without under; patches then holds the newest patch first, which is why the
    // loop below runs in reverse.
    for (; n->under; n = n->under.get())
        patches.push_back(n);
    // The base is converted to 24-bit because the patches are 24-bit and are copied in as raw
    // rows.
    auto out = std::make_shared<GifPicture>(n->picture->toRgb24());
    GifPicture& picture = *out;
    for (auto it = patches.rbegin(); it != patches.rend(); ++it) {
        const GifPicture& patch = *(*it)->picture;
        const int x0 = (*it)->x, y0 = (*it)->y;
        // The mask is created fully opaque only when the first masked patch arrives; the pixels
        // already there stay opaque.
        if (!patch.mask.empty() && picture.mask.empty())
            picture.mask.assign(size_t(picture.width) * size_t(picture.height), 255);
        for (int row = 0; row < patch.height; ++row) {
            std::memcpy(picture.scanLine(y0 + row) + size_t(x0) * 3, patch.scanLine(row), size_t(patch.width) * 3);
            if (picture.mask.empty())
                continue;
            uint8_t* mask = picture.mask.data() + size_t(y0 + row) * size_t(picture.width) + size_t(x0);
            // A patch without a mask counts as opaque, so it overwrites transparency left by
            // earlier patches.
            if (patch.mask.empty())
                std::fill_n(mask, patch.width, uint8_t(255));
            else
                std::copy_n(patch.mask.data() + size_t(row) * size_t(patch.width), patch.width, mask);
        }
    }
    // If later patches covered every transparent pixel, the mask is dropped again.
    picture.dropOpaqueMask();
    return out;
}

GifColor GifFramePicture::pixel(int x, int y) const
{
    // The walk starts at the newest node, so the last patch put over (x, y) wins; the whole
    // picture answers for points no patch covers.
    for (const Node* n = node_.get(); n; n = n->under.get()) {
        const GifPicture& p = *n->picture;
        if (!n->under)
            return p.pixel(x, y);
        if (x >= n->x && y >= n->y && x < n->x + p.width && y < n->y + p.height)
            return p.pixel(x - n->x, y - n->y);
    }
    // Reached only for an empty frame.
    return {};
}
