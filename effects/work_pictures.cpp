/*
 * Paints one work image's picture onto another's at a given offset, skipping missing images or
 * empty pictures.
 */
#include "effects/work_pictures.h"

#include "platform/timage.h"

#include <QPainter>

void drawPictureAt(TImage* target, const TImage* source, int x, int y)
{
    if (!target || !source || source->Picture().Empty() || target->Picture().Empty())
        return;
    QPainter painter(&target->Picture().writableImage());
    painter.drawImage(x, y, source->Picture().image());
}
