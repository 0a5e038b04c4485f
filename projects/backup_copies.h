#pragma once
// The copies kept before modification ("N-1"): every picture file the
// program opens is copied into the data root's old folder; the new-project
// dialog lists those copies, previews one and opens it as a new page.

#include "platform/file_failure.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The copies table holds this many names; a longer list is cut to
// BackupCopiesShown after a message.
inline constexpr int BackupCopyCapacity = 500;
inline constexpr int BackupCopiesShown = 499;

// The plain files of `folder` in listing order, without the work files
// prov.bmp and temp.bmp, at most BackupCopyCapacity of them.
QStringList ListBackupCopies(const QString& folder);

// Reads a picture as the program routes it by name: a name holding "bmp"
// through the window library's reader, any other through the image object
// by the three letters after the first full stop of the file's name. A null
// image, with `error` saying why, when it cannot be read.
QImage LoadPictureByName(const QString& path, platform::FileFailure* error = nullptr);

// Files above 6000 thousand bytes get the size warning before they open.
bool NeedsSizeWarning(qint64 bytes);
