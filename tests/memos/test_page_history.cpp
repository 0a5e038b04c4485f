// The ten-step page history and the undo and restore buttons.
#include "canvas/drawing_fixture.h"

#include "platform/bitmap.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using qztest::DrawingTest;

namespace {

// Marks the page with a colour of its own, so that each history step can
// be told apart.
TColor mark(TForm1* form, int step)
{
    const TColor colour = RGB(step, 10, 20);
    form->Image1->Canvas().Pixels(0, 0) = colour;
    return colour;
}

// The colour at (x, y) of the page a history slot holds.
TColor slotPixel(TForm1* form, int slot, int x, int y)
{
    return fromQRgb(form->PageHistoryImages.picture(slot).pixel(x, y));
}

} // namespace

class PageHistory : public DrawingTest {};

TEST_F(PageHistory, TenPushesFillTheRingAndTheEleventhWritesSlotOneAgain)
{
    ASSERT_EQ(form->PageHistoryCount, 0);
    ASSERT_EQ(form->sUpDown4->Position(), 1);
    mark(form, 1);
    form->PushPageHistory();
    EXPECT_EQ(form->sUpDown4->Position(), 2);
    EXPECT_EQ(form->Label187->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Label185->text(), QStringLiteral("0"));
    for (int step = 2; step <= 10; ++step) {
        mark(form, step);
        form->PushPageHistory();
    }
    EXPECT_EQ(form->sUpDown4->Position(), 1);
    EXPECT_EQ(form->Label185->text(), QStringLiteral("1"));
    EXPECT_EQ(form->PageHistoryCount, 10);
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(slotPixel(form, slot, 0, 0), RGB(slot, 10, 20)) << slot;
    mark(form, 11);
    form->PushPageHistory();
    EXPECT_EQ(slotPixel(form, 1, 0, 0), RGB(11, 10, 20));
    EXPECT_EQ(slotPixel(form, 2, 0, 0), RGB(2, 10, 20));
    EXPECT_EQ(form->sUpDown4->Position(), 2);

    // Showing slot 10 again through the up-down.
    form->sUpDown4->setPosition(9);
    form->sUpDown4->Step(btNext);
    EXPECT_EQ(pixel(0, 0), RGB(10, 10, 20));
    EXPECT_EQ(form->Label185->text(), QStringLiteral("10"));
    EXPECT_EQ(form->MemoModified, 1);
}

TEST_F(PageHistory, TheUpDownWrapsToSlotOneAndRestoresOnlyWrittenSlots)
{
    // Empty history: the up-down moves, nothing else.
    form->MemoModified = 0;
    form->sUpDown4->Step(btNext);
    EXPECT_EQ(form->sUpDown4->Position(), 2);
    EXPECT_EQ(form->MemoModified, 0);

    // From position 5, a stroke writes slot 5.
    form->sUpDown4->setPosition(5);
    const TColor five = mark(form, 5);
    press(100, 100);
    release(100, 100);
    EXPECT_EQ(form->PageHistoryCount, 5);
    EXPECT_EQ(form->Label187->text(), QStringLiteral("5"));
    EXPECT_EQ(form->sUpDown4->Position(), 6);

    // Beyond the count: slot 1, which the restart of the history filled
    // with the blank page, brings the blank page back.
    mark(form, 99);
    form->sUpDown4Click();
    EXPECT_EQ(form->sUpDown4->Position(), 1);
    EXPECT_EQ(pixel(0, 0), clWhite);
    form->sUpDown4->setPosition(5);
    form->sUpDown4Click();
    EXPECT_EQ(pixel(0, 0), five);
    // Only the page changes: the 1:1 copy keeps its picture.
    EXPECT_EQ(pixelOf(form->FullSizeImage, 0, 0), five);
}

// The draping styles "Recouverts" and "Linéaires" restore the page as the
// restore button does.
TEST_F(PageHistory, TheDrapingStylesRestoreTheUndoneStroke)
{
    chooseColour(clBlack);
    form->Diamtre2mm1Click();
    int y = 600;
    for (QRadioButton* style : {form->RadioButton13.get(), form->RadioButton14.get()}) {
        y += 50;   // each style restores a stroke of its own
        stroke({QPoint(100, y), QPoint(300, y)});
        form->UndoOrRestoreShortcut();
        ASSERT_EQ(pixel(200, y), clWhite);
        ASSERT_TRUE(Canvas.RestoreAvailable);
        style->click();
        EXPECT_EQ(pixel(200, y), clBlack) << style->objectName().toStdString();
        EXPECT_FALSE(Canvas.RestoreAvailable);
    }
}

// A page set up from a picture gives its undo copy pixels of its own at
// once: each press then shares the page with the undo copy and the page
// draws on in the buffer the undo copy gave back, so that no stroke, the
// first included, asks the system for a page buffer.
TEST_F(PageHistory, StrokesOnAPageSetUpFromAPictureAskForNoFreshBuffer)
{
    // A size no other picture of the window has, so that no kept buffer
    // serves it by chance.
    QImage drawn = platform::newPicture(611, 733);
    drawn.fill(QColor(200, 220, 240));
    const TColor paper = fromQRgb(drawn.pixel(0, 0));
    form->Image1->setPicture(drawn);
    form->FullSizeImage->setPicture(drawn);
    drawn = QImage();
    form->StartUndoFromPage();
    chooseColour(clBlack);
    form->Diamtre2mm1Click();

    const qint64 fresh = platform::pixelPoolStats().freshBuffers;
    for (int y : {100, 200, 300}) {
        stroke({QPoint(100, y), QPoint(300, y)});
        ASSERT_EQ(pixel(200, y), clBlack) << y;
    }
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, fresh);
    EXPECT_EQ(pixelOf(form->UndoImage, 200, 300), paper);
    EXPECT_EQ(pixelOf(form->UndoImage, 200, 200), clBlack);
    form->UndoOrRestoreShortcut();
    EXPECT_EQ(pixel(200, 300), paper);
    EXPECT_EQ(pixel(200, 100), clBlack);
}

// A new blank page ("Créer") gives itself and its undo copy white pixels
// of their own as it is made, so that its first stroke asks the system for
// no page buffer either.
TEST_F(PageHistory, StrokesOnANewBlankPageAskForNoFreshBuffer)
{
    form->Nouveau_projet();
    form->ComboBox8->setCurrentIndex(2);
    form->SelectRadio(form->RadioButton8);   // A3 at 100 dpi
    form->SpeedButton23Click();
    const QSize page(Canvas.DrawingWidth, Canvas.DrawingHeight);
    ASSERT_EQ(page, QSize(1166, 1649));
    ASSERT_EQ(form->Image1->Picture().image().size(), page);
    chooseColour(clBlack);
    form->Diamtre2mm1Click();

    const qint64 fresh = platform::pixelPoolStats().freshBuffers;
    for (int y : {100, 200}) {
        stroke({QPoint(50, y), QPoint(250, y)});
        ASSERT_EQ(pixel(150, y), clBlack) << y;
    }
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, fresh);
    form->UndoOrRestoreShortcut();
    EXPECT_EQ(pixel(150, 200), clWhite);
    EXPECT_EQ(pixel(150, 100), clBlack);
}

// At 1:1 the press's 1:1 copy of a page no larger than the copied corner
// is the page itself: it shares the page's pixels instead of reading or
// copying them, and keeps the page as it was when the stroke draws on.
TEST_F(PageHistory, APressAtOneToOneSharesThePageWithItsOneToOneCopy)
{
    QImage drawn = platform::newPicture(611, 733);
    drawn.fill(QColor(200, 220, 240));
    form->Image1->setPicture(drawn);
    form->FullSizeImage->setPicture(platform::newPicture(611, 733));
    form->StartUndoFromPage();
    chooseColour(clBlack);
    form->Diamtre2mm1Click();

    press(100, 100);
    EXPECT_EQ(form->FullSizeImage->Picture().image().constBits(), form->Image1->Picture().image().constBits());
    move(300, 100);
    release(300, 100);
    EXPECT_EQ(pixel(200, 100), clBlack);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 200, 100), clBlack);
    EXPECT_EQ(pixelOf(form->UndoImage, 200, 100), fromQRgb(drawn.pixel(0, 0)));
}

TEST_F(PageHistory, CtrlZAlternatesUndoAndRestoreAfterAStroke)
{
    chooseColour(clBlack);
    form->Diamtre2mm1Click();
    stroke({QPoint(100, 600), QPoint(300, 600)});
    ASSERT_EQ(pixel(200, 600), clBlack);
    ASSERT_TRUE(form->SpeedButton18->isEnabled());
    ASSERT_FALSE(form->SpeedButton114->isEnabled());

    form->UndoOrRestoreShortcut();
    EXPECT_EQ(pixel(200, 600), clWhite);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 200, 600), clWhite);
    EXPECT_TRUE(form->SpeedButton114->isEnabled());
    EXPECT_FALSE(form->SpeedButton18->isEnabled());
    EXPECT_TRUE(Canvas.RestoreAvailable);

    form->UndoOrRestoreShortcut();
    EXPECT_EQ(pixel(200, 600), clBlack);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 200, 600), clBlack);
    EXPECT_TRUE(form->SpeedButton18->isEnabled());
    EXPECT_FALSE(Canvas.RestoreAvailable);

    form->UndoOrRestoreShortcut();
    EXPECT_EQ(pixel(200, 600), clWhite);

    // The pane buttons run the same commands.
    form->SpeedButton39->Click();  // quick palette: restore
    EXPECT_EQ(pixel(200, 600), clBlack);
    form->SpeedButton29->Click();  // pencil panel: undo
    EXPECT_EQ(pixel(200, 600), clWhite);
}

TEST_F(PageHistory, UndoBranchesBySolidFillAndUnmodifiedProject)
{
    // Solid fill: the page before the fill comes back, and the restitution
    // brings the fill back.
    form->UndoImage->Picture() = form->Image1->Picture();
    form->Image1->Canvas().Pixels(5, 5) = clRed;
    Canvas.ToolCode = tool::SolidFill;
    Canvas.RestoreAvailable = false;
    form->SpeedButton18Click();
    EXPECT_EQ(pixel(5, 5), clWhite);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 5, 5), clWhite);
    EXPECT_TRUE(Canvas.RestoreAvailable);
    EXPECT_TRUE(form->SpeedButton114->isEnabled());
    EXPECT_FALSE(form->SpeedButton18->isEnabled());
    form->SpeedButton114Click();
    EXPECT_EQ(pixel(5, 5), clRed);

    // Pencil on an unmodified project: the page stays, a redo of it is prepared.
    Canvas.ToolCode = tool::Pencil;
    Projects.ProjectModified = false;
    form->Image1->Canvas().Pixels(5, 5) = clRed;
    form->SpeedButton18Click();
    EXPECT_EQ(pixel(5, 5), clRed);
    EXPECT_TRUE(Canvas.RestoreAvailable);
    EXPECT_EQ(pixelOf(form->RedoImage, 5, 5), clRed);
}

TEST_F(PageHistory, UndoOfAnImportedPlacementAndRedoDuringAGather)
{
    // Placing an imported picture: the page kept at its first press comes back.
    Projects.ProjectModified = true;
    Canvas.ToolCode = tool::PlaceImportedPicture;
    Canvas.PageFormatKind = page_kind::OtherSize;
    Canvas.MagnifierOrigin = {7, 9};
    form->ResetImage620x650();
    form->ZoneBackupImage->Picture() = form->Image1->Picture();
    form->ZoneBackupImage->Canvas().Pixels(10, 10) = clGreen;
    form->Image1->Canvas().Pixels(10, 10) = clRed;
    form->SpeedButton18Click();
    EXPECT_EQ(pixel(10, 10), clGreen);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 10, 10), clGreen);
    EXPECT_EQ(Canvas.MagnifierOrigin.X, 0);
    EXPECT_EQ(Canvas.MagnifierOrigin.Y, 0);
    EXPECT_EQ(Canvas.ToolCode, tool::None);

    // A redo while a gather is active also gives the effect base the page.
    for (int gather : {0, 3}) {
        SCOPED_TRACE(gather);
        Canvas.GatherMode = gather;
        form->BaseImage->Picture() = TBitmap(4, 4);
        form->RedoImage->Picture() = form->Image1->Picture();
        form->RedoImage->Canvas().Pixels(20, 20) = clBlue;
        Canvas.RestoreAvailable = true;
        form->SpeedButton114Click();
        EXPECT_EQ(pixel(20, 20), clBlue);
        EXPECT_EQ(form->BaseImage->Picture().Width(), gather > 0 ? form->RedoImage->Picture().Width() : 4);
        if (gather > 0) {
            EXPECT_EQ(pixelOf(form->BaseImage, 20, 20), clBlue);
        }
    }
    Canvas.GatherMode = 0;
}
