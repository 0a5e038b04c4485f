#pragma once
// Shared state of the memos, with its start values. A reset is
// `Memos = MemoState{};`.

#include <cstdint>

struct MemoState {
    // A memorised picture is there: its recall and the memo thumbnail act
    // only while it is 1.
    int32_t MemoImageAvailable = 0;
    // Set by the memo commands when the page is stored; the start-up and a
    // project load clear it.
    int32_t MemoStoredFlag = 0;
};

extern MemoState Memos;
