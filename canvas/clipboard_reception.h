#pragma once
// The sizes of a picture received from the clipboard: the conversion's fit
// into 480 x 650 and the transparent paste's rules against the page.

#include <QSize>

namespace canvas {

// The conversion's fit: the picture scaled by the larger of width / 480
// and height / 650 (each in single precision), sides truncated, so that it
// fills 480 x 650 as far as its proportions allow, larger or smaller.
QSize fitToConversionPage(QSize picture);

// The transparent paste asks to grow the page when the picture is more
// than 20 pixels wider or taller than it.
bool pasteOutgrowsPage(QSize picture, QSize page);

// The transparent paste leaves the picture where it is drawn, with no
// placement, when it is the page's size or within 20 pixels (strictly) of
// the page's width or of its height.
bool pasteStaysInPlace(QSize picture, QSize page);

} // namespace canvas
