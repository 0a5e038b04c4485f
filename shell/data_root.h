#pragma once
// The data root at start-up: made ready, or the program says why it cannot
// run and writes nothing anywhere.

#include <QString>

// Makes the data root ready (platform::prepareDataRoot). When it cannot be
// made or written (no home folder set, a missing or read-only home or
// Documents folder), shows one box saying so, in French when the saved
// language is French and in English otherwise, and returns false: the
// program then stops without writing anything.
bool EnsureDataRoot();

// The text and title of that box for a language (0 French, any other
// English): `failedPath` is what could not be made or written (empty when no
// home folder is set) and `reason` the system's words.
struct DataRootMessage {
    QString text;
    QString title;
};
DataRootMessage DataRootFailureMessage(int language, const QString& failedPath, const QString& reason);
