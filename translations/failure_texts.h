#pragma once
// The failures of the read and write paths and of the picture files in the
// user's language. The platform tells what went wrong as a value
// (platform/file_failure.h); a box of the program words it from the tables:
// what could not be done to which file, and why.

#include "platform/file_failure.h"
#include "translations/language.h"

#include <QString>

namespace translations {

// The failure `failure` in `languageId`: what could not be done to which
// file and why ("Impossible d'écrire "memo1.jpg" : plus de place sur le
// disque"), or only why when it names no file. The words are the tables';
// the system's or a library's own words come in as data where the tables
// have none for them.
QString FailureIn(const platform::FileFailure& failure, Language languageId);
// Only why, in `languageId` ("plus de place sur le disque").
QString FailureReasonIn(const platform::FileFailure& failure, Language languageId);
// The same two in the interface language.
QString Failure(const platform::FileFailure& failure);
QString FailureReason(const platform::FileFailure& failure);

} // namespace translations
