#pragma once
// The page formats of the new-project dialog and of the page setup panel,
// without a window: the format choices that the window layout record keeps,
// the page the program falls back to and the page cap, the fixed sizes of
// each format and resolution, the frame captions, the typed sizes and the
// fitting of a page into the drawing area.

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>

// The page formats of the new-project dialog (`PageFormatChoice`), in the
// order of its radio buttons.
namespace page_choice {
inline constexpr int32_t Clipboard = 1;
inline constexpr int32_t Mannequin470x650 = 2;
inline constexpr int32_t A4 = 3;
inline constexpr int32_t A3 = 4;
inline constexpr int32_t OtherSize = 5;
} // namespace page_choice

inline constexpr int PageFormatChoiceCount = 5;
// The page the program falls back to: A4 at 100 dpi, format choice "A4".
inline constexpr int DefaultPageWidth = 827;
inline constexpr int DefaultPageHeight = 1170;
inline constexpr int DefaultPageFormatChoice = page_choice::A4;

// Whether a page of width x height pixels is positive and within the page
// cap: the four zoomed layers at zoom 1 within their budget (the limit the
// zoom uses), no side longer than a bitmap can be.
bool PageSizeWithinCap(qint64 width, qint64 height);

namespace projects {

struct PageSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const PageSize&, const PageSize&) = default;
};

// The resolution items of the format list, in its order.
enum class Resolution { Dpi300 = 0, Dpi200 = 1, Dpi100 = 2 };

// The mannequin format.
inline constexpr PageSize MannequinPage{470, 650};

// The size a format choice (page_choice) gives at a resolution item; none
// for the clipboard and "Autre", whose sizes come from elsewhere, and for
// a resolution item outside the list.
std::optional<PageSize> formatSize(int32_t choice, int resolutionItem);

// The format frame's caption of a fixed format, and of the clipboard's.
QString formatFrameCaption(PageSize size);
QString clipboardFrameCaption(PageSize size);

// A size field's text is a whole number written with digits only.
bool isWholeNumberText(const QString& text);

// The "Autre" size typed in the two fields: none when a field is empty or
// not a number, a side is 0, or the page would pass the picture budget.
std::optional<PageSize> typedPageSize(const QString& widthText, const QString& heightText);

// The page setup's scaled conversion of a page larger than the drawing
// area: the page scaled by the larger of its two ratios to `target` (each
// held in single precision), its sides truncated.
PageSize scaledIntoTarget(PageSize page, PageSize target);

// The page setup's targets: "827/1170" (also with no option selected)
// gives 825 x 1170.
inline constexpr PageSize PageSetupA4Target{825, 1170};

} // namespace projects
