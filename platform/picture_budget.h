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

} // namespace platform
