#pragma once
// The marks that the window's timer paints on the drawing while they are
// switched on, the dot grid and the symmetry target, and their erasing. One
// definition of their points serves the painting and every erase, so an
// erase reaches every mark the painting can have made.

#include "platform/canvas.h"
#include "platform/tcolor.h"

namespace aids {

// Grey of the symmetry target's dashes.
inline constexpr TColor TargetGrey = RGB(105, 105, 105);
// Spacing of the dot grid's points and of the target's dashes.
inline constexpr int GridPitch = 20;
inline constexpr int TargetPitch = 5;
// The first point of both, from the page's top-left corner.
inline constexpr int FirstMark = 5;

// Calls `visit(x, y)` for every point of the dot grid of a page of w x h:
// x = 5, 25, 45 ... below w, y likewise below h.
template <class Visit>
void forEachGridPoint(int w, int h, Visit visit)
{
    for (int x = FirstMark; x < w; x += GridPitch)
        for (int y = FirstMark; y < h; y += GridPitch)
            visit(x, y);
}

// Calls `visit(x, y)` for every pixel of the symmetry target of a page of
// w x h: dashes of two pixels every five along the middle row and the
// middle column.
template <class Visit>
void forEachTargetPixel(int w, int h, Visit visit)
{
    const int midY = h / 2;
    for (int x = FirstMark; x < w; x += TargetPitch) {
        visit(x, midY);
        visit(x + 1, midY);
    }
    const int midX = w / 2;
    for (int y = FirstMark; y < h; y += TargetPitch) {
        visit(midX, y);
        visit(midX, y + 1);
    }
}

// The dot grid on white pixels: a white point (x, y) makes (x - 1, y - 1)
// and (x, y) black.
void paintGridDots(TCanvas& canvas, int w, int h);
// Takes the dots out: a black point (x, y) makes (x - 1, y - 1) and (x, y)
// white, and with `beforeSave` also (x + 1, y + 1).
void eraseGridDots(TCanvas& canvas, int w, int h, bool beforeSave);
// The target on white pixels, and its erasing (its grey pixels become white).
void paintSymmetryTarget(TCanvas& canvas, int w, int h);
void eraseSymmetryTarget(TCanvas& canvas, int w, int h);

} // namespace aids
