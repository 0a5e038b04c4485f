#include "platform/paint_helpers.h"

#include <QThreadPool>

namespace platform {
namespace {

// The pool's thread count before the hold; 0 when not held.
int CountBeforeHold = 0;

} // namespace

void holdPaintHelpers()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (CountBeforeHold > 0 || !pool)
        return;
    CountBeforeHold = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    // The one thread is started now, not by the first fill that needs it.
    pool->start([] {});
}

void releasePaintHelpers()
{
    if (CountBeforeHold == 0)
        return;
    if (QThreadPool* pool = QThreadPool::globalInstance())
        pool->setMaxThreadCount(CountBeforeHold);
    CountBeforeHold = 0;
}

} // namespace platform
