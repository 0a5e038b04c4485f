// The clipboard commands through their menu items, on the in-process
// clipboard of the offscreen platform.
#include "memo_fixture.h"

#include "platform/clipboard.h"
#include "platform/ttrackbar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using qztest::MemoTest;
using qztest::ScriptedBoxes;

namespace {

// Builds a solid-colour RGB32 image of the given size, used as the clipboard's picture in the
// paste tests.
QImage filled(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Each test starts and ends with an emptied clipboard, so no picture carries over from one test to
// the next.
class Clipboard : public MemoTest {
protected:
    void SetUp() override
    {
        MemoTest::SetUp();
        platform::clearClipboard();
        // The expected rectangles, widths and pixels in these tests rest on this 827 by 1170 page.
        ASSERT_EQ(Canvas.DrawingWidth, 827);
        ASSERT_EQ(Canvas.DrawingHeight, 1170);
    }
    void TearDown() override { platform::clearClipboard(); }
};

} // namespace

// A 400 by 300 picture fits the page, so no question is asked and the placement tool waits for it.
TEST_F(Clipboard, APictureSmallerThanThePageWaitsToBePlaced)
{
    blankPage();
    platform::setClipboardBitmap(filled(400, 300, Qt::red));
    form->Rceptionducontenudupressepapier1->trigger();
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);
    // The placement rectangle keeps the picture's size: 664 - 264 = 400 wide and 300 - 0 = 300
    // high.
    EXPECT_EQ(Canvas.PlacedItemRect.Left, 264);
    EXPECT_EQ(Canvas.PlacedItemRect.Top, 0);
    EXPECT_EQ(Canvas.PlacedItemRect.Right, 664);
    EXPECT_EQ(Canvas.PlacedItemRect.Bottom, 300);
    EXPECT_EQ(Canvas.PastedDibInfo.Width, 400);
    EXPECT_EQ(Canvas.PastedDibInfo.Height, 300);
    // The page already shows the picture from its corner: the last red pixel is at (399, 299) and
    // the next diagonal pixel is white.
    EXPECT_EQ(pixel(399, 299), clRed);
    EXPECT_EQ(pixel(400, 300), clWhite);
    // The undo copy holds the page with the picture, the clean copy the page before.
    EXPECT_EQ(pixelOf(form->UndoImage, 10, 10), clRed);
    EXPECT_EQ(pixelOf(form->CleanCopyImage, 10, 10), clWhite);
    EXPECT_FALSE(Memos.PasteTransparent);
}

TEST_F(Clipboard, ALargerPictureGrowsThePageOnYesAndIsCutOnNo)
{
    ScriptedBoxes boxes;
    platform::setClipboardBitmap(filled(1000, 900, Qt::blue));
    // On No the page keeps its 827 width, the picture is cut to it (blue up to column 826) and it
    // still waits to be placed.
    boxes.answer(IDNO);
    form->Rceptionducontenudupressepapier1->trigger();
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("l'image du presse papier est trop grande, voulez vous augmenter la taille de l'image en "
                             "cours ?"));
    EXPECT_EQ(boxes.last().buttons, MB_YESNO);
    EXPECT_EQ(Canvas.DrawingWidth, 827);
    EXPECT_EQ(form->Image1->Picture().Width(), 827);
    EXPECT_EQ(pixel(826, 10), clBlue);
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);

    // The answer is queued before the click because the question comes up during it.
    boxes.answer(IDYES);
    form->sSpeedButton111->Click();
    // Only the width grows to the picture's 1000; the height stays 1170 because 900 already fits.
    EXPECT_EQ(Canvas.DrawingWidth, 1000);
    EXPECT_EQ(Canvas.DrawingHeight, 1170);
    EXPECT_EQ(form->Image1->Picture().Width(), 1000);
    EXPECT_EQ(form->Image1->Picture().Height(), 1170);
    EXPECT_EQ(form->Label4->text(), QStringLiteral("1000"));
    EXPECT_EQ(pixel(999, 10), clBlue);
    EXPECT_EQ(Canvas.ToolCode, tool::None);

    // A picture beyond the largest page grows the page only to it.
    boxes.answer(IDYES);
    // 6000 is wider than MaxPageSide, so the width stops there, and the height stays 1170 because
    // 20 fits.
    platform::setClipboardBitmap(filled(6000, 20, Qt::blue));
    form->Rceptionducontenudupressepapier1->trigger();
    EXPECT_EQ(Canvas.DrawingWidth, MaxPageSide);
    EXPECT_EQ(Canvas.DrawingHeight, 1170);
}

TEST_F(Clipboard, AnEmptyClipboardGivesTheMessageOfEachPasteInTheInterfaceLanguage)
{
    ScriptedBoxes boxes;
    // A clipboard holding only text counts as empty for both picture pastes, and each paste gives
    // its own message.
    QGuiApplication::clipboard()->setText(QStringLiteral("only text"));
    boxes.answer(IDOK);
    form->Rceptionducontenudupressepapier1->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Le presse papier est vide ou son contenu est incompatible !\n"));
    EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
    // After the switch, the memo paste's message and title come out in English.
    setInterfaceLanguage(translations::Language::English);
    boxes.answer(IDOK);
    form->RceptionduPPapierdansMmo11->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral("The clipboard is empty, too large or incompetent! \n "));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Information of COUTURALINE"));
}

TEST_F(Clipboard, TheMemoPasteReducesOnYesAndKeepsThePageAndItsKind)
{
    ScriptedBoxes boxes;
    markPage(clGreen);
    const int kind = Canvas.PageFormatKind;
    // The picture is 1654 by 2340, twice the page in each direction. On Yes, slot 1 gets it at 827
    // by 1170 while the page keeps its green mark and its format kind.
    platform::setClipboardBitmap(filled(1654, 2340, Qt::red));
    boxes.answer(IDYES);
    form->RceptionduPPapierdansMmo11->trigger();
    EXPECT_TRUE(Memos.PasteReduced);
    EXPECT_EQ(form->MemoSlotImages[1]->Picture().Width(), 827);
    EXPECT_EQ(form->MemoSlotImages[1]->Picture().Height(), 1170);
    EXPECT_EQ(slotMark(1), clRed);
    EXPECT_EQ(pageMark(), clGreen);
    EXPECT_EQ(Canvas.PageFormatKind, kind);
    EXPECT_EQ(caption(1), QStringLiteral("Memo N-1"));

    // On No, the next memo paste keeps the clipboard's full 1654 width in slot 1 and clears
    // PasteReduced.
    boxes.answer(IDNO);
    form->RceptionduPPapierdansMmo11->trigger();
    EXPECT_EQ(form->MemoSlotImages[1]->Picture().Width(), 1654);
    EXPECT_EQ(slotMark(2), clRed);
    EXPECT_FALSE(Memos.PasteReduced);
}

TEST_F(Clipboard, TheCopiesPutTheShownPageTheZoneOrTheSelectedMemoOnTheClipboard)
{
    // At zoom 3 the enlarged page goes.
    form->sTrackBar9->setPosition(3);
    form->sTrackBar9MouseUp();
    ASSERT_EQ(Canvas.ZoomFactor, 3);
    form->Copierlimagedanslepressepapier2->trigger();
    EXPECT_EQ(platform::clipboardBitmap().width(), 827 * 3);
    form->ResetZoom();

    // The rectangular zone: only the selection, and the tool is done.
    form->SelectionImage->setPicture(filled(50, 40, Qt::blue));
    // With the rectangular zone tool active, the copy takes only the 50 by 40 selection and the
    // tool becomes PlacementDone.
    Canvas.ToolCode = tool::RectZone;
    form->MenuItem62->trigger();
    EXPECT_EQ(platform::clipboardBitmap().size(), QSize(50, 40));
    EXPECT_EQ(Canvas.ToolCode, tool::PlacementDone);

    // "Copier la Mémo 1" copies the selected memo.
    makeMemos(5);
    // makeMemos marked memo 4 as RGB(4, 0, 0), so that colour on the clipboard shows that the
    // selected row is what is copied.
    form->CheckListBox6->setCurrentRow(4);
    form->CopierlaMmo1danslepressepapier1->trigger();
    EXPECT_EQ(QColor(platform::clipboardBitmap().pixel(5, 5)), QColor(4, 0, 0));
    EXPECT_TRUE(Canvas.SelectionTransparent);
}
