#pragma once
// Shape control: a rectangle, square, rounded rectangle or square, ellipse or
// circle, filled with a brush and outlined with a pen.

#include "platform/tcolor.h"

#include <QWidget>

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
enum TShapeBrushStyle { bsSolidShape, bsClearShape };

class TShape : public QWidget {
    Q_OBJECT
    // A designer form sets these through setShape(int), setBrushColor(QColor)...
    Q_PROPERTY(int shape READ shapeIndex WRITE setShape)
    Q_PROPERTY(QColor brushColor READ brushQColor WRITE setBrushColor)
    Q_PROPERTY(QColor penColor READ penQColor WRITE setPenColor)
    Q_PROPERTY(int penWidth READ PenWidth WRITE setPenWidth)
    Q_PROPERTY(bool brushClear READ BrushClear WRITE setBrushClear)

public:
    explicit TShape(QWidget* parent = nullptr);

    TShapeType Shape() const { return shape_; }
    void setShape(TShapeType shape);
    void setShape(int shape);   // a TShapeType value; others are ignored
    TColor BrushColor() const { return brushColor_; }
    void setBrushColor(TColor color);
    void setBrushColor(const QColor& color);
    // A clear brush leaves the inside unpainted.
    bool BrushClear() const { return brushClear_; }
    void setBrushClear(bool clear);
    TColor PenColor() const { return penColor_; }
    void setPenColor(TColor color);
    void setPenColor(const QColor& color);
    int PenWidth() const { return penWidth_; }
    void setPenWidth(int width);

    // Where the shape is drawn, in control coordinates.
    QRect ShapeRect() const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int shapeIndex() const { return int(shape_); }
    QColor brushQColor() const;
    QColor penQColor() const;

    TShapeType shape_ = stRectangle;
    TColor brushColor_ = clWhite;
    bool brushClear_ = false;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
};
