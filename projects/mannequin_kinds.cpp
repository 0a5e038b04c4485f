// Mannequin kinds without a window.
#include "projects/mannequin_kinds.h"

#include "translations/failure_texts.h"
#include "translations/language_tables.h"

namespace projects {

namespace {

// A kind outside 0 to 2 falls back to 0, so the three-entry tables are never read out of range:
// kind 5 or -1 reads entry 0.
int kindIndex(int kind)
{
    return kind >= 0 && kind <= 2 ? kind : 0;
}

} // namespace

QString mannequinKindLabel(translations::Language languageId, int kind)
{
    static const char* const labels[3] = {"projects.kind.man", "projects.kind.woman", "projects.kind.child"};
    return translations::Message(labels[kindIndex(kind)], languageId);
}

KindMessage mannequinCapacityMessage(translations::Language languageId, int kind, bool fromDialog)
{
    static const char* const texts[3] = {"projects.kind.man.full", "projects.kind.woman.full",
                                         "projects.kind.child.full"};
    const int k = kindIndex(kind);
    // The recall panel titles the child kind's box a little differently.
    const char* title = k == 2 && !fromDialog ? "projects.kind.full.panel_child_title" : "projects.kind.full.title";
    return {translations::Message(texts[k], languageId), translations::Message(title, languageId)};
}

KindMessage mannequinSaveFailure(translations::Language languageId, const platform::FileFailure& reason)
{
    return {translations::Message("projects.mannequin.not_saved", languageId) +
                translations::FailureIn(reason, languageId),
            translations::Message("projects.mannequin.not_saved.title", languageId)};
}

int32_t mannequinNumberFromChooser(int32_t kind, int32_t code, int32_t current)
{
    // For example, kind 0 with code 3 gives 12, and kind 1 with code 40 keeps `current`.
    switch (kind) {
    case 0:
        return code + 9;
    case 1:
        return code == 41 || code == 42 ? code : current;
    case 2:
        return code;
    default:
        return current;
    }
}

QString mannequinKindWord(int kind)
{
    static const char* const words[] = {"Homme", "Femme", "Enfant"};
    return QString::fromLatin1(words[kindIndex(kind)]);
}

QString newMannequinFileName(const QStringList& bankNames, int kind, const QString& kindWord)
{
    const int k = kindIndex(kind);
    // Counts every bank name holding the kind word anywhere, in any form; that count sets where
    // the search for a free number starts.
    int count = 0;
    for (const QString& name : bankNames)
        if (name.contains(kindWord))
            ++count;
    const int base = 100 * (k + 1);
    // With kind 1 and four names holding the word, numbers 205 to 299 are tried in turn, skipping
    // any whose file name is taken in any case; a count of 99 or more tries none.
    for (int number = base + count + 1; number < base + 100; ++number) {
        const QString name = mannequinKindWord(k) + QLatin1Char('_') + QString::number(number) + QStringLiteral(".BMP");
        bool taken = false;
        for (const QString& existing : bankNames)
            taken = taken || existing.compare(name, Qt::CaseInsensitive) == 0;
        if (!taken)
            return name;
    }
    // Empty when no number up to base + 99 is free.
    return QString();
}

} // namespace projects
