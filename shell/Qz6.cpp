#include "shell/Qz6.h"

#include <cmath>
#include <cstring>

double DegToRad = 0;

char UserNameBuffer[UserNameCapacity] = {};
uint32_t UserNameSize = 0;

int32_t ZoomedWidth = 0;
int32_t ZoomedHeight = 0;
int32_t ZoomFactor = 0;
int32_t DrawingWidth = 0;
int32_t DrawingHeight = 0;
int32_t GradientIndex = 0;
int32_t PrintScaleX = 0;
int32_t PrintScaleY = 0;
int32_t PrintOffset = 0;

int32_t LanguageId = 0;
int32_t PageFormatChoice = 0;

SettingsRecord Settings = {};
ProgInfRecord ProgInf = {};
ChooserExchangeRecord ChooserExchange = {};
WindowLayoutRecord WindowLayout = {};

NameSlot ProgramOverrides[11] = {};
NameSlot LaunchCommand = {};
NameSlot RecentProjectPaths[15] = {};
int32_t WindowWasMaximised = 0;

char InstallFolder[InstallFolderSize] = {};
NameSlot DataRootPath = {};

uint8_t ToolCode = tool::FullPageView;
int32_t ToolSubMode = 0;
QString CurrentProjectFile;
int32_t ProjectModified = 0;
uint8_t DrawingEdited = 0;
int32_t PictureTouchedFlag = 0;
int32_t MemoImageAvailable = 0;
int32_t MemoStoredFlag = 0;
int32_t ProjectRecalled = 0;
QString WorkYear;
int32_t PageFormatKind = 0;
int32_t FloatingImagePending = 0;
int32_t SelectionPlacePending = 0;
int32_t SelectionTransparent = 0;
int32_t ViewOffsetX = 0;
int32_t ViewOffsetY = 0;
int32_t MouseButtonDown = 0;
int32_t LastPointX = 0;
int32_t LastPointY = 0;
int32_t PointerY = 0;
int32_t AutoScrollTicks = 0;
TSize FloatingBounds;
int32_t FloatingMoved = 0;
DibInfo PastedDibInfo;
int32_t CurrentCursorId = 0;
int32_t PenCursorId = 0;
QString CurrentFabricName;
NameSlot FabricSlotNames[10] = {};
int32_t FabricSlotCounter = 0;
int32_t RecentFabricIndex = 0;
int32_t RecentAccessoryIndex = 0;
int32_t LastAccessorySlot = 0;
int32_t CategoryCounts[3] = {};
QString AccessoryFolder;
int32_t ParsedMannequinNumber = 0;
int32_t PreviousParsedMannequinNumber = 0;
TColor CurrentColour = 0;
int32_t DisplayBitsPerPixel = 0;
int32_t RulerBarX[RulerBarCapacity] = {};
int32_t RulerBarY[RulerBarCapacity] = {};
int32_t RulerBarIndex = 0;
int32_t RulerBarCount = 0;
int32_t RulerBarArmed = 0;
ScanBand ScanRange;
int32_t GroupTraces[20][20] = {};
int32_t ScenarioTable[20][60] = {};
int32_t ZoneOutlineShown = 0;
int32_t ZoneTracePending = 0;
int32_t TargetShown = 0;
int32_t CanvasEnlarged = 0;
int32_t MarqueeShown = 0;
TRect MarqueeRect;
int32_t SymmetryTargetShown = 0;
int32_t GridShown = 0;
int32_t UnderlayTarget = 0;
int32_t GatherFrameShown = 0;
int32_t FormRubberBandShown = 0;
int32_t FrameCrossShown = 0;
int32_t OpenPaneFlags[OpenPaneFlagCount] = {};
int32_t LeftPaneRetractable = 0;
TPoint CursorScreenPos;
int32_t SavedFloatingLefts[3] = {};
TPoint DragStart;
TPoint DragDelta;
int32_t PanelDragMoved = 0;
int32_t PenDownOnCanvas = 0;
TImage* FloatingImage = nullptr;
TBitmap* FloatingBitmap = nullptr;
TImage* ViewerPicture = nullptr;
TImage* ViewerPictureCopy = nullptr;

template <typename T>
static void clearAll(T& value)
{
    std::memset(&value, 0, sizeof value);
}

void ResetMainUnitState()
{
    // Everything starts at zero or empty ...
    clearAll(UserNameBuffer);
    clearAll(Settings);
    clearAll(ProgInf);
    clearAll(ChooserExchange);
    clearAll(WindowLayout);
    clearAll(ProgramOverrides);
    clearAll(LaunchCommand);
    clearAll(RecentProjectPaths);
    clearAll(InstallFolder);
    clearAll(DataRootPath);
    clearAll(FabricSlotNames);
    clearAll(CategoryCounts);
    clearAll(RulerBarX);
    clearAll(RulerBarY);
    clearAll(GroupTraces);
    clearAll(ScenarioTable);
    clearAll(OpenPaneFlags);
    clearAll(SavedFloatingLefts);
    LanguageId = PageFormatChoice = WindowWasMaximised = 0;
    ToolCode = tool::FullPageView;
    DrawingEdited = 0;
    ToolSubMode = ProjectModified = PictureTouchedFlag = MemoImageAvailable = MemoStoredFlag = 0;
    ProjectRecalled = PageFormatKind = FloatingImagePending = SelectionPlacePending = 0;
    SelectionTransparent = ViewOffsetX = ViewOffsetY = MouseButtonDown = LastPointX = LastPointY = 0;
    PointerY = AutoScrollTicks = FloatingMoved = CurrentCursorId = PenCursorId = 0;
    FabricSlotCounter = RecentFabricIndex = RecentAccessoryIndex = LastAccessorySlot = 0;
    ParsedMannequinNumber = PreviousParsedMannequinNumber = 0;
    CurrentColour = 0;
    DisplayBitsPerPixel = RulerBarIndex = RulerBarCount = RulerBarArmed = 0;
    ZoneOutlineShown = ZoneTracePending = TargetShown = CanvasEnlarged = MarqueeShown = 0;
    SymmetryTargetShown = GridShown = UnderlayTarget = 0;
    GatherFrameShown = FormRubberBandShown = FrameCrossShown = 0;
    LeftPaneRetractable = PanelDragMoved = PenDownOnCanvas = 0;
    CurrentProjectFile.clear();
    WorkYear.clear();
    CurrentFabricName.clear();
    AccessoryFolder.clear();
    FloatingBounds = {};
    PastedDibInfo = {};
    ScanRange = {};
    MarqueeRect = {};
    CursorScreenPos = {};
    DragStart = {};
    DragDelta = {};
    // The pictures belong to the main window, which frees them.
    FloatingImage = nullptr;
    FloatingBitmap = nullptr;
    ViewerPicture = nullptr;
    ViewerPictureCopy = nullptr;

    // ... except these.
    DegToRad = std::atan(1.0) * (1.0 / 45.0);
    UserNameSize = UserNameCapacity;
    ZoomedWidth = 1654;
    ZoomedHeight = 2338;
    ZoomFactor = 1;
    DrawingWidth = 470;
    DrawingHeight = 650;
    GradientIndex = 9;
    PrintScaleX = 6;
    PrintScaleY = 6;
    PrintOffset = 60;
    OpenPaneFlags[5] = 1;   // the drawing-tools pane
}

// The unit initialiser.
namespace {
struct MainUnitInitialiser {
    MainUnitInitialiser() { ResetMainUnitState(); }
} mainUnitInitialiser;
}
