// The project browser's listing without a window, and the shortened names
// of its labels.
#include "projects/project_browser.h"

#include "projects/collections.h"
#include "projects/project_names.h"

namespace projects {

// A name longer than `limit` becomes "../" followed by its last `kept` characters; a 40-character
// name with limit 36 and kept 32 comes out 35 characters long.
QString shortenedName(const QString& name, int limit, int kept)
{
    return name.size() > limit ? QStringLiteral("../") + name.right(kept) : name;
}

// Only the last 8 characters are searched, for the first underscore, and the number is read from
// just after it; "robe_112.jpg" gives the tail "_112.jpg". Without an underscore the result is 0.
int32_t browserMannequinNumber(const QString& name)
{
    const QString tail = name.right(8);
    const qsizetype underscore = tail.indexOf(QLatin1Char('_'));
    return underscore < 0 ? 0 : parseFirstNumber(tail, underscore + 1);
}

// The hundreds choose the tab: 100–199, 200–299 and 300–399. Anything below 99, including the 0 of
// a name without an underscore, has no model. Exactly 99, 400 and above get None.
int browserTabOfNumber(int32_t number)
{
    if (number >= 100 && number <= 199)
        return browser_tab::Man;
    if (number >= 200 && number <= 299)
        return browser_tab::Woman;
    if (number >= 300 && number <= 399)
        return browser_tab::Child;
    if (number < 99)
        return browser_tab::NoModel;
    return browser_tab::None;
}

// The match ignores case and may fall anywhere in the name, not only in its extension.
bool isBrowserDrawingName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.contains(QStringLiteral("jpg")) || lower.contains(QStringLiteral("bmp"));
}

// Names whose category is None are dropped entirely. The others are counted whatever `tab` is, but
// only those of `tab` are listed. Category counts are indexed from Man's code.
BrowserListing listBrowserDrawings(const QStringList& names, int tab)
{
    BrowserListing listing;
    for (const QString& name : names) {
        if (!isBrowserDrawingName(name))
            continue;
        const int category = browserTabOfNumber(browserMannequinNumber(name));
        if (category == browser_tab::None)
            continue;
        if (category == tab)
            listing.files << name;
        if (category == browser_tab::NoModel)
            ++listing.noModelCount;
        else
            ++listing.categoryCounts[category - browser_tab::Man];
    }
    return listing;
}

// For example, 112 gives "*_112.*".
QString mannequinFilterPattern(int32_t number)
{
    return QStringLiteral("*_%1.*").arg(number);
}

QString thumbnailHeaderName(const QString& name)
{
    return shortenedName(name, 36, 32);
}

} // namespace projects
