#pragma once
// The one size budget of every picture reader of both programs (BMP, JPEG,
// GIF, PNG and TIFF through Qt's readers and the program's JPEG decoder,
// the other formats through ImageMagick, Flipreel's GIF reader), and the
// read budget of a file, which bounds the memory one read may take by the
// size of the file. A file that declares more, or whose read would cost
// more, is refused before anything is allocated, with the same "too large"
// message whatever its format.
//
// The budget covers the largest page the program draws on (A3 at 300 dpi,
// 3496 x 4946) and the largest scan a designer opens (A4 at 600 dpi,
// 4960 x 7016, or A3 at 400 dpi), with room to spare: 2^26 pixels, 256 MiB
// as 32-bit pixels.

#include "platform/file_failure.h"

#include <QString>

#include <cstdint>

namespace platform {

// Longest side of a picture, in pixels (the limit of the window system's
// bitmaps).
inline constexpr std::int64_t kPictureMaxSide = 32767;
// Most pixels of one picture.
inline constexpr std::int64_t kPictureMaxPixels = std::int64_t(1) << 26;

// True when a picture of `width` x `height` pixels is positive and within
// the budget.
constexpr bool pictureWithinBudget(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kPictureMaxSide && height <= kPictureMaxSide
        && width * height <= kPictureMaxPixels;
}

// Qt's readers refuse to allocate more than this many megabytes for one
// picture; raised so that any picture within the budget passes, even
// with 64-bit pixels (16 bits per channel). What a read may really cost is
// bounded by the read budget below, before Qt is asked.
inline constexpr int kQtAllocationLimitMegabytes = int(kPictureMaxPixels * 8 / (1024 * 1024));

// Bytes of a 32-bit pixel, the pixels the program draws on.
inline constexpr std::int64_t kPictureBytesPerPixel = 4;

// Most bytes of a picture file: the largest picture of the budget stored
// without compression at the program's 32 bits a pixel, with room for its
// headers, colour profile and comments. A larger file is refused before it
// is read (platform/safe_read.h).
inline constexpr std::int64_t kPictureFileMaxBytes =
    kPictureMaxPixels * kPictureBytesPerPixel + (std::int64_t(16) << 20);

// The memory one read of a picture file may take, for the bytes of the file,
// the decoded picture and what the decoder holds meanwhile: 192 bytes for
// each byte of the file, at least 192 MiB and at most 2 GiB. A small file
// that declares a large picture (a run-length bitmap of a few hundred bytes
// declaring 8192 x 8192) is refused as too large before anything is
// decoded, whatever its format; a file under 1 MB is always read or refused
// within 256 MB. A reader whose program keeps copies of what it reads
// shares the budget of a file under 1 MiB with them: `keptCopies` more
// copies divide it (Flipreel's GIF reader, whose views keep a copy of the
// frames it reads, has 96 MiB for such a file); a larger file's read may
// cost what the file is worth whoever reads it.
inline constexpr std::int64_t kPictureReadBytesPerFileByte = 192;
inline constexpr std::int64_t kPictureReadLeastBytes = std::int64_t(192) << 20;
inline constexpr std::int64_t kPictureReadMostBytes = std::int64_t(2) << 30;
inline constexpr std::int64_t kSmallPictureFileBytes = std::int64_t(1) << 20;
// The most a read of a file under kSmallPictureFileBytes may take, with
// every copy its program keeps of what it read.
inline constexpr std::int64_t kSmallPictureReadMostBytes = std::int64_t(256) << 20;

constexpr std::int64_t pictureReadBudget(std::int64_t fileBytes, int keptCopies = 0)
{
    if (fileBytes < kSmallPictureFileBytes)
        return kPictureReadLeastBytes / (1 + (keptCopies > 0 ? keptCopies : 0));
    const std::int64_t bytes = fileBytes > kPictureReadMostBytes / kPictureReadBytesPerFileByte
        ? kPictureReadMostBytes / kPictureReadBytesPerFileByte
        : fileBytes;
    const std::int64_t budget = bytes * kPictureReadBytesPerFileByte;
    return budget < kPictureReadLeastBytes ? kPictureReadLeastBytes : budget;
}

// What reading a picture of `width` x `height` pixels from a file of
// `fileBytes` bytes costs: the file's bytes, the 32-bit picture, and
// `decoderBytes` more that the decoder holds meanwhile (the picture in the
// decoder's own pixels before they become 32-bit ones, a JPEG's
// coefficients...). Only for a size within the budget.
constexpr std::int64_t pictureReadCost(std::int64_t width, std::int64_t height, std::int64_t fileBytes,
                                       std::int64_t decoderBytes = 0)
{
    return fileBytes + width * height * kPictureBytesPerPixel + decoderBytes;
}

// Whether such a read is within the read budget of its file.
constexpr bool pictureReadAffordable(std::int64_t width, std::int64_t height, std::int64_t fileBytes,
                                     std::int64_t decoderBytes = 0)
{
    return pictureWithinBudget(width, height)
        && pictureReadCost(width, height, fileBytes, decoderBytes) <= pictureReadBudget(fileBytes);
}

// The two refusals of every reader, the same whatever the format: the
// picture of the file `path` is too large (`width` x `height` pixels, 0 x 0
// when the size is not known), or its data is damaged or incomplete.
FileFailure pictureTooLarge(const QString& path, std::int64_t width = 0, std::int64_t height = 0);
FileFailure pictureDamaged(const QString& path);

} // namespace platform
