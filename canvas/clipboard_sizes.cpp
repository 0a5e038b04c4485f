/*
 * Computes the sizes used when a clipboard picture is received: its scaling into 480 x 650 and the
 * 20-pixel margins of the transparent paste against the page.
 */
#include "canvas/clipboard_reception.h"

namespace canvas {

QSize fitToConversionPage(QSize picture)
{
    const float a = float(picture.width()) * (1.0f / 480.0f);
    const float b = float(picture.height()) * (1.0f / 650.0f);
    const float s = a > b ? a : b;
    // A picture with both sides zero gives a scale of zero, so 0 x 0 is returned instead of
    // dividing by it.
    if (!(s > 0.0f))
        return QSize(0, 0);
    // Example: 960 x 650 gives a = 2, b = 1, s = 2, so the fit is 480 x 325.
    return QSize(int(double(picture.width()) / double(s)), int(double(picture.height()) / double(s)));
}

bool pasteOutgrowsPage(QSize picture, QSize page)
{
    return picture.width() > page.width() + 20 || picture.height() > page.height() + 20;
}

bool pasteStaysInPlace(QSize picture, QSize page)
{
    const int w = picture.width();
    const int h = picture.height();
    // Either side alone is enough: on a 600 x 800 page, a 610 x 300 picture stays in place.
    return (w == page.width() && h == page.height()) || (page.width() - 20 < w && w < page.width() + 20) ||
           (page.height() - 20 < h && h < page.height() + 20);
}

} // namespace canvas
