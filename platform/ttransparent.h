#pragma once
// Colour-key transparency of pictures shown by controls: the colour of the
// bottom-left pixel is left out.

#include <QImage>

// The key colour of a picture (its bottom-left pixel, alpha forced to 255).
QRgb TransparentKeyColor(const QImage& image);
// A premultiplied ARGB copy of `image` in which every pixel of the key
// colour is fully transparent.
QImage KeyOutTransparentColor(const QImage& image);
// The same for the pixels of `area` only, written into `out` (made a
// premultiplied ARGB image of the picture's size when it is not one).
void KeyOutTransparentColor(const QImage& image, QImage& out, const QRect& area);
// The pixels of `area` keyed out into `out` (a premultiplied ARGB image of
// any size), the area's top-left pixel at `at`; what falls outside `out` is
// left out.
void KeyOutTransparentColor(const QImage& image, const QRect& area, QImage& out, QPoint at);
