/*
 * A widget that shows the sixteen standard colours as a grid of cells and keeps a foreground index
 * and a background index into it. Columns follows the ordering, and Rows is sixteen divided by it.
 * CellRect and CellAt map between indices and control pixels with the same proportional split, so
 * painting and clicks agree at any size. The setters store valid values and repaint, and a mouse
 * press moves the index tied to its button, then emits OnChange.
 */
#include "platform/tcolorgrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The sixteen standard colours in the grid's order.
constexpr TColor kGridColors[TCColorGrid::ColorCount] = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

} // namespace

TCColorGrid::TCColorGrid(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(16, 16);
}

TColor TCColorGrid::GridColor(int index)
{
    // An index outside 0..15 gives black.
    if (index < 0 || index >= ColorCount)
        return clBlack;
    return kGridColors[index];
}

void TCColorGrid::setForegroundIndex(int index)
{
    // Out-of-range or unchanged indices are ignored, so nothing is repainted needlessly.
    if (index < 0 || index >= ColorCount || index == foregroundIndex_)
        return;
    foregroundIndex_ = index;
    update();
}

void TCColorGrid::setBackgroundIndex(int index)
{
    if (index < 0 || index >= ColorCount || index == backgroundIndex_)
        return;
    backgroundIndex_ = index;
    update();
}

void TCColorGrid::setForegroundEnabled(bool on)
{
    // Enabling or disabling shows or hides that marker and allows or refuses the matching mouse
    // button.
    foregroundEnabled_ = on;
    update();
}

void TCColorGrid::setBackgroundEnabled(bool on)
{
    backgroundEnabled_ = on;
    update();
}

void TCColorGrid::setGridOrdering(TGridOrdering ordering)
{
    ordering_ = ordering;
    // updateGeometry is needed because sizeHint depends on the ordering.
    updateGeometry();
    update();
}

void TCColorGrid::setGridOrdering(int index)
{
    // Ints outside the enum's range, for example from the gridOrdering property, are dropped.
    if (index >= go16x1 && index <= go1x16)
        setGridOrdering(TGridOrdering(index));
}

int TCColorGrid::Columns() const
{
    switch (ordering_) {
    case go16x1: return 16;
    case go8x2: return 8;
    case go4x4: return 4;
    case go2x8: return 2;
    case go1x16: return 1;
    }
    // Reached only for a value outside the enum, which gets the 4 x 4 layout.
    return 4;
}

QRect TCColorGrid::CellRect(int index) const
{
    if (index < 0 || index >= ColorCount)
        return {};
    const int cols = Columns();
    const int rows = Rows();
    const int col = index % cols;
    const int row = index / cols;
    // Cells share the control's size; the remainder goes to the last cells.
    const int x0 = col * width() / cols;
    // Edges come from multiplying before dividing, so widths differ by at most one pixel and each
    // cell starts where the previous one ends; at a width of 50 with 4 columns the edges are 0,
    // 12, 25, 37 and 50.
    const int x1 = (col + 1) * width() / cols;
    const int y0 = row * height() / rows;
    const int y1 = (row + 1) * height() / rows;
    return {x0, y0, x1 - x0, y1 - y0};
}

int TCColorGrid::CellAt(const QPoint& point) const
{
    if (!rect().contains(point))
        return -1;
    const int cols = Columns();
    // The same multiply-then-divide as CellRect, so a point falls in the cell drawn under it; x =
    // 30 at a width of 50 with 4 columns gives 120 / 50 = 2, inside that cell's 25..36. The max
    // guards against dividing by zero.
    const int col = std::min(cols - 1, point.x() * cols / std::max(1, width()));
    const int row = std::min(Rows() - 1, point.y() * Rows() / std::max(1, height()));
    return row * cols + col;
}

QSize TCColorGrid::sizeHint() const
{
    // Sixteen pixels per cell: 64x64 for 4 x 4, and 256x16 for 16 x 1.
    return {Columns() * 16, Rows() * 16};
}

void TCColorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < ColorCount; ++i) {
        const QRect cell = CellRect(i);
        painter.fillRect(cell, toQColor(GridColor(i)));
        painter.setPen(QColor(128, 128, 128));
        // The grey frame is drawn one pixel in from the right and bottom, so it stays inside the
        // cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // Markers: the foreground cell framed and labelled "FG", the background "BG".
    auto mark = [&](int index, const QString& label) {
        const QRect cell = CellRect(index);
        const TColor c = GridColor(index);
        // A channel sum below 384 counts as dark and gets a white marker; Gray sums to exactly
        // 384, so it gets black.
        const bool darkCell = GetRValue(c) + GetGValue(c) + GetBValue(c) < 384;
        painter.setPen(QPen(darkCell ? Qt::white : Qt::black, 1));
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
        QFont f = font();
        // The text size is the smaller of the cell height and half the cell width, less 4, but
        // never under 6; a 12x12 cell gives min(12, 6) - 4 = 2, so 6 is used.
        f.setPixelSize(std::max(6, std::min(cell.height(), cell.width() / 2) - 4));
        painter.setFont(f);
        painter.drawText(cell, Qt::AlignCenter, label);
    };
    // When both markers are enabled on the same cell, a single FB marker replaces two overlapping
    // labels.
    if (foregroundEnabled_ && backgroundEnabled_ && foregroundIndex_ == backgroundIndex_) {
        mark(foregroundIndex_, QStringLiteral("FB"));
        return;
    }
    if (backgroundEnabled_)
        mark(backgroundIndex_, QStringLiteral("BG"));
    if (foregroundEnabled_)
        mark(foregroundIndex_, QStringLiteral("FG"));
}

void TCColorGrid::mousePressEvent(QMouseEvent* event)
{
    const int cell = CellAt(event->position().toPoint());
    if (cell < 0)
        return;
    // OnChange fires even when the clicked cell was already chosen: the setter ignores the
    // unchanged index, but the emit still runs.
    if (event->button() == Qt::LeftButton && foregroundEnabled_) {
        setForegroundIndex(cell);
        emit OnChange();
    } else if (event->button() == Qt::RightButton && backgroundEnabled_) {
        setBackgroundIndex(cell);
        emit OnChange();
    }
}
