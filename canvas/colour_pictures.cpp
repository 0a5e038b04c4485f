// The swatch strips and the family palettes, drawn from their key colours.
#include "canvas/colour_pictures.h"

#include <algorithm>
#include <cmath>

namespace canvas {

namespace {

// A stop of a ramp. rampColour reads keys[0] unconditionally, so every ramp needs at least one
// key, sorted by ascending position.
struct Key {
    int at;   // column of a strip, row of a palette
    TColor colour;
};

// The colour at `pos` of a ramp through `keys` (ordered by position),
// linear between two keys.
TColor rampColour(const Key* keys, int count, int pos)
{
    // Positions at or before the first key take its colour unchanged, so a ramp never extrapolates
    // below its first stop.
    if (pos <= keys[0].at)
        return keys[0].colour;
    for (int i = 1; i < count; ++i) {
        // The first key at or after pos closes the segment. Reaching key i means pos lies past key
        // i - 1, so span below is always positive, even when two keys share a position.
        if (pos > keys[i].at)
            continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const int span = b.at - a.at;
        // Each channel is interpolated separately and rounded. On strip 0 at pos 15, red goes 0 +
        // 127 x 15 / 30 = 63.5, which rounds to 64.
        auto mix = [&](int ca, int cb) { return int(std::lround(ca + double(cb - ca) * (pos - a.at) / span)); };
        return RGB(mix(GetRValue(a.colour), GetRValue(b.colour)), mix(GetGValue(a.colour), GetGValue(b.colour)),
                   mix(GetBValue(a.colour), GetBValue(b.colour)));
    }
    // Positions past the last key keep its colour.
    return keys[count - 1].colour;
}

struct Strip {
    Key keys[4];
    int count;
};

// The last key sits on column 59, the rightmost column of a strip.
constexpr int Last = SwatchStripWidth - 1;
constexpr TColor White = RGB(255, 255, 255);

// The four-key strips put a bend at or just before column 30, so their dark half and light half
// ramp at different rates.
const Strip Strips[SwatchStripCount] = {
    {{{0, RGB(0, 255, 255)}, {30, RGB(127, 255, 255)}, {Last, RGB(249, 255, 255)}}, 3},
    {{{0, RGB(0, 0, 255)}, {30, RGB(128, 128, 255)}, {Last, RGB(244, 244, 255)}}, 3},
    {{{0, RGB(130, 0, 130)}, {17, RGB(255, 0, 255)}, {30, RGB(255, 91, 255)}, {Last, White}}, 4},
    {{{0, RGB(120, 120, 0)}, {28, RGB(255, 255, 0)}, {30, RGB(255, 255, 71)}, {Last, White}}, 4},
    {{{0, RGB(15, 15, 15)}, {30, RGB(130, 130, 130)}, {Last, White}}, 3},
    {{{0, RGB(64, 128, 128)}, {30, RGB(192, 255, 255)}, {Last, White}}, 3},
    {{{0, RGB(53, 0, 133)}, {30, RGB(174, 86, 255)}, {Last, White}}, 3},
    {{{0, RGB(0, 120, 0)}, {29, RGB(0, 255, 0)}, {30, RGB(62, 255, 62)}, {Last, White}}, 4},
    {{{0, RGB(255, 0, 0)}, {30, RGB(255, 128, 128)}, {Last, RGB(255, 244, 244)}}, 3},
};

// The family of each grid colour: its file and the colour in the middle of
// its ramp. Light grey and grey share the black family.
struct Family {
    const char* file;
    TColor middle;
    TColor bottom;
};
// Indexed by grid position 0 to 15. Entries 0, 7 and 8 are identical, and 5 and 13 share a file,
// so those grid colours load the same palette.
const Family Families[16] = {
    {"pal_noir1.bmp", RGB(128, 128, 128), RGB(0, 0, 0)},   {"pal_bor1.bmp", RGB(128, 0, 0), RGB(24, 0, 0)},
    {"pal_ver1.bmp", RGB(0, 128, 0), RGB(0, 24, 0)},       {"pal_ja11.bmp", RGB(128, 128, 0), RGB(24, 24, 0)},
    {"pal_vi11.bmp", RGB(0, 0, 128), RGB(0, 0, 24)},       {"pal_vi21.bmp", RGB(128, 0, 128), RGB(24, 0, 24)},
    {"pal_ve21.bmp", RGB(0, 128, 128), RGB(0, 24, 24)},    {"pal_noir1.bmp", RGB(128, 128, 128), RGB(0, 0, 0)},
    {"pal_noir1.bmp", RGB(128, 128, 128), RGB(0, 0, 0)},   {"pal_rou1.bmp", RGB(255, 0, 0), RGB(48, 0, 0)},
    {"pal_ve31.bmp", RGB(0, 255, 0), RGB(0, 48, 0)},       {"pal_ja21.bmp", RGB(255, 255, 0), RGB(48, 48, 0)},
    {"pal_bl21.bmp", RGB(0, 0, 255), RGB(0, 0, 48)},       {"pal_vi21.bmp", RGB(128, 0, 128), RGB(24, 0, 24)},
    {"pal_bl31.bmp", RGB(0, 255, 255), RGB(0, 48, 48)},    {"pal_bla1.bmp", RGB(232, 232, 232), RGB(176, 176, 176)},
};

// Each row is one colour, rampColour at that row. ORing in 0xFF000000 makes every pixel fully
// opaque.
QImage verticalRamp(const Key* keys, int count)
{
    QImage picture(PaletteWidth, PaletteHeight, QImage::Format_RGB32);
    for (int y = 0; y < PaletteHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::fill(line, line + PaletteWidth, toQRgb(rampColour(keys, count, y)) | 0xFF000000u);
    }
    return picture;
}

} // namespace

// An index out of range gives a null image. The colour depends on the column only, so the first
// row is computed and copied into the others.
QImage swatchStrip(int strip)
{
    if (strip < 0 || strip >= SwatchStripCount)
        return {};
    const Strip& s = Strips[strip];
    QImage picture(SwatchStripWidth, SwatchStripHeight, QImage::Format_RGB32);
    auto* first = reinterpret_cast<QRgb*>(picture.scanLine(0));
    for (int x = 0; x < SwatchStripWidth; ++x)
        first[x] = toQRgb(rampColour(s.keys, s.count, x)) | 0xFF000000u;
    for (int y = 1; y < SwatchStripHeight; ++y)
        std::copy(first, first + SwatchStripWidth, reinterpret_cast<QRgb*>(picture.scanLine(y)));
    return picture;
}

QString paletteFamilyFile(int gridIndex)
{
    if (gridIndex < 0 || gridIndex >= 16)
        return {};
    return QString::fromLatin1(Families[gridIndex].file);
}

QImage paletteFamilyPicture(int gridIndex)
{
    if (gridIndex < 0 || gridIndex >= 16)
        return {};
    const Family& f = Families[gridIndex];
    // White at row 0, the family colour at row 40 and its bottom colour at row 79, the last row.
    const Key keys[] = {{0, White}, {PaletteHeight / 2, f.middle}, {PaletteHeight - 1, f.bottom}};
    return verticalRamp(keys, 3);
}

QImage startPalettePicture()
{
    // Only two keys, so the greys fall evenly from white to (16, 16, 16) over the 80 rows.
    const Key keys[] = {{0, White}, {PaletteHeight - 1, RGB(16, 16, 16)}};
    return verticalRamp(keys, 2);
}

} // namespace canvas

namespace canvas {

namespace {

// The fully saturated colour of hue h in 0 to 1535 (six sextants of 256).
TColor hueColour(int h)
{
    // h = 300 gives sextant 1 and f = 44, so (211, 255, 0). h = 1535 gives sextant 5 and f = 255,
    // so pure red again.
    const int sextant = (h / 256) % 6;
    const int f = h % 256;
    switch (sextant) {
    case 0: return RGB(255, f, 0);
    case 1: return RGB(255 - f, 255, 0);
    case 2: return RGB(0, 255, f);
    case 3: return RGB(0, 255 - f, 255);
    case 4: return RGB(f, 0, 255);
    default: return RGB(255, 0, 255 - f);
    }
}

// Moves num / den of the way from a to b, rounding each channel; den must not be zero.
TColor mixColours(TColor a, TColor b, int num, int den)
{
    auto mix = [&](int ca, int cb) { return int(std::lround(ca + double(cb - ca) * num / den)); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

} // namespace

namespace {

QImage makeHueFieldPicture()
{
    const int w = HueFieldSize.width();
    const int h = HueFieldSize.height();
    QImage picture(w, h, QImage::Format_RGB32);
    constexpr TColor grey = RGB(128, 128, 128);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Column 0 maps to hue 0 and column 176 to 1535. Column 88 gives 88 x 1535 / 176 = 767
            // after truncation, which is (0, 255, 255).
            const TColor pure = hueColour(x * 1535 / (w - 1));
            // Row 0 holds the pure hue and row 189, the last, holds plain grey.
            line[x] = toQRgb(mixColours(pure, grey, y, h - 1)) | 0xFF000000u;
        }
    }
    return picture;
}

} // namespace

QImage hueFieldPicture()
{
    // Always the same picture: made once, by the first thread that asks.
    static const QImage picture = makeHueFieldPicture();
    return picture;
}

QImage colourSquaresPicture()
{
    QImage picture(ColourSquaresSize, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    // Eight hues, six shades each: from the light tint down to the dark one.
    for (int column = 0; column < 8; ++column) {
        const TColor pure = column == 7 ? RGB(128, 128, 128) : hueColour(column * 1536 / 7);
        for (int row = 0; row < 6; ++row) {
            // Rows 0 to 2 go from white by thirds, so row 2 is the pure colour. Rows 3 to 5 darken
            // it by a quarter, a half and three quarters toward black.
            TColor colour = row < 3 ? mixColours(RGB(255, 255, 255), pure, row + 1, 3)
                                    : mixColours(pure, RGB(0, 0, 0), row - 2, 4);
            // The last column ignores the mix: greys from 255 down to 0 in steps of 51.
            if (column == 7)
                colour = RGB(255 - row * 51, 255 - row * 51, 255 - row * 51);
            // Squares of 18 x 23 at a pitch of 20 x 25 leave 2-pixel gaps of the background grey.
            // The last square spans x 143 to 160 and y 128 to 150, inside the 166 x 157 picture.
            const QRect square(3 + column * 20, 3 + row * 25, 18, 23);
            for (int y = square.top(); y <= square.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                std::fill(line + square.left(), line + square.right() + 1, toQRgb(colour) | 0xFF000000u);
            }
        }
    }
    return picture;
}

QRect colourMemoSquare(int entry)
{
    // Entry 1 gives (10, 10), and entry 7 starts the second column at (35, 10).
    const int i = entry - 1;
    return QRect(10 + (i / 6) * 25, 10 + (i % 6) * 25, 20, 20);
}

} // namespace canvas
