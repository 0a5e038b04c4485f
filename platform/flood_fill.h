#pragma once
// Scan-line flood fill on a 32-bit picture, the engine of TCanvas::FloodFill.

#include "platform/canvas_raster.h"

#include <QImage>

namespace platform {
class WorkBytes;
}

namespace qzraster {

// Fills the area around (x, y), 4-connected. With border false: the pixels
// of colour `key`; with border true: the pixels of any colour but `key`.
// `key` is a plain RGB value (alpha ignored). The brush may leave pixels
// unchanged (hatches); they still belong to the area and are not revisited.
// Returns false when (x, y) lies outside the picture or does not belong to
// the area.
bool floodFill(QImage& image, int x, int y, QRgb key, bool border, const BrushPainter& brush);

// The area that a surface fill at (x, y) would paint, without painting it:
// `mask` gets one byte per pixel (row after row, width bytes a row), 1 for
// the pixels of the colour of (x, y) connected to it. False (and the mask
// left as it was) when (x, y) lies outside the picture.
bool floodArea(const QImage& image, int x, int y, platform::WorkBytes& mask);

} // namespace qzraster
