#pragma once
// The page formats of the new-project dialog and of the page setup panel,
// without a window: the fixed sizes of each format and resolution, the
// frame captions, the typed sizes and the fitting of a page into the
// drawing area.

#include <QString>

#include <cstdint>
#include <optional>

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
