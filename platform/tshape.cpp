/*
 * Paints one of six shape kinds into ShapeRect(), filled with the brush colour unless the brush is
 * clear and outlined with the pen when its width is above zero. Each setter stores its value and
 * asks for a repaint, so the shape is only drawn in paintEvent. A press of any button is reported
 * as MouseDown in control coordinates.
 */
#include "platform/tshape.h"

#include <QMouseEvent>
#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent)
{
}

void TShape::setShape(TShapeType shape)
{
    shape_ = shape;
    update();
}

void TShape::setShape(int index)
{
    // Only values from stRectangle to stCircle in the enum's order, 0 to 5, are taken; for example
    // 7 leaves the current shape as it is.
    if (index >= stRectangle && index <= stCircle)
        setShape(TShapeType(index));
}

void TShape::setBrushColor(TColor color)
{
    brushColor_ = color;
    update();
}

void TShape::setBrushClear(bool clear)
{
    brushClear_ = clear;
    update();
}

void TShape::setPenColor(TColor color)
{
    penColor_ = color;
    update();
}

void TShape::setPenWidth(int width)
{
    // A negative width becomes 0, which paintEvent draws with no pen at all.
    penWidth_ = std::max(0, width);
    update();
}

QColor TShape::brushQColor() const { return toQColor(brushColor_); }
void TShape::setBrushColor(const QColor& color) { setBrushColor(fromQColor(color)); }
QColor TShape::penQColor() const { return toQColor(penColor_); }
void TShape::setPenColor(const QColor& color) { setPenColor(fromQColor(color)); }

QRect TShape::ShapeRect() const
{
    QRect r = rect();
    // Square kinds use the largest square that fits, centred: a 100x60 control gives a 60x60
    // square at x 20, y 0.
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        const int side = std::min(r.width(), r.height());
        r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    }
    return r;
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The pen's outer edge runs along the shape's bounds.
    const double inset = penWidth_ / 2.0;
    // A stroke is centred on its path, so the rectangle shrinks by half the pen width on each
    // side: a pen of 4 shrinks it by 2.
    const QRectF r = QRectF(ShapeRect()).adjusted(inset, inset, -inset, -inset);
    if (penWidth_ > 0)
        painter.setPen(QPen(toQColor(penColor_), penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(toQColor(brushColor_)));
    switch (shape_) {
    case stRectangle:
    case stSquare:
        painter.drawRect(r);
        break;
    case stRoundRect:
    case stRoundSquare: {
        // The corner radius is a quarter of the inset rectangle's shorter side, in floating point
        // because QRectF sizes are doubles.
        const double radius = std::min(r.width(), r.height()) / 4;
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawRoundedRect(r, radius, radius);
        break;
    }
    case stEllipse:
    case stCircle:
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(r);
        break;
    }
}

void TShape::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}
