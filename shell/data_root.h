#pragma once
// The data root at start-up: made ready, or the program says why it cannot
// run and writes nothing anywhere.

#include "platform/file_failure.h"
#include "translations/language.h"

#include <QString>

#include <memory>

namespace platform {
class FolderLock;
}

// Makes the data root ready (platform::prepareDataRoot). When it cannot be
// made or written (no home folder set, a missing or read-only home or
// Documents folder), shows one box saying so, in the saved language (the
// system's before any is saved, English when the program does not speak
// it), and returns false: the program then stops without writing anything.
bool EnsureDataRoot();

// The text and title of that box in an interface language: `failedPath` is
// what could not be made or written (empty when no home folder is set) and
// `reason` why it could not.
struct DataRootMessage {
    QString text;
    QString title;
};
DataRootMessage DataRootFailureMessage(translations::Language language, const QString& failedPath,
                                       const platform::FileFailure& reason);

// Takes the data root for this program alone (platform::FolderLock), before
// anything is written in it. When another program holds it, shows one box
// saying so, in the saved language, and returns null: the program then
// stops without writing anything. Where the system has no lock to give (a
// file system without locks) the program runs as it would alone.
std::unique_ptr<platform::FolderLock> LockDataRoot();

// The text and title of that box in an interface language, naming the data
// folder.
DataRootMessage DataRootOpenMessage(translations::Language language, const QString& dataRoot);
