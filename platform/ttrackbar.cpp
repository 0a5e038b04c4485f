#include "platform/ttrackbar.h"

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    init();
}

TTrackBar::TTrackBar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    init();
    setOrientation(orientation);
}

void TTrackBar::setOrientation(Qt::Orientation orientation)
{
    QSlider::setOrientation(orientation);
    const bool vertical = orientation == Qt::Vertical;
    setInvertedAppearance(vertical);
    setInvertedControls(vertical);
}

void TTrackBar::init()
{
    setRange(0, 10);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setPageStep(2);
    // valueChanged fires for every change of the position, whether it comes
    // from the user, from code or from a new range.
    connect(this, &QSlider::valueChanged, this, &TTrackBar::OnChange);
}
