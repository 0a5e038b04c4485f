#pragma once
// The coded values of the drawing's state: the tool code, its sub-mode, what
// a finished marquee does, which ruler bars are being placed and the kind of
// page. The numbers are those that stored files and the program's tables
// hold; code compares and assigns the names only.

#include <cstdint>

// Values of the current tool (`ToolCode`, of type `tool::Code`). A value
// without a tool object of its own gets the engine's common steps, and its
// rubber-band step only brings the page back from the clean copy.
namespace tool {
enum class Code : std::uint8_t {
    // The five-second full-page view and an "Appliquer" of the projects pane.
    FullPageView = 0,
    // No tool: a press does not mark the project modified, no preview, no
    // automatic memo.
    None = 1,
    // Set with the hand-point cursor by a return to a lower zoom level, and
    // while a vertical ruler bar lies under the pointer.
    ViewHand = 2,
    GradientFill = 3,
    FilledRoundRect = 4,
    // The airbrushes: brush type 2 (and the motifs), brush type 1.
    AirbrushType2 = 5,
    AirbrushType1 = 6,
    // The colour pick; with the sub-mode sub_mode::ColourEraser, the colour
    // eraser.
    ColourPick = 7,
    // The trace of a zone to inflate (volume effect) and the free-hand zone
    // selection (lasso), both drawn by the zone trace.
    InflationTrace = 8,
    LassoZone = 9,
    // Transfers of a canvas picture: into a zone by filling, by sweeping.
    CanvasFillTransfer = 12,
    CanvasSweepTransfer = 13,
    ZoneClosedTest = 16,
    GreyScale = 23,
    PlacePastedPicture = 29,
    PlaceImportedPicture = 30,
    // A zone tool that keeps the page in ZoneBackupImage at its first press,
    // as the marquee does.
    ZonePlacement = 31,
    FabricFill = 32,
    SolidFill = 33,
    ColourZoneExtraction = 34,
    // The pencil; the erasers are the pencil in white.
    Pencil = 35,
    Line = 36,
    RectangleOutline = 37,
    // A rounded rectangle whose corners are a sixth of its sides.
    SixthRoundRect = 38,
    Circle = 39,
    Ellipse = 40,
    RoundRectOutline = 41,
    // The rectangular marquee; its release does what marquee_action says.
    Marquee = 42,
    // The rubber band on the memo comparison view (that view's own handlers).
    MemoViewBand = 43,
    // The rectangular zone: its release cuts the area into the selection.
    RectZone = 45,
    TextZone = 46,
    // A pasted, accessory or bank picture following the pointer.
    PlaceFloatingPicture = 58,
    MultiZonePick = 71,
    Pipette = 79,
    // The handles of the draping frame.
    GatherHandleFirst = 80,
    GatherHandleLast = 82,
    // Markers left by a finished command: a placement, a superposition, a view
    // construction.
    PlacementDone = 91,
    SuperpositionDone = 92,
    ViewConstructionDone = 94,
};
// Every value is named `tool::X`, as `tool::Code::X` is.
using enum Code;

// The number of a tool code, as a table indexed by tool codes or a record
// holding one uses it.
inline constexpr std::uint8_t toByte(Code code) { return static_cast<std::uint8_t>(code); }

inline constexpr bool isGatherHandle(Code code)
{
    return toByte(code) >= toByte(GatherHandleFirst) && toByte(code) <= toByte(GatherHandleLast);
}
} // namespace tool

// Values of the tool's secondary mode (`ToolSubMode`).
namespace sub_mode {
inline constexpr std::int32_t None = 0;
// After the project reset: a press and a release frame a rectangle on the
// window.
inline constexpr std::int32_t FormRubberBand = 1;
// After a quarter turn of the selection: the next press places it.
inline constexpr std::int32_t PlaceRotated = 4;
// With tool::ColourPick: the colour eraser.
inline constexpr std::int32_t ColourEraser = 8;
} // namespace sub_mode

// What the release of a marquee does (`MarqueeAction`).
namespace marquee_action {
inline constexpr std::uint8_t None = 0;
// The marked area becomes the floating selection.
inline constexpr std::uint8_t CopyToSelection = 1;
// The marked area is filled with the drawing's brush.
inline constexpr std::uint8_t FillWithBrush = 2;
// The rectangle stays shown for a later command.
inline constexpr std::uint8_t KeepShown = 3;
} // namespace marquee_action

// The ruler bars being placed (`RulerBarMode`).
namespace ruler_bars {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Horizontal = 1;
inline constexpr std::uint8_t Vertical = 2;
} // namespace ruler_bars

// Ids of the drawing's cursors in the cursor table that more than one tool
// shows.
namespace cursor_id {
// The paint pot pouring: the fills by zone, the gradient fill, the colour
// eraser and the marking of a zone for a canvas transfer.
inline constexpr int PaintPot = 51;
} // namespace cursor_id

// The kind of the current page (`PageFormatKind`); nothing sets 3.
namespace page_kind {
inline constexpr std::int32_t Page458x430 = 1;
// A picture received from the clipboard.
inline constexpr std::int32_t ClipboardPicture = 2;
inline constexpr std::int32_t OtherSize = 4;
// The 470 x 650 mannequin format.
inline constexpr std::int32_t Mannequin470x650 = 5;
} // namespace page_kind
