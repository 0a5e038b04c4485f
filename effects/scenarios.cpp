/*
 * Keeps the rules of the scenario being built and of stored scenarios, with no window involved.
 * Append, insert and remove edit a ScenarioCursor whose entries array belongs to the caller, so
 * they change the caller's scenario in place; they use positions 1 to 60, and a position of 0
 * counts as 1. Stored rows copy entries 0 to 59, and a row's image count is its number of positive
 * entries. The remaining functions name, recognise, find or create, and clear the JPEG pictures in
 * the scenario folder under the data root. An empty folder path makes clearing do nothing.
 */
#include "effects/scenarios.h"

#include "platform/paths.h"
#include "translations/language_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The position commands act on: the current one, or 1 when there is none.
int actingPosition(const ScenarioCursor& scenario)
{
    // Positions below 1, including 0 for none, act on 1, and positions above 60 act on 60.
    return std::clamp(scenario.position, 1, ScenarioLimit);
}

} // namespace

bool appendToScenario(ScenarioCursor& scenario, std::int32_t memo)
{
    if (scenario.length >= ScenarioLimit)
        return false;
    // Taking the maximum with 0 makes a negative length count as empty, so a length of -1 becomes
    // 1.
    scenario.length = std::max(scenario.length, 0) + 1;
    scenario.position = scenario.length;
    scenario.entries[scenario.position] = memo;
    return true;
}

bool insertIntoScenario(ScenarioCursor& scenario, std::int32_t memo)
{
    if (scenario.length >= ScenarioLimit)
        return false;
    const int at = actingPosition(scenario);
    // Entries move from the top down to the acting position, so none is overwritten before it
    // moves. The start is capped at 59, so p + 1 stays within slot 60. Inserting 4 at position 2
    // of [5,7,9] gives [5,4,7,9].
    for (int p = std::min(scenario.length, ScenarioLimit - 1); p >= at; --p)
        scenario.entries[p + 1] = scenario.entries[p];
    scenario.length = std::max(scenario.length, 0) + 1;
    scenario.entries[at] = memo;
    return true;
}

void removeFromScenario(ScenarioCursor& scenario)
{
    if (scenario.length <= 0)
        return;
    // Each entry from the position to the length takes the next one, and slot 60, having no next
    // entry, becomes 0.
    for (int p = actingPosition(scenario); p <= std::min(scenario.length, ScenarioLimit); ++p)
        scenario.entries[p] = p < ScenarioLimit ? scenario.entries[p + 1] : 0;
    --scenario.length;
}

void storeScenarioRow(const std::int32_t* entries, StoredScenarioRow& row)
{
    // Slots 0 to 59 are copied, and slot 60 is not kept.
    for (int j = 0; j < StoredScenarioEntries; ++j)
        row[j] = entries[j] > 0 ? entries[j] : 0;
}

int storedScenarioImages(const StoredScenarioRow& row)
{
    return int(std::count_if(std::begin(row), std::end(row), [](std::int32_t e) { return e > 0; }));
}

int recallScenarioRow(const StoredScenarioRow& row, std::int32_t* entries)
{
    std::copy(std::begin(row), std::end(row), entries);
    return storedScenarioImages(row);
}

int scenarioLength(const std::int32_t* entries)
{
    int highest = 0;
    // All 61 slots are scanned, so the result is the last positive slot, not a count. Entries at
    // 1, 2 and 5 give 5.
    for (int p = 0; p < ScenarioSlotCount; ++p)
        if (entries[p] > 0)
            highest = p;
    return highest;
}

QString storedScenarioText(translations::Language languageId, int itemNumber, int images)
{
    // %1 the item's number, %2 its images; a language may leave out the number.
    return translations::Message("effects.scenario.stored", languageId)
        .replace(QLatin1String("%1"), QString::number(itemNumber))
        .replace(QLatin1String("%2"), QString::number(images));
}

QString scenarioPictureName(int number)
{
    return QStringLiteral("Image_%1.jpg").arg(number);
}

bool isScenarioPictureName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^image_[0-9]+\\.jpg$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

QString scenarioFolder(const QString& dataRoot)
{
    if (dataRoot.isEmpty())
        return {};
    // The folder's name is matched whatever its case, so a folder that already exists is reused
    // rather than duplicated.
    const QString folder = platform::findCaseInsensitive(dataRoot + QLatin1Char('/') + QLatin1String(ScenarioFolderName));
    if (QFileInfo(folder).isDir())
        return folder;
    // A failed mkpath returns an empty path, and callers take that to mean there is no folder.
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

int clearScenarioPictures(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    int removed = 0;
    for (const QString& name : platform::listFolder(folder, QStringLiteral("*"), platform::ListKind::Files)) {
        if (!isScenarioPictureName(name))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        if (QFile::remove(path))
            ++removed;
    }
    return removed;
}
