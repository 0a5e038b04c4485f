// Stand-ins of the canvas: functions that the canvas engine and the zoom
// commands call and whose own work belongs to other tools (drawing aids,
// memos, volume effect). Each does the least its callers need
// until its tool lands and records its call in PendingServiceCalls; its
// definition then moves to that tool's file.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "shell/Qz6.h"

