#pragma once
// Global state of the main unit: the values that most subsystems share, with
// their start values (set in Qz6.cpp, before the main window exists).

#include "canvas/tool_codes.h"
#include "shell/state_records.h"

#include <cstdint>

// Factor from degrees to radians (pi / 180).
extern double DegToRad;

// Receives the current user name for the status-bar greeting.
inline constexpr int UserNameCapacity = 256;
extern char UserNameBuffer[UserNameCapacity];
extern uint32_t UserNameSize;                 // 256 at start

// Zoomed drawing size used by the grid and the rulers until a layout
// handler sets them.
extern int32_t ZoomedWidth;                   // 1654
extern int32_t ZoomedHeight;                  // 2338
extern int32_t ZoomFactor;                    // 1 to 4
extern int32_t DrawingWidth;                  // 470 until the main window sets it
extern int32_t DrawingHeight;                 // 650
extern int32_t GradientIndex;                 // 9
extern int32_t PrintScaleX;                   // 6
extern int32_t PrintScaleY;                   // 6
extern int32_t PrintOffset;                   // 60

// Interface language: 0 French, 1 English, 2 Italian, 3 German, 4 Spanish.
extern int32_t LanguageId;
// Page format chosen last: 1 clipboard, 2 mannequin 470/650, 3 A4, 4 A3,
// 5 other size.
extern int32_t PageFormatChoice;

// The state records held in memory.
extern SettingsRecord Settings;
extern ProgInfRecord ProgInf;
extern ChooserExchangeRecord ChooserExchange;
extern WindowLayoutRecord WindowLayout;

// Copies of the launch-table slots in the launchers' order (see
// FillProgramOverrides), and the command line of the next program to start.
extern NameSlot ProgramOverrides[11];
extern NameSlot LaunchCommand;
// The recent-project ring, slots 0 to 14.
extern NameSlot RecentProjectPaths[15];
// 1 when the main window was maximised at the last close.
extern int32_t WindowWasMaximised;

// The folder that is current when the main window is built (it holds the
// companion programs).
inline constexpr int InstallFolderSize = 256;
extern char InstallFolder[InstallFolderSize];
// The data root: HOMEPATH + "/Documents/Couturaline".
extern NameSlot DataRootPath;

// ---------------------------------------------------------------------------
// Shared state of the main window (start values below; the main window's
// constructor sets most of them again).

#include "platform/canvas.h"
#include "platform/tcolor.h"

#include <QString>

class TImage;
class TBitmap;

// The current tool (1 = no tool) and its sub-mode.
extern uint8_t ToolCode;                      // 0 until the constructor sets 1
extern int32_t ToolSubMode;

// The current project: its drawing file (empty for a new page) and whether
// it has unsaved changes.
extern QString CurrentProjectFile;
extern int32_t ProjectModified;
extern uint8_t DrawingEdited;                 // set by drawing, folded into ProjectModified
extern int32_t PictureTouchedFlag;
extern int32_t MemoImageAvailable;
extern int32_t MemoStoredFlag;
extern int32_t ProjectRecalled;
// The working year, whose folder under Images holds the collections.
extern QString WorkYear;

// Page format: 4 while the main window is being built, 5 once the launch
// table has been read, 2 for a picture adapted from the clipboard.
extern int32_t PageFormatKind;

// Floating picture, placement and mouse state.
extern int32_t FloatingImagePending;
extern int32_t SelectionPlacePending;
extern int32_t SelectionTransparent;
extern int32_t ViewOffsetX;
extern int32_t ViewOffsetY;
extern int32_t MouseButtonDown;
extern int32_t LastPointX;
extern int32_t LastPointY;
extern int32_t PointerY;
extern int32_t AutoScrollTicks;
extern TSize FloatingBounds;                  // width, height of the floating picture
extern int32_t FloatingMoved;
// Size record of the last picture pasted (header size, bits size, width, height).
struct DibInfo {
    int32_t HeaderSize = 0;
    int32_t BitsSize = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};
extern DibInfo PastedDibInfo;

// Cursors: the id shown on the drawing (-21 = hand pointer) and the pencil's.
extern int32_t CurrentCursorId;
extern int32_t PenCursorId;

// Banks: the fabric and accessory rings and counters.
extern QString CurrentFabricName;             // "intero.bmp" until the fabric bank is read
extern NameSlot FabricSlotNames[10];
extern int32_t FabricSlotCounter;
extern int32_t RecentFabricIndex;
extern int32_t RecentAccessoryIndex;
extern int32_t LastAccessorySlot;
extern int32_t CategoryCounts[3];             // mannequins: men, women, children
extern QString AccessoryFolder;
extern int32_t ParsedMannequinNumber;
extern int32_t PreviousParsedMannequinNumber;

// The drawing colour and the screen's colour depth.
extern TColor CurrentColour;
extern int32_t DisplayBitsPerPixel;

// Ruler bars on the drawing: pairs of entries are the ends of one bar.
inline constexpr int RulerBarCapacity = 200;
extern int32_t RulerBarX[RulerBarCapacity];
extern int32_t RulerBarY[RulerBarCapacity];
extern int32_t RulerBarIndex;
extern int32_t RulerBarCount;
extern int32_t RulerBarArmed;

// Band of rows processed by the relief passes and the clean-up scan.
struct ScanBand {
    int32_t Top = 0;
    int32_t Bottom = 0;
    int32_t Left = 0;
    int32_t Right = 0;
};
extern ScanBand ScanRange;

// Volume effect and animation scenarios: zone groups (100 = empty slot) and
// the images of each scenario.
inline constexpr int32_t EmptyGroupTrace = 100;
extern int32_t GroupTraces[20][20];
extern int32_t ScenarioTable[20][60];
extern int32_t ZoneOutlineShown;              // an applied 3D effect is pending
extern int32_t ZoneTracePending;              // a trace stroke is pending
extern int32_t TargetShown;                   // circle target of the volume effect

// Pending states that a command closes before it acts.
extern int32_t CanvasEnlarged;
extern int32_t MarqueeShown;
extern TRect MarqueeRect;
extern int32_t SymmetryTargetShown;
extern int32_t GridShown;
extern int32_t UnderlayTarget;                // 1: tools draw on the mannequin layer
extern int32_t GatherFrameShown;
extern int32_t FormRubberBandShown;
extern int32_t FrameCrossShown;

// Workspace panes: one-hot record of the tool pane shown last (index 0
// shapes, 1 collections, 2 canvas, 3 fabrics, 4 accessories, 5 drawing
// tools, 7 views/relief/Basic Drawing; 8 is never set).
inline constexpr int OpenPaneFlagCount = 9;
extern int32_t OpenPaneFlags[OpenPaneFlagCount];   // 0,0,0,0,0,1,0,0,0
extern int32_t LeftPaneRetractable;           // 0 fixed, 1 retracts when the pointer leaves it
extern TPoint CursorScreenPos;                // pointer position stored by the status timer
extern int32_t SavedFloatingLefts[3];         // sPanel59, sPanel15, sPanel12
// Drag state shared by every floating panel.
extern TPoint DragStart;
extern TPoint DragDelta;
extern int32_t PanelDragMoved;
extern int32_t PenDownOnCanvas;

// Work pictures shared with the secondary windows.
extern TImage* FloatingImage;                 // transparent floating picture
extern TBitmap* FloatingBitmap;               // its bitmap
extern TImage* ViewerPicture;                 // picture handed to the viewer windows
extern TImage* ViewerPictureCopy;

// Puts every variable of this unit back to its start value (the state of a
// fresh program, before the main window exists).
void ResetMainUnitState();
