// The scenario pane and its list pane: building the scenario of memos,
// storing and recalling scenarios, playing them, writing their pictures
// into the scenario folder for Flipreel and starting Flipreel.
#include "shell/TForm1.h"

#include "banks/bank_scan.h"
#include "banks/bank_state.h"
#include "effects/effect_state.h"
#include "effects/scenarios.h"
#include "effects/volume_texts.h"
#include "platform/bitmap.h"
#include "platform/delay.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/process.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/panel_size.h"
#include "shell/state_records.h"
#include "translations/failure_texts.h"
#include "translations/flipreel_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

using namespace volume_text;

namespace {

// Flipreel's program when the launch table names none.
constexpr char FlipreelProgram[] = "Flipreel.exe";
// The launch-table entry of Flipreel.
constexpr int FlipreelLaunchEntry = 0;
// A memo slot that "Visuel" shows.
constexpr int FirstMemoSlot = 1;
// Together with FirstMemoSlot, this bounds the memo numbers that playback looks up in
// MemoSlotImages. An entry outside 1 to 20 is passed over, not shown.
constexpr int LastMemoSlot = 20;
// How far under the scenario pane's top the list of its scenarios opens.
constexpr int ListPaneBelowScenarioPane = 300;

// The stored-scenario list as wide as the widest item it can hold in any
// language (the twentieth item counting sixty images) beside its
// vertical scroll bar, its pane around it with the list's margin on both
// sides, the close button at the pane's right edge as designed.
void widenForWidestItem(QWidget* pane, QListWidget* list, QWidget* closeButton)
{
    const QFontMetrics metrics(list->font());
    int text = 0;
    // Every language's text for the last item with the most images is measured, and the widest
    // advance is kept, so the width fits whichever language is shown.
    for (const translations::Language language : translations::Languages)
        text = std::max(text, metrics.horizontalAdvance(
                                  storedScenarioText(language, StoredScenarioLimit, ScenarioLimit)));
    // The item's own margins in the view.
    constexpr int ItemMargins = 16;
    // The width adds the text, 16 for the item, the frame on both sides and the scroll bar. A
    // 200-pixel text with a 1-pixel frame and a 16-pixel bar gives 200 + 16 + 2 + 16 = 234.
    const int needed = text + ItemMargins + 2 * list->frameWidth() +
                       list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The list only grows. A list already wide enough keeps its designed size, and the pane and
    // the close button are left as they are.
    if (needed <= list->width())
        return;
    // The button's distance from the pane's right edge is taken before the pane is resized, so
    // that the button can be put back at that same distance.
    const int closeMargin = pane->width() - closeButton->x();
    list->resize(needed, list->height());
    // The list's left offset serves as the margin on both sides. With the list at x = 8 and a
    // width of 234, the pane becomes 8 + 234 + 8 = 250 wide.
    pane->resize(list->x() + needed + list->x(), pane->height());
    closeButton->move(pane->width() - closeMargin, closeButton->y());
}

// Flipreel animates the pictures that "Nouveau scénario" (or "+ Ajouter ce
// scénario") wrote into the scenario folder. With none there yet, the
// designer is told which step is missing, in the interface language, with
// the buttons' captions as shown: adding drawings to the scenario when it is
// empty, otherwise writing its pictures.
void explainMissingScenarioPictures(bool scenarioHasImages, const QString& addCaption, const QString& writeCaption,
                                    const QString& flipreelCaption)
{
    // The caption is taken by value, so the replacement works on a copy and the button keeps its
    // caption as shown.
    const auto held = [](QString caption) { return caption.replace(QLatin1Char(' '), QChar(0x00a0)); };
    // Short lines, and the captions held together, so that the box never
    // breaks a caption.
    const QString text = scenarioHasImages ? translations::Message("effects.scenario.pictures_unwritten")
                                                 .arg(held(writeCaption), held(flipreelCaption))
                                           : translations::Message("effects.scenario.no_pictures")
                                                 .arg(held(addCaption), held(writeCaption));
    // This is an information box with OK only, and its result is not used.
    platform::messageBox(text, translations::Message("effects.title.of"), MB_OK | MB_ICONINFORMATION);
}

// Shared by add and insert when the scenario already holds ScenarioLimit images. It only informs,
// and the scenario is left untouched.
void refuseSixtyImages()
{
    inform("effects.scenario.picture_maximum", "effects.title.trailing_of");
}

} // namespace

// scenarioFolder creates the folder when it is missing. An empty data root yields an empty path,
// and clearScenarioPictures then removes nothing.
void ClearGifFolder()
{
    clearScenarioPictures(scenarioFolder(SlotText(Shell.DataRootPath)));
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}

// The pictures of the scenario folder, counted by the banks' lister.
void TForm1::ListGifFolder()
{
    ::ListGifFolder();
    // The count is copied from the bank state that the free ListGifFolder fills, so the form's
    // count matches the folder as just listed.
    GifFolderImageCount = Banks.GifFolderImageCount;
}

ScenarioCursor TForm1::CurrentScenarioCursor() const
{
    // The scenario's length is sUpDown9's maximum and its current position is sUpDown9's position.
    // The entries point at Effects.CurrentScenario, so editing the cursor's entries edits the
    // scenario itself.
    return ScenarioCursor{Effects.CurrentScenario, sUpDown9->Max(), sUpDown9->Position()};
}

void TForm1::ShowScenarioCursor(const ScenarioCursor& scenario)
{
    // This is the reverse of CurrentScenarioCursor. The length goes to sUpDown9's maximum and both
    // length labels, and the position goes to sUpDown9. The entries need no writing back because
    // they are shared.
    sUpDown9->setMax(scenario.length);
    sUpDown9->setPosition(scenario.position);
    Label278->setText(QString::number(scenario.length));
    Label285->setText(Label278->text());
}

void TForm1::sSpeedButton128_ajouerClick()
{
    sRadioButton18->setChecked(true);
    sRadioButton24->setChecked(true);
    // Any edit marks the scenario unsaved, which lets sSpeedButton129_suppClick store it again;
    // that handler refuses while ScenarioSaved is set.
    Effects.ScenarioSaved = false;
    ScenarioCursor scenario = CurrentScenarioCursor();
    // Appends the memo chosen in sUpDown8 and moves the position to the new end. A scenario that
    // already holds 60 images is not changed.
    if (!appendToScenario(scenario, sUpDown8->Position())) {
        refuseSixtyImages();
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{sSpeedButton129_visuel, sSpeedButton129_inserer,
                                                      sSpeedButton129_supp, sUpDown9, sSpeedButton129_acces,
                                                      sSpeedButton135})
        w->setEnabled(true);
    Effects.GifBackgroundMerged = false;
    markProjectModified();
    ShowScenarioCursor(scenario);
    // After a successful append the length is at least 1.
    sSpeedButton129_ajout->setEnabled(scenario.length >= 1);
}

void TForm1::sSpeedButton129_insererClick()
{
    ScenarioCursor scenario = CurrentScenarioCursor();
    // Fullness is checked before ScenarioSaved changes, so a refused insert leaves the saved flag
    // as it was.
    if (scenario.length >= ScenarioLimit) {
        refuseSixtyImages();
        return;
    }
    Effects.ScenarioSaved = false;
    // Inserts at the current position, or at 1 when there is none, and moves later entries up. The
    // bool result can be ignored because fullness was checked above.
    insertIntoScenario(scenario, sUpDown8->Position());
    Effects.GifBackgroundMerged = false;
    markProjectModified();
    sUpDown9->setEnabled(true);
    ShowScenarioCursor(scenario);
    for (QWidget* w : std::initializer_list<QWidget*>{sSpeedButton129_visuel, sSpeedButton129_acces, sSpeedButton135})
        w->setEnabled(true);
    sSpeedButton129_ajout->setEnabled(scenario.length >= 1);
}

void TForm1::sSpeedButton135Click()
{
    Effects.ScenarioSaved = false;
    ScenarioCursor scenario = CurrentScenarioCursor();
    // An empty scenario is left as it is, apart from the saved flag already cleared.
    if (scenario.length <= 0)
        return;
    removeFromScenario(scenario);
    Effects.GifBackgroundMerged = false;
    // Removing [5,7,9] at position 2 leaves [5,9] with length 2. The position then returns to 0,
    // so the next insert or remove acts on position 1.
    scenario.position = 0;
    ShowScenarioCursor(scenario);
    Label256->setText(QStringLiteral("0"));
    const bool images = scenario.length >= 1;
    sSpeedButton135->setEnabled(images);
    sSpeedButton129_visuel->setEnabled(images);
    sSpeedButton129_supp->setEnabled(images);
}

void TForm1::sSpeedButton129_effacerClick()
{
    // Only a Yes empties the scenario.
    if (box("effects.scenario.empty", "effects.title.upper_of", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    markProjectModified();
    // Slots 0 through the length, capped at 60, are zeroed. Slots above the length are not
    // touched.
    for (int p = 0; p <= std::min(sUpDown9->Max(), ScenarioLimit); ++p)
        Effects.CurrentScenario[p] = 0;
    Effects.GifBackgroundMerged = false;
    ShowScenarioCursor(ScenarioCursor{Effects.CurrentScenario, 0, 0});
    for (QWidget* w : std::initializer_list<QWidget*>{sSpeedButton129_visuel, sSpeedButton135, sSpeedButton129_inserer,
                                                      sSpeedButton129_supp})
        w->setEnabled(false);
    for (QLabel* label : {Label283, Label277})
        label->setText(QStringLiteral("0"));
}

void TForm1::sUpDown8Click()
{
    // Shows the memo chosen in sUpDown8 by driving sUpDown1 and its handler. The page is then
    // copied into every work copy, so that undo, backup and mask steps start from that memo.
    sUpDown1->setPosition(sUpDown8->Position());
    sUpDown1Click();
    for (TImage* copy : {TransparentPageImage, LastMemoImage, PageBackupImage, BaseImage, SavedBaseImage})
        copyPicture(copy, Image1);
    copyPicture(UndoImage, Image1);
    copyPicture(CleanCopyImage, Image1);
    // The mask picture is recreated at the page's size before the page is assigned into it.
    RecreateWorkImage(InflationMaskImage, Image1->Picture().Width(), Image1->Picture().Height());
    InflationMaskImage->Picture() = Image1->Picture();
}

void TForm1::sSpeedButton129_visuelClick()
{
    sSpeedButton129_visuel->setEnabled(false);
    // Plays positions 1 to the length, capped at 60, for one second each. The counter label shows
    // every position, even one whose entry is skipped.
    for (int i = 1; i <= std::min(sUpDown9->Max(), ScenarioLimit); ++i) {
        Label283->setText(QString::number(i));
        const int memo = Effects.CurrentScenario[i];
        // An entry outside memo slots 1 to 20, or a slot without an image, is skipped with no
        // pause.
        if (memo < FirstMemoSlot || memo > LastMemoSlot || !MemoSlotImages[memo])
            continue;
        Image1->Picture() = MemoSlotImages[memo]->Picture();
        Image1->repaint();
        platform::delay(1000);
    }
    sSpeedButton129_visuel->setEnabled(true);
    sSpeedButton129_visuel->repaint();
}

void TForm1::sSpeedButton129_suppClick()
{
    // A scenario is stored once until it changes; add, insert and remove clear ScenarioSaved
    // again.
    if (Effects.ScenarioSaved) {
        inform("effects.scenario.already_saved", "effects.title.from");
        return;
    }
    // At most StoredScenarioLimit (20) scenarios are kept in the list.
    if (ListBox10->count() >= StoredScenarioLimit) {
        inform("effects.scenario.maximum", "effects.title.of");
        return;
    }
    Effects.ScenarioSaved = true;
    // The new table row is the list's current count, so list item i and ScenarioTable[i] are
    // filled together.
    const int row = ListBox10->count();
    // The item is numbered from 1, and sUpDown9's maximum is given as its image count.
    Label288->setText(storedScenarioText(Shell.LanguageId, row + 1, sUpDown9->Max()));
    ListBox10->addItem(Label288->text());
    // Entries 0 to 59 are stored, and an entry that is not positive is stored as 0.
    storeScenarioRow(Effects.CurrentScenario, Effects.ScenarioTable[row]);
    markProjectModified();
}

void TForm1::ListBox10DblClick()
{
    const int row = ListBox10->currentRow();
    // With no selection the row is -1, and that or a row beyond the table is ignored.
    if (row < 0 || row >= ScenarioRows)
        return;
    Label289->setText(ListBox10->item(row)->text());
    // The row is copied over the scenario's entries 0 to 59, and its positive entries are counted.
    // A row holding memos at positions 1 to 4 gives 4, which becomes both the length and the
    // position.
    const int images = recallScenarioRow(Effects.ScenarioTable[row], Effects.CurrentScenario);
    if (images > 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{sUpDown9, sSpeedButton129_visuel, sSpeedButton129_inserer,
                                                          sSpeedButton129_supp, sSpeedButton129_acces})
            w->setEnabled(true);
        Effects.GifBackgroundMerged = false;
        markProjectModified();
        ShowScenarioCursor(ScenarioCursor{Effects.CurrentScenario, images, images});
        Label277->setText(QString::number(images));
    }
    // With at least one image, position 1 is selected and sUpDown9Click shows it. Otherwise the
    // write button is disabled.
    if (sUpDown9->Max() < 1) {
        sSpeedButton129_ajout->setEnabled(false);
    } else {
        sSpeedButton129_ajout->setEnabled(true);
        Label277->setText(QStringLiteral("1"));
        sUpDown9->setPosition(1);
        sUpDown9Click();
    }
    sSpeedButton135->setEnabled(true);
    Label288->setText(ListBox10->item(row)->text());
}

void TForm1::sSpeedButton139Click()
{
    if (box("effects.scenario.destroy_list", "effects.title.misspelt", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ListBox10->clear();
    // Every stored row is zeroed, and the pane's opening handler skips rows without a positive
    // entry, so the list stays empty when reopened.
    for (auto& row : Effects.ScenarioTable)
        std::fill(std::begin(row), std::end(row), 0);
    Label289->setText(translations::Message("effects.scenario.none"));
    // The scenario being built is kept, and only the stored list goes. Its length decides which
    // controls stay enabled.
    const int length = sUpDown9->Max();
    if (length == 0)
        for (QWidget* w : std::initializer_list<QWidget*>{sUpDown9, sSpeedButton129_visuel, sSpeedButton129_inserer,
                                                          sSpeedButton129_supp})
            w->setEnabled(false);
    Effects.GifBackgroundMerged = false;
    markProjectModified();
    ShowScenarioCursor(ScenarioCursor{Effects.CurrentScenario, length, length});
    Label277->setText(QString::number(length));
    sSpeedButton129_acces->setEnabled(false);
    sSpeedButton129_ajout->setEnabled(length >= 1);
    sSpeedButton135->setEnabled(true);
}

void TForm1::sSpeedButton137Click()
{
    // True means a new scenario. It may offer to clear the folder first, and with sCheckBox13
    // checked it writes the whole drawing.
    WriteScenarioPictures(true);
}

void TForm1::sSpeedButton129_ajoutClick()
{
    // False means the pictures are numbered after those already in the folder, and the kept zone
    // is used when there is one.
    WriteScenarioPictures(false);
}

QRect TForm1::ScenarioArea(bool newScenario)
{
    // The kept marquee zone is used, except for a new scenario with sCheckBox13 checked, which
    // takes the whole drawing.
    const bool zone = Canvas.MarqueeAction == marquee_action::KeepShown && !(newScenario && sCheckBox13->isChecked());
    // LastZoneRect's right and bottom edges are exclusive, while QRect's are inclusive. A zone
    // from 10,20 to 110,70 becomes QRect 10,20 to 109,69, which is 100 by 50.
    const QRect area = zone ? QRect(QPoint(Canvas.LastZoneRect.Left, Canvas.LastZoneRect.Top),
                                    QPoint(Canvas.LastZoneRect.Right - 1, Canvas.LastZoneRect.Bottom - 1))
                            : QRect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight);
    // MarqueeRect is written back in exclusive form, covering the area about to be written.
    Canvas.MarqueeRect = TRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    return area;
}

bool TForm1::WriteScenarioPicture(int number, const QRect& area)
{
    // The picture of the area, white where it lies beyond the page.
    QImage picture = platform::newWhitePicture(area.width(), area.height());
    const QImage& page = Image1->Picture().image();
    // Only the part of the area that lies on the page is copied. An area starting at x = -10 gives
    // inside.left() = 0, and that row lands 10 pixels into the picture.
    const QRect inside = area.intersected(page.rect());
    // Each row is copied as QRgb values from page row y into picture row y - area.top().
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(page.constScanLine(y)) + inside.left(), inside.width(),
                    reinterpret_cast<QRgb*>(picture.scanLine(y - area.top())) + (inside.left() - area.left()));
    // The picture that is written also becomes the selection image.
    SelectionImage->Picture() = TBitmap(picture);
    const QString folder = scenarioFolder(SlotText(Shell.DataRootPath));
    platform::FileFailure error;
    // The picture is saved as Image_<number>.jpg in the scenario folder at quality 100.
    if (!folder.isEmpty()
        && platform::saveJpeg(picture, folder + QLatin1Char('/') + scenarioPictureName(number), 100, &error))
        return true;
    // Without its folder the picture names the folder that could not be made.
    if (folder.isEmpty())
        error = platform::FileFailure::of(
            platform::FailureKind::FolderNotMade, platform::FileAction::Write,
            QLatin1String(ScenarioFolderName) + QLatin1Char('/') + scenarioPictureName(number));
    // Any failure is shown and returns false, and callers stop at the first failure.
    platform::messageBox(translations::Failure(error), translations::Message("effects.title.of"), MB_OK | MB_ICONERROR);
    return false;
}

void TForm1::WriteScenarioPictures(bool newScenario)
{
    const bool revolution = sRadioButton17->isChecked();
    // In revolution mode the bar counts the rotation views; otherwise it counts the scenario's
    // length.
    ProgressBar7->setRange(0, revolution ? int(std::size(RevolutionViews)) : sUpDown9->Max());
    ProgressBar7->setValue(0);
    ProgressBar7->show();
    QRect area = ScenarioArea(newScenario);

    // Pictures already in the folder are counted so numbering continues after them. With 5 there,
    // the next picture is Image_6.jpg.
    ListGifFolder();
    int n = GifFolderImageCount;
    // Only a new scenario offers to clear the folder. Declining keeps numbering after the existing
    // pictures.
    if (newScenario && n > 0
        && box("effects.scenario.delete_saved", "effects.title.upper_from", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        ClearGifFolder();
        n = 0;
    }

    if (revolution) {
        // Nothing is written without a created rotation.
        if (!Effects.RevolutionCreated) {
            inform("effects.scenario.no_rotation", "effects.title.spaced_from");
            return;
        }
        // Every view once, in order (views 1 to 14).
        for (TImage* view : RevolutionViews) {
            // A null view leaves the page as it stands for that picture.
            if (view)
                Image1->Picture() = view->Picture();
            Image1->repaint();
            if (!WriteScenarioPicture(++n, area))
                return;
        }
        if (Canvas.MarqueeAction == marquee_action::KeepShown) {
            selectTool(tool::None);
            copyPicture(Image1, UndoImage);
            Image1MouseDown(Image1, Qt::LeftButton, Qt::NoModifier, 0, 0);
        }
        ProgressBar7->hide();
        ProgressBar7->setValue(0);
        return;
    }

    // The length is capped at ScenarioLimit, so at most 60 pictures come from one scenario.
    const int length = std::min(sUpDown9->Max(), ScenarioLimit);
    if (length == 0) {
        inform("effects.scenario.no_drawing", "effects.title.spaced_from");
        return;
    }
    for (int p = 1; p <= length; ++p) {
        ProgressBar7->show();
        // Each position's memo is put on the page through sUpDown8Click before its picture is
        // written.
        sUpDown8->setPosition(Effects.CurrentScenario[p]);
        sUpDown8Click();
        Image1->repaint();
        // For a new scenario over the whole drawing, the marquee is dropped before the area is
        // taken.
        if (newScenario && sCheckBox13->isChecked())
            Canvas.MarqueeAction = marquee_action::None;
        // The area is taken again for each picture from the current marquee state.
        area = ScenarioArea(newScenario);
        if (!WriteScenarioPicture(++n, area))
            return;
    }
}

void TForm1::sCheckBox13Click()
{
    // If the background is unmerged and sCheckBox15 is checked, a Yes keeps this box checked and
    // stops here. The box is set under a signal blocker, so setting it does not call this handler
    // again.
    if (!Effects.GifBackgroundMerged && sCheckBox15->isChecked()
        && box("effects.scenario.merge_first", "effects.title.upper_of", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        const QSignalBlocker block(sCheckBox13);
        sCheckBox13->setChecked(true);
        SpeedButton187->setEnabled(false);
        return;
    }
    {
        const QSignalBlocker block(sCheckBox15);
        // In every other case sCheckBox15 is cleared without firing its own handler.
        sCheckBox15->setChecked(false);
    }
    if (!sCheckBox13->isChecked()) {
        SpeedButton187->setEnabled(true);
        return;
    }
    SpeedButton187->setEnabled(false);
    // When the box is checked, the whole drawing becomes a marquee copied to the selection, and
    // the selection image is sized to match it.
    Canvas.MarqueeAction = marquee_action::CopyToSelection;
    Canvas.MarqueeRect = TRect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight);
    SelectionImage->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    SelectionImage->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
}

void TForm1::SpeedButton208_gifClick()
{
    ListGifFolder();
    sSpeedButton129_ajout->setEnabled(GifFolderImageCount >= 1);
    sSpeedButton128_creationClick();
    sRadioButton18->setChecked(true);
    sRadioButton18Click();
    const bool memos = sUpDown8->Max() >= 1;
    // Add and insert need at least one memo and an enabled memo chooser.
    sSpeedButton128_ajouer->setEnabled(memos && sUpDown8->isEnabled());
    sSpeedButton129_inserer->setEnabled(memos && sUpDown8->isEnabled());
    // The pane opens as the tool panels do: beside the page in view, clear
    // of the panels shown.
    sPanel91->hide();
    OpenToolPanel(sPanel91);
    ListBox10->clear();
    // The list is rebuilt from the table. Rows with no positive entry are skipped, and items are
    // numbered by their place in the list.
    for (const auto& row : Effects.ScenarioTable) {
        const int images = storedScenarioImages(row);
        if (images == 0)
            continue;
        Label288->setText(storedScenarioText(Shell.LanguageId, ListBox10->count() + 1, images));
        ListBox10->addItem(Label288->text());
    }
}

void TForm1::sSpeedButton129_accesClick()
{
    if (Canvas.DrawingEdited)
        markProjectModified();
    ListGifFolder();
    // With no pictures in the folder, nothing is started, and the message names the missing step.
    if (GifFolderImageCount == 0) {
        explainMissingScenarioPictures(sUpDown9->Max() > 0, sSpeedButton128_ajouer->text(), sSpeedButton137->text(),
                                       sSpeedButton129_acces->text());
        return;
    }
    const QString dataRoot = SlotText(Shell.DataRootPath);
    platform::setCurrentFolder(dataRoot);
    ReadProgInf();
    // Launch entry 0 is chosen, falling back to FlipreelProgram, after ReadProgInf reloads the
    // launch table.
    SelectLaunchCommand(FlipreelLaunchEntry, FlipreelProgram);
    // Flipreel finds the scenario folder under its profile folder: the home
    // the data root lies in; and it speaks the designer's language.
    // A Flipreel that cannot be started is named in the interface language.
    StartCompanionOrReport(SlotText(Shell.LaunchCommand), dataRoot,
                           {QStringLiteral("USERPROFILE=") + platform::homePathEnv(),
                            QLatin1String(translations::FlipreelLanguageVariable) + QLatin1Char('=') +
                                QLatin1String(translations::FlipreelLanguageCode(Shell.LanguageId))});
    // The data root is made current again after the start.
    platform::setCurrentFolder(dataRoot);
}

void TForm1::sRadioButton18Click()
{
    sPanel90->hide();
    // The pane is moved to its fixed place only when it does not stand beside the page.
    if (!StandsBesideThePage(sPanel91))
        sPanel91->move(936, 72);
    if (sPanel91->isVisible())
        OpenToolPanel(sPanel91);
    for (QWidget* w : std::initializer_list<QWidget*>{sUpDown8, sUpDown9, Bevel40, sSpeedButton128_ajouer,
                                                      sSpeedButton135, sSpeedButton129_effacer, Label274, Label275,
                                                      Label276, Label277, Label278, Label279})
        w->show();
    sSpeedButton129_inserer->setEnabled(true);
}

void TForm1::sImage222Click()
{
    PageControl4->hide();
    // A second click closes a list pane that is already open.
    if (sPanel92->isVisible()) {
        sPanel92->hide();
        return;
    }
    // The list pane is widened before it is placed, so placement uses its final size.
    widenForWidestItem(sPanel92, ListBox10, SpeedButton211);
    // Beside the scenario pane that stands beside the page, 300 pixels under
    // its top, in the side column too.
    if (StandsBesideThePage(sPanel91)) {
        OpenBesideThePage(sPanel92, sPanel91, ListPaneBelowScenarioPane);
        return;
    }
    // Beside the scenario pane, 300 pixels under its top, both whole in the
    // part of the drawing area that shows.
    QWidget* const beside = sPanel91->parentWidget();
    const QWidget* const view = ScrollBox5->viewport();
    // The visible part of ScrollBox5's viewport is expressed in the coordinates of the scenario
    // pane's parent, so it can be compared with the pane's geometry.
    const QRect shown(beside->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), view->size());
    const QPoint place = placeBeside(sPanel92->size(), sPanel91->geometry(), ListPaneBelowScenarioPane, shown);
    // The place is mapped from that parent into the list pane's own parent before the pane is
    // shown.
    ShowPanelInView(sPanel92, sPanel92->parentWidget()->mapFromGlobal(beside->mapToGlobal(place)));
}

void TForm1::sSpeedButton129_fermerClick()
{
    sPanel91->hide();
    Image1->setTransparent(false);
    sPanel92->hide();
    SpeedButton212->setEnabled(false);
}

void TForm1::SpeedButton207Click()
{
    sPanel91->hide();
}

void TForm1::sSpeedButton138Click()
{
    sPanel92->hide();
}

void TForm1::SpeedButton211Click()
{
    sPanel92->hide();
}
