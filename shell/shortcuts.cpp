// Keyboard shortcuts of the main window. There are no accelerators: the
// poller Timer5 reads the key state of this application five times a second
// and runs the commands itself. Timer11 switches the poller off every ten
// seconds; the next move over the drawing switches it on again.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/clipboard.h"
#include "platform/key_tracker.h"
#include "platform/pointer.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Virtual keys of the commands written here (those of the key table come
// from TForm1::keyCommands()).
constexpr int VkDelete = 46;
constexpr int VkEscape = 27;

// Every key a poll reads: the keys of the commands written here, then those
// of the key table.
const std::vector<int>& shortcutKeys()
{
    static const std::vector<int> keys = [] {
        std::vector<int> out = {VkDelete, VkEscape, 'C', 'V', 'X', 'Z'};
        for (const TForm1::KeyCommand& command : TForm1::keyCommands())
            if (std::find(out.begin(), out.end(), command.virtualKey) == out.end())
                out.push_back(command.virtualKey);
        return out;
    }();
    return keys;
}

// The keys of one poll, each read once at the start of the poll so that no
// row sees a key that an earlier row consumed. A key counts once per press
// (an auto-repeat is a new press), so a key held across several polls runs
// its command once. Ctrl with a letter counts when the two made a chord
// since the last poll, even when both were released before it: a quick
// Ctrl+S between two polls is never lost, and a Ctrl and a letter never
// down together make none.
class KeySnapshot {
public:
    explicit KeySnapshot(bool dropPresses)
    {
        platform::KeyTracker& tracker = platform::KeyTracker::instance();
        for (int vk : shortcutKeys()) {
            const platform::KeyTracker::PolledKey polled =
                tracker.pollKey(platform::KeyTracker::qtKeyFromVirtualKey(vk));
            const bool pressed = polled.pressed && !dropPresses;
            hit_.push_back(pressed);
            withCtrl_.push_back(pressed && polled.chordedWith.testFlag(Qt::ControlModifier));
        }
    }
    bool operator()(int vk) const { return at(hit_, vk); }
    // Ctrl with a letter.
    bool ctrl(int letter) const { return at(withCtrl_, letter); }

private:
    static bool at(const std::vector<bool>& marks, int vk)
    {
        const std::vector<int>& keys = shortcutKeys();
        const auto it = std::find(keys.begin(), keys.end(), vk);
        return it != keys.end() && marks[static_cast<std::size_t>(it - keys.begin())];
    }
    std::vector<bool> hit_;
    std::vector<bool> withCtrl_;
};

// The rectangle of the last rubber band, corners in order.
TRect lastBandRect()
{
    return {std::min(Canvas.ShapeAnchor.X, Canvas.LastPointX), std::min(Canvas.ShapeAnchor.Y, Canvas.LastPointY),
            std::max(Canvas.ShapeAnchor.X, Canvas.LastPointX), std::max(Canvas.ShapeAnchor.Y, Canvas.LastPointY)};
}

// Passes the status bar's mouse moves to the window.
class StatusBarMoves : public QObject {
public:
    StatusBarMoves(TForm1* form, QObject* parent)
        : QObject(parent)
        , form_(form)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            form_->sStatusBar1MouseMove();
        return QObject::eventFilter(watched, event);
    }

private:
    TForm1* form_;
};

// The drawing area takes the keyboard focus for the wheel only: the left and
// right arrows are the memo-browsing keys of the poller and do not scroll
// the drawing sideways as well. (The poller reads them from the
// application's own key events, before this filter.)
class BrowsingArrowsKeepTheDrawing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Left || key == Qt::Key_Right)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TForm1::DropShortcutKeyPresses()
{
    platform::KeyTracker& tracker = platform::KeyTracker::instance();
    for (int vk : shortcutKeys())
        tracker.asyncKeyState(vk);
}

void TForm1::Timer5Timer()
{
    const bool stale = std::exchange(ShortcutKeysStale, false);
    // Every key is read at each poll, so that a press seen while no key is
    // handled does not fire later.
    const KeySnapshot key(stale);

    // A minimised (or nearly hidden) window handles no key.
    if (height() < 100)
        return;

    // Delete clears a shown marquee area.
    if (key(VkDelete) && Canvas.MarqueeShown) {
        Canvas.MarqueeShown = false;
        copyPicture(Image1, CleanCopyImage);
        Canvas.MarqueeRect = {0, 0, 0, 0};
        TCanvas& canvas = Image1->Canvas();
        canvas.Brush.SetColor(clWhite);
        canvas.Brush.SetStyle(bsSolid);
        canvas.FillRect(lastBandRect());
        selectTool(tool::Marquee);
        Canvas.MarqueeAction = marquee_action::KeepShown;
        ZoneClearedByDel = 1;
        Canvas.SelectionTransparent = true;
        Canvas.ToolSubMode = sub_mode::None;
        Canvas.MarqueeShown = true;
        copyPicture(CleanCopyImage, Image1);
        Image1->Refresh();
        return;
    }

    // Escape closes the window (with the save question of the close).
    if (key(VkEscape))
        close();

    // Ctrl+C copies to the clipboard.
    if (key.ctrl('C')) {
        if (Canvas.ToolCode == tool::LassoZone) {
            CopyLassoZone();
            return;
        }
        auto copyWholeDrawing = [this] {
            TBitmap& selection = SelectionImage->Picture();
            selection.SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
            selection.Canvas().Draw(0, 0, Image1->Picture());
            platform::setClipboardBitmap(selection);
        };
        copyWholeDrawing();
        if (Canvas.MarqueeShown) {
            Canvas.MarqueeShown = false;
            copyPicture(Image1, CleanCopyImage);
            Image1->Refresh();
            Canvas.MarqueeRect = lastBandRect();
            TBitmap& selection = SelectionImage->Picture();
            selection.SetSize(Canvas.MarqueeRect.Width(), Canvas.MarqueeRect.Height());
            selection.Canvas().CopyRect({0, 0, Canvas.MarqueeRect.Width(), Canvas.MarqueeRect.Height()}, Image1->Picture(),
                                        Canvas.MarqueeRect);
            platform::setClipboardBitmap(selection);
        }
        if (SelectionImage && ZoneClearedByDel == 1)
            platform::setClipboardBitmap(SelectionImage->Picture());
        else
            copyWholeDrawing();
        selectTool(tool::None);
        Canvas.MarqueeAction = marquee_action::None;
        return;
    }

    // Ctrl+V pastes the clipboard picture as a floating picture.
    if (key.ctrl('V') && Canvas.ToolCode != tool::LassoZone) {
        MemoModified = 1;
        copyPicture(UndoImage, Image1);
        if (Canvas.ToolCode == tool::TextZone)
            return;
        if (!sCheckBox7->isChecked())
            platform::setCursorPos(-20, 100);
        Rceptionetformatagedupressepapier1Click();
    }

    // Delete, Ctrl+X: the free-hand zone and the marquee area.
    if (key(VkDelete) && Canvas.ToolCode == tool::LassoZone) {
        DeleteLassoZone();
        return;
    }
    if (key.ctrl('X')) {
        if (Canvas.ToolCode == tool::LassoZone)
            CutLassoZone();
        else
            CutMarqueeZone();
        return;
    }

    // Ctrl+Z: the restore while it is possible, otherwise the undo.
    if (key.ctrl('Z') && (SpeedButton114->isEnabled() || SpeedButton18->isEnabled())) {
        UndoOrRestoreShortcut();
        return;
    }

    // Save, memo browsing, help and the panes: every row of the key table
    // whose keys are down runs, in the table's order.
    for (const KeyCommand& command : keyCommands())
        if (command.withCtrl ? key.ctrl(command.virtualKey) : key(command.virtualKey))
            (this->*command.run)();
}

// The memo-browsing keys step both memo counters and show the memo.
static void browseMemos(TForm1& form, int step)
{
    form.sUpDown1->setPosition(form.sUpDown1->Position() + step);
    form.sUpDown2->setPosition(form.sUpDown2->Position() + step);
    form.sUpDown1Click();
}

void TForm1::BrowseNextMemo()
{
    browseMemos(*this, 1);
}

void TForm1::BrowsePreviousMemo()
{
    browseMemos(*this, -1);
}

void TForm1::Timer11Timer()
{
    Canvas.Timer11Armed = false;
    Timer5->stop();
    ShortcutKeysStale = true;
}

void TForm1::sStatusBar1MouseMove()
{
    Timer5->stop();
    ShortcutKeysStale = true;
}

// ---------------------------------------------------------------------------
// The shortcut reference card

namespace {

// The keys of the card and the messages that say what they do.
const char* const ShortcutCard[][2] = {
    {"Echap", "shell.shortcuts.escape"},
    {"Ctrl + C", "shell.shortcuts.copy"},
    {"Ctrl + suppr", "shell.shortcuts.erase_last"},
    {"Ctrl + V", "shell.shortcuts.paste"},
    {"Ctrl + Z", "shell.shortcuts.undo"},
    {"Ctrl + S", "shell.shortcuts.save"},
    {"Ctrl + F1", "shell.shortcuts.help"},
    {"Ctrl + arrow G", "shell.shortcuts.previous_memo"},
    {"Ctrl + arrow D", "shell.shortcuts.next_memo"},
    {"Ctrl + O", "shell.shortcuts.drawing_tools"},
    {"Ctrl + N", "shell.shortcuts.transfer_tools"},
    {"Ctrl + T", "shell.shortcuts.fabrics"},
    {"Ctrl + L", "shell.shortcuts.collections"},
    {"Ctrl + A", "shell.shortcuts.accessories"},
    {"Ctrl + D", "shell.shortcuts.prototypes"},
    {"Ctrl + M", "shell.shortcuts.models"},
    {"Ctrl + E", "shell.shortcuts.accessory_bank"},
    {"Ctrl + F", "shell.shortcuts.shapes"},
    {"Ctrl + I", "shell.shortcuts.fabric_bank"},
};

// The card's texts in the interface language: the heading, then one row of
// two labels per shortcut, made once and worded again at each showing.
void fillShortcutCard(QFrame* panel)
{
    auto* heading = panel->findChild<QLabel*>(QStringLiteral("ShortcutCardHeading"));
    if (!heading) {
        heading = new QLabel(panel);
        heading->setObjectName(QStringLiteral("ShortcutCardHeading"));
        heading->setGeometry(12, 8, 300, 20);
        int top = 34;
        int row = 0;
        for (const auto& shortcut : ShortcutCard) {
            auto* keys = new QLabel(QString::fromUtf8(shortcut[0]), panel);
            keys->setGeometry(12, top, 110, 20);
            auto* text = new QLabel(panel);
            text->setObjectName(QStringLiteral("ShortcutCardText%1").arg(row++));
            text->setGeometry(126, top, 290, 20);
            top += 21;
        }
    }
    heading->setText(translations::Message("shell.shortcuts.heading"));
    int row = 0;
    for (const auto& shortcut : ShortcutCard)
        if (auto* text = panel->findChild<QLabel*>(QStringLiteral("ShortcutCardText%1").arg(row++)))
            text->setText(translations::Message(shortcut[1]));
}

} // namespace

void TForm1::L1Click()
{
    fillShortcutCard(sPanel60);
    sPanel60->setGeometry(312, 168, 425, 449);
    sPanel60->show();
    sPanel60->raise();
}

void TForm1::sSpeedButton75Click()
{
    sPanel60->hide();
}

// ---------------------------------------------------------------------------
// Wiring

void TForm1::ConnectShortcutsAndTimers()
{
    platform::KeyTracker::instance();   // watches the application's keys from now on
    // The status bar's mouse moves have no signal: an event filter reports them.
    sStatusBar1->setMouseTracking(true);
    sStatusBar1->installEventFilter(new StatusBarMoves(this, sStatusBar1));
    ScrollBox5->installEventFilter(new BrowsingArrowsKeepTheDrawing(ScrollBox5));
    // The first move over the drawing after the poller was switched off
    // forgets the keys pressed meanwhile (the move's own handler switches
    // the poller on).
    for (TImage* drawing : {Image1, Image_mannnequin})
        connect(drawing, &TImage::MouseMove, this, [this] {
            if (std::exchange(ShortcutKeysStale, false))
                DropShortcutKeyPresses();
        });
}
