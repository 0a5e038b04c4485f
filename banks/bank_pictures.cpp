// Small picture steps the bank panes share.
#include "banks/bank_pictures.h"

#include "platform/picture_files.h"
#include "platform/tcolor.h"
#include "shell/state_records.h"

#include <QFileInfo>

namespace banks {

void fillWhite(TBitmap& picture, int right, int bottom)
{
    // An empty picture has no canvas to paint on, so it is returned unchanged.
    if (picture.Empty())
        return;
    TCanvas& canvas = picture.Canvas();
    // A pattern left on the brush (the fabric preview's) would paint instead.
    canvas.Brush.SetBitmap(nullptr);
    // A solid style makes the fill one flat colour, with no hatching from an earlier brush.
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, right, bottom));
}

QImage readPicture(const QString& path)
{
    // An empty path, a folder or a missing file gives a null image and tells nothing; only a file
    // that exists but fails to load is reported.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    platform::FileFailure error;
    const QImage picture = platform::loadPicture(path, &error);
    // The reader's failure goes out as a list of one entry.
    if (picture.isNull())
        TellUnreadFiles({error});
    return picture;
}

void growTo(TBitmap& picture, int width, int height)
{
    // Each side only grows. For example, a 100x40 picture asked for 80x60 becomes 100x60. A
    // picture already large enough skips SetSize, so its content is untouched.
    const int w = picture.Width() < width ? width : picture.Width();
    const int h = picture.Height() < height ? height : picture.Height();
    if (w != picture.Width() || h != picture.Height())
        picture.SetSize(w, h);
}

} // namespace banks

#include "platform/dialogs.h"
#include "shell/TForm1.h"

namespace banks {

bool executeOpenDialog(TDialogComponent& component, const QString& initialDir, const QString& filter,
                       int filterIndex)
{
    platform::FileDialog dialog(platform::FileDialog::Mode::Open);
    dialog.title = component.Title;
    dialog.filter = filter.isEmpty() ? component.Filter : filter;
    // A caller's filter opens at the caller's entry; without one, the component's own filter opens
    // at its first entry.
    dialog.filterIndex = filter.isEmpty() ? 1 : filterIndex;
    dialog.initialDir = initialDir;
    dialog.defaultExt = component.DefaultExt;
    dialog.fileName = component.FileName;
    if (!dialog.execute())
        return false;
    // The path is written back only when a file was chosen, so a cancelled dialog leaves the
    // component's FileName as it was.
    component.FileName = dialog.fileName;
    return true;
}

} // namespace banks
