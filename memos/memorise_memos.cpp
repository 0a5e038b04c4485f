// Memorising and storing memos: the memo-change question, the memorise
// command and its ring, the insertion of a received picture as memo 1, the
// store of the page into the memo shown, new image, duplicate, copy as a new
// memo and the recall of a removed memo from the project's trash.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "effects/effect_state.h"
#include "memos/memo_files.h"
#include "memos/memo_rules.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "projects/project_names.h"
#include "shell/shell_state.h"
#include "translations/message_boxes.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>

#include <optional>

namespace {

// The volume effect's work image: the size the inflation works on.
constexpr int InflationWidth = 827;
// With InflationWidth, the size InflationWorkImage is recreated at when a store makes the page the
// volume effect's base.
constexpr int InflationHeight = 1170;

} // namespace

// ---------------------------------------------------------------------------
// Helpers of the memo commands

TImage* TForm1::MemoSlot(int k)
{
    // An out-of-range k gives null. An in-range slot is created as an empty work image on its
    // first request, and the same pointer is returned afterwards.
    if (k < 0 || k >= MemoSlotCount)
        return nullptr;
    if (!MemoSlotImages[k])
        MemoSlotImages[k] = NewWorkImage(0, 0, false);
    return MemoSlotImages[k];
}

void TForm1::SetLockState(int item, const char* state)
{
    // An item outside MemoStateTable is ignored, so no lock text is written for it.
    if (item >= 0 && item < int(std::size(MemoStateTable)))
        memo_files::setLockText(MemoStateTable[item], state);
}

void TForm1::ShowPageChanged()
{
    Image1->Refresh();
}

void TForm1::StorePageInSelectedMemo()
{
    // A negative selection falls back to slot 0, the drawing as first stored. The page then goes
    // both into that slot and into LastMemoImage.
    if (Memos.SelectedMemoIndex < 0)
        Memos.SelectedMemoIndex = 0;
    copyPicture(MemoSlot(Memos.SelectedMemoIndex), Image1);
    copyPicture(LastMemoImage, Image1);
}

bool TForm1::AskMemoChange()
{
    // Any answer other than Yes leaves the page unstored and returns false. Yes stores the page
    // into the shown memo before returning true.
    if (translations::ShowMessageBox("memos.change_question", "memos.change_question.title", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    StorePageInSelectedMemo();
    return true;
}

void TForm1::RestoreEnlargedPage()
{
    if (!Canvas.CanvasEnlarged)
        return;
    // The French interface tells before the page goes back to its size, the
    // others once it has.
    const bool french = Shell.LanguageId == translations::Language::French;
    if (french)
        translations::ShowMessageBox("memos.page_size_restored", "memos.paste.information_title");
    SpeedButton204Click();
    if (!french)
        translations::ShowMessageBox("memos.page_size_restored", "memos.paste.information_title");
    SpeedButton204Click();
}

void TForm1::ShowVolumeBaseState(bool original)
{
    // The flag and the label change together: the original shows in the palette's highlight
    // colour, the modified page in fuchsia.
    Effects.ShowingOriginal = original;
    QPalette palette = Label230->palette();
    if (original) {
        Label230->setText(translations::Message("effects.volume.original"));
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    } else {
        Label230->setText(translations::Message("effects.volume.modified"));
        palette.setColor(QPalette::WindowText, toQColor(clFuchsia));
    }
    Label230->setPalette(palette);
}

void TForm1::ZoomTrackBarToOne()
{
    // Only a zoom above 1 is reset. At 1 or below, neither the position nor the loupe changes.
    if (sTrackBar9->Position() > 1) {
        sTrackBar9->setPosition(1);
        Loupe_Normale();
    }
}

void TForm1::EndMarqueeForMemo()
{
    // A shown marquee is wiped by copying the clean copy back onto the page. The marquee state is
    // cleared in every case.
    if (Canvas.MarqueeShown) {
        copyPicture(Image1, CleanCopyImage);
        ShowPageChanged();
    }
    Canvas.MarqueeShown = false;
    Canvas.MarqueeRect = TRect{};
}

void TForm1::PrepareMemorisation()
{
    // The clean copy is rebuilt before the memorised picture takes the page's pixels.
    delete CleanCopyImage;
    CleanCopyImage = NewPageCopyImage();
    SpeedButton7->setEnabled(true);
    SpeedButton291->setEnabled(true);
    copyPicture(MemorisedPageImage, Image1);
    last_memo->show();
    rappel_avant_last_memo->hide();
}

void TForm1::RefuseMemorisation()
{
    translations::ShowMessageBox("memos.all_locked", "memos.title");
    CheckBox7->setChecked(false);
    PageControl4->show();
}

std::optional<int> TForm1::RunMemoRing()
{
    PrepareMemorisation();
    // Slot 0 takes the page at the first memorisation since the reset.
    if (Memos.CurrentMemoSlot == 0 && !Shell.ProjectRecalled)
        copyPicture(MemoSlot(0), Image1);

    // memoRing decides from the current slot, the counter, the list's length and the lock states.
    // The free count is kept even on a refusal, but the counter changes only when the ring
    // accepts.
    const memo_rules::RingOutcome ring =
        memo_rules::memoRing(Memos.CurrentMemoSlot, Memos.MemoCounter, CheckListBox6->count(), MemoStateTable);
    FreeMemoCount = ring.freeCount;
    if (ring.refused) {
        RefuseMemorisation();
        return std::nullopt;
    }
    Memos.MemoCounter = ring.counter;
    if (ring.append)
        AppendMemoItems(ring.slot, "A");
    // CurrentMemoSlot is not set here. Callers take it from this slot or from the list row.
    return ring.slot;
}

void TForm1::AppendMemoItems(int k, const char* lockText)
{
    // Each memo adds one row to CheckListBox6 (its name) and one to sListBox3 (its lock text), so
    // the rows of the two lists stay matched.
    memo_files::appendMemoItem(CheckListBox6, QStringLiteral("Memo N-%1").arg(k));
    ShowMemoIndex();
    sListBox3->addItem(QString::fromLatin1(lockText));
}

// ---------------------------------------------------------------------------
// Memorise

void TForm1::SpeedButton152Click()
{
    if (!AppendStagedMemo())
        return;
    // The new memo holds the page as drawn, and the page shows it: a change
    // made before is not asked about again, nor stored into another memo.
    const int slot = Memos.CurrentMemoSlot;
    // A slot outside 1..20 leaves the selection and the modified flag as they were. An example is
    // 0, when the list holds only the drawing.
    if (slot < 1 || slot >= MemoSlotCount)
        return;
    copyPicture(MemoSlot(slot), Image1);
    Memos.SelectedMemoIndex = slot;
    MemoModified = 0;
}

bool TForm1::AppendStagedMemo()
{
    markProjectModified();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    CommitAndRedrawText();
    // Only an empty optional, a refusal, stops here. A ring slot of 0 is a value and goes on.
    if (!RunMemoRing())
        return false;
    CheckListBox6->setCurrentRow(CheckListBox6->count() - 1);
    // The last row's index becomes the current slot, e.g. 3 for a list of four rows.
    Memos.CurrentMemoSlot = CheckListBox6->currentRow();

    // Slot 1 holds the staged picture.
    const int slot = Memos.CurrentMemoSlot;
    auto sizeToPage = [](TImage* image) {
        image->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        image->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    };
    TImage* first = MemoSlot(1);
    // For slot 0, slot 1 is sized to the page and takes slot 0's picture. For slot 2 or more, the
    // new slot takes slot 1's staged picture. Slot 1 is only sized.
    if (slot == 0) {
        sizeToPage(first);
        copyPicture(first, MemoSlot(0));
    } else if (slot >= 1 && slot < MemoSlotCount) {
        TImage* target = MemoSlot(slot);
        sizeToPage(target);
        if (slot >= 2)
            copyPicture(target, first);
    }

    CheckListBox6->setCurrentRow(CheckListBox6->count() - 1);
    sListBox3->setCurrentRow(CheckListBox6->currentRow());
    if (slot < MemoSlotCount)
        SetLockState(slot, "A");
    sListBox3->update();
    RefreshMemoImages(Image1);
    return true;
}

void TForm1::InsertPictureAsMemo1()
{
    CommitAndRedrawText();
    delete CleanCopyImage;
    CleanCopyImage = NewPageCopyImage();
    SpeedButton7->setEnabled(true);
    SpeedButton291->setEnabled(true);
    if (Memos.CurrentMemoSlot == 0 && !Shell.ProjectRecalled)
        copyPicture(MemoSlot(0), Image1);

    // insertAsMemoOne returns the new slot, the counter, whether a row is appended and how far the
    // memos shift.
    const memo_rules::InsertOutcome insert = memo_rules::insertAsMemoOne(Memos.CurrentMemoSlot, Memos.MemoCounter);
    Memos.CurrentMemoSlot = insert.slot;
    Memos.MemoCounter = insert.counter;
    if (insert.append) {
        memo_files::appendMemoItem(CheckListBox6, QStringLiteral("Memo N-%1").arg(insert.slot));
        ShowMemoIndex();
    }
    if (insert.shiftUpTo > 0) {
        // The shift runs from the top down, so each slot is read before it is overwritten. With
        // shiftUpTo 4, slot 4 takes 3, then 3 takes 2, then 2 takes 1; slot 1 then takes the
        // floating picture.
        for (int k = insert.shiftUpTo; k >= 2; --k)
            copyPicture(MemoSlot(k), MemoSlot(k - 1));
        copyPicture(MemoSlot(1), Shell.FloatingImage);
    }

    // LastMemoImage is recreated at the form's size before it and the thumbnail take the floating
    // picture.
    RecreateWorkImage(LastMemoImage, width(), height());
    copyPicture(LastMemoImage, Shell.FloatingImage);
    copyPicture(MemoThumbImage, Shell.FloatingImage);
    if (Canvas.PageFormatKind == page_kind::Page458x430)
        MemoThumbImage->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Memos.MemoImageAvailable = true;
}

// ---------------------------------------------------------------------------
// Store the page into the memo shown

void TForm1::SpeedButton107Click()
{
    ZoomTrackBarToOne();
    RestoreEnlargedPage();
    // A form shorter than 100 pixels stores nothing.
    if (height() < 100)
        return;
    SpeedButton84Click();

    bool store = true;
    // Unless a caller set SaveMemoWithoutAsking to 1, the store needs a modified page
    // (MemoModified 1) and a Yes. MemoModified is cleared once the question is asked, whatever the
    // answer.
    if (SaveMemoWithoutAsking != 1) {
        if (height() < 100 || MemoModified != 1)
            return;
        store = AskMemoChange();
        MemoModified = 0;
    }
    if (store) {
        // The no-question flag lasts for one store only.
        SaveMemoWithoutAsking = 0;
        StorePageInSelectedMemo();
        sSpeedButton12111->setEnabled(false);
        MemoModified = 0;

        // The stored page becomes the base of the volume effect.
        RecreateWorkImage(ZoneBackupImage, Image1->width(), Image1->height());
        ZoneBackupBitmap = &ZoneBackupImage->Picture();
        copyPicture(ZoneBackupImage, Image1);
        RecreateWorkImage(InflationWorkImage, InflationWidth, InflationHeight);
        copyPicture(InflationWorkImage, Image1);
        // PageBackupImage takes LastMemoImage, which the store just set from the page.
        copyPicture(PageBackupImage, LastMemoImage);
        copyPicture(CleanCopyImage, Image1);
        sSpeedButton124->setEnabled(false);
        sSpeedButton1220->setEnabled(false);
        ShowVolumeBaseState(false);
        Label230->setToolTip(translations::Message("memos.modified_mask_hint"));
    }
    // This help text is also shown after a No answer.
    sMemo2->setPlainText(translations::Message("memos.store_help"));
}

// ---------------------------------------------------------------------------
// New image, duplicate, copy

void TForm1::SpeedButton164Click()
{
    ZoomTrackBarToOne();
    EndMarqueeForMemo();
    ShowVolumeBaseState(false);

    // A pending change is offered for storing before the history restarts. The answer does not
    // stop the new image.
    if (MemoModified == 1)
        AskMemoChange();
    RestartPageHistory();
    MemoModified = 0;

    // With more than 20 rows in sListBox3, no memo is added.
    if (sListBox3->count() > MemoSlotCount - 1) {
        translations::ShowMessageBox("memos.new_image_limit", "memos.title_from");
        return;
    }

    // The page below is cleared whether or not the ring accepted.
    AppendStagedMemo();
    // The new memo becomes the shown one.
    if (CheckListBox6->currentRow() >= 0)
        Memos.SelectedMemoIndex = CheckListBox6->currentRow();
    markProjectModified();
    const QRect page(0, 0, Image1->Picture().Width(), Image1->Picture().Height());
    // The page is replaced by a fresh bitmap of the same size.
    Image1->Picture() = TBitmap(page.width(), page.height());
    ShowPageChanged();
    // Image10 and the full-size copy are filled only when they hold a picture. QRect's right() and
    // bottom() are the last pixel, hence the +1 for the TRect's end.
    if (!Image10->Picture().Empty())
        Image10->Canvas().FillRect(TRect{page.left(), page.top(), page.right() + 1, page.bottom() + 1});
    copyPicture(CleanCopyImage, Image1);
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    // The undo buttons are disabled and the view is scrolled back to the origin.
    SpeedButton64->setEnabled(false);
    SpeedButton144->setEnabled(false);
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    Canvas.MagnifierOrigin = TPoint{};
    Canvas.ViewOffsetX = 0;
    Canvas.ViewOffsetY = 0;
    if (FullSizeImage && !FullSizeImage->Picture().Empty()) {
        FullSizeImage->Canvas().Brush.SetColor(clWhite);
        FullSizeImage->Canvas().FillRect(TRect{0, 0, page.width(), page.height()});
    }
}

void TForm1::SpeedButton98Click()
{
    Memos.InflationMaskDuplicated = true;
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (!DuplicateBufferImage)
        DuplicateBufferImage = NewWorkImage(0, 0, false);
    if (Memos.SelectedMemoIndex < 0)
        Memos.SelectedMemoIndex = 0;
    // The selected row's memo goes into the duplicate buffer, and the buffer then goes into slot
    // 1. AppendStagedMemo copies slot 1 into the new slot.
    if (TImage* selected = CheckListBox6->currentRow() >= 0 ? MemoSlot(CheckListBox6->currentRow()) : nullptr)
        copyPicture(DuplicateBufferImage, selected);
    copyPicture(MemoSlot(1), DuplicateBufferImage);
    AppendStagedMemo();
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    // Row 1 is selected afterwards, not the new memo.
    CheckListBox6->setCurrentRow(1);
}

void TForm1::sSpeedButton132Click()
{
    // The shown memo index is kept because the new-image step changes it.
    const int shown = Memos.SelectedMemoIndex;
    // The page is kept in PageBackupImage before the new image clears it, then put back.
    copyPicture(PageBackupImage, Image1);
    MemoModified = 0;
    SpeedButton164Click();
    copyPicture(Image1, PageBackupImage);
    ShowPageChanged();
    // MemoModified 1 together with SaveMemoWithoutAsking 1 makes SpeedButton107Click store without
    // the question, into the memo the new-image step selected.
    MemoModified = 1;
    SaveMemoWithoutAsking = 1;
    SpeedButton107Click();
    // The earlier memo becomes the shown one again, in the state and in the list.
    Memos.SelectedMemoIndex = shown;
    MemoModified = 0;
    CheckListBox6->setCurrentRow(shown);
    SpeedButton290Click();
    ShowVolumeBaseState(true);
    sMemo2->setPlainText(translations::Message("memos.copy_help"));
}

// ---------------------------------------------------------------------------
// Recall a removed memo from the trash as a new memo

void TForm1::sSpeedButton78Click()
{
    // Slot 0 and twenty memos: the trash keeps its memo.
    if (CheckListBox6->count() >= MemoSlotCount) {
        translations::ShowMessageBox("memos.trash_recall_limit", "memos.title");
        return;
    }
    // The current slot starts at the last row before the ring runs, e.g. 5 for six rows.
    Memos.CurrentMemoSlot = CheckListBox6->count() - 1;
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    SpeedButton195->setEnabled(false);
    SpeedButton97->setEnabled(false);
    SpeedButton216_sup->setEnabled(false);
    CommitAndRedrawText();
    const std::optional<int> slotOfRing = RunMemoRing();
    if (!slotOfRing)
        return;
    // The ring's slot, not the list row, decides where the recalled picture goes.
    Memos.CurrentMemoSlot = *slotOfRing;

    const int slot = Memos.CurrentMemoSlot;
    if (slot >= 1 && slot < MemoSlotCount) {
        TImage* target = MemoSlot(slot);
        // Slot 1 takes the picture first and is resized afterwards. Any other slot is resized
        // first and then takes the picture.
        if (slot == 1) {
            copyPicture(target, RemovedMemoImage);
            target->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        } else {
            target->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
            copyPicture(target, RemovedMemoImage);
        }
    }
    CheckListBox6->setCurrentRow(slot);
    sListBox3->setCurrentRow(slot);
    if (slot < MemoSlotCount)
        SetLockState(slot, "A");
    RefreshMemoImages(Image1);

    // The recalled file leaves the trash.
    sSpeedButton78->setEnabled(false);
    DropSelectedTrashFile();
    markProjectModified();
}
