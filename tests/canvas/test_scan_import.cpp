// A scanned drawing brought onto the page through the reception window,
// from the clipboard or from a file.
#include "drawing_fixture.h"

#include "platform/clipboard.h"
#include "platform/picture_files.h"
#include "platform/tspeedbutton.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"
#include "windows/picture_reception.h"

#include <QClipboard>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>

using qztest::DrawingTest;
using qztest::ScriptedDialogs;

namespace {

// A white A4 scan at 300 dpi with a black square in its middle.
QImage a4Scan()
{
    // The 2480 x 3508 size is A4 at 300 dpi (210 mm and 297 mm at 300 / 25.4 pixels per mm), which
    // is the size the reception window is expected to be handed.
    QImage scan(2480, 3508, QImage::Format_RGB32);
    scan.fill(Qt::white);
    // The black square covers columns 1000 to 1499 and rows 1500 to 1999. Fitted to the 440 x 660
    // page with either factor (440 / 2480 or 660 / 3508), it spans about columns 177 to 266 and at
    // least rows 282 to 355, so page point (200, 300) falls inside it.
    for (int y = 1500; y < 2000; ++y)
        for (int x = 1000; x < 1500; ++x)
            scan.setPixel(x, y, qRgb(0, 0, 0));
    return scan;
}

class ScanImport : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Clears what the reception window remembers, so that no test starts with choices an
        // earlier test left in it.
        reception::memory() = reception::ReceptionMemory{};
        blankPage();
        Canvas.PageFormatKind = page_kind::OtherSize;
        // A red marker at (300, 300) that the imports must not cover; the undo and cancel cases
        // check that it is still there.
        image->Canvas().Pixels(300, 300) = clRed;
        // The pencil is the tool that the cancel and error cases expect to find unchanged.
        Canvas.ToolCode = tool::Pencil;
    }
};

} // namespace

TEST_F(ScanImport, AcceptedScanIsLaidAtTheCornerForPlacementAndTheUndoTakesItAway)
{
    platform::setClipboardBitmap(a4Scan());
    ScriptedDialogs dialogs;
    QSize handed;
    // The hook runs in place of the window's modal loop. It reads the source size the command set
    // before the window opened, then presses the accepting button as a user would.
    dialogs.modal([&](QWidget& window) {
        handed = QSize(Canvas.FramingSourceWidth, Canvas.FramingSourceHeight);
        static_cast<TForm10&>(window).SpeedButton3Click();
        return mrOk;
    });
    form->Fentredecadrage1Click();
    // The window is handed the whole scan, not the fitted one.
    EXPECT_EQ(handed, QSize(2480, 3508));
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceImportedPicture);
    EXPECT_FALSE(form->SpeedButton21->isEnabled());
    EXPECT_FALSE(form->SpeedButton12->isEnabled());
    // Once the picture is imported, it is taken off the clipboard.
    EXPECT_FALSE(platform::clipboardHasBitmap());
    // The square of the scan, fitted to the 440 x 660 page, lies on the page.
    EXPECT_EQ(pixel(200, 300), clBlack);
    // The floating picture keeps the scan's full width of 2480, even though the page shows it
    // fitted.
    EXPECT_EQ(Canvas.FloatingBounds.cx, 2480);

    // The undo removes the scan from the page and from the 1:1 copy, but the red marker drawn
    // before the import remains.
    form->SpeedButton18Click();
    EXPECT_EQ(pixel(200, 300), clWhite);
    EXPECT_EQ(pixel(300, 300), clRed);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 200, 300), clWhite);
}

TEST_F(ScanImport, CancelLeavesThePageItsSizeAndTheToolAndTheClipboardEmpty)
{
    // Kept so the test can show that the choices made in the window, once cancelled, leave the
    // page size as it was.
    const QSize size(Canvas.DrawingWidth, Canvas.DrawingHeight);
    platform::setClipboardBitmap(a4Scan());
    ScriptedDialogs dialogs;
    dialogs.modal([](QWidget& window) {
        auto& reception = static_cast<TForm10&>(window);
        reception.ComboBox1->setCurrentIndex(1);
        // After setting the index, the change handler is called directly, as the window's own
        // change would call it.
        reception.ComboBox1Change();
        reception.SpeedButton8Click();
        return mrCancel;
    });
    form->Fentredecadrage1Click();
    EXPECT_EQ(Canvas.ToolCode, tool::Pencil);
    EXPECT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), size);
    EXPECT_EQ(pixel(300, 300), clRed);
    EXPECT_EQ(pixel(200, 300), clWhite);
    // A cancel empties the clipboard as well.
    EXPECT_FALSE(platform::clipboardHasBitmap());
}

TEST_F(ScanImport, ClipboardWithoutAPictureGivesItsBox)
{
    // The clipboard holds text but no bitmap.
    QGuiApplication::clipboard()->setText(QStringLiteral("no scan"));
    // English is chosen so that the box's title can be compared with the English text.
    setInterfaceLanguage(translations::Language::English);
    qztest::ScriptedBoxes boxes;
    // One OK is scripted for the single box the command is expected to show.
    boxes.answer(IDOK);
    // The English menu's entry runs the command.
    form->MenuItem59->trigger();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral(" Message of Couturaline "));
    EXPECT_EQ(Canvas.ToolCode, tool::Pencil);
}

TEST_F(ScanImport, FileOpenerLeavesATextClipboardAsItWas)
{
    const QString path = home_.file(QStringLiteral("scan.bmp"));
    ASSERT_TRUE(platform::saveBmp(a4Scan(), path));
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's words"));
    ScriptedDialogs dialogs;
    // Supplies this path to the file dialog, so the import reads the saved BMP instead of asking.
    dialogs.file(path);
    dialogs.modal([](QWidget& window) {
        static_cast<TForm10&>(window).SpeedButton3Click();
        return mrOk;
    });
    // A zone's frame was on the window before the import.
    Canvas.FormFrameShown = true;
    form->Parouverturedunfichier1Click();
    // The file route does not go through the clipboard, so the user's text stays on it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's words"));
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceImportedPicture);
    EXPECT_EQ(pixel(200, 300), clBlack);
    EXPECT_FALSE(Canvas.FormFrameShown);
}
