#pragma once
// The recall panel's lists without a window: the drawings of a collection
// folder, the filter by model category and the files "Détruire" removes.

#include <QString>
#include <QStringList>

namespace projects {

// The items of the recall panel's filter.
namespace recall_filter {
inline constexpr int All = 0;
inline constexpr int Man = 1;
inline constexpr int Woman = 2;
inline constexpr int Child = 3;
inline constexpr int WithoutMannequin = 4;
} // namespace recall_filter

// The most drawings the panel lists.
inline constexpr int RecallListCapacity = 101;

// The drawings of `folder`: names other than "prov.bmp" whose lower-cased
// form holds "jpg" or "bmp", in listing order, at most RecallListCapacity.
QStringList listCollectionDrawings(const QString& folder);

// The drawings a filter item keeps, by the number after the first "_" of
// the whole name: Man 100..199, Woman 200..299, Child 300..399,
// WithoutMannequin exactly 0.
QStringList filterRecallDrawings(const QStringList& names, int item);

// Removes a destroyed project's memo files from its folder: memo0..20.jpg,
// OLD/memo0..20.jpg, then the OLD folder and the project folder when they
// are empty. Historique and Infos stay.
void removeProjectMemoFiles(const QString& projectFolder);

} // namespace projects
