// The last-five-accessories window: the ring of the accessories applied
// last, the five slot buttons that place one of them again, and the window
// itself (opened, closed, dragged).
#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "canvas/tool_codes.h"
#include "platform/cursors.h"
#include "platform/mouse_forwarder.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>

#include <cstring>

namespace {

// The box into which a slot's picture is stretched for its button glyph.
constexpr int ThumbWidth = 65;
constexpr int ThumbHeight = 50;

// Slots run from 1 to AccessorySlotCount; at or past the last they wrap to 1, and 0 gives 1. For
// example, with five slots, 5 gives 1 and 3 gives 4.
int nextSlot(int slot)
{
    return slot >= AccessorySlotCount ? 1 : slot + 1;
}

QString typeFolderFile(const QString& name)
{
    // Empty when no accessory type is chosen or the name is empty; existsInTypeFolder then answers
    // false.
    if (Banks.AccessoryFolder.isEmpty() || name.isEmpty())
        return {};
    return platform::findCaseInsensitive(BankPath(QStringLiteral("accessoires/") + Banks.AccessoryFolder) + u'/' +
                                         name);
}

bool existsInTypeFolder(const QString& name)
{
    const QString path = typeFolderFile(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

TSpeedButton* TForm1::AccessorySlotButton(int slot) const
{
    TSpeedButton* const buttons[] = {SpeedButton60, SpeedButton73, SpeedButton61, SpeedButton62, SpeedButton63};
    // Slots are 1-based here, unlike the fabric memo slots; out of range gives nullptr.
    return slot >= 1 && slot <= AccessorySlotCount ? buttons[slot - 1] : nullptr;
}

void TForm1::ShowAccessorySlot(int slot)
{
    // Each call redraws the one shared thumbnail image, so its content belongs to the slot drawn
    // last.
    AccessoryThumbImage->Canvas().StretchDraw(Rect(0, 0, ThumbWidth, ThumbHeight),
                                              AccessorySlotImages[slot]->Picture());
    // The slot's button shows the thumbnail as drawn now once the window of
    // the last accessories is built; its tool tip keeps saying what the
    // button does, never the accessory's file name.
    whenFormWired(FormId::sPanel10, [this, slot, thumb = AccessoryThumbImage->Picture()] {
        AccessorySlotButton(slot)->setGlyph(thumb);
    });
}

bool TForm1::RecordAppliedAccessory()
{
    // An accessory already in the ring changes nothing and returns false.
    for (const NameSlot& recent : Banks.RecentAccessoryNames)
        if (std::strcmp(recent, Banks.CurrentAccessoryName) == 0)
            return false;
    // Two counters advance together: the ring index is 0-based modulo AccessorySlotCount, while
    // LastAccessorySlot runs from 1 through nextSlot.
    Banks.RecentAccessoryIndex = (Banks.RecentAccessoryIndex + 1) % AccessorySlotCount;
    CopySlot(Banks.RecentAccessoryNames[Banks.RecentAccessoryIndex], Banks.CurrentAccessoryName);
    Banks.LastAccessorySlot = nextSlot(Banks.LastAccessorySlot);
    const int slot = Banks.LastAccessorySlot;

    // The picture the press kept as temp.bmp of the type folder.
    if (existsInTypeFolder(Banks.LastAppliedItemFile)) {
        const QImage applied = banks::readPicture(typeFolderFile(QStringLiteral("temp.bmp")));
        if (!applied.isNull())
            AccessorySlotImages[slot]->setPicture(applied);
    }
    ShowAccessorySlot(slot);
    delete UndoImage;
    // The undo image is replaced by a copy of the page before the slot's picture is made floating.
    UndoImage = NewPageCopyImage();
    SetFloatingPicture(AccessorySlotImages[slot]->Picture());
    EnterDataRoot();
    return true;
}

void TForm1::SeedFirstAccessorySlot(SlotSeed variant)
{
    if (Banks.AccessoryCount <= 0)
        return;
    SetSlot(Banks.CurrentAccessoryName, Banks.AccessoryNames.bytes(0));
    CopySlot(Banks.RecentAccessoryNames[0], Banks.CurrentAccessoryName);
    Banks.RecentAccessoryIndex = 1;
    // StartUp leaves LastAccessorySlot as it is, TypeList lifts 0 to 1, and Filter advances it;
    // the picture always goes to slot 1 whatever the variant.
    switch (variant) {
    case SlotSeed::StartUp:
        break;
    case SlotSeed::TypeList:
        if (Banks.LastAccessorySlot == 0)
            Banks.LastAccessorySlot = 1;
        break;
    case SlotSeed::Filter:
        Banks.LastAccessorySlot = nextSlot(Banks.LastAccessorySlot);
        break;
    }
    if (existsInTypeFolder(Banks.SelectedItemFile)) {
        const QImage first = banks::readPicture(typeFolderFile(Banks.SelectedItemFile));
        if (!first.isNull())
            AccessorySlotImages[1]->setPicture(first);
    }
    ShowAccessorySlot(1);
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    SetFloatingPicture(AccessorySlotImages[1]->Picture());
}

void TForm1::PlaceAccessorySlot(int slot)
{
    ResetZoom();
    // While no slot has been recorded (LastAccessorySlot at 0), the press only resets the zoom.
    if (Banks.LastAccessorySlot == 0)
        return;
    PrepareFloatingPlacement();
    CopyViewIntoFullSize();
    SetFloatingPicture(AccessorySlotImages[slot]->Picture());
    Image1->Canvas().Draw(0, 0, Shell.FloatingImage->Picture());
    Image1->Refresh();
    if (SelectionImage)
        SelectionImage->setPicture(Shell.FloatingImage->Picture());
}

void TForm1::SpeedButton60Click() { PlaceAccessorySlot(1); }
void TForm1::SpeedButton73Click() { PlaceAccessorySlot(2); }
void TForm1::SpeedButton61Click() { PlaceAccessorySlot(3); }
void TForm1::SpeedButton62Click() { PlaceAccessorySlot(4); }
void TForm1::SpeedButton63Click() { PlaceAccessorySlot(5); }

// ---------------------------------------------------------------------------
// The window

void TForm1::SpeedButton580Click()
{
    // The window is resized on each press; it is shown when hidden and hidden when shown.
    sPanel10->resize(110, 362);
    if (!sPanel10->isHidden()) {
        sPanel10->hide();
        return;
    }
    // Beside the page in view, clear of the panels shown.
    OpenToolPanel(sPanel10);
}

void TForm1::SpeedButton572Click()
{
    sPanel10->hide();
}

void TForm1::sPanel10MouseDown(Qt::MouseButton, int X, int Y) { StartPanelDrag(X, Y); }
void TForm1::sPanel10MouseMove(Qt::MouseButtons Buttons, int X, int Y)
{
    MovePanelDrag(sPanel10, Buttons & Qt::LeftButton, X, Y);
}
void TForm1::sPanel10MouseUp(Qt::MouseButton, int, int) { ClosePanelAfterClick(sPanel10); }
