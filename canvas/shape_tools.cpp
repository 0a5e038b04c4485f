// The controls of the two shape palettes: one button per shape, the line
// style boxes kept in step, the pen width boxes and the small pen-width
// fly-out. A shape button only chooses the tool and its cursor; the canvas
// engine draws.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "shell/shell_state.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QSignalBlocker>

#include <functional>
#include <map>

void TForm1::SelectShapeTool(const ShapeButton& b)
{
    // The pen-width fly-out of a palette not built yet is closed already.
    if (b.hidesPenBox && formBuilt(FormId::sPanel71))
        sPanel75->hide();
    EndShownMarquee();
    if (b.clearsPreviewBlock)
        Canvas.ShapePreviewBlock = 0;
    SetDrawingCursor(b.cursor);
    if (b.keepsCursorId)
        Canvas.CurrentCursorId = b.cursor;
    selectTool(b.toolCode);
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
    // reports them. The buttons lie in three panes.
    auto* over = new PointerOverFilter(this);
    whenFormWired(FormId::sPanel26, [this, over] {
        over->watch(SpeedButton78, [this] { SpeedButton78MouseMove(); });
        over->watch(LineButton, [this] { LineButtonMouseMove(); });
    });
    whenFormWired(FormId::sPanel71, [this, over] { over->watch(SpeedButton126, [this] { LineButtonMouseMove(); }); });
    whenFormWired(FormId::sPanel85, [this, over] { over->watch(SpeedButton76, [this] { SpeedButton76MouseMove(); }); });
    whenFormWired(FormId::sPanel71, [this, over] { over->watch(SpeedButton139, [this] { SpeedButton76MouseMove(); }); });
    whenFormWired(FormId::sPanel26,
                  [this, over] { over->watch(RectangleButton, [this] { RectangleButtonMouseMove(); }); });
    whenFormWired(FormId::sPanel71, [this, over] {
        over->watch(SpeedButton132, [this] { RectangleButtonMouseMove(); });
        over->watch(SpeedButton51, [this] { SpeedButton51MouseMove(); });
        over->watch(SpeedButton135, [this] { SpeedButton51MouseMove(); });
    });
    whenFormWired(FormId::sPanel26, [this, over] { over->watch(SpeedButton142, [this] { SpeedButton142MouseMove(); }); });
    whenFormWired(FormId::sPanel71, [this, over] { over->watch(SpeedButton127, [this] { SpeedButton142MouseMove(); }); });

    // The line styles, none chosen at start; the pen boxes hold whole
    // widths from 1 to 99. Setting the start values is no change command.
    whenFormWired(FormId::sPanel71, [this] { setUpShapeBoxes(sComboBox1, sDecimalSpinEdit4); });
    whenFormWired(FormId::sPanel26, [this] { setUpShapeBoxes(sComboBox2, sDecimalSpinEdit1); });
}

void TForm1::setUpShapeBoxes(QComboBox* lineStyles, TDecimalSpinEdit* penWidth)
{
    {
        const QSignalBlocker quiet(lineStyles);
        lineStyles->clear();
        lineStyles->addItems({QStringLiteral("_______________"), QStringLiteral("_ _ _ _ _ _ _ _ _ _"),
                              QStringLiteral("- - - - - - - - - - - - - - -"), QStringLiteral("__ _ __ _ __ _ __ _")});
        lineStyles->setCurrentIndex(-1);
    }
    const QSignalBlocker quiet(penWidth);
    penWidth->setDecimals(0);
    penWidth->setSingleStep(1);
    penWidth->setMinValue(1);
    penWidth->setMaxValue(99);
    penWidth->setValue(1);
}
