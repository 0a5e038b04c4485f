/*
 * Turns the result of a GIF operation into words in the requested language. A file failure is
 * worded by the shared failure texts. Any other kind is mapped by kindKey to a Flipreel message
 * key and looked up. Kind None maps to no key, and GifFailureWords returns an empty string for it.
 */
#include "animbuilder/failure_words.h"

#include "translations/failure_texts.h"
#include "translations/flipreel_texts.h"

namespace {

// The key of the words of a GIF failure's kind.
const char* kindKey(GifErrorKind kind)
{
    switch (kind) {
    case GifErrorKind::NotGif: return "flipreel.gif.not_gif";
    case GifErrorKind::CutShort: return "flipreel.gif.cut_short";
    case GifErrorKind::CorruptData: return "flipreel.gif.corrupt";
    case GifErrorKind::TooLarge: return "flipreel.gif.too_large";
    case GifErrorKind::OverBudget: return "flipreel.gif.over_budget";
    case GifErrorKind::EmptyPicture: return "flipreel.gif.empty_picture";
    case GifErrorKind::NoImage: return "flipreel.gif.no_image";
    case GifErrorKind::Stopped: return "flipreel.gif.stopped";
    case GifErrorKind::ReadFailed: return "flipreel.gif.read_failed";
    case GifErrorKind::WriteFailed: return "flipreel.gif.write_failed";
    // None has no words, so it falls through to the null key.
    case GifErrorKind::None: break;
    }
    return nullptr;
}

} // namespace

QString GifFailureWords(const GifResult& failure, translations::Language language)
{
    // The file's reason is checked before the kind, so a result carrying a file failure reads as
    // what went wrong with that file.
    if (failure.file.failed())
        return translations::FailureReasonIn(failure.file, language);
    const char* key = kindKey(failure.kind);
    return key ? translations::FlipreelMessage(key, language) : QString();
}
