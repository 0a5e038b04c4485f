#pragma once
// The program's shared state, one struct per subsystem, each holding its
// start values (the state of a fresh program, before the main window
// exists): the shell's here, the canvas's in canvas/canvas_state.h, the
// memos' in memos/memo_state.h, the banks' in banks/bank_state.h, the
// effects' in effects/effect_state.h, the projects' in
// projects/project_state.h. A reset is an assignment of a fresh struct:
// `Shell = ShellState{};`.

#include "banks/bank_state.h"
#include "canvas/canvas_state.h"
#include "effects/effect_state.h"
#include "memos/memo_state.h"
#include "projects/project_state.h"
#include "shell/state_records.h"
#include "translations/language.h"

#include <QString>

#include <cmath>
#include <cstdint>

class TImage;
class TBitmap;

// Size of the user-name buffer of the status-bar greeting.
inline constexpr int UserNameCapacity = 256;
// Size of the installation-folder buffer.
inline constexpr int InstallFolderSize = 256;
// Flags of the tool panes shown last (see ShellState::OpenPaneFlags).
inline constexpr int OpenPaneFlagCount = 9;

struct ShellState {
    // Factor from degrees to radians (pi / 180).
    double DegToRad = std::atan(1.0) * (1.0 / 45.0);

    // The current user name for the status-bar greeting.
    char UserNameBuffer[UserNameCapacity] = {};
    uint32_t UserNameSize = UserNameCapacity;

    // Print scales and offset.
    int32_t PrintScaleX = 6;
    int32_t PrintScaleY = 6;
    int32_t PrintOffset = 60;

    // The page the help window shows (help_topic:: in windows/help_window.h).
    int32_t HelpTopicId = 1;

    // The interface language; set only by setInterfaceLanguage.
    translations::Language LanguageId = translations::Language::French;
    // Page format chosen last in the new-project dialog (page_choice).
    int32_t PageFormatChoice = 0;

    // The state records held in memory.
    SettingsRecord Settings = {};
    ProgInfRecord ProgInf = {};
    ChooserExchangeRecord ChooserExchange = {};
    WindowLayoutRecord WindowLayout = {};

    // Copies of the launch-table slots in the launchers' order (see
    // FillProgramOverrides), and the command line of the next program to start.
    NameSlot ProgramOverrides[11] = {};
    NameSlot LaunchCommand = {};
    // The recent-project ring, slots 0 to 14.
    NameSlot RecentProjectPaths[15] = {};
    // The main window was maximised at the last close.
    bool WindowWasMaximised = false;

    // The folder that is current when the main window is built (it holds the
    // companion programs).
    char InstallFolder[InstallFolderSize] = {};
    // The data root: HOMEPATH + "/Documents/Couturaline".
    NameSlot DataRootPath = {};
    // This start made the data root: its banks get the example pictures.
    bool DataRootCreated = false;

    bool PictureTouchedFlag = false;
    bool ProjectRecalled = false;
    // The working year, whose folder under Images holds the collections.
    QString WorkYear;

    // The project browser's counters (the banks' own values are in Banks,
    // banks/bank_state.h).
    int32_t CategoryCounts[3] = {};           // drawings: men, women, children
    // Drawings of the current collection without a model, counted by the
    // project browser's listing; 0 until the first listing.
    int32_t NoModelProjectCount = 0;
    int32_t ParsedMannequinNumber = 0;
    int32_t PreviousParsedMannequinNumber = 0;
    // The dressing mode's notice was shown and its pane prepared.
    bool DressingNoticeShown = false;
    bool DressingPrepared = false;

    // The screen's colour depth.
    int32_t DisplayBitsPerPixel = 0;

    // Workspace panes: one-hot record of the tool pane shown last (index 0
    // shapes, 1 collections, 2 canvas, 3 fabrics, 4 accessories, 5 drawing
    // tools, 7 views/relief/Basic Drawing; 8 is never set).
    bool OpenPaneFlags[OpenPaneFlagCount] = {false, false, false, false, false, true, false, false, false};
    bool LeftPaneRetractable = false;         // retracts when the pointer leaves it (else fixed)
    TPoint CursorScreenPos;                   // pointer position stored by the status timer
    int32_t SavedFloatingLefts[3] = {};       // sPanel59, sPanel15, sPanel12
    // Drag state shared by every floating panel.
    TPoint DragStart;
    TPoint DragDelta;
    bool PanelDragMoved = false;

    // Work pictures shared with the secondary windows, owned by the main
    // window.
    TImage* FloatingImage = nullptr;          // transparent floating picture
    TBitmap* FloatingBitmap = nullptr;        // its bitmap
    TImage* ViewerPicture = nullptr;          // picture handed to the viewer windows
    TImage* ViewerPictureCopy = nullptr;
};

extern ShellState Shell;

// The interface language changes only here: the language switch and the
// settings read at start set it.
inline void setInterfaceLanguage(translations::Language language) { Shell.LanguageId = language; }
