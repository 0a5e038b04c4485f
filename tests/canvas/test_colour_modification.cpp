// Colour extraction and modification: the light step and the complete
// extraction alone, then the pipette, the memo and the modification of
// picked zones through the window.
#include "canvas/colour_modification.h"
#include "drawing_fixture.h"

#include "platform/cursors.h"
#include "platform/delay.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <vector>

using namespace canvas;

TEST(ColourModification, LightStepsStayWithinTheirBounds)
{
    // Both calls below move channels by 10. In this call green 100 becomes 110 and blue 40 becomes
    // 50, while red stays at 250 because 260 would pass 255.
    int32_t rgb[3] = {250, 100, 40};
    const int32_t reference = lightStep(rgb, 10, 0);
    EXPECT_EQ(rgb[0], 250);
    EXPECT_EQ(rgb[1], 110);
    EXPECT_EQ(rgb[2], 50);
    // The return is the new channel sum times the second argument: (250 + 110 + 50) * 10 = 4100.
    EXPECT_EQ(reference, (250 + 110 + 50) * 10);
    // Darker: nothing at 9 or less is lowered.
    int32_t dim[3] = {5, 5, 5};
    lightStep(dim, 1, 1000000);
    EXPECT_EQ(dim[0], 5);
    EXPECT_EQ(dim[2], 5);
    int32_t mixed[3] = {5, 60, 200};
    // With a third argument of 1000000 the channels are lowered by 10 instead: 60 becomes 50, 200
    // becomes 190, and 5 stays.
    lightStep(mixed, 1, 1000000);
    EXPECT_EQ(mixed[0], 5);
    EXPECT_EQ(mixed[1], 50);
    EXPECT_EQ(mixed[2], 190);

    struct Case {
        int32_t rgb[3];
        int32_t before, after;
    } cases[] = {
        {{100, 50, 200}, 0, 1},   // green < red, then red < blue wins
        {{100, 50, 20}, 0, 3},    // green < red, blue < green
        {{10, 50, 90}, 2, 1},
        {{50, 50, 50}, 2, 2},     // none holds: kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(lightChannelAfter(c.rgb, c.before), c.after);
}

namespace {

// A memo of 60 entries per channel and a count, whose view lets the extraction write straight into
// these arrays. Entries start at index 1, so the 31st colour sits at [31].
struct Memo {
    int32_t count = 0;
    int32_t red[60] = {}, green[60] = {}, blue[60] = {};
    ColourMemoView view()
    {
        ColourMemoView v;
        v.count = &count;
        v.red = red;
        v.green = green;
        v.blue = blue;
        return v;
    }
};

} // namespace

TEST(ColourModification, CompleteExtractionFillsTheMemoUpTo35)
{
    QImage page(200, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 0; y < 200; ++y)
        page.setPixel(50, y, qRgb(0, 0, 0));
    Memo blackAndWhite;
    // One black column on white gives no colour to add; true means the memo still has room.
    EXPECT_TRUE(extractColours(page, 200, 200, blackAndWhite.view()));
    EXPECT_EQ(blackAndWhite.count, 0);

    // With 30 memorised and 8 new colours: five more go in, then it is full.
    Memo memo;
    // Entries 1 to 30 hold RGB(i, 1, 1).
    for (int i = 1; i <= 30; ++i) {
        memo.view().add(RGB(i, 1, 1));
    }
    for (int k = 0; k < 8; ++k)
        page.setPixel(20 + 10 * k, 100, qRgb(200, k, 9));
    // A colour already memorised and pixels left of column 10 are skipped.
    page.setPixel(150, 150, qRgb(3, 1, 1));
    page.setPixel(5, 100, qRgb(1, 2, 3));
    // Eight new colours stand in columns 20 to 90 on row 100. Columns are walked left to right, so
    // k = 0 to 4 fill entries 31 to 35, and the call returns false once the memo is full at 35.
    EXPECT_FALSE(extractColours(page, 200, 200, memo.view()));
    EXPECT_EQ(memo.count, 35);
    EXPECT_EQ(RGB(memo.red[31], memo.green[31], memo.blue[31]), RGB(200, 0, 9));
    EXPECT_EQ(RGB(memo.red[35], memo.green[35], memo.blue[35]), RGB(200, 4, 9));
}

namespace {

// The extraction as a plain walk, pixel after pixel, column by column.
bool straightforwardExtraction(const QImage& page, int width, int height, ColourMemoView memo,
                               std::vector<int>& columns)
{
    // The reference walk starts at column 10 and row 10 and skips white, black and memorised
    // colours. It returns false on the first new colour that finds the memo full, before adding
    // it. Each column it finishes is recorded, so the column where it stops is not.
    for (int x = 10; x < width; ++x) {
        for (int y = 10; y < height; ++y) {
            const TColor c = fromQRgb(page.pixel(x, y));
            if (c == clWhite || c == clBlack || memo.contains(c))
                continue;
            if (*memo.count >= memo.capacity)
                return false;
            memo.add(c);
        }
        columns.push_back(x);
    }
    return true;
}

} // namespace

TEST(ColourModification, CompleteExtractionMatchesAPlainWalk)
{
    // Framed patches of many colours, a few sharing a colour, patches that
    // begin in the middle of a column strip and one colour left over from
    // an earlier memo (beyond its count, still compared).
    auto makePage = [](int patches) {
        QImage page(700, 260, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int k = 0; k < patches; ++k) {
            // Patch corners are spread with steps of 97 and 53, wrapped so each stays on the page.
            // Each patch is 25 x 30 with a black top row and left column.
            const int left = 12 + (k * 97) % 660, top = 12 + (k * 53) % 220;
            const QRgb fill = qRgb(30 + (k % 13) * 17, 200 - (k % 7) * 25, 10 + k);
            for (int y = top; y < std::min(top + 30, 260); ++y)
                for (int x = left; x < std::min(left + 25, 700); ++x) {
                    const bool edge = y == top || x == left;
                    page.setPixel(x, y, edge ? qRgb(0, 0, 0) : fill);
                }
        }
        // (1, 2, 3) matches the entry planted beyond the count below.
        page.setPixel(650, 200, qRgb(1, 2, 3));
        return page;
    };
    for (const int patches : {6, 20, 60}) {
        for (const int memorised : {0, 30}) {
            SCOPED_TRACE(testing::Message() << patches << " patches, " << memorised << " memorised");
            const QImage page = makePage(patches);
            Memo fast, plain;
            for (Memo* memo : {&fast, &plain}) {
                for (int i = 1; i <= memorised; ++i)
                    memo->view().add(RGB(i, 1, 1));
                // With none memorised this is entry 2; with 30 memorised it is entry 32.
                memo->red[memorised + 2] = 1;
                memo->green[memorised + 2] = 2;
                memo->blue[memorised + 2] = 3;
            }
            std::vector<int> fastColumns, plainColumns;
            const bool fastRoom =
                extractColours(page, 700, 260, fast.view(), [&](int column) { fastColumns.push_back(column); });
            const bool plainRoom = straightforwardExtraction(page, 700, 260, plain.view(), plainColumns);
            EXPECT_EQ(fastRoom, plainRoom);
            ASSERT_EQ(fast.count, plain.count);
            // Entries 0 to 35 are compared, entry 0 included.
            for (int i = 0; i <= 35; ++i)
                EXPECT_EQ(RGB(fast.red[i], fast.green[i], fast.blue[i]), RGB(plain.red[i], plain.green[i], plain.blue[i]))
                    << "entry " << i;
            EXPECT_EQ(fastColumns, plainColumns);
        }
    }
}

namespace {

class ModificationTest : public qztest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
        // Two yellow squares framed in black, at 100 to 149 and 200 to 249, give two separate
        // zones to pick.
        TCanvas& c = image->Canvas();
        c.Brush.SetColor(clYellow);
        c.FillRect(Rect(100, 100, 150, 150));
        c.FillRect(Rect(200, 100, 250, 150));
        c.Brush.SetColor(clBlack);
        c.FrameRect(Rect(100, 100, 150, 150));
        c.FrameRect(Rect(200, 100, 250, 150));
    }
    // A click is a press and a release at the same point.
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }
};

} // namespace

TEST_F(ModificationTest, TwoPickedZonesFollowTheBarsAndCancelGivesThePageBack)
{
    form->SpeedButton320->click();
    EXPECT_EQ(Canvas.ToolCode, tool::MultiZonePick);
    click(120, 120);
    click(220, 120);
    EXPECT_EQ(form->ZonePickCount, 2);
    // The work colour starts at yellow's red, 255.
    EXPECT_EQ(Canvas.WorkRgb[0], 255);
    EXPECT_TRUE(form->SpeedButton167->isEnabled());
    form->TrackBar11->setPosition(100);
    // Setting the red bar to 100 turns both picked zones into (100, 255, 0); the white around them
    // is untouched.
    EXPECT_EQ(pixel(120, 120), RGB(100, 255, 0));
    EXPECT_EQ(pixel(220, 120), RGB(100, 255, 0));
    EXPECT_EQ(form->Label176->text(), QStringLiteral("100"));
    EXPECT_EQ(pixel(50, 50), clWhite);
    for (int i = 0; i < 3; ++i)
        form->TrackBar14->setPosition(20 + 10 * i);
    EXPECT_NE(pixel(120, 120), RGB(100, 255, 0));
    // The cancel button gives back the yellow of both zones, empties the picks and disables
    // SpeedButton170.
    form->SpeedButton167->click();
    EXPECT_EQ(pixel(120, 120), clYellow);
    EXPECT_EQ(pixel(220, 120), clYellow);
    EXPECT_EQ(form->ZonePickCount, 0);
    EXPECT_FALSE(form->SpeedButton170->isEnabled());
}

TEST_F(ModificationTest, PicksPastFiftyAreNotKept)
{
    form->SpeedButton320->click();
    // 53 clicks on the same zone stop at ZonePickCapacity.
    for (int i = 0; i < 53; ++i)
        click(120, 120);
    EXPECT_EQ(form->ZonePickCount, TForm1::ZonePickCapacity);
}

TEST_F(ModificationTest, ThePipetteTakesTheColourAndGivesTheToolBack)
{
    Canvas.ToolCode = tool::RectangleOutline;
    form->SetDrawingCursor(platform::crCross);
    // The pipette button keeps the current tool in ToolBeforePipette and shows the drag cursor.
    form->SpeedButton46->click();
    EXPECT_EQ(Canvas.ToolCode, tool::Pipette);
    EXPECT_EQ(Canvas.ToolBeforePipette, tool::RectangleOutline);
    EXPECT_EQ(Canvas.DrawingCursorId, platform::crDrag);
    click(120, 120);
    // The pressed yellow becomes the current, pen and transfer outline colour, and shows in
    // Shape4.
    EXPECT_EQ(Canvas.CurrentColour, clYellow);
    EXPECT_EQ(Canvas.PenColour, clYellow);
    EXPECT_EQ(Canvas.TransferOutlineColour, clYellow);
    EXPECT_EQ(form->Shape4->BrushColor(), clYellow);
    EXPECT_EQ(Canvas.ToolCode, tool::RectangleOutline);
    // The drawing's cursor from before the pipette comes back.
    EXPECT_EQ(Canvas.DrawingCursorId, platform::crCross);
    EXPECT_EQ(image->cursor().shape(), platform::cursorForId(platform::crCross).shape());
}

// The tool the pipette gives back takes the rest of the press: the
// multi-zone pick keeps the point the colour was taken from.
TEST_F(ModificationTest, TheToolThePipetteGivesBackTakesTheRestOfItsPress)
{
    form->SpeedButton320->click();
    form->SpeedButton46->click();
    ASSERT_EQ(Canvas.ToolBeforePipette, tool::MultiZonePick);
    click(120, 120);
    EXPECT_EQ(Canvas.CurrentColour, clYellow);
    EXPECT_EQ(Canvas.ToolCode, tool::MultiZonePick);
    // The same press that took yellow also picks one zone for the multi-zone tool.
    EXPECT_EQ(form->ZonePickCount, 1);
}

TEST_F(ModificationTest, CompleteExtractionAndMemoClear)
{
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDNO);
    Canvas.ColourMemoCount = 1;
    Canvas.ColourMemoRed[1] = 7;
    // Box answered No. Entry 1 now holds yellow (255, 255, 0), the page's only colour besides
    // white and black, and the count stays 1, so the old entry was not kept.
    form->sSpeedButton105->click();
    EXPECT_EQ(Canvas.ColourMemoCount, 1);
    EXPECT_EQ(Canvas.ColourMemoRed[1], 255);
    EXPECT_EQ(Canvas.ColourMemoGreen[1], 255);
    EXPECT_EQ(Canvas.ColourMemoBlue[1], 0);
    EXPECT_TRUE(form->SpeedButton171->isEnabled());
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    // Clearing sets the count to 0, blackens the squares and disables the button.
    form->SpeedButton171->click();
    EXPECT_EQ(Canvas.ColourMemoCount, 0);
    EXPECT_EQ(pixelOf(form->Image_memo_couleurs, 20, 20), clBlack);
    EXPECT_FALSE(form->SpeedButton171->isEnabled());

    // A memo press takes the square's colour.
    Canvas.ColourMemoCount = 1;
    Canvas.ColourMemoRed[1] = 9;
    form->DrawColourMemo();
    // (20, 20) lies in the first memo square, so the press takes entry 1, red 9 with green and
    // blue at 0.
    emit form->Image_memo_couleurs->MouseDown(Qt::LeftButton, {}, 20, 20);
    EXPECT_EQ(Canvas.CurrentColour, RGB(9, 0, 0));
    EXPECT_EQ(form->Shape6->BrushColor(), RGB(9, 0, 0));
}
