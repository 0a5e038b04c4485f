#pragma once
// The project browser without a window: the category of a drawing by the
// number in its name, the listing of a collection folder for one tab, the
// thumbnails' layout and the name shown in a tab's header.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace projects {

// The tab codes of the browser.
namespace browser_tab {
inline constexpr int None = 0;
inline constexpr int Man = 1;
inline constexpr int Woman = 2;
inline constexpr int Child = 3;
inline constexpr int NoModel = 4;
// After a drawing was destroyed: no tab, so the next selection rebuilds.
inline constexpr int AfterDestroy = 7;
} // namespace browser_tab

// The number a listed drawing's name carries: the number after the first
// "_" of its last eight characters (0 when they hold none).
int32_t browserMannequinNumber(const QString& name);
// The tab of a number: Man 100..199, Woman 200..299, Child 300..399,
// NoModel below 99; None for 99 and 400 and above.
int browserTabOfNumber(int32_t number);
// A name the browser takes for a drawing: its lower-cased form holds "jpg"
// or "bmp".
bool isBrowserDrawingName(const QString& name);

// The names of `tab` among `names` (in their order) and the counts of
// every category.
struct BrowserListing {
    QStringList files;
    int32_t categoryCounts[3] = {};   // man, woman, child
    int32_t noModelCount = 0;
};
BrowserListing listBrowserDrawings(const QStringList& names, int tab);

// The wildcard that lists only the drawings of a mannequin number.
QString mannequinFilterPattern(int32_t number);

// Thumbnails: the bitmap, the rectangle the drawing is stretched into, the
// column's left and the top of thumbnail `index`.
inline constexpr int ThumbnailWidth = 250;
inline constexpr int ThumbnailHeight = 323;
inline constexpr int ThumbnailStretchHeight = 343;
inline constexpr int ThumbnailLeft = 10;
inline constexpr int ThumbnailGap = 10;
inline constexpr int thumbnailTop(int index) { return ThumbnailGap + index * (ThumbnailHeight + ThumbnailGap); }
// How many thumbnails show, wholly or in part, in a view `viewHeight` high.
inline constexpr int thumbnailsOnFirstScreen(int viewHeight)
{
    return viewHeight <= 0 ? 1 : viewHeight / (ThumbnailHeight + ThumbnailGap) + 1;
}

// The header's name of a thumbnail: above 36 characters, "../" and the
// last 32.
QString thumbnailHeaderName(const QString& name);

} // namespace projects
