#include "canvas/canvas_state.h"
#include "platform/timage.h"

int32_t PenWidth = 1;
int32_t StrokeInProgress = 0;
int32_t Timer11Armed = 0;
int32_t PointerX = 0;
TPoint ShapeAnchor;
int32_t RestoreAvailable = 0;
TColor ColourBeforeEraser = clBlack;
TColor BrushType1Colour = clBlack;
TColor BrushType2Colour = clBlack;
int32_t AutoScrollEnabled = 0;
TRect WorkCopyDestRect;
int32_t RotationPending = 0;
int32_t ZoneUndoStep = 0;
uint8_t ZoneUndoArmed = 0;
PlacedItemFrame PlacedItemRect;
int32_t FormFrameShown = 0;
int32_t KeepStrokeCopy = 0;
int32_t TextZoneOpen = 0;
uint8_t RulerBarMode = 0;
uint8_t MarqueeAction = 0;
int32_t ZoneBackupPending = 0;
int32_t MannequinKind = 0;
int32_t MannequinNumber = 0;
int32_t ProjectMannequinNumber = 0;
int32_t FillHatchStyle = 0;
int32_t CmGridShown = 0;
int32_t TraceUnsaved = 0;
int32_t FloatingPending = 0;
TPoint MagnifierOrigin;
int32_t GatherMode = 0;

void ResetCanvasState()
{
    PenWidth = 1;
    StrokeInProgress = Timer11Armed = PointerX = 0;
    ShapeAnchor = {};
    RestoreAvailable = 0;
    ColourBeforeEraser = BrushType1Colour = BrushType2Colour = clBlack;
    AutoScrollEnabled = 0;
    WorkCopyDestRect = {};
    RotationPending = ZoneUndoStep = 0;
    ZoneUndoArmed = 0;
    PlacedItemRect = {};
    FormFrameShown = KeepStrokeCopy = TextZoneOpen = 0;
    RulerBarMode = MarqueeAction = 0;
    ZoneBackupPending = MannequinKind = MannequinNumber = ProjectMannequinNumber = 0;
    FillHatchStyle = CmGridShown = TraceUnsaved = FloatingPending = 0;
    MagnifierOrigin = {};
    GatherMode = 0;
}

void copyPicture(TImage* target, const TImage* source)
{
    if (target && source)
        target->Picture() = source->Picture();
}
