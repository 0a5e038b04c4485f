#pragma once
// Windows RGB colour: red in the low byte, green in the second, blue in the third.
// Colours are compared exactly. Values with 0x80 in the high byte name a
// system colour (clBtnFace ...); ColorToRGB turns them into plain RGB.
// Every conversion to and from Qt's colours lives here.

#include <QColor>
#include <QRgb>
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

// Plain colours.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// Special values.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
// What a pixel read outside a bitmap gives: equal to no colour at all
// (so never white, never black).
constexpr TColor clInvalidPixel = 0xFFFFFFFF;

// System colours (0x80000000 + the system colour index).
constexpr TColor clScrollBar = 0x80000000;
constexpr TColor clBackground = 0x80000001;
constexpr TColor clActiveCaption = 0x80000002;
constexpr TColor clInactiveCaption = 0x80000003;
constexpr TColor clMenu = 0x80000004;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowFrame = 0x80000006;
constexpr TColor clMenuText = 0x80000007;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clCaptionText = 0x80000009;
constexpr TColor clActiveBorder = 0x8000000A;
constexpr TColor clInactiveBorder = 0x8000000B;
constexpr TColor clAppWorkSpace = 0x8000000C;
constexpr TColor clHighlight = 0x8000000D;
constexpr TColor clHighlightText = 0x8000000E;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clBtnShadow = 0x80000010;
constexpr TColor clGrayText = 0x80000011;
constexpr TColor clBtnText = 0x80000012;
constexpr TColor clInactiveCaptionText = 0x80000013;
constexpr TColor clBtnHighlight = 0x80000014;
constexpr TColor cl3DDkShadow = 0x80000015;
constexpr TColor cl3DLight = 0x80000016;
constexpr TColor clInfoText = 0x80000017;
constexpr TColor clInfoBk = 0x80000018;
constexpr TColor clHotLight = 0x8000001A;
constexpr TColor clGradientActiveCaption = 0x8000001B;
constexpr TColor clGradientInactiveCaption = 0x8000001C;
constexpr TColor clMenuHighlight = 0x8000001D;
constexpr TColor clMenuBar = 0x8000001E;

// The plain RGB value of a colour: system colours are looked up in the
// program's fixed light scheme, clNone and clDefault give white and black
// as a device context would; any other value keeps its low 24 bits.
TColor ColorToRGB(TColor color);

// QImage::Format_RGB32 / QRgb (0xAARRGGBB) <-> TColor (0x00BBGGRR).
constexpr QRgb toQRgb(TColor c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr TColor fromQRgb(QRgb q)
{
    return ((q >> 16) & 0xFFu) | (q & 0xFF00u) | ((q & 0xFFu) << 16);
}
// An opaque white pixel.
inline constexpr QRgb WhitePixel = 0xFFFFFFFFu;
// Whether a pixel is white, whatever its alpha.
constexpr bool isWhitePixel(QRgb q)
{
    return (q & 0xFFFFFFu) == 0xFFFFFFu;
}
// One row of a drawing laid over another picture: each pixel of `out` is
// the drawing's, made opaque, where the drawing is not white, else the
// picture's under it. `out` may be `under` itself.
void overlayNonWhiteRow(const QRgb* drawing, const QRgb* under, QRgb* out, int width);
// The same written past the caches where the processor allows, for a new
// picture far larger than they are. `out` must not overlap the other two.
void overlayNonWhiteRowStreamed(const QRgb* drawing, const QRgb* under, QRgb* out, int width);
// System colours are resolved first.
QColor toQColor(TColor c);
// The alpha channel is dropped.
TColor fromQColor(const QColor& c);
