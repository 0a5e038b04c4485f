/*
 * A dark blue label with a hand cursor underlines itself while hovered. On a left release inside
 * it, it emits OnClick and then opens its URL when one is set.
 */
#include "platform/tweblabel.h"

#include "platform/process.h"

#include <QMouseEvent>

TWebLabel::TWebLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 200));
    setPalette(pal);
}

void TWebLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release dragged outside the label does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    emit OnClick();
    if (!url_.isEmpty())
        platform::openUrl(url_);
}

void TWebLabel::enterEvent(QEnterEvent* event)
{
    setUnderlined(true);
    QLabel::enterEvent(event);
}

void TWebLabel::leaveEvent(QEvent* event)
{
    setUnderlined(false);
    QLabel::leaveEvent(event);
}

void TWebLabel::setUnderlined(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}
