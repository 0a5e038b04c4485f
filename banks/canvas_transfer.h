#pragma once
// The zone transfer of the canvas pane, free of the window.

#include <QImage>

// The colour the zone marking paints the zones to load with.
inline constexpr QRgb ZoneMarkerColour = 0xF2F2F2;

// Every pixel of `page` in the marker colour takes the pixel of `overlay`
// at the same place; with `coverContour`, so do the pixels just left and
// just right of a marked pixel (one pixel of the zone's contour on each
// side). The tests are made on the page as it was before the pass. Pixels
// the overlay does not cover are left as they are. Both pictures are 32-bit.
void TransferIntoMarkedZones(QImage& page, const QImage& overlay, bool coverContour);
