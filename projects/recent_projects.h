#pragma once
// The ring of the fifteen recent projects without a window: where a
// project's drawing is recorded, and the full path it is recorded under.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace projects {

inline constexpr int RecentRingSize = 15;
// The longest path a ring entry holds (a name slot less its terminator),
// in bytes of UTF-8.
inline constexpr int RecentPathMaxBytes = 259;

// The full path of a project drawing recorded in the ring: the collection
// folder under the data root's Images (no collection part for the year
// folder itself), then the drawing's bare name; a full path is kept as it
// is.
QString recentProjectPath(const QString& dataRoot, const QString& workYear, const QString& collection,
                          const QString& drawingFile);

// Records `drawingFile` (as the project file holds it) under `fullPath`
// in the ring of `paths` (RecentRingSize entries): nothing changes when an
// entry from 0 up to `ringPosition` ends with `drawingFile`, when
// `drawingFile` is empty or when `fullPath` is too long for an entry;
// otherwise the ring advances (14 wraps to 0), `slot` takes the new
// position and the path is stored there. Returns the position written, or
// -1.
int recordRecentProject(QStringList& paths, int32_t& ringPosition, int32_t& slot, const QString& drawingFile,
                        const QString& fullPath);

} // namespace projects
