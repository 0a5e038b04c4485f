#include "memos/memo_state.h"

MemoState Memos;
