#include "platform/canvas.h"
#include "platform/bitmap.h"
#include "platform/canvas_raster.h"
#include "platform/flood_fill.h"
#include "platform/vector_clones.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

using namespace qzraster;

// ---------------------------------------------------------------------------
// Brush and pixel property

void TBrush::SetColor(TColor color)
{
    color_ = color;
    if (style_ == bsClear)
        style_ = bsSolid;
}

void TBrush::SetStyle(TBrushStyle style)
{
    style_ = style;
    if (style_ == bsClear)
        bitmap_.reset();
}

void TBrush::SetBitmap(std::shared_ptr<TBitmap> bitmap)
{
    color_ = clWhite;
    style_ = bsSolid;
    bitmap_ = std::move(bitmap);
}

bool TBrush::paintsNothing() const
{
    if (bitmap_)
        return bitmap_->Empty() || bitmap_->Width() == 0 || bitmap_->Height() == 0;
    return style_ == bsClear;
}

TPixelRef::operator TColor() const { return canvas_.GetPixel(x_, y_); }

TPixelRef& TPixelRef::operator=(TColor color)
{
    canvas_.SetPixel(x_, y_, color);
    return *this;
}

// ---------------------------------------------------------------------------
// Raster operations and brush painting

namespace qzraster {

Rop Rop::fromPenMode(TPenMode mode)
{
    // The binary raster operation codes (1 black .. 16 white) of each mode.
    static constexpr std::array<int, 16> kCodes = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
    const int truth = kCodes[size_t(mode) & 15] - 1; // bit (P << 1 | D)
    std::uint8_t table = 0;
    for (int i = 0; i < 8; ++i) {
        const int p = (i >> 2) & 1, d = i & 1;
        if ((truth >> ((p << 1) | d)) & 1)
            table |= std::uint8_t(1u << i);
    }
    return Rop{table};
}

namespace {

// 8 x 8 hatch patterns, one byte a row, the high bit the leftmost pixel.
constexpr std::uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
};

} // namespace

BrushPainter::BrushPainter(const TBrush& brush)
{
    if (brush.paintsNothing())
        return;
    colour_ = toQRgb(ColorToRGB(brush.Color()));
    if (brush.Bitmap()) {
        kind_ = Kind::Pattern;
        pattern_ = brush.Bitmap()->image();
        if (pattern_.format() != QImage::Format_RGB32)
            pattern_ = pattern_.convertToFormat(QImage::Format_RGB32);
    } else if (brush.Style() == bsSolid) {
        kind_ = Kind::Solid;
    } else {
        kind_ = Kind::Hatch;
        hatch_ = kHatches[std::clamp(int(brush.Style()) - int(bsHorizontal), 0, 5)];
    }
}

BrushPainter BrushPainter::solid(QRgb colour)
{
    BrushPainter b;
    b.kind_ = Kind::Solid;
    b.colour_ = colour | 0xFF000000u;
    return b;
}

bool BrushPainter::at(int x, int y, QRgb& out) const
{
    switch (kind_) {
    case Kind::None:
        return false;
    case Kind::Solid:
        out = colour_;
        return true;
    case Kind::Hatch:
        if (!((hatch_[y & 7] >> (7 - (x & 7))) & 1))
            return false;
        out = colour_;
        return true;
    case Kind::Pattern: {
        const QRgb* prow = reinterpret_cast<const QRgb*>(pattern_.constScanLine(floorMod(y, pattern_.height())));
        out = prow[floorMod(x, pattern_.width())] | 0xFF000000u;
        return true;
    }
    }
    return false;
}

void BrushPainter::paint(QRgb* row, int y, int x0, int x1) const
{
    if (x1 < x0)
        return;
    switch (kind_) {
    case Kind::None:
        return;
    case Kind::Solid:
        std::fill(row + x0, row + x1 + 1, colour_);
        return;
    case Kind::Hatch: {
        const std::uint8_t bits = hatch_[y & 7];
        if (!bits)
            return;
        for (int x = x0; x <= x1; ++x) {
            if ((bits >> (7 - (x & 7))) & 1)
                row[x] = colour_;
        }
        return;
    }
    case Kind::Pattern: {
        // The first period of the run from the pattern, then the run so far
        // copied after itself: a run of n pixels takes log2(n / pw) copies.
        const int pw = pattern_.width();
        const QRgb* prow = reinterpret_cast<const QRgb*>(pattern_.constScanLine(floorMod(y, pattern_.height())));
        const int count = x1 - x0 + 1;
        const int period = std::min(pw, count);
        int px = floorMod(x0, pw);
        for (int i = 0; i < period; ++i) {
            row[x0 + i] = prow[px] | 0xFF000000u;
            if (++px == pw)
                px = 0;
        }
        for (int done = period; done < count;) {
            const int n = std::min(done, count - done);
            std::memcpy(row + x0 + done, row + x0, size_t(n) * sizeof(QRgb));
            done += n;
        }
        return;
    }
    }
}

bool BrushPainter::coversWithout(QRgb key) const
{
    key &= 0x00FFFFFFu;
    switch (kind_) {
    case Kind::Solid:
        return (colour_ & 0x00FFFFFFu) != key;
    case Kind::Pattern:
        for (int y = 0; y < pattern_.height(); ++y) {
            const QRgb* prow = reinterpret_cast<const QRgb*>(pattern_.constScanLine(y));
            for (int x = 0; x < pattern_.width(); ++x)
                if ((prow[x] & 0x00FFFFFFu) == key)
                    return false;
        }
        return !pattern_.isNull();
    default:
        return false;
    }
}

void BrushPainter::paint(QRgb* row, int y, int x0, int x1, Rop rop) const
{
    if (rop.isPatternCopy()) {
        paint(row, y, x0, x1);
        return;
    }
    if (rop.isNop())
        return;
    QRgb p = 0;
    for (int x = x0; x <= x1; ++x) {
        if (at(x, y, p))
            row[x] = rop.apply(p, 0, row[x]);
    }
}

} // namespace qzraster

// ---------------------------------------------------------------------------
// Pen rasterising

namespace {

// On-off lengths of the dashed cosmetic pens.
struct DashPattern {
    int count;
    int lengths[6];
    int period;
};
constexpr DashPattern kDashes[] = {
    {2, {18, 6}, 24},                // dash
    {2, {3, 3}, 6},                  // dot
    {4, {9, 6, 3, 6}, 24},           // dash-dot
    {6, {9, 3, 3, 3, 3, 3}, 24},     // dash-dot-dot
};

// What the pen puts on the picture: the pen colour where the pen is on, the
// background (the brush colour, when the brush is solid) in dash gaps.
struct PenPainter {
    bool none = true;
    bool wide = false;
    int width = 1;
    const DashPattern* dash = nullptr;
    bool opaqueGaps = false;
    QRgb colour = 0;
    QRgb gapColour = 0;
    Rop rop;

    PenPainter(const TPen& pen, const TBrush& brush)
    {
        rop = Rop::fromPenMode(pen.Mode);
        none = pen.Style == psClear || rop.isNop();
        width = std::max(1, pen.Width);
        wide = width > 1;
        colour = toQRgb(ColorToRGB(pen.Color));
        if (!wide && pen.Style >= psDash && pen.Style <= psDashDotDot) {
            dash = &kDashes[pen.Style - psDash];
            opaqueGaps = !brush.paintsNothing() && !brush.Bitmap() && brush.Style() == bsSolid;
            gapColour = toQRgb(ColorToRGB(brush.Color()));
        }
    }

    // Whether the n-th pixel of a line is on; gaps may still be painted.
    bool dashOn(int n) const
    {
        if (!dash)
            return true;
        int pos = n % dash->period;
        for (int i = 0; i < dash->count; ++i) {
            if (pos < dash->lengths[i])
                return (i & 1) == 0;
            pos -= dash->lengths[i];
        }
        return true;
    }
};

struct Surface {
    QRgb* bits;
    qsizetype stride;
    int w, h;

    explicit Surface(QImage& image)
        : bits(reinterpret_cast<QRgb*>(image.bits())), stride(image.bytesPerLine() / 4),
          w(image.width()), h(image.height())
    {
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    QRgb* row(int y) const { return bits + stride * y; }

    void put(int x, int y, QRgb colour, Rop rop) const
    {
        if (!inside(x, y))
            return;
        QRgb& d = row(y)[x];
        d = rop.isPatternCopy() ? colour : rop.apply(colour, 0, d);
    }
    // Pixels x0..x1 of row y in one colour, clipped.
    void span(int y, int x0, int x1, QRgb colour, Rop rop) const
    {
        if (y < 0 || y >= h)
            return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, w - 1);
        if (x1 < x0)
            return;
        QRgb* r = row(y);
        if (rop.isPatternCopy()) {
            std::fill(r + x0, r + x1 + 1, colour);
            return;
        }
        for (int x = x0; x <= x1; ++x)
            r[x] = rop.apply(colour, 0, r[x]);
    }
    // Pixels x0..x1 of row y with a brush, clipped.
    void brushSpan(int y, int x0, int x1, const BrushPainter& brush, Rop rop) const
    {
        if (y < 0 || y >= h)
            return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, w - 1);
        if (x1 >= x0)
            brush.paint(row(y), y, x0, x1, rop);
    }
};

// Visits the pixels of a one-pixel line from (x0, y0) to (x1, y1), the end
// point left out; plot(x, y) is called in order.
template <typename Plot>
void thinLine(int x0, int y0, int x1, int y1, Plot&& plot)
{
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const int steps = std::max(dx, dy);
    int err = dx - dy;
    int x = x0, y = y0;
    for (int i = 0; i < steps; ++i) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// Row extents of a round pen tip of the given width: for row offset dy,
// the pixels dx = -left[dy]..right[dy] are covered.
struct PenTip {
    int top = 0;               // first row offset
    std::vector<int> left, right;

    explicit PenTip(int width)
    {
        const double r = width / 2.0;
        const double c = (width % 2 == 0) ? 0.5 : 0.0;
        const int first = int(std::ceil(-r - c - 1e-9));
        const int last = int(std::floor(r - c + 1e-9));
        top = first;
        for (int dy = first; dy <= last; ++dy) {
            const double v = r * r - (dy + c) * (dy + c);
            const double q = v > 0 ? std::sqrt(v) : 0.0;
            left.push_back(-int(std::ceil(-q - c - 1e-9)));
            right.push_back(int(std::floor(q - c + 1e-9)));
        }
    }
    int rows() const { return int(left.size()); }
};

// A wide line: a round tip swept from one end to the other, both ends
// included. The covered area is convex, so each row is one span;
// span(y, x0, x1) is called for each row.
template <typename Span>
void wideLine(int x0, int y0, int x1, int y1, int width, Span&& span)
{
    const PenTip tip(width);
    const int yTop = std::min(y0, y1) + tip.top;
    const int rows = std::abs(y1 - y0) + tip.rows();
    std::vector<int> lo(size_t(rows), INT32_MAX), hi(size_t(rows), INT32_MIN);
    auto stamp = [&](int x, int y) {
        for (int i = 0; i < tip.rows(); ++i) {
            const size_t k = size_t(y + tip.top + i - yTop);
            lo[k] = std::min(lo[k], x - tip.left[size_t(i)]);
            hi[k] = std::max(hi[k], x + tip.right[size_t(i)]);
        }
    };
    thinLine(x0, y0, x1, y1, stamp);
    stamp(x1, y1);
    for (int k = 0; k < rows; ++k) {
        if (lo[size_t(k)] <= hi[size_t(k)])
            span(yTop + k, lo[size_t(k)], hi[size_t(k)]);
    }
}

// Segments drawn with the pen; the dash position runs on from one segment
// to the next.
void strokeSegments(const Surface& s, const PenPainter& pen, std::span<const TPoint> pts, bool closed)
{
    if (pen.none || pts.size() < 2)
        return;
    const size_t n = pts.size();
    const size_t segments = closed ? n : n - 1;
    int counter = 0;
    for (size_t i = 0; i < segments; ++i) {
        const TPoint a = pts[i], b = pts[(i + 1) % n];
        if (pen.wide) {
            wideLine(a.X, a.Y, b.X, b.Y, pen.width,
                     [&](int y, int x0, int x1) { s.span(y, x0, x1, pen.colour, pen.rop); });
        } else {
            thinLine(a.X, a.Y, b.X, b.Y, [&](int x, int y) {
                if (pen.dashOn(counter))
                    s.put(x, y, pen.colour, pen.rop);
                else if (pen.opaqueGaps)
                    s.put(x, y, pen.gapColour, pen.rop);
                ++counter;
            });
        }
    }
}

// ---------------------------------------------------------------------------
// Shapes whose rows are single spans (rectangle, ellipse, rounded rectangle)

struct RowSpan {
    int l = 0, r = -1;
    bool empty() const { return r < l; }
};

RowSpan intersect(RowSpan a, RowSpan b) { return RowSpan{std::max(a.l, b.l), std::min(a.r, b.r)}; }

// Span of row y of the ellipse inscribed in l..r-1 x t..b-1 (pixel centres).
RowSpan ellipseRow(int l, int t, int r, int b, int y)
{
    if (r <= l || b <= t || y < t || y >= b)
        return {};
    const double a = (r - l) / 2.0, bb = (b - t) / 2.0;
    const double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
    const double dy = (y - cy) / bb;
    const double v = 1.0 - dy * dy;
    if (v < 0)
        return {};
    const double hw = a * std::sqrt(v);
    return RowSpan{int(std::ceil(cx - hw - 1e-9)), int(std::floor(cx + hw + 1e-9))};
}

enum class ShapeKind { Rect, Ellipse, RoundRect };

struct SpanShape {
    ShapeKind kind;
    int l, t, r, b;  // exclusive right and bottom, normalised
    int cw = 0, ch = 0; // corner ellipse of a rounded rectangle

    SpanShape grown(int by) const
    {
        SpanShape g = *this;
        g.l -= by;
        g.t -= by;
        g.r += by;
        g.b += by;
        if (kind == ShapeKind::RoundRect) {
            g.cw = std::max(0, cw + 2 * by);
            g.ch = std::max(0, ch + 2 * by);
        }
        return g;
    }

    RowSpan row(int y) const
    {
        if (r <= l || b <= t || y < t || y >= b)
            return {};
        switch (kind) {
        case ShapeKind::Rect:
            return RowSpan{l, r - 1};
        case ShapeKind::Ellipse:
            return ellipseRow(l, t, r, b, y);
        case ShapeKind::RoundRect: {
            const int w = std::min(cw, r - l), h = std::min(ch, b - t);
            if (w < 2 || h < 2)
                return RowSpan{l, r - 1};
            int ey = -1;
            if (y < t + h / 2)
                ey = y - t;
            else if (y >= b - h / 2)
                ey = y - (b - h);
            if (ey < 0)
                return RowSpan{l, r - 1};
            const RowSpan e = ellipseRow(0, 0, w, h, ey);
            if (e.empty())
                return {};
            return RowSpan{l + e.l, r - w + e.r};
        }
        }
        return {};
    }
};

// Draws a span shape with the pen's outline (centred on the shape's edge,
// or inside it for the inside-frame style) and the brush inside, both
// combined with the picture by the pen mode. Every pixel is touched once.
void drawSpanShape(const Surface& s, const TCanvas& canvas, SpanShape shape)
{
    const PenPainter pen(canvas.Pen, canvas.Brush);
    const BrushPainter brush(canvas.Brush);
    const Rop rop = pen.rop;
    if (pen.none) {
        if (shape.kind == ShapeKind::Rect) {
            // Without a pen a rectangle is one pixel smaller each way.
            shape.r -= 1;
            shape.b -= 1;
        }
        if (brush.none() || rop.isNop())
            return;
        for (int y = std::max(shape.t, 0); y < std::min(shape.b, s.h); ++y) {
            const RowSpan sp = shape.row(y);
            if (!sp.empty())
                s.brushSpan(y, sp.l, sp.r, brush, rop);
        }
        return;
    }
    const int w = pen.width;
    const int outside = canvas.Pen.Style == psInsideFrame ? 0 : (w - 1) / 2;
    const int inside = w - 1 - outside;
    const SpanShape outer = shape.grown(outside);
    const SpanShape inner = shape.grown(-inside);

    std::vector<TPoint> dashed; // outline pixels of a dashed pen, in any order
    auto outline = [&](int y, int x0, int x1) {
        if (pen.dash) {
            for (int x = x0; x <= x1; ++x)
                dashed.push_back(TPoint{x, y});
        } else {
            s.span(y, x0, x1, pen.colour, rop);
        }
    };

    const int y0 = pen.dash ? outer.t : std::max(outer.t, 0);
    const int y1 = pen.dash ? outer.b : std::min(outer.b, s.h);
    for (int y = y0; y < y1; ++y) {
        const RowSpan o = outer.row(y);
        if (o.empty())
            continue;
        RowSpan in = intersect(intersect(inner.row(y - 1), inner.row(y)), inner.row(y + 1));
        in.l += 1;
        in.r -= 1;
        if (in.empty()) {
            outline(y, o.l, o.r);
            continue;
        }
        if (!brush.none())
            s.brushSpan(y, in.l, in.r, brush, rop);
        outline(y, o.l, in.l - 1);
        outline(y, in.r + 1, o.r);
    }

    if (pen.dash && !dashed.empty()) {
        // Walk the outline around the centre, starting at the left.
        const double cx = (shape.l + shape.r - 1) / 2.0, cy = (shape.t + shape.b - 1) / 2.0;
        std::vector<std::pair<double, TPoint>> order;
        order.reserve(dashed.size());
        for (const TPoint& p : dashed)
            order.emplace_back(std::atan2(p.Y - cy, p.X - cx), p);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        int n = 0;
        for (const auto& [angle, p] : order) {
            if (pen.dashOn(n))
                s.put(p.X, p.Y, pen.colour, rop);
            else if (pen.opaqueGaps)
                s.put(p.X, p.Y, pen.gapColour, rop);
            ++n;
        }
    }
}

SpanShape normalised(ShapeKind kind, int x1, int y1, int x2, int y2)
{
    return SpanShape{kind, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

// ---------------------------------------------------------------------------
// TCanvas

QImage& TCanvas::target()
{
    QImage& img = bitmap_->image();
    if (!img.isNull() && img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
    return bitmap_->writableImage();
}

namespace {

QImage rgb32(const QImage& image)
{
    return image.isNull() || image.format() == QImage::Format_RGB32 ? image
                                                                     : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TCanvas::LineTo(int x, int y)
{
    const TPoint pts[2] = {penPos_, TPoint{x, y}};
    Surface s(target());
    strokeSegments(s, PenPainter(Pen, Brush), pts, false);
    penPos_ = TPoint{x, y};
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    if (points.size() < 2)
        return;
    Surface s(target());
    strokeSegments(s, PenPainter(Pen, Brush), points, false);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    QImage& img = target();
    if (img.isNull())
        return;
    Surface s(img);
    const PenPainter pen(Pen, Brush);
    const BrushPainter brush(Brush);

    // Mark what each pixel of the bounding box gets (1 brush, 2 pen, 3 dash
    // gap), so that the pen mode combines each pixel once.
    const int margin = pen.width;
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (const TPoint& p : points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    const int bx0 = std::max(0, minX - margin), by0 = std::max(0, minY - margin);
    const int bx1 = std::min(s.w - 1, maxX + margin), by1 = std::min(s.h - 1, maxY + margin);
    if (bx1 < bx0 || by1 < by0)
        return;
    const int bw = bx1 - bx0 + 1, bh = by1 - by0 + 1;
    platform::WorkBytes mark(size_t(bw) * size_t(bh));
    auto at = [&](int x, int y) -> std::uint8_t* {
        if (x < bx0 || x > bx1 || y < by0 || y > by1)
            return nullptr;
        return &mark[size_t(y - by0) * size_t(bw) + size_t(x - bx0)];
    };

    // Inside: the pixels whose grid points lie inside, alternate rule, the
    // right and bottom boundaries left out (as the outline runs through the
    // same grid points, the two meet without a gap).
    if (!brush.none()) {
        std::vector<double> xs;
        const size_t n = points.size();
        for (int y = by0; y <= by1; ++y) {
            const double yc = y;
            xs.clear();
            for (size_t i = 0; i < n; ++i) {
                const TPoint a = points[i], b = points[(i + 1) % n];
                if (a.Y == b.Y)
                    continue;
                const double ya = a.Y, yb = b.Y;
                if ((yc >= ya && yc < yb) || (yc >= yb && yc < ya))
                    xs.push_back(a.X + (yc - ya) * (b.X - a.X) / (yb - ya));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const int xa = std::max(bx0, int(std::ceil(xs[k])));
                const int xb = std::min(bx1, int(std::ceil(xs[k + 1])) - 1);
                for (int x = xa; x <= xb; ++x)
                    *at(x, y) = 1;
            }
        }
    }
    // Outline: the closed figure, every vertex included.
    if (!pen.none && points.size() >= 2) {
        const size_t n = points.size();
        int counter = 0;
        for (size_t i = 0; i < n; ++i) {
            const TPoint a = points[i], b = points[(i + 1) % n];
            if (pen.wide) {
                wideLine(a.X, a.Y, b.X, b.Y, pen.width, [&](int y, int x0, int x1) {
                    for (int x = x0; x <= x1; ++x)
                        if (std::uint8_t* m = at(x, y))
                            *m = 2;
                });
            } else {
                thinLine(a.X, a.Y, b.X, b.Y, [&](int x, int y) {
                    if (std::uint8_t* m = at(x, y))
                        *m = pen.dashOn(counter) ? 2 : (pen.opaqueGaps ? 3 : *m);
                    ++counter;
                });
            }
        }
    } else if (!pen.none && points.size() == 1) {
        if (std::uint8_t* m = at(points[0].X, points[0].Y))
            *m = 2;
    }

    const Rop rop = pen.rop;
    if (rop.isNop())
        return;
    for (int y = by0; y <= by1; ++y) {
        QRgb* row = s.row(y);
        const std::uint8_t* mrow = &mark[size_t(y - by0) * size_t(bw)];
        for (int x = bx0; x <= bx1; ++x) {
            switch (mrow[x - bx0]) {
            case 1:
                brush.paint(row, y, x, x, rop);
                break;
            case 2:
                s.put(x, y, pen.colour, rop);
                break;
            case 3:
                s.put(x, y, pen.gapColour, rop);
                break;
            default:
                break;
            }
        }
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Surface s(target());
    drawSpanShape(s, *this, normalised(ShapeKind::Rect, x1, y1, x2, y2));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Surface s(target());
    drawSpanShape(s, *this, normalised(ShapeKind::Ellipse, x1, y1, x2, y2));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int w, int h)
{
    Surface s(target());
    SpanShape shape = normalised(ShapeKind::RoundRect, x1, y1, x2, y2);
    shape.cw = std::abs(w);
    shape.ch = std::abs(h);
    drawSpanShape(s, *this, shape);
}

void TCanvas::FillRect(const TRect& r)
{
    const BrushPainter brush(Brush);
    if (brush.none())
        return;
    // White over a picture that is all white still changes nothing: it keeps
    // sharing the white pixels instead of taking a copy of its own.
    if (brush.isSolid() && (brush.colour() | 0xFF000000u) == 0xFFFFFFFFu
        && platform::sharesWhitePixels(bitmap_->image()))
        return;
    Surface s(target());
    const int l = std::min(r.Left, r.Right), rr = std::max(r.Left, r.Right);
    const int t = std::min(r.Top, r.Bottom), b = std::max(r.Top, r.Bottom);
    for (int y = std::max(t, 0); y < std::min(b, s.h); ++y)
        s.brushSpan(y, l, rr - 1, brush, Rop{});
}

void TCanvas::FrameRect(const TRect& r)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    const BrushPainter brush(Brush);
    if (brush.none())
        return;
    Surface s(target());
    s.brushSpan(r.Top, r.Left, r.Right - 1, brush, Rop{});
    if (r.Bottom - 1 > r.Top)
        s.brushSpan(r.Bottom - 1, r.Left, r.Right - 1, brush, Rop{});
    for (int y = std::max(r.Top + 1, 0); y < std::min(r.Bottom - 1, s.h); ++y) {
        s.brushSpan(y, r.Left, r.Left, brush, Rop{});
        s.brushSpan(y, r.Right - 1, r.Right - 1, brush, Rop{});
    }
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    floodFill(target(), x, y, toQRgb(ColorToRGB(color)) & 0x00FFFFFFu, style == fsBorder,
              BrushPainter(Brush));
}

TColor TCanvas::GetPixel(int x, int y) const
{
    const QImage& img = bitmap_->image();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return clInvalidPixel;
    if (img.format() != QImage::Format_RGB32)
        return fromQRgb(img.pixel(x, y));
    return fromQRgb(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    QImage& img = target();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    reinterpret_cast<QRgb*>(img.scanLine(y))[x] = toQRgb(ColorToRGB(color));
}

// ---------------------------------------------------------------------------
// Text

namespace {

QFont qtFont(const TFont& font)
{
    QFont f(font.Name);
    // Points at 96 pixels per inch, as the window library measures them.
    f.setPixelSize(std::max(1, int(std::lround(std::abs(font.Size) * 96.0 / 72.0))));
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace

TSize TCanvas::TextExtent(const QString& text) const
{
    const QFontMetrics m(qtFont(Font));
    return TSize{m.horizontalAdvance(text), m.height()};
}

int TCanvas::TextWidth(const QString& text) const { return TextExtent(text).cx; }

int TCanvas::TextHeight(const QString& text) const { return TextExtent(text).cy; }

void TCanvas::TextOut(int x, int y, const QString& text)
{
    QImage& img = target();
    const QFont f = qtFont(Font);
    const QFontMetrics m(f);
    const int width = m.horizontalAdvance(text);
    if (!img.isNull() && !text.isEmpty()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        const bool opaque = !Brush.paintsNothing() && !Brush.Bitmap() && Brush.Style() == bsSolid;
        if (opaque)
            p.fillRect(QRect(x, y, width, m.height()), QColor::fromRgb(toQRgb(ColorToRGB(Brush.Color()))));
        p.setFont(f);
        p.setPen(toQColor(Font.Color));
        p.drawText(QPoint(x, y + m.ascent()), text);
    }
    penPos_ = TPoint{x + width, y};
}

// ---------------------------------------------------------------------------
// Copies

namespace {

// Each of `count` pixels of `from` written `Times` times side by side into
// `to`, opaque.
template <int Times>
inline void repeatEachPixelTimes(const QRgb* from, QRgb* to, int count)
{
    for (int x = 0; x < count; ++x) {
        const QRgb v = from[x] | 0xFF000000u;
        for (int t = 0; t < Times; ++t)
            to[x * Times + t] = v;
    }
}

// A row enlarged by the whole factor `times`: each of `count` pixels of
// `from` written `times` times side by side into `to`, opaque. The zoom's
// factors have a loop of their own, which the compiler widens.
QZ_PIXEL_LOOP void repeatEachPixel(const QRgb* from, QRgb* to, int count, int times)
{
    switch (times) {
    case 2:
        repeatEachPixelTimes<2>(from, to, count);
        return;
    case 3:
        repeatEachPixelTimes<3>(from, to, count);
        return;
    case 4:
        repeatEachPixelTimes<4>(from, to, count);
        return;
    default:
        for (int x = 0; x < count; ++x)
            std::fill_n(to + qsizetype(x) * times, times, from[x] | 0xFF000000u);
    }
}

// Copies (nearest pixel) src's rectangle into dest's rectangle of `target`;
// a negative width or height mirrors. With `transparent`, pixels of the
// source's bottom-left colour are left out and the copy mode is not used.
void stretchCopy(QImage& target, const TRect& dest, const QImage& source, const TRect& src, Rop rop,
                 QRgb pattern, bool transparent)
{
    const int dw = dest.Width(), dh = dest.Height(), sw = src.Width(), sh = src.Height();
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || target.isNull() || source.isNull())
        return;
    const int adw = std::abs(dw), adh = std::abs(dh), asw = std::abs(sw), ash = std::abs(sh);
    const int dl = std::min(dest.Left, dest.Right), dt = std::min(dest.Top, dest.Bottom);
    const int sl = std::min(src.Left, src.Right), st = std::min(src.Top, src.Bottom);
    const bool flipX = (dw < 0) != (sw < 0), flipY = (dh < 0) != (sh < 0);
    const QRgb key = reinterpret_cast<const QRgb*>(source.constScanLine(source.height() - 1))[0] & 0x00FFFFFFu;

    Surface s(target);
    const int i0 = std::max(0, -dl), i1 = std::min(adw, s.w - dl);
    if (i1 <= i0)
        return;
    // Source column of each destination column; -1 outside the source.
    std::vector<int> column(size_t(i1 - i0));
    for (int i = i0; i < i1; ++i) {
        int c = int((qint64(i) * asw) / adw);
        if (flipX)
            c = asw - 1 - c;
        c += sl;
        column[size_t(i - i0)] = (c >= 0 && c < source.width()) ? c : -1;
    }
    // One to one, unmirrored, inside the source and plain: whole runs at once.
    const bool straightCopy = !transparent && rop.isSourceCopy() && asw == adw && !flipX && sl + i0 >= 0
                              && sl + i1 <= source.width();
    // A plain copy that reads the source in every column makes a row that
    // depends on its source row alone: a row that repeats the source row of
    // the row above (an enlargement) is a copy of that row.
    const bool rowsFromSourceAlone =
        !transparent && rop.isSourceCopy() && std::find(column.begin(), column.end(), -1) == column.end();
    // An unmirrored enlargement by a whole factor whose rows lie whole in
    // the target and read the source alone: each source pixel is repeated
    // that many times along the row.
    const int factor = asw > 0 && adw % asw == 0 ? adw / asw : 0;
    const bool wholeFactorRows = rowsFromSourceAlone && !flipX && factor > 1 && i0 == 0 && i1 == adw;
    int previousRow = -1;
    const QRgb* previous = nullptr;
    for (int j = std::max(0, -dt); j < std::min(adh, s.h - dt); ++j) {
        int r = int((qint64(j) * ash) / adh);
        if (flipY)
            r = ash - 1 - r;
        r += st;
        if (r < 0 || r >= source.height())
            continue;
        const QRgb* srow = reinterpret_cast<const QRgb*>(source.constScanLine(r));
        QRgb* drow = s.row(dt + j);
        if (straightCopy) {
            std::memcpy(drow + dl + i0, srow + sl + i0, size_t(i1 - i0) * sizeof(QRgb));
            continue;
        }
        if (rowsFromSourceAlone) {
            if (r == previousRow) {
                std::memcpy(drow + dl + i0, previous + dl + i0, size_t(i1 - i0) * sizeof(QRgb));
                continue;
            }
            previousRow = r;
            previous = drow;
            if (wholeFactorRows) {
                repeatEachPixel(srow + sl, drow + dl, asw, factor);
                continue;
            }
        }
        for (int i = i0; i < i1; ++i) {
            const int c = column[size_t(i - i0)];
            if (c < 0)
                continue;
            const QRgb v = srow[c] | 0xFF000000u;
            QRgb& d = drow[dl + i];
            if (transparent) {
                if ((v & 0x00FFFFFFu) != key)
                    d = v;
            } else if (rop.isSourceCopy()) {
                d = v;
            } else {
                d = rop.apply(pattern, v, d);
            }
        }
    }
}

} // namespace

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect)
{
    // A shared copy of the source: when it is this very picture, writing
    // detaches the target and the source keeps the pixels as they were.
    const QImage src = rgb32(source.image());
    stretchCopy(target(), dest, src, sourceRect, Rop::fromCopyMode(CopyMode),
                toQRgb(ColorToRGB(Brush.Color())), false);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect)
{
    CopyRect(dest, *source.bitmap(), sourceRect);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& picture)
{
    const QImage src = rgb32(picture.image());
    stretchCopy(target(), dest, src, Rect(0, 0, picture.Width(), picture.Height()),
                Rop::fromCopyMode(CopyMode), toQRgb(ColorToRGB(Brush.Color())), picture.Transparent);
}

void TCanvas::Draw(int x, int y, const TBitmap& picture)
{
    StretchDraw(Rect(x, y, x + picture.Width(), y + picture.Height()), picture);
}
