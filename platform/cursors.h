#pragma once
// The cursor table: the program's own tool cursors under their ids, and the
// standard cursors under the negative ids of the window library.

#include <QCursor>
#include <QString>

namespace platform {

// Standard cursors.
constexpr int crDefault = 0;
constexpr int crNone = -1;
constexpr int crArrow = -2;
constexpr int crCross = -3;
constexpr int crIBeam = -4;
constexpr int crSize = -5;
constexpr int crSizeNESW = -6;
constexpr int crSizeNS = -7;
constexpr int crSizeNWSE = -8;
constexpr int crSizeWE = -9;
constexpr int crUpArrow = -10;
constexpr int crHourGlass = -11;
constexpr int crDrag = -12;
constexpr int crNoDrop = -13;
constexpr int crHSplit = -14;
constexpr int crVSplit = -15;
constexpr int crMultiDrag = -16;
constexpr int crSQLWait = -17;
constexpr int crNo = -18;
constexpr int crAppStart = -19;
constexpr int crHelp = -20;
constexpr int crHandPoint = -21;
constexpr int crSizeAll = -22;

// Resource name of a custom cursor id ("CURSEUR1" for 10, "GOUT_G" for 30,
// "AER1" for 39 ...); empty for an id that carries no picture of the program
// (ids 5 to 9, 29, and every id outside 10..51).
QString cursorResourceName(int id);

// Registers the 41 cursors of the program under their ids; each picture is
// decoded when its cursor is first asked for. A picture that is missing (or
// unreadable, once asked for) leaves its id without a custom cursor. Returns
// the number of cursors registered. Calling it again changes nothing.
int registerCursors();

// Whether `id` has a registered picture.
bool hasCustomCursor(int id);

// The cursor shown for an id: a registered picture with its hot spot, the
// standard shape for a negative id, the standard arrow for every other id.
QCursor cursorForId(int id);

} // namespace platform
