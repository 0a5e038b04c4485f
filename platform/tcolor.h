#pragma once
// Windows RGB colour: red in the low byte, green in the second, blue in the third.

#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
