#pragma once
// GDI-style drawing on a TBitmap, aliased. (Filled in by the canvas work.)

#include "platform/bitmap.h"
#include "platform/tcolor.h"

class TCanvas {
public:
    explicit TCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}
    TBitmap* bitmap() const { return bitmap_; }

private:
    TBitmap* bitmap_;
};
