/*
 * Sends each pointer move to the installed mover when one is set, and otherwise moves Qt's real
 * cursor to that point.
 */
#include "platform/pointer.h"

#include <QCursor>

namespace platform {
namespace {

PointerMover& mover()
{
    static PointerMover current;
    return current;
}

} // namespace

void setCursorPos(int x, int y)
{
    if (mover())
        mover()(QPoint(x, y));
    else
        QCursor::setPos(x, y);
}

PointerMover setPointerMover(PointerMover next)
{
    PointerMover previous = std::move(mover());
    mover() = std::move(next);
    return previous;
}

} // namespace platform
