#pragma once
// Files dropped on a window from the desktop.

#include <QStringList>

class QMimeData;
class QDropEvent;

namespace platform {

// Local file paths carried by a drop, in the order they were dropped
// ('/' separators, full length). Addresses that are not local files are
// left out.
QStringList droppedFilePaths(const QMimeData* data);
QStringList droppedFilePaths(const QDropEvent* event);

// Whether a drag carries at least one local file (to accept it on entry).
bool dragCarriesFiles(const QMimeData* data);

} // namespace platform
