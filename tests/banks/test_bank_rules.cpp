// The rules the picture banks share: the accessory folder of each type and
// language, the mannequin filter, the numbering of stored pictures and the
// paging of the lists.

#include "banks/bank_rules.h"
#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

using translations::Language;

namespace {

TEST(BankRules, EveryLanguageUsesTheFrenchFolderOfTheType)
{
    const char* const french[] = {"Boutons",  "Bottes",     "Boucles",  "Ceintures", "Chapeaux", "Chaussures",
                                  "Colliers", "Cravates",   "Foulards", "Lunettes",  "Noeud",    "Sacs"};
    for (const Language language : translations::Languages)
        for (int type = 0; type < 12; ++type)
            EXPECT_EQ(banks::accessoryFolderFor(language, type), QString::fromLatin1(french[type]))
                << language << " " << type;
    // No type selected, or none of the twelve: no folder (never the
    // "accessoires" folder itself).
    EXPECT_TRUE(banks::accessoryFolderFor(Language::French, -1).isEmpty());
    EXPECT_TRUE(banks::accessoryFolderFor(Language::English, 12).isEmpty());
}

TEST(BankRules, MannequinFilterListsOnlyNamesHoldingTheNumber)
{
    const QStringList names = {"bottes1_201.BMP", "bottes2_0.bmp", "bottes3_2011.bmp", "b_102.bmp"};
    EXPECT_EQ(banks::listedAccessories(names, false, 0), names);
    EXPECT_EQ(banks::listedAccessories(names, false, 201), names);
    // The filter without a mannequin lists nothing.
    EXPECT_TRUE(banks::listedAccessories(names, true, 0).isEmpty());
    EXPECT_EQ(banks::listedAccessories(names, true, 201), (QStringList{"bottes1_201.BMP", "bottes3_2011.bmp"}));
    EXPECT_EQ(banks::listedAccessories(names, true, 102), QStringList{"b_102.bmp"});
}

TEST(BankRules, StoredPictureTakesTheFirstFreeNumberAboveTheCount)
{
    qztest::TempHome home;
    const QString folder = home.file(QStringLiteral("bank"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto touch = [&](const QString& name) { ASSERT_TRUE(qztest::writeFile(folder + u'/' + name, "x")); };

    // An empty folder gives 1.
    EXPECT_EQ(banks::firstFreeNumberIn(folder, QStringLiteral("Objet%1.JPG"), 0), 1);

    struct Case {
        QStringList files;
        QString pattern;
        int count;
        int expected;
    };
    const Case cases[] = {
        // Three accessories, among them Boutons4_0: 4 is taken, 5 is free.
        {{"Boutons1_0.bmp", "Boutons2_0.bmp", "Boutons4_0.bmp"}, "Boutons%1_0.bmp", 3, 5},
        // Objet1 and Objet3 (count 2): 3 is taken, 4 is free.
        {{"Objet1.JPG", "Objet3.JPG"}, "Objet%1.JPG", 2, 4},
        {{"scrapbooking1.JPG", "scrapbooking3.JPG"}, "scrapbooking%1.JPG", 2, 4},
        {{"Model1.JPG", "Model3.JPG"}, "Model%1.JPG", 2, 4},
    };
    for (const Case& c : cases) {
        for (const QString& f : c.files)
            touch(f);
        EXPECT_EQ(banks::firstFreeNumberIn(folder, c.pattern, c.count), c.expected) << c.pattern.toStdString();
    }
    EXPECT_EQ(banks::storedAccessoryName(QStringLiteral("Boutons"), 5, 0), QStringLiteral("Boutons5_0.bmp"));
    EXPECT_EQ(banks::storedAccessoryName(QStringLiteral("Bottes"), 2, 201), QStringLiteral("Bottes2_201.bmp"));
}

TEST(BankRules, PagingPastTheEndKeepsTheItemThenStartsAgain)
{
    struct Case {
        int position, items, current;
        bool bankHasItems;
        banks::PageStep expected;
    };
    const Case cases[] = {
        {1, 3, 0, true, {1, 1}},
        {2, 3, 1, true, {2, 2}},
        // One step past the end keeps the current item...
        {3, 3, 2, true, {3, 2}},
        // ...the next starts again at item 0.
        {4, 3, 2, true, {0, 0}},
        // Below 0 goes to the count, which keeps the item.
        {-1, 3, 0, true, {3, 0}},
        // Nothing selected: item 0.
        {2, 3, -1, true, {0, 0}},
        // A filtered list shorter than the bank: never an item outside it.
        {2, 2, 1, true, {2, 1}},
        {3, 2, 1, true, {0, 0}},
        // An empty list (the filter listed nothing) selects nothing.
        {1, 0, -1, true, {0, -1}},
        {0, 0, -1, false, {0, -1}},
    };
    for (const Case& c : cases) {
        const banks::PageStep step = banks::pageStep(c.position, c.items, c.current, c.bankHasItems);
        EXPECT_EQ(step.position, c.expected.position) << c.position << "/" << c.items;
        EXPECT_EQ(step.row, c.expected.row) << c.position << "/" << c.items;
    }
}

TEST(BankRules, ZoneIsTheSameWhicheverCornerIsTheAnchor)
{
    EXPECT_EQ(banks::normalisedZone({10, 20}, 40, 60), Rect(10, 20, 40, 60));
    EXPECT_EQ(banks::normalisedZone({40, 60}, 10, 20), Rect(10, 20, 40, 60));
    EXPECT_EQ(banks::normalisedZone({40, 20}, 10, 60), Rect(10, 20, 40, 60));
    EXPECT_EQ(banks::withoutExtension(QStringLiteral("Boutons5_0.bmp")), QStringLiteral("Boutons5_0"));
    EXPECT_EQ(banks::withoutExtension(QStringLiteral("ab")), QString());
}

} // namespace
