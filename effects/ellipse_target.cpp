/*
 * Draws the circle or ellipse target on a 32-bit page and moves a disc's rings inward from a mask
 * onto the page. Both paths turn whole degrees into offsets with cos and sin, stretch the
 * horizontal offsets for an ellipse, and write through setPixel, which drops points outside the
 * image. inflateDisc carries a shift and a lift from ring to ring, so each inner ring lands
 * further from its place than the ring before it.
 */
#include "effects/ellipse_target.h"

#include <cmath>

namespace {

// Pi as the target drawing and the disc inflation take it.
constexpr double TargetPi = 3.1415927;
constexpr double DiscPi = 3.1415926535;

// NaN and huge values are refused before the cast, which would otherwise be undefined. For
// example, -0.7 truncates to 0 and is kept, while -1.2 gives -1 and is refused.
bool pixelIndex(double v, int limit, int& out)
{
    if (!(v > -1e9 && v < 1e9))
        return false;
    out = static_cast<int>(v);   // truncated toward zero
    return out >= 0 && out < limit;
}

void setPixel(QImage& image, double x, double y, QRgb colour)
{
    int px = 0;
    int py = 0;
    if (pixelIndex(x, image.width(), px) && pixelIndex(y, image.height(), py))
        reinterpret_cast<QRgb*>(image.scanLine(py))[px] = colour;
}

bool getPixel(const QImage& image, double x, double y, QRgb& colour)
{
    int px = 0;
    int py = 0;
    if (!pixelIndex(x, image.width(), px) || !pixelIndex(y, image.height(), py))
        return false;
    colour = reinterpret_cast<const QRgb*>(image.constScanLine(py))[px];
    return true;
}

// The horizontal stretch of an ellipse.
double stretched(double dx, const TargetGeometry& g)
{
    if (!g.ellipse)
        return dx;
    // Ratio 1 gives divisor 10, so dx grows by a tenth; ratio 11 would divide by zero, so dx is
    // then left unstretched.
    const int divisor = 11 - g.ratio;
    return divisor == 0 ? dx : dx + dx / divisor;
}

} // namespace

void drawEllipseTarget(QImage& page, const TargetGeometry& g, QRgb colour)
{
    // Pixels are written as whole QRgb words, which needs 32 bits per pixel; a page in any other
    // format is left untouched.
    if (page.depth() != 32)
        return;
    const double centreY = g.centreY + TargetPageOffset;
    for (const int radius : {g.outerRadius, g.innerRadius}) {
        for (int degree = 0; degree < 360; ++degree) {
            const double t = degree * TargetPi / 180;
            const double dx = stretched(std::cos(t) * radius, g);
            const double dy = std::sin(t) * radius;
            // Each point gets four pixels, from dx back to dx-3, which make the short horizontal
            // dash.
            for (int k = 0; k >= -3; --k) {
                setPixel(page, g.centreX + k + dx, centreY + dy, colour);
                if (g.twoDiscs)
                    setPixel(page, g.centreX + g.separation + k + dx, centreY + dy, colour);
            }
        }
    }
}

void inflateDisc(QImage& page, const QImage& mask, const DiscInflation& disc, const std::function<void()>& ringDone)
{
    if (page.depth() != 32 || mask.depth() != 32)
        return;
    const TargetGeometry& g = disc.geometry;
    float shift = 0.0f;
    float lift = 0.0f;
    // A frontal value outside 1 to 10 gives a zero step, so then only orientation 0 still drifts,
    // by 0.5 px to the left on each ring.
    const double step = disc.frontal >= 1 && disc.frontal <= 10 ? disc.frontal / 10.0 : 0.0;
    // One degree of ring `radius` of the disc centred at `centreX`.
    auto movePoint = [&](int centreX, int radius, double t) {
        const double dx = stretched(std::cos(t) * radius, g);
        const double dy = std::sin(t) * radius;
        // The colour is read on this ring and written one pixel further in, at radius - 1.
        const double dx2 = stretched(std::cos(t) * (radius - 1), g);
        const double dy2 = std::sin(t) * (radius - 1);
        QRgb colour = 0;
        // Mask points outside the image are skipped; the mask holds no page offset, so centreY is
        // used as it is.
        if (!getPixel(mask, centreX + dx, g.centreY + dy, colour))
            return;
        const double x = centreX + dx2 + shift;
        const double y = g.centreY + double(lift) + TargetPageOffset + dy2;
        // Each moved point is written to three diagonal neighbours, from (x-1,y-1) to (x+1,y+1).
        setPixel(page, x + 1, y + 1, colour);
        setPixel(page, x, y, colour);
        setPixel(page, x - 1, y - 1, colour);
    };
    // Rings run from the outer radius down to inner + 1: outer 55 and inner 1 give 54 rings. After
    // ring n the drift is n times the amount added per ring.
    for (int radius = g.outerRadius; radius > g.innerRadius; --radius) {
        switch (disc.orientation) {
        case 0:
            shift = static_cast<float>(shift - 0.5);
            break;
        case 1:
            shift = static_cast<float>(shift + step);
            break;
        case 2:
            shift = static_cast<float>(shift - step);
            break;
        default:
            break;
        }
        // The outermost obliqueRings rings also add step to both lift and shift: with obliqueRings
        // 1 and frontal 4, only the outer ring drops by 0.4.
        if (g.outerRadius - disc.obliqueRings < radius) {
            lift = static_cast<float>(lift + step);
            shift = static_cast<float>(shift + step);
        }
        // The loop starts at 1 degree, which gives 359 points on each ring.
        for (int degree = 1; degree < 360; ++degree) {
            const double t = degree * DiscPi / 180;
            movePoint(g.centreX, radius, t);
            if (g.twoDiscs)
                movePoint(g.centreX + g.separation, radius, t);
        }
        if (ringDone)
            ringDone();
    }
}
