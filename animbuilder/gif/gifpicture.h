#pragma once
// The picture type of Flipreel's GIF code and the per-frame GIF parameters.
//
// A picture is 1-bit black and white, 8-bit with a palette, or 24-bit, with an
// optional 8-bit transparency mask (255 opaque). Pixel rows are plain byte
// arrays so that the coding loops never go through per-pixel calls.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One colour in blue, green, red byte order (the order the palettes use).
struct GifColor {
    uint8_t b = 0, g = 0, r = 0;
    constexpr GifColor() = default;
    constexpr GifColor(uint8_t red, uint8_t green, uint8_t blue) : b(blue), g(green), r(red) {}
    constexpr uint32_t key() const { return uint32_t(r) << 16 | uint32_t(g) << 8 | b; }
    constexpr bool operator==(const GifColor&) const = default;
    constexpr bool isGrey() const { return r == g && g == b; }
};

enum class GifPixelFormat : uint8_t {
    None = 0,
    Bit1 = 1,     // one bit a pixel, most significant bit first; 0 black, 1 white
    Palette8 = 2, // one palette index a pixel
    Rgb24 = 3,    // blue, green, red bytes
};

struct GifPicture {
    int width = 0;
    int height = 0;
    GifPixelFormat format = GifPixelFormat::None;
    std::vector<uint8_t> pixels;   // height rows of stride() bytes
    std::vector<GifColor> palette; // Palette8 only
    std::vector<uint8_t> mask;     // empty, or width x height values (255 opaque)

    GifPicture() = default;
    GifPicture(int w, int h, GifPixelFormat f);

    // Makes this a w x h picture of format f, every byte 0, without palette
    // or mask; the memory it holds is used again.
    void reset(int w, int h, GifPixelFormat f);

    bool empty() const { return width <= 0 || height <= 0 || format == GifPixelFormat::None; }
    int stride() const;
    uint8_t* scanLine(int y) { return pixels.data() + size_t(y) * size_t(stride()); }
    const uint8_t* scanLine(int y) const { return pixels.data() + size_t(y) * size_t(stride()); }
    // True when a mask exists and at least one of its values is below 255.
    bool hasMask() const;
    // Drops a mask in which every value is 255.
    void dropOpaqueMask();
    // Colour of one pixel, whatever the format (slow; for tests and edges).
    GifColor pixel(int x, int y) const;

    // Copies of the picture in other formats.
    GifPicture toRgb24() const;
    // Two-colour conversion: luminance 128 and above gives white.
    GifPicture toBit1() const;
    // Part of the picture (and of its mask), clipped to the picture.
    GifPicture copyRect(int x, int y, int w, int h) const;

    // Conversions with Qt: an image with alpha gives a mask, unless every pixel is opaque.
    static GifPicture fromImage(const QImage& image);
    QImage toImage() const;
};

// A frame's picture as the frame views and the multi-frame load keep it:
// a picture of its own, or the rectangle in which it differs from the
// picture of another frame, which it shares. The frames of an animation
// that change a small rectangle thus cost that rectangle, not the whole
// screen each. Nothing is changed once made: copies share their pixels, so
// the same picture in two views costs it once.
class GifFramePicture {
public:
    GifFramePicture() = default;
    // A frame holding the picture whole (implicit: a picture is a frame's picture).
    GifFramePicture(GifPicture picture);
    // `under` with `patch` put at (x, y): the patch's pixels and mask (none:
    // opaque) stand in place of the rectangle's. The patch is 24-bit and
    // lies inside `under`, which is not empty.
    GifFramePicture(const GifFramePicture& under, int x, int y, GifPicture patch);

    int width() const;
    int height() const;
    bool empty() const { return !node_; }
    // Whether both are the same frame picture (one shared by two frames).
    bool sameAs(const GifFramePicture& other) const { return node_ == other.node_; }
    // The whole picture: the one held when the frame holds it whole,
    // otherwise made of the picture under it and the rectangles put over it
    // (a mask only when a pixel is transparent).
    std::shared_ptr<const GifPicture> whole() const;
    // Colour of one pixel of the whole picture (for tests and edges: slow).
    GifColor pixel(int x, int y) const;
    // Bytes this frame holds of its own: its picture, or its rectangle.
    int64_t ownBytes() const;
    // Pixels of the rectangles put over the whole picture beneath this
    // frame: what making it whole costs beyond a copy of that picture.
    int64_t patchedPixels() const;

private:
    struct Node;
    std::shared_ptr<const Node> node_;
};

// The GIF fields of one frame's parameters.
struct GifFrameParams {
    QByteArray GifVersion = "GIF89a";
    int GifImageIndex = 0;
    int GifImageCount = 0;
    int GifXPos = 0;
    int GifYPos = 0;
    int GifDelayTime = 0; // hundredths of a second
    uint8_t GifTransparent = 0;
    GifColor GifTransparentColor;
    uint8_t GifInterlaced = 0;
    int GifScreenWidth = 0;
    int GifScreenHeight = 0;
    GifColor GifBackground;
    uint8_t GifAspect = 0;
    QList<QByteArray> GifComments;
    uint8_t GifDisposal = 0; // 0 none, 1 keep, 2 restore background, 3 restore previous
    int BitsPerSample = 8;
    uint8_t GifRawLoad = 0;
    uint8_t NativePalette = 0;

    // Set by the reader.
    int ImageWidth = 0;
    int ImageHeight = 0;
    std::vector<GifColor> ColorTable;
    QString FileName;
    QString FileType;
};

// How the colour quantizer chooses a palette.
struct GifQuantizerOptions {
    // -1 automatic (box split below 128 colours, NeuQuant from 128), 0 NeuQuant, 1 box split.
    int method = -1;
    // NeuQuant quality: -1 automatic (sampling grows with the picture), or 0 to 100.
    int quality = -1;
    // The early contest shifted the bias as an unsigned value, which makes every
    // neuron that has won a winner for ever; kept switchable only to compare
    // palette quality. Off: the signed shift of the published algorithm.
    bool unsignedBiasShift = false;
};

// Progress callback: receives a percentage, returns false to ask the operation to stop.
using GifProgress = std::function<bool(int percent)>;

