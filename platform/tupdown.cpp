/*
 * Two arrow halves step an integer position. A press picks the half under the pointer, steps at
 * once and starts a timer that waits 400 ms, then repeats every 80 ms until release. Each step
 * asks OnChanging, which may refuse, moves by the increment with optional wrap, mirrors the
 * position into the associate (spin box, line edit or label), then emits OnClick. Setting the
 * position from code only clamps and mirrors.
 */
#include "platform/tupdown.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QSpinBox>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // A step whose handler opened a window keeps the release away from
        // the arrow: the repeat ends there rather than step again behind it.
        // (An arrow on a modal window of its own keeps repeating.)
        const QWidget* modal = QApplication::activeModalWidget();
        // pressed_ below zero means the release has already come.
        if (pressed_ < 0 || (modal && modal != window())) {
            repeat_.stop();
            pressed_ = -1;
            update();
            return;
        }
        // The first timeout comes after the 400 ms given at the press, and every later one 80 ms
        // apart.
        repeat_.setInterval(80);
        Step(TUDBtnType(pressed_));
    });
}

void TUpDown::setPosition(int position)
{
    // Min and max may come in either order, while std::clamp needs its low bound first: min 10
    // with max 0 turns 15 into 10.
    position_ = std::clamp(position, std::min(min_, max_), std::max(min_, max_));
    showInAssociate();
}

void TUpDown::setMin(int v)
{
    min_ = v;
    setPosition(position_);
}

void TUpDown::setMax(int v)
{
    max_ = v;
    setPosition(position_);
}

void TUpDown::setOrientation(Qt::Orientation o)
{
    orientation_ = o;
    updateGeometry();
    update();
}

void TUpDown::setAssociate(QWidget* widget)
{
    associate_ = widget;
    showInAssociate();
}

void TUpDown::showInAssociate()
{
    if (!associate_)
        return;
    const QString text = QString::number(position_);
    if (auto* spin = qobject_cast<QSpinBox*>(associate_.data()))
        spin->setValue(position_);
    else if (auto* edit = qobject_cast<QLineEdit*>(associate_.data()))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(associate_.data()))
        label->setText(text);
}

void TUpDown::Step(TUDBtnType button)
{
    bool allow = true;
    emit OnChanging(allow);
    if (allow) {
        const int lo = std::min(min_, max_);
        const int hi = std::max(min_, max_);
        // Computed in long long so that position plus increment cannot overflow int before the
        // limit check.
        const long long step = button == btNext ? increment_ : -static_cast<long long>(increment_);
        long long next = position_ + step;
        // Wrapping lands on the far end rather than carrying the remainder: with 0..10 and
        // increment 3, position 9 goes to 12, then to 0.
        if (next > hi)
            next = wrap_ ? lo : hi;
        else if (next < lo)
            next = wrap_ ? hi : lo;
        position_ = int(next);
        showInAssociate();
    }
    // The arrow's click event comes after the move, also at a limit.
    emit OnClick(button);
}

QRect TUpDown::arrowRect(TUDBtnType button) const
{
    // Vertical: "next" is the upper half. Horizontal: "next" is the right half.
    if (orientation_ == Qt::Vertical) {
        const int half = height() / 2;
        // With an odd height the lower half takes the extra row: height 25 gives 12 rows to next
        // and 13 to prev.
        return button == btNext ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
    }
    const int half = width() / 2;
    return button == btNext ? QRect(half, 0, width() - half, height()) : QRect(0, 0, half, height());
}

QSize TUpDown::sizeHint() const
{
    return orientation_ == Qt::Vertical ? QSize(17, 24) : QSize(34, 17);
}

void TUpDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (TUDBtnType button : {btNext, btPrev}) {
        const QRect r = arrowRect(button);
        const bool down = pressed_ == int(button);
        painter.fillRect(r, down ? QColor(210, 210, 210) : QColor(240, 240, 240));
        painter.setPen(QColor(160, 160, 160));
        painter.setBrush(Qt::NoBrush);   // the frame only: the arrow's brush would fill the half
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        // A small triangle in the middle of the half.
        const QPoint c = r.center() + (down ? QPoint(1, 1) : QPoint(0, 0));
        // A quarter of the half's shorter side, at least 2: a 34x17 horizontal widget has 17x17
        // halves, so s = 4.
        const int s = std::max(2, std::min(r.width(), r.height()) / 4);
        QPolygon tri;
        if (orientation_ == Qt::Vertical) {
            // d = -1 puts the base s/2 below the centre and the tip s/2 above, so next points up.
            const int d = button == btNext ? -1 : 1;
            tri << QPoint(c.x() - s, c.y() - d * s / 2) << QPoint(c.x() + s, c.y() - d * s / 2)
                << QPoint(c.x(), c.y() + d * s / 2);
        } else {
            const int d = button == btNext ? 1 : -1;
            tri << QPoint(c.x() - d * s / 2, c.y() - s) << QPoint(c.x() - d * s / 2, c.y() + s)
                << QPoint(c.x() + d * s / 2, c.y());
        }
        painter.setBrush(isEnabled() ? QColor(40, 40, 40) : QColor(160, 160, 160));
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(tri);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // Any point outside the next half counts as prev.
    pressed_ = arrowRect(btNext).contains(p) ? int(btNext) : int(btPrev);
    update();
    // The timer starts before the step, so if a handler opens a modal window and the release goes
    // elsewhere, the timeout still ends the repeat.
    repeat_.start(400);
    Step(TUDBtnType(pressed_));
}

void TUpDown::mouseReleaseEvent(QMouseEvent*)
{
    repeat_.stop();
    pressed_ = -1;
    update();
}
