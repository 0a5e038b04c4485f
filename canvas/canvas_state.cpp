#include "canvas/canvas_state.h"
#include "platform/bitmap.h"
#include "platform/tcolor.h"
#include "platform/timage.h"

#include <algorithm>

CanvasState Canvas;

void copyPicture(TImage* target, const TImage* source)
{
    if (target && source)
        target->Picture() = source->Picture();
}

namespace {

// Whether every pixel of `image` within `area` is opaque white.
bool whiteThroughout(const QImage& image, const QRect& area)
{
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + r.left();
        if (std::any_of(row, row + r.width(), [](QRgb p) { return p != WhitePixel; }))
            return false;
    }
    return true;
}

} // namespace

void copyIntoFullSize(TImage* fullSize, TImage* page, const TRect& rect)
{
    if (!fullSize || !page)
        return;
    // Copying shared pixels onto themselves would only make the copy pay
    // for pixels of its own.
    const QImage& from = page->Picture().image();
    const QImage& to = fullSize->Picture().image();
    if (fullSize->Canvas().CopyMode == cmSrcCopy) {
        if (to.constBits() == from.constBits() && to.size() == from.size()
            && to.bytesPerLine() == from.bytesPerLine())
            return;
        const QRect copied(rect.Left, rect.Top, rect.Width(), rect.Height());
        // A copy of the whole page is the page: its pixels are shared until
        // one of the two is drawn on.
        if (to.size() == from.size() && copied.contains(from.rect())) {
            fullSize->Picture().setImage(from);
            return;
        }
        // Nor would copying white onto a copy that is white throughout:
        // a blank page's copy goes on sharing white pixels.
        if (platform::sharesWhitePixels(to) && from.format() == QImage::Format_RGB32 && whiteThroughout(from, copied))
            return;
    }
    fullSize->Canvas().CopyRect(rect, page->Picture(), rect);
}
