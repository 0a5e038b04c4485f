#pragma once
// Free-hand drawing helpers that need no window: the airbrush and motif
// stamps, the colour eraser's band pass and the zoom-level limit.

#include "platform/bitmap.h"
#include "platform/tcolor.h"

#include <QString>

namespace canvas {

// Stamp pictures of the program's resources (32 x 32, white background,
// stamp in black).
inline constexpr int StampSize = 32;

// Loads the stamp resource `name` ("GOUTE_P", "AERO1" ...) into `into` as a
// 32 x 32 picture; false (and `into` left as it was) when there is no such
// stamp.
bool LoadStampResource(const QString& name, TBitmap& into);

// Gives every non-white pixel of the stamp the colour `colour`.
void RecolourStamp(TBitmap& stamp, TColor colour);

// Counts the non-white pixels of a picture.
int CountNonWhite(const TBitmap& picture);

// The colour eraser: every pixel of colour `colour` in the columns from 0
// to columns - 1 and the rows from top - 5 to bottom + 4 becomes white (the
// part of that band outside the picture is left out). Returns the number of
// pixels whitened.
int EraseColourInBand(TBitmap& picture, TColor colour, int top, int bottom, int columns);

// Bytes that the four zoomed layers (page, mannequin layer, undo and redo
// copies) may take together.
inline constexpr qint64 ZoomLayerBudget = qint64(1) << 30;

// The highest zoom level (1 to 4) at which four 32-bit layers of
// width x level by height x level fit in `budget` bytes; 1 at least.
int MaxZoomLevelFor(int width, int height, qint64 budget = ZoomLayerBudget);

} // namespace canvas

