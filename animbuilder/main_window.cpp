/*
 * Drives the main window that builds an animated GIF from numbered JPEG pictures in a scenario
 * folder under the user's Documents. A name list of 100 slots, filled by the simple, double or
 * random progression, chooses which files are read. forEachScenarioPicture reads them in slot
 * order and gives each readable picture to the visible view IEMView1 and to the hidden view
 * ImageEnMView1, which share it. The ratio box, the progression buttons and the delay up-down
 * rebuild or retime the frames from the text fields. Saving encodes the visible view's frames into
 * one GIF, written atomically and then read back.
 */
#include "animbuilder/main_window.h"

#include "animbuilder/failure_words.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"
#include "platform/screen_fit.h"
#include "translations/flipreel_texts.h"
#include "translations/qt_translations.h"
#include "translations/text_controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QScrollArea>
#include <random>

namespace {

// Simple mode names Image_1.jpg to Image_60.jpg. ShowPictureCount turns its label red with a
// warning when the folder counts more entries than this.
constexpr int kMaxFolderImages = 60;
// FrameNameList always holds this many slots. The unused slots hold empty strings, and slotName
// returns an empty name for them.
constexpr int kNameSlots = 100;
// The window's designed client area (the menu bar comes on top).
constexpr int kDesignWidth = 1093;
constexpr int kDesignHeight = 939;
// The room under the exit button at the foot of the right column, and
// above it at least, under the column's other controls.
constexpr int kExitFootGap = 31;
constexpr int kExitLeastGap = 8;

// Parses the trimmed field as an int and returns the fallback when the text does not parse. For
// example, " 120 " gives 120, while "12a" or "" gives the fallback.
int textOr(const QLineEdit* edit, int fallback)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

// Wires the window's fixed layout: setupUi, then the hidden second view, the timer, the file
// dialogs, the up-down ranges and the slots. It finishes with a fixed window size that
// fitColumnAndWindowToScreen may then adjust.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("FLIPREEL (v2)"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setMenuBar(MainMenu1);

    // The hidden view lives inside IEMView1 and is never shown. It holds a parallel set of frames
    // that share their pictures with the visible view.
    ImageEnMView1 = new TImageEnMView(IEMView1);
    ImageEnMView1->setObjectName(QStringLiteral("ImageEnMView1"));
    ImageEnMView1->setGeometry(0, 0, 862, 537);
    ImageEnMView1->hide();
    // Both views get the same caption provider and resize handler, and a double click opens the
    // frame parameters dialog for IEMView1's selected frame.
    for (TImageEnMView* view : {IEMView1, ImageEnMView1}) {
        view->SetThumbSize(140, 140);
        view->OnGetText = [this](int i) { return IEMView1GetText(i); };
        connect(view, &TImageEnMView::OnResize, this, &TMainForm::IEMView1Resize);
        connect(view, &TImageEnMView::OnDblClick, this, &TMainForm::btnFramePropsClick);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // This interval is replaced by 60 before a save starts the timer.
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);

    IEOpenDlg = new platform::FileDialog(platform::FileDialog::Mode::Open, this);
    IEOpenDlg->setObjectName(QStringLiteral("IEOpenDlg"));
    IESaveDlg = new platform::FileDialog(platform::FileDialog::Mode::Save, this);
    IESaveDlg->setObjectName(QStringLiteral("IESaveDlg"));
    IESaveDlg->filter = QStringLiteral("CompuServe GIF (*.GIF)|*.gif");
    IESaveDlg->defaultExt = QStringLiteral("gif");

    updFrameDelay->setOrientation(Qt::Horizontal);
    // The field starts at 100, and ShowFrameDelay later copies the up-down position back into it.
    updFrameDelay->setMin(1);
    updFrameDelay->setMax(2000);
    updFrameDelay->setIncrement(10);
    updFrameDelay->setPosition(100);
    updFrameDelay->setAssociate(edtFrameDelay);
    edtFrameDelay->setText(QStringLiteral("100"));
    for (TUpDown* upDown : {updFrameWidth, updFrameHeight}) {
        upDown->setMin(10);
        upDown->setMax(1000);
    }
    updFrameWidth->setPosition(100);
    updFrameHeight->setPosition(780);

    btnAnimate->setGroupIndex(2);
    btnAnimate->setAllowAllUp(true);
    SpeedButton111->setFlat(true);
    ComboBox1->setCurrentIndex(-1);

    connect(Franais1, &QAction::triggered, this, &TMainForm::Franais1Click);
    connect(Anglais1, &QAction::triggered, this, &TMainForm::Anglais1Click);
    connect(Italien1, &QAction::triggered, this, &TMainForm::Italien1Click);
    connect(SpeedButton111, &TSpeedButton::OnClick, this, &TMainForm::SpeedButton111Click);
    connect(btnAnimate, &TSpeedButton::OnClick, this, &TMainForm::btnAnimateClick);
    connect(btnLoadGIF, &QPushButton::clicked, this, &TMainForm::btnLoadGIFClick);
    connect(btnSaveGIF, &QPushButton::clicked, this, &TMainForm::btnSaveGIFClick);
    connect(btnFrameProps, &QPushButton::clicked, this, &TMainForm::btnFramePropsClick);
    connect(SpeedButton1, &TSpeedButton::OnClick, this, &TMainForm::btnDemoteClick);
    connect(SpeedButton2, &TSpeedButton::OnClick, this, &TMainForm::btnPromoteClick);
    // The delay is applied once the up-down has stepped, so the delay applied
    // is the one the field shows.
    connect(updFrameDelay, &TUpDown::OnClick, this, [this](TUDBtnType) { updFrameDelayMouseDown(); });
    connect(RadioButton1, &QRadioButton::clicked, this, &TMainForm::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TMainForm::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &TMainForm::RadioButton3Click);
    connect(ComboBox1, &QComboBox::activated, this, &TMainForm::ComboBox1Click);

    // The frame counter shows the selected frame of the visible view.
    connect(IEMView1, &TImageEnMView::OnSelectionChange, this, &TMainForm::ShowSelectedFrameNumber);
    // Shows "-" here, because no frame is selected before any frames are loaded.
    ShowSelectedFrameNumber();

    // slotName and fillNameList index these slots directly, so the list must have all 100 entries
    // before any folder read.
    for (int i = 0; i < kNameSlots; ++i)
        FrameNameList.append(QString());
    // The menu bar's height is added so that the client area under it keeps the designed 1093 x
    // 939.
    resize(kDesignWidth, kDesignHeight + MainMenu1->sizeHint().height());
    setFixedSize(size());
    fitColumnAndWindowToScreen();
}

TMainForm::~TMainForm() = default;

// Runs after construction. It loads the folder's frames, rebuilds them through the ratio handler,
// then applies the language. A throw from any step, such as a missing scenario folder from
// makeScenarioFolderCurrent, is shown in a box, and the window opens with whatever was built so
// far.
void TMainForm::FormCreate()
{
    // The designer's language, when the main program handed it, from the
    // first box of the start-up on.
    const std::optional<translations::Language> handed = HandedLanguage();
    // French is used when the environment names no language the code map knows.
    const translations::Language language = handed.value_or(translations::Language::French);
    InterfaceLanguage = language;
    if (handed)
        translations::ApplyLibraryTranslations(*handed);
    try {
        IEMView1->SetShowText(true);
        LoadFramesFromFolder();
        ComboBox1Click();
        setLanguage(language);
    } catch (...) {
        platform::showException(std::current_exception());
        // A window started in the designer's language shows it even when a
        // start-up step failed.
        if (handed)
            setLanguage(*handed);
    }
}

// Reads the language code from the environment variable and maps it. The result is empty when the
// mapping gives no language.
std::optional<translations::Language> TMainForm::HandedLanguage()
{
    const QByteArray code = qgetenv(translations::FlipreelLanguageVariable);
    return translations::FlipreelLanguageOfCode(std::string_view(code.constData(), std::size_t(code.size())));
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    event->accept(); // nothing to save, no question
}

// Moves pnlGIF into a vertical-only scroll area as wide as the panel's former minimum width. This
// lets the right column scroll when the window is cut to fit the screen. The panel's minimum
// height keeps room for the exit button under the lowest control, with the least gap above and
// below it.
void TMainForm::fitColumnAndWindowToScreen()
{
    auto* column = new QScrollArea(centralWidget());
    column->setObjectName(QStringLiteral("pnlGIFScroll"));
    column->setFrameShape(QFrame::NoFrame);
    column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->setWidgetResizable(true);
    column->setFixedWidth(pnlGIF->minimumWidth());
    pnlGIF->setMinimumWidth(0);
    pnlGIF->setMinimumHeight(columnControlsBottom() + 1 + kExitLeastGap + SpeedButton111->height() + kExitLeastGap);
    mainLayout->replaceWidget(pnlGIF, column);
    column->setWidget(pnlGIF);
    // The filter re-places the exit button each time the panel is resized (see eventFilter).
    pnlGIF->installEventFilter(this);
    platform::keepWindowOnScreen(*this);
    placeExitButton();
}

// Returns the lowest bottom edge among pnlGIF's direct children. It skips the exit button itself
// and the controls that never show, so that a hidden control cannot push the exit button down. It
// returns 0 when the panel has no other children.
int TMainForm::columnControlsBottom() const
{
    int bottom = 0;
    // The up-downs that mirror the frame size and the parameters button
    // never show.
    for (const QWidget* control : pnlGIF->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != SpeedButton111 && control != updFrameWidth && control != updFrameHeight &&
            control != btnFrameProps)
            bottom = std::max(bottom, control->geometry().bottom());
    return bottom;
}

// Keeps the exit button 31 pixels above the panel's foot, but never nearer than 8 pixels under the
// lowest control. Example with controls ending at 600 and a 25-pixel button: a 900-pixel panel
// gives max(609, 844) = 844, and a 620-pixel panel gives max(609, 564) = 609.
void TMainForm::placeExitButton()
{
    const int least = columnControlsBottom() + 1 + kExitLeastGap;
    SpeedButton111->move(SpeedButton111->x(),
                         std::max(least, pnlGIF->height() - kExitFootGap - SpeedButton111->height()));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlGIF && event->type() == QEvent::Resize)
        placeExitButton();
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::SpeedButton111Click()
{
    close();
}

// While a save runs, each tick holds the progress bar at half its maximum and forces a repaint.
void TMainForm::Timer1Timer()
{
    ProgressBar4->setValue(ProgressBar4->maximum() / 2);
    ProgressBar4->repaint();
}

// ---- Value helpers -----------------------------------------------------------------

int TMainForm::FrameDelayValue() const
{
    // When the field does not parse, the up-down's position is used instead.
    return textOr(edtFrameDelay, updFrameDelay->Position());
}

int TMainForm::FrameWidthValue() const
{
    return textOr(edtFrameWidth, updFrameDelay->Position());
}

int TMainForm::FrameHeightValue() const
{
    return textOr(edtFrameHeight, updFrameDelay->Position());
}

void TMainForm::ShowFrameDelay()
{
    // Copies the up-down position into the field. Callers run this before FrameDelayValue, so the
    // value they read matches the up-down.
    edtFrameDelay->setText(QString::number(updFrameDelay->Position()));
}

void TMainForm::ShowFrameWidth(int n)
{
    edtFrameWidth->setText(QString::number(n));
}

void TMainForm::ShowFrameHeight(int n)
{
    edtFrameHeight->setText(QString::number(n));
}

// ---- Frame list from the scenario folder ----------------------------------------------

QString TMainForm::ScenarioFolder()
{
    // Returns empty when there is no profile folder. Otherwise the path is resolved without regard
    // to case, and the result may still name a folder that does not exist.
    const QString profile = platform::profileFolder();
    if (profile.isEmpty())
        return {};
    return platform::findCaseInsensitive(profile + QStringLiteral("/Documents/Couturaline/Images_gif"));
}

// Either returns true or throws with a translated message. The message names the placeholder
// "Images_gif" when no path could be built at all. Every frame rebuild calls this before reading
// pictures, so a missing folder stops the rebuild.
bool TMainForm::makeScenarioFolderCurrent() const
{
    const QString folder = ScenarioFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !platform::setCurrentFolder(folder))
        throw platform::Exception(
            text("flipreel.folder_error").arg(folder.isEmpty() ? QStringLiteral("Images_gif") : folder));
    return true;
}

// Lists both files and folders, keeping only names longer than five characters. This count is the
// number of slots that forEachScenarioPicture tries, and it is also FolderImageCount.
QStringList TMainForm::CountedEntries() const
{
    QStringList counted;
    for (const QString& name : platform::listFolder(ScenarioFolder(), QStringLiteral("*"), platform::ListKind::Both))
        if (name.size() > 5)
            counted.append(name);
    return counted;
}

// k is 1-based. The result is empty for k outside 1..100 or for an empty slot; otherwise it is the
// case-insensitive path of the slot's file in the scenario folder.
QString TMainForm::slotName(int k) const
{
    if (k < 1 || k > FrameNameList.size() || FrameNameList[k - 1].isEmpty())
        return {};
    return platform::findCaseInsensitive(ScenarioFolder() + QLatin1Char('/') + FrameNameList[k - 1]);
}

// Falls back to Simple when neither the double nor the random button is checked.
TMainForm::Mode TMainForm::checkedMode() const
{
    if (RadioButton2->isChecked())
        return Mode::Double;
    if (RadioButton3->isChecked())
        return Mode::Random;
    return Mode::Simple;
}

// Rebuilds all 100 slots and leaves the unused ones empty. Simple fills 60 names in order. Double
// fills 14 names running 2, 4 … 14, 14 … 4, 2. Random fills 40 names.
void TMainForm::fillNameList(Mode mode)
{
    FrameNameList.clear();
    for (int i = 0; i < kNameSlots; ++i)
        FrameNameList.append(QString());
    const auto name = [](int n) { return QStringLiteral("Image_%1.jpg").arg(n); };
    switch (mode) {
    case Mode::Simple:
        for (int i = 0; i < kMaxFolderImages; ++i)
            FrameNameList[i] = name(i + 1);
        break;
    case Mode::Double: {
        static constexpr int numbers[14] = {2, 4, 6, 8, 10, 12, 14, 14, 12, 10, 8, 6, 4, 2};
        for (int i = 0; i < 14; ++i)
            FrameNameList[i] = name(numbers[i]);
        break;
    }
    case Mode::Random: {
        // A non-zero RandomSeed repeats the same sequence on every call; otherwise the clock seeds
        // it.
        std::mt19937 generator(RandomSeed != 0 ? RandomSeed : quint32(QDateTime::currentMSecsSinceEpoch()));
        // The range is 1..FolderImageCount-1, and never empty. For example, with 30 entries the
        // picks range from Image_1 to Image_29, and with 0 or 1 entries every pick is Image_1.
        const int top = std::max(1, FolderImageCount - 1);
        std::uniform_int_distribution<int> pick(1, top);
        for (int i = 0; i < 40; ++i)
            FrameNameList[i] = name(pick(generator));
        break;
    }
    }
}

// The divisor depends on the ratio chosen in the combo box. Index 0 and any unknown index fall to
// 60.
int TMainForm::EstimateDivisor() const
{
    switch (ComboBox1->currentIndex()) {
    case 1: return 120;
    case 2: return 180;
    case 3: return 80;
    default: return 60;
    }
}

// minutes = factor × count × 6 / divisor, shown with two decimals in the locale's format. For
// example, factor 1 with 20 pictures and divisor 60 gives 2.00, and factor 2 with 30 pictures and
// divisor 120 gives 3.00.
QString TMainForm::SaveTimeEstimate(int reductionFactor, int imageCount, int divisor, translations::Language language)
{
    const double minutes = double(reductionFactor) * imageCount * 6 / divisor;
    return translations::FlipreelMessage("flipreel.estimate", language).arg(QLocale().toString(minutes, 'f', 2));
}

void TMainForm::WriteSaveTimeEstimate()
{
    Label12->setText(SaveTimeEstimate(ReductionFactor, FolderImageCount, EstimateDivisor(), InterfaceLanguage));
    // Remembered so that setLanguage can rewrite the estimate in a new language.
    estimateShown_ = true;
    Label11->setVisible(true);
    Label12->setVisible(true);
}

// Fills the size fields from the first frame's size for the chosen ratio: 0 is full size, 1 is
// half, 2 is a third, and 3 is three quarters. Division comes first, so a width of 801 at index 3
// gives 200 × 3 = 600. An index outside 0..3 leaves the fields unchanged.
void TMainForm::writeRatioSizes()
{
    switch (ComboBox1->currentIndex()) {
    case 0:
        ShowFrameWidth(FirstFrameWidth);
        ShowFrameHeight(FirstFrameHeight);
        break;
    case 1:
        ShowFrameWidth(FirstFrameWidth / 2);
        ShowFrameHeight(FirstFrameHeight / 2);
        break;
    case 2:
        ShowFrameWidth(FirstFrameWidth / 3);
        ShowFrameHeight(FirstFrameHeight / 3);
        break;
    case 3:
        ShowFrameWidth(FirstFrameWidth / 4 * 3);
        ShowFrameHeight(FirstFrameHeight / 4 * 3);
        break;
    default:
        break;
    }
}

// Sets each visible frame's GIF delay from the field, and its preview delay to that delay times
// factorVisible. For example, a field value of 100 with factor 30 gives a 3000 ms preview. The
// hidden view is updated only when factorHidden > 0, and only for indexes it has.
void TMainForm::applyDelays(int factorVisible, int factorHidden)
{
    for (int i = 0; i < IEMView1->ImageCount(); ++i) {
        ShowFrameDelay();
        IEMView1->Params(i).GifDelayTime = FrameDelayValue();
        IEMView1->SetDisplayDelay(i, IEMView1->Params(i).GifDelayTime * factorVisible);
        if (factorHidden > 0 && i < ImageEnMView1->ImageCount()) {
            ImageEnMView1->Params(i).GifDelayTime = FrameDelayValue();
            ImageEnMView1->SetDisplayDelay(i, IEMView1->Params(i).GifDelayTime * factorHidden);
        }
    }
}

void TMainForm::setProgressionEnabled(bool on)
{
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3})
        button->setEnabled(on);
}

// Tries slots 1..count of the folder and calls take with a dense index that rises only for
// pictures that were read. Missing or empty slots are skipped silently. Each unreadable name is
// reported once for the window's life, because reportedPictures_ keeps it across calls, and all
// new ones are gathered into one warning box at the end.
void TMainForm::forEachScenarioPicture(const std::function<void(int, const GifFramePicture&)>& take)
{
    QStringList unreadable;
    int index = 0;
    const int count = int(CountedEntries().size());
    for (int k = 1; k <= count; ++k) {
        // Entries past the names of the mode, and names that a foreign entry
        // of the folder raised the count to, have no picture.
        const QString file = slotName(k);
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        GifPicture picture;
        GifResult why;
        if (!ReadPictureFile(file, picture, &why)) {
            const QString name = QFileInfo(file).fileName();
            if (!reportedPictures_.contains(name)) {
                reportedPictures_.insert(name);
                unreadable.append(name + QStringLiteral(": ") + GifFailureWords(why, InterfaceLanguage));
            }
            continue;
        }
        // Read once and shared by the frames and views that take it.
        take(index++, GifFramePicture(std::move(picture)));
    }
    if (!unreadable.isEmpty())
        box(text("flipreel.unreadable") + QLatin1Char('\n') + unreadable.join(QLatin1Char('\n')),
            "flipreel.title.warning", MB_OK | MB_ICONWARNING);
}

// Requires at least one frame in IEMView1, because it reads frame 0's size.
void TMainForm::showFirstFrameSize()
{
    ShowFrameWidth(IEMView1->ImageWidth(0));
    ShowFrameHeight(IEMView1->ImageHeight(0));
    updFrameWidth->setPosition(IEMView1->ImageWidth(0));
    updFrameHeight->setPosition(IEMView1->ImageHeight(0));
}

// The count is stored so that setLanguage can rewrite the label. With more than 60 pictures the
// label turns red and shows the warning text in place of the count.
void TMainForm::ShowPictureCount(int n)
{
    shownPictureCount_ = n;
    if (n > kMaxFolderImages) {
        Label6->setStyleSheet(QStringLiteral("color: red"));
        Label6->setText(text("flipreel.too_many_pictures"));
    } else {
        Label6->setStyleSheet(QString());
        Label6->setText(text("flipreel.picture_count").arg(n));
    }
}

// The start-up load. Random mode is not used here: the names come from double mode when it is
// checked, and from simple mode otherwise. The factor is reset to 1 before the folder is read.
void TMainForm::LoadFramesFromFolder()
{
    fillNameList(checkedMode() == Mode::Double ? Mode::Double : Mode::Simple);
    ReductionFactor = 1;
    makeScenarioFolderCurrent();
    FolderImageCount = int(CountedEntries().size());
    ShowPictureCount(FolderImageCount);
    // The first readable picture goes into the visible view twice: once as frame 0, and once with
    // the others. The visible view therefore ends with one frame more than the hidden view.
    forEachScenarioPicture([this](int index, const GifFramePicture& picture) {
        if (index == 0) {
            // The first picture that can be read gives the frame size; it
            // stays unselected as frame 0 of the visible view until the
            // ratio rebuilds the frames.
            IEMView1->AppendImage(picture);
            IEMView1->Deselect();
            showFirstFrameSize();
        }
        // Only the hidden frame's delay is set here; applyDelays below sets the visible ones.
        const int hidden = ImageEnMView1->AppendImage(picture);
        ImageEnMView1->Params(hidden).GifDelayTime = FrameDelayValue();
        // AppendImage selects the new frame, so FitFrameToSize below acts on the picture just
        // added.
        IEMView1->AppendImage(picture);
        if (chkStretchToFrameSize->isChecked())
            FitFrameToSize();
    });
    if (IEMView1->ImageCount() > 0) {
        showFirstFrameSize();
        ShowFrameDelay();
        updFrameDelay->setPosition(FrameDelayValue());
        FirstFrameHeight = IEMView1->ImageHeight(0);
        FirstFrameWidth = IEMView1->ImageWidth(0);
    }
    // Both views get preview delays of 30 times the field value.
    applyDelays(30, 30);

    // With no frames loaded, the actions that need frames stay disabled. The code after this still
    // runs with frame 0's size.
    if (IEMView1->ImageCount() == 0) {
        showError(text("flipreel.no_images"));
        btnSaveGIF->setEnabled(false);
        btnAnimate->setEnabled(false);
        btnLoadGIF->setEnabled(false);
        setProgressionEnabled(false);
    }

    // Many large coloured drawings risk exhausting memory: halve them.
    const int w = IEMView1->ImageWidth(0), h = IEMView1->ImageHeight(0);
    GifPicture probe;
    if (FolderImageCount > 0 && ReadPictureFile(slotName(FolderImageCount), probe)) {
        const auto white = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= probe.width || y >= probe.height)
                return false;
            const GifColor c = probe.pixel(x, y);
            return c.r == 255 && c.g == 255 && c.b == 255;
        };
        if (!white(w - 10, 10) && !white(10, 10) && w > 500 && h > 600 && FolderImageCount > 25) {
            showInformation(text("flipreel.memory"));
            ComboBox1->setCurrentIndex(1);
            ComboBox1Click();
            ReductionFactor = 2;
            WriteSaveTimeEstimate();
        }
    }
}

// Appends a white frame of the fields' size, with the up-down's delay, and returns its index
// through the view.
void TMainForm::btnAppendFrameClick()
{
    const int i = IEMView1->AppendBlank(FrameWidthValue(), FrameHeightValue());
    IEMView1->Params(i).GifDelayTime = updFrameDelay->Position();
}

// Does nothing when no frame is selected, so a caller looping on it may leave frames behind.
void TMainForm::btnDeleteFrameClick()
{
    if (IEMView1->SelectedImage() >= 0)
        IEMView1->DeleteImage(IEMView1->SelectedImage());
}

// Acts on the selected frame. It fits the picture inside the target size while keeping its
// proportions, then pads or cuts the canvas to exactly that size in the view's background colour.
void TMainForm::FitFrameToSize()
{
    // A frame is never made empty, whatever the fields hold.
    if (FrameWidthValue() < 1 || FrameHeightValue() < 1)
        return;
    IEMView1->ResampleFit(FrameWidthValue(), FrameHeightValue());
    IEMView1->CanvasResizeCentred(FrameWidthValue(), FrameHeightValue());
}

// Refills the names only when the clicked button is still checked. It then sets the ratio sizes,
// deletes frames, and puts each readable picture into the same index of both views. Only the
// visible view's delays are reset, with a factor of 20.
void TMainForm::reloadProgression(const QRadioButton* own, Mode mode)
{
    if (own->isChecked())
        fillNameList(mode);
    writeRatioSizes();
    for (int n = IEMView1->ImageCount(); n > 0; --n)
        btnDeleteFrameClick();
    makeScenarioFolderCurrent();
    forEachScenarioPicture([this](int index, const GifFramePicture& picture) {
        IEMView1->SetImage(index, picture);
        ImageEnMView1->SetImage(index, picture);
    });
    applyDelays(20, 0);
}

void TMainForm::RadioButton1Click()
{
    reloadProgression(RadioButton1, Mode::Simple);
}

// Double mode names 14 pictures, so a folder counting more than 14 entries is switched back to
// simple mode, with a message.
void TMainForm::RadioButton2Click()
{
    if (FolderImageCount > 14) {
        showInformation(text("flipreel.double_refused"));
        RadioButton1->setChecked(true);
        RadioButton1Click();
        return;
    }
    reloadProgression(RadioButton2, Mode::Double);
}

void TMainForm::RadioButton3Click()
{
    reloadProgression(RadioButton3, Mode::Random);
}

// Rebuilds every frame for the chosen ratio. The names are refilled for the checked mode, the
// estimate and size fields are rewritten, and both views are sized to the fields. Then, for each
// readable picture, a blank frame is appended and the picture is put at the same index in both
// views. Preview delays become 10 times the field value in both views.
void TMainForm::ComboBox1Click()
{
    fillNameList(checkedMode());
    WriteSaveTimeEstimate();
    Label12->repaint();
    writeRatioSizes();
    IEMView1->SetClientSize(FrameWidthValue(), FrameHeightValue());
    ShowFrameWidth(FrameWidthValue());
    ShowFrameHeight(FrameHeightValue());
    ImageEnMView1->SetClientSize(FrameWidthValue(), FrameHeightValue());
    for (int n = IEMView1->ImageCount(); n > 0; --n)
        btnDeleteFrameClick();
    makeScenarioFolderCurrent();
    forEachScenarioPicture([this](int index, const GifFramePicture& picture) {
        // The appended blank frame takes the fields' size and the up-down's delay before the
        // picture replaces it.
        btnAppendFrameClick();
        IEMView1->SetImage(index, picture);
        ImageEnMView1->SetImage(index, picture);
        if (chkStretchToFrameSize->isChecked())
            FitFrameToSize();
        updFrameWidth->setPosition(FrameWidthValue());
        updFrameHeight->setPosition(FrameHeightValue());
        ShowFrameDelay();
        updFrameDelay->setPosition(FrameDelayValue());
    });
    applyDelays(10, 10);
}

// ---- Editing and preview ------------------------------------------------------------------

void TMainForm::ShowSelectedFrameNumber()
{
    const int selected = IEMView1->SelectedImage();
    // Frame numbers are shown 1-based.
    Label8->setText(selected >= 0 ? QString::number(selected + 1) : QStringLiteral("-"));
}

// Shows an error box when no frame is selected. Callers return when this is false.
bool TMainForm::HasSelectedFrame()
{
    if (IEMView1->SelectedImage() >= 0)
        return true;
    showError(text("flipreel.no_frame_selected"));
    return false;
}

// Paints are held while the sizes change, so the view repaints once. While the preview plays, one
// thumbnail fills the whole client area with no scroll bars or border. Otherwise each thumbnail is
// the frame size, at least 80, plus 6 on each side: 300 x 200 gives 312 x 212, and 50 x 50 gives
// 92 x 92.
void TMainForm::UpdateViewLayout()
{
    IEMView1->LockPaint();
    for (TImageEnMView* view : {IEMView1, ImageEnMView1})
        view->SetClientSize(FrameWidthValue(), FrameHeightValue());
    if (btnAnimate->Down()) {
        IEMView1->SetScrollBars(false);
        IEMView1->SetThumbSize(IEMView1->ClientSize().width(), IEMView1->ClientSize().height());
        IEMView1->SetThumbnailsBorderWidth(0);
    } else {
        IEMView1->SetScrollBars(true);
        IEMView1->SetThumbSize(std::max(80, FrameWidthValue()) + 2 * IEMView1->HorizBorder(),
                               std::max(80, FrameHeightValue()) + 2 * IEMView1->VertBorder());
        IEMView1->SetThumbnailsBorderWidth(1);
    }
    IEMView1->UnlockPaint();
}

// The flag stops the handler from re-entering when the layout's own SetClientSize or SetThumbSize
// calls raise OnResize again.
void TMainForm::IEMView1Resize()
{
    if (inViewLayout_) // the layout resizes the views itself
        return;
    inViewLayout_ = true;
    UpdateViewLayout();
    inViewLayout_ = false;
}

// Gives a short caption while the preview plays or when thumbnails are narrower than 120.
// Otherwise the caption adds the frame's width and height. Indexes are shown 1-based.
QString TMainForm::IEMView1GetText(int index) const
{
    if (index < 0)
        return {};
    if (IEMView1->Playing() || IEMView1->ThumbWidth() < 120)
        return text("flipreel.frame").arg(index + 1);
    return text("flipreel.frame_size")
        .arg(index + 1)
        .arg(IEMView1->ImageWidth(index))
        .arg(IEMView1->ImageHeight(index));
}

// Switches between editing and playing. Captions are hidden and the editing controls are disabled
// while playing.
void TMainForm::btnAnimateClick()
{
    UpdateViewLayout();
    const bool playing = btnAnimate->Down();
    IEMView1->SetShowText(!playing);
    IEMView1->SetPlaying(playing);
    for (QWidget* control : std::initializer_list<QWidget*>{btnFrameProps, grpNewFrames, chkOptimizeGIF, btnLoadGIF,
                                                            btnSaveGIF, chkStretchToFrameSize})
        control->setEnabled(!playing);
    for (QWidget* control : grpNewFrames->findChildren<QWidget*>())
        control->setEnabled(!playing);
    // chkOptimizeGIF was just enabled exactly when not playing. The progression buttons therefore
    // end up enabled only while the preview plays.
    setProgressionEnabled(true);
    if (chkOptimizeGIF->isEnabled())
        setProgressionEnabled(false);
}

// Replaces all frames with the GIF's. Frames read before a failure are kept and shown, with frame
// 0 selected and its size in the fields. The error, if any, is shown after the layout is updated.
void TMainForm::btnLoadGIFClick()
{
    IEOpenDlg->filter = QStringLiteral("CompuServe GIF (*.GIF)|*.gif");
    IEOpenDlg->filterIndex = 1;
    IEOpenDlg->fileName = GifFileName;
    if (!IEOpenDlg->execute())
        return;
    GifFileName = IEOpenDlg->fileName;
    IEMView1->Clear();
    GifResult error;
    const bool loaded = IEMView1->LoadFromFile(GifFileName, &error);
    if (IEMView1->ImageCount() > 0) {
        IEMView1->SetSelectedImage(0);
        ShowFrameWidth(IEMView1->ImageWidth(0));
        ShowFrameHeight(IEMView1->ImageHeight(0));
        FirstFrameHeight = IEMView1->ImageHeight(0);
        FirstFrameWidth = IEMView1->ImageWidth(0);
        btnAnimate->setEnabled(true);
        btnSaveGIF->setEnabled(true);
        ShowFrameDelay();
    }
    ShowPictureCount(IEMView1->ImageCount());
    UpdateViewLayout();
    if (!loaded)
        showError(text("flipreel.load_error") + GifFileName + QLatin1Char('\n')
                  + GifFailureWords(error, InterfaceLanguage));
}

// Opens the dialog for the selected frame's disposal, position and interlacing. The dialog is
// destroyed before the delay is reapplied. Afterwards the frame's GIF delay and its preview delay
// both take the up-down's position, whatever the dialog did.
void TMainForm::btnFramePropsClick()
{
    if (!HasSelectedFrame())
        return;
    const int i = IEMView1->SelectedImage();
    {
        TFrameParamsDialog dialog(IEMView1->Params(i), InterfaceLanguage, this);
        if (platform::showModal(dialog) == mrOk)
            dialog.Apply();
    }
    ShowFrameDelay();
    IEMView1->Params(i).GifDelayTime = updFrameDelay->Position();
    ShowFrameDelay();
    IEMView1->SetDisplayDelay(i, updFrameDelay->Position());
}

// Swaps the selected frame with the one before it and keeps the selection on the moved frame. It
// beeps on the first frame.
void TMainForm::btnDemoteClick()
{
    if (!HasSelectedFrame())
        return;
    const int a = IEMView1->SelectedImage();
    if (a == 0) {
        QApplication::beep();
        return;
    }
    IEMView1->MoveImage(a, a - 1);
    IEMView1->SetSelectedImage(a - 1);
    IEMView1->SetDisplayDelay(a - 1, updFrameDelay->Position());
    IEMView1->viewport()->repaint();
}

void TMainForm::btnPromoteClick()
{
    if (!HasSelectedFrame())
        return;
    const int a = IEMView1->SelectedImage();
    // True only for the last frame. For example, with 5 frames a selection of 4 beeps.
    if (a > IEMView1->ImageCount() - 2) {
        QApplication::beep();
        return;
    }
    IEMView1->MoveImage(a, a + 1);
    IEMView1->SetSelectedImage(a + 1);
    IEMView1->SetDisplayDelay(a + 1, updFrameDelay->Position());
}

// Retimes every frame from the field. Visible previews get 10 times the delay, and hidden ones get
// 30 times the visible frame's delay.
void TMainForm::updFrameDelayMouseDown()
{
    for (int i = 0; i < IEMView1->ImageCount(); ++i) {
        ShowFrameDelay();
        IEMView1->Params(i).GifDelayTime = updFrameDelay->Position();
        IEMView1->Params(i).GifDelayTime = FrameDelayValue();
        IEMView1->SetDisplayDelay(i, IEMView1->Params(i).GifDelayTime * 10);
        if (i < ImageEnMView1->ImageCount()) {
            ImageEnMView1->Params(i).GifDelayTime = FrameDelayValue();
            ImageEnMView1->SetDisplayDelay(i, IEMView1->Params(i).GifDelayTime * 30);
        }
    }
}

// ---- Saving ---------------------------------------------------------------------------------

bool TMainForm::WriteGifFile(std::vector<GifFrame>& frames, bool optimise, const QString& fileName, translations::Language language,
                             QString* error)
{
    // The whole file is made in memory (optimised there too) and written
    // once: nothing is written beside the chosen file.
    QByteArray gif;
    GifResult why;
    const auto failed = [&] {
        if (error)
            *error = GifFailureWords(why, language);
        return false;
    };
    // The second argument and the empty options are passed exactly as shown; any failure fills
    // `why`, which `failed` turns into words in the given language.
    if (!GifEncodeAllFrames(frames, false, gif, {}, &why))
        return failed();
    if (optimise) {
        QByteArray optimised;
        if (!GifOptimize(gif, optimised, &why))
            return failed();
        gif = std::move(optimised);
    }
    // On a write failure, the platform's reason is kept as a WriteFailed result.
    const platform::WriteResult written = platform::writeFileAtomically(fileName, gif);
    if (!written) {
        why = {GifErrorKind::WriteFailed, written.failure};
        return failed();
    }
    // Read back as a regular file of exactly the bytes written, never more.
    QByteArray back;
    // A read-back that fails or differs from the encoded bytes is reported with its own message,
    // even though the write itself succeeded.
    if (!platform::readFileWhole(fileName, gif.size(), back) || back != gif) {
        if (error)
            *error = translations::FlipreelMessage("flipreel.read_back", language);
        return false;
    }
    return true;
}

// Turns the dialog's name into the name to write, or returns empty to refuse it. Trailing dots are
// dropped, so "anim.gif." becomes "anim.gif". "clip" becomes "clip.gif", and "scene.v2" becomes
// "scene.v2.gif". "photo.PNG" is refused because of the listed extension, and so is a name with no
// file part.
QString TMainForm::GifSaveName(const QString& chosen)
{
    // Formats the picture readers know by their extension: a name that asks
    // for one of them is not given GIF bytes.
    static const QStringList otherPictures = {
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"),
        QStringLiteral("jfif"), QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("tif"),
        QStringLiteral("tiff"), QStringLiteral("webp"), QStringLiteral("ico"), QStringLiteral("pcx"),
        QStringLiteral("tga"), QStringLiteral("psd"), QStringLiteral("ppm"), QStringLiteral("pgm"),
        QStringLiteral("pbm"), QStringLiteral("xpm"), QStringLiteral("svg"), QStringLiteral("heic"),
        QStringLiteral("avif"), QStringLiteral("jp2"), QStringLiteral("emf"), QStringLiteral("wmf")};
    QString name = chosen;
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    const QString fileName = QFileInfo(name).fileName();
    if (fileName.isEmpty())
        return {};
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("gif"))
        return name;
    if (otherPictures.contains(suffix))
        return {};
    return name + QStringLiteral(".gif");
}

// Disables the file buttons and shows the progress and the estimate, then copies the field's delay
// into every frame of both views. After the dialog, it checks the name and writes the visible
// view's frames. restore() re-enables the controls on every way out after this point.
void TMainForm::btnSaveGIFClick()
{
    // Both saves write the frames the designer sees, in the visible view's
    // order; the optimiser only makes the file smaller.
    const bool optimise = chkOptimizeGIF->isChecked();
    TImageEnMView* source = IEMView1;
    if (source->ImageCount() == 0) {
        showError(text("flipreel.no_frame_to_save"));
        return;
    }
    const auto restore = [this] {
        ProgressBar4->setVisible(false);
        ProgressBar4->setValue(0);
        Label10->setVisible(false);
        Label11->setVisible(false);
        Label12->setVisible(false);
        btnAnimate->setEnabled(true);
        btnSaveGIF->setEnabled(true);
        btnLoadGIF->setEnabled(true);
    };

    btnAnimate->setEnabled(false);
    btnLoadGIF->setEnabled(false);
    btnSaveGIF->setEnabled(false);
    ProgressBar4->setValue(0);
    // This maximum is set again from FolderImageCount before the dialog opens.
    ProgressBar4->setMaximum(
        std::max(1, int(grpNewFrames->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size()) - 1));

    WriteSaveTimeEstimate();
    Label11->setVisible(true);
    Label12->setVisible(true);
    ProgressBar4->setVisible(true);
    Label10->setVisible(true);

    // The dialog opens where the scenario's pictures are, the folder of the
    // main program's GIFs; in the Documents folder while there is none.
    const QString scenario = ScenarioFolder();
    IESaveDlg->initialDir = !scenario.isEmpty() && QFileInfo(scenario).isDir()
                                ? scenario
                                : platform::profileFolder() + QStringLiteral("/Documents");
    // Once started, the timer ticks every 60 ms during the save and holds the bar at half (see
    // Timer1Timer).
    Timer1->setInterval(60);

    // Every frame of both views takes the delay of the field.
    const int frames = std::max(IEMView1->ImageCount(), ImageEnMView1->ImageCount());
    for (int i = 0; i < frames; ++i) {
        ShowFrameDelay();
        if (i < IEMView1->ImageCount()) {
            IEMView1->Params(i).GifDelayTime = FrameDelayValue();
            // Preview delays here are 40 times the field value, in both views.
            IEMView1->SetDisplayDelay(i, IEMView1->Params(i).GifDelayTime * 40);
        }
        if (i < ImageEnMView1->ImageCount()) {
            ImageEnMView1->Params(i).GifDelayTime = FrameDelayValue();
            ImageEnMView1->SetDisplayDelay(i, FrameDelayValue() * 40);
        }
        IEMView1->SetClientSize(FrameWidthValue(), FrameHeightValue());
        ImageEnMView1->SetClientSize(FrameWidthValue(), FrameHeightValue());
    }

    ProgressBar4->setEnabled(true);
    ProgressBar4->setMaximum(std::max(1, FolderImageCount));
    ProgressBar4->setValue(ProgressBar4->maximum());

    IESaveDlg->filter = QStringLiteral("CompuServe GIF (*.GIF)|*.gif");
    IESaveDlg->filterIndex = 1;
    IESaveDlg->fileName = GifFileName;
    // A cancelled dialog restores the controls and writes nothing.
    if (!IESaveDlg->execute()) {
        restore();
        return;
    }
    // The file written is always a GIF: a name without an extension gets
    // ".gif", a name asking for another picture format is refused.
    const QString chosen = GifSaveName(IESaveDlg->fileName);
    if (chosen.isEmpty()) {
        restore();
        showError(text("flipreel.not_gif_name").arg(QFileInfo(IESaveDlg->fileName).fileName()));
        return;
    }
    // The dialog asked before replacing the name it showed, not the one
    // with ".gif" added.
    if (chosen != IESaveDlg->fileName && QFileInfo::exists(chosen)
        && box(text("flipreel.replace").arg(QFileInfo(chosen).fileName()), "flipreel.title.confirmation",
               MB_YESNO | MB_ICONQUESTION) != IDYES) {
        restore();
        return;
    }

    // The write runs in this call, so the timer's ticks and the bar's repaints wait on the event
    // loop until it returns.
    Timer1->start();
    ProgressBar4->setValue(ProgressBar4->maximum());
    ProgressBar4->setValue(std::min(ProgressBar4->maximum(), ProgressBar4->value() + 1));
    ProgressBar4->repaint();
    ImageEnMView1->SetClientSize(FrameWidthValue(), FrameHeightValue());
    QString error;
    // Only the visible view's frames are written, in their shown order.
    const bool failed = !WriteGifFile(source->Frames(), optimise, chosen, InterfaceLanguage, &error);
    if (failed)
        showError(text("flipreel.save_error") + chosen + QLatin1Char('\n') + error);

    ProgressBar4->setValue(ProgressBar4->maximum());
    ProgressBar4->repaint();
    restore();
    Timer1->stop();
    if (!failed)
        showInformation(text("flipreel.saved"));
}

// ---- Languages --------------------------------------------------------------------------------

QString TMainForm::text(const char* key) const
{
    return translations::FlipreelMessage(key, InterfaceLanguage);
}

// Shows a message box titled by the translated key and returns the button code the platform box
// gives back.
int TMainForm::box(const QString& message, const char* titleKey, unsigned flags) const
{
    return platform::messageBox(message, text(titleKey), flags);
}

void TMainForm::showError(const QString& message) const
{
    box(message, "flipreel.title.error", MB_OK | MB_ICONERROR);
}

void TMainForm::showInformation(const QString& message) const
{
    box(message, "flipreel.title.information", MB_OK | MB_ICONINFORMATION);
}

// Sets the caption or hint of every control whose object name matches a text key. Keys for other
// properties, and keys that name no control, are skipped. The labels the code fills in, for the
// picture count and the estimate, are rewritten afterwards.
void TMainForm::setLanguage(translations::Language language)
{
    InterfaceLanguage = language;
    for (const translations::TextEntry& e : translations::FlipreelTexts(language)) {
        if (e.property != translations::TextProperty::Caption && e.property != translations::TextProperty::Hint)
            continue;
        QObject* control = findChild<QObject*>(QLatin1String(e.key));
        if (!control)
            continue;
        if (e.property == translations::TextProperty::Caption)
            translations::SetCaption(control, QString::fromUtf8(e.text));
        else
            translations::SetHint(control, QString::fromUtf8(e.text));
    }
    // The progression is chosen while the preview plays: the buttons say so
    // as their group does.
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3})
        button->setToolTip(RadioGroup1->toolTip());
    // The window library's own texts (the boxes' buttons, the save and open
    // dialogs) follow.
    translations::ApplyLibraryTranslations(language);
    // The texts the frames and the estimate gave, in the new language.
    if (shownPictureCount_ >= 0)
        ShowPictureCount(shownPictureCount_);
    if (estimateShown_)
        Label12->setText(SaveTimeEstimate(ReductionFactor, FolderImageCount, EstimateDivisor(), InterfaceLanguage));
    // Repaints the thumbnails so their captions, taken from text(), appear in the new language.
    IEMView1->viewport()->update();
}

void TMainForm::Franais1Click()
{
    setLanguage(translations::Language::French);
}

void TMainForm::Anglais1Click()
{
    setLanguage(translations::Language::English);
}

void TMainForm::Italien1Click()
{
    setLanguage(translations::Language::Italian);
}
