// The views pane's oblique views (45 degrees, -45 degrees, both side by
// side, the combination of three) and the return to their source page, and
// the basic drawing pane: the colour eraser, the keep, the rulers and the
// darkening.
#include "shell/TForm1.h"

#include "canvas/tool_codes.h"
#include "effects/effect_state.h"
#include "effects/views.h"
#include "effects/volume_texts.h"
#include "memos/memo_state.h"
#include "platform/progress_steps.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>

#include <algorithm>

using namespace volume_text;

namespace {

// The page the views are built from: until a command renews the source
// page, the page shown.
TImage* viewSource(TImage* source, TImage* page)
{
    // An empty source picture yields the page shown, so the first build after start works from the
    // current page.
    return source->Picture().Empty() ? page : source;
}

} // namespace

// Created on the first call as a zero-sized transparent work image. Later calls return that same
// image, so its picture stays between commands.
TImage* TForm1::TransparentPage()
{
    if (!TransparentPageImage) {
        TransparentPageImage = NewWorkImage(0, 0, false);
        TransparentPageImage->setTransparent(true);
    }
    return TransparentPageImage;
}

void TForm1::TakeViewPicture(TImage*& image, const QImage& picture, bool transparent)
{
    // The image is resized to the picture first. The transparency flag is then set on both the
    // picture and the image.
    RecreateWorkImage(image, picture.width(), picture.height());
    image->Picture() = TBitmap(picture);
    image->Picture().Transparent = transparent;
    image->setTransparent(transparent);
}

void TForm1::OfferViewsPaneUndo()
{
    SpeedButton110->setEnabled(true);
    SpeedButton116->setEnabled(true);
    SpeedButton109->setEnabled(false);
    SpeedButton117->setEnabled(false);
}

// The page goes into UndoImage before any build touches it.
void TForm1::BeginViewConstruction(int progressMaximum)
{
    copyPicture(UndoImage, Image1);
    markProjectModified();
    OfferViewsPaneUndo();
    Label184->setText(translations::Message("effects.view.building"));
    Label184->show();
    setTextColour(Label189, clMenuHighlight);
    Label189->show();
    // A negative maximum becomes 0, giving an empty bar rather than an inverted range.
    ProgressBar3->setRange(0, std::max(progressMaximum, 0));
    ProgressBar3->setValue(0);
    ProgressBar3->show();
    // The build that follows runs in this same call, so these widgets are painted now.
    for (QWidget* w : std::initializer_list<QWidget*>{Label184, Label189, ProgressBar3})
        w->repaint();
    copyPicture(SelectionImage, viewSource(TransparentPage(), Image1));
    // MinX starts at 550 and MaxX at 0, so columnPlaces can widen them. This reset must come
    // before any build, since builds only widen the extent.
    startViewColumns(Canvas.ViewBuildExtent);
}

void TForm1::EndViewConstruction()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label184, Label189, ProgressBar3})
        w->hide();
}

// Right uses the anchor already moved by the line before. For example, anchor.X 100, MinX 150 and
// MaxX 800 give Left 342, a new anchor.X of 100 and Right 992. Bottom falls back to Top when
// ScratchBitmap is null.
void TForm1::FrameBuiltView(const ViewExtent& extent)
{
    PlacedItemFrame& frame = Canvas.PlacedItemRect;
    TPoint& anchor = Canvas.ShapeAnchor;
    frame.Left = anchor.X + extent.MinX + 92;
    anchor.X = anchor.X + extent.MinX - 150;
    frame.Right = anchor.X + extent.MaxX + 92;
    frame.Top = anchor.Y;
    frame.Bottom = anchor.Y + (ScratchBitmap ? ScratchBitmap->Height() : 0);
    anchor.Y = anchor.Y - 150;
}

void TForm1::FinishViewConstruction()
{
    // The view is framed on the window, not dragged.
    Canvas.GatherFrameDragging = false;
    Canvas.FrameCrossShown = false;
    // The window's tick draws the frame while it is shown.
    Canvas.FormFrameShown = true;
    selectTool(tool::ViewConstructionDone);
    // The view is memorised.
    SpeedButton152Click();
}

void TForm1::BuildSingleView(ObliqueView view)
{
    const QSize page(Image1->Picture().Width(), Image1->Picture().Height());
    // One progress step comes per source row, H - 5 in all, under a maximum of H.
    BeginViewConstruction(page.height());
    QImage built;
    {
        // The block limits the progress object's life to the build.
        ProgressSteps progress(ProgressBar3);
        built = buildObliqueView(SelectionImage->Picture().image(), page, view, Canvas.ViewBuildExtent,
                                 [&progress] { progress.step(); });
    }
    const bool transparent = view == ObliqueView::Left;
    TakeViewPicture(BuiltViewImage, built, transparent);
    EndViewConstruction();
    copyPicture(SelectionImage, BuiltViewImage);
    // Only the 45 degree view carries its transparency over to SelectionImage.
    if (transparent) {
        SelectionImage->Picture().Transparent = true;
        SelectionImage->setTransparent(true);
    }
    FrameBuiltView(Canvas.ViewBuildExtent);
    // The page shows the built view from here, and SelectionImage holds it for the paste.
    Image1->Picture() = SelectionImage->Picture();
    Image1->Refresh();
}

void TForm1::sSpeedButton10Click()
{
    BuildSingleView(ObliqueView::Left);
    // The 45 degree view is pasted with its white left out.
    Memos.PasteTransparent = true;
    FinishViewConstruction();
}

void TForm1::sSpeedButton9301Click()
{
    BuildSingleView(ObliqueView::Right);
    FinishViewConstruction();
}

void TForm1::sSpeedButton95Click()
{
    const QSize page(Image1->Picture().Width(), Image1->Picture().Height());
    // Two builds report about 2 × (H - 5) steps.
    BeginViewConstruction(2 * page.height());
    {
        ProgressSteps progress(ProgressBar3);
        auto step = [&progress] { progress.step(); };
        const QImage& source = SelectionImage->Picture().image();
        TakeViewPicture(BuiltViewImage,
                        buildObliqueView(source, page, ObliqueView::Left, Canvas.ViewBuildExtent, step), true);
        TakeViewPicture(SecondViewImage,
                        buildObliqueView(source, page, ObliqueView::Right, Canvas.ViewBuildExtent, step), true);
    }
    EndViewConstruction();
    // The two views side by side on the page, their white left out.
    TCanvas& canvas = Image1->Canvas();
    canvas.Draw(0, 0, BuiltViewImage->Picture());
    // The -45 degree view is drawn second, so where the two views overlap from W / 2 it lies on
    // top.
    canvas.Draw(page.width() / 2, 0, SecondViewImage->Picture());
    Image1->Refresh();
    FinishViewConstruction();
}

void TForm1::sSpeedButton103Click()
{
    const QSize page(Image1->Picture().Width(), Image1->Picture().Height());
    // Steps come from the -45 degree plotting, H - 5 of them, plus one per drawing column from 5
    // on.
    BeginViewConstruction(2 * page.height());
    const QImage source = SelectionImage->Picture().image();
    QImage combined;
    {
        ProgressSteps progress(ProgressBar3);
        combined = buildCombinedViews(source, page, QSize(Canvas.DrawingWidth, Canvas.DrawingHeight),
                                      [&progress] { progress.step(); });
    }
    TakeViewPicture(CombinedViewImage, combined, false);
    copyPicture(SelectionImage, CombinedViewImage);
    // The combined picture covers the page from its origin, so it is placed at (0, 0).
    Canvas.PlacedItemRect.Left = 0;
    Canvas.PlacedItemRect.Top = 0;
    Image1->Picture() = CombinedViewImage->Picture();
    Image1->Refresh();
    EndViewConstruction();
    FinishViewConstruction();
}

void TForm1::sSpeedButton96Click()
{
    markProjectModified();
    // With no stored picture the page stays as it is. Undo and restore are still offered.
    if (TransparentPageImage && !TransparentPageImage->Picture().Empty()) {
        Image1->Picture() = TransparentPageImage->Picture();
        Image1->Refresh();
    }
    OfferViewsPaneUndo();
    Canvas.RestoreAvailable = true;
    selectTool(tool::ViewConstructionDone);
}

void TForm1::sSpeedButton116Click()
{
    PrepareColourToolPage();
    SetDrawingCursor(cursor_id::PaintPot);
    selectTool(tool::ColourPick);
    Canvas.ToolSubMode = sub_mode::ColourEraser;
}

// The page becomes the undo, redo and clean copy at once. The clean copy is the base the darkening
// slider works from.
void TForm1::sSpeedButton123Click()
{
    copyPicture(UndoImage, Image1);
    copyPicture(CleanCopyImage, Image1);
    copyPicture(RedoImage, Image1);
}

void TForm1::sSpeedButton118Click()
{
    sSpeedButton31_barreClick();
}

// Each change darkens the kept clean copy, not the current page, so moves do not add up. A clean
// byte of 200 gives 170 at value 30. Moving back to 10 then gives 190, not 160.
void TForm1::LuminositeChange()
{
    // Before any keep there is nothing to darken, and the page is left untouched.
    if (!CleanCopyImage)
        return;
    const QImage darker = darkenPage(CleanCopyImage->Picture().image(), Image1->size(), Luminosite->value(),
                                     QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));
    Image1->Canvas().Draw(0, 0, TBitmap(darker));
    Image1->Canvas().Brush.SetColor(clWhite);
    Image1->Refresh();
}
