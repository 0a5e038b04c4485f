#pragma once
// Captions that the five language tables leave in the window's design
// language (French, or the English of the English menu bar): each gets its
// text in every interface language here, applied right after the language
// table, so no control keeps a caption of another language.

#include <QString>

#include <span>

namespace translations {

struct InterfaceText {
    const char* control;   // object name of the control or menu item
    // UTF-8 caption by interface language (French 0, English 1, Italian 2,
    // German 3, Spanish 4); nullptr where the language table's text stands
    // or where the control is not shown in that language (the menu bar of
    // the other languages).
    const char* texts[5];
};

std::span<const InterfaceText> InterfaceTexts();

// Hints (tool tips) that the five language tables leave in the design
// language, by interface language like the captions above.
std::span<const InterfaceText> InterfaceHints();

// Buttons whose hint the language tables give under another button's name:
// the same command on another pane (undo, restore...). `control` shows the
// hint that `twin` shows in the language just applied.
struct HintTwin {
    const char* control;
    const char* twin;
};
std::span<const HintTwin> HintTwins();

// The memo state label (`sLabel9`) in `languageId`: the lock state it
// shows, in whichever language, or its start text before a memo is picked.
QString MemoStateLabelIn(const QString& shown, int languageId);

// Hands the captions and hints of `languageId` (0 to 4) to `texts`, by the
// names of their controls, in the order they are set:
// `texts.caption(control, text)` and `texts.hint(control, text)` (UTF-8),
// then `texts.copyHint(control, twin)` for each hint twin.
template <typename Texts>
void ApplyInterfaceTexts(int languageId, Texts&& texts);

// `languageId` as an index of the five-language tables (French for a
// language the program does not know).
inline int LanguageIndex(int languageId)
{
    return languageId >= 0 && languageId <= 4 ? languageId : 0;
}

// The target pane's orientation list (`ComboBox9`) and the short form of
// each orientation that its value label (`Label218`) shows, by interface
// language; the French texts are the design's.
struct TargetOrientationTexts {
    const char* items[3];
    const char* values[3];
};
const TargetOrientationTexts& TargetOrientations(int languageId);

// The status bar's file line before a file is named ("Fichier-> ..."), by
// interface language.
QString FileLinePlaceholder(int languageId);
// The status bar's file line `shown`, of whichever language, in
// `languageId`: its file name stays; a line that is no file line comes back
// as it is.
QString FileLineIn(const QString& shown, int languageId);
// The caption before the time in the status bar ("Heure : ").
QString HourCaption(int languageId);

template <typename Texts>
void ApplyInterfaceTexts(int languageId, Texts&& texts)
{
    if (languageId < 0 || languageId > 4)
        return;
    for (const InterfaceText& entry : InterfaceTexts())
        if (const char* text = entry.texts[languageId])
            texts.caption(entry.control, text);
    for (const InterfaceText& entry : InterfaceHints())
        if (const char* text = entry.texts[languageId])
            texts.hint(entry.control, text);
    for (const HintTwin& pair : HintTwins())
        texts.copyHint(pair.control, pair.twin);
}

} // namespace translations
