#pragma once
// The tool objects of one main window, by tool code: each code with a tool
// of its own maps to it, every other code to the common tool, which does
// only the engine's common steps.

#include "canvas/tool_codes.h"
#include "canvas/tools/canvas_tool.h"

#include <array>
#include <memory>
#include <vector>

namespace canvas_tools {

class ToolRegistry {
public:
    explicit ToolRegistry(TForm1& form);
    ~ToolRegistry();
    ToolRegistry(const ToolRegistry&) = delete;
    ToolRegistry& operator=(const ToolRegistry&) = delete;

    // The tool that a code stands for.
    CanvasTool& forCode(tool::Code code) const;
    // The tool the drawing's tool code names now.
    CanvasTool& current() const;
    // Whether `code` has a tool object of its own.
    bool hasOwnTool(tool::Code code) const;

private:
    // Makes `object` the tool of each of `codes`.
    void add(std::unique_ptr<CanvasTool> object, std::initializer_list<tool::Code> codes);

    std::vector<std::unique_ptr<CanvasTool>> objects;
    std::unique_ptr<CanvasTool> common;
    std::array<CanvasTool*, 256> byCode{};
};

} // namespace canvas_tools
