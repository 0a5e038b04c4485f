#pragma once
// Text zones: the lines of the zone editor's text as they land on the
// drawing.

#include "platform/canvas.h"

#include <QString>
#include <QStringList>

namespace canvas {

// The gap between two lines of text of `size` points (the size also counts
// as pixels): 5, and 8, 12, 18 or 25 above 10, 20, 30 and 40.
int textLineGap(int size);

// The lines of the editor's plain text, each of any length; none for an
// empty text.
QStringList textZoneLines(const QString& text);

// Draws the lines with the canvas's font, the first with its top-left
// corner at `anchor`, line n at anchor.Y + (n - 1) x (size + gap). The
// anchor's Y moves on as the lines are drawn (by the gap after the first
// line, by size + gap after each other one).
void drawTextLines(TCanvas& canvas, TPoint& anchor, const QStringList& lines, int size);

} // namespace canvas
