// The drawing-aid layer, a picture laid under the drawing as a tracing aid
// (from a file or a memo), and the enlarged canvas, the page doubled in both
// directions, with the step that brings it back to its size before a
// command.
#include "shell/TForm1.h"

#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "canvas/canvas_state.h"
#include "platform/message_box.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/panel_size.h"
#include "translations/failure_texts.h"
#include "translations/keyed_box.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// `image` becomes a white w x h picture, control and bitmap.
void whitePage(TImage* image, int w, int h)
{
    image->resize(w, h);
    image->Picture() = TBitmap(w, h);
}

} // namespace

// ---------------------------------------------------------------------------
// The drawing-aid layer

void TForm1::SpeedButton166Click()
{
    // A click on sRadioButton3 is replayed through its handler only when it is not already
    // checked, so the memo pane is hidden and CheckBox5 cleared just as a real click would do; a
    // checked button is left alone.
    if (!sRadioButton3->isChecked()) {
        sRadioButton3->setChecked(true);
        sRadioButton3Click();
    }
    sSpeedButton98->setEnabled(true);
    sSpeedButton99->setEnabled(false);
    // As wide as designed and as tall as its controls.
    sPanel80->setGeometry(QRect(QPoint(56, 248), sizeHoldingControls(sPanel80, QSize(185, 0))));
    ShowPanelInFront(sPanel80);
}

void TForm1::sRadioButton3Click()
{
    PageControl4->hide();
    CheckBox5->setChecked(false);
    sSpeedButton98->setEnabled(true);
}

void TForm1::sRadioButton6Click()
{
    PageControl4->setGeometry(980, 74, 180, 697);
    PageControl4->raise();
    PageControl4->show();
    // Row 1 is chosen when UpDown4's position lies past CheckListBox6's last row, else row 0: with
    // 3 rows and position 5, 2 < 5 gives row 1; with 6 rows and position 5, 5 < 5 fails and gives
    // row 0. UpDown4Click then acts on that row, and sSpeedButton99 is enabled only when a row
    // past 0 is current.
    CheckListBox6->setCurrentRow(CheckListBox6->count() - 1 < UpDown4->Position() ? 1 : 0);
    UpDown4Click();
    sSpeedButton99->setEnabled(CheckListBox6->currentRow() > 0);
    CheckBox5->setChecked(true);
    sSpeedButton98->setEnabled(false);
}

QImage TForm1::ReadLayerPicture(const QString& path, platform::FileFailure* error)
{
    // The format comes from the suffix's first three letters only, so "a.jpeg" is judged by "jpe"
    // and "a.tiff" by "tif". Every failure returns a null image and writes the reason through
    // `error`, which is dereferenced and so must not be null.
    const platform::PictureFormat format = platform::formatFromLetters(QFileInfo(path).suffix().left(3));
    switch (format) {
    case platform::PictureFormat::Unknown:
        *error = platform::FileFailure::of(platform::FailureKind::UnknownFormat, platform::FileAction::Read, path);
        return {};
    case platform::PictureFormat::Bmp:
    case platform::PictureFormat::Jpeg:
        return platform::loadPicture(path, error);
    default: {
        platform::PictureImage picture;
        if (!picture.Load(path, format)) {
            *error = picture.GetLastError();
            return {};
        }
        return picture.MakeBitmap();
    }
    }
}

void TForm1::sSpeedButton98Click()
{
    EnterDataRoot();
    // A cancelled dialog returns with nothing changed; only a picture that reads without failure
    // reaches the steps that disable the mannequin commands and mark the layer as shown.
    if (!banks::executeOpenDialog(*OpenPictureDialog1, DataRootFolder(), translations::Message("files.filter.pictures"),
                                  1))
        return;
    const QString path = OpenPictureDialog1->FileName;
    platform::FileFailure error;
    const QImage picture = ReadLayerPicture(path, &error);
    // A null image is ReadLayerPicture's only failure sign; the box names the file without its
    // folder and gives the reason taken from `error`.
    if (picture.isNull()) {
        const QString name = QFileInfo(path).fileName();
        translations::ShowKeyedBox("canvas.layer_unreadable",
                                   translations::Message("canvas.layer_unreadable")
                                       .arg(name, translations::FailureReason(error)),
                                   MB_OK | MB_ICONWARNING);
        return;
    }
    MannequinRecalled = 1;
    SpeedButton12->setEnabled(false);
    DernierMannequinutilis1->setEnabled(false);
    DernierMannequinutilis2->setEnabled(false);
    SpeedButton21->setEnabled(false);
    TracingLayerShown = 1;
    // The project keeps its own name; only the opened picture is noted.
    OpenedImageFile = path;
    // The layer shows the picture over the whole drawing.
    const int w = Image1->Picture().Width();
    const int h = Image1->Picture().Height();
    // The picture is stretched to the drawing's size whatever its own proportions, so a 400 x 300
    // picture under an 827 x 1170 page is drawn at 827 x 1170.
    Image_mannnequin->resize(Image1->size());
    Image_mannnequin->Picture() = TBitmap(w, h);
    Image_mannnequin->Canvas().StretchDraw(Rect(0, 0, w, h), TBitmap(picture));
    Image_mannnequin->Refresh();
    // Image1 is made transparent so that the layer under it shows through; sSpeedButton100Click
    // sets this back.
    Image1->setTransparent(true);
    sSpeedButton99->setEnabled(true);
}

void TForm1::sSpeedButton100Click()
{
    sPanel80->hide();
    PageControl4->hide();
    CheckBox5->setChecked(false);
    TracingLayerShown = 0;
    Image1->setTransparent(false);
    // The layer keeps its bitmap and size and is only painted over in solid white, so a later
    // layer can be drawn into it at once.
    TCanvas& layer = Image_mannnequin->Canvas();
    layer.Brush.SetStyle(bsSolid);
    layer.Brush.SetColor(clWhite);
    layer.FillRect(Rect(0, 0, Image_mannnequin->Picture().Width(), Image1->Picture().Height()));
    Image_mannnequin->Refresh();
    sImage6->hide();
}

// ---------------------------------------------------------------------------
// The enlarged canvas

void TForm1::SpeedButton203Click()
{
    // Four layers of the doubled page must fit the working memory.
    if (ZoomLevelLimit() < 2) {
        // With a limit below 2 nothing is changed: no button, flag, zoom or picture is touched
        // before the box returns.
        translations::ShowKeyedBox("canvas.page_too_large");
        return;
    }
    const int w = Canvas.DrawingWidth;
    const int h = Canvas.DrawingHeight;
    SpeedButton187_2->setEnabled(true);
    SpeedButton204->setEnabled(true);
    SpeedButton153->setEnabled(false);
    SpeedButton203->setEnabled(false);
    Canvas.CanvasEnlarged = true;
    SpeedButton187_zone->setEnabled(true);
    if (sPanel560->isHidden()) {
        // When sPanel560 is hidden, its button shows it, and the bar tables are then set to one
        // pair of entries (RulerBarIndex 2 is the next free entry): a bar at x = 810 from y = 0 to
        // 1166.
        sSpeedButton31_barreClick();
        // One vertical bar, painted only, whatever the page size.
        Canvas.RulerBarIndex = 2;
        Canvas.RulerBarX[0] = 810;
        Canvas.RulerBarX[1] = 810;
        Canvas.RulerBarY[0] = 0;
        Canvas.RulerBarY[1] = 1166;
    }
    // The drawing is kept in UndoImage before whitePage replaces Image1, then drawn back at (0,
    // 0), so it fills the top-left quarter: an 827 x 1170 drawing lies in the first 827 x 1170 of
    // a 1654 x 2340 page.
    copyPicture(UndoImage, Image1);
    Canvas.ZoomFactor = 2;
    whitePage(Image1, 2 * w, 2 * h);
    whitePage(Image_mannnequin, 2 * w, 2 * h);
    if (UndoImage) {
        UndoImage->resize(2 * w, 2 * h);
        UndoImage->Picture().SetSize(2 * w, 2 * h);
        Image1->Canvas().Draw(0, 0, UndoImage->Picture());
    }
    // CleanCopyImage is taken only after the drawing is back, so it matches what Image1 shows.
    copyPicture(CleanCopyImage, Image1);
    Image1->Refresh();
    Image_mannnequin->Refresh();
}

void TForm1::SpeedButton204Click()
{
    // DrawingWidth and DrawingHeight are never doubled by SpeedButton203Click, so here they still
    // give the 1:1 size to return to.
    const int w = Canvas.DrawingWidth;
    const int h = Canvas.DrawingHeight;
    SpeedButton187_2->setEnabled(false);
    SpeedButton204->setEnabled(false);
    SpeedButton187_zone->setEnabled(false);
    SpeedButton153->setEnabled(true);
    SpeedButton203->setEnabled(true);
    Canvas.CanvasEnlarged = false;
    copyPicture(UndoImage, Image1);
    whitePage(Image1, w, h);
    whitePage(Image_mannnequin, w, h);
    if (UndoImage) {
        // The top-left part of the enlarged drawing.
        UndoImage->resize(w, h);
        UndoImage->Picture().SetSize(w, h);
        Image1->Canvas().Draw(0, 0, UndoImage->Picture());
    }
    sSpeedButton31_barreClick();
    Canvas.ZoomFactor = 1;
    // CleanCopyImage follows the page at its restored size and ZoomFactor 1.
    copyPicture(CleanCopyImage, Image1);
    Image1->Refresh();
    Image_mannnequin->Refresh();
}

void TForm1::SpeedButton187_2Click()
{
    SpeedButton187_2->setEnabled(false);
    SpeedButton203->setEnabled(true);
    // SpeedButton204Click does the restoring itself; afterwards the rulers button is pressed once
    // more only if sPanel560 is still shown, and sTrackBar9 goes back to position 1.
    SpeedButton204Click();
    if (!sPanel560->isHidden())
        sSpeedButton31_barreClick();
    sTrackBar9->setPosition(1);
}

void TForm1::PageSizeRestoreStep()
{
    // The box says the size is restored on OK: it comes first, in every
    // language.
    translations::ShowKeyedBox("canvas.page_size_restored");
    // On the second run the already restored page is copied to UndoImage and drawn back at the
    // same size, so the drawing is unchanged, while sSpeedButton31_barreClick runs a second time.
    SpeedButton204Click();
    SpeedButton204Click();
}
