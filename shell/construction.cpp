// Building the main window: the work pictures, the start values, the data
// folder tree, the saved language, the banks, the state records, the blank
// page, the collection question and the companion-program menu entries.
#include "shell/TForm1.h"

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/cursors.h"
#include "platform/folder_lock.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/screen_fit.h"
#include "platform/tcolor.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/data_root.h"
#include "shell/panel_size.h"
#include "shell/state_records.h"
#include "translations/interface_texts.h"
#include "translations/keyed_box.h"
#include "translations/language_tables.h"
#include "translations/qt_translations.h"
#include "windows/splash_window.h"
#include "windows/startup_folder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>

namespace {

constexpr int PageWidth = 827;
constexpr int PageHeight = 1170;
const QString ProductVersion = QStringLiteral("Couturaline 2024 v2.2");

// The data folders created at start-up under the data root, in order.
const char* const DataRootTree[] = {
    "Images", "Images/old", "Garde-Robe", "clients", "Recu", "canvas", "accessoires", "Mannequins",
    "Images_gif", "Gif",
    "accessoires/Boutons", "accessoires/Bottes", "accessoires/Boucles", "accessoires/Ceintures",
    "accessoires/Chapeaux", "accessoires/Chaussures", "accessoires/Colliers", "accessoires/Cravates",
    "accessoires/Foulards", "accessoires/Lunettes", "accessoires/Noeud", "accessoires/Sacs",
    "Tissu", "froisser", "themes", "Video", "Fond", "old",
};

void enterDataRoot()
{
    SetSlot(Shell.DataRootPath, platform::dataRootPath());
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}

// Creates each folder of the tree that is missing; an existing folder of
// another case is kept. Errors are not reported.
void createDataTree()
{
    for (const char* relative : DataRootTree) {
        const QString wanted = QString::fromLatin1(relative);
        const QString found = platform::findCaseInsensitive(wanted);
        if (!QFileInfo(found).isDir()) {
            // The parent may exist under another case.
            const int slash = wanted.lastIndexOf(QLatin1Char('/'));
            const QString parent = slash < 0 ? QString() : platform::findCaseInsensitive(wanted.left(slash));
            const QString leaf = slash < 0 ? wanted : wanted.mid(slash + 1);
            QDir().mkdir(parent.isEmpty() ? leaf : parent + QLatin1Char('/') + leaf);
        }
    }
}

// Puts the window library's catalogue of the saved interface language in
// place before any window is built: the windows take the library's texts in
// that language as they are made, and the language's application during the
// construction finds its catalogue in place instead of telling every window
// of a change. The record is only read here (the application reads it whole
// and makes it when missing).
void installSavedLibraryLanguage()
{
    translations::ApplyLibraryTranslations(SavedLanguage());
}

} // namespace

// ---------------------------------------------------------------------------
// Work images

TImage* TForm1::NewWorkImage(int width, int height, bool withBitmap)
{
    auto* image = new TImage(this);
    image->hide();   // a work picture is never shown
    image->resize(width, height);
    if (withBitmap && width > 0 && height > 0)
        image->setPicture(TBitmap(width, height));
    return image;
}

TImage* TForm1::RecreateWorkImage(TImage*& image, int width, int height)
{
    delete image;
    image = NewWorkImage(width, height);
    return image;
}

TImage* TForm1::NewPageCopyImage()
{
    TImage* image = NewWorkImage(Image1->Picture().Width(), Image1->Picture().Height(), false);
    image->setPicture(Image1->Picture());
    return image;
}

void TForm1::ResetImage10()
{
    // The comparison view lives on the memo history page: the new picture
    // takes the place of the old one there.
    QWidget* parent = Image10 ? Image10->parentWidget() : nullptr;
    const QRect geometry = Image10 ? Image10->geometry() : QRect();
    const bool onForm = Image10 && parent != this && !Image10->isHidden();
    TImage* image = Image10;
    Image10 = RecreateWorkImage(image, 640, 640);
    Image10->setObjectName(QStringLiteral("Image10"));
    if (onForm) {
        Image10->setParent(parent);
        Image10->setGeometry(geometry.x(), geometry.y(), 640, 640);
        Image10->show();
    }
}

void TForm1::ResetCanvasImage()
{
    RecreateWorkImage(OverlayImage, Canvas.DrawingWidth, Canvas.DrawingHeight);
}

void TForm1::ResetImage620x650()
{
    ZoneBackupBitmap = &RecreateWorkImage(ZoneBackupImage, 620, 650)->Picture();
}

void TForm1::ResetImage470x650()
{
    RectZoneBackupBitmap = &RecreateWorkImage(RectZoneBackupImage, 470, 650)->Picture();
}

void TForm1::ResetImage640x640()
{
    MagnifierBitmap = &RecreateWorkImage(MagnifierImage, 640, 640)->Picture();
}

// ---------------------------------------------------------------------------
// Companion programs and the collection question

void TForm1::EnableCompanionMenus()
{
    using Entry = qz::FormControl<QAction> TForm1::*;
    struct Companion {
        const char* program;
        std::initializer_list<Entry> entries;
    };
    const Companion companions[] = {
        {"fabricmaker.exe", {&TForm1::CrationdeTissu1, &TForm1::MenuItem302}},
        {"canvasmaker.exe", {&TForm1::Cationdecanvas1, &TForm1::MenuItem303}},
        {"trimmaker", {&TForm1::C1, &TForm1::Creationofaccessories1}},
        {"Lookbook",
         {&TForm1::TransfertetrceptionFTP1, &TForm1::TransferandreceiptFTP1, &TForm1::Gestiondescollections1,
          &TForm1::Managementofthecollections1, &TForm1::ArchivageetDsarchivage1, &TForm1::Storageandrestoration1,
          &TForm1::Expeditionmail, &TForm1::ExpeditionbyEmail1}},
        {"scanview.exe", {&TForm1::A2, &TForm1::MenuItem309}},
        {"patternmaker.exe", {&TForm1::patternmaker2018, &TForm1::Creatingafashionpattern1}},
    };
    // One reading of the installation folder serves every name.
    platform::FolderNames installed(platform::currentFolder());
    for (const Companion& companion : companions) {
        // The program file may carry ".exe" or not, in any case of letters.
        QString base = QString::fromLatin1(companion.program);
        if (base.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
            base.chop(4);
        bool present = false;
        for (const QString& name : {base, base + QStringLiteral(".exe")})
            present = present || QFileInfo(installed.find(name)).isFile();
        // The other language's menu bar may not be built yet.
        for (Entry entry : companion.entries)
            whenBuilt(this->*entry, [present](QAction* item) { item->setEnabled(present); });
    }
}

void TForm1::AskForCollection()
{
    if (translations::ShowKeyedBox("shell.no_collection_question", MB_YESNO | MB_ICONQUESTION) == IDYES)
        sSpeedButton49Click();
}

// ---------------------------------------------------------------------------
// The start-up sequence

TForm1* TForm1::CreateMainWindow()
{
    std::unique_ptr<TForm1> form(new TForm1);
    form->RunConstruction();
    form->FormCreate();
    return form.release();
}

TForm1* TForm1::StartUp(RestOfForms rest)
{
    // Without a data root the program would write its folders and records
    // wherever it stands: it says so and stops instead, before the splash.
    if (!EnsureDataRoot())
        platform::Abort();
    // One program at a time on a data root: a second one would overwrite
    // the first's drawings and records. It stops here, having written
    // nothing.
    std::unique_ptr<platform::FolderLock> dataRootLock = LockDataRoot();
    if (!dataRootLock)
        platform::Abort();
    installSavedLibraryLanguage();
    std::unique_ptr<TForm8> splash = ShowSplash();
    platform::setApplicationTitle(QStringLiteral("COUTURALINE 2024"));
    QApplication::setApplicationName(QStringLiteral("COUTURALINE 2024"));
    // Secondary windows are created when a command opens them.
    std::unique_ptr<TForm1> form(CreateMainWindow());
    form->dataRootLock_ = std::move(dataRootLock);   // held as long as the window lives
    EnterImagesFolder();
    if (rest == RestOfForms::Now)
        form->buildAllForms();
    splash->close();
    splash.reset();
    return form.release();
}

void TForm1::RunConstruction()
{
    // Whatever the start could not read (records, bank and collection
    // folders) is told in one box once the window is made.
    UnreadFilesBatch unread;
    // The forms are built; the window starts at the top-left corner.
    move(0, 0);
    Constructed = true;
    ConnectPanes();
    ConnectVolumePanes();
    ConnectReliefControls();
    SetUpBackgroundControls();
    ConnectBanks();
    CreateStartPictures();
    EnterStartFolders();
    ApplySavedLanguage();
    ResetPlacementState();
    FillBanksAndMemos();
    ReadLaunchTable();
    RestoreLastSession();
    FillProjectBrowser();
    CreateDrawingCopies();
    SelectStartCollection();
    ShowProductTitle();
    CreateStartPage();
    OpenStartWorkspace();
    // Companion programs of the installation folder.
    platform::setCurrentFolder(QString::fromUtf8(Shell.InstallFolder));
    EnableCompanionMenus();
    PlaceMemoPageAndRulerBars();
    PrepareVolumeTraces();
    ShowLastProjectButton();
    PrepareVolumeAndScenarioPanels();
}

// The page, the layers and the work pictures, with the state that goes
// with them: no project yet, nothing placed, no tool.
void TForm1::CreateStartPictures()
{
    // The page and the first work images.
    Image1->setPicture(TBitmap(PageWidth, PageHeight));
    Image1->resize(PageWidth, PageHeight);
    Image1->Canvas().Brush.SetColor(clBlack);
    // Blank pictures of panes that may not be built yet: each takes its own
    // when its pane is.
    const auto blankPicture = [](int width, int height) {
        return [width, height](TImage* image) { image->setPicture(TBitmap(width, height)); };
    };
    whenBuilt(Image_memo_couleurs, blankPicture(169, 163));
    Image_mannnequin->setPicture(TBitmap(PageWidth, PageHeight));
    MannequinLayerBitmap = &Image_mannnequin->Picture();
    MannequinUnderlayImage = NewWorkImage(PageWidth, PageHeight);
    MemorisedPageImage = NewWorkImage(PageWidth, PageHeight, false);
    PageBeforeLastMemoImage = NewWorkImage(PageWidth, PageHeight, false);
    // The inflation's work page stands in the place of the memo comparison's
    // picture once that page is built.
    TImage* const inflationPage = NewWorkImage(PageWidth, PageHeight);
    whenFormWired(FormId::PageControl5, [this, inflationPage] { Image101 = inflationPage; });
    for (int k = 1; k <= 20; ++k)
        MemoSlotImages[k] = NewWorkImage(0, 0, false);
    for (TImage*& overlay : FusionOverlayImages)
        overlay = NewWorkImage(0, 0, false);
    InflationWorkImage = NewWorkImage(PageWidth, 1400);
    whenBuilt(Image3, blankPicture(145, 125));
    whenBuilt(Image4, blankPicture(70, 70));
    whenBuilt(Image111254, blankPicture(150, 110));
    UnderlayKeepImage = NewWorkImage(PageWidth, PageHeight);
    BaseImage = NewWorkImage(PageWidth, PageHeight);
    SavedBaseImage = NewWorkImage(PageWidth, PageHeight);
    LastMemoImage = NewWorkImage(PageWidth, PageHeight);
    whenBuilt(Image5, blankPicture(148, 189));
    RedoImage = NewWorkImage(650, 650);

    // No project yet.
    clearProjectFile();
    clearProjectModified();
    Shell.PictureTouchedFlag = false;
    Canvas.PageFormatKind = page_kind::OtherSize;
    StatusPanel(2)->setText(ProductVersion);

    // The accessory slots, the memo thumbnail and the ruler strips.
    for (int k = 1; k <= 5; ++k)
        AccessorySlotImages[k] = NewWorkImage(65, 50);
    AccessoryThumbImage = NewWorkImage(65, 50);
    MemoThumbImage = NewWorkImage(0, 0, false);
    whenBuilt(sImage10_grille_H, blankPicture(2000, 20));
    whenBuilt(sImage10_grille_V, blankPicture(20, 2000));

    // Nothing is being placed and no button is down.
    move(0, 0);
    Canvas.FloatingImagePending = false;
    Canvas.SelectionPlacePending = false;
    Canvas.ViewOffsetX = Canvas.ViewOffsetY = 0;
    Canvas.Press.pressEnded();

    // The selection, zone, floating, viewer and magnifier pictures and the
    // copies of the page.
    CanvasWorkImage = NewWorkImage(0, 0, false);
    MagnifierTargetRect = Rect(0, 0, 1280, 1280);
    MagnifierPatchRect = Rect(0, 0, 640, 320);
    SelectionImage = NewWorkImage(0, 0, false);
    ScratchBitmap = &SelectionImage->Picture();
    ChooserWorkImage = NewWorkImage(0, 0, false);
    ChooserWorkBitmap = std::make_unique<TBitmap>(100, 100);
    ZoneWorkImage = NewWorkImage(0, 0, false);
    ZoneWorkImage2 = NewWorkImage(0, 0, false);
    ZoneWorkBitmap = std::make_unique<TBitmap>(100, 100);
    Shell.FloatingImage = NewWorkImage(200, 440);
    Shell.FloatingImage->setTransparent(true);
    Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
    Shell.ViewerPicture = NewWorkImage(200, 440);
    Shell.ViewerPictureCopy = NewWorkImage(0, 0, false);
    TargetOverlayImage = NewWorkImage(PageWidth, PageHeight);
    FullSizeImage = NewPageCopyImage();
    UndoImage = NewPageCopyImage();
    PageBackupImage = NewWorkImage(PageWidth, PageHeight);
    PageBackupImage->Canvas().Brush.SetColor(clBlack);
    MagnifierWorkImage = NewWorkImage(0, 0, false);
    MagnifierWorkBitmap = std::make_unique<TBitmap>(200, 200);
    ResetImage620x650();
    ResetImage470x650();
    ResetImage640x640();

    // No tool.
    Canvas.LastPointX = Canvas.LastPointY = 0;
    selectTool(tool::None);
    Canvas.ToolSubMode = sub_mode::None;
}

// The installation folder (current at start-up, it holds the companion
// programs), then the data root and its folder tree.
void TForm1::EnterStartFolders()
{
    StoreInstallFolderPath(Shell.InstallFolder);
    platform::setCurrentFolder(QString::fromUtf8(Shell.InstallFolder));
    platform::setInstallFolder(QString::fromUtf8(Shell.InstallFolder));

    // The data root, checked and made at start-up before anything is written.
    if (!EnsureDataRoot())
        platform::Abort();
    enterDataRoot();

    // The fabric of the bank's start and the page-size labels.
    SetSlot(Banks.CurrentFabricName, "intero.bmp");
    Shell.ProjectRecalled = false;
    ShowPageSizeLabels();

    createDataTree();
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}

// The saved language (its handler writes the settings back). The steps up
// to the start's page read the lists the language fills, never its
// captions and hints, which the page's reset applies with the whole
// language once those steps have set theirs: the tables run once.
void TForm1::ApplySavedLanguage()
{
    ReadSettings();
    // Whole on the screen as a normal window too, where no window manager
    // maximises it or the designer leaves the maximised state.
    platform::keepWindowOnScreen(*this);
    setWindowState(windowState() | Qt::WindowMaximized);
    languageTablesLater_ = StartLanguageTextsWithPage;
    RunLanguageHandler(Shell.LanguageId);
    languageTablesLater_ = false;
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}

// Drag and placement state, the grey-framed scratch picture on the four
// bank buttons, the empty fabric slots, and the start values of the
// gradient, the pointer and the screen's colour depth.
void TForm1::ResetPlacementState()
{
    Canvas.FloatingBounds = {};
    Canvas.FloatingMoved = false;
    Canvas.DrawingEdited = false;
    Canvas.FloatingImagePending = false;
    Canvas.SelectionPlacePending = false;
    Shell.DragDelta = {};
    Shell.PanelDragMoved = false;
    Banks.FabricSlotCounter = 0;
    Canvas.CurrentCursorId = -21;
    *ScratchBitmap = TBitmap(52, 52);
    SelectionImage->setTransparent(false);
    SelectionImage->Canvas().Brush.SetColor(clGray);
    SelectionImage->Canvas().FrameRect(Rect(1, 1, 50, 50));
    const TBitmap scratch = *ScratchBitmap;
    for (const qz::FormControl<TSpeedButton>* button : {&SpeedButton52, &SpeedButton53, &SpeedButton54, &SpeedButton55})
        whenBuilt(*button, [scratch](TSpeedButton* bankButton) { bankButton->setGlyph(scratch); });
    for (NameSlot& slot : Banks.FabricSlotNames)
        SetSlot(slot, "");

    Canvas.GradientIndex = 9;
    Canvas.SelectionTransparent = false;
    Memos.MemoStoredFlag = false;
    Banks.LastAccessorySlot = 0;
    Canvas.PointerY = 0;
    Canvas.AutoScrollTicks = 0;

    Shell.DisplayBitsPerPixel = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->depth() : 32;
}

// The banks, the recent-project menus and the memo pictures of the page.
void TForm1::FillBanksAndMemos()
{
    FillBanksAtStartUp();
    Canvas.PenCursorId = 10;
    BuildRecentProjectMenus();

    Shell.CursorScreenPos = {};
    Memos.MemoImageAvailable = false;
    RecreateWorkImage(LastMemoImage, 458, 430)->setPicture(Image1->Picture());
    RecreateWorkImage(LastMemoCopyImage, 458, 430)->setPicture(Image1->Picture());
    Proportion1501Click();
}

// The launch table of the data root, the project filter, the overlay and
// the print scales.
void TForm1::ReadLaunchTable()
{
    enterDataRoot();
    ReadProgInf();

    Canvas.PageFormatKind = page_kind::Mannequin470x650;
    Shell.ParsedMannequinNumber = Shell.PreviousParsedMannequinNumber = 0;
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
    ListCollectionDrawingsIntoComboBox2();

    delete OverlayImage;
    OverlayImage = NewPageCopyImage();
    Banks.AccessoryFolder = QStringLiteral("Chaussures");
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    Shell.PrintScaleX = Shell.PrintScaleY = 6;
}

// Display mode, floating panels and page size of the last session; a fresh
// project session on the floating picture, kept as the base memo.
void TForm1::RestoreLastSession()
{
    RestoreWindowLayout();
    CreateFloatingImage();
    // The memo lists start with their first items.
    ResetMemoLists("A");
    ResetProjectSession();
    StoreBaseMemo();
}

void TForm1::FillProjectBrowser()
{
    // The browser starts on the tab of the drawings without a model, where
    // "Avec son mannequin" cannot be ticked.
    {
        const QSignalBlocker quiet(PageControl15);
        PageControl15->setCurrentWidget(TabSheet21);
    }
    {
        const QSignalBlocker quiet(CheckBox14);
        CheckBox14->setChecked(false);
    }
    CheckBox14->setEnabled(false);
    // The drawings are listed once the working year and the collection
    // are known (SelectStartCollection).
    ProjectBrowserFiles.clear();
    ProjectThumbnails.clear();
    ClearProjectThumbnails();
    ListFolderJpegs();
}

// The clean copy of the page and the fill layers.
void TForm1::CreateDrawingCopies()
{
    delete CleanCopyImage;
    CleanCopyImage = NewPageCopyImage();
    FillLayerImage = NewWorkImage(0, 0, false);
    FillWorkImage2 = NewWorkImage(0, 0, false);
    FillWorkImage = NewWorkImage(0, 0, false);
}

// The canvas bank, the drawing colour, the working year and the collection,
// and the project browser's drawings of that year or collection.
void TForm1::SelectStartCollection()
{
    FillCanvasBankAtStartUp();
    SetDrawingColour(Canvas.PenColour, ColourChoice::CurrentOnly);
    SelectYearAndCollection();
    // A collection selected lists its drawings in the browser; without
    // one, the browser lists those of the working year's folder.
    ListBox3Click();
    if (ListBox3->currentRow() < 1) {
        ReloadProjectBrowser();
        ShowBrowserTabCaptions(false);
    }
}

// The menu hint of the language, the product and version.
void TForm1::ShowProductTitle()
{
    StatusPanel(4)->setText(translations::FileLinePlaceholder(Shell.LanguageId));
    StatusPanel(2)->setText(ProductVersion);
    setWindowTitle(ProductVersion);
}

// The page format of the layout record, or A4 at 100 dpi, and a new blank
// page of that size.
void TForm1::CreateStartPage()
{
    for (QRadioButton* radio : {RadioButton11, RadioButton10, RadioButton7, RadioButton8, RadioButton9}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    CheckBox17->setChecked(true);
    if (Shell.WindowLayout.UsePageFormat == 1) {
        Canvas.DrawingHeight = Shell.WindowLayout.PageHeight;
        Canvas.DrawingWidth = Shell.WindowLayout.PageWidth;
        Edit4->setText(QString::number(Canvas.DrawingWidth));
        Edit5->setText(QString::number(Canvas.DrawingHeight));
        QRadioButton* const choices[] = {RadioButton11, RadioButton10, RadioButton7, RadioButton8, RadioButton9};
        if (Shell.WindowLayout.PageFormatChoice >= page_choice::Clipboard &&
            Shell.WindowLayout.PageFormatChoice <= page_choice::OtherSize)
            choices[Shell.WindowLayout.PageFormatChoice - page_choice::Clipboard]->setChecked(true);
    } else {
        Canvas.DrawingWidth = PageWidth;
        Canvas.DrawingHeight = PageHeight;
        RadioButton7->setChecked(true);
    }
    SpeedButton23Click();
}

// The drawing-tools pane open, no tool, the floating panels' places kept,
// the memo pane placed; with no collection selected the user is offered to
// choose or create one. Last, the transparent overlay of the page size.
void TForm1::OpenStartWorkspace()
{
    keepTabCaptionsWhole(PageControl15);
    FitPanesToSidePanes();
    sSpeedButton52Click();
    SpeedButton142Click();
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));

    SaveBeforeProjectSwitch();
    selectTool(tool::None);
    Shell.SavedFloatingLefts[0] = paneAsItStands(FormId::sPanel59)->x();
    Shell.SavedFloatingLefts[1] = paneAsItStands(FormId::sPanel15)->x();
    Shell.SavedFloatingLefts[2] = paneAsItStands(FormId::sPanel12)->x();
    // The memo page at the right edge, as narrow as its list.
    whenBuilt(PageControl4, [](QTabWidget* memoPage) {
        memoPage->move(1320, memoPage->y());
        memoPage->resize(180, memoPage->height());
    });
    whenBuilt(sPanel62, [](QFrame* memoList) { memoList->resize(170, memoList->height()); });

    if (ListBox3->currentRow() < 1)
        AskForCollection();

    TransparentOverlayImage = NewWorkImage(Canvas.DrawingWidth, Canvas.DrawingHeight);
    TransparentOverlayImage->setTransparent(true);
    TransparentOverlayBitmap = &TransparentOverlayImage->Picture();
}

// The memo history page in the data root, and the default ruler bars with
// the band they scan.
void TForm1::PlaceMemoPageAndRulerBars()
{
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    whenBuilt(PageControl4, [this](QTabWidget* memoPage) {
        memoPage->setGeometry(1320, memoPage->y(), 180, 655);
        memoPage->setCurrentWidget(TabSheet3);
        UpDown4->setPosition(1);
    });

    const int barsY[4] = {175, 175, 230, 230};
    for (int k = 0; k < 4; ++k)
        Canvas.RulerBarY[k] = barsY[k];
    Canvas.RulerBarX[0] = 0;
    Canvas.RulerBarX[1] = PageWidth;
    Canvas.RulerBarX[3] = PageWidth;
    Canvas.RulerBarIndex = 4;
    Canvas.RulerBarCount = 4;
    Canvas.RulerBarArmed = false;
    Canvas.ScanRange.Top = 350;
    Canvas.ScanRange.Bottom = 460;
}

// The volume effect's trace list and its empty zone groups.
void TForm1::PrepareVolumeTraces()
{
    whenBuilt(ComboBox10, [](QComboBox* savedTraces) {
        if (savedTraces->count() == 0)
            savedTraces->setEditText(translations::Message("shell.saved_traces_placeholder"));
    });
    for (auto& group : Effects.GroupTraces)
        for (int32_t& entry : group)
            entry = EmptyGroupTrace;
    ClearVolumeTraceTables();
    SetUpVolumePanes();
}

// The "last project" button, by the recent-project slot of the settings
// record (any other slot leaves the button as designed).
void TForm1::ShowLastProjectButton()
{
    if (Shell.Settings.RecentProjectSlot == 0)
        sSpeedButton51->hide();
    else if (Shell.Settings.RecentProjectSlot == 1)
        sSpeedButton51->show();
}

// The group check box of the volume pane in the interface language, the
// scenario panel and an empty scenario table.
void TForm1::PrepareVolumeAndScenarioPanels()
{
    ShowToutesZoneCaption();

    paneAsItStands(FormId::sPanel91)->move(24, 272);
    sRadioButton17Click();
    whenBuilt(sPanel89, [](QFrame* groups) { groups->hide(); });
    paneAsItStands(FormId::sPanel90)->hide();
    for (auto& scenario : Effects.ScenarioTable)
        for (int32_t& entry : scenario)
            entry = 0;

    // The pencil of the last session when its panels came back open.
    RestorePencilAtStartUp();
}
