#include "canvas/canvas_state.h"
#include "platform/timage.h"

CanvasState Canvas;

void copyPicture(TImage* target, const TImage* source)
{
    if (target && source)
        target->Picture() = source->Picture();
}

void copyIntoFullSize(TImage* fullSize, TImage* page, const TRect& rect)
{
    if (!fullSize || !page)
        return;
    // Copying shared pixels onto themselves would only make the copy pay
    // for pixels of its own.
    const QImage& from = page->Picture().image();
    const QImage& to = fullSize->Picture().image();
    if (to.constBits() == from.constBits() && to.size() == from.size() && to.bytesPerLine() == from.bytesPerLine()
        && fullSize->Canvas().CopyMode == cmSrcCopy)
        return;
    fullSize->Canvas().CopyRect(rect, page->Picture(), rect);
}
