#pragma once
// Shared state of the drawing canvas: the tool, pointer and undo flags that
// the canvas commands write and the other subsystems read. Start values are
// in canvas_state.cpp.

#include "platform/canvas.h"
#include "platform/tcolor.h"

#include <cstdint>

class TImage;

// Copies the picture of one work image into another when both exist (the
// pixels are shared until one of them changes).
void copyPicture(TImage* target, const TImage* source);

// Pencil and eraser width in pixels (1 at start).
extern int32_t PenWidth;
// 1 while a trace or pencil stroke is in progress.
extern int32_t StrokeInProgress;
// The first move after it was cleared switches the shortcut poller on.
extern int32_t Timer11Armed;
// Pointer position at the last move (PointerY is the main unit's).
extern int32_t PointerX;
// Press point of a shape, marquee, zone or text zone.
extern TPoint ShapeAnchor;
// 1 when an undo was done and the restitution may bring the page back.
extern int32_t RestoreAvailable;
// The colour kept by the big eraser (black at start).
extern TColor ColourBeforeEraser;
// Stamp colours of brush type 1 and of brush type 2 and the motifs.
extern TColor BrushType1Colour;
extern TColor BrushType2Colour;
// 1 while automatic vertical scrolling is on.
extern int32_t AutoScrollEnabled;
// Rectangle of FullSizeImage that a copy from Image1 writes.
extern TRect WorkCopyDestRect;
// Rectangular zone and rotation undo state.
extern int32_t RotationPending;
extern int32_t ZoneUndoStep;
extern uint8_t ZoneUndoArmed;
// Frame of the item being placed, in memory order right, bottom, left, top.
struct PlacedItemFrame {
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Left = 0;
    int32_t Top = 0;
};
extern PlacedItemFrame PlacedItemRect;
// A frame is drawn on the main window.
extern int32_t FormFrameShown;
// Keep a copy of the page after each release.
extern int32_t KeepStrokeCopy;
// The text-zone editor is open.
extern int32_t TextZoneOpen;
// Ruler bars being placed: 1 horizontal, 2 vertical.
extern uint8_t RulerBarMode;
// What the release of a marquee does.
extern uint8_t MarqueeAction;
// A marquee or zone command waits for the page at the next press.
extern int32_t ZoneBackupPending;
// Mannequin of the page and of the project (0 = none).
extern int32_t MannequinKind;
extern int32_t MannequinNumber;
extern int32_t ProjectMannequinNumber;
// Hatch style of the fills.
extern int32_t FillHatchStyle;
// The centimetre grid is shown.
extern int32_t CmGridShown;
// A started trace of the volume effect is not saved.
extern int32_t TraceUnsaved;
// The zone-closed test, rotations: the press resets this.
extern int32_t FloatingPending;
// Placement offset of the page view (always (0, 0); commands reset it).
extern TPoint MagnifierOrigin;
// The active draping gather (0 none).
extern int32_t GatherMode;

// Puts the canvas state back to its start values.
void ResetCanvasState();
