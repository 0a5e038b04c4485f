// The new-project dialog (the first tab of the floating PageControl3): a
// new garment or mannequin drawing on a blank page of a chosen format,
// "Créer" (also the reset of the whole drawing state to an empty page) and
// "Modifier" (a new size for the current page).
#include "shell/TForm1.h"

#include "projects/form_steps.h"

#include "banks/bank_scan.h"
#include "banks/bank_state.h"
#include "canvas/canvas_state.h"
#include "effects/effect_state.h"
#include "canvas/tool_codes.h"
#include "memos/memo_state.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/mouse_forwarder.h"
#include "platform/paths.h"
#include "platform/tcolor.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "projects/collections.h"
#include "projects/mannequin_kinds.h"
#include "projects/page_formats.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "shell/shell_state.h"
#include "shell/menu_commands.h"
#include "shell/panel_size.h"
#include "translations/interface_texts.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include <cstring>

using project_texts::showBox;

namespace {

// The project type label's caption and hint messages: garment, then the
// three mannequin kinds.
struct TypeLabel {
    const char* caption;
    const char* hint;
};
// Indexed by the project type that "Créer" computes: 0 for a garment, and 1 to 3 for a mannequin,
// taken as ComboBox3's index plus one. The garment entry uses the same key for its caption and its
// hint.
constexpr TypeLabel TypeLabels[4] = {
    {"projects.type.garment", "projects.type.garment"},
    {"projects.type.man", "projects.type.man.hint"},
    {"projects.type.woman", "projects.type.woman.hint"},
    {"projects.type.child", "projects.type.child.hint"},
};

// Unselects every radio of a group without running a handler.
void unselectQuietly(std::initializer_list<QRadioButton*> radios)
{
    // The group is taken from the first radio, and the others are assumed to share it. An empty
    // list gives no group, so only the loop's work is done.
    QButtonGroup* group = radios.size() > 0 ? (*radios.begin())->group() : nullptr;
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted first to
    // let every radio end unchecked.
    if (group)
        group->setExclusive(false);
    for (QRadioButton* radio : radios) {
        // Only this radio's signals are blocked, so no toggled handler runs for it.
        const QSignalBlocker quiet(radio);
        radio->setChecked(false);
    }
    // Exclusivity is restored with no radio checked, so the next SelectRadio on any of them really
    // runs its handler.
    if (group)
        group->setExclusive(true);
}

// Disables controls of panes that may not be built yet: each when its
// pane is.
template <class... Controls>
void disableWhenBuilt(TForm1& form, const Controls&... controls)
{
    (form.whenBuilt(controls, [](QWidget* control) { control->setEnabled(false); }), ...);
}

// A picture painted white and shown again.
void fillWhiteAndShow(TImage* image, int width, int height)
{
    project_steps::fillWhite(image, width, height);
    // The picture is refreshed only when it exists, since some of the page copies passed in can be
    // null.
    if (image)
        image->Refresh();
}

} // namespace

// ---- helpers of the dialog

void TForm1::ConnectCollections()
{
    // Runs once PageControl3's form is wired, so the radios and check box it touches exist.
    whenFormWired(FormId::PageControl3, [this] {
        // The dialog's two choices are each one of their own radios: garment
        // or mannequin, and the format.
        auto* kinds = new QButtonGroup(TabSheet2);
        for (QRadioButton* radio : {RadioButton3, RadioButton4})
            kinds->addButton(radio);
        auto* formats = new QButtonGroup(TabSheet2);
        for (QRadioButton* radio : {RadioButton11, RadioButton10, RadioButton7, RadioButton8, RadioButton9})
            formats->addButton(radio);
        // "Vêtement = Mannequin" only tells that a garment is drawn on the
        // mannequin's page: always ticked, never changed.
        CheckBox10->setChecked(true);
        CheckBox10->setEnabled(false);
    });
    // The page setup starts on the A4 page, scaling the drawing; the typed
    // size waits for "Autre".
    whenFormWired(FormId::sPanel40, [this] {
        // These checks are set directly and do not go through SelectRadio, so no handler runs at
        // start-up.
        sRadioButton2->setChecked(true);
        sCheckBox8->setChecked(true);
        // Edit6 and Edit7 stay off until "Autre" is chosen.
        Edit6->setEnabled(false);
        Edit7->setEnabled(false);
    });


    // The floating panels' drags: the new-project dialog and the page setup
    // panel by their own surface (forwarders report it), the recall panel by
    // its preview.
    auto* dialog = new MouseForwarder(
        this, {[this](QWidget*, Qt::MouseButton b, QPoint at) { TabSheet2MouseDown(b, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButtons held, QPoint at) { TabSheet2MouseMove(held, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButton b, QPoint at) { TabSheet2MouseUp(b, at.x(), at.y()); }, nullptr});
    // The forwarder exists at once, but it only watches TabSheet2 after the tab is wired.
    whenFormWired(FormId::PageControl3, [this, dialog] { dialog->watchOwnEvents(TabSheet2); });
    auto* pageSetup = new MouseForwarder(
        this, {[this](QWidget*, Qt::MouseButton b, QPoint at) { sPanel40MouseDown(b, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButtons held, QPoint at) { sPanel40MouseMove(held, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButton b, QPoint at) { sPanel40MouseUp(b, at.x(), at.y()); }, nullptr});
    // The same deferral applies to sPanel40: its events reach the sPanel40 drag handlers only once
    // that panel is wired.
    whenFormWired(FormId::sPanel40, [this, pageSetup] { pageSetup->watchOwnEvents(sPanel40); });
    // The recall panel's preview shows the whole drawing, whatever its size.
    whenFormWired(FormId::PageControl1, [this] { sImage1->setStretch(true); });
}

// Checks the radio without signals, then emits clicked(true) itself, so the click handler runs
// exactly once and sees the radio already checked. An already checked radio returns early and its
// handler is not re-run, which is why callers unselect radios first when they need the handler
// again.
void TForm1::SelectRadio(QRadioButton* radio)
{
    if (radio->isChecked())
        return;
    {
        const QSignalBlocker quiet(radio);
        radio->setChecked(true);
    }
    emit radio->clicked(true);
}

// Writes the page size into the canvas and shows the caption on GroupBox1. It disables the
// typed-size fields, since a fixed format does not read them.
void TForm1::ApplyPageFormat(projects::PageSize size, const QString& caption)
{
    Canvas.DrawingWidth = size.width;
    Canvas.DrawingHeight = size.height;
    GroupBox1->setTitle(caption);
    Edit4->setEnabled(false);
    Edit5->setEnabled(false);
}

void TForm1::ApplyMannequinFormat()
{
    // The mannequin page ignores ComboBox8; its size and caption come from projects::MannequinPage
    // alone.
    ApplyPageFormat(projects::MannequinPage, projects::formatFrameCaption(projects::MannequinPage));
}

void TForm1::ApplyFixedFormat(int32_t choice)
{
    // formatSize combines the choice with ComboBox8's index. When it returns nothing, the canvas
    // size and the frame caption stay as they were.
    if (const auto size = projects::formatSize(choice, ComboBox8->currentIndex()))
        ApplyPageFormat(*size, projects::formatFrameCaption(*size));
}

// Reads the typed width and height. On success only the canvas size changes. On failure the user
// is told, and the mannequin format is applied instead.
void TForm1::TakeOtherPageSize()
{
    if (const auto size = projects::typedPageSize(Edit4->text(), Edit5->text())) {
        Canvas.DrawingWidth = size->width;
        Canvas.DrawingHeight = size->height;
        return;
    }
    TellIncompletePageSize();
    // The shell's choice is set to the mannequin format so it matches the size that
    // ApplyMannequinFormat writes next.
    Shell.PageFormatChoice = page_choice::Mannequin470x650;
    ApplyMannequinFormat();
}

void TForm1::TellIncompletePageSize()
{
    showBox("projects.new.incomplete_size", "projects.information_title.upper");
}

// Called on every change of Edit4 or Edit5. Text that is not a whole number is reported and the
// field is emptied.
void TForm1::CheckSizeField(QLineEdit* field)
{
    if (projects::isWholeNumberText(field->text()))
        return;
    showBox("projects.new.not_a_number", "projects.information_title.upper");
    field->clear();
}

// Fills the dialog's counters: the mannequin pictures in the data root, and the files of the
// current collection folder. It also resets the kind choice and puts the chosen collection into
// the tab caption.
void TForm1::ShowNewProjectCounts()
{
    const QString root = SlotText(Shell.DataRootPath);
    int mannequins = 0;
    // The folder name is found case-insensitively, and prov.bmp is skipped in any case. For
    // example, a.bmp, b.bmp and PROV.BMP count as 2.
    for (const QString& name : platform::listFolder(platform::findCaseInsensitive(root + QStringLiteral("/Mannequins")),
                                                    QStringLiteral("*.bmp")))
        if (name.compare(QStringLiteral("prov.bmp"), Qt::CaseInsensitive) != 0)
            ++mannequins;
    Label22->setText(QString::number(mannequins));
    {
        // ComboBox3 is reset silently, so ComboBox3Change does not run and no capacity message can
        // appear while the dialog opens.
        const QSignalBlocker quiet(ComboBox3);
        ComboBox3->setCurrentIndex(0);
    }
    Edit1->setText(ComboBox5->currentText());
    const QString folder = CollectionFolderPath(false);
    // Also makes the collection folder the process's current folder, as a side effect of counting.
    platform::setCurrentFolder(folder);
    int files = 0;
    // Unlike the mannequin count, this counts every name in the folder, and skips only "prov.bmp"
    // written exactly in lower case.
    for (const QString& name : platform::listFolder(folder))
        if (name != QLatin1String("prov.bmp"))
            ++files;
    Label19->setText(QString::number(files));
    // The tab caption changes only when a collection is selected in ListBox3. The message is
    // followed by the item's text and a closing parenthesis.
    if (ListBox3->currentItem())
        PageControl3->setTabText(PageControl3->indexOf(TabSheet2),
                                 translations::Message("projects.new.caption") +
                                     ListBox3->currentItem()->text() + QLatin1Char(')'));
}

// ---- opening the dialog

void TForm1::Nouveau_projet()
{
    // The page size before any format choice is kept, so cancelling the dialog can put it back.
    DialogPageSize = {Canvas.DrawingWidth, Canvas.DrawingHeight};
    if (Effects.ZoneOutlineShown || Effects.ZoneTracePending) {
        const int answer = showBox("effects.inflation.save", "projects.effect_question.new_title",
                                   MB_YESNO | MB_ICONQUESTION);
        // Answering "No" runs SpeedButton188's handler. With either answer, both zone flags are
        // cleared.
        if (answer == IDNO)
            SpeedButton188Click();
        Effects.ZoneOutlineShown = false;
        Effects.ZoneTracePending = false;
    }
    if (sPanel8->isHidden())
        sSpeedButton52Click();
    RunCommonPrologue(ProloguePageSize);
    // A magnifier above 1 is brought back to 1 and the normal view is redrawn.
    if (sTrackBar9->Position() > 1) {
        sTrackBar9->setPosition(1);
        Loupe_Normale();
    }
    sPanel83->hide();
    // A shown marquee is ended only while the marquee tool is active, but the marquee flag and
    // rectangle are cleared in every case.
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndMarquee(false);
    Canvas.MarqueeShown = false;
    Canvas.MarqueeRect = {};

    rappel_memo->setEnabled(false);
    // All five format radios are cleared first, so the SelectRadio calls below are never skipped
    // as "already checked".
    unselectQuietly({RadioButton11, RadioButton10, RadioButton7, RadioButton8, RadioButton9});
    PageControl5->hide();
    // This runs RadioButton3Click, which sets a 2480x3508 page before any format is chosen.
    SelectRadio(RadioButton3);
    PageControl3->setCurrentWidget(TabSheet2);

    // The saved layout restores the page size and its format radio. The stored choice is an offset
    // from page_choice::Clipboard, in the same radio order that "Créer" writes it. Values outside
    // Clipboard..OtherSize select no radio.
    if (Shell.WindowLayout.UsePageFormat == 1) {
        CheckBox17->setChecked(true);
        Canvas.DrawingHeight = Shell.WindowLayout.PageHeight;
        Canvas.DrawingWidth = Shell.WindowLayout.PageWidth;
        Edit4->setText(QString::number(Canvas.DrawingWidth));
        Edit5->setText(QString::number(Canvas.DrawingHeight));
        QRadioButton* const choices[] = {RadioButton11, RadioButton10, RadioButton7, RadioButton8, RadioButton9};
        const int32_t stored = Shell.WindowLayout.PageFormatChoice;
        if (stored >= page_choice::Clipboard && stored <= page_choice::OtherSize)
            SelectRadio(choices[stored - page_choice::Clipboard]);
    } else {
        CheckBox17->setChecked(false);
        // Without a saved layout A4 is selected here, but RadioButton10 is selected after the
        // second prologue, so the dialog ends on the mannequin format.
        SelectRadio(RadioButton7);
    }
    RunCommonPrologue(PrologueZoom | PrologueMarquee | PrologueSymmetry | PrologueGrid);
    if (!CheckBox17->isChecked())
        SelectRadio(RadioButton10);
    project_steps::leaveZoomAndDrawingAids(*this);

    SaveBeforeLeaving();
    ShowNewProjectCounts();
    // The designed geometry is set first; fitToTallestPage then corrects the height.
    PageControl3->setGeometry(472, 312, 410, 377);
    ShowPanelInFront(PageControl3);
    // As tall as its pages' controls: the designed 377 left a strip empty.
    fitToTallestPage(PageControl3);
    SpeedButton13->update();
}

// Opens the dialog as usual, which selects the garment, then switches to the mannequin type, so
// RadioButton4Click runs after RadioButton3Click.
void TForm1::sSpeedButton1600Click()
{
    Nouveau_projet();
    SelectRadio(RadioButton4);
}

// A shorter opening: no prologue and no radio changes. The 827x1170 size is written after
// DialogPageSize is taken, so a cancel restores the earlier size, not this one.
void TForm1::Nouveau1Click()
{
    DialogPageSize = {Canvas.DrawingWidth, Canvas.DrawingHeight};
    project_steps::leaveZoomAndDrawingAids(*this);
    SaveBeforeLeaving();
    ShowNewProjectCounts();
    ShowPanelInFront(PageControl3);
    Canvas.DrawingWidth = 827;
    Canvas.DrawingHeight = 1170;
}

void TForm1::SpeedButton13Click()
{
    // A cancelled dialog leaves the page's size as it is: the sizes the
    // format choices wrote go back to the page's own.
    PageControl3->hide();
    RestorePageSizeOfDialog();
}

void TForm1::TabSheet2MouseDown(Qt::MouseButton, int x, int y) { StartPanelDrag(x, y); }

void TForm1::TabSheet2MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    // The panel moves only while the left button is held.
    MovePanelDrag(PageControl3, buttons & Qt::LeftButton, x, y);
}

void TForm1::TabSheet2MouseUp(Qt::MouseButton, int, int)
{
    // Releasing after a real drag keeps the panel open. A plain click on the tab closes it and
    // restores the page size, just as cancelling does.
    if (Shell.PanelDragMoved)
        return;
    ClosePanelAfterClick(PageControl3);
    RestorePageSizeOfDialog();
}

void TForm1::RestorePageSizeOfDialog()
{
    // A size with a zero or negative side, such as {0, 0}, is not restored, and the canvas keeps
    // its current size.
    if (DialogPageSize.width <= 0 || DialogPageSize.height <= 0)
        return;
    Canvas.DrawingWidth = DialogPageSize.width;
    Canvas.DrawingHeight = DialogPageSize.height;
}

// ---- garment or mannequin

void TForm1::RadioButton3Click()
{
    // The kind list only applies to mannequins, so it is locked for a garment.
    ComboBox3->setEnabled(false);
    SpeedButton23->setEnabled(true);
    ScrollBox3->setToolTip(translations::Message("projects.new.open_hint"));
    // RadioButton9, which the mannequin choice disables, is enabled again along with the other
    // fixed formats.
    for (QRadioButton* radio : {RadioButton7, RadioButton8, RadioButton9})
        radio->setEnabled(true);
    Edit4->setEnabled(false);
    Edit5->setEnabled(false);
    // The clipboard record gets the same size as the page, so a later clipboard choice without a
    // readable bitmap falls back to 2480x3508.
    Canvas.PastedDibInfo.Width = 2480;
    Canvas.PastedDibInfo.Height = 3508;
    Canvas.DrawingWidth = 2480;
    Canvas.DrawingHeight = 3508;
}

void TForm1::RadioButton4Click()
{
    ComboBox3->setEnabled(true);
    ScrollBox3->setToolTip(translations::Message("projects.new.open_hint"));
    // A mannequin cannot take a typed size, so "Autre" is disabled.
    RadioButton9->setEnabled(false);
    Edit4->setEnabled(false);
    Edit5->setEnabled(false);
}

void TForm1::ComboBox3Change()
{
    // The kind's count is shown and checked as the recall panel's filter
    // does; the dialog's choice of a kind leaves the panel and the current
    // project alone.
    CheckMannequinKindCount(ComboBox3->currentIndex(), true);
}

// Returns false only when the kind is full. In that case a message is shown and "Créer" is
// disabled. A kind outside 0..2, such as -1 from an empty combo, returns true and touches nothing.
bool TForm1::CheckMannequinKindCount(int kind, bool fromDialog)
{
    if (kind < 0 || kind > 2)
        return true;
    const int32_t count = Banks.MannequinKindCounts[kind];
    // A count of zero leaves the labels showing the previous kind's values.
    if (count > 0) {
        Label26->setText(QString::number(count));
        Label27->setText(projects::mannequinKindLabel(Shell.LanguageId, kind));
    }
    // Only a count equal to projects::MannequinKindCapacity stops the creation.
    if (count != projects::MannequinKindCapacity)
        return true;
    const projects::KindMessage message = projects::mannequinCapacityMessage(Shell.LanguageId, kind, fromDialog);
    platform::messageBox(message.text, message.title, MB_OK | MB_ICONINFORMATION);
    // "Créer" stays disabled until RadioButton3Click enables it again.
    SpeedButton23->setEnabled(false);
    return false;
}

// ---- format choices

void TForm1::RadioButton10Click()
{
    Shell.PageFormatChoice = page_choice::Mannequin470x650;
    // The format is applied only when checked, because "Créer" also calls this handler directly.
    if (RadioButton10->isChecked())
        ApplyMannequinFormat();
}

void TForm1::RadioButton7Click()
{
    Shell.PageFormatChoice = page_choice::A4;
    if (RadioButton7->isChecked())
        ApplyFixedFormat(page_choice::A4);
}

void TForm1::RadioButton8Click()
{
    Shell.PageFormatChoice = page_choice::A3;
    if (RadioButton8->isChecked())
        ApplyFixedFormat(page_choice::A3);
}

void TForm1::RadioButton9Click()
{
    Shell.PageFormatChoice = page_choice::OtherSize;
    // The typed-size fields follow the radio's checked state.
    Edit4->setEnabled(RadioButton9->isChecked());
    Edit5->setEnabled(RadioButton9->isChecked());
}

void TForm1::ComboBox8Change()
{
    // Only the checked fixed format is re-applied with the new ComboBox8 index. The clipboard and
    // "Autre" choices keep their sizes.
    if (RadioButton10->isChecked())
        ApplyMannequinFormat();
    else if (RadioButton7->isChecked())
        ApplyFixedFormat(page_choice::A4);
    else if (RadioButton8->isChecked())
        ApplyFixedFormat(page_choice::A3);
}

void TForm1::Edit4Change() { CheckSizeField(Edit4); }
void TForm1::Edit5Change() { CheckSizeField(Edit5); }

void TForm1::RadioButton11Click()
{
    Shell.PageFormatChoice = page_choice::Clipboard;
    // The undo and overlay pictures are replaced by fresh copies of the page, and the clean copy
    // takes the current page.
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    delete OverlayImage;
    OverlayImage = NewPageCopyImage();
    if (CleanCopyImage)
        CleanCopyImage->setPicture(Image1->Picture());
    if (platform::clipboardHasBitmap()) {
        const QImage bitmap = platform::clipboardBitmap();
        // A null bitmap leaves the previous clipboard record, so its older width and height are
        // applied.
        if (!bitmap.isNull()) {
            const platform::DibSizes sizes = platform::dibSizes(bitmap);
            Canvas.PastedDibInfo.HeaderSize = sizes.headerSize;
            Canvas.PastedDibInfo.BitsSize = sizes.imageSize;
            Canvas.PastedDibInfo.Width = bitmap.width();
            Canvas.PastedDibInfo.Height = bitmap.height();
        }
        const projects::PageSize size{Canvas.PastedDibInfo.Width, Canvas.PastedDibInfo.Height};
        ApplyPageFormat(size, projects::clipboardFrameCaption(size));
        return;
    }
    // With a text zone open, no message is shown and the clipboard radio stays selected.
    if (Canvas.TextZoneOpen)
        return;
    showBox("memos.empty_clipboard_memo", "memos.paste.information_title");
    // Without a bitmap the choice falls back to A4, which runs RadioButton7Click.
    SelectRadio(RadioButton7);
}

// ---- "Créer"

void TForm1::SpeedButton23Click()
{
    RunCommonPrologue(PrologueEffect);
    // Unsaved work is saved before the page is cleared: as a new mannequin when the mannequin type
    // is chosen, otherwise as the project.
    if (Projects.ProjectModified) {
        if (RadioButton4->isChecked())
            SaveNewMannequin();
        else
            SaveProjectIfModified();
    }

    Image1->setTransparent(false);
    ResetDrawingStateForNewPage();

    // The page cleared, and with it every copy of it.
    const int width = Image1->Picture().Width();
    const int height = Image1->Picture().Height();
    fillWhiteAndShow(Image1, width, height);
    for (TImage* copy : {LastMemoImage, PageBackupImage, GatherStartImage, UndoImage, CleanCopyImage,
                         BaseImage, SavedBaseImage, FullSizeImage})
        fillWhiteAndShow(copy, width, height);
    RestartPageHistoryOnWhitePage();
    if (CleanCopyImage)
        CleanCopyImage->setPicture(Image1->Picture());
    // The undo picture is recreated after the history restart, from the white page.
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    Canvas.MagnifierOrigin = {};
    Canvas.ViewOffsetX = 0;
    Canvas.ViewOffsetY = 0;

    // With "use this format" ticked, the layout stores the flag and the checked radio as
    // page_choice::Clipboard plus its position. Nouveau_projet reads that value back. When
    // unticked, the stored layout is left unchanged.
    if (CheckBox17->isChecked()) {
        Shell.WindowLayout.UsePageFormat = 1;
        QRadioButton* const choices[] = {RadioButton11, RadioButton10, RadioButton7, RadioButton8, RadioButton9};
        for (int k = 0; k < 5; ++k)
            if (choices[k]->isChecked())
                Shell.WindowLayout.PageFormatChoice = page_choice::Clipboard + k;
    }
    // The checked format is re-applied so the canvas size matches it, since the choices may have
    // been overwritten since. A clipboard choice keeps the size it set when it was clicked.
    if (RadioButton10->isChecked())
        RadioButton10Click();
    else if (RadioButton7->isChecked())
        RadioButton7Click();
    else if (RadioButton8->isChecked())
        RadioButton8Click();
    else if (RadioButton9->isChecked())
        TakeOtherPageSize();

    const QString hint = translations::Message("projects.new.open_hint");
    for (QWidget* box : {ScrollBox1, ScrollBox2, ScrollBox3, ScrollBox4})
        box->setToolTip(hint);
    // A mannequin's type is 1 plus its kind, clamped to 0..2. For example, kind 2 gives type 3
    // (child) and kind -1 gives 1 (man). A garment gives 0. With neither radio checked the type is
    // -1 and the label is left alone.
    const int type = RadioButton4->isChecked() ? 1 + qBound(0, ComboBox3->currentIndex(), 2)
                                               : RadioButton3->isChecked() ? 0 : -1;
    if (type >= 0) {
        Label25->setText(translations::Message(TypeLabels[type].caption));
        Label25->setToolTip(translations::Message(TypeLabels[type].hint));
    }

    PageControl3->hide();
    clearProjectFile();
    // Both layers take the chosen size and are painted white.
    for (TImage* layer : {Image1, Image_mannnequin}) {
        layer->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        layer->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        fillWhiteAndShow(layer, Canvas.DrawingWidth, Canvas.DrawingHeight);
    }
    // The page's copies take its new size with it.
    for (TImage* copy : {UndoImage, FullSizeImage, CleanCopyImage})
        if (copy) {
            copy->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
            copy->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
            fillWhiteAndShow(copy, Canvas.DrawingWidth, Canvas.DrawingHeight);
        }
    Canvas.MannequinNumber = 0;
    StartUndoFromPage();
    ResetProjectSession();
    StatusPanel(4)->setText(translations::FileLinePlaceholder(Shell.LanguageId));
    whenBuilt(CheckListBox6, [](QListWidget* memos) {
        if (memos->currentRow() < 0 && memos->count() > 0)
            memos->setCurrentRow(0);
    });
}

// ---- "Modifier"

void TForm1::SpeedButton196_modifierClick()
{
    // The current drawing is kept so it can be redrawn on the resized page. The undo picture also
    // takes it.
    const TBitmap kept = Image1->Picture();
    if (UndoImage)
        UndoImage->setPicture(kept);
    // Only "Autre" reads the typed fields; the other formats wrote the canvas size when they were
    // clicked.
    if (RadioButton9->isChecked())
        TakeOtherPageSize();
    for (TImage* layer : {Image1, Image_mannnequin}) {
        layer->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        layer->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        fillWhiteAndShow(layer, Canvas.DrawingWidth, Canvas.DrawingHeight);
    }
    if (UndoImage) {
        UndoImage->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        UndoImage->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    }
    // The kept drawing goes back at the top-left. A larger page leaves white margins, a smaller
    // one crops it, and Image_mannnequin stays white.
    Image1->Canvas().Draw(0, 0, kept);
    Image1->Refresh();
    PageControl3->hide();
}

// ---- the drawing state of an empty page

void TForm1::ResetDrawingStateForNewPage()
{
    // The effect panes, when they are built, as a new page leaves them.
    disableWhenBuilt(*this, sSpeedButton131, SpeedButton177_2);
    whenFormWired(FormId::sPanel89, [this] {
        sUpDown7->setMax(0);
        sUpDown5->setMax(0);
        sPanel89->hide();
        for (QLabel* counter : {Label267, Label268, Label269})
            counter->setText(QStringLiteral("0"));
        if (sUpDown7->Position() == 0)
            Label266->setText(QStringLiteral("0"));
        sUpDown5->setEnabled(false);
    });

    // Trace slots are marked with EmptyGroupTrace rather than zero, while the counts go to zero.
    for (auto& group : Effects.GroupTraces)
        for (int32_t& slot : group)
            slot = EmptyGroupTrace;
    for (int32_t& count : Effects.GroupTraceCounts)
        count = 0;
    Effects.ZoneGroupCount = 0;
    for (int32_t& entry : Effects.CurrentScenario)
        entry = 0;
    for (auto& scenario : Effects.ScenarioTable)
        for (int32_t& entry : scenario)
            entry = 0;
    Canvas.UnderlayTarget = false;
    Canvas.CanvasEnlarged = false;
    forgetRevolution(Effects, true);
    Effects.ZoneOutlineShown = false;
    SaveMemoWithoutAsking = 0;
    Effects.TraceUnsaved = false;
    Canvas.RulerBarIndex = 4;
    // The four ruler bars are reset to fixed positions: y 175, 175, 230, 230 and x 0, 827, 0, 827.
    const int barsY[4] = {175, 175, 230, 230};
    const int barsX[4] = {0, 827, 0, 827};
    for (int k = 0; k < 4; ++k) {
        Canvas.RulerBarY[k] = barsY[k];
        Canvas.RulerBarX[k] = barsX[k];
    }
    Canvas.ScanRange.Top = 350;
    Canvas.ScanRange.Bottom = 460;
    Effects.SavedTraceCount = 0;
    Projects.OpeningLayeredFile = false;
    TracingLayerShown = 0;

    // The list and the tab caption are reset only once PageControl4's form is wired.
    whenFormWired(FormId::PageControl4, [this] {
        sListBox4->clear();
        PageControl4->setTabText(PageControl4->indexOf(TabSheet5), QStringLiteral("(0)"));
    });
    whenBuilt(ListBox10, [](QListWidget* scenarios) { scenarios->clear(); });
    for (const qz::FormControl<QCheckBox>* box : {&sCheckBox15, &sCheckBox14, &toutes_zone})
        whenBuilt(*box, [](QCheckBox* option) { option->setChecked(false); });
    for (const qz::FormControl<QFrame>* pane : {&sPanel80, &sPanel86, &sPanel90, &sPanel91, &sPanel92})
        whenBuilt(*pane, [](QFrame* shown) { shown->hide(); });
    for (const qz::FormControl<TImage>* picture : {&sImage6, &sImage7})
        whenBuilt(*picture, [](TImage* shown) { shown->hide(); });
    whenBuilt(sUpDown9, [](TUpDown* scenario) {
        scenario->setMax(0);
        scenario->setPosition(0);
    });
    for (const qz::FormControl<QLabel>* counter :
         {&Label221, &Label227, &Label256, &Label278, &Label283, &Label285})
        whenBuilt(*counter, [](QLabel* label) { label->setText(QStringLiteral("0")); });
    // A layer pane not built yet has its first choice ticked by its own set-up
    // when it is, and nothing can have changed it before.
    if (formBuilt(FormId::sPanel80))
        SelectRadio(sRadioButton3);
    whenBuilt(ComboBox10, [](QComboBox* savedTraces) { savedTraces->clear(); });
    disableWhenBuilt(*this, sSpeedButton129_visuel, sSpeedButton129_deplacer, sSpeedButton136, sRadioButton12,
                     sRadioButton13, sRadioButton8, sRadioButton11, RadioButton15, RadioButton16,
                     sSpeedButton129_annul, toutes_zone, sSpeedButton129_vue, sSpeedButton129_inserer,
                     sSpeedButton128_revolution, sSpeedButton128_sauv, sSpeedButton128_creation,
                     sSpeedButton128_ajouer, sSpeedButton135, sUpDown9, sUpDown8, sSpeedButton129_effacer,
                     SpeedButton187_dupl, SpeedButton195, SpeedButton188, sComboBox3, SpeedButton197, sScrollBar2,
                     sScrollBar3, SpeedButton180, sRadioButton7, sRadioButton9, sTrackBar6, SpeedButton64,
                     SpeedButton144);
    // The magnifier goes back to 1 here too, since this also runs from "Créer" without the
    // dialog's prologue.
    if (sTrackBar9->Position() > 1) {
        sTrackBar9->setPosition(1);
        Loupe_Normale();
    }
    // An active inflation trace tool is left through its own button handler.
    if (Canvas.ToolCode == tool::InflationTrace)
        sSpeedButton12110Click();
    Sauvegardeautomatique3->setEnabled(false);
    whenBuilt(S3, [](QAction* item) { item->setEnabled(false); });
    // The N-1 recall of the bar shown is hidden; the other bar's stays as it
    // was (hidden at start, shown once a listed project was opened).
    if (Shell.LanguageId == translations::Language::French)
        Sauvegardeautomatique3->setVisible(false);
    else
        whenBuilt(S3, [](QAction* item) { item->setVisible(false); });
    RunLanguageHandler(Shell.LanguageId);
    S1->setEnabled(true);
    whenBuilt(Save, [](QAction* item) { item->setEnabled(true); });

    // The traces of the project record and the traced zones.
    Memos.InfoSelectedMemo = 0;
    whenFormWired(FormId::sPanel82, [this] {
        sUpDown3->setPosition(0);
        Label221->setText(QStringLiteral("0"));
    });
    // Every plane of the saved traces but their points (X and Y).
    std::memset(ProjectInfos.SavedTraces[2], 0, sizeof ProjectInfos.SavedTraces[0] * (TracePlanes - 2));
}

// Restarts the page history with a single entry. The count, the stepper and both labels show 1,
// and slot 1 holds a white 827x1170 picture.
void TForm1::RestartPageHistoryOnWhitePage()
{
    PageHistoryCount = 1;
    sUpDown4->setPosition(1);
    Label185->setText(QStringLiteral("1"));
    Label187->setText(QStringLiteral("1"));
    // The memo stepper runs from 0 to the last slot, so it always takes 1.
    whenBuilt(UpDown4, [](TUpDown* memoStepper) { memoStepper->setPosition(1); });
    PageHistoryImages.store(1, TBitmap(827, 1170));
}
