#include "platform/focus_chain.h"

#include <QWidget>

// Qt offers no public way to move a widget that takes no focus within the
// chain (QWidget::setTabOrder skips them), and the chain holds every widget:
// its links are read and set directly.
#include <QtWidgets/private/qwidget_p.h>

namespace platform {

namespace {

QWidget*& nextOf(QWidget* w)
{
    return QWidgetPrivate::get(w)->focus_next;
}

QWidget*& previousOf(QWidget* w)
{
    return QWidgetPrivate::get(w)->focus_prev;
}

} // namespace

void placeNewFocusChainAfter(QWidget* lastBefore, QWidget* owner)
{
    if (!lastBefore || !owner)
        return;
    QWidget* window = owner->window();
    if (lastBefore->window() != window)
        return;
    QWidget* first = nextOf(lastBefore);
    QWidget* last = previousOf(window);
    if (first == window)
        return;   // nothing joined
    // The owner's own parts (those its constructor made) follow it.
    QWidget* anchor = owner;
    while (nextOf(anchor) != first && nextOf(anchor) != window && owner->isAncestorOf(nextOf(anchor)))
        anchor = nextOf(anchor);
    if (nextOf(anchor) == first)
        return;   // in place already
    // Out of the chain's end...
    nextOf(lastBefore) = window;
    previousOf(window) = lastBefore;
    // ...and in after the owner.
    QWidget* after = nextOf(anchor);
    nextOf(anchor) = first;
    previousOf(first) = anchor;
    nextOf(last) = after;
    previousOf(after) = last;
}

} // namespace platform
