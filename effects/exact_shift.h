#pragma once
// Shared by the relief and the inflation, which both add fractional row
// shifts to whole row numbers.

// A shift of at least this size (or none) added to a row number gives its
// sum exactly (and that sum plus or minus one too), so the sum's integer
// part is the row plus the shift's floor.
inline constexpr double ExactShift = 1.0 / 8192;
