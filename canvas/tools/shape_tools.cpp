// The line tool; its press is the shape step of the main window
// (canvas/shapes.cpp).
#include "canvas/tools/shape_tools.h"

#include "shell/TForm1.h"

namespace canvas_tools {

void LineTool::anchored() { form.LinePress(); }

} // namespace canvas_tools
