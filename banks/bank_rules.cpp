// Rules the picture banks share (numbering, paging, accessory folders, the
// mannequin filter).
#include "banks/bank_rules.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

QString AccessoryTypeFolder(int category)
{
    static const char* const folders[] = {"Boutons",  "Bottes",     "Boucles",  "Ceintures",
                                          "Chapeaux", "Chaussures", "Colliers", "Cravates",
                                          "Foulards", "Lunettes",   "Noeud",    "Sacs"};
    // The bound comes from the array itself, so negative and too-large types both return an empty
    // name.
    if (category < 0 || category >= int(std::size(folders)))
        return {};
    return QString::fromLatin1(folders[category]);
}

namespace banks {

int firstFreeNumber(int count, const std::function<QString(int)>& pathOf)
{
    // The search starts just above `count`, and a negative count counts as 0. For example, count 3
    // with files 4 and 5 present tries 4, 5 and 6, then returns 6. Numbers up to `count` are never
    // checked, so a gap below it is not reused.
    int n = std::max(0, count);
    do
        ++n;
    while (QFileInfo::exists(pathOf(n)));
    return n;
}

int firstFreeNumberIn(const QString& folder, const QString& pattern, int count)
{
    // "%1" in the pattern takes the number, and the folder and name are joined with '/'.
    return firstFreeNumber(count, [&](int n) { return folder + u'/' + pattern.arg(n); });
}

PageStep pageStep(int position, int itemCount, int currentRow, bool bankHasItems)
{
    PageStep step{position, currentRow};
    // With itemCount 5, position 6 wraps to 0 and -1 goes to 5. Position 5 itself stays.
    if (step.position > itemCount)
        step.position = 0;
    else if (step.position < 0)
        step.position = itemCount;
    // When the bank has names but nothing is selected, the first item is taken, whatever the
    // position was.
    if (bankHasItems && step.row < 0 && itemCount > 0) {
        step.row = 0;
        step.position = 0;
    }
    // The row follows the position only when a row is selected and the position lies inside the
    // list. With 5 items, row 2 and position 3, the row becomes 3; at position 5 the row stays 2.
    if (step.row >= 0 && step.position >= 0 && step.position < itemCount)
        step.row = step.position;
    return step;
}

QString accessoryFolderFor(translations::Language /*languageId*/, int category)
{
    return AccessoryTypeFolder(category);
}

bool accessoryListed(const QString& name, bool filterOn, int mannequinNumber)
{
    if (!filterOn)
        return true;
    // Without a mannequin (0 or less) the filter hides everything. The test is a substring test,
    // so number 1 also lets "Sac12_3" through.
    return mannequinNumber > 0 && name.contains(QString::number(mannequinNumber), Qt::CaseSensitive);
}

QStringList listedAccessories(const QStringList& names, bool filterOn, int mannequinNumber)
{
    QStringList listed;
    for (const QString& name : names)
        if (accessoryListed(name, filterOn, mannequinNumber))
            listed << name;
    return listed;
}

QString storedAccessoryName(const QString& typeFolder, int n, int mannequinNumber)
{
    return QStringLiteral("%1%2_%3.bmp").arg(typeFolder).arg(n).arg(mannequinNumber);
}

TRect normalisedZone(const TPoint& anchor, int x, int y)
{
    // For example, anchor (10,20) and release (4,30) give (4,20)-(10,30).
    return Rect(std::min(anchor.X, x), std::min(anchor.Y, y), std::max(anchor.X, x), std::max(anchor.Y, y));
}

QString withoutExtension(const QString& name)
{
    // A name of four characters or fewer becomes empty; "a.jpg" becomes "a".
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

} // namespace banks
