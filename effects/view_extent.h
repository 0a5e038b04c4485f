#pragma once

#include <cstdint>

// Extent of a built view: its bounds and centre. The oblique views widen
// MinX and MaxX over the columns they write; the rotations keep the rotated
// picture's centre here, the rectangular zone its top-left.
struct ViewExtent {
    int32_t MinX = 0;
    int32_t MinY = 0;
    int32_t MaxX = 0;
    int32_t MaxY = 0;
    int32_t CentreX = 0;
    int32_t CentreY = 0;
};
