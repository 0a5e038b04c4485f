// The dot grid and the symmetry target on the drawing.
#include "canvas/aid_points.h"

namespace aids {

void paintGridDots(TCanvas& canvas, int w, int h)
{
    forEachGridPoint(w, h, [&canvas](int x, int y) {
        // Only the grid point itself is tested, so the pixel at (x - 1, y - 1) turns black even
        // where it held drawing.
        if (canvas.GetPixel(x, y) != clWhite)
            return;
        canvas.SetPixel(x - 1, y - 1, clBlack);
        canvas.SetPixel(x, y, clBlack);
    });
}

void eraseGridDots(TCanvas& canvas, int w, int h, bool beforeSave)
{
    forEachGridPoint(w, h, [&canvas, beforeSave](int x, int y) {
        // A black grid point counts as a dot whether the grid or the drawing made it, and its
        // neighbours are whitened without a test.
        if (canvas.GetPixel(x, y) != clBlack)
            return;
        canvas.SetPixel(x - 1, y - 1, clWhite);
        canvas.SetPixel(x, y, clWhite);
        if (beforeSave)
            canvas.SetPixel(x + 1, y + 1, clWhite);
    });
}

void paintSymmetryTarget(TCanvas& canvas, int w, int h)
{
    forEachTargetPixel(w, h, [&canvas](int x, int y) {
        if (canvas.GetPixel(x, y) == clWhite)
            canvas.SetPixel(x, y, TargetGrey);
    });
}

void eraseSymmetryTarget(TCanvas& canvas, int w, int h)
{
    forEachTargetPixel(w, h, [&canvas](int x, int y) {
        // Only pixels of exactly TargetGrey are whitened, so drawing in any other colour under the
        // target stays; drawing in that grey on a target pixel does not.
        if (canvas.GetPixel(x, y) == TargetGrey)
            canvas.SetPixel(x, y, clWhite);
    });
}

} // namespace aids
