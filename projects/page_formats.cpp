// Page formats without a window.
#include "projects/page_formats.h"

#include "canvas/freehand.h"
#include "platform/picture_budget.h"

bool PageSizeWithinCap(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= platform::kPictureMaxSide && height <= platform::kPictureMaxSide
        && 4 * 4 * width * height <= canvas::ZoomLayerBudget;
}

namespace projects {

// The resolution item indexes both tables in the order of Resolution: 0 is 300 dpi, 1 is 200 dpi
// and 2 is 100 dpi. For example, A4 with item 2 gives 827 x 1170, the default page.
std::optional<PageSize> formatSize(int32_t choice, int resolutionItem)
{
    static constexpr PageSize a4[] = {{2480, 3508}, {1654, 2339}, {827, 1170}};
    static constexpr PageSize a3[] = {{3496, 4946}, {2332, 3297}, {1166, 1649}};
    // The mannequin is tested before the range check, so it gives 470 x 650 whatever resolution
    // item comes with it.
    if (choice == page_choice::Mannequin470x650)
        return MannequinPage;
    if (resolutionItem < 0 || resolutionItem > 2)
        return std::nullopt;
    if (choice == page_choice::A4)
        return a4[resolutionItem];
    if (choice == page_choice::A3)
        return a3[resolutionItem];
    // Clipboard, OtherSize and any unknown choice reach here and give none.
    return std::nullopt;
}

QString formatFrameCaption(PageSize size)
{
    return QStringLiteral("Format (X=%1) / Y=%2) px").arg(size.width).arg(size.height);
}

QString clipboardFrameCaption(PageSize size)
{
    return QStringLiteral("Format (X=%1 / Format Y=%2) px").arg(size.width).arg(size.height);
}

bool isWholeNumberText(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Only ASCII 0 to 9 pass, so a sign, a space or a digit from another script makes the text
    // refused.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<PageSize> typedPageSize(const QString& widthText, const QString& heightText)
{
    if (!isWholeNumberText(widthText) || !isWholeNumberText(heightText))
        return std::nullopt;
    const qint64 width = widthText.toLongLong();
    const qint64 height = heightText.toLongLong();
    // The length test runs first, so pictureWithinBudget only sees values of at most 9 digits.
    // Those fit an int32_t, which keeps the casts below exact.
    if (widthText.size() > 9 || heightText.size() > 9 || !platform::pictureWithinBudget(width, height))
        return std::nullopt;
    return PageSize{int32_t(width), int32_t(height)};
}

PageSize scaledIntoTarget(PageSize page, PageSize target)
{
    if (target.width <= 0 || target.height <= 0)
        return page;
    // Example: a page of 1880 x 1300 and a target of 470 x 650 give rx 4 and ry 2. The larger
    // ratio, 4, scales the page to 470 x 325. A ratio below 1 enlarges the page.
    const float rx = float(page.width) / float(target.width);
    const float ry = float(page.height) / float(target.height);
    const float r = rx > ry ? rx : ry;
    // This also catches a NaN, a zero or a negative ratio; the page then comes back unchanged.
    if (!(r > 0.0f))
        return page;
    return {int32_t(double(page.width) / double(r)), int32_t(double(page.height) / double(r))};
}

} // namespace projects
