/*
 * Integer and decimal spin boxes push their stored bounds into Qt's range through one shared
 * helper each time either bound changes, and relay every valueChanged as OnChange.
 */
#include "platform/tspinedit.h"

#include <limits>
#include <type_traits>

namespace {

// Applies the limits to a spin box; both 0 means no limits.
template <class Box, class T>
void applyLimits(Box* box, T minValue, T maxValue)
{
    // A decimal box keeps a bound that its text can still show.
    constexpr T unbounded = std::is_floating_point_v<T> ? T(1e9) : std::numeric_limits<T>::max();
    // Both zero opens the range to plus or minus the largest int, or 1e9 for decimals. Otherwise a
    // maximum below the minimum is raised to it, so min 10 with max 5 pins the box to 10..10.
    if (minValue == T(0) && maxValue == T(0))
        box->setRange(-unbounded, unbounded);
    else
        box->setRange(minValue, std::max(minValue, maxValue));
}

} // namespace

TCSpinEdit::TCSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    applyLimits(this, minValue_, maxValue_);
    setAccelerated(true);
    connect(this, &QSpinBox::valueChanged, this, &TCSpinEdit::OnChange);
}

void TCSpinEdit::setMinValue(int v)
{
    minValue_ = v;
    applyLimits(this, minValue_, maxValue_);
}

void TCSpinEdit::setMaxValue(int v)
{
    maxValue_ = v;
    applyLimits(this, minValue_, maxValue_);
}

TDecimalSpinEdit::TDecimalSpinEdit(QWidget* parent) : QDoubleSpinBox(parent)
{
    // The decimals come before the limits, since changing the decimals can round a range Qt
    // already holds.
    setDecimals(2);
    applyLimits(this, minValue_, maxValue_);
    setAccelerated(true);
    connect(this, &QDoubleSpinBox::valueChanged, this, &TDecimalSpinEdit::OnChange);
}

void TDecimalSpinEdit::setMinValue(double v)
{
    minValue_ = v;
    applyLimits(this, minValue_, maxValue_);
}

void TDecimalSpinEdit::setMaxValue(double v)
{
    maxValue_ = v;
    applyLimits(this, minValue_, maxValue_);
}
