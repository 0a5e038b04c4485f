#pragma once
// The revolution of an inflated zone: fourteen views, each the inflation
// run with its own side and depth, turning the zone from the left
// (deepest first) through the front to the right.

namespace revolution {

inline constexpr int ViewCount = 14;
// Views 1 to 7 turn on the left side, 8 to 14 on the right.
inline constexpr int LastLeftView = 7;
// The views a first "Sauvegarder" stores as memos (views 1 to 13), and the
// memos a project may hold for that storing to be allowed.
inline constexpr int StoredViews = 13;
inline constexpr int MemoLimitForStoring = 5;
// The pause before each view of the playback and of the replay, and the
// replay's pause on the last view shown.
inline constexpr int ViewPauseMs = 1000;
inline constexpr int ReplayEndPauseMs = 4 * ViewPauseMs;

struct Step {
    bool leftSide;   // "Gauche", else "Droite"
    int depth;       // the depth bar's position
};

// The side and depth of view `view` (1 to 14): the left side at the depths
// from 13 down to 1 in steps of 2, then the right side from 3 up to 15.
constexpr Step stepOfView(int view)
{
    return view <= LastLeftView ? Step{true, 15 - 2 * view} : Step{false, 2 * (view - LastLeftView) + 1};
}

// The view an up-down position shows: past the last view comes the first,
// before the first the last.
constexpr int wrapView(int position)
{
    return position > ViewCount ? 1 : position <= 0 ? ViewCount : position;
}

} // namespace revolution
