#pragma once
// The colour extraction and modification as functions without a window:
// the complete extraction of a drawing's colours into the colour memo and
// the light step of the modification.

#include "platform/tcolor.h"

#include <QImage>

#include <cstdint>
#include <functional>

namespace canvas {

// The colour memo's tables: entries 1 to count hold colours; entries 0
// to 35 are what a colour is compared with.
struct ColourMemoView {
    int32_t* count = nullptr;
    int32_t* red = nullptr;
    int32_t* green = nullptr;
    int32_t* blue = nullptr;
    int capacity = 35;
    bool contains(TColor c) const;
    void add(TColor c);
};

// Walks the drawing column by column from (10, 10) to (width - 1,
// height - 1) and adds every colour met that is neither white nor black
// nor already in the memo. Returns false when the memo was full before a
// new colour could go in (the walk then stops). `columnsDone` reports the
// columns walked so far.
bool extractColours(const QImage& page, int width, int height, ColourMemoView memo,
                    const std::function<void(int column)>& columnDone = {});

// One light step on the components (r, g, b) at light position P against
// the reference: brighter (each component that stays within 255 gains 10)
// when P x (r + g + b + 30) is above it, else darker (each component
// above 9 loses 10). Returns the new reference, (r + g + b) x P.
int32_t lightStep(int32_t rgb[3], int position, int32_t reference);

// The light channel after a component change: green below red makes it 2,
// then blue below green 3, then red below blue 1; otherwise it stays.
int32_t lightChannelAfter(const int32_t rgb[3], int32_t channel);

// The 16 x 16 marker of a picked point: a red ring with a white centre on
// a transparent background.
QImage pickedPointMarker();

} // namespace canvas
