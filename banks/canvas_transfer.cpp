// Texture and canvas transfer: choosing, framing, positioning and
// remembering the transfer picture, arming the transfer tools and the zone
// marking, and the transfer into the marked zones.
#include "banks/canvas_transfer.h"

#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "canvas/tool_codes.h"
#include "outside/choosers.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "translations/message_boxes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <vector>

// ---------------------------------------------------------------------------
// The zone transfer

void TransferIntoMarkedZones(QImage& page, const QImage& overlay, bool coverContour)
{
    // Nothing changes when either picture is null, as when SpeedButton104Click has no overlay and
    // passes an empty image.
    if (page.isNull() || overlay.isNull())
        return;
    const int w = page.width();
    // Two more pixels than the row: the copy fills entries 1..w, so entries 0 and w+1 stay 0 and
    // serve as the neighbours beyond each end.
    std::vector<QRgb> before(size_t(w) + 2, 0);
    for (int y = 0; y < page.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(page.scanLine(y));
        // The row as it was, with a guard pixel at each end (outside the
        // page is never the marker).
        std::copy(row, row + w, before.begin() + 1);
        // Rows past the overlay's height keep the page as it is.
        if (y >= overlay.height())
            continue;
        const auto* source = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
        // Only columns both pictures have: a 900-wide page over a 650-wide overlay takes columns
        // 0..649 and keeps the rest.
        const int covered = std::min(w, overlay.width());
        for (int x = 0; x < covered; ++x) {
            // Neighbours come from the copy, not from row: reading row would see pixel x-1 already
            // replaced by the overlay and test that instead of the marker.
            const QRgb* at = &before[size_t(x) + 1];
            // Masking with 0xFFFFFF compares the colour only, whatever the alpha byte holds.
            const bool marked = (at[0] & 0xFFFFFF) == ZoneMarkerColour;
            // With coverContour a pixel also takes the overlay when its left or right neighbour is
            // marked, widening each zone one pixel sideways only: a mark at x=5..7 then fills
            // x=4..8.
            const bool beside = coverContour && ((at[1] & 0xFFFFFF) == ZoneMarkerColour ||
                                                 (at[-1] & 0xFFFFFF) == ZoneMarkerColour);
            if (marked || beside)
                row[x] = source[x];
        }
    }
}

namespace {

constexpr int SweepTransferCursor = 11;

QString canvasFolder()
{
    return BankPath(QStringLiteral("Canvas"));
}

QString fileNamePart(const QString& path)
{
    // lastIndexOf gives -1 when a separator is missing, so cut+1 is 0 and the whole string comes
    // back; either separator counts, so a\b/c.bmp gives c.bmp.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace

// ---------------------------------------------------------------------------
// The transfer picture

void TForm1::LoadTransferSource()
{
    RecreateWorkImage(TransferSourceImage, 0, 0);
    const QString name = OpenPictureDialog2->FileName;
    // Relative names are resolved against the current folder, so the result depends on the folder
    // a caller set beforehand.
    const QString path = QFileInfo(name).isAbsolute() ? name : platform::currentFolder() + u'/' + name;
    // The kind comes from the bare name. A JPEG goes through TransferSourceImage and records its
    // size in Banks; a bitmap goes straight to the overlay without touching that size; an unknown
    // kind or a failed read leaves the overlay as it was.
    switch (BankPictureKindOf(fileNamePart(name))) {
    case BankPictureKind::Jpeg: {
        const QImage picture = banks::readPicture(platform::findCaseInsensitive(path));
        if (picture.isNull())
            return;
        TransferSourceImage->setPicture(picture);
        OverlayImage->setPicture(TransferSourceImage->Picture());
        OverlayImage->resize(picture.width(), picture.height());
        Banks.TransferPictureWidth = picture.width();
        Banks.TransferPictureHeight = picture.height();
        break;
    }
    case BankPictureKind::Bitmap: {
        const QImage picture = banks::readPicture(platform::findCaseInsensitive(path));
        if (picture.isNull())
            return;
        OverlayImage->setPicture(picture);
        OverlayImage->resize(picture.width(), picture.height());
        break;
    }
    case BankPictureKind::None:
        break;
    }
}

void TForm1::WidenOverlayToPage()
{
    banks::growTo(OverlayImage->Picture(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    OverlayImage->resize(OverlayImage->Picture().Width(), OverlayImage->Picture().Height());
}

void TForm1::ShowTransferName(const QString& text)
{
    // Deferred until sPanel24 is built, with the text captured by value; a 16-character name
    // aligns right, a 15-character one left.
    whenFormWired(FormId::sPanel24, [this, text] {
        Label49->setText(text);
        Label49->setAlignment((text.size() > 15 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    });
}

void TForm1::ShowCanvasPreview()
{
    // The picture is captured by value when this is called, not read when the pane is built.
    whenFormWired(FormId::sPanel24, [this, picture = OverlayImage->Picture()] {
        Image110->setPicture(picture);
        Image110->Refresh();
    });
}

void TForm1::RememberUsedPicture()
{
    // The list keeps each path once: an exact text match with SelectedItemFile stops the add.
    for (int k = 0; k < sListBox1->count(); ++k)
        if (sListBox1->item(k)->text() == Banks.SelectedItemFile)
            return;
    sListBox1->addItem(Banks.SelectedItemFile);
}

void TForm1::SpeedButton128Click()
{
    CommitAndRedrawText();
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    platform::setCurrentFolder(canvasFolder());
    // On a cancelled dialog nothing is chosen; only EnterDataRoot runs before returning.
    if (!banks::executeOpenDialog(*OpenPictureDialog2, DataRootFolder() + QStringLiteral("/canvas"),
                                  QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG(*.jpg)|*.jpg|Bitmap, JPG|*.jpg;*.jpeg;*.bmp"),
                                  3)) {
        EnterDataRoot();
        return;
    }
    const QString path = OpenPictureDialog2->FileName;
    Banks.SelectedItemFile = path;
    Banks.PreviousPictureFileName = path;
    const QString name = fileNamePart(path);
    // The label drops the last four characters, so linen.bmp shows linen; std::max keeps the count
    // at 0 for names shorter than four.
    ShowTransferName(name.left(std::max<qsizetype>(0, name.size() - 4)));
    Banks.TransferImageChosen = true;
    // The slot gets the full path as the dialog returned it, not the bare name shown.
    SetSlot(Banks.TransferPictureName, path);
    if (!OverlayImage)
        ResetCanvasImage();
    LoadTransferSource();
    // A picture narrower than the page leaves a margin of 50 pixels.
    TBitmap& overlay = OverlayImage->Picture();
    if (overlay.Width() < Canvas.DrawingWidth)
        overlay.SetSize(Canvas.DrawingWidth - 50, overlay.Height());
    if (overlay.Height() < Canvas.DrawingHeight)
        overlay.SetSize(overlay.Width(), Canvas.DrawingHeight);
    OverlayImage->resize(overlay.Width(), overlay.Height());

    Image110->setPicture(OverlayImage->Picture());
    Image110->Refresh();
    for (TSpeedButton* b : {SpeedButton129, SpeedButton130, SpeedButton138})
        b->setEnabled(true);
    CheckBox6->setChecked(false);
    EnterDataRoot();
}

void TForm1::SpeedButton138Click()
{
    platform::setCurrentFolder(canvasFolder());
    // A listing with no row chosen yet takes the first canvas and resets the number to 0.
    if (ListBox8->count() > 0 && ListBox8->currentRow() < 0) {
        ListBox8->setCurrentRow(0);
        UpDown30->setPosition(0);
    }
    if (!OverlayImage)
        ResetCanvasImage();
    // The overlay starts white at page size; if no file was chosen or the chosen one is missing,
    // it stays so.
    banks::fillWhite(OverlayImage->Picture(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    Banks.SelectedItemFile = OpenPictureDialog2->FileName;
    if (!Banks.SelectedItemFile.isEmpty() &&
        QFileInfo(platform::findCaseInsensitive(QFileInfo(Banks.SelectedItemFile).isAbsolute()
                                                    ? Banks.SelectedItemFile
                                                    : canvasFolder() + u'/' + Banks.SelectedItemFile))
            .isFile())
        LoadTransferSource();
    const TBitmap& overlay = OverlayImage->Picture();
    if (overlay.Width() < Canvas.DrawingWidth || overlay.Height() < Canvas.DrawingHeight) {
        OverlayImage->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        OverlayImage->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    }
    const QString folder = canvasFolder();
    // Framing goes through files in the canvas folder: the overlay as temp.bmp and the page as
    // copy.bmp, written before Donecadrage runs.
    platform::saveBmp(OverlayImage->Picture().image(), folder + QStringLiteral("/temp.bmp"));
    platform::saveBmp(Image1->Picture().image(), folder + QStringLiteral("/copy.bmp"));
    Donecadrage();
    // temp.bmp is read back after Donecadrage, so whatever it then holds becomes the overlay; a
    // failed read keeps the overlay as it was.
    const QImage framed = banks::readPicture(platform::findCaseInsensitive(folder + QStringLiteral("/temp.bmp")));
    if (!framed.isNull()) {
        OverlayImage->setPicture(framed);
        OverlayImage->resize(framed.width(), framed.height());
    }
    EnterDataRoot();
    CheckBox6->setChecked(false);
}

// ---------------------------------------------------------------------------
// The transfer tools

namespace {

void memorisationMessage(TForm1& form)
{
    // Shown only while CheckBox7 is checked, and the box is cleared at once, so the message comes
    // once until it is checked again.
    if (!form.CheckBox7->isChecked())
        return;
    translations::ShowMessageBox("banks.canvas_memorisation", "banks.title.trailing");
    form.CheckBox7->setChecked(false);
}

} // namespace

void TForm1::SpeedButton129Click()
{
    CommitAndRedrawText();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    selectTool(tool::CanvasFillTransfer);
    SetDrawingCursor(cursor_id::PaintPot);
    Canvas.CurrentCursorId = cursor_id::PaintPot;
    // CheckBox6 is the contour option SpeedButton104Click passes as coverContour; each transfer
    // tool arms it unchecked.
    CheckBox6->setChecked(false);
    CheckBox6->setEnabled(true);
    ComboBox4->setCurrentIndex(0);
    // The fill tool keeps ComboBox4 at its first entry and disabled; the sweep tool enables it.
    ComboBox4->setEnabled(false);
    RememberUsedPicture();
    memorisationMessage(*this);
}

void TForm1::SpeedButton130Click()
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    selectTool(tool::CanvasSweepTransfer);
    SetDrawingCursor(SweepTransferCursor);
    Canvas.CurrentCursorId = SweepTransferCursor;
    CheckBox6->setChecked(false);
    CheckBox6->setEnabled(true);
    ComboBox4->setCurrentIndex(0);
    ComboBox4->setEnabled(true);
    memorisationMessage(*this);
    RememberUsedPicture();
}

// The radio button and the two menu items stay in step: this choice's pair is checked and the
// other pair cleared.
void TForm1::TransfertTotal1Click()
{
    RadioButton5->setChecked(true);
    TransfertTotal1->setChecked(true);
    MenuItem169->setChecked(true);
    Transfertparzone1->setChecked(false);
    MenuItem170->setChecked(false);
}

void TForm1::Transfertparzone1Click()
{
    RadioButton6->setChecked(true);
    Transfertparzone1->setChecked(true);
    MenuItem170->setChecked(true);
    TransfertTotal1->setChecked(false);
    MenuItem169->setChecked(false);
}

void TForm1::RadioButton5Click() { TransfertTotal1->setChecked(true); }
void TForm1::RadioButton6Click() { Transfertparzone1->setChecked(true); }

void TForm1::AccslafentredeTransfert1Click()
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
}

void TForm1::sListBox1Click()
{
    QListWidgetItem* item = sListBox1->currentItem();
    if (!item)
        return;
    ShowPictureForTransfer(item->text());
}

bool TForm1::ShowPictureForTransfer(const QString& file)
{
    // The overlay is cleared to 650 by 526 before loading, so a failed load leaves that white
    // picture, then widened to the page.
    Banks.SelectedItemFile = file;
    if (!OverlayImage)
        ResetCanvasImage();
    banks::fillWhite(OverlayImage->Picture(), 650, 526);
    OpenPictureDialog2->FileName = Banks.SelectedItemFile;
    LoadTransferSource();
    WidenOverlayToPage();
    ShowCanvasPreview();
    // The recorded size is the overlay's after widening, which can differ from the file's own
    // size.
    Banks.TransferPictureWidth = OverlayImage->Picture().Width();
    Banks.TransferPictureHeight = OverlayImage->Picture().Height();
    Edit1->setText(Banks.SelectedItemFile);
    SetSlot(Banks.TransferPictureName, Banks.SelectedItemFile);
    // Every change above is already made when a name of four characters or fewer returns false;
    // otherwise silk.jpg shows as silk.
    if (file.size() <= 4)
        return false;
    ShowTransferName(file.left(file.size() - 4));
    return true;
}

// ---------------------------------------------------------------------------
// Zones

void TForm1::SpeedButton99Click()
{
    CommitAndRedrawText();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    UndoImage->setPicture(Image1->Picture());
    RecreateWorkImage(MannequinWorkImage, 2000, 2000);
    MannequinWorkImage->setPicture(Image1->Picture());
    // CleanCopyImage is replaced by a new NewPageCopyImage result; the form owns it and deletes
    // the old one first.
    delete CleanCopyImage;
    CleanCopyImage = NewPageCopyImage();

    Image1->Canvas().Brush.SetStyle(bsSolid);
    selectTool(tool::ZoneClosedTest);
    // The selection image shows the marking point: a small cross on white.
    *ScratchBitmap = TBitmap(16, 16);
    SelectionImage->setTransparent(true);
    TCanvas& point = ScratchBitmap->Canvas();
    point.Pen.Color = clBlack;
    point.MoveTo(8, 3);
    point.LineTo(8, 14);
    point.MoveTo(3, 8);
    point.LineTo(14, 8);
    SetDrawingCursor(cursor_id::PaintPot);
    Canvas.CurrentCursorId = cursor_id::PaintPot;
    RememberUsedPicture();
}

void TForm1::SpeedButton104Click()
{
    // The bar is set to the page height and shown, but the transfer runs in one call, so it goes
    // from 0 straight to full.
    ProgressBar1->setMaximum(Canvas.DrawingHeight);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QImage& page = Image1->Picture().writableImage();
    // Without an overlay an empty image is passed and the page stays as it was.
    TransferIntoMarkedZones(page, OverlayImage ? OverlayImage->Picture().image() : QImage(), CheckBox6->isChecked());
    ProgressBar1->setValue(Canvas.DrawingHeight);
    ProgressBar1->hide();
    Image1->Refresh();
    SpeedButton104->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Positioning

void TForm1::PlaceTransferPicture(int x, int y)
{
    if (!OverlayImage)
        ResetCanvasImage();
    TBitmap& overlay = OverlayImage->Picture();
    // The overlay is grown to at least the page before both it and Image_mannnequin are cleared to
    // white at page size.
    if (overlay.Width() < Canvas.DrawingWidth || overlay.Height() < Canvas.DrawingHeight) {
        overlay.SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        OverlayImage->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    }
    banks::fillWhite(overlay, Canvas.DrawingWidth, Canvas.DrawingHeight);
    banks::fillWhite(Image_mannnequin->Picture(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    const TBitmap picture = Image110->Picture();
    // The preview picture is drawn at (x, y) into both, so the track bars move it over a white
    // page.
    overlay.Canvas().Draw(x, y, picture);
    Image_mannnequin->Canvas().Draw(x, y, picture);
    Image_mannnequin->Refresh();
    // Image1 stays transparent while the picture is moved; TransferTrackBarMouseUp makes it opaque
    // again.
    Image1->setTransparent(true);
    Image1->Refresh();
}

// sTrackBar2 gives x in all three handlers; sTrackBar4 and sTrackBar3 each serve as y.
void TForm1::sTrackBar2Change() { PlaceTransferPicture(sTrackBar2->Position(), sTrackBar4->Position()); }
void TForm1::sTrackBar4Change() { PlaceTransferPicture(sTrackBar2->Position(), sTrackBar4->Position()); }
void TForm1::sTrackBar3Change() { PlaceTransferPicture(sTrackBar2->Position(), sTrackBar3->Position()); }

void TForm1::TransferTrackBarMouseUp()
{
    Image1->setTransparent(false);
    Image1->Refresh();
}

void TForm1::sUpDown2Click()
{
    // sUpDown1 takes sUpDown2's position and its click handler runs as if it had been clicked.
    sUpDown1->setPosition(sUpDown2->Position());
    sUpDown1Click();
}

// ---------------------------------------------------------------------------
// After a canvas listing

void TForm1::SelectFirstCanvas(bool atStartUp)
{
    // The transfer pane shows the listing as it stands now once the pane is
    // built.
    whenFormWired(FormId::sPanel24, [this, count = Banks.CanvasCount] {
        // The count is captured now, so the label shows this listing's count even if the pane is
        // built later.
        Label62->setText(QString::number(count));
        ListBox8->clear();
    });
    // An empty listing shows placeholders and a blank 650 by 526 preview, and returns before the
    // overlay is touched.
    if (Banks.CanvasCount <= 0) {
        whenFormWired(FormId::sPanel24, [this] {
            Label62->setText(QStringLiteral("00"));
            Label65->setText(QStringLiteral("00"));
            Label49->setText(QStringLiteral("..."));
            banks::fillWhite(Image110->Picture(), 650, 526);
            Image110->Refresh();
        });
        return;
    }
    whenFormWired(FormId::sPanel24,
                  [this, names = Banks.CanvasNames.texts(Banks.CanvasCount)] { ListBox8->addItems(names); });
    const QString folder = canvasFolder();
    platform::setCurrentFolder(folder);
    if (!OverlayImage)
        ResetCanvasImage();
    if (atStartUp)
        banks::fillWhite(OverlayImage->Picture(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    else
        banks::fillWhite(OverlayImage->Picture(), 650, 526);
    const QString first = Banks.CanvasNames.text(0);
    const QImage picture = banks::readPicture(platform::findCaseInsensitive(folder + u'/' + first));
    if (!picture.isNull()) {
        OverlayImage->setPicture(picture);
        OverlayImage->resize(picture.width(), picture.height());
    }
    whenFormWired(FormId::sPanel24, [this] { UpDown30->setPosition(0); });
    Edit1->setText(first);
    if (first.size() > 4)
        ShowTransferName(first.left(first.size() - 4));
    whenFormWired(FormId::sPanel24, [this] { Label65->setText(QStringLiteral("1")); });
    if (atStartUp) {
        // At start-up the first canvas becomes the transfer picture: its name, size and the
        // dialog's FileName are set, so a later framing reloads it.
        WidenOverlayToPage();
        SetSlot(Banks.TransferPictureName, first);
        Banks.TransferPictureWidth = OverlayImage->Picture().Width();
        Banks.TransferPictureHeight = OverlayImage->Picture().Height();
        Banks.SelectedItemFile = first;
        OpenPictureDialog2->FileName = first;
        TakeFirstListedCanvas();
        whenFormWired(FormId::sPanel24, [this] { Label65->setText(QStringLiteral("1")); });
    }
    ShowCanvasPreview();
    EnterDataRoot();
}

// A click on the canvas number right after a listing: the list has no
// current row yet and the number stands at 0, so the click takes the first
// canvas.
void TForm1::TakeFirstListedCanvas()
{
    // Does what UpDown30Click does for number 0, with the widget updates deferred until sPanel24
    // is built; the number label then reads 0.
    whenFormWired(FormId::sPanel24, [this] {
        sTrackBar2->setPosition(0);
        sTrackBar3->setPosition(0);
    });
    Image1->setTransparent(false);
    Banks.CanvasPreviewToggled = false;
    platform::setCurrentFolder(BankPath(QStringLiteral("Canvas")));
    whenFormWired(FormId::sPanel24, [this] {
        UpDown30->setPosition(0);
        ListBox8->setCurrentRow(0);
    });
    // The first name comes from the name table, not from ListBox8, whose row is set only once the
    // pane is built.
    if (ShowPictureForTransfer(Banks.CanvasNames.text(0)))
        whenFormWired(FormId::sPanel24, [this] { Label65->setText(QStringLiteral("0")); });
}
