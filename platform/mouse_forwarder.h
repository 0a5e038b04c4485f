#pragma once
// Hands the mouse events of plain widgets (panels, labels, pictures that are
// not TImage) to the form's handlers, with the position in the pressed
// widget's coordinates, the way a form wires OnMouseDown/Move/Up.

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

class MouseForwarder : public QObject {
public:
    struct Handlers {
        std::function<void(QWidget* source, Qt::MouseButton button, QPoint at)> down;
        std::function<void(QWidget* source, Qt::MouseButtons held, QPoint at)> move;
        std::function<void(QWidget* source, Qt::MouseButton button, QPoint at)> up;
        std::function<void(QWidget* source)> doubleClick;
    };

    MouseForwarder(QObject* parent, Handlers handlers);
    // Starts forwarding the events of `widget` (the events still reach it).
    void watch(QWidget* widget);
    // Forwards the events of `grip` itself only: a press on one of its
    // children stays with that child and never reaches `grip`'s handlers.
    void watchOwnEvents(QWidget* grip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers handlers_;
};
