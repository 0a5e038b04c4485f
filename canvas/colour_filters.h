#pragma once
// The whole-drawing colour filters as functions of a picture: the grey
// scale, the clean-up that keeps only the outline colour ("Nettoyer tout")
// and the collection of outline points that rebuilds the drawing
// ("Nettoyage"). Pictures are 32-bit RGB; colours are compared without
// their alpha byte.

#include "effects/effect_state.h"
#include "platform/tcolor.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

namespace canvas {

// Every pixel becomes the grey (r + g + b) div 3 of its colour.
// `rowDone` runs after each row.
void greyScale(QImage& page, const std::function<void()>& rowDone = {});

// "Nettoyer tout": rows 5, 5 + step ... below `height` are sampled, each
// at its first non-white pixel among columns 5, 5 + step ... below
// `width`. The first sample's colour is the outline colour; from its row
// down and from the smallest column of the other samples rightwards,
// every pixel that is neither white nor the outline colour becomes white.
// `step` is asked again for each sampled row and column (1 to 9).
struct CleanAllResult {
    bool sampled = false;   // at least one sample was found
    TColor outline = 0;
    int top = 0;
    int left = 0;
};
CleanAllResult cleanAllButOutline(QImage& page, int width, int height, const std::function<int()>& step,
                                  const std::function<void(int columns)>& columnsDone = {});

// The outline points of "Nettoyage" go to indexes 1 to OutlinePointLimit
// of the sample table.
inline constexpr int OutlinePointLimit = 9999;
using OutlineSamples = ReliefSampleTable;

// The scan of "Nettoyage": rows top - 5 to bottom + 4; the left pass runs
// from column 5 rightwards up to `middle`, the right pass from column
// width - 5 leftwards down to it. With `everyPixel`, every point of the
// reference colour in a row is taken, else the first from each side. The
// reference colour starts black; while exactly one point is collected the
// next non-white pixel met becomes it.
struct OutlineScan {
    int top = 0;
    int bottom = 0;
    int width = 0;
    int middle = 0;
    bool everyPixel = true;
};
// Returns the number of points collected (at most OutlinePointLimit);
// `reference` ends as the reference colour.
int collectOutlinePoints(const QImage& page, const OutlineScan& scan, OutlineSamples& samples, TColor& reference,
                         const std::function<void()>& pointTaken = {});

// Draws points 1 to `count` (those with a non-zero column and row) in
// `colour` on `page`, each with `thickness` - 1 pairs of pixels diagonally
// below it.
void drawOutlinePoints(QImage& page, const OutlineSamples& samples, int count, int thickness, TColor colour);

} // namespace canvas
