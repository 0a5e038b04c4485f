// The recall panel's lists without a window.
#include "projects/recall_filter.h"

#include "platform/paths.h"
#include "projects/project_browser.h"
#include "projects/project_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace projects {

// Names are taken in the order the folder listing gives them, and isBrowserDrawingName decides
// which count as drawings.
QStringList listCollectionDrawings(const QString& folder)
{
    QStringList names;
    for (const QString& name : platform::listFolder(folder)) {
        if (name == QLatin1String("prov.bmp") || !isBrowserDrawingName(name))
            continue;
        names << name;
        // The size is checked after each name is added, so a larger folder yields exactly
        // RecallListCapacity names and the names after that are never looked at.
        if (names.size() >= RecallListCapacity)
            break;
    }
    return names;
}

QStringList filterRecallDrawings(const QStringList& names, int item)
{
    QStringList kept;
    for (const QString& name : names) {
        // The number is compared against each item's range; for a number of 150 only Man keeps the
        // name. Any item outside Man..WithoutMannequin, All included, keeps nothing here.
        const int32_t n = drawingFileNumber(name);
        const bool keep = (item == recall_filter::Man && n >= 100 && n <= 199) ||
                          (item == recall_filter::Woman && n >= 200 && n <= 299) ||
                          (item == recall_filter::Child && n >= 300 && n <= 399) ||
                          (item == recall_filter::WithoutMannequin && n == 0);
        if (keep)
            kept << name;
    }
    return kept;
}

void removeProjectMemoFiles(const QString& projectFolder)
{
    if (!QFileInfo(projectFolder).isDir())
        return;
    // OLD is looked up once, and its memo files are removed only while it is a folder.
    const QString old = platform::findCaseInsensitive(projectFolder + QStringLiteral("/OLD"));
    // All 21 names from memo0.jpg to memo20.jpg are tried. QFile::remove of a missing file only
    // returns false, so absent memos cause no error.
    for (int k = 0; k <= 20; ++k) {
        const QString memo = QStringLiteral("memo%1.jpg").arg(k);
        QFile::remove(platform::findCaseInsensitive(projectFolder + QLatin1Char('/') + memo));
        if (QFileInfo(old).isDir())
            QFile::remove(platform::findCaseInsensitive(old + QLatin1Char('/') + memo));
    }
    // rmdir refuses a folder that is not empty.
    if (QFileInfo(old).isDir())
        QDir().rmdir(old);
    // The project folder goes last, after OLD, so an OLD that was emptied here does not keep it in
    // place; any file still inside keeps it.
    QDir().rmdir(projectFolder);
}

} // namespace projects
