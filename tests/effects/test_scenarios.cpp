// The scenario rules, the stored rows and the scenario folder.
#include "effects/scenarios.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <vector>

namespace {

// Test holder for the scenario functions: a slot array with a cursor over it, whose two counters
// both start at zero. Slot 0 stays unused, so memo positions run from 1.
struct Scenario {
    std::int32_t entries[ScenarioSlotCount] = {};
    ScenarioCursor cursor{entries, 0, 0};
    explicit Scenario(std::vector<int> memos = {})
    {
        for (int m : memos)
            appendToScenario(cursor, m);
    }
    // Returns slots 1 to length, which is the order the scenario plays.
    std::vector<int> used() const { return std::vector<int>(entries + 1, entries + 1 + cursor.length); }
};

} // namespace

TEST(ScenarioRules, AddingInsertingAndRemoving)
{
    Scenario s({5, 6, 7});
    EXPECT_EQ(s.used(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(s.cursor.position, 3);

    // Inserting at position 2 puts 9 in slot 2 and shifts 6 and 7 up one slot; the position stays
    // on the new memo.
    s.cursor.position = 2;
    EXPECT_TRUE(insertIntoScenario(s.cursor, 9));
    EXPECT_EQ(s.used(), (std::vector<int>{5, 9, 6, 7}));
    EXPECT_EQ(s.cursor.position, 2);

    // Removing at position 2 drops the 9, closes the gap and zeroes the slot left free at the end.
    removeFromScenario(s.cursor);
    EXPECT_EQ(s.used(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(s.entries[4], 0); // the former last slot

    // Without a position (after a removal) both act on position 1; slot 0
    // is never a position.
    s.cursor.position = 0;
    // With position 0, the removal acts on position 1 and so drops the 5.
    removeFromScenario(s.cursor);
    EXPECT_EQ(s.used(), (std::vector<int>{6, 7}));
    EXPECT_TRUE(insertIntoScenario(s.cursor, 4));
    EXPECT_EQ(s.used(), (std::vector<int>{4, 6, 7}));
    EXPECT_EQ(s.entries[0], 0);

    Scenario empty;
    // Removing from an empty scenario changes nothing.
    removeFromScenario(empty.cursor);
    EXPECT_EQ(empty.cursor.length, 0);
    EXPECT_TRUE(insertIntoScenario(empty.cursor, 3));
    EXPECT_EQ(empty.used(), (std::vector<int>{3}));
}

TEST(ScenarioRules, SixtyImagesAtMost)
{
    Scenario s;
    // 1 + i % 20 keeps every memo between 1 and 20 and never zero, so each one counts when the row
    // is stored.
    for (int i = 1; i <= ScenarioLimit; ++i)
        ASSERT_TRUE(appendToScenario(s.cursor, 1 + i % 20));
    s.cursor.position = 10;
    const std::vector<int> full = s.used();
    // Once full, both adding and inserting fail and leave the entries and the position as they
    // were.
    EXPECT_FALSE(appendToScenario(s.cursor, 3));
    EXPECT_FALSE(insertIntoScenario(s.cursor, 3));
    EXPECT_EQ(s.used(), full);
    EXPECT_EQ(s.cursor.position, 10);

    // The last position, 60, is not part of a stored row.
    StoredScenarioRow row = {};
    storeScenarioRow(s.entries, row);
    EXPECT_EQ(storedScenarioImages(row), 59);
    Scenario recalled;
    EXPECT_EQ(recallScenarioRow(row, recalled.entries), 59);
    // Recalling fills only the slot array, so the length is set by hand for used() to read the 59
    // memos.
    recalled.cursor.length = 59;
    EXPECT_EQ(recalled.used(), std::vector<int>(full.begin(), full.end() - 1));

    // Inserting into 59 moves the last entry into slot 60.
    Scenario almost;
    // 59 memos leave exactly one slot free.
    for (int i = 1; i < ScenarioLimit; ++i)
        appendToScenario(almost.cursor, 2);
    almost.cursor.position = 1;
    // Inserting at position 1 shifts all 59 memos up, so the last one reaches slot ScenarioLimit.
    // The array therefore needs ScenarioLimit + 1 slots.
    EXPECT_TRUE(insertIntoScenario(almost.cursor, 8));
    EXPECT_EQ(almost.entries[1], 8);
    EXPECT_EQ(almost.entries[ScenarioLimit], 2);
}

TEST(ScenarioRules, MemoZeroIsStoredAsNothingAndTheRowKeepsPositions)
{
    // Memos 0 and -2 take positions but are not pictures, so only 3, 4 and 6 are counted.
    Scenario s({3, 0, 4, -2, 6});
    StoredScenarioRow row = {};
    storeScenarioRow(s.entries, row);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[4], 0);
    EXPECT_EQ(storedScenarioImages(row), 3);
    std::int32_t entries[ScenarioSlotCount] = {};
    EXPECT_EQ(recallScenarioRow(row, entries), 3);
    EXPECT_EQ(entries[1], 3);
    EXPECT_EQ(entries[2], 0);
    EXPECT_EQ(entries[5], 6);
    // The gap at position 2 is kept, so the length reaches the 6 at position 5.
    EXPECT_EQ(scenarioLength(entries), 5);

    StoredScenarioRow zeros = {};
    EXPECT_EQ(storedScenarioImages(zeros), 0);
}

TEST(ScenarioRules, ListTextsAndPictureNames)
{
    EXPECT_EQ(storedScenarioText(translations::Language::French, 2, 3), QString::fromUtf8("Scénario (2) composé de 3 images"));
    // The English text leaves out the scenario number.
    EXPECT_EQ(storedScenarioText(translations::Language::English, 2, 3), QStringLiteral("Scenario composed of 3 images"));
    EXPECT_EQ(storedScenarioText(translations::Language::Spanish, 7, 60), QString::fromUtf8("Escenario (7) compuesto por 60 imágenes"));
    EXPECT_EQ(scenarioPictureName(1), QStringLiteral("Image_1.jpg"));
    EXPECT_EQ(scenarioPictureName(17), QStringLiteral("Image_17.jpg"));

    struct Name {
        const char* name;
        bool picture;
    };
    // Matching ignores case and accepts leading zeros. It needs at least one digit and exactly
    // ".jpg", with nothing before "Image_" or after the extension.
    for (const Name& n : {Name{"Image_1.jpg", true}, Name{"IMAGE_12.JPG", true}, Name{"image_007.Jpg", true},
                          Name{"Image_.jpg", false}, Name{"Image_1.jpeg", false}, Name{"Image_1.jpg.bak", false},
                          Name{"xImage_1.jpg", false}, Name{"notes.txt", false}, Name{"prov.bmp", false},
                          Name{"Image_1 .jpg", false}})
        EXPECT_EQ(isScenarioPictureName(QString::fromUtf8(n.name)), n.picture) << n.name;
}

TEST(ScenarioFolder, OnlyScenarioPicturesAreDeleted)
{
    qztest::TempHome home;
    const QString root = home.file("Documents/Couturaline");
    ASSERT_TRUE(QDir().mkpath(root));
    // A missing folder is made, one of another case found.
    EXPECT_EQ(scenarioFolder(root), root + "/Images_gif");
    EXPECT_TRUE(QDir(root + "/Images_gif").exists());
    // After renaming the folder to another case, scenarioFolder must return the existing folder
    // rather than make a second one.
    ASSERT_TRUE(QDir(root).rename("Images_gif", "images_GIF"));
    const QString folder = scenarioFolder(root);
    EXPECT_EQ(folder, root + "/images_GIF");

    for (const char* name : {"Image_1.jpg", "image_2.JPG", "notes.txt", "prov.bmp", "Image_x.jpg"})
        ASSERT_TRUE(qztest::writeFile(folder + "/" + name, "x"));
    ASSERT_TRUE(QDir().mkpath(folder + "/Image_3.jpg"));
    ASSERT_TRUE(qztest::writeFile(root + "/info.txt", "record"));

    // Only Image_1.jpg and image_2.JPG match. The folder named Image_3.jpg and the file in the
    // parent folder are left alone.
    EXPECT_EQ(clearScenarioPictures(folder), 2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Image_x.jpg", "notes.txt", "prov.bmp"}));
    EXPECT_TRUE(QDir(folder + "/Image_3.jpg").exists());
    EXPECT_TRUE(QFile::exists(root + "/info.txt"));
    // A missing folder or an empty path deletes nothing and returns 0.
    EXPECT_EQ(clearScenarioPictures(root + "/missing"), 0);
    EXPECT_EQ(clearScenarioPictures(QString()), 0);
}
