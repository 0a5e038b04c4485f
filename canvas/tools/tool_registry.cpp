// Which tool object each tool code stands for.
#include "canvas/tools/tool_registry.h"

#include "canvas/canvas_state.h"
#include "canvas/tools/colour_tools.h"
#include "canvas/tools/fill_tools.h"
#include "canvas/tools/freehand_tools.h"
#include "canvas/tools/placement_tools.h"
#include "canvas/tools/shape_tools.h"
#include "canvas/tools/zone_tools.h"

namespace canvas_tools {

// The common tool is made before any other, so each of the 256 codes can point at it.
ToolRegistry::ToolRegistry(TForm1& form) : common(std::make_unique<CanvasTool>(form))
{
    // Every code starts on the common tool, so forCode never finds a null pointer.
    byCode.fill(common.get());
    // A later add overwrites the entry, so a code listed twice keeps its last object.
    add(std::make_unique<NoTool>(form), {tool::None});
    add(std::make_unique<PencilTool>(form), {tool::Pencil});
    // Both airbrush codes share one object, and hasOwnTool is true for both of them.
    add(std::make_unique<AirbrushTool>(form), {tool::AirbrushType1, tool::AirbrushType2});
    add(std::make_unique<LineTool>(form), {tool::Line});
    add(std::make_unique<ColourPickTool>(form), {tool::ColourPick});
    add(std::make_unique<PipetteTool>(form), {tool::Pipette});
    add(std::make_unique<MultiZonePickTool>(form), {tool::MultiZonePick});
    add(std::make_unique<SolidFillTool>(form), {tool::SolidFill});
    add(std::make_unique<FabricFillTool>(form), {tool::FabricFill});
    add(std::make_unique<ColourZoneFillTool>(form), {tool::ColourZoneExtraction});
    add(std::make_unique<GradientFillTool>(form), {tool::GradientFill});
    add(std::make_unique<ZoneClosedTestTool>(form), {tool::ZoneClosedTest});
    add(std::make_unique<CanvasFillTransferTool>(form), {tool::CanvasFillTransfer});
    add(std::make_unique<CanvasSweepTransferTool>(form), {tool::CanvasSweepTransfer});
    // The zone trace serves both the inflation trace and the lasso.
    add(std::make_unique<ZoneTraceTool>(form), {tool::InflationTrace, tool::LassoZone});
    add(std::make_unique<MarqueeTool>(form), {tool::Marquee});
    add(std::make_unique<RectZoneTool>(form), {tool::RectZone});
    add(std::make_unique<TextZoneTool>(form), {tool::TextZone});
    add(std::make_unique<FloatingPictureTool>(form), {tool::PlaceFloatingPicture});
    add(std::make_unique<PastedPictureTool>(form), {tool::PlacePastedPicture});
    add(std::make_unique<ImportedPictureTool>(form), {tool::PlaceImportedPicture});
}

ToolRegistry::~ToolRegistry() = default;

void ToolRegistry::add(std::unique_ptr<CanvasTool> object, std::initializer_list<tool::Code> codes)
{
    // The pointers stay valid after the move below, because moving a unique_ptr leaves the object
    // where it is.
    for (const tool::Code code : codes)
        byCode[tool::toByte(code)] = object.get();
    objects.push_back(std::move(object));
}

// The index is a uint8_t, so it always lies within the 256 entries.
CanvasTool& ToolRegistry::forCode(tool::Code code) const { return *byCode[tool::toByte(code)]; }

// The code is looked up on every call, so a step that changes Canvas.ToolCode hands the next call
// to the new tool.
CanvasTool& ToolRegistry::current() const { return forCode(Canvas.ToolCode); }

// Compares against the common object: for example, tool::GreyScale is never added, so it answers
// false.
bool ToolRegistry::hasOwnTool(tool::Code code) const { return byCode[tool::toByte(code)] != common.get(); }

} // namespace canvas_tools
