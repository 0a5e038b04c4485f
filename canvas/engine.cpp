// The canvas engine: what a press, a move and a release on the drawing do
// for every tool, in order. The tools' own branches live with their tools
// (freehand.cpp for the pencil, the airbrushes and the colour eraser).
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/Qz6.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

// The tool panes' "Restitution de l'image" and "Annulation de la dernière
// modification" buttons that a press on the drawing switches.
void enableAll(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        if (w)
            w->setEnabled(enabled);
}

void assignPicture(TImage* target, const TImage* source)
{
    if (target && source)
        target->Picture() = source->Picture();
}

} // namespace

void TForm1::ConnectCanvas()
{
    // The mannequin layer lies beneath the drawing.
    Image1->raise();
    // The drawing and the pictures that share its handlers: connected here
    // because the handlers take the picture and the held button as well.
    for (TImage* image : {Image1, Image_mannnequin, Image5, Image13}) {
        if (!image)
            continue;
        connect(image, &TImage::MouseDown, this,
                [this, image](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    if (button == Qt::LeftButton)
                        DrawingLeftButtonHeld = true;
                    Image1MouseDown(image, button, shift, x, y);
                });
        connect(image, &TImage::MouseMove, this, [this, image](Qt::KeyboardModifiers shift, int x, int y) {
            Image1MouseMove(image, DrawingLeftButtonHeld ? Qt::LeftButton : Qt::NoButton, shift, x, y);
        });
        connect(image, &TImage::MouseUp, this,
                [this, image](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    if (button == Qt::LeftButton)
                        DrawingLeftButtonHeld = false;
                    Image1MouseUp(image, button, shift, x, y);
                });
    }
    ConnectZoom();
    ConnectPencilTools();
    ConnectPageHistory();
}

// ---------------------------------------------------------------------------
// Press

void TForm1::Image1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    // 1.
    ScrollBox5->setFocus();
    SpeedButton64->setEnabled(true);
    MemoModified = 1;
    // 2, 3. The zone traces and the solid fill handle the press themselves.
    if (ToolCode == 8 || ToolCode == 9 || ToolCode == 33)
        return;
    // 4.
    PenDownOnCanvas = 1;
    if (MarqueeShown == 1) {
        MarqueeShown = 0;
        assignPicture(Image1, CleanCopyImage);
        Image1->Refresh();
        MarqueeRect = TRect{};
    }
    // 5.
    if (ToolCode == 7 && ToolSubMode == 8) {
        ColourEraserPress(X, Y);
        return;
    }
    // 6.
    assignPicture(UndoImage, Image1);
    assignPicture(CleanCopyImage, Image1);
    // 8.
    assignPicture(FillWorkImage2, FillLayerImage);
    if (CheckBox7->isChecked())
        CheckMemoSlotsFree();
    // 10. The undo state of the tool panes.
    SpeedButton12->setEnabled(false);
    enableAll({SpeedButton64, SpeedButton144}, true);
    enableAll({SpeedButton114, SpeedButton49, SpeedButton45, SpeedButton67, SpeedButton69, SpeedButton31,
                SpeedButton109, SpeedButton124},
               false);
    enableAll({SpeedButton50, SpeedButton18, SpeedButton125, SpeedButton110, SpeedButton29, SpeedButton66,
                SpeedButton68, SpeedButton70},
               true);
    MemoModified = 1;
    // 11. The page is never smaller than the mannequin layer.
    if (MannequinKind > 0) {
        TBitmap& page = Image1->Picture();
        const TBitmap& layer = Image_mannnequin->Picture();
        page.SetSize(std::max(page.Width(), layer.Width()), std::max(page.Height(), layer.Height()));
    }
    // 12.
    RotationPending = 0;
    ZoneUndoStep = 0;
    if (ToolCode != 1)
        DrawingEdited = 1;
    MemoModified = 1;
    // 13.
    LastPointX = X;
    LastPointY = Y;
    RestoreAvailable = 0;
    // 14. A press while the text editor is open only closes it.
    if (edit->isVisible()) {
        edit->hide();
        ToolCode = 1;
        TextZoneOpen = 0;
        RenderTextOverlay();
        SetDrawingCursor(platform::crHandPoint);
        return;
    }
    // 15.
    MouseButtonDown = 1;
    if (ToolCode != 1) {
        ProjectModified = 1;
        DrawingEdited = 1;
    }
    // 16.
    if (ToolCode == 13)
        CurrentColour = Image1->Canvas().Pixels(X, Y);
    if (ToolCode == 12)
        return;
    // 18. The undo copy, and the top-left of the page into the 1:1 copy.
    if (ToolCode != 29 && ToolCode != 30 && ToolCode != 46) {
        assignPicture(UndoImage, Image1);
        WorkCopyDestRect = Rect(0, 0, 1200, 1200);
        if (FullSizeImage)
            FullSizeImage->Canvas().CopyRect(WorkCopyDestRect, Image1->Picture(), Rect(0, 0, 1200, 1200));
    }
    // 20.
    if (ToolCode == 35) {
        PencilPress(X, Y);
        return;
    }
    // 21.
    ShapeAnchor = Point(X, Y);
    LastPointX = X;
    LastPointY = Y;
    if (ToolCode == 5 || ToolCode == 6)
        AirbrushStamp();
    assignPicture(CleanCopyImage, Image1);
}

// ---------------------------------------------------------------------------
// Move

void TForm1::Image1MouseMove(QObject* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    // 1.
    if (Timer11Armed == 0) {
        Timer5->start();
        Timer11Armed = 1;
    }
    // 2.
    PointerY = Y;
    PointerX = X;
    sPanel76->hide();
    sPanel84->hide();
    // 3.
    if ((ToolCode == 8 || ToolCode == 9) && StrokeInProgress == 1)
        return;
    // 5.
    if (AutoScrollEnabled == 1) {
        auto* sender = qobject_cast<QWidget*>(Sender);
        QPoint p(X, Y);
        if (sender && ScrollBox5->viewport()->isAncestorOf(sender))
            p = sender->mapTo(ScrollBox5->viewport(), p);
        AutoScrollDrawing(p.x(), p.y());
    }
    // 7.
    if (ToolCode == 58)
        return;
    // 9.
    if (!(Buttons & Qt::LeftButton))
        return;
    if (ToolCode == 33)
        return;
    if (ToolCode == 35) {
        PencilMove(X, Y);
        return;
    }
    LastPointX = X;
    LastPointY = Y;
    if (ToolCode == 5 || ToolCode == 6) {
        AirbrushStamp();
        assignPicture(CleanCopyImage, Image1);
    }
    if (ToolCode == 1)
        return;
    PreviewShape(X, Y);
}

void TForm1::AutoScrollDrawing(int X, int Y)
{
    // Scrolls by 10 while the pointer lies within 40 pixels of an edge of
    // the view: down or right near the far edge, up or left near the near one.
    const QSize view = ScrollBox5->viewport()->size();
    auto step = [](QScrollBar* bar, int pos, int extent) {
        if (!bar)
            return;
        if (pos > extent - 40)
            bar->setValue(bar->value() + 10);
        else if (pos < 40)
            bar->setValue(bar->value() - 10);
    };
    step(ScrollBox5->verticalScrollBar(), Y, view.height());
    step(ScrollBox5->horizontalScrollBar(), X, view.width());
}

// ---------------------------------------------------------------------------
// Release

void TForm1::Image1MouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    // 1.
    if (ToolCode == 8 || ToolCode == 9)
        return;
    // 3.
    StrokeInProgress = 0;
    MouseButtonDown = 0;
    if (Button != Qt::LeftButton)
        return;
    // 4.
    assignPicture(FullSizeImage, Image1);
    // 5.
    CheckReservedFillColour();
    // 6.
    if (MannequinNumber > 0 && ToolCode == 35)
        SpeedButton20->setEnabled(true);
    // 8.
    PushPageHistory();
    // 9.
    if (ToolCode == 33 || ToolCode == 35) {
        if (CheckBox7->isChecked())
            SpeedButton152Click();
        return;
    }
    // 10.
    if (ToolCode != 1 && ToolCode != 42)
        PreviewShape(X, Y);
    if (KeepStrokeCopy == 1) {
        if (!StrokeCopyImage)
            StrokeCopyImage = NewWorkImage(Image1->Picture().Width(), Image1->Picture().Height(), false);
        assignPicture(StrokeCopyImage, Image1);
    }
    if (CheckBox7->isChecked() && ToolCode != 1)
        SpeedButton152Click();
}

// ---------------------------------------------------------------------------
// Memo capacity

void TForm1::CheckMemoSlotsFree()
{
    const int items = CheckListBox6->count();
    for (int i = 1; i < items && i < 30; ++i)
        if (std::strchr(MemoStateTable[i], 'A'))
            ++FreeMemoCount;
    if (FreeMemoCount != 0 || items < 20)
        return;
    static const char* const titles[] = {
        " Message de Couturaline ", " Message of Couturaline ", " Messaggio di Couturaline ",
        " Mitteilung von Couturaline ", " mensaje de Couturaline ",
    };
    static const char* const texts[] = {
        "Tous les MEMO sont verrouillés (20 maxi)!\n Veuillez en déverrouiller pour poursuivre les sauvegardes ",
        "All MEMO is lock (20 maxi)! \n Please unlock some to pursue the safeguards ",
        "Tutto il Memo è chiuso (20 maxi)! \n Volete ne sbloccare per inseguire le salvaguardie",
        "Alle MITTEILUNG ist Schloß (20 maxi)! \n Schließen Sie einige bitte auf, um die Schutze zu verfolgen",
        "Todo el MEMORÁNDUM es la cerradura (20 maxi)! \n  Por favor abra algunos para seguir los resguardos ",
    };
    if (LanguageId < 0 || LanguageId > 4)
        return;
    const int answer = platform::messageBox(QString::fromUtf8(texts[LanguageId]), QString::fromUtf8(titles[LanguageId]),
                                            MB_OK | MB_ICONINFORMATION);
    if (answer == IDOK) {
        CheckBox7->setChecked(false);
        PageControl4->show();
    }
}
