#include "canvas/canvas_state.h"
#include "platform/timage.h"

CanvasState Canvas;

void copyPicture(TImage* target, const TImage* source)
{
    if (target && source)
        target->Picture() = source->Picture();
}
