// The recent-project ring without a window.
#include "projects/recent_projects.h"

#include <QDir>

namespace projects {

QString recentProjectPath(const QString& dataRoot, const QString& workYear, const QString& collection,
                          const QString& drawingFile)
{
    // An absolute path is kept as it is. Otherwise the path is built as
    // root/Images/year/collection/file, with no collection part when the collection is empty; for
    // example "/d", "Y", "C", "a.jpg" gives "/d/Images/Y/C/a.jpg".
    if (QDir::isAbsolutePath(drawingFile))
        return drawingFile;
    QString path = dataRoot + QStringLiteral("/Images/") + workYear + QLatin1Char('/');
    if (!collection.isEmpty())
        path += collection + QLatin1Char('/');
    return path + drawingFile;
}

int recordRecentProject(QStringList& paths, int32_t& ringPosition, int32_t& slot, const QString& drawingFile,
                        const QString& fullPath)
{
    // The list is padded to RecentRingSize so every slot can be indexed.
    while (paths.size() < RecentRingSize)
        paths << QString();
    // An empty name, or a path longer than RecentPathMaxBytes in UTF-8, records nothing and
    // returns -1.
    if (drawingFile.isEmpty() || fullPath.toUtf8().size() > RecentPathMaxBytes)
        return -1;
    // Only slots 0 through the ring position are searched for an entry ending in the drawing name;
    // all slots are searched when the position is out of range.
    const int last = ringPosition >= 0 && ringPosition < RecentRingSize ? ringPosition : RecentRingSize - 1;
    for (int p = 0; p <= last; ++p)
        if (paths[p].endsWith(drawingFile))
            return -1;
    // The position advances and wraps to 0 after the last slot; -1 also starts at 0.
    ringPosition = ringPosition >= RecentRingSize - 1 || ringPosition < 0 ? 0 : ringPosition + 1;
    slot = ringPosition;
    paths[ringPosition] = fullPath;
    return ringPosition;
}

} // namespace projects
