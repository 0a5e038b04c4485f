#pragma once
// Rules the picture banks share: how a stored picture is numbered, how the
// paging up-downs walk a list, which folder holds an accessory type, and
// which accessories the mannequin filter lets through.

#include "platform/canvas.h"
#include "translations/language.h"

#include <QString>
#include <QStringList>

#include <functional>

// The French folder of accessory type 0..11 ("Boutons" ... "Sacs"); empty
// for any other index.
QString AccessoryTypeFolder(int category);

namespace banks {

// The first number above `count` whose file `pathOf(n)` does not exist:
// the number a stored picture of a bank takes.
int firstFreeNumber(int count, const std::function<QString(int)>& pathOf);
// The same for a file name pattern in `folder` ("%1" takes the number).
int firstFreeNumberIn(const QString& folder, const QString& pattern, int count);

// One step of a paging up-down over a list of `itemCount` items whose
// selected row is `currentRow` (-1: none); `bankHasItems` tells whether the
// bank's table holds names. A position above the item count starts again
// at 0, a negative one goes to the count; the count itself keeps the
// current item. `row` is the item to show afterwards (-1: none).
struct PageStep {
    int position;
    int row;
};
PageStep pageStep(int position, int itemCount, int currentRow, bool bankHasItems);

// The folder of accessory type `category` below "accessoires" for an
// interface language: the type's French folder, whatever the language (the
// data tree holds only those); empty for an unknown type.
QString accessoryFolderFor(translations::Language languageId, int category);

// Whether the accessory list shows `name`: always without the filter; with
// it, only when the project has a mannequin and its number occurs in the
// name.
bool accessoryListed(const QString& name, bool filterOn, int mannequinNumber);
QStringList listedAccessories(const QStringList& names, bool filterOn, int mannequinNumber);

// The file name of a zone stored as accessory `n` of a type folder, for the
// drawing's mannequin number (0 without one): "Boutons5_0.bmp".
QString storedAccessoryName(const QString& typeFolder, int n, int mannequinNumber);

// The zone between a press and a release, whichever corner each is: a
// rectangle with left <= right and top <= bottom.
TRect normalisedZone(const TPoint& anchor, int x, int y);

// A file name without its last four characters (its extension), as the name
// labels of the banks show it.
QString withoutExtension(const QString& name);

} // namespace banks
