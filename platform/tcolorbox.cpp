/*
 * A drop-down of colour swatches. The constructor lists sixteen standard colours, and each entry
 * keeps its colour's low 24 bits as item data. Selected reads that data back. setSelected looks a
 * colour up by the same data and appends a hex-named entry when the colour is absent. Qt's
 * index-changed and activated signals are forwarded as OnChange and OnClick.
 */
#include "platform/tcolorbox.h"

#include <QPainter>
#include <QPixmap>

namespace {

struct NamedColor {
    TColor color;
    const char* name;
};

// The standard colours, in the usual order of such lists.
constexpr NamedColor kStandardColors[] = {
    {RGB(0, 0, 0), "Black"},       {RGB(128, 0, 0), "Maroon"},   {RGB(0, 128, 0), "Green"},
    {RGB(128, 128, 0), "Olive"},   {RGB(0, 0, 128), "Navy"},     {RGB(128, 0, 128), "Purple"},
    {RGB(0, 128, 128), "Teal"},    {RGB(128, 128, 128), "Gray"}, {RGB(192, 192, 192), "Silver"},
    {RGB(255, 0, 0), "Red"},       {RGB(0, 255, 0), "Lime"},     {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 0, 255), "Blue"},      {RGB(255, 0, 255), "Fuchsia"}, {RGB(0, 255, 255), "Aqua"},
    {RGB(255, 255, 255), "White"},
};

} // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    // Matches the 14x14 swatches that addColor paints.
    setIconSize(QSize(14, 14));
    for (const NamedColor& c : kStandardColors)
        addColor(c.color, QString::fromLatin1(c.name));
    // The connections are made after filling, so neither adding the entries nor this selection
    // fires OnChange.
    setCurrentIndex(0);
    connect(this, &QComboBox::currentIndexChanged, this, &TColorBox::OnChange);
    connect(this, &QComboBox::activated, this, &TColorBox::OnClick);
}

void TColorBox::addColor(TColor color, const QString& name)
{
    QPixmap swatch(14, 14);
    swatch.fill(toQColor(color));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // With a one-pixel pen, drawRect(0, 0, 13, 13) outlines the outermost pixels of the 14-pixel
    // swatch.
    painter.drawRect(0, 0, 13, 13);
    painter.end();
    // Only 24 bits are stored, which is the same form findData later searches for.
    addItem(QIcon(swatch), name, QVariant::fromValue(uint(color & 0xFFFFFF)));
}

TColor TColorBox::Colors(int index) const
{
    return TColor(itemData(index).toUInt());
}

TColor TColorBox::Selected() const
{
    // With no entry selected, the result is black.
    return currentIndex() < 0 ? clBlack : Colors(currentIndex());
}

void TColorBox::setSelected(TColor color)
{
    // System colours are resolved and the high byte is cleared, so the value compares equal to the
    // stored item data.
    color = ColorToRGB(color);
    int index = findData(QVariant::fromValue(uint(color)));
    if (index < 0) {
        // The name is #RRGGBB in upper case; RGB(18, 52, 86) gives #123456.
        addColor(color, QStringLiteral("#%1%2%3")
                            .arg(GetRValue(color), 2, 16, QLatin1Char('0'))
                            .arg(GetGValue(color), 2, 16, QLatin1Char('0'))
                            .arg(GetBValue(color), 2, 16, QLatin1Char('0'))
                            .toUpper());
        // The new entry was appended, so it is the last row.
        index = count() - 1;
    }
    setCurrentIndex(index);
}

QColor TColorBox::selectedQColor() const
{
    return toQColor(Selected());
}

void TColorBox::setSelected(const QColor& color)
{
    setSelected(fromQColor(color));
}
