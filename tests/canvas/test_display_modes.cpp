// The two display modes ("Mode Menu", "Mode Menu/Images") change the view
// only: the page keeps every pixel and its size, and a stroke anywhere on
// the page is drawn and seen, in the French and the English menus.
#include "drawing_fixture.h"

#include "shell/shell_state.h"
#include "support/painted_regions.h"

#include <QAction>
#include <QScrollArea>
#include <QTest>

#include <functional>

using qztest::DrawingTest;

namespace {

class DisplayModes : public DrawingTest {
protected:
    // The colour the drawing area shows at page point `p` of Image1.
    QRgb shownAt(QPoint p) const
    {
        QWidget* area = form->ScrollBox5->widget();
        const QPoint at = image->mapTo(area, p);
        return area->grab(QRect(at, QSize(1, 1))).toImage().pixel(0, 0) & 0xFFFFFFu;
    }
};

} // namespace

TEST_F(DisplayModes, SwitchKeepsEveryPixelAndThePageSizeAndLowStrokesStaySeen)
{
    struct Case {
        const char* language;
        void (TForm1::*languageCommand)();
        qz::FormControl<QAction> TForm1::*menuMode;
        qz::FormControl<QAction> TForm1::*menuImagesMode;
    };
    const Case cases[] = {
        {"French", &TForm1::Francais1Click, &TForm1::ModeMenu1, &TForm1::ModeMenuImages1},
        {"English", &TForm1::Anglais1Click, &TForm1::MenuItem30, &TForm1::MenuItem29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Through std::invoke: GCC 12's vptr check miscompiles (form->*command)()
        // when `form` is a member of the fixture.
        std::invoke(c.languageCommand, form);
        blankPage();
        chooseColour(clBlack);
        form->Diamtre2mm1Click();
        stroke({{100, 300}, {300, 300}});   // above the old 650-pixel line
        stroke({{100, 900}, {300, 900}});   // below it
        stroke({{100, 1150}, {300, 1150}}); // near the foot of the page
        ASSERT_EQ(pixel(200, 900), clBlack);
        const QImage page = image->Picture().image().copy();
        const QImage fullSize = form->FullSizeImage->Picture().image().copy();
        const QSize pageSize(Canvas.DrawingWidth, Canvas.DrawingHeight);

        (form->*c.menuMode)->trigger();
        (form->*c.menuImagesMode)->trigger();
        EXPECT_TRUE((form->*c.menuImagesMode)->isChecked());

        EXPECT_EQ(image->Picture().image(), page);
        EXPECT_EQ(form->FullSizeImage->Picture().image(), fullSize);
        EXPECT_EQ(image->Picture().image().size(), pageSize);
        EXPECT_EQ(image->size(), pageSize);
        EXPECT_EQ(form->Image_mannnequin->size(), pageSize);
        // The strokes stay on screen, the low ones included.
        for (int y : {300, 900, 1150})
            EXPECT_EQ(shownAt(QPoint(200, y)), 0u) << y;

        // A new stroke below the old line is drawn and shown.
        stroke({{400, 1000}, {600, 1000}});
        EXPECT_EQ(pixel(500, 1000), clBlack);
        EXPECT_EQ(shownAt(QPoint(500, 1000)), 0u);
        EXPECT_EQ(pixelOf(form->FullSizeImage, 500, 1000), clBlack);
        // Back to the other mode: nothing changes either.
        const QImage drawn = image->Picture().image().copy();
        (form->*c.menuMode)->trigger();
        EXPECT_EQ(image->Picture().image(), drawn);
        EXPECT_EQ(image->size(), pageSize);
    }
}

// The window as it is on the screen: the mannequin layer shows through a
// transparent page, never through an opaque one, and the window paints
// again what a page made transparent uncovers.
TEST_F(DisplayModes, TheMannequinLayerShowsOnScreenOnlyThroughATransparentPage)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    blankPage();
    TCanvas& mannequin = form->Image_mannnequin->Canvas();
    mannequin.Brush.SetColor(clRed);
    mannequin.FillRect(Rect(40, 40, 80, 80));
    form->Image_mannnequin->Refresh();
    auto onScreen = [this](QPoint p) {
        return qztest::shownOnScreen(form).pixel(image->mapTo(form, p)) & 0xFFFFFFu;
    };
    EXPECT_EQ(onScreen({60, 60}), 0xFFFFFFu);
    image->setTransparent(true);
    image->update();
    EXPECT_EQ(onScreen({60, 60}), 0xFF0000u);
    image->setTransparent(false);
    EXPECT_EQ(onScreen({60, 60}), 0xFFFFFFu);
    // Made transparent through its picture and shown with a bare update.
    image->Picture().Transparent = true;
    image->update();
    EXPECT_EQ(onScreen({60, 60}), 0xFF0000u);
}
