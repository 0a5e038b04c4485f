#pragma once
// Why one of Flipreel's picture or GIF operations failed, in the language
// its window speaks: the GIF library and the platform tell a kind of
// failure, never words; this is the one place that words it.

#include "animbuilder/gif/giffilter.h"
#include "translations/language.h"

#include <QString>

// The reason of `failure` in `language`: for a file that could not be read
// or written, what went wrong with it; otherwise the words of the GIF
// failure's kind. Empty for no failure.
QString GifFailureWords(const GifResult& failure, translations::Language language);
