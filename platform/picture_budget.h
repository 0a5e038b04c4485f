#pragma once
// The one size budget of every picture reader of both programs (BMP and JPEG
// through Qt, the other formats through ImageMagick, Flipreel's GIF reader).
// A file that declares more is refused before anything is allocated, with
// the same "too large" message whatever its format.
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
// picture; raised so that any picture within the budget passes, even with
// 64-bit pixels (16 bits per channel).
inline constexpr int kQtAllocationLimitMegabytes = int(kPictureMaxPixels * 8 / (1024 * 1024));

// Most bytes of a picture file: a picture within the budget stored without
// compression at 64-bit pixels (16 bits a channel, four channels), with room
// for its headers, colour profile and comments. A larger file is refused
// before it is read (platform/safe_read.h).
inline constexpr std::int64_t kPictureFileMaxBytes = kPictureMaxPixels * 8 + (std::int64_t(16) << 20);

// ImageMagick's pixel cache may take this many bytes in memory: the budget
// at four floating-point channels.
inline constexpr std::int64_t kMagickMemoryLimit = kPictureMaxPixels * 16;

// The two refusals of every reader, the same whatever the format: the
// picture of the file `path` is too large (`width` x `height` pixels, 0 x 0
// when the size is not known), or its data is damaged or incomplete.
FileFailure pictureTooLarge(const QString& path, std::int64_t width = 0, std::int64_t height = 0);
FileFailure pictureDamaged(const QString& path);

} // namespace platform
