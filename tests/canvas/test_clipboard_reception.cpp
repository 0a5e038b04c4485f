// Pictures received from the clipboard: the conversion's fit, the
// transparent paste against the page, the accessory paste's squeeze, and
// the refusals of an empty or oversized clipboard.
#include "drawing_fixture.h"

#include "canvas/clipboard_reception.h"
#include "platform/clipboard.h"
#include "platform/pointer.h"
#include "support/scripted_boxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>

using qztest::DrawingTest;

namespace {

// Builds an opaque RGB32 picture of one colour, for the tests to put on the clipboard.
QImage filled(int w, int h, Qt::GlobalColor colour)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Keeps the pointer where it is while a paste moves it.
struct StillPointer {
    // Installs a pointer mover that ignores every point and keeps the one it replaced, so a paste
    // cannot move the real pointer; the destructor puts the previous mover back when the test's
    // scope ends.
    StillPointer() : previous(platform::setPointerMover([](QPoint) {})) {}
    ~StillPointer() { platform::setPointerMover(previous); }
    platform::PointerMover previous;
};

} // namespace

TEST(ClipboardSizes, ConversionFitsInto480x650KeepingProportions)
{
    // The picture is scaled by the smaller of 480/width and 650/height, up as well as down: 240 x
    // 100 gives min(2, 6.5) = 2, so 480 x 200; 960 x 2600 gives min(0.5, 0.25) = 0.25, so 240 x
    // 650; an empty size comes back empty.
    EXPECT_EQ(canvas::fitToConversionPage(QSize(240, 100)), QSize(480, 200));
    EXPECT_EQ(canvas::fitToConversionPage(QSize(960, 2600)), QSize(240, 650));
    EXPECT_EQ(canvas::fitToConversionPage(QSize(480, 650)), QSize(480, 650));
    EXPECT_EQ(canvas::fitToConversionPage(QSize(0, 0)), QSize(0, 0));
}

TEST(ClipboardSizes, TransparentPasteRulesAgainstThePage)
{
    struct Case {
        QSize picture;
        bool outgrows;
        bool staysInPlace;
    };
    // Against an 827 x 1170 page the cases bracket the limits: 21 pixels past the width or height
    // outgrows the page and 20 past does not. A side within 19 pixels below the page's stays in
    // place. 20 over on both sides neither outgrows nor stays, and a small picture does neither.
    const QSize page(827, 1170);
    const Case cases[] = {
        {QSize(827, 1170), false, true}, {QSize(808, 500), false, true},   {QSize(848, 500), true, false},
        {QSize(847, 1190), false, false}, {QSize(300, 1151), false, true},  {QSize(300, 400), false, false},
        {QSize(200, 1191), true, false},
    };
    for (const Case& c : cases) {
        // The size is streamed so that a failing case names itself.
        EXPECT_EQ(canvas::pasteOutgrowsPage(c.picture, page), c.outgrows) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(canvas::pasteStaysInPlace(c.picture, page), c.staysInPlace)
            << c.picture.width() << "x" << c.picture.height();
    }
}

TEST_F(DrawingTest, TextOnlyOrOversizedClipboardGivesTheEmptyClipboardBox)
{
    blankPage();
    setInterfaceLanguage(translations::Language::English);
    Canvas.ToolCode = tool::Pencil;
    // Plain text leaves the clipboard without a picture, which the accessory paste answers with
    // one information box.
    QGuiApplication::clipboard()->setText(QStringLiteral("only words"));
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->RceptionIllustratorA41Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Information of COUTURALINE"));
    }
    // After the refusal the progress bar is hidden and the pencil is still the tool.
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_EQ(Canvas.ToolCode, tool::Pencil);

    // A picture beyond the picture budget is refused the same way, before
    // the page could grow to it.
    platform::setClipboardBitmap(filled(32768, 1, Qt::red));
    // The width is kept so that the check below shows the refused 32768-wide picture never grew
    // the page.
    const int width = Canvas.DrawingWidth;
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->Rceptionetformatagedupressepapier1Click();
        EXPECT_EQ(boxes.count(), 1u);
    }
    EXPECT_EQ(Canvas.DrawingWidth, width);
}

TEST_F(DrawingTest, ConversionFloatsTheFittedPictureAndDragsTheReceivedOne)
{
    blankPage();
    // From the fit above, 240 x 100 becomes 480 x 200. The stretch rectangle shows the fitted
    // size, while the selection and the pasted bitmap's header keep the received 240 width.
    platform::setClipboardBitmap(filled(240, 100, Qt::blue));
    StillPointer still;
    form->RceptionPhotoshopA31Click();
    EXPECT_EQ(Canvas.StretchRect, Rect(0, 0, 480, 200));
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::Mannequin470x650);
    EXPECT_EQ(form->SelectionImage->Picture().Width(), 240);
    EXPECT_EQ(Canvas.PastedDibInfo.Width, 240);
    EXPECT_FALSE(form->ProgressBar1->isVisible());
}

// A picture 19 pixels narrower than the page is laid straight onto the drawing with the
// transparent paste, so the tool stays None; Qt::green is read back as clLime.
TEST_F(DrawingTest, TransparentPasteKeepsAPageSizedPictureAndAsksToGrowForAWiderOne)
{
    blankPage();
    const QSize page(Canvas.DrawingWidth, Canvas.DrawingHeight);
    platform::setClipboardBitmap(filled(page.width() - 19, 300, Qt::green));
    form->Rceptionetformatagedupressepapier1Click();
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_TRUE(Memos.PasteTransparent);
    EXPECT_EQ(pixel(10, 10), clLime);

    // A 300 x 200 picture is far smaller than the page, so it is floated for placing instead.
    platform::setClipboardBitmap(filled(300, 200, Qt::green));
    form->Rceptionetformatagedupressepapier1Click();
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);

    platform::setClipboardBitmap(filled(page.width() + 21, 300, Qt::red));
    {
        qztest::ScriptedBoxes boxes;
        // Answering No leaves the page width as it was; the tool stays at the floating placement.
        boxes.answer(IDNO);
        form->Rceptionetformatagedupressepapier1Click();
        EXPECT_EQ(boxes.count(), 1u);
    }
    EXPECT_EQ(Canvas.DrawingWidth, page.width());
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);
    {
        qztest::ScriptedBoxes boxes;
        // Answering Yes grows the page to the picture's width (page + 21). The width label
        // follows, and the picture is laid directly, so the tool returns to None.
        boxes.answer(IDYES);
        form->Rceptionetformatagedupressepapier1Click();
    }
    EXPECT_EQ(image->Picture().Width(), page.width() + 21);
    EXPECT_EQ(Canvas.DrawingWidth, image->width());
    EXPECT_EQ(form->Label4->text(), QString::number(Canvas.DrawingWidth));
    EXPECT_EQ(Canvas.ToolCode, tool::None);
}

TEST_F(DrawingTest, AccessoryPasteLeavesThePointerOverThePictureItLays)
{
    blankPage();
    // A flat picture: the pointer misses it when it is sent above the
    // drawing.
    platform::setClipboardBitmap(filled(300, 60, Qt::red));
    QList<QPoint> moves;
    // The capturing mover is replaced by the previous one before the assertions, so an early
    // return cannot leave a mover that points at the destroyed list.
    const auto previous = platform::setPointerMover([&moves](QPoint p) { moves << p; });
    form->PasteClipboardAsFloating();
    platform::setPointerMover(previous);
    ASSERT_EQ(moves.size(), 1);
    // The single move is mapped back from screen to drawing coordinates and must fall inside the
    // 300 x 60 picture laid at the top left.
    const QPoint onDrawing = image->mapFromGlobal(moves[0]);
    EXPECT_TRUE(QRect(0, 0, 300, 60).contains(onDrawing)) << onDrawing.x() << ", " << onDrawing.y();
    EXPECT_EQ(Canvas.ToolCode, tool::PlacePastedPicture);
}

TEST_F(DrawingTest, AccessoryPasteAnsweredYesShowsTheSqueezeAndDragsTheWholePicture)
{
    blankPage();
    // The picture is 100 pixels wider than the drawing and 2000 high, so the paste asks whether to
    // reduce it.
    const int w = image->Picture().Width() + 100;
    QImage big = filled(w, 2000, Qt::red);
    // Its bottom-left pixel, the transparent colour, is white.
    big.setPixel(0, 1999, qRgb(255, 255, 255));
    platform::setClipboardBitmap(big);
    StillPointer still;
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->PasteClipboardAsFloating();
    }
    // Reduced, it is shown squeezed into 470 x 650 at the top left. (460, 640) lies inside that
    // rectangle and is red, and (480, 660) lies outside and is white.
    EXPECT_TRUE(Canvas.PasteReduced);
    EXPECT_EQ(Canvas.StretchRect, Rect(0, 0, 470, 650));
    // The page shows the squeeze at the top left.
    EXPECT_EQ(pixel(460, 640), clRed);
    EXPECT_EQ(pixel(480, 660), clWhite);
    // The mouse drags the received picture at its size.
    EXPECT_EQ(form->SelectionImage->Picture().Width(), w);
    EXPECT_EQ(Canvas.ToolCode, tool::PlacePastedPicture);
    EXPECT_EQ(Canvas.FloatingBounds.cx, w);
    // Moving the pointer marks the floating picture as moved and paints the full-size red picture
    // under it.
    move(100, 100);
    EXPECT_TRUE(Canvas.FloatingMoved);
    EXPECT_EQ(pixel(100, 100), clRed);
}
