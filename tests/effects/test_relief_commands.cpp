// The relief effect and the views in the main window, headless, with
// scripted boxes: "RELIEF 1" and its renders again, the refusal of a band
// without its vertical bars, the marquee band, the oblique views and the
// darkening of the basic drawing pane.
#include "effects/effect_state.h"
#include "memos/memo_state.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/main_window_fixture.h"
#include "support/painted_regions.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>

#include <functional>

using qztest::ScriptedBoxes;
using translations::Language;

namespace {

class ReliefCommands : public qztest::MainWindowTest {
protected:
    // A garment: a black outlined box with a red inside, rows 300 to 500.
    TForm1* open()
    {
        TForm1* form = build();
        form->show();
        TCanvas& page = form->Image1->Canvas();
        for (int y = 300; y <= 500; ++y)
            for (int x = 200; x <= 400; ++x)
                page.Pixels(x, y) = (x == 200 || x == 400 || y == 300 || y == 500) ? clBlack : clRed;
        form->Image1->Refresh();
        return form;
    }

    // The band of the whole garment, without ruler bars.
    static void bandWithoutBars()
    {
        Canvas.RulerBarIndex = 0;
        Canvas.ScanRange = ScanBand{290, 510, 0, Canvas.DrawingWidth};
    }

    static QImage page(TForm1* form) { return form->Image1->Picture().image().copy(); }
};

} // namespace

TEST_F(ReliefCommands, AFullPassScansOnceAndEnablesItsControls)
{
    TForm1* form = open();
    bandWithoutBars();
    form->sScrollBar2->setValue(10);
    form->sScrollBar3->setValue(9);
    EXPECT_EQ(form->Label203->text(), "10");
    EXPECT_EQ(form->Label205->text(), "9");
    EXPECT_FALSE(form->SpeedButton180->isEnabled());
    const QImage before = page(form);

    form->sSpeedButton127Click();
    EXPECT_TRUE(Effects.ReliefScanDone);
    EXPECT_EQ(Effects.RowLeft[400], 200);
    EXPECT_EQ(Effects.RowRight[400], 400);
    EXPECT_EQ(Effects.SampleCount, 2 * (500 - 300 + 1)); // one bound a garment row on each side
    EXPECT_TRUE(Projects.ProjectModified);
    for (QWidget* w : std::initializer_list<QWidget*>{form->sScrollBar2, form->sScrollBar3, form->SpeedButton180})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(form->ProgressBar6->isVisible());
    const QImage relief = page(form);
    EXPECT_NE(relief, before);
    EXPECT_EQ(form->Image10->Picture().image(), relief);
    EXPECT_EQ(form->UndoImage->Picture().image(), before);
    EXPECT_EQ(form->CleanCopyImage->Picture().image(), before);
    // Outside the rows with bounds the page is white.
    EXPECT_EQ(relief.pixel(100, 100), qRgb(255, 255, 255));

    // A second pass reuses the bounds: a page changed since scans nothing.
    const int samples = Effects.SampleCount;
    form->sSpeedButton127Click();
    EXPECT_EQ(Effects.SampleCount, samples);
    // The button beside it scans again.
    copyPicture(form->Image1, form->CleanCopyImage);
    form->SpeedButton180Click();
    EXPECT_GT(Effects.SampleCount, samples);
}

TEST_F(ReliefCommands, TheScrollBarsRenderAgainFromTheCleanCopy)
{
    TForm1* form = open();
    bandWithoutBars();
    form->sScrollBar2->setValue(10);
    form->sSpeedButton127Click();
    const QImage full = page(form);

    // "Vers la Gauche" at 0 moves to 1 first.
    form->sScrollBar3MouseUp();
    EXPECT_EQ(form->sScrollBar3->value(), 1);
    EXPECT_EQ(form->Label205->text(), "1");
    const QImage leftward = page(form);
    EXPECT_NE(leftward, full);

    // Both radios render as "Haut et Bas" does, from the same clean copy.
    form->sScrollBar2MouseUp();
    const QImage upDown = page(form);
    form->sRadioButton9->setChecked(true);
    form->sRadioButton9Click();
    EXPECT_EQ(page(form), upDown); // "Effacer" counts only with ruler bars
    EXPECT_TRUE(Effects.ReliefScanDone);
}

// Each bar of the views pane has its caption above it and its position
// followed by its range on its right; the page history's position and count
// stand beside the history up-down, on either side of "/".
TEST_F(ReliefCommands, TheBarsAndThePageHistoryShowTheirNumbersWithTheirCaptions)
{
    TForm1* form = open();
    form->sSpeedButton9300Click();
    ASSERT_TRUE(form->sPanel70->isVisible());
    form->sScrollBar2->setValue(7);
    form->sScrollBar3->setValue(4);
    struct Bar {
        QScrollBar* bar;
        QLabel* caption;
        QLabel* position;
        QLabel* range;
        const char* french;
        const char* english;
        const char* shown;
        const char* of;
    };
    const Bar bars[] = {{form->sScrollBar2, form->Label2031, form->Label203, form->Label204, "Haut et Bas",
                         "Up and Down", "7", "/10"},
                        {form->sScrollBar3, form->Label2051, form->Label205, form->Label206, "Vers la Gauche",
                         "To the Left", "4", "/9"}};
    const auto sameRowRightOf = [](const QWidget* left, const QWidget* right) {
        return right->x() >= left->x() + left->width() && right->y() < left->y() + left->height() &&
               left->y() < right->y() + right->height();
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(b.caption->text(), QString::fromUtf8(b.french));
        EXPECT_EQ(b.position->text(), b.shown);
        EXPECT_EQ(b.range->text(), b.of);
        for (const QWidget* w : {static_cast<const QWidget*>(b.caption), static_cast<const QWidget*>(b.position),
                                 static_cast<const QWidget*>(b.range)})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_EQ(b.caption->x(), b.bar->x());
        EXPECT_LE(b.caption->y() + b.caption->height(), b.bar->y());
        EXPECT_GT(b.caption->y() + b.caption->height() + 8, b.bar->y());
        EXPECT_TRUE(sameRowRightOf(b.bar, b.position)) << b.of;
        EXPECT_TRUE(sameRowRightOf(b.position, b.range)) << b.of;
    }
    int count = 0;
    const QStringList faults = qztest::placementFaults(form->sPanel70, form->sPanel70->rect(), {}, &count);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_GE(count, 20);

    // The page history's numbers left the views pane for the history pane.
    EXPECT_EQ(form->Label185->parentWidget(), form->sPanel79);
    EXPECT_EQ(form->Label187->parentWidget(), form->sPanel79);
    EXPECT_EQ(form->Label186->text(), "/");
    EXPECT_TRUE(sameRowRightOf(form->sUpDown4, form->Label185));
    EXPECT_TRUE(sameRowRightOf(form->Label185, form->Label186));
    EXPECT_TRUE(sameRowRightOf(form->Label186, form->Label187));

    form->RunLanguageHandler(Language::English);
    for (const Bar& b : bars) {
        EXPECT_EQ(b.caption->text(), b.english);
        EXPECT_EQ(b.range->text(), b.of);
    }
}

TEST_F(ReliefCommands, TheVolumePaneRefusesABandOfTheTwoDefaultBars)
{
    TForm1* form = open();
    form->sSpeedButton120Click();
    ASSERT_TRUE(form->sPanel82->isVisible());
    ASSERT_EQ(Canvas.RulerBarIndex, 4);
    const QImage before = page(form);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->sSpeedButton127Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, " Message de Couturaline ");
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Pour une bonne utilisation des zones à gonfler,\n")));
    EXPECT_EQ(page(form), before);
    EXPECT_FALSE(form->ProgressBar6->isVisible());
    EXPECT_FALSE(Effects.ReliefScanDone);

    setInterfaceLanguage(Language::English);
    boxes.answer(IDOK);
    form->sScrollBar2MouseUp();
    EXPECT_EQ(boxes.last().title, " Message of Couturaline ");
    EXPECT_TRUE(boxes.last().text.startsWith("For proper use of the areas to be inflated,\n"));
}

// Shown rulers count no bar: without the volume pane the pass renders the
// band the start left (rows 350 to 460) and whitens the rest of the page.
// The views pane's undo gives the drawing back, also when the undo of a
// view had left the pane's buttons towards the restitution.
TEST_F(ReliefCommands, AfterTheRulersAreShownThePassIsUndoneFromTheViewsPane)
{
    TForm1* form = open();
    const QImage drawing = page(form);
    copyPicture(form->TransparentPage(), form->Image1);
    form->sSpeedButton10Click();
    form->SpeedButton116->click();
    ASSERT_EQ(page(form), drawing);
    ASSERT_FALSE(form->SpeedButton116->isEnabled());

    form->sSpeedButton31_barreClick();
    ASSERT_EQ(Canvas.RulerBarIndex, 0);
    ASSERT_FALSE(form->sPanel82->isVisible());
    ASSERT_EQ(Canvas.ScanRange.Top, 350);
    ASSERT_EQ(Canvas.ScanRange.Bottom, 460);
    form->sSpeedButton127Click();
    const QImage relief = page(form);
    EXPECT_EQ(relief.pixel(200, 320), qRgb(255, 255, 255));
    EXPECT_EQ(relief.pixel(300, 480), qRgb(255, 255, 255));
    EXPECT_EQ(form->UndoImage->Picture().image(), drawing);
    EXPECT_TRUE(form->SpeedButton116->isEnabled());
    EXPECT_TRUE(form->SpeedButton110->isEnabled());
    EXPECT_FALSE(form->SpeedButton117->isEnabled());
    EXPECT_FALSE(form->SpeedButton109->isEnabled());

    // A render again from a scroll bar is undone the same way.
    form->SpeedButton116->click();
    EXPECT_EQ(page(form), drawing);
    form->sScrollBar2->setValue(6);
    form->sScrollBar2MouseUp();
    EXPECT_NE(page(form), drawing);
    EXPECT_TRUE(form->SpeedButton116->isEnabled());
    form->SpeedButton116->click();
    EXPECT_EQ(page(form), drawing);
}

TEST_F(ReliefCommands, AMarqueeBandEndsWithTheWholePageAndNoTool)
{
    TForm1* form = open();
    Canvas.ToolCode = tool::RectZone;
    Canvas.MarqueeShown = true;
    Canvas.LastZoneRect = TRect(150, 280, 450, 520);
    form->sSpeedButton127Click();
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_EQ(Canvas.RulerBarIndex, 0);
    EXPECT_EQ(Canvas.ScanRange.Top, 0);
    EXPECT_EQ(Canvas.ScanRange.Bottom, Canvas.DrawingHeight);
    EXPECT_EQ(Canvas.ScanRange.Right, Canvas.DrawingWidth);
    EXPECT_EQ(Effects.RowLeft[400], 200);
    // The marquee band was rendered with bars: the page around it stays.
    EXPECT_EQ(form->Image1->Picture().image().pixel(300, 250), qRgb(255, 255, 255));
}

TEST_F(ReliefCommands, AViewShrinksThePageAndTheUndoPutsItBack)
{
    TForm1* form = open();
    const QImage before = page(form);
    copyPicture(form->TransparentPage(), form->Image1);
    const int memos = form->CheckListBox6->count();
    const TPoint anchor = Canvas.ShapeAnchor;
    form->sSpeedButton10Click();
    EXPECT_EQ(form->Image1->Picture().Width(), before.width() - 10);
    EXPECT_EQ(form->Image1->Picture().Height(), before.height() - 10);
    EXPECT_EQ(Canvas.ToolCode, tool::ViewConstructionDone);
    EXPECT_EQ(Canvas.ViewBuildExtent.MinX, 150);
    // The frame around the view's columns; the memorisation that ends the
    // command ends its display.
    EXPECT_EQ(Canvas.PlacedItemRect.Left, anchor.X + 150 + 92);
    EXPECT_FALSE(Canvas.FormFrameShown);
    // The view is memorised.
    EXPECT_EQ(form->CheckListBox6->count(), memos + 1);
    EXPECT_FALSE(form->ProgressBar3->isVisible());
    EXPECT_EQ(form->Label184->text(), QString::fromUtf8("Construction de la vue"));
    EXPECT_EQ(form->UndoImage->Picture().image(), before);
    form->SpeedButton18Click();
    EXPECT_EQ(page(form), before);

    // The return to the base page and the combination.
    form->sSpeedButton103Click();
    EXPECT_EQ(form->Image1->Picture().Width(), before.width());
    form->sSpeedButton96Click();
    EXPECT_EQ(page(form), before);
    EXPECT_TRUE(Canvas.RestoreAvailable);
}

TEST_F(ReliefCommands, BeforeTheSourcePageIsRenewedTheViewsShowThePageDrawn)
{
    TForm1* form = open();
    ASSERT_TRUE(form->TransparentPage()->Picture().Empty());
    const QImage before = page(form);
    // The return to the base page has nothing to return to.
    form->sSpeedButton96Click();
    EXPECT_EQ(page(form), before);

    auto blackPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFFu) == 0;
        return count;
    };
    form->sSpeedButton10Click();
    EXPECT_GT(blackPixels(page(form)), 100);
    form->SpeedButton18Click();
    EXPECT_EQ(page(form), before);
    form->sSpeedButton103Click();
    EXPECT_GT(blackPixels(page(form)), 400);
}

TEST_F(ReliefCommands, EveryViewEndsTheFrameDragAndOnlyThe45DegreeViewPastesTransparent)
{
    struct Case {
        const char* name;
        void (TForm1::*command)();
        bool pasteTransparent;
    };
    const Case cases[] = {
        {"45", &TForm1::sSpeedButton10Click, true},
        {"-45", &TForm1::sSpeedButton9301Click, false},
        {"both", &TForm1::sSpeedButton95Click, false},
        {"three", &TForm1::sSpeedButton103Click, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1* form = open();
        copyPicture(form->TransparentPage(), form->Image1);
        Canvas.GatherFrameDragging = true;
        Memos.PasteTransparent = false;
        std::invoke(c.command, form);
        EXPECT_EQ(Canvas.ToolCode, tool::ViewConstructionDone);
        EXPECT_FALSE(Canvas.GatherFrameDragging);
        EXPECT_EQ(Memos.PasteTransparent, c.pasteTransparent);
    }
}

// A view replaces the page and memorises it: the work pictures it renews
// leave the rest of the window as it was.
TEST_F(ReliefCommands, AViewPaintsThePageNotTheWholeWindow)
{
    TForm1* form = open();
    copyPicture(form->TransparentPage(), form->Image1);
    form->sSpeedButton10Click();
    QCoreApplication::processEvents();
    form->SpeedButton18Click();
    QCoreApplication::processEvents();
    qztest::PaintedRegions paints;
    form->sSpeedButton10Click();
    QCoreApplication::processEvents();
    EXPECT_GT(paints.area(form->Image1), 0);
    EXPECT_EQ(paints.area(form->MainMenu1.get()), 0);
    EXPECT_EQ(paints.area(form->sStatusBar1.get()), 0);
}

TEST_F(ReliefCommands, TheDarkeningStartsFromTheCleanCopyAndLeavesTheProjectUnmodified)
{
    TForm1* form = open();
    form->sSpeedButton123Click(); // the page is the base
    Projects.ProjectModified = false;
    form->Luminosite->setValue(100);
    const QImage dark = page(form);
    EXPECT_EQ(dark.pixel(300, 400), qRgb(155, 0, 0));
    EXPECT_EQ(dark.pixel(200, 400), qRgb(0, 0, 0));
    EXPECT_EQ(dark.pixel(50, 50), qRgb(255, 255, 255)); // the corner area whitened
    form->Luminosite->setValue(0);
    EXPECT_EQ(page(form).pixel(300, 400), qRgb(255, 0, 0));
    EXPECT_FALSE(Projects.ProjectModified);
}
