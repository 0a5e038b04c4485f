#pragma once
// Scan-line building blocks of the canvas: raster operations and the brush
// painter. Internal to platform/ (canvas.cpp, flood_fill.cpp).

#include "platform/canvas.h"

#include <QImage>
#include <cstdint>

namespace qzraster {

// A raster operation as an 8-entry truth table over (pattern, source,
// destination): bit (P << 2 | S << 1 | D) of `table` is the result bit.
// Pen modes ignore the source; copy modes are the same tables.
struct Rop {
    std::uint8_t table = 0xF0; // pattern copy

    static Rop fromPenMode(TPenMode mode);
    static Rop fromCopyMode(TCopyMode mode) { return Rop{std::uint8_t((mode >> 16) & 0xFF)}; }

    bool isPatternCopy() const { return table == 0xF0; }
    bool isSourceCopy() const { return table == 0xCC; }
    bool isNop() const { return table == 0xAA; }

    QRgb apply(QRgb p, QRgb s, QRgb d) const
    {
        std::uint32_t r = 0;
        for (int i = 0; i < 8; ++i) {
            if ((table >> i) & 1)
                r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
        return 0xFF000000u | (r & 0x00FFFFFFu);
    }
};

// Paints spans of one scan line with a brush: solid, hatched (gaps left
// alone) or tiled from a pattern bitmap aligned to the bitmap's origin.
class BrushPainter {
public:
    explicit BrushPainter(const TBrush& brush);
    // A solid brush of one colour.
    static BrushPainter solid(QRgb colour);

    bool none() const { return kind_ == Kind::None; }
    bool isSolid() const { return kind_ == Kind::Solid; }
    QRgb colour() const { return colour_; }
    // The colour the brush puts at (x, y), or false where it leaves the pixel.
    bool at(int x, int y, QRgb& out) const;

    // Pixels x0..x1 (inclusive) of scan line `row`, which is row y.
    void paint(QRgb* row, int y, int x0, int x1) const;
    // Whether the brush paints every pixel it is laid on and none of them in
    // the colour `key` (alpha ignored): a solid brush of another colour, or
    // a pattern without that colour.
    bool coversWithout(QRgb key) const;
    // The same, combined with the picture by a raster operation.
    void paint(QRgb* row, int y, int x0, int x1, Rop rop) const;

private:
    enum class Kind { None, Solid, Hatch, Pattern };
    BrushPainter() = default;
    Kind kind_ = Kind::None;
    QRgb colour_ = 0xFFFFFFFFu;
    const std::uint8_t* hatch_ = nullptr;
    QImage pattern_;
};

inline int floorMod(int a, int m)
{
    const int r = a % m;
    return r < 0 ? r + m : r;
}

} // namespace qzraster
