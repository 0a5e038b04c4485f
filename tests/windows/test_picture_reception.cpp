// The picture reception window: the page it opens with, the resolution
// list and the correction box, the cleaning of the paper colour, the move,
// the undo, and the accept and cancel with what they leave in the main
// program's shared state.
#include "windows/picture_reception.h"

#include "platform/bitmap.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

using translations::Language;

namespace {

// A solid RGB32 picture of one colour, used as a scan.
QImage filled(int w, int h, QRgb colour)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QRgb pixelOf(const TForm10& window, int x, int y)
{
    // Setting the alpha byte makes the result comparable with qRgb() values, which are always
    // opaque, whatever alpha the stored image carries.
    return window.Image100->Picture().image().pixel(x, y) | 0xFF000000u;
}

// The main program's shared state as an opener leaves it, without the main
// window.
class Reception : public ::testing::Test {
protected:
    // All shared state is reset before each test. The 827 x 1170 page is the size that a cancel
    // must restore. Screen depth is forced to 24, which Label13 later shows.
    void SetUp() override
    {
        Shell = ShellState{};
        Canvas = CanvasState{};
        Canvas.DrawingWidth = 827;
        Canvas.DrawingHeight = 1170;
        reception::memory() = reception::ReceptionMemory{};
        reception::setScreenDepthForTests(24);
        floating = std::make_unique<TImage>();
        // Shell holds only a raw pointer; the fixture owns the image. TearDown clears the pointer
        // before the unique_ptr frees the image.
        Shell.FloatingImage = floating.get();
    }
    void TearDown() override
    {
        Shell.FloatingImage = nullptr;
        reception::setScreenDepthForTests(0);
    }

    // Hands `picture` over as the openers do.
    void handOver(const QImage& picture)
    {
        // ColourTrackActive is cleared here so that tests can see an accept set it back to true.
        Shell.FloatingImage->setPicture(picture);
        Canvas.FramingSourceWidth = picture.width();
        Canvas.FramingSourceHeight = picture.height();
        Canvas.ColourTrackActive = false;
    }
    // The page is read from Canvas, which the reception window changes as it opens, switches
    // resolution or cancels.
    QSize page() const { return QSize(Canvas.DrawingWidth, Canvas.DrawingHeight); }

    std::unique_ptr<TImage> floating;
};

} // namespace

// 2000 x 3000 gives 440 x 660 or 480 x 720 depending on the last two arguments; both keep the
// scan's 2:3 proportion. Only exactly 470 x 650 passes through unchanged; 471 x 650 already falls
// back to the current page.
TEST(ReceptionPages, OpeningPageFollowsTheReceivedSizeAndTheResolution)
{
    const QSize current(827, 1170);
    EXPECT_EQ(reception::openingPage(QSize(470, 650), current, 10, 10), QSize(470, 650));
    EXPECT_EQ(reception::openingPage(QSize(2000, 3000), current, 10, 10), QSize(440, 660));
    EXPECT_EQ(reception::openingPage(QSize(2000, 3000), current, 20, 20), QSize(480, 720));
    EXPECT_EQ(reception::openingPage(QSize(300, 400), current, 10, 10), current);
    EXPECT_EQ(reception::openingPage(QSize(471, 650), current, 10, 10), current);
}

// A pixel turns white when every channel exceeds the reference channel less 20. With a reference
// of 200, a red of 181 is whitened, but a red of 180 keeps the pixel even though its other
// channels are 250. Reference 255,0,0 whitens 236 but not 235.
TEST(ReceptionCleaning, PixelsAboveTheReferenceLessTwentyTurnWhite)
{
    struct Case {
        QRgb reference;
        QRgb pixel;
        bool whitened;
    };
    const Case cases[] = {
        {qRgb(200, 200, 200), qRgb(181, 181, 181), true},  {qRgb(200, 200, 200), qRgb(180, 250, 250), false},
        {qRgb(10, 10, 10), qRgb(0, 0, 0), true},           {qRgb(255, 0, 0), qRgb(236, 0, 0), true},
        {qRgb(255, 0, 0), qRgb(236, 255, 17), true},        {qRgb(255, 0, 0), qRgb(235, 255, 255), false},
    };
    for (const Case& c : cases) {
        QImage picture = filled(4, 4, c.pixel);
        reception::cleanPaper(picture, QSize(4, 4), fromQColor(QColor(c.reference)));
        EXPECT_EQ(picture.pixel(1, 1) == qRgb(255, 255, 255), c.whitened)
            << std::hex << c.reference << " " << c.pixel;
    }
    // Rows within the page, columns up to 49 past its width.
    QImage wide = filled(100, 20, qRgb(240, 240, 240));
    // The callback counts one call per row cleaned, 12 for a page 12 rows high.
    int rows = 0;
    reception::cleanPaper(wide, QSize(10, 12), fromQColor(QColor(qRgb(250, 250, 250))), [&rows](int) { ++rows; });
    EXPECT_EQ(rows, 12);
    // Page width 10 plus 49 gives 59 as the last column whitened. Column 60 and row 12, just past
    // the page's 12 rows, keep their grey.
    EXPECT_EQ(wide.pixel(59, 11), qRgb(255, 255, 255));
    EXPECT_EQ(wide.pixel(60, 11), qRgb(240, 240, 240));
    EXPECT_EQ(wide.pixel(5, 12), qRgb(240, 240, 240));
}

TEST_F(Reception, ScanOfA4At300DpiOpensOnTheResolutionPageAndTheChoiceOutlivesTheWindow)
{
    // A 2480 x 3508 scan opens on 440 x 660, the same page as 2000 x 3000 at resolution 10. The
    // labels still show the received size.
    handOver(filled(2480, 3508, qRgb(230, 230, 230)));
    {
        TForm10 window;
        EXPECT_EQ(page(), QSize(440, 660));
        EXPECT_TRUE(window.CheckBox1->isEnabled());
        EXPECT_EQ(window.Label5->text(), QStringLiteral("2480"));
        EXPECT_EQ(window.Label6->text(), QStringLiteral("3508"));
        EXPECT_EQ(Canvas.PastedDibInfo.Height, 3508);
        EXPECT_EQ(window.Label13->text(), QStringLiteral("24"));
        EXPECT_EQ(window.Label9->text(), QStringLiteral("Non"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Réception de l'image scannée"));
        EXPECT_EQ(Shell.FloatingImage->Picture().Width(), 440);
        EXPECT_FALSE(window.SpeedButton92->isEnabled());
        EXPECT_FALSE(window.SpeedButton83->isEnabled());
        EXPECT_FALSE(window.CheckBox2->isEnabled());

        // Index 1 gives 480 x 720, as resolution 20 does in openingPage. The floating image is
        // resized to the whole new page.
        window.ComboBox1->setCurrentIndex(1);
        window.ComboBox1Change();
        EXPECT_EQ(page(), QSize(480, 720));
        // The whole new page is handed back.
        EXPECT_EQ(Shell.FloatingImage->Picture().Width(), 480);
        EXPECT_EQ(Shell.FloatingImage->Picture().Height(), 720);
        // The cancel restores 827 x 1170 and leaves ColourTrackActive off. The resolution choice
        // is not undone by it.
        window.SpeedButton8Click();
        // The cancel puts back the page size of the opening.
        EXPECT_EQ(page(), QSize(827, 1170));
        EXPECT_FALSE(Canvas.ColourTrackActive);
    }
    // The next opening uses "300 DPI" though the list shows "600 DPI".
    handOver(filled(2480, 3508, qRgb(230, 230, 230)));
    // Same scan, fresh window, no reset of shared state in between: the page shows the earlier
    // choice carried over.
    TForm10 again;
    EXPECT_EQ(page(), QSize(480, 720));
    EXPECT_EQ(again.ComboBox1->currentText(), QStringLiteral("600 DPI"));

    // A picture of exactly 470 x 650 gives that page, without the correction.
    handOver(filled(470, 650, qRgb(255, 255, 255)));
    // A picture already at 470 x 650 needs no correction, so its check box is disabled.
    TForm10 exact;
    EXPECT_EQ(page(), QSize(470, 650));
    EXPECT_FALSE(exact.CheckBox1->isEnabled());
    // One matching neither rule keeps the page.
    Canvas.DrawingWidth = 600;
    handOver(filled(300, 400, qRgb(255, 255, 255)));
    TForm10 small;
    EXPECT_EQ(page().width(), 600);
}

TEST_F(Reception, CleaningWhitensThePaperAndTheAcceptQuestionFollowsTheLanguage)
{
    struct Case {
        Language language;
        const char* question;   // its first words
        const char* cleaned;
        const char* notCleaned;
    };
    // Every language asks before it takes an uncleaned picture.
    for (const Case& c : {Case{Language::French, "Votre image n'a pas été nettoyé", "Oui", "Non"},
                          Case{Language::English, "Your picture has not been cleaned", "Yes", "No"},
                          Case{Language::Italian, "La vostra immagine non è stata pulita", "Sì", "No"},
                          Case{Language::German, "Ihr Bild wurde nicht gereinigt", "Ja", "Nein"},
                          Case{Language::Spanish, "Su imagen no se ha limpiado", "Sí", "No"}}) {
        // The interface language is global state, set per case before the window is built, so its
        // labels and questions use that language.
        setInterfaceLanguage(c.language);
        handOver(filled(2000, 3000, qRgb(220, 220, 220)));
        TForm10 window;
        EXPECT_EQ(window.Label9->text(), QString::fromUtf8(c.notCleaned));
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDYES);
        // The first accept finds an uncleaned picture and asks with Yes/No and a question icon.
        // Yes cleans in place without closing, shows the cleaned word and disables the correction
        // box.
        window.SpeedButton3Click();
        ASSERT_EQ(boxes.count(), 1u) << c.language;
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.question))) << c.language;
        EXPECT_EQ(boxes.last().buttons, MB_YESNO);
        EXPECT_EQ(boxes.last().icon, MB_ICONQUESTION);
        // Yes cleans and the window stays open.
        EXPECT_FALSE(Canvas.ColourTrackActive);
        EXPECT_EQ(pixelOf(window, 25, 25), qRgb(255, 255, 255));
        EXPECT_EQ(window.Label9->text(), QString::fromUtf8(c.cleaned));
        EXPECT_FALSE(window.CheckBox1->isEnabled());
        // White at (25, 25) now: accepted at once.
        window.SpeedButton3Click();
        // The second accept takes the cleaned picture: tracking is switched on, the floating image
        // becomes transparent and keeps the 440 width.
        EXPECT_TRUE(Canvas.ColourTrackActive) << c.language;
        EXPECT_TRUE(Shell.FloatingImage->Picture().Transparent);
        EXPECT_EQ(Shell.FloatingImage->Picture().Width(), 440);
    }
    // No keeps the picture as it is and takes it.
    setInterfaceLanguage(Language::German);
    // A No takes the picture as it is: tracking is on and the grey at (25, 25) is left.
    handOver(filled(2000, 3000, qRgb(220, 220, 220)));
    TForm10 window;
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDNO);
    window.SpeedButton3Click();
    EXPECT_TRUE(Canvas.ColourTrackActive);
    EXPECT_EQ(pixelOf(window, 25, 25), qRgb(220, 220, 220));
}

TEST_F(Reception, MoveStartsAtTheOriginAndUndoNeedsAnArmingOnce)
{
    QImage scan = filled(2000, 3000, qRgb(255, 255, 255));
    handOver(scan);
    TForm10 window;
    // Nothing armed the undo since the program started.
    window.Image100->Picture().image().setPixel(5, 5, qRgb(1, 2, 3));
    // Nothing has armed the undo yet, so it changes nothing and the pixel keeps (1, 2, 3).
    window.SpeedButton107Click();
    EXPECT_EQ(pixelOf(window, 5, 5), qRgb(1, 2, 3));

    window.Image100->Picture().image().setPixel(5, 5, qRgb(0, 0, 0));
    // The move button selects the move tool. The press sets MoveState to 2, and the release brings
    // it back to 1.
    window.SpeedButton95Click();
    EXPECT_EQ(window.ToolMode, reception::MovePicture);
    window.Image100MouseDown(400, 400);
    EXPECT_EQ(reception::memory().MoveState, 2);
    // During the drag, the black pixel from (5, 5) is drawn at (15, 15) and its old place shows
    // white. After the release at (235, 325) it is back at (5, 5).
    window.Image100MouseMove(245, 335);
    EXPECT_EQ(pixelOf(window, 15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(pixelOf(window, 5, 5), qRgb(255, 255, 255));
    window.Image100MouseUp(235, 325);
    EXPECT_EQ(reception::memory().MoveState, 1);
    EXPECT_EQ(pixelOf(window, 5, 5), qRgb(0, 0, 0));

    // Armed by the press: the undo gives the picture of the move button.
    window.Image100->Picture().image().setPixel(7, 7, qRgb(9, 9, 9));
    // The press armed the undo, so it restores the picture as it was at the move button and leaves
    // no tool selected.
    window.SpeedButton107Click();
    EXPECT_EQ(pixelOf(window, 7, 7), qRgb(255, 255, 255));
    EXPECT_EQ(window.ToolMode, reception::NoTool);
    // It stays armed in the next opening.
    handOver(scan);
    // Arming outlives the window: the next one undoes at once, with no move made in it.
    TForm10 next;
    next.Image100->Picture().image().setPixel(3, 3, qRgb(9, 9, 9));
    next.SpeedButton107Click();
    EXPECT_EQ(pixelOf(next, 3, 3), qRgb(255, 255, 255));
}

TEST_F(Reception, ReferenceColourFollowsThePointerUntilTheRelease)
{
    handOver(filled(2000, 3000, qRgb(255, 255, 255)));
    TForm10 window;
    window.Image100->Picture().image().setPixel(10, 10, qRgb(200, 0, 0));
    window.Image100->Picture().image().setPixel(20, 20, qRgb(0, 200, 0));
    // The picker samples the pixel under each move, takes the last colour at the release and then
    // leaves the tool. Later moves do not change the reference.
    window.SpeedButton2Click();
    window.Image100MouseMove(10, 10);
    EXPECT_EQ(reception::memory().ReferenceColour, fromQColor(QColor(200, 0, 0)));
    window.Image100MouseUp(20, 20);
    EXPECT_EQ(reception::memory().ReferenceColour, fromQColor(QColor(0, 200, 0)));
    EXPECT_EQ(window.ToolMode, reception::NoTool);
    window.Image100MouseMove(10, 10);
    EXPECT_EQ(reception::memory().ReferenceColour, fromQColor(QColor(0, 200, 0)));
}

TEST_F(Reception, CorrectionOffGivesThe470x650PageAndOnBringsTheCorrectedPictureBack)
{
    handOver(filled(2000, 3000, qRgb(255, 255, 255)));
    TForm10 window;
    window.Image100->Picture().image().setPixel(30, 30, qRgb(5, 5, 5));
    // Turning the correction off switches both the page and the picture to 470 x 650.
    window.CheckBox1->setChecked(false);
    window.CheckBox1Click();
    EXPECT_EQ(page(), QSize(470, 650));
    EXPECT_EQ(window.Image100->Picture().Width(), 470);
    // Turning it on again gives 440 x 660 with the edit at (30, 30) kept. The corrected picture is
    // brought back, not rebuilt from the handed-over scan, which was white there.
    window.CheckBox1->setChecked(true);
    window.CheckBox1Click();
    EXPECT_EQ(pixelOf(window, 30, 30), qRgb(5, 5, 5));
    EXPECT_EQ(window.Image100->Picture().Width(), 440);
}
