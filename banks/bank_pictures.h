#pragma once
// Small picture steps the bank panes share.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/file_failure.h"

#include <QImage>
#include <QString>

class TImage;
class QWidget;
class TForm1;

namespace banks {

// Fills the rectangle (0, 0)-(right, bottom) of a picture white with a
// solid brush (only the part inside the picture changes).
void fillWhite(TBitmap& picture, int right, int bottom);

// A picture file of the banks read through the one picture reader; a null
// image when the file is missing or cannot be read, which is told
// (TellUnreadFiles: in the start's box at the start).
QImage readPicture(const QString& path);

// A picture narrower than `width` is widened to `width`, one lower than
// `height` raised to `height`; the grown area is white.
void growTo(TBitmap& picture, int width, int height);

// A bank picture read by the kind its name announces ("jpg", then "bmp");
// a null image for a name of neither kind. A file that cannot be read is
// an error for the window's exception display.
QImage readBankPicture(const QString& path, const QString& name);

// A bank holding more names than its list shows: the information box with
// the message `text`, and the count cut to 499.
void capCount(int32_t& count, int limit, const char* text);

// A preview pressed sinks by two pixels from where the form placed it, and
// comes back when released.
void rememberRestPosition(QWidget* preview);
void pressPreview(QWidget* preview);
void releasePreview(QWidget* preview);

// The picture marked on the window's client area by a press on a preview
// is wiped when the placement starts.
void clearWindowMarks(TForm1& form);

// "No type of destination accessory is selected", in the interface
// language.
void tellNoAccessoryType();

// A picture that could not be stored into a bank, told as a project's
// failed save is: what was not stored (the message `lead`), then what went
// wrong with which file (`error`).
void tellStoreFailure(const char* lead, const platform::FileFailure& error);

} // namespace banks

class TDialogComponent;

namespace banks {

// Runs a picture-open dialog component of the window: its filter (or
// `filter` when given, then entry `filterIndex`), opening in `initialDir`.
// True when a file was chosen; its path is then the component's FileName.
bool executeOpenDialog(TDialogComponent& component, const QString& initialDir, const QString& filter = {},
                       int filterIndex = 1);

} // namespace banks
