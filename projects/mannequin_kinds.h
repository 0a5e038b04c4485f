#pragma once
// The three mannequin kinds (man, woman, child) without a window: the
// words the dialogs show for them, the message of a full kind, and the
// chooser's codes.

#include "platform/file_failure.h"
#include "translations/language.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace projects {

// The most mannequins of one kind the bank holds.
inline constexpr int32_t MannequinKindCapacity = 99;

// The kind line of the new-project dialog and the recall panel
// ("Mannequin (s) Homme (s)" ...); `kind` 0 man, 1 woman, 2 child.
QString mannequinKindLabel(translations::Language languageId, int kind);

struct KindMessage {
    QString text;
    QString title;
};
// The message of a kind whose 99 places are taken; `fromDialog` gives the
// new-project dialog's titles.
KindMessage mannequinCapacityMessage(translations::Language languageId, int kind, bool fromDialog);

// The message of a mannequin picture that could not be written: what
// failed, in the interface language, then what went wrong (`reason`).
KindMessage mannequinSaveFailure(translations::Language languageId, const platform::FileFailure& reason);

// The mannequin number of the chooser's answer: kind 0 gives the code + 9,
// kind 1 only the codes 41 and 42 (any other code keeps `current`), kind 2
// the code itself; any other kind keeps `current`.
int32_t mannequinNumberFromChooser(int32_t kind, int32_t code, int32_t current);

// The bank file of a new mannequin of `kind`: "Homme_", "Femme_" or
// "Enfant_", then 100, 200 or 300 + c + 1, then ".BMP", c counting the
// bank names that hold `kindWord`. A number whose file is in the bank
// already (any case) takes the next free one; none past the kind's 99.
QString newMannequinFileName(const QStringList& bankNames, int kind, const QString& kindWord);
// The word the bank's names hold for a kind.
QString mannequinKindWord(int kind);

} // namespace projects
