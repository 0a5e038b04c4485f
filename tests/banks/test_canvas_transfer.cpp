// Texture and canvas transfer: the transfer picture chosen, framed and
// picked by number, the transfer tools, and the transfer into marked zones.

#include "banks/bank_window_fixture.h"

#include "banks/canvas_transfer.h"
#include "canvas/tool_codes.h"
#include "platform/dialogs.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "support/scripted_dialogs.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSpinBox>

using translations::Language;

namespace {

class CanvasTransfer : public qztest::BankWindowTest {};

// Row 0 of an 8×2 black page holds a marked run at x = 2…4, and a green overlay covers the whole
// page. The transfer runs once with recouvrement off and once with it on.
TEST(ZoneTransfer, MarkedPixelsAndWithRecouvrementBothNeighboursTakeTheOverlay)
{
    // Opaque alpha is added because pixels read back from Format_RGB32 always carry 0xFF in the
    // alpha byte.
    const QRgb mark = 0xFF000000 | ZoneMarkerColour;
    const QRgb ink = 0xFF000000;
    QImage page(8, 2, QImage::Format_RGB32);
    page.fill(ink);
    for (int x = 2; x <= 4; ++x)
        page.setPixel(x, 0, mark);
    QImage overlay(8, 2, QImage::Format_RGB32);
    overlay.fill(0xFF00FF00);

    // Each call works on its own copy, so both start from the same marked page.
    QImage plain = page;
    TransferIntoMarkedZones(plain, overlay, false);
    QImage covered = page;
    TransferIntoMarkedZones(covered, overlay, true);
    for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(plain.pixel(x, 0), x >= 2 && x <= 4 ? 0xFF00FF00 : ink);
        // The run and one contour pixel on each side, the left as the right.
        EXPECT_EQ(covered.pixel(x, 0), x >= 1 && x <= 5 ? 0xFF00FF00 : ink);
        // Row 1 holds no mark, so the widening never spills from one row into the next.
        EXPECT_EQ(covered.pixel(x, 1), ink);
    }

    // Nothing marked: nothing changes; an overlay smaller than the page
    // leaves the rest as it was.
    QImage none(8, 2, QImage::Format_RGB32);
    none.fill(ink);
    QImage before = none;
    // Recouvrement is on and the overlay covers the page, yet nothing changes without a marked
    // pixel.
    TransferIntoMarkedZones(none, overlay, true);
    EXPECT_EQ(none, before);
    QImage small = page;
    // A 3×1 overlay reaches x = 0…2 only. The marked pixel at 2 takes green, while the one at 3
    // keeps the marker colour.
    TransferIntoMarkedZones(small, overlay.copy(0, 0, 3, 1), false);
    EXPECT_EQ(small.pixel(2, 0), 0xFF00FF00);
    EXPECT_EQ(small.pixel(3, 0), mark);
}

// build() gives a page of 827×1170, asserted first because the overlay sizes below are checked
// against it.
TEST_F(CanvasTransfer, SelectionWidensTheOverlayAndRecordsTheJpegSize)
{
    TForm1* form = build();
    ASSERT_EQ(Canvas.DrawingWidth, 827);
    ASSERT_EQ(Canvas.DrawingHeight, 1170);
    picture(QStringLiteral("photo_du_jour.jpg"), 400, 300, 0x336699);
    picture(QStringLiteral("tiny.bmp"), 50, 60, 0x993366);

    qztest::ScriptedDialogs dialogs;
    // The scripted file dialog returns this path. The test expects it to have been opened on
    // filter index 3.
    dialogs.file(dataFile(QStringLiteral("photo_du_jour.jpg")));
    form->SpeedButton128->Click();
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(dialogs.files()[0].filterIndex, 3);
    // The expected overlay is 777 wide and as tall as the page. It is not the 400×300 size of the
    // picture, which is recorded separately.
    EXPECT_EQ(form->OverlayImage->Picture().Width(), 777);
    EXPECT_EQ(form->OverlayImage->Picture().Height(), 1170);
    EXPECT_EQ(Banks.TransferPictureWidth, 400);
    EXPECT_EQ(Banks.TransferPictureHeight, 300);
    EXPECT_TRUE(Banks.TransferImageChosen);
    // The name is shown without its extension. With 13 characters, it is under the 15-character
    // limit for left alignment.
    EXPECT_EQ(form->Label49->text(), QStringLiteral("photo_du_jour"));   // 13 characters
    EXPECT_TRUE(form->Label49->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(form->SpeedButton129->isEnabled());
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QString())).absolutePath());

    // A bitmap keeps the recorded size.
    dialogs.file(dataFile(QStringLiteral("tiny.bmp")));
    form->SpeedButton128->Click();
    EXPECT_EQ(Banks.TransferPictureWidth, 400);
    EXPECT_EQ(Banks.TransferPictureHeight, 300);
    EXPECT_EQ(form->OverlayImage->Picture().Width(), 777);

    // Cancel: the tool and the folder only.
    Canvas.ToolCode = tool::Pencil;
    // An empty path stands for Cancel. The tool goes back to None and the last chosen file stays
    // as it was.
    dialogs.file(QString());
    form->SpeedButton128->Click();
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(Banks.SelectedItemFile, dataFile(QStringLiteral("tiny.bmp")));
}

// 15 characters stay left-aligned, and the 16th switches the label to the right.
TEST_F(CanvasTransfer, LongNamesAreRightJustifiedPastFifteen)
{
    TForm1* form = build();
    form->ShowTransferName(QStringLiteral("abcdefghijklmno"));
    EXPECT_TRUE(form->Label49->alignment() & Qt::AlignLeft);
    form->ShowTransferName(QStringLiteral("abcdefghijklmnop"));
    EXPECT_TRUE(form->Label49->alignment() & Qt::AlignRight);
}

// Three canvases are in the bank before start(). The count label shows 3, the name label shows the
// first canvas without its extension, and the number label shows 1.
TEST_F(CanvasTransfer, PickerStepsThroughTheCanvasesByNumber)
{
    prepareDataRoot();
    picture(QStringLiteral("Canvas/a.bmp"), 100, 100, 0xFF0000);
    picture(QStringLiteral("Canvas/b.bmp"), 100, 100, 0x00FF00);
    picture(QStringLiteral("Canvas/c.jpg"), 900, 1300, 0x0000FF);
    TForm1* form = start();
    ASSERT_EQ(Banks.CanvasCount, 3);
    EXPECT_EQ(form->Label62->text(), QStringLiteral("3"));
    EXPECT_EQ(form->Label49->text(), QStringLiteral("a"));
    EXPECT_EQ(form->Label65->text(), QStringLiteral("1"));

    // The handler is called directly after setting the position, as a press on the arrows would
    // do.
    const auto step = [&](int number) {
        form->UpDown30->setPosition(number);
        form->UpDown30Click();
    };
    // Position 2 selects row 2, the 900×1300 JPEG, whose size is recorded as the transfer size.
    step(2);
    EXPECT_EQ(form->ListBox8->currentRow(), 2);
    EXPECT_EQ(form->Label65->text(), QStringLiteral("2"));
    EXPECT_EQ(form->Label49->text(), QStringLiteral("c"));
    EXPECT_EQ(Banks.TransferPictureWidth, 900);
    EXPECT_EQ(Banks.TransferPictureHeight, 1300);
    // As pageStep(3, 3, 2) gives {3, 2}, the position stays at 3 but the row stays at 2.
    step(3);   // the count itself keeps the third canvas
    EXPECT_EQ(form->UpDown30->Position(), 3);
    EXPECT_EQ(form->ListBox8->currentRow(), 2);
    EXPECT_EQ(form->Label65->text(), QStringLiteral("3"));
    // As pageStep(4, 3, 2) gives {0, 0}, both the position and the row go back to 0.
    step(4);   // above the count: back to the first
    EXPECT_EQ(form->UpDown30->Position(), 0);
    EXPECT_EQ(form->ListBox8->currentRow(), 0);
    EXPECT_EQ(form->Label49->text(), QStringLiteral("a"));
    // A canvas smaller than the page fills an overlay as large as the page.
    EXPECT_GE(form->OverlayImage->Picture().Width(), Canvas.DrawingWidth);
    EXPECT_GE(form->OverlayImage->Picture().Height(), Canvas.DrawingHeight);
    // (50, 50) lies inside the 100×100 red canvas, so the overlay there holds the canvas colour.
    EXPECT_EQ(form->OverlayImage->Picture().image().pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(SlotText(Banks.TransferPictureName), QStringLiteral("a.bmp"));

    // The press on the preview reloads the canvas of the number; the viewer
    // opens on the overlay.
    form->Image110MouseDown(Qt::LeftButton, {}, 3, 3);
    // The press moves the preview one pixel down and right, and the release puts it back.
    EXPECT_EQ(form->Image110->pos(), QPoint(29, 103));
    form->Image110MouseUp(Qt::LeftButton, {}, 3, 3);
    EXPECT_EQ(form->Image110->pos(), QPoint(28, 102));
    qztest::ScriptedDialogs dialogs;
    // The viewer is scripted to close with OK. It is expected to be a TForm13 titled with the
    // transfer name, showing a picture as wide as the overlay.
    dialogs.modal(mrOk);
    form->SpeedButton1386->Click();
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(dialogs.modals()[0].className, QStringLiteral("TForm13"));
    EXPECT_EQ(dialogs.modals()[0].title, QStringLiteral("a.bmp"));   // the transfer picture's name
    EXPECT_EQ(Shell.ViewerPicture->Picture().Width(), form->OverlayImage->Picture().Width());
}

TEST_F(CanvasTransfer, NoCanvasShowsDotsAndPickingDoesNothing)
{
    prepareDataRoot();
    TForm1* form = start();
    // With no canvas, the labels show "00" and "...". A step then selects no row, as pageStep
    // gives row -1 for an empty list.
    EXPECT_EQ(form->Label62->text(), QStringLiteral("00"));
    EXPECT_EQ(form->Label49->text(), QStringLiteral("..."));
    form->UpDown30->setPosition(1);
    form->UpDown30Click();
    EXPECT_EQ(form->Label65->text(), QStringLiteral("00"));
    EXPECT_EQ(form->ListBox8->currentRow(), -1);
}

// The fill tool (cursor 51) disables ComboBox4, and the sweep tool (cursor 11) enables it.
// Pressing both adds the used file to sListBox1 only once.
TEST_F(CanvasTransfer, TransferToolsRememberThePictureAndRefuseAutomaticMemos)
{
    TForm1* form = build();
    const QString used = Banks.SelectedItemFile;
    const int listed = form->sListBox1->count();
    form->SpeedButton129->Click();
    EXPECT_EQ(Canvas.ToolCode, tool::CanvasFillTransfer);
    EXPECT_EQ(Canvas.CurrentCursorId, 51);
    EXPECT_FALSE(form->ComboBox4->isEnabled());
    form->SpeedButton130->Click();
    EXPECT_EQ(Canvas.ToolCode, tool::CanvasSweepTransfer);
    EXPECT_EQ(Canvas.CurrentCursorId, 11);
    EXPECT_TRUE(form->ComboBox4->isEnabled());
    ASSERT_EQ(form->sListBox1->count(), listed + 1);   // once for both
    EXPECT_EQ(form->sListBox1->item(listed)->text(), used);

    // These titles are compared exactly, so their blanks and case must stay as written.
    const char* titles[] = {"Message de Couturaline ", "Message of Couturaline ", "Messaggio di Couturaline ",
                            " Mitteilung von Couturaline ", " mensaje de Couturaline "};
    for (const Language language : translations::Languages) {
        setInterfaceLanguage(language);
        // The box is checked before each press. The press answers it with one box and unchecks it,
        // so every language raises its own box.
        form->CheckBox7->setChecked(true);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->SpeedButton129->Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(titles[translations::LanguageIndex(language)]));
        EXPECT_FALSE(form->CheckBox7->isChecked());
    }

    // The modes and their menu items.
    form->Transfertparzone1->trigger();
    EXPECT_TRUE(form->RadioButton6->isChecked());
    EXPECT_FALSE(form->TransfertTotal1->isChecked());
    form->TransfertTotal1->trigger();
    EXPECT_TRUE(form->RadioButton5->isChecked());
    EXPECT_FALSE(form->MenuItem170->isChecked());
}

TEST_F(CanvasTransfer, ZoneMarkingArmsToolSixteenAndTheTransferFillsTheZones)
{
    TForm1* form = build();
    // This press arms the zone test with cursor 51 before anything is marked.
    form->SpeedButton99->Click();
    EXPECT_EQ(Canvas.ToolCode, tool::ZoneClosedTest);
    EXPECT_EQ(Canvas.CurrentCursorId, 51);

    // A marked run on the page takes the overlay's pixels.
    TBitmap& page = form->Image1->Picture();
    page.Canvas().Brush.SetStyle(bsSolid);
    page.Canvas().Brush.SetColor(TColor(ZoneMarkerColour));
    // The marked rectangle spans x 100…119 and y 100…109. The overlay is painted red over 300×300,
    // so it covers the rectangle.
    page.Canvas().FillRect(Rect(100, 100, 120, 110));
    form->OverlayImage->Picture().Canvas().Brush.SetColor(clRed);
    form->OverlayImage->Picture().Canvas().FillRect(Rect(0, 0, 300, 300));
    // The button is enabled by hand, since Click on a disabled button would not run the transfer.
    form->SpeedButton104->setEnabled(true);
    form->SpeedButton104->Click();
    const QImage after = form->Image1->Picture().image();
    // Inside the marked rectangle the page takes the overlay's red. At x = 130, outside it, the
    // page stays white.
    EXPECT_EQ(after.pixel(110, 105) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(after.pixel(130, 105) & 0xFFFFFF, 0xFFFFFFu);
    // After the transfer, the button is disabled again and the progress bar is hidden.
    EXPECT_FALSE(form->SpeedButton104->isEnabled());
    EXPECT_TRUE(form->ProgressBar1->isHidden());
}

TEST_F(CanvasTransfer, FramingSavesTheWorkPicturesAndTakesTempBack)
{
    TForm1* form = build();
    qztest::ScriptedDialogs dialogs;
    // The framing window is answered with a width of 300 and a height of 200, and closed with OK.
    dialogs.modal([](QWidget& window) {
        window.findChild<QSpinBox*>(QStringLiteral("width"))->setValue(300);
        window.findChild<QSpinBox*>(QStringLiteral("height"))->setValue(200);
        return int(mrOk);
    });
    form->SpeedButton138->Click();
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(dialogs.modals()[0].objectName, QStringLiteral("Donecadrage"));
    // The page is saved as copy.bmp at its own 827×1170, while the overlay takes the framed size.
    EXPECT_EQ(QImage(dataFile(QStringLiteral("canvas/copy.bmp"))).size(), QSize(827, 1170));
    EXPECT_EQ(form->OverlayImage->Picture().Width(), 300);
    EXPECT_EQ(form->OverlayImage->Picture().Height(), 200);
    EXPECT_FALSE(form->CheckBox6->isChecked());
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QString())).absolutePath());
}

TEST_F(CanvasTransfer, TrackBarsPlaceThePreviewOnTheOverlay)
{
    TForm1* form = build();
    // sTrackBar4 gives y = 40 and sTrackBar2 gives x = 30. The preview's corner lands at (30, 40),
    // so overlay pixel (35, 45) matches preview pixel (5, 5).
    form->sTrackBar4->setPosition(40);
    form->sTrackBar3->setPosition(70);
    form->sTrackBar2->setPosition(30);
    // The horizontal bar takes the vertical position of sTrackBar4.
    const QImage preview = form->Image110->Picture().image();
    const QImage overlay = form->OverlayImage->Picture().image();
    EXPECT_EQ(overlay.pixel(30 + 5, 40 + 5), preview.pixel(5, 5));
    // (10, 10) lies outside the placed preview and stays white.
    EXPECT_EQ(overlay.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    // The page stays transparent while a bar is moved, and the mouse-up restores it.
    EXPECT_TRUE(form->Image1->Transparent());
    form->TransferTrackBarMouseUp();
    EXPECT_FALSE(form->Image1->Transparent());
}

} // namespace
