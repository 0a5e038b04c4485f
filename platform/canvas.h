#pragma once
// GDI-style drawing on a TBitmap, aliased, with GDI's pixel rules:
// - a line leaves out its end point (MoveTo/LineTo, Polyline);
// - rectangles, ellipses and rounded rectangles leave out their right and
//   bottom edges: Rectangle(0, 0, 10, 10) covers the pixels 0..9;
// - reads outside the bitmap give clInvalidPixel (never white, never any
//   colour), writes outside are ignored;
// - the pen mode combines the pen (and a shape's brush) with the picture;
// - hatched brushes leave their gaps untouched; a solid brush also paints
//   the gaps of dashed lines and the cell behind text, a clear one does not.
// Every drawing call works on scan lines of the bitmap's 32-bit QImage.

#include "platform/bitmap.h"
#include "platform/tcolor.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
};

inline TPoint Point(int x, int y) { return TPoint{x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// The sixteen binary raster operations, in the window library's order.
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

// Numbered as the window library numbers them (0 solid, 1 clear, 2..7 hatches).
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TFillStyle { fsSurface, fsBorder };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned; // an or of TFontStyle

// Ternary raster operations (the window library's copy modes).
using TCopyMode = std::uint32_t;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;            // widths above 1 draw solid, with round ends
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

// A brush as the window library keeps it: setting a colour makes a clear
// brush solid; choosing the clear style drops the pattern; giving a pattern
// bitmap makes the brush a white solid brush painted with that pattern
// (tiled from the bitmap's origin, whatever its size).
class TBrush {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    const std::shared_ptr<TBitmap>& Bitmap() const { return bitmap_; }
    void SetBitmap(std::shared_ptr<TBitmap> bitmap);
    void Assign(const TBrush& other) { *this = other; }
    // Paints nothing: clear, or an empty pattern bitmap.
    bool paintsNothing() const;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    std::shared_ptr<TBitmap> bitmap_;
};

struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;                     // points at 96 pixels per inch
    TFontStyles Style = 0;
    TColor Color = clWindowText;
};

class TCanvas;

// Canvas.Pixels(x, y): reads as a TColor, assigns like the window library's
// pixel property.
class TPixelRef {
public:
    TPixelRef(TCanvas& canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
    operator TColor() const;
    TPixelRef& operator=(TColor color);
    TPixelRef& operator=(const TPixelRef& other) { return *this = TColor(other); }

private:
    TCanvas& canvas_;
    int x_;
    int y_;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}
    TBitmap* bitmap() const { return bitmap_; }

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = cmSrcCopy;

    // Pen position.
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }
    void MoveTo(int x, int y) { penPos_ = TPoint{x, y}; }
    // Line from the pen position to (x, y), end point left out; moves the pen.
    void LineTo(int x, int y);
    // Lines through the points, the last point left out; the pen stays.
    void Polyline(std::span<const TPoint> points);
    void Polyline(std::initializer_list<TPoint> points) { Polyline(std::span(points.begin(), points.size())); }
    // Closed outline through the points, the inside filled with the brush
    // (alternate rule).
    void Polygon(std::span<const TPoint> points);
    void Polygon(std::initializer_list<TPoint> points) { Polygon(std::span(points.begin(), points.size())); }

    // Pen outline and brush inside, right and bottom edges left out.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Corners are quarters of a w x h ellipse.
    void RoundRect(int x1, int y1, int x2, int y2, int w, int h);
    // The brush alone, no pen, no pen mode.
    void FillRect(const TRect& r);
    // One-pixel frame of the brush; nothing for an empty or inverted rectangle.
    void FrameRect(const TRect& r);

    // fsSurface: every pixel of colour `color` connected to (x, y) (nothing
    // when (x, y) has another colour). fsBorder: every pixel connected to
    // (x, y) up to pixels of colour `color`. Painted with the brush;
    // 4-connected.
    void FloodFill(int x, int y, TColor color, TFillStyle style);

    TColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    TPixelRef Pixels(int x, int y) { return TPixelRef(*this, x, y); }
    TColor Pixels(int x, int y) const { return GetPixel(x, y); }

    // Text with the font, its cell's top-left corner at (x, y); a solid
    // brush paints the cell behind it. The pen moves to the end of the text.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    TSize TextExtent(const QString& text) const;

    // Copies (stretching when the sizes differ, nearest pixel; mirrored when
    // a width or height is negative) with CopyMode.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);
    // Whole bitmap at (x, y) / stretched into the rectangle; a Transparent
    // bitmap leaves out the colour of its bottom-left pixel.
    void Draw(int x, int y, const TBitmap& picture);
    void StretchDraw(const TRect& dest, const TBitmap& picture);

    void Refresh() {}

private:
    // The bitmap's pixels, brought to 32-bit RGB first if they were set in
    // another format.
    QImage& target();

    TBitmap* bitmap_;
    TPoint penPos_;
};
