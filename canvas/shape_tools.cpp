// The controls of the two shape palettes: one button per shape, the line
// style boxes kept in step, the pen width boxes and the small pen-width
// fly-out. A shape button only chooses the tool and its cursor; the canvas
// engine draws.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "shell/Qz6.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QSignalBlocker>

#include <functional>
#include <map>

void TForm1::SelectShapeTool(const ShapeButton& b)
{
    if (b.hidesPenBox)
        sPanel75->hide();
    EndShownMarquee();
    if (b.clearsPreviewBlock)
        Canvas.ShapePreviewBlock = 0;
    SetDrawingCursor(b.cursor);
    if (b.keepsCursorId)
        Canvas.CurrentCursorId = b.cursor;
    Canvas.ToolCode = b.toolCode;
}

void TForm1::LineButtonClick() { SelectShapeTool({tool::Line, 22, true, false, true}); }
void TForm1::SpeedButton142Click() { SelectShapeTool({tool::RoundRectOutline, 20, true, true, false}); }
void TForm1::EllipseButtonClick() { SelectShapeTool({tool::SixthRoundRect, 18, true, false, true}); }
void TForm1::RectangleButtonClick() { SelectShapeTool({tool::RectangleOutline, 19, true, false, true}); }
// The filled rectangle leaves the cursor id that the pipette gives back as
// the tool before it left it.
void TForm1::RoundRectButtonClick() { SelectShapeTool({tool::FilledRoundRect, 21, false, false, true}); }
void TForm1::SpeedButton145Click() { SelectShapeTool({tool::Circle, 20, true, true, false}); }
void TForm1::SpeedButton146Click() { SelectShapeTool({tool::Ellipse, 20, true, true, false}); }

// ---------------------------------------------------------------------------
// Pen width and line style

void TForm1::SetLineToolWidth(double value)
{
    Canvas.LineToolWidth = int(value);
    Canvas.PenWidth = int(value);
}

void TForm1::sDecimalSpinEdit1Change() { SetLineToolWidth(sDecimalSpinEdit1->value()); }
void TForm1::sDecimalSpinEdit4Change() { SetLineToolWidth(sDecimalSpinEdit4->value()); }

// The two palettes always show the same line style.
void TForm1::sComboBox2Change() { sComboBox1->setCurrentIndex(sComboBox2->currentIndex()); }
void TForm1::sComboBox1Change() { sComboBox2->setCurrentIndex(sComboBox1->currentIndex()); }

// ---------------------------------------------------------------------------
// The pen-width fly-out of the shape palette

void TForm1::SpeedButton78MouseMove() { ShowFlyOut(sPanel7, 45, 30, 65, 65); }
void TForm1::LineButtonMouseMove() { sPanel7->hide(); }
void TForm1::SpeedButton76MouseMove() { sPanel7->hide(); }
void TForm1::RectangleButtonMouseMove() { sPanel7->hide(); }
void TForm1::SpeedButton51MouseMove() { sPanel7->hide(); }
void TForm1::SpeedButton142MouseMove()
{
    sPanel7->hide();
    sPanel75->hide();
}

namespace {

// Runs a handler when the pointer comes over or moves over a watched
// button (the buttons report no moves of their own).
class PointerOverFilter : public QObject {
public:
    using QObject::QObject;
    void watch(QWidget* w, std::function<void()> handler)
    {
        if (!w)
            return;
        handlers_[w] = std::move(handler);
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            const auto it = handlers_.find(watched);
            if (it != handlers_.end())
                it->second();
        }
        return false;
    }

private:
    std::map<QObject*, std::function<void()>> handlers_;
};

} // namespace

void TForm1::ConnectShapeTools()
{
    // Pointer moves over the palette buttons have no signal: a filter
    // reports them.
    auto* over = new PointerOverFilter(this);
    over->watch(SpeedButton78, [this] { SpeedButton78MouseMove(); });
    for (QWidget* w : {static_cast<QWidget*>(LineButton), static_cast<QWidget*>(SpeedButton126)})
        over->watch(w, [this] { LineButtonMouseMove(); });
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton76), static_cast<QWidget*>(SpeedButton139)})
        over->watch(w, [this] { SpeedButton76MouseMove(); });
    for (QWidget* w : {static_cast<QWidget*>(RectangleButton), static_cast<QWidget*>(SpeedButton132)})
        over->watch(w, [this] { RectangleButtonMouseMove(); });
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton51), static_cast<QWidget*>(SpeedButton135)})
        over->watch(w, [this] { SpeedButton51MouseMove(); });
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton142), static_cast<QWidget*>(SpeedButton127)})
        over->watch(w, [this] { SpeedButton142MouseMove(); });

    // The line styles, none chosen at start; the pen boxes hold whole
    // widths from 1 to 99. Setting the start values is no change command.
    for (QComboBox* box : {sComboBox1, sComboBox2}) {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems({QStringLiteral("_______________"), QStringLiteral("_ _ _ _ _ _ _ _ _ _"),
                       QStringLiteral("- - - - - - - - - - - - - - -"), QStringLiteral("__ _ __ _ __ _ __ _")});
        box->setCurrentIndex(-1);
    }
    for (TDecimalSpinEdit* box : {sDecimalSpinEdit1, sDecimalSpinEdit4}) {
        const QSignalBlocker quiet(box);
        box->setDecimals(0);
        box->setSingleStep(1);
        box->setMinValue(1);
        box->setMaxValue(99);
        box->setValue(1);
    }
}
