#pragma once
// Helpers of the window benchmarks: a mouse event sent straight to a
// widget (the median of a series of timings is bench_main.h's).

#include "bench/bench_main.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void send(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint p)
{
    QMouseEvent event(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}
