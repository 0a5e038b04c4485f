#pragma once
// The colour depth of the screen, in bits per pixel, through one seam that
// tests replace to stand for another display.

namespace platform {

// Bits per pixel of the primary screen (24 when no screen is known).
int screenBitsPerPixel();

// Makes screenBitsPerPixel() return `bits`; 0 reads the real screen again.
// Returns the previous setting.
int setScreenBitsPerPixel(int bits);

} // namespace platform
