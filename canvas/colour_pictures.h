#pragma once
// The colour pictures the program draws itself: the nine swatch strips of
// the pencil panel and the family palettes of the palette window, each a
// ramp through a few key colours.

#include "platform/tcolor.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace canvas {

// The swatch strips, in order Image1120, Image1130 ... Image1200.
inline constexpr int SwatchStripCount = 9;
inline constexpr int SwatchStripWidth = 60;
inline constexpr int SwatchStripHeight = 12;
// A strip: a horizontal ramp, dark or saturated at the left, white (or
// nearly) at the right.
QImage swatchStrip(int strip);

// The family palette of a colour of the sixteen-colour grid (0 to 15): its
// file name in the data root, and the picture the program makes for it, a
// vertical ramp from white through the family's colour to near black.
inline constexpr int PaletteWidth = 40;
inline constexpr int PaletteHeight = 80;
QString paletteFamilyFile(int gridIndex);
QImage paletteFamilyPicture(int gridIndex);
// The palette picture before any family is chosen: greys from white at the
// top to near black at the bottom.
QImage startPalettePicture();

} // namespace canvas

namespace canvas {

// The colour pictures of the colours pane: a hue field (red at the left
// through yellow, green, cyan, blue and magenta back to red, fading to grey
// downwards) and 48 colour squares in 8 columns and 6 rows. The hue field
// is made once; any thread may ask for it.
inline constexpr QSize HueFieldSize{177, 190};
inline constexpr QSize ColourSquaresSize{166, 157};
QImage hueFieldPicture();
QImage colourSquaresPicture();

// The colour memo's strip: the square of entry i (1 to 36), column by
// column from the top left, 6 x 6 squares of 20 pixels at a pitch of 25.
QRect colourMemoSquare(int entry);

} // namespace canvas
