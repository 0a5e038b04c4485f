#pragma once
// The rules of the animation scenarios: the scenario being built (memo
// numbers by position 1 to 60, slot 0 never a position), the stored
// scenarios of a project (rows of 60 entries, entry p = position p), the
// texts of the stored-scenario list and the pictures handed to Flipreel in
// the scenario folder. No window is needed.

#include "translations/language.h"

#include <QString>

#include <cstdint>

// Positions of a scenario; a stored row keeps positions 0 to 59.
inline constexpr int ScenarioLimit = 60;
inline constexpr int ScenarioSlotCount = ScenarioLimit + 1;
inline constexpr int StoredScenarioEntries = 60;
inline constexpr int StoredScenarioLimit = 20;
// The folder of the data root that the scenario pictures go to.
inline constexpr const char* ScenarioFolderName = "Images_gif";

using ScenarioEntries = std::int32_t[ScenarioSlotCount];
using StoredScenarioRow = std::int32_t[StoredScenarioEntries];

// The scenario being built: its entries, its length and its current position.
struct ScenarioCursor {
    std::int32_t* entries = nullptr; // ScenarioSlotCount entries
    int length = 0;
    int position = 0;
};

// Appends `memo`: length + 1, the position at the new end. False (nothing
// changed) when the scenario holds ScenarioLimit images already.
bool appendToScenario(ScenarioCursor& scenario, std::int32_t memo);
// Puts `memo` at the current position (1 when there is none), the entries
// from there on moving one place up. False (nothing changed) when full.
bool insertIntoScenario(ScenarioCursor& scenario, std::int32_t memo);
// Removes the entry at the current position (1 when there is none), the
// entries after it moving down one place; the former last slot becomes 0.
// The position is left to the caller. Nothing happens to an empty scenario.
void removeFromScenario(ScenarioCursor& scenario);

// A stored row: entries 0 to 59 of the scenario, an entry that is not
// positive stored as 0.
void storeScenarioRow(const std::int32_t* entries, StoredScenarioRow& row);
// The images of a stored row: its positive entries (0: not a stored scenario).
int storedScenarioImages(const StoredScenarioRow& row);
// A stored row back into the scenario's entries 0 to 59; returns its number
// of images, the scenario's new length.
int recallScenarioRow(const StoredScenarioRow& row, std::int32_t* entries);
// The highest position from 0 to 60 whose slot is positive.
int scenarioLength(const std::int32_t* entries);

// The text of item `itemNumber` (from 1) of the stored-scenario list, in the
// interface language `languageId`.
QString storedScenarioText(translations::Language languageId, int itemNumber, int images);

// "Image_<n>.jpg".
QString scenarioPictureName(int number);
// Whether `fileName` is a scenario picture's name, whatever its case.
bool isScenarioPictureName(const QString& fileName);
// The scenario folder of `dataRoot`, found whatever the case of its name,
// created when missing; empty when it cannot be made.
QString scenarioFolder(const QString& dataRoot);
// Deletes the scenario pictures of `folder` (and nothing else); returns
// how many went. A file that cannot be deleted is left.
int clearScenarioPictures(const QString& folder);

// Deletes the scenario pictures of the data root's scenario folder (made
// when missing) and makes the data root current (scenario_commands.cpp).
void ClearGifFolder();
