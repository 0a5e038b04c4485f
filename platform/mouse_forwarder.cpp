/*
 * Forwards mouse presses, moves, releases and double clicks of watched widgets to the handler
 * functions given at construction, with the position in the source widget's own coordinates. The
 * filter never consumes an event. watchOwnEvents also stops the events of direct children from
 * climbing to the grip.
 */
#include "platform/mouse_forwarder.h"

#include <QMouseEvent>
#include <QWidget>

MouseForwarder::MouseForwarder(QObject* parent, Handlers handlers)
    : QObject(parent), handlers_(std::move(handlers))
{
}

void MouseForwarder::watch(QWidget* widget)
{
    if (widget)
        widget->installEventFilter(this);
}

void MouseForwarder::watchOwnEvents(QWidget* grip)
{
    if (!grip)
        return;
    // Only direct children get the attribute, and an event from a deeper child stops at the direct
    // child above it.
    for (QWidget* child : grip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setAttribute(Qt::WA_NoMousePropagation);
    watch(grip);
}

bool MouseForwarder::eventFilter(QObject* watched, QEvent* event)
{
    auto* source = qobject_cast<QWidget*>(watched);
    if (!source)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // Press and release pass the one button that changed, while a move passes every button
        // held. An empty handler is skipped.
        if (event->type() == QEvent::MouseButtonPress && handlers_.down)
            handlers_.down(source, mouse->button(), at);
        else if (event->type() == QEvent::MouseMove && handlers_.move)
            handlers_.move(source, mouse->buttons(), at);
        else if (event->type() == QEvent::MouseButtonRelease && handlers_.up)
            handlers_.up(source, mouse->button(), at);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (handlers_.doubleClick)
            handlers_.doubleClick(source);
        break;
    default:
        break;
    }
    // Always false, so the watched widget still handles every event itself.
    return false;
}
