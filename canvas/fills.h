#pragma once
// The fills and zone tests of the drawing as functions of a picture: the
// zone-closed test, the solid marking fills, and the two transfers of a
// canvas picture into a zone (by filling and by sweeping). Pictures
// are 32-bit RGB; colours are compared without their alpha byte.

#include "platform/bitmap.h"
#include "platform/tcolor.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

namespace canvas {

// The grey of the zone-closed test, and the grey that marks a zone for the
// colour extraction.
inline constexpr TColor ZoneTestColour = 0xF2F2F2;
inline constexpr TColor ColourZoneMark = 0xF1F1F1;
// The pixel taken to lie outside every drawn zone: the page's background.
inline constexpr int BackgroundProbe = 10;

// Paints the area of the colour of (x, y) connected to it (4-connected)
// with `colour`, solid. False when (x, y) lies outside the picture.
bool fillZoneSolid(TBitmap& page, int x, int y, TColor colour);

// The zone-closed test: paints the zone at (x, y) with ZoneTestColour and
// tells whether the paint stayed away from the background probe (10, 10).
// An open zone is left painted too; the caller restores the page.
bool testZoneClosed(TBitmap& page, int x, int y);

// The transfer of `source` into the zone at (x, y) by filling, row by row
// from the pressed row down to the bottom of the page, then up to row 1,
// each row as far as it holds the zone's colour: right up to 50 pixels
// before the page's right edge, left down to column 1; the rows follow the
// pressed column while it holds the zone's colour. With `covering`, the
// upward rows also cover the outline where a run ends. A replaced pixel
// takes the source's pixel at the same place; where the source has none
// the page keeps its pixel. `rowDone` runs after each upward row.
struct FillTransfer {
    int pageWidth = 0;    // the drawing's width and height at 1:1
    int pageHeight = 0;
    bool covering = false;
};
void transferByFilling(QImage& page, const QImage& source, int x, int y, const FillTransfer& t,
                       const std::function<void()>& rowDone = {});

// The background of the sweep: the area of the probe's colour connected to
// the probe, kept as a mask while the page it was found on changes only
// where the sweep leaves it as it was.
class SweepBackground {
public:
    // Finds the background of `page` again unless the mask still holds for
    // it.
    void prepare(const QImage& page);
    bool contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && mask_[size_t(y) * size_t(width_) + size_t(x)];
    }
    // A pixel at (x, y) was replaced by one of colour `now`.
    void replaced(int x, int y, QRgb now);
    // The sweep is over: the mask holds for the page as it is now, unless a
    // replaced pixel may have changed the background.
    void settle(const QImage& page);
    // Forgets the mask.
    void clear();

private:
    platform::WorkBytes mask_;
    int width_ = 0;
    int height_ = 0;
    QRgb colour_ = 0;
    qint64 pageKey_ = 0;
    bool holds_ = false;
    bool changed_ = false;
};

// The transfer of `source` by sweeping: the 12 x 12 square from (x, y).
// "Total" replaces the whole square; "Zone" only the pixels of the zone's
// colour and, with the covering, the chosen neighbours of each of them.
// Background pixels read as yellow in those tests (the background cannot
// be taken for the zone) and change only where they are replaced.
struct SweepSettings {
    bool zoneOnly = false;
    bool covering = false;
    int neighbourItem = 0;      // 0 to 2: one, two or three pixels of outline
    bool anyOutline = false;    // any colour but the zone's is outline
    TColor outline = 0;         // else only this colour
    TColor zoneColour = 0;
};
inline constexpr int SweepSquare = 12;
// Returns the part of the page that the sweep may have changed.
QRect sweepSquare(QImage& page, const QImage& source, int x, int y, const SweepSettings& s,
                  SweepBackground* background);

} // namespace canvas
