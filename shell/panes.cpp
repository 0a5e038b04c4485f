// The frame around the drawing: the common prologue of commands, the left
// pane and its workspace switches, the right pane, the automatic retraction,
// the display modes, the floating picture, the fly-outs, the floating-panel
// drag and the scroll wheels.
#include "shell/TForm1.h"

#include "platform/delay.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "shell/panel_size.h"
#include "translations/keyed_box.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int LeftPaneWidth = 210;
constexpr int RightPaneWidth = 317;
// Pause between two frames of a slide.
constexpr int SlideFrameMs = 5;

// One frame of a slide: shown, then held. A widget that is not on screen
// (the window is still being built) has no frame to show and nobody to wait
// for, so the slide ends at once in the same place.
void slideFrame(QWidget* widget)
{
    if (!widget->isVisible())
        return;
    widget->repaint();
    platform::delay(SlideFrameMs);
}

void moveBy(QWidget* widget, int dx)
{
    widget->move(widget->x() + dx, widget->y());
}

// Whether the style draws `frame`'s frame otherwise when it has the focus:
// the frame drawn small both ways and compared, once for each style and
// kind of frame.
bool frameShowsFocus(QFrame* frame)
{
    struct Look {
        QPointer<QStyle> style;
        int shape;
        int lineWidth;
        int midLineWidth;
        bool showsFocus;
    };
    static std::vector<Look> known;
    QStyle* style = frame->style();
    const int shape = frame->frameStyle();
    for (const Look& look : known)
        if (look.style == style && look.shape == shape && look.lineWidth == frame->lineWidth()
            && look.midLineWidth == frame->midLineWidth())
            return look.showsFocus;

    constexpr int Side = 24;
    QStyleOptionFrame option;
    option.initFrom(frame);
    option.rect = QRect(0, 0, Side, Side);
    option.lineWidth = frame->lineWidth();
    option.midLineWidth = frame->midLineWidth();
    option.frameShape = frame->frameShape();
    if (frame->frameShadow() == QFrame::Sunken)
        option.state |= QStyle::State_Sunken;
    else if (frame->frameShadow() == QFrame::Raised)
        option.state |= QStyle::State_Raised;
    auto drawn = [&](bool focus) {
        QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        option.state.setFlag(QStyle::State_HasFocus, focus);
        QPainter painter(&image);
        style->drawControl(QStyle::CE_ShapedFrame, &option, &painter, frame);
        return image;
    };
    const bool shows = drawn(true) != drawn(false);
    // Styles gone are forgotten.
    std::erase_if(known, [](const Look& look) { return look.style.isNull(); });
    known.push_back({style, shape, frame->lineWidth(), frame->midLineWidth(), shows});
    return shows;
}

} // namespace

// ---------------------------------------------------------------------------
// Common prologue

void TForm1::RunCommonPrologue(unsigned steps)
{
    if (steps & PrologueEffect)
        OfferKeep3DEffect();
    if ((steps & ProloguePageSize) && Canvas.CanvasEnlarged)
        PageSizeRestoreStep();
    if ((steps & PrologueZoom) && !Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    if ((steps & PrologueMarquee) && Canvas.MarqueeShown)
        EndMarquee(Canvas.UnderlayTarget);
    if ((steps & PrologueSymmetry) && Canvas.SymmetryTargetShown)
        SpeedButton157Click();
    if ((steps & PrologueGrid) && Canvas.GridShown)
        SpeedButton154Click();
    if (steps & PrologueText)
        CommitAndRedrawText();
}

void TForm1::EndMarquee(bool onUnderlay)
{
    Canvas.MarqueeShown = false;
    if (CleanCopyImage) {
        TImage* target = onUnderlay ? Image_mannnequin : Image1;
        target->Canvas().Draw(0, 0, CleanCopyImage->Picture());
        target->Refresh();
    }
    Canvas.MarqueeRect = {};
}

// ---------------------------------------------------------------------------
// Left pane and workspace switches

void TForm1::SetPaneWidth(QWidget* pane, int width)
{
    pane->setFixedWidth(width);
}

void TForm1::OpenLeftPaneAnimated()
{
    for (int w = 0; w <= 200; w += 10) {
        SetPaneWidth(sPanel11, w);
        moveBy(Image1, -10);
        moveBy(Image_mannnequin, -10);
        slideFrame(this);
    }
    SetPaneWidth(sPanel11, LeftPaneWidth);
}

void TForm1::ShowWorkspacePane(const PaneSwitch& target)
{
    if (sPanel11->width() == 0)
        OpenLeftPaneAnimated();

    // The panes not built yet take their places when they are.
    using Pane = qz::FormControl<QFrame> TForm1::*;
    const Pane panes[] = {&TForm1::sPanel8,  &TForm1::sPanel81_couleur, &TForm1::sPanel25, &TForm1::sPanel24,
                          &TForm1::sPanel23, &TForm1::sPanel22,         &TForm1::sPanel26, &TForm1::sPanel70,
                          &TForm1::sPanel71, &TForm1::sPanel81,         &TForm1::sPanel82, &TForm1::sPanel69};
    for (Pane pane : panes) {
        if (pane == &TForm1::sPanel69 && target.wideRefit)
            continue;
        whenBuilt(this->*pane, [](QFrame* shown) {
            shown->hide();
            shown->move(0, 0);
        });
    }

    // The volume pane's companion goes with its pane.
    if (target.pane != sPanel82)
        whenBuilt(sPanel86, [](QFrame* companion) { companion->hide(); });

    for (bool& flag : Shell.OpenPaneFlags)
        flag = false;
    if (target.flagIndex >= 0)
        Shell.OpenPaneFlags[target.flagIndex] = true;

    sPanel11->repaint();
    sPanel11->show();

    const int height = sPanel11->height();
    const auto fitHeight = [height](QFrame* pane) { pane->resize(pane->width(), height); };
    for (Pane pane : {&TForm1::sPanel8, &TForm1::sPanel26, &TForm1::sPanel25, &TForm1::sPanel24, &TForm1::sPanel23,
                      &TForm1::sPanel22, &TForm1::sPanel82})
        whenBuilt(this->*pane, fitHeight);
    if (target.wideRefit) {
        for (Pane pane : {&TForm1::sPanel69, &TForm1::sPanel70, &TForm1::sPanel71})
            whenBuilt(this->*pane, fitHeight);
        fitHeight(target.pane);
    }

    // Slide the pane in from the left.
    QFrame* pane = target.pane;
    pane->move(-LeftPaneWidth, 0);
    pane->repaint();
    for (int moved = 0; moved < LeftPaneWidth;) {
        moved += target.slideStep;
        pane->move(-LeftPaneWidth + moved, 0);
        pane->show();
        slideFrame(pane);
    }
    pane->move(0, 0);
}

void TForm1::sSpeedButton52Click()
{
    RunCommonPrologue(PrologueEffect);
    ShowWorkspacePane({sPanel8, 5, 20, false, false});
}

void TForm1::sSpeedButton93001Click()
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    ShowWorkspacePane({sPanel81_couleur, -1, 20, true, true});
}

void TForm1::sSpeedButton49Click()
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    ShowWorkspacePane({sPanel25, 1, 20, true, false});
}

void TForm1::tissusClick()
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    ShowWorkspacePane({sPanel24, 2, 20, true, false});
}

void TForm1::sSpeedButton50Click()
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    ShowWorkspacePane({sPanel23, 3, 20, true, false});
}

void TForm1::sSpeedButton48Click()
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    ShowWorkspacePane({sPanel22, 4, 20, true, false});
    {
        // The refresh below runs once, whether or not the box was checked.
        const QSignalBlocker quiet(CheckBox3);
        CheckBox3->setChecked(true);
    }
    CheckBox3Click();
}

void TForm1::sSpeedButton2800Click()
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    ShowWorkspacePane({sPanel26, 0, 20, true, false});
}

void TForm1::sSpeedButton9300Click()
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    ShowWorkspacePane({sPanel70, 7, 3, true, true});
}

void TForm1::sSpeedButton107Click()
{
    RunCommonPrologue(PrologueEffect);
    ShowWorkspacePane({sPanel71, -1, 20, false, true});
}

void TForm1::sSpeedButton109Click()
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    UndoImage->setPicture(Image1->Picture());
    CleanCopyImage->setPicture(Image1->Picture());
    ShowWorkspacePane({sPanel81, 7, 10, true, true});

    // Look for a drawing on the received page.
    QWidget* const controls[] = {sSpeedButton110, sSpeedButton111, sSpeedButton117, sSpeedButton125,
                                 sSpeedButton112, sSpeedButton115, sSpeedButton116, sSpeedButton123,
                                 sSpeedButton113, sSpeedButton114, sCheckBox6,      Luminosite};
    Label198->show();
    for (QWidget* control : controls)
        control->setEnabled(false);
    if (DetectDrawing() == 0) {
        translations::ShowKeyedBox("shell.no_drawing_detected");
    }
    Label198->hide();
    for (QWidget* control : controls)
        control->setEnabled(true);
}

int TForm1::DetectDrawing()
{
    // Rows 5 to 1164 and columns 5 to 821 (the A4 page less 5 pixels on
    // each side), on a smaller page only the part that lies inside it.
    const QImage& page = Image1->Picture().image();
    const int lastRow = std::min(1164, page.height() - 1);
    const int lastColumn = std::min(821, page.width() - 1);
    int count = 0;
    for (int y = 5; y <= lastRow; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 5; x <= lastColumn; ++x) {
            if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            ++count;
            Canvas.ScanRange.Top = std::min(Canvas.ScanRange.Top, y);
            Canvas.ScanRange.Bottom = std::max(Canvas.ScanRange.Bottom, y);
        }
    }
    return count;
}

void TForm1::sSpeedButton102Click()
{
    Shell.LeftPaneRetractable = !Shell.LeftPaneRetractable;
    Image1->Refresh();
}

// ---------------------------------------------------------------------------
// Right pane and automatic retraction

void TForm1::sSpeedButton026Click()
{
    Panel1->hide();
    Panel1->move(300, 0);
    if (sPanel14->isHidden()) {
        Shell.SavedFloatingLefts[0] = sPanel59->x();
        Shell.SavedFloatingLefts[1] = sPanel15->x();
        Shell.SavedFloatingLefts[2] = sPanel12->x();
        MoveFloatingPanelsBesideRightPane();
        PageControl4->move(1104, PageControl4->y());
        SetPaneWidth(sPanel14, RightPaneWidth);
        sPanel14->show();
    } else {
        QWidget* const panels[] = {sPanel59, sPanel15, sPanel12};
        for (int i = 0; i < 3; ++i)
            if (!StandsBesideThePage(panels[i]))
                panels[i]->move(Shell.SavedFloatingLefts[i], panels[i]->y());
        sPanel14->hide();
    }
    Panel1->repaint();
    Panel1->show();
    Panel1->move(0, Panel1->y());
}

// The pencil colours, brush styles and airbrushes go to their places left of
// the right pane; those that stand beside the page follow the drawing
// area's edge instead.
void TForm1::MoveFloatingPanelsBesideRightPane()
{
    const std::pair<QWidget*, int> places[] = {{sPanel59, 948}, {sPanel15, 1042}, {sPanel12, 1000}};
    for (const auto& [panel, left] : places)
        if (!StandsBesideThePage(panel))
            panel->move(left, panel->y());
}

void TForm1::SpeedButton15Click()
{
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndMarquee(false);
    sSpeedButton93001Click();
}

void TForm1::PaneAutoSlide()
{
    const int x = Shell.CursorScreenPos.X;
    const int y = Shell.CursorScreenPos.Y;
    const int areaWidth = DrawingAreaWidth();
    if (!sPanel14->isHidden() && sPanel14->width() == 0 && x > areaWidth && !Shell.LeftPaneRetractable) {
        MoveFloatingPanelsBesideRightPane();
        PageControl4->move(1070, PageControl4->y());
        SetPaneWidth(sPanel14, RightPaneWidth);
    }
    if (!sPanel14->isHidden() && sPanel14->width() == 0 && x > areaWidth - 350 && Shell.LeftPaneRetractable) {
        PageControl4->move(1070, PageControl4->y());
        SetPaneWidth(sPanel14, RightPaneWidth);
    }
    // The pointer on the bars above the drawing, where the workspace
    // switches are, has not left the pane for the drawing: a switch clicked
    // there shows its pane instead of having it retracted at once.
    const bool overTheBars = y < ScrollBox5->mapToGlobal(QPoint(0, 0)).y();
    if (Shell.LeftPaneRetractable && x > 230 && sPanel11->width() == LeftPaneWidth &&
        y < ScrollBox5->height() - 20 && !overTheBars) {
        ScrollBox5->horizontalScrollBar()->hide();
        moveBy(Image1, LeftPaneWidth);
        moveBy(Image_mannnequin, LeftPaneWidth);
        SetPaneWidth(sPanel11, 0);
        ScrollBox5->horizontalScrollBar()->show();
    }
    if (x < LeftPaneWidth && sPanel11->width() == 0) {
        moveBy(Image1, -LeftPaneWidth);
        moveBy(Image_mannnequin, -LeftPaneWidth);
        SetPaneWidth(sPanel11, LeftPaneWidth);
    }
}

// ---------------------------------------------------------------------------
// Display modes

void TForm1::ModeMenuImages1Click()
{
    for (QAction* entry : {ModeMenuImages1, MenuItem29})
        entry->setChecked(true);
    for (QAction* entry : {ModeMenu1, MenuItem30})
        entry->setChecked(false);
    // The mode shows the project browser beside the page; the page keeps
    // its size and every pixel, so that strokes anywhere on it stay seen.
    Panel1->show();
}

void TForm1::ModeMenu1Click()
{
    for (QAction* entry : {ModeMenu1, MenuItem30})
        entry->setChecked(true);
    for (QAction* entry : {ModeMenuImages1, MenuItem29})
        entry->setChecked(false);
    Panel1->hide();
}

// ---------------------------------------------------------------------------
// Floating picture

void TForm1::CreateFloatingImage()
{
    delete Shell.FloatingImage;
    Shell.FloatingImage = NewWorkImage(470, 650);
    Shell.FloatingImage->setTransparent(true);
    Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    const QString blank = platform::findCaseInsensitive(QStringLiteral("vide.bmp"));
    if (QFileInfo(blank).isFile()) {
        const QImage picture = platform::loadPicture(blank);
        if (!picture.isNull())
            Shell.FloatingImage->setPicture(picture);
    }
    Canvas.PastedDibInfo.Width = 470;
    Canvas.PastedDibInfo.Height = 650;
    Image1->setPicture(Shell.FloatingImage->Picture());
}

void TForm1::SpeedButton196Click()
{
    sPanel86->hide();
}

// ---------------------------------------------------------------------------
// Fly-outs

void TForm1::ShowFlyOut(QFrame* flyOut, int left, int top, int width, int height)
{
    flyOut->setGeometry(left, top, width, height);
    flyOut->raise();
    flyOut->show();
}

// ---------------------------------------------------------------------------
// Floating panels opened by a command

namespace {

// The drawing area's front layer: a window-level widget over the drawing
// area's view whose inner page lies exactly where the drawing area's page
// lies (it follows the scrolling), so a panel moved into it keeps its
// position in the drawing area's coordinates while it stands above the
// panels floating over the whole window. It takes the pointer only where
// such a panel shows.
class DrawingFrontLayer : public QWidget {
public:
    static constexpr const char* Name = "DrawingFrontLayer";

    DrawingFrontLayer(QWidget* parent, QScrollArea* area) : QWidget(parent), area_(area), inner_(new QWidget(this))
    {
        setObjectName(QString::fromLatin1(Name));
        for (QWidget* watched : {static_cast<QWidget*>(area), area->viewport(), area->widget(), inner_})
            watched->installEventFilter(this);
        follow();
    }

    static DrawingFrontLayer* of(QWidget* parent, QScrollArea* area)
    {
        if (auto* layer = parent->findChild<QWidget*>(QString::fromLatin1(Name), Qt::FindDirectChildrenOnly))
            return static_cast<DrawingFrontLayer*>(layer);
        return new DrawingFrontLayer(parent, area);
    }

    QWidget* inner() const { return inner_; }

    // The inner page lies on the drawing area's page and reaches at least
    // to the view's right and bottom edges, so a panel beside a small page
    // is not cut at the page's edge.
    void follow()
    {
        QWidget* const view = area_->viewport();
        setGeometry(QRect(parentWidget()->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), view->size()));
        if (area_->widget()) {
            const QRect page = area_->widget()->geometry();
            inner_->setGeometry(page.x(), page.y(), std::max(page.width(), view->width() - page.x()),
                                std::max(page.height(), view->height() - page.y()));
        }
        updateMask();
    }

    // Moves `panel` (on the inner page) the least needed to stand whole in
    // the view; one larger than the view keeps to its top-left corner.
    void keepWholeInView(QWidget* panel) const
    {
        if (!area_->viewport()->isVisible())
            return;
        keepWholeIn(panel, QRect(-inner_->pos(), size()));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool panel = watched->parent() == inner_;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (panel)
                updateMask();
            else if (watched != inner_)
                follow();
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (panel)
                updateMask();
            break;
        case QEvent::ChildAdded:
            if (watched == inner_) {
                if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                    child->installEventFilter(this);
            }
            break;
        case QEvent::ChildRemoved:
            if (watched == inner_)
                updateMask();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Only the panels that show take the pointer; without one the layer is
    // hidden. A panel outside the view still counts as shown, as it did on
    // the drawing area.
    void updateMask()
    {
        QRegion shown;
        for (QWidget* child : inner_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isHidden())
                shown += child->geometry().translated(inner_->pos());
        if (shown.isEmpty()) {
            hide();
            return;
        }
        setMask(shown);
        show();
    }

    QScrollArea* area_;
    QWidget* inner_;
};

} // namespace

// Panels that live in the drawing area lie under the panels floating over
// the whole window (pencil, colours, motifs...). A command that opens such a
// panel moves it into the drawing area's front layer, where it keeps its
// place in the drawing area as far as it stands whole in the view (else it
// moves the least needed to), and brings it to the front.
void TForm1::ShowPanelInFront(QWidget* panel)
{
    // One that stands beside the page stays there.
    if (StandsBesideThePage(panel)) {
        panel->raise();
        return;
    }
    DrawingFrontLayer* const layer = DrawingFrontLayer::of(centralWidget(), ScrollBox5);
    layer->follow();
    QWidget* const inner = layer->inner();
    if (panel->parentWidget() != inner) {
        const QPoint at = inner->mapFromGlobal(panel->parentWidget()->mapToGlobal(panel->pos()));
        panel->setParent(inner);
        panel->move(at);
    }
    layer->keepWholeInView(panel);
    panel->show();
    panel->raise();
    layer->raise();
}

void TForm1::OpenToolPanel(QWidget* panel)
{
    if (panel->isHidden()) {
        OpenBesideThePage(panel);
        return;
    }
    // A panel shown already keeps its place; one of the drawing area that
    // floats there comes to its front layer, above the panels floating over
    // the whole window.
    QWidget* const layer =
        centralWidget()->findChild<QWidget*>(QString::fromLatin1(DrawingFrontLayer::Name), Qt::FindDirectChildrenOnly);
    const bool ofDrawingArea = ScrollBox5->isAncestorOf(panel) || (layer && layer->isAncestorOf(panel));
    if (ofDrawingArea)
        ShowPanelInFront(panel);
    panel->raise();
}

// ---------------------------------------------------------------------------
// Floating panel drag

void TForm1::StartPanelDrag(int X, int Y)
{
    Shell.DragStart = {X, Y};
    Shell.PanelDragMoved = false;
}

bool TForm1::FollowPanelDrag(bool leftHeld, int X, int Y)
{
    if (!leftHeld)
        return false;
    Shell.DragDelta = {X - Shell.DragStart.X, Y - Shell.DragStart.Y};
    Shell.PanelDragMoved = true;
    return true;
}

void TForm1::MovePanelDrag(QWidget* panel, bool leftHeld, int X, int Y)
{
    if (FollowPanelDrag(leftHeld, X, Y))
        panel->move(panel->x() + Shell.DragDelta.X, panel->y() + Shell.DragDelta.Y);
}

void TForm1::ClearPanelFrames()
{
    Canvas.GatherFrameShown = false;
    Canvas.FormRubberBandShown = false;
    Canvas.FrameCrossShown = false;
    update();
}

void TForm1::ClosePanelAfterClick(QWidget* panel)
{
    if (Shell.PanelDragMoved)
        return;
    selectTool(tool::None);
    Canvas.ToolSubMode = sub_mode::None;
    panel->hide();
    ClearPanelFrames();
}

namespace {

enum class Release { HideOnClick, Nothing, CloseOnClick, HelpPanel, HelpLabel, ClearFrames };

struct FloatingPanelRule {
    bool clearsPenDown;
    Release release;
};

} // namespace

static bool floatingRule(const TForm1* form, const QWidget* panel, FloatingPanelRule& rule)
{
    // Each pane is compared as it stands: one not built yet cannot be the
    // panel, and asking builds none of them.
    const QObject* const object = panel;
    const auto is = [&](const auto& member, FloatingPanelRule itsRule) {
        if (!(member == object))
            return false;
        rule = itsRule;
        return true;
    };
    return is(form->Panel12, {true, Release::HideOnClick}) || is(form->Panel13, {true, Release::HideOnClick})
           || is(form->PageControl12, {true, Release::HideOnClick})
           || is(form->PageControl9, {true, Release::HideOnClick}) || is(form->sPanel60, {true, Release::Nothing})
           // The memo comparison page, moved by its tab strip or its page.
           || is(form->PageControl5, {true, Release::Nothing})
           || is(form->sPanel86, {false, Release::HelpPanel}) || is(form->Label241, {false, Release::HelpLabel})
           || is(form->Label245, {false, Release::HelpLabel})
           // The volume effect's group pane and target pane.
           || is(form->sPanel89, {false, Release::HelpPanel}) || is(form->sPanel83, {false, Release::CloseOnClick})
           // The revolution pane and the scenario pane.
           || is(form->sPanel90, {false, Release::HelpPanel}) || is(form->sPanel91, {false, Release::ClearFrames});
}

// The panel that a drag on `source` moves (the help labels move their panel).
static QWidget* draggedPanel(const TForm1* form, QWidget* source)
{
    return source == form->Label241 || source == form->Label245 ? form->sPanel86 : source;
}

void TForm1::FloatingPanelMouseDown(QWidget* panel, Qt::MouseButton, int x, int y)
{
    FloatingPanelRule rule{};
    if (!floatingRule(this, panel, rule))
        return;
    if (rule.clearsPenDown)
        Canvas.Press.liftPen();
    StartPanelDrag(x, y);
}

void TForm1::FloatingPanelMouseMove(QWidget* panel, Qt::MouseButtons buttons, int x, int y)
{
    FloatingPanelRule rule{};
    if (!floatingRule(this, panel, rule) || !FollowPanelDrag(buttons & Qt::LeftButton, x, y))
        return;
    QWidget* moved = draggedPanel(this, panel);
    const int left = moved->x() + Shell.DragDelta.X;
    const int top = moved->y() + Shell.DragDelta.Y;
    // The pencil panel stays above the foot of the drawing-tools pane and
    // near the drawing area (its side column included).
    if (panel == Panel13 && (top > sPanel8->height() - 350 || left > DrawingAreaWidth() + 90))
        return;
    moved->move(left, top);
}

void TForm1::FloatingPanelMouseUp(QWidget* panel, Qt::MouseButton, int, int)
{
    FloatingPanelRule rule{};
    if (!floatingRule(this, panel, rule))
        return;
    const bool click = !Shell.PanelDragMoved;
    switch (rule.release) {
    case Release::HideOnClick:
        if (click)
            panel->hide();
        break;
    case Release::Nothing:
        break;
    case Release::CloseOnClick:
        ClosePanelAfterClick(panel);
        break;
    case Release::HelpPanel:
        if (click) {
            sPanel83->hide();
            ClearPanelFrames();
        }
        break;
    case Release::HelpLabel:
        sPanel83->hide();
        ClearPanelFrames();
        break;
    case Release::ClearFrames:
        if (click)
            ClearPanelFrames();
        break;
    }
}

// ---------------------------------------------------------------------------
// Scroll boxes

static void scrollBy(QScrollArea* box, int wheelDelta)
{
    QScrollBar* bar = box->verticalScrollBar();
    bar->setValue(bar->value() - wheelDelta);
}

void TForm1::ScrollBox5MouseWheel(int wheelDelta)
{
    scrollBy(ScrollBox5, wheelDelta);
    Timer5->stop();
}

void TForm1::ScrollBox1MouseWheel(int wheelDelta)
{
    if (PageControl15->currentWidget() == TabSheet18)
        scrollBy(ScrollBox1, wheelDelta);
}

void TForm1::ScrollBox4MouseWheel(int wheelDelta)
{
    scrollBy(ScrollBox4, wheelDelta);
    if (PageControl15->currentWidget() == TabSheet21)
        scrollBy(ScrollBox4, wheelDelta);
}

// ---------------------------------------------------------------------------
// Wiring

void TForm1::ConnectPanes()
{
    for (QAction* entry : {ModeMenuImages1, ModeMenu1})
        entry->setCheckable(true);
    whenFormWired(FormId::MainMenu2, [this] {
        for (QAction* entry : {MenuItem29, MenuItem30})
            entry->setCheckable(true);
    });

    // The window watches the panes that float and the fly-outs' triggers
    // and the controls that hide them; those of hidden panes once built.
    const auto watchOnceBuilt = [this](FormId form, auto... members) {
        whenFormWired(form, [this, members...] { ((this->*members)->installEventFilter(this), ...); });
    };
    watchOnceBuilt(FormId::Panel12, &TForm1::Panel12);
    watchOnceBuilt(FormId::Panel13, &TForm1::Panel13);
    watchOnceBuilt(FormId::PageControl12, &TForm1::PageControl12);
    watchOnceBuilt(FormId::PageControl9, &TForm1::PageControl9);
    watchOnceBuilt(FormId::sPanel60, &TForm1::sPanel60);
    watchOnceBuilt(FormId::PageControl5, &TForm1::PageControl5);
    watchOnceBuilt(FormId::sPanel86, &TForm1::sPanel86, &TForm1::Label241, &TForm1::Label245);
    watchOnceBuilt(FormId::sPanel89, &TForm1::sPanel89);
    watchOnceBuilt(FormId::sPanel83, &TForm1::sPanel83);
    watchOnceBuilt(FormId::sPanel90, &TForm1::sPanel90);
    watchOnceBuilt(FormId::sPanel91, &TForm1::sPanel91);

    // Fly-outs: their triggers and the controls that hide them.
    for (QWidget* watched : {static_cast<QWidget*>(SpeedButton_EG), static_cast<QWidget*>(SpeedButton140),
                             static_cast<QWidget*>(SpeedButton15), static_cast<QWidget*>(SpeedButton4),
                             static_cast<QWidget*>(SpeedButton17), static_cast<QWidget*>(SpeedButton151),
                             static_cast<QWidget*>(SpeedButton83), static_cast<QWidget*>(sPanel8)})
        watched->installEventFilter(this);
    watchOnceBuilt(FormId::sPanel71, &TForm1::SpeedButton131, &TForm1::sPanel72);
    watchOnceBuilt(FormId::sPanel90, &TForm1::SpeedButton208);
    watchOnceBuilt(FormId::sPanel91, &TForm1::SpeedButton209);
    watchOnceBuilt(FormId::sPanel85, &TForm1::SpeedButton189, &TForm1::SpeedButton191, &TForm1::SpeedButton192,
                   &TForm1::SpeedButton193);
    sPanel8->setMouseTracking(true);
    whenFormWired(FormId::sPanel71, [this] { sPanel72->setMouseTracking(true); });
    // A fly-out also closes when the keyboard focus leaves it.
    // (Guarded pointers: the focus also moves while the window is torn down.)
    // The shape fly-out joins them once built.
    const auto flyOuts = std::make_shared<QList<QPointer<QFrame>>>(QList<QPointer<QFrame>>{sPanel41.get()});
    whenFormWired(FormId::sPanel71, [this, flyOuts] { flyOuts->append(sPanel75.get()); });
    connect(qApp, &QApplication::focusChanged, this, [flyOuts](QWidget* old, QWidget* now) {
        for (const QPointer<QFrame>& flyOut : *flyOuts)
            if (flyOut && old && flyOut->isAncestorOf(old) && !(now && flyOut->isAncestorOf(now)))
                flyOut->hide();
    });

    for (QScrollArea* box : {ScrollBox5, ScrollBox1, ScrollBox4})
        box->viewport()->installEventFilter(this);
    ScrollBox5->installEventFilter(this);
    ScrollBox4->installEventFilter(this);
    watchOnceBuilt(FormId::PageControl4, &TForm1::PageControl4);
    sPanel11->installEventFilter(this);
    sPanel14->installEventFilter(this);
    ConnectLaunchersAndHelp();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* const widget = qobject_cast<QWidget*>(watched);
    // The memo pane's places are given for a window 1500 wide or more: in a
    // narrower one it opens at the right edge, whole, and never over the
    // project browser when that shows (a drag moves it freely).
    if (watched == PageControl4 && event->type() == QEvent::Show) {
        QRect room = PageControl4->parentWidget()->rect();
        if (sPanel14->isVisible() && sPanel14->width() > 0)
            room.setRight(PageControl4->parentWidget()->mapFromGlobal(sPanel14->mapToGlobal(QPoint(0, 0))).x() - 1);
        keepWholeIn(PageControl4, room);
    }
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The page's and the thumbnails' boxes take the focus at a press in
        // them: only their frame, the one part that may show the focus, is
        // painted again, not the page or the thumbnails inside, and only
        // when the style shows the focus on it.
        if (watched == ScrollBox5 || watched == ScrollBox4) {
            auto* box = static_cast<QScrollArea*>(watched);
            if (frameShowsFocus(box))
                box->update(QRegion(box->rect()).subtracted(QRegion(box->contentsRect())));
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        FloatingPanelRule rule{};
        if (widget && floatingRule(this, widget, rule)) {
            if (event->type() == QEvent::MouseButtonPress)
                FloatingPanelMouseDown(widget, mouse->button(), p.x(), p.y());
            else if (event->type() == QEvent::MouseMove)
                FloatingPanelMouseMove(widget, mouse->buttons(), p.x(), p.y());
            else
                FloatingPanelMouseUp(widget, mouse->button(), p.x(), p.y());
            return false;
        }
        if (event->type() == QEvent::MouseMove && (watched == sPanel8 || watched == sPanel72))
            break;   // handled with the enter events below
        if (event->type() == QEvent::MouseButtonPress) {
            if (watched == ScrollBox5->viewport())
                ScrollBox5->setFocus();
            else if (watched == ScrollBox4->viewport())
                ScrollBox4->setFocus();
        }
        return false;
    }
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (watched == ScrollBox5->viewport())
            ScrollBox5MouseWheel(delta);
        else if (watched == ScrollBox1->viewport())
            ScrollBox1MouseWheel(delta);
        else if (watched == ScrollBox4->viewport())
            ScrollBox4MouseWheel(delta);
        else
            return false;
        return true;
    }
    case QEvent::Resize:
        if (watched == ScrollBox5)
            ScrollBox5Resize();
        else if (watched == sPanel11 || watched == sPanel14)
            FitPanesToSidePanes();
        return false;
    default:
        break;
    }

    // Pointer over a fly-out trigger or a control that closes the fly-out.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (watched == SpeedButton_EG) {
            ShowFlyOut(sPanel41, 79, 421, 65, 54);
        } else if (watched == SpeedButton140) {
            ShowFlyOut(sPanel75, 37, 90, 65, 55);
        } else if (watched == SpeedButton131 || watched == sPanel72) {
            sPanel75->hide();
        } else if (watched == sPanel8) {
            // A move over a button that the button leaves unhandled reaches
            // the pane too (the fly-out triggers among them): only the
            // pointer over the pane's own surface closes the fly-outs, and
            // not on its way from a trigger to the fly-out it opened, which
            // the pane's layout may put some way off.
            const bool move = event->type() == QEvent::MouseMove;
            const QPoint at = move ? static_cast<QMouseEvent*>(event)->position().toPoint() : QPoint();
            if (!(move && sPanel8->childAt(at))) {
                const std::pair<QWidget*, QFrame*> flyOuts[] = {{SpeedButton_EG, sPanel41},
                                                                {SpeedButton1871, sPanel76},
                                                                {SpeedButton206, sPanel84},
                                                                {SpeedButton205, sPanel87}};
                for (const auto& [trigger, flyOut] : flyOuts) {
                    const QRect way = QRect(trigger->mapTo(sPanel8, QPoint(0, 0)), trigger->size()) |
                                      flyOut->geometry();
                    if (!(move && flyOut->isVisible() && way.contains(at)))
                        flyOut->hide();
                }
            }
        } else {
            // The drawing-tool buttons next to the eraser.
            const QWidget* const hiders[] = {SpeedButton15,  SpeedButton4,   SpeedButton17,  SpeedButton151,
                                             SpeedButton83,  SpeedButton208, SpeedButton209, SpeedButton189,
                                             SpeedButton191, SpeedButton192, SpeedButton193};
            if (std::find(std::begin(hiders), std::end(hiders), watched) != std::end(hiders))
                sPanel41->hide();
        }
    }
    return false;
}
