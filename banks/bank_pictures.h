#pragma once
// Small picture steps the bank panes share.

#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <QImage>
#include <QString>

class TImage;

namespace banks {

// Fills the rectangle (0, 0)-(right, bottom) of a picture white with a
// solid brush (only the part inside the picture changes).
void fillWhite(TBitmap& picture, int right, int bottom);

// A picture file of the banks read through the one picture reader; a null
// image when the file is missing or cannot be read.
QImage readPicture(const QString& path);

// A picture narrower than `width` is widened to `width`, one lower than
// `height` raised to `height`; the grown area is white.
void growTo(TBitmap& picture, int width, int height);

} // namespace banks

class TDialogComponent;

namespace banks {

// Runs a picture-open dialog component of the window: its filter (or
// `filter` when given, then entry `filterIndex`), opening in `initialDir`.
// True when a file was chosen; its path is then the component's FileName.
bool executeOpenDialog(TDialogComponent& component, const QString& initialDir, const QString& filter = {},
                       int filterIndex = 1);

} // namespace banks
