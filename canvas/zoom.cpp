// Zoom and view: the four zoom levels of the drawing, the zoom bar and
// buttons, and the switch of automatic scrolling.
#include "shell/TForm1.h"

#include "canvas/auto_scroll_hints.h"
#include "canvas/canvas_state.h"
#include "canvas/freehand.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"
#include "translations/language_tables.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Runs `onPress` and `onRelease` around a mouse press on a track bar.
class TrackBarMouseFilter : public QObject {
public:
    TrackBarMouseFilter(QObject* parent, std::function<void()> onPress, std::function<void()> onRelease)
        : QObject(parent), onPress_(std::move(onPress)), onRelease_(std::move(onRelease))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            onPress_();
        else if (event->type() == QEvent::MouseButtonRelease) {
            // The bar takes its new position first.
            const bool handled = watched->event(event);
            onRelease_();
            return handled;
        }
        return false;
    }

private:
    std::function<void()> onPress_;
    std::function<void()> onRelease_;
};

void resizeLayer(TImage* image, int w, int h)
{
    if (!image)
        return;
    image->resize(w, h);
    image->Picture().SetSize(w, h);
}

// Gives `layer` the picture `picture`, keeping the layer's transparency mark.
void replacePicture(TImage* layer, const TBitmap& picture)
{
    TBitmap& own = layer->Picture();
    const bool transparent = own.Transparent;
    own = picture;
    own.Transparent = transparent;
}

// `layer` gives its pixels back, keeping its transparency mark: a layer
// about to take a picture of another size lets the new one reuse the
// memory of the old.
void releasePixels(TImage* layer)
{
    TBitmap& own = layer->Picture();
    const bool transparent = own.Transparent;
    own = TBitmap();
    own.Transparent = transparent;
}

// True when stretching `source` over the whole of `layer` sets every pixel
// whatever was there before: an opaque source copied plainly.
bool stretchCoversAll(TImage* layer, const TBitmap& source)
{
    return !source.Empty() && !source.Transparent && layer->Canvas().CopyMode == cmSrcCopy;
}

// `layer` becomes a w x h picture, white, with `source` stretched over it.
// The stretch is the only pass over the pixels when it covers them all, and
// none at all when it is a plain copy.
void stretchOntoFreshLayer(TImage* layer, const TBitmap& source, int w, int h)
{
    const bool coversAll = stretchCoversAll(layer, source);
    releasePixels(layer);
    // At the source's own size the stretch is a copy: the layer shares the
    // source's pixels until one of the two is drawn on.
    if (coversAll && source.Width() == w && source.Height() == h) {
        layer->Picture() = TBitmap(source.image());
        return;
    }
    layer->Picture() = coversAll ? TBitmap(platform::newPicture(w, h)) : TBitmap(w, h);
    layer->Canvas().StretchDraw(Rect(0, 0, w, h), source);
}

} // namespace

void TForm1::ConnectZoom()
{
    for (TTrackBar* bar : {sTrackBar9, sTrackBar1}) {
        const QSignalBlocker quiet(bar);   // setting the range is no zoom command
        bar->setRange(1, 4);
        bar->setPageStep(1);
        bar->setTickInterval(1);
        bar->setTickPosition(QSlider::TicksBelow);
        bar->setPosition(1);
        // The bar's mouse release has no signal: an event filter reports it.
        bar->installEventFilter(new TrackBarMouseFilter(
            bar, [this] { for (TTrackBar* b : {sTrackBar9, sTrackBar1}) b->setMaximum(ZoomLevelLimit()); },
            [this] { sTrackBar9MouseUp(); }));
    }
    Label242->setText(QStringLiteral("1"));
    Label243->setText(QStringLiteral("/ 4"));
}

int TForm1::ZoomLevelLimit() const
{
    return canvas::MaxZoomLevelFor(Canvas.DrawingWidth, Canvas.DrawingHeight);
}

// ---------------------------------------------------------------------------
// Layout

void TForm1::ZoomRelayout(const ZoomLayout& layout)
{
    const int w = Canvas.DrawingWidth * Canvas.ZoomFactor;
    const int h = Canvas.DrawingHeight * Canvas.ZoomFactor;
    // The undo and redo copies (below). An undo copy stretched from the page
    // the drawing is stretched from is the drawing's picture itself, shared
    // until one of them changes: it gives back the picture it holds before
    // the drawing's new one is made, so that their memory serves it.
    const bool undoIsDrawing = layout.resizeUndoRedo && layout.stretchOntoUndo && UndoImage && FullSizeImage
                               && stretchCoversAll(Image1, FullSizeImage->Picture())
                               && stretchCoversAll(UndoImage, FullSizeImage->Picture());
    if (undoIsDrawing)
        releasePixels(UndoImage);
    // The drawing: a new picture of the zoomed size, the page stretched from
    // its 1:1 copy (white without one).
    Image1->resize(w, h);
    if (FullSizeImage)
        stretchOntoFreshLayer(Image1, FullSizeImage->Picture(), w, h);
    else
        Image1->Picture() = TBitmap(w, h);
    // The mannequin layer: filled with white over at least its whole size,
    // the mannequin figure over it.
    Image_mannnequin->resize(w, h);
    TCanvas& mannequin = Image_mannnequin->Canvas();
    mannequin.Brush.SetStyle(bsSolid);
    mannequin.Brush.SetColor(clWhite);
    const bool underlay = layout.underlay && SpeedButton120->isEnabled() && MannequinUnderlayImage;
    if (mannequin.Brush.Bitmap()) {
        // A pattern brush fills with its pattern.
        Image_mannnequin->Picture().SetSize(w, h);
        mannequin.FillRect(Rect(0, 0, layout.mannequinFillScale * w, layout.mannequinFillScale * h));
        if (underlay)
            mannequin.StretchDraw(Rect(0, 0, w, h), MannequinUnderlayImage->Picture());
    } else if (underlay) {
        const bool transparent = Image_mannnequin->Picture().Transparent;
        stretchOntoFreshLayer(Image_mannnequin, MannequinUnderlayImage->Picture(), w, h);
        Image_mannnequin->Picture().Transparent = transparent;
    } else {
        replacePicture(Image_mannnequin, TBitmap(w, h));
    }
    if (undoIsDrawing) {
        UndoImage->resize(w, h);
        replacePicture(UndoImage, Image1->Picture());
    } else {
        if (layout.resizeUndoRedo)
            resizeLayer(UndoImage, w, h);
        if (layout.stretchOntoUndo && UndoImage && FullSizeImage)
            UndoImage->Canvas().StretchDraw(Rect(0, 0, w, h), FullSizeImage->Picture());
    }
    if (layout.resizeUndoRedo)
        resizeLayer(RedoImage, w, h);
    if (QWidget* contents = ScrollBox5->widget())
        contents->resize(contents->childrenRect().bottomRight().x() + 1,
                         contents->childrenRect().bottomRight().y() + 1);
    Image1->Refresh();
    Image_mannnequin->Refresh();
}

void TForm1::EndShownMarquee()
{
    if (!Canvas.MarqueeShown)
        return;
    Canvas.MarqueeShown = false;
    if (CleanCopyImage) {
        Image1->Picture() = CleanCopyImage->Picture();
        Image1->Refresh();
    }
    Canvas.MarqueeRect = TRect{};
}

void TForm1::ZoomDownToolState()
{
    selectTool(tool::ViewHand);
    SetDrawingCursor(platform::crHandPoint);
    for (TSpeedButton* b : {SpeedButton18, SpeedButton50, SpeedButton125})
        b->setEnabled(true);
    for (TSpeedButton* b : {SpeedButton114, SpeedButton49, SpeedButton124})
        b->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The zoom operations

void TForm1::Loupe_Normale()
{
    // Automatic scrolling ends up off.
    Canvas.AutoScrollEnabled = true;
    SpeedButton6900Click();
    // The lesson panel, a shown marquee, the symmetry target and the grid
    // go away.
    sPanel16->hide();
    EndShownMarquee();
    if (Canvas.SymmetryTargetShown)
        SpeedButton157Click();
    if (Canvas.GridShown)
        SpeedButton154Click();
    // No automatic memo while zoomed.
    if (CheckBox7->isChecked()) {
        translations::ShowKeyedBox("canvas.zoom_stops_auto_memo");
        CheckBox7->setChecked(false);
    }
    // Leaving 1:1: the page as last edited becomes the source of the views.
    if (Canvas.ZoomFactor == 1 && FullSizeImage)
        FullSizeImage->Picture() = Image1->Picture();

    const int limit = ZoomLevelLimit();
    for (TTrackBar* b : {sTrackBar9, sTrackBar1})
        b->setMaximum(limit);
    Canvas.ZoomFactor = std::clamp(sTrackBar9->Position(), 1, limit);
    sTrackBar1->setPosition(Canvas.ZoomFactor);
    Canvas.PenWidth += 1;
    ZoomRelayout({true, 2, true, true});
}

void TForm1::ResetZoom()
{
    if (Canvas.ZoomFactor <= 1)
        return;
    Canvas.ZoomFactor = 1;
    ZoomRelayout({false, 1, false, false});
    if (FullSizeImage)
        FullSizeImage->Picture() = Image1->Picture();
}

void TForm1::SpeedButton84Click()
{
    EndShownMarquee();
    if (Canvas.ZoomFactor == 1)
        return;
    Canvas.ZoomFactor = 1;
    Canvas.PenWidth = 1;
    ZoomRelayout({true, 1, true, false});
    ZoomDownToolState();
    Canvas.ZoomedWidth = Canvas.DrawingWidth;
    Canvas.ZoomedHeight = Canvas.DrawingHeight;
    DrawRulerScales();
}

void TForm1::SpeedButton39Click()
{
    EndShownMarquee();
    if (Canvas.ZoomFactor == 1)
        return;
    Canvas.ZoomFactor -= 1;
    sTrackBar1->setPosition(Canvas.ZoomFactor);
    Canvas.PenWidth -= 1;
    ZoomRelayout({true, 1, true, false});
    ZoomDownToolState();
    DrawRulerScales();
    Canvas.ZoomedWidth = Canvas.DrawingWidth * Canvas.ZoomFactor;
    Canvas.ZoomedHeight = Canvas.DrawingHeight * Canvas.ZoomFactor;
    if (Canvas.CmGridShown)
        DrawCmGrid();
}

// ---------------------------------------------------------------------------
// Zoom bar and buttons

void TForm1::sTrackBar9Change()
{
    Label242->setText(QString::number(sTrackBar9->Position()));
    selectTool(tool::None);
}

void TForm1::sTrackBar9MouseUp()
{
    if (sTrackBar9->Position() == 1) {
        ScrollBox5->horizontalScrollBar()->setValue(0);
        ScrollBox5->verticalScrollBar()->setValue(0);
    }
    Canvas.PenWidth = 2 * sTrackBar9->Position();
    Image1->Canvas().Pen.Width = Canvas.PenWidth;
    if (FullSizeImage)
        FullSizeImage->Canvas().Pen.Width = Canvas.PenWidth;
    Loupe_Normale();
    if (sPanel82->isVisible() && Effects.TraceUnsaved)
        sSpeedButton130Click();
}

void TForm1::StepZoom(int delta)
{
    const bool restartTrace = sPanel82->isVisible() && Effects.TraceUnsaved;
    if (restartTrace)
        sSpeedButton130Click();
    const int limit = ZoomLevelLimit();
    for (TTrackBar* b : {sTrackBar9, sTrackBar1})
        b->setMaximum(limit);
    const int position = sTrackBar9->Position();
    const bool canMove = delta > 0 ? position <= 3 && position < limit : position >= 2;
    if (!canMove)
        return;
    sTrackBar9->setPosition(position + delta);
    Loupe_Normale();
    if (sPanel82->isVisible() && Effects.TraceUnsaved)
        sSpeedButton130Click();
}

void TForm1::sSpeedButton126_zoomplusClick() { StepZoom(+1); }
void TForm1::sSpeedButton129zoommoinsClick() { StepZoom(-1); }

// ---------------------------------------------------------------------------
// Automatic scrolling switch

void TForm1::SpeedButton6900Click()
{
    platform::setCurrentFolder(QString::fromLocal8Bit(Shell.InstallFolder));
    if (Canvas.ZoomFactor > 1 && !Canvas.AutoScrollEnabled)
        return;
    const bool switchOn = !Canvas.AutoScrollEnabled;
    const QString glyphFile =
        platform::findCaseInsensitive(switchOn ? QStringLiteral("scrolling1.bmp") : QStringLiteral("scrolling.bmp"));
    if (QFileInfo(glyphFile).isFile()) {
        const QImage glyph(glyphFile);
        // The buttons' pane may not be built yet: they take the glyph when it is.
        if (!glyph.isNull())
            whenFormWired(FormId::sPanel70, [this, glyph] {
                for (TSpeedButton* b : {SpeedButton6900, SpeedButton210, SpeedButton141})
                    b->setGlyph(TBitmap(glyph));
            });
    }
    Canvas.AutoScrollEnabled = switchOn;
    canvas::showAutoScrollHints(*this);
}

void canvas::showAutoScrollHints(TForm1& form)
{
    form.whenFormWired(TForm1::FormId::sPanel70, [&form] {
        const QString hint =
            translations::Message(Canvas.AutoScrollEnabled ? "canvas.auto_scroll_on" : "canvas.auto_scroll_off");
        for (TSpeedButton* b : {form.SpeedButton6900.get(), form.SpeedButton210.get(), form.SpeedButton141.get()})
            b->setToolTip(hint);
    });
}
