/*
 * Builds the memo boxes' text-and-title pairs from the language tables, one per language index 0
 * to 4. Each array can then be indexed by the interface language.
 */
#include "memos/memo_texts.h"

namespace memo_texts {

namespace {

// Looks up the text key and the title key for a single language index and pairs them into one Box.
Box boxIn(int language, std::string_view text, std::string_view title)
{
    return {translations::FindText(language, text), translations::FindText(language, title)};
}

} // namespace

const Box AllMemosLocked[5] = {
    boxIn(0, "memos.all_locked", "memos.title"), boxIn(1, "memos.all_locked", "memos.title"),
    boxIn(2, "memos.all_locked", "memos.title"), boxIn(3, "memos.all_locked", "memos.title"),
    boxIn(4, "memos.all_locked", "memos.title"),
};

const Box GrowPageQuestion[5] = {
    boxIn(0, "memos.grow_page_question", "memos.paste.title"),
    boxIn(1, "memos.grow_page_question", "memos.paste.title"),
    boxIn(2, "memos.grow_page_question", "memos.paste.title"),
    boxIn(3, "memos.grow_page_question", "memos.paste.title"),
    boxIn(4, "memos.grow_page_question", "memos.paste.title"),
};

} // namespace memo_texts
