#pragma once
// The pictures that go through ImageMagick (platform/picture_files.h's
// PictureImage). ImageMagick and its delegates are a large set of libraries
// that most sessions never need, so they live in a module of their own,
// qzmagick, which the picture code loads the first time a picture asks for
// it. This header is all the two sides share; nothing that crosses it
// throws.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

namespace platform::magick {

enum class Outcome {
    Done,     // `reason` may hold a decoder's remark
    TooLarge, // beyond the picture budget
    Damaged,  // damaged or cut-short data
    Failed,   // `reason` says why
};

struct Result {
    Outcome outcome = Outcome::Done;
    QString reason;
};

// One picture held by ImageMagick.
class Picture {
public:
    virtual ~Picture() = default;

    // The size the first picture of `bytes`, in the coder named `coder`,
    // declares, read without decoding its pixels.
    virtual Result ping(const QByteArray& bytes, const char* coder, std::int64_t& width, std::int64_t& height) = 0;
    // Decodes the first picture of `bytes`; on anything but Done the picture
    // is left empty.
    virtual Result read(const QByteArray& bytes, const char* coder) = 0;
    // Empty: 0 x 0.
    virtual std::int64_t width() const = 0;
    virtual std::int64_t height() const = 0;
    virtual void clear() = 0;
    // The bytes ImageMagick's pixel cache may take in memory: the
    // program's limit, or the system policy's when that is lower.
    virtual std::int64_t cacheLimit() const = 0;

    // The picture as 32-bit pixels: RGB, or ARGB when it has transparency
    // (the caller lays it over white); a null image when empty or when the
    // conversion fails.
    virtual QImage toImage() const = 0;
    // Takes a copy of a 32-bit RGB picture whose rows are packed end to end.
    virtual Result fromImage(const QImage& packedRgb32) = 0;
    // Encodes the picture in the coder named `coder` (`quality` below 0 for
    // the coder's own).
    virtual Result encode(const char* coder, int quality, QByteArray& bytes) = 0;
};

// Bytes a pixel takes in ImageMagick's pixel cache: four 16-bit channels
// (red, green, blue, opacity) and a 16-bit index for a palette or CMYK
// picture.
inline constexpr std::int64_t kCacheBytesPerPixel = 10;

// The module's one entry: a new empty picture, owned by the caller.
using NewPictureFunction = Picture* (*)();
inline constexpr char kNewPictureSymbol[] = "qzNewMagickPicture";

} // namespace platform::magick
