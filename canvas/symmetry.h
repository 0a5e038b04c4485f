#pragma once
// The symmetry construction: one half of the figure copied mirrored onto
// the other about an axis column, in place, column after column.

#include "platform/bitmap.h"

#include <cstdint>
#include <span>

namespace aids {

enum class MirrorBase { Left, Right };

// Copies, for d = 1, 2 ..., the column s = axis + 6 - d onto axis + d
// (left base, while s > 0) or s = axis + 4 + d onto axis - d (right base,
// while s < pageWidth), in that order and in place, over the rows 0 to
// pageHeight - 1; a column outside the picture is neither read nor
// written. The left base mirrors about axis + 3, the right about axis + 2.
// Returns the number of columns visited.
int mirrorAboutAxis(TBitmap& picture, int axis, MirrorBase base, int pageWidth, int pageHeight);

// The page's usual axis column, taken without rulers and when the rulers
// show no vertical bar.
inline constexpr int UsualSymmetryAxis = 420;

// The axis of the construction: with the rulers shown, the first vertical
// bar laid (its end x; bars are pairs of entries below `entries`), else the
// usual axis.
int symmetryAxis(bool rulersShown, std::span<const int32_t> barX, std::span<const bool> barVertical, int entries);

} // namespace aids
