/*
 * Turns the addresses a drop carries into local file paths and skips any that name no local file;
 * the event form and the drag test both go through the data form.
 */
#include "platform/dropped_files.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace platform {

QStringList droppedFilePaths(const QMimeData* data)
{
    QStringList paths;
    // Null data, or data without addresses, gives an empty list.
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    return paths;
}

QStringList droppedFilePaths(const QDropEvent* event)
{
    return event ? droppedFilePaths(event->mimeData()) : QStringList();
}

bool dragCarriesFiles(const QMimeData* data)
{
    return !droppedFilePaths(data).isEmpty();
}

} // namespace platform
