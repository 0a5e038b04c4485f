// Pictures brought into the main window: the file of the project open
// dialog (any picture format, a copy kept in the data root's "old"), a
// project drawing (JPEG or BMP, told by its name) and a picture imported
// through the reception window.
//
// A picture that cannot be read changes nothing: the page, its size and the
// project stay as they were and the box names the file.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "memos/memo_files.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_budget.h"
#include "platform/picture_files.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "shell/shell_state.h"

#include <QDialog>
#include <QFileInfo>
#include <QProgressBar>
#include <QScrollBar>

using namespace project_texts;

namespace {

// Files above this many thousands of bytes get the size warning.
constexpr float LargeFileKb = 6000.0f;

// Keeps the bytes of a picture that opened as a copy in the data root's
// "old" folder (made when missing), under the file's own name; an existing
// copy stays. The write path's failure, or none.
platform::FileFailure keepCopyInOld(const QString& path, const QByteArray& bytes)
{
    const QString dataRoot = SlotText(Shell.DataRootPath);
    const QString old = memo_files::ensureFolder(dataRoot, QStringLiteral("old"));
    const QString name = projects::fileNamePart(path);
    if (!QFileInfo(old).isDir())
        return platform::FileFailure::of(platform::FailureKind::FolderNotMade, platform::FileAction::Write,
                                         old + QLatin1Char('/') + name);
    if (!memo_files::existingEntry(old, name).isEmpty())
        return {};
    return platform::writeFileAtomically(old + QLatin1Char('/') + name, bytes).failure;
}

// The picture of the bytes of `path` for the page: BMP names (and every
// name holding "bmp") through Qt's readers, the others through the image
// object in `format`, that of the letters after the file name's first full
// stop.
QImage decodeOpenedPicture(const QByteArray& bytes, const QString& path, platform::PictureFormat format,
                           platform::FileFailure* error)
{
    const QString name = projects::fileNamePart(path).toLower();
    if (name.contains(QLatin1String("bmp")))
        return platform::decodePicture(bytes, path, error);
    platform::PictureImage codec;
    if (!codec.Decode(bytes, path, format)) {
        *error = codec.GetLastError();
        return {};
    }
    return codec.MakeBitmap();
}

} // namespace

void TForm1::TellPictureOpenFailure(const platform::FileFailure& error)
{
    project_texts::tellFileFailure("projects.not_opened", error);
}

bool TForm1::OpenImageFile(platform::FileFailure* error)
{
    Projects.OpenedImageFile = OpenDialog->FileName;
    const QString path = Projects.OpenedImageFile;

    Projects.OpenedFileSizeKb = 0.0f;
    const QFileInfo info(path);
    if (info.isFile())
        Projects.OpenedFileSizeKb = float(info.size() / 1000);
    if (Projects.OpenedFileSizeKb > LargeFileKb) {
        project_texts::showBox("projects.size_warning", "projects.information_title.upper");
    }
    // The file is read once: the picture comes from these bytes, and only
    // a file that opened as a picture leaves a copy of them in "old".
    const QString name = projects::fileNamePart(path);
    const platform::PictureFormat format = name.toLower().contains(QLatin1String("bmp"))
        ? platform::PictureFormat::Bmp
        : projects::pictureFormatOfName(path);
    platform::FileFailure reason;
    QByteArray bytes;
    QImage picture;
    if (format == platform::PictureFormat::Unknown)
        reason = platform::FileFailure::of(platform::FailureKind::NoFormatForName, platform::FileAction::Read, path);
    else if (platform::readPictureFile(path, bytes, &reason))
        picture = decodeOpenedPicture(bytes, path, format, &reason);
    if (picture.isNull()) {
        if (error)
            *error = reason;
        return false;
    }
    if (const platform::FileFailure failure = keepCopyInOld(path, bytes); failure.failed())
        project_texts::tellFileFailure("projects.old_copy_not_kept", failure);
    bytes.clear();
    Image1->setPicture(picture);
    FullSizeImage->setPicture(picture);
    Projects.MannequinChooserCode = 0;   // a mannequin chosen for the page left

    const int w = picture.width();
    const int h = picture.height();
    Canvas.DrawingWidth = w;
    Canvas.DrawingHeight = h;
    Image1->resize(w, h);
    Image_mannnequin->resize(w, h);
    Image_mannnequin->setPicture(TBitmap(w, h));
    MannequinLayerBitmap = &Image_mannnequin->Picture();
    return true;
}

bool TForm1::LoadDrawingImageFile(const QString& path, platform::FileFailure* error)
{
    Projects.DrawingImageFile = path;
    const QString name = projects::fileNamePart(path).toLower();
    platform::FileFailure reason;
    QImage picture;
    if (!QFileInfo(path).isFile()) {
        reason = platform::FileFailure::of(platform::FailureKind::NoSuchFile, platform::FileAction::Open, path);
    } else if (name.contains(QLatin1String("jpg")) || name.contains(QLatin1String("bmp"))) {
        picture = platform::loadPicture(path, &reason);
        if (name.contains(QLatin1String("jpg")))
            ProgressBar4->repaint();
        if (picture.isNull())
            ++Projects.IncompatibleFileCount;
    } else {
        reason = platform::FileFailure::of(platform::FailureKind::NotADrawingFormat, platform::FileAction::Read, path);
    }
    if (picture.isNull()) {
        if (error)
            *error = reason;
        return false;
    }
    if (!LoadedDrawingImage)
        LoadedDrawingImage = NewWorkImage(0, 0, false);
    LoadedDrawingImage->setPicture(picture);
    FullSizeImage->setPicture(picture);
    Projects.MannequinChooserCode = 0;   // a mannequin chosen for the page left
    return true;
}

void TForm1::Parouverturedunfichier1Click()
{
    OpenPictureDialog1->Filter = translations::Message("files.filter.pictures");
    OpenPictureDialog1->FileName.clear();
    if (!ExecuteFileDialog(OpenPictureDialog1, false, QString()))
        return;
    Projects.DrawingImageFile = OpenPictureDialog1->FileName;

    // The picture is converted in memory: the user's clipboard stays as it
    // was.
    platform::FileFailure error;
    const QImage picture = platform::loadPicture(Projects.DrawingImageFile, &error);
    if (picture.isNull()) {
        TellPictureOpenFailure(error);
        return;
    }
    const int w = picture.width();
    const int h = picture.height();
    markProjectModified();
    Canvas.FloatingBounds = {w, h};
    Canvas.FramingSourceWidth = w;
    Canvas.FramingSourceHeight = h;
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    RecreateWorkImage(RedoImage, 0, 0);
    if (RecalledMannequinImage)
        RedoImage->setPicture(RecalledMannequinImage->Picture());
    Shell.FloatingImage->setPicture(picture);
    Shell.FloatingImage->Picture().Transparent = true;
    Canvas.ColourTrackActive = false;
    // The whole page before the import, which the undo of the placement
    // brings back.
    if (!ZoneBackupImage)
        ResetImage620x650();
    ZoneBackupImage->setPicture(Image1->Picture());

    RunFramingWindow();
    if (!Canvas.ColourTrackActive)
        return;

    // The accepted picture covers the page: a zone's frame on the window
    // goes with the zone.
    HideFormFrame();
    SpeedButton21->setEnabled(false);
    SpeedButton12->setEnabled(false);
    ScrollBar2->setValue(0);
    Canvas.MagnifierOrigin = {};
    Canvas.ViewOffsetX = Canvas.ViewOffsetY = 0;
    Image1->Canvas().Draw(0, 0, Shell.FloatingImage->Picture());
    if (FullSizeImage)
        FullSizeImage->Canvas().Draw(0, 0, Shell.FloatingImage->Picture());

    markProjectModified();
    Canvas.FloatingBounds = {w, h};
    Canvas.FloatingMoved = false;
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    Canvas.ToolSubMode = sub_mode::None;
    selectTool(tool::PlaceImportedPicture);
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    Image1->Canvas().Draw(0, 0, Shell.FloatingImage->Picture());
    Image1->Refresh();
    if (RecalledMannequinImage)
        RecalledMannequinImage->setPicture(RedoImage->Picture());
}
