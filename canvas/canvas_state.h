#pragma once
// Shared state of the drawing canvas: the page and its view, the tool, the
// pointer and the press, the marks on the drawing and the undo flags that
// the canvas commands write and the other subsystems read, with their start
// values. A reset is `Canvas = CanvasState{};`.

#include "canvas/tool_codes.h"
#include "effects/view_extent.h"
#include "platform/canvas.h"
#include "platform/tcolor.h"

#include <cstdint>

class TImage;

// Copies the picture of one work image into another when both exist (the
// pixels are shared until one of them changes).
void copyPicture(TImage* target, const TImage* source);
// Copies `rect` of the page into the same place of the 1:1 copy. A copy
// that still shares the page's pixels already holds them and is left so.
void copyIntoFullSize(TImage* fullSize, TImage* page, const TRect& rect);

// The largest page side the program grows a page to (the long side of A3
// at 300 dpi, 3496 x 4946).
inline constexpr int32_t MaxPageSide = 4946;

// Size record of the last picture pasted (header size, bits size, width, height).
struct DibInfo {
    int32_t HeaderSize = 0;
    int32_t BitsSize = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Band of rows processed by the relief passes, the clean-up scan and the
// colour eraser.
struct ScanBand {
    int32_t Top = 0;
    int32_t Bottom = 0;
    int32_t Left = 0;
    int32_t Right = 0;
};

// Frame of the item being placed, in memory order right, bottom, left, top.
struct PlacedItemFrame {
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Left = 0;
    int32_t Top = 0;
};

// The press on the drawing, one state changed only through the transitions
// below. Its reads keep the names the rest of the program knows them by.
// Four facets make it up, because the program's rules need each of them:
// the left button held (a move drags), the press taken by the engine (a
// press that passed its early checks), a stroke being drawn, and the pen on
// the drawing (the last press was on the drawing, not on a floating panel;
// it outlasts the release).
class DrawingPress {
public:
    // The left button went down on the drawing and has not come up.
    bool LeftButtonHeld() const { return has(LeftHeld); }
    // Set from a press that passes the engine's checks until the next release.
    bool MouseButtonDown() const { return has(Taken); }
    // Set while a trace or pencil stroke is drawn, cleared at every release.
    bool StrokeInProgress() const { return has(Stroke); }
    // Set by a press on the drawing, cleared by a press on a floating panel;
    // the pencil draws only while it is set.
    bool PenDownOnCanvas() const { return has(PenOnCanvas); }

    void leftPressed() { set(LeftHeld, true); }
    void leftReleased() { set(LeftHeld, false); }
    void pressTaken() { set(Taken, true); }
    void pressEnded() { set(Taken, false); }
    void strokeDrawing() { set(Stroke, true); }
    void strokeEnded() { set(Stroke, false); }
    void penDown() { set(PenOnCanvas, true); }
    void liftPen() { set(PenOnCanvas, false); }
    // The release of any button: the press and its stroke are over (the pen
    // stays on the drawing).
    void released()
    {
        pressEnded();
        strokeEnded();
    }

private:
    enum Facet : uint8_t { LeftHeld = 1, Taken = 2, Stroke = 4, PenOnCanvas = 8 };
    bool has(Facet f) const { return (facets_ & f) != 0; }
    void set(Facet f, bool on) { facets_ = on ? uint8_t(facets_ | f) : uint8_t(facets_ & ~f); }

    uint8_t facets_ = 0;
};

// Ruler bars on the drawing: pairs of entries are the ends of one bar.
inline constexpr int RulerBarCapacity = 50;
// The pair of entries at `index` (a bar's two ends) lies inside the tables.
constexpr bool rulerBarPairFits(int index) { return index >= 0 && index + 1 < RulerBarCapacity; }

// Entries of the colour memo's tables and how many colours it keeps.
inline constexpr int ColourMemoSlots = 60;
inline constexpr int ColourMemoCapacity = 35;

struct CanvasState {
    // ---- the page and its view
    // Page size at 1:1 (470 x 650 until the main window sets it) and zoom
    // level (1 to 4).
    int32_t DrawingWidth = 470;
    int32_t DrawingHeight = 650;
    int32_t ZoomFactor = 1;
    // Zoomed drawing size used by the grid and the rulers until a layout
    // handler sets them.
    int32_t ZoomedWidth = 1654;
    int32_t ZoomedHeight = 2338;
    // The kind of the current page (page_kind; set by the main window).
    int32_t PageFormatKind = 0;
    // The page was enlarged beyond its format.
    bool CanvasEnlarged = false;
    // Placement offset of the page view (always (0, 0); commands reset it).
    TPoint MagnifierOrigin;
    int32_t ViewOffsetX = 0;
    int32_t ViewOffsetY = 0;
    // Automatic vertical scrolling: on or off, and its ticks.
    bool AutoScrollEnabled = false;
    int32_t AutoScrollTicks = 0;

    // ---- the tool
    // The current tool (tool::FullPageView's value until the main window
    // sets tool::None) and its sub-mode (sub_mode).
    tool::Code ToolCode = tool::FullPageView;
    int32_t ToolSubMode = sub_mode::None;
    // The airbrushes' panel was opened for an airbrush and no pattern has
    // been chosen since: while the tool stays the one it was then
    // (`ToolBeforeAirbrushPanel`), a press on the drawing says what to
    // choose instead of drawing.
    bool AirbrushPatternAwaited = false;
    tool::Code ToolBeforeAirbrushPanel = tool::None;
    // The pencil colour, kept here only and changed only through
    // TForm1::SetDrawingColour, which shows it on the pencil's colour
    // squares and the drawing's pen and brush. `CurrentColour` is the colour
    // chosen or picked last (the swatches, the pickers, the fills and
    // transfers): the pencil restores it and the eraser keeps it.
    // `PenColour` is the colour the pencil and the shapes draw in, which the
    // colour squares show and the colour dialog opens on; it is chosen
    // (`PenColourChosen`) once a command gave it a colour, and a panel built
    // after that shows it then.
    TColor CurrentColour = clBlack;
    TColor PenColour = clBlack;
    bool PenColourChosen = false;
    // Pencil and eraser width in pixels.
    int32_t PenWidth = 1;
    // The colour kept by the big eraser.
    TColor ColourBeforeEraser = clBlack;
    // Stamp colours of brush type 1 and of brush type 2 and the motifs.
    TColor BrushType1Colour = clBlack;
    TColor BrushType2Colour = clBlack;
    // Hatch style of the fills and the gradient ramp of the gradient fills.
    int32_t FillHatchStyle = 0;
    int32_t GradientIndex = 9;
    // The line tool's pen width; the brush style of the filled rounded
    // rectangle and the pen width of both rounded rectangles.
    int32_t LineToolWidth = 1;
    uint8_t RoundShapeBrushStyle = bsSolid;
    int32_t RoundShapePenWidth = 1;
    // The memo comparison view draws no rubber band while this is 11.
    uint8_t ShapePreviewBlock = 0;
    // The rectangle last framed on the memo comparison view.
    TRect MemoViewSelectionRect;
    // The colour of the background kept by the sweep transfer.
    TColor BackgroundColour = 0;
    // The outline colour of the sweep transfer's contour, which the pipette
    // takes; kept here only and changed only through
    // TForm1::SetTransferOutlineColour, which shows it on the transfer
    // pane's swatch.
    TColor TransferOutlineColour = clWhite;
    // The font and colour the text zone writes in, kept here only and
    // changed only through TForm1::SetTextFont: the font dialog opens on it
    // and its answer goes through the setter.
    TFont TextFont{QStringLiteral("MS Sans Serif"), 8, 0, clNavy};
    // Cursors: the id shown on the drawing (-21 = hand pointer) and the pencil's.
    int32_t CurrentCursorId = 0;
    int32_t PenCursorId = 0;
    // The cursor a tool command gave the drawing last, which the pipette
    // gives back after its press; changed only through
    // TForm1::SetDrawingCursor, which shows it.
    int32_t DrawingCursorId = 0;
    // Set while tools draw on the mannequin layer.
    bool UnderlayTarget = false;
    // Set while a background lifted off the mannequin layer follows the
    // pointer, until the press that lays it again.
    bool UnderlayDragging = false;
    // The drawing was changed by a tool (folded into ProjectModified).
    bool DrawingEdited = false;

    // ---- the pointer and the press
    DrawingPress Press;
    // The last press point, and the last move point of the pencil, the
    // airbrushes and the sweep transfer.
    int32_t LastPointX = 0;
    int32_t LastPointY = 0;
    // Pointer position at the last move.
    int32_t PointerX = 0;
    int32_t PointerY = 0;
    // Press point of a shape, marquee, zone or text zone.
    TPoint ShapeAnchor;
    // The first move after it was cleared switches the shortcut poller on.
    bool Timer11Armed = false;

    // ---- marquee, selections and placements
    bool MarqueeShown = false;
    TRect MarqueeRect;
    // What the release of a marquee does (marquee_action).
    uint8_t MarqueeAction = marquee_action::None;
    // A marquee or zone command waits for the page at the next press.
    bool ZoneBackupPending = false;
    // Unset when the picked-up area is whitened where it was.
    bool ZoneDuplicate = false;
    // The selection is dragged centred on the pointer.
    bool DragSelectionCentred = false;
    bool SelectionTransparent = false;
    bool SelectionPlacePending = false;
    // The floating picture: pending, its width and height, moved.
    bool FloatingImagePending = false;
    TSize FloatingBounds;
    bool FloatingMoved = false;
    DibInfo PastedDibInfo;
    // The zone-closed test, rotations: the press resets this.
    bool FloatingPending = false;
    // Rectangular zone and rotation undo state.
    bool RotationPending = false;
    bool ZoneUndoStep = false;
    bool ZoneUndoArmed = false;
    // Frame of the item being placed.
    PlacedItemFrame PlacedItemRect;
    // The last marquee or rectangular zone, normalised.
    TRect LastZoneRect;
    // The release point of the last marquee: the copied area follows the
    // pointer with this offset from the press point.
    TPoint SelectionGrabPoint;
    // A tenth of the rectangular zone's size as selected, and the tenths
    // the zone panel added (negative: removed).
    TSize ZoneScaleUnit;
    int32_t ZoneScaleStep = 0;
    // The built view's extent; the rotations keep the rotated picture's
    // centre in it.
    ViewExtent ViewBuildExtent;
    // The rotated selection follows the pointer.
    bool GatherFrameDragging = false;
    bool PasteReduced = false;
    // Rectangle into which the adapted pasted picture was stretched.
    TRect StretchRect;
    // The picture handed to the reception window: its size (whether the
    // window was left by accepting is ColourTrackActive, below).
    int32_t FramingSourceWidth = 0;
    int32_t FramingSourceHeight = 0;
    // The text-zone editor is open.
    bool TextZoneOpen = false;

    // ---- marks on the drawing and on the window
    bool SymmetryTargetShown = false;
    bool GridShown = false;
    // The centimetre grid is shown.
    bool CmGridShown = false;
    int32_t RulerBarX[RulerBarCapacity] = {};
    int32_t RulerBarY[RulerBarCapacity] = {};
    // Set at the first entry of a vertical bar, unset for a horizontal one.
    bool RulerBarVertical[RulerBarCapacity] = {};
    int32_t RulerBarIndex = 0;
    int32_t RulerBarCount = 0;
    bool RulerBarArmed = false;
    // A placed bar lies under the pointer (its first entry), and the index
    // kept while it is moved.
    bool RulerBarPicked = false;
    int32_t RulerBarPickedIndex = 0;
    int32_t RulerBarSavedIndex = 0;
    // The inflation is confined between the bars.
    bool UseLimitBars = false;
    // The ruler strips are shown.
    bool RulersShown = false;
    // Ruler bars being placed (ruler_bars).
    uint8_t RulerBarMode = ruler_bars::None;
    ScanBand ScanRange;
    // Frames drawn on the main window: a placed item's frame, the draping
    // gather's frame, the rubber band, the frame's centre cross.
    bool FormFrameShown = false;
    bool GatherFrameShown = false;
    bool FormRubberBandShown = false;
    bool FrameCrossShown = false;

    // ---- undo and copies
    // An undo was done and the restitution may bring the page back.
    bool RestoreAvailable = false;
    // Rectangle of FullSizeImage that a copy from Image1 writes.
    TRect WorkCopyDestRect;
    // Keep a copy of the page after each release.
    bool KeepStrokeCopy = false;

    // ---- mannequin, draping and volume effect on the page
    // Mannequin of the page and of the project (0 = none).
    int32_t MannequinKind = 0;
    int32_t MannequinNumber = 0;
    int32_t ProjectMannequinNumber = 0;
    // The active draping gather (0 none).
    int32_t GatherMode = 0;
    // The axis-edit mode of the ruler bars (an inflation pass then arms a
    // new bar).
    bool AxisEditMode = false;

    // ---- colours
    // Red, green and blue (0 to 255 as a rule) of the colour given to the
    // picked zones; the gradient fills leave their ramp's full colour here.
    int32_t WorkRgb[3] = {};
    int32_t SavedWorkRgb[3] = {};
    // The colour modification's track bars: the light bar holds the focus
    // (the component bars then ignore their changes), the sum times the
    // light after the last light change, the component the light bar
    // follows (1 red, 2 green, 3 blue), a component bar was changed (the
    // reception window also sets it when it is left by accepting).
    bool LightTrackFocused = false;
    int32_t LightReference = 0;
    int32_t LightChannel = 0;
    bool ColourTrackActive = false;
    // The tool the pipette gives back after its press.
    tool::Code ToolBeforePipette = tool::None;
    // The colour memo: entries 1 to ColourMemoCount hold the colours kept,
    // in the order they came; entry 0 and the entries never filled hold
    // black.
    int32_t ColourMemoCount = 0;
    int32_t ColourMemoRed[ColourMemoSlots] = {};
    int32_t ColourMemoGreen[ColourMemoSlots] = {};
    int32_t ColourMemoBlue[ColourMemoSlots] = {};
    // The colour last taken from the colour pictures, the memo strip or the
    // colour pick, which the memorising button adds to the memo; kept here
    // only and changed only through TForm1::SetColourToMemorise, which
    // shows it on the colours pane's swatch.
    TColor ColourToMemorise = clBlack;
};

extern CanvasState Canvas;

// Makes `code` the current tool; the only writer of the tool code.
inline void selectTool(tool::Code code) { Canvas.ToolCode = code; }
