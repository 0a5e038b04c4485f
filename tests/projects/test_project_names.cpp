// The names of projects and mannequin pictures, the page kind by size and
// the picture format of a file's name.

#include "canvas/tool_codes.h"
#include "projects/project_names.h"

#include <gtest/gtest.h>

using namespace projects;

// The cases pin the order in which checkProjectBaseName applies its rules: "a_b-c.d" holds an
// underscore, a hyphen and a full stop and is short, yet reports Underscore, and "ab-c" reports
// Hyphen although four characters would fail the length, so the character rules come before the
// length rule.
TEST(ProjectNames, BaseNameRulesAreTestedInTheirOrder)
{
    struct Case {
        const char* name;
        BaseNameFault fault;
    };
    // Lengths 7, 12 and 13 are refused while 8, 11 and 14 pass, so the accepted lengths are not
    // one continuous range; the empty name falls under Length.
    const Case cases[] = {
        {"abcdefg", BaseNameFault::Length},          // 7
        {"abcdefgh", BaseNameFault::None},           // 8
        {"abcdefghijk", BaseNameFault::None},        // 11
        {"abcdefghijkl", BaseNameFault::Length},     // 12
        {"abcdefghijklm", BaseNameFault::Length},    // 13
        {"abcdefghijklmn", BaseNameFault::None},     // 14
        {"robe-bleue", BaseNameFault::Hyphen},
        {"robe.bleue", BaseNameFault::FullStop},
        {"robe_bleue", BaseNameFault::Underscore},
        {"a_b-c.d", BaseNameFault::Underscore},      // the first rule wins
        {"ab-c", BaseNameFault::Hyphen},             // before the length
        {"", BaseNameFault::Length},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkProjectBaseName(QString::fromLatin1(c.name)), c.fault) << c.name;
}

TEST(ProjectNames, MannequinPictureOfANumber)
{
    struct Case {
        int number;
        const char* name;   // nullptr: no name is built
    };
    // Numbers 1 and 98 give "man_", 100 and 199 give "Homme_", 205 gives "Femme_", 300 and 399
    // give "Enfant_"; 99, 400, 0 and -5 give an empty optional instead of a name.
    const Case cases[] = {
        {1, "man_1.bmp"},      {98, "man_98.bmp"},    {99, nullptr},        {100, "Homme_100.bmp"},
        {199, "Homme_199.bmp"}, {205, "Femme_205.bmp"}, {300, "Enfant_300.bmp"}, {399, "Enfant_399.bmp"},
        {400, nullptr},        {0, nullptr},          {-5, nullptr},
    };
    for (const Case& c : cases) {
        const auto name = mannequinFileName(c.number);
        // A null expected name means the optional must be empty; otherwise value_or compares a
        // missing name as an empty QString instead of dereferencing an empty optional.
        if (c.name)
            EXPECT_EQ(name.value_or(QString()), QString::fromLatin1(c.name)) << c.number;
        else
            EXPECT_FALSE(name.has_value()) << c.number;
    }
}

TEST(ProjectNames, SmallMannequinPictureOfADrawing)
{
    // The number after the underscore picks the picture: 5 gives man_5.bmp and asks for the
    // mannequin number to be set, 42 gives man_42.bmp without setting it, while 9, 205 and a name
    // without a number give nothing.
    const auto five = smallMannequinPicture(QStringLiteral("robedusoir_5"));
    ASSERT_TRUE(five.has_value());
    EXPECT_EQ(five->fileName, QStringLiteral("man_5.bmp"));
    EXPECT_TRUE(five->setsMannequinNumber);

    EXPECT_FALSE(smallMannequinPicture(QStringLiteral("robedusoir_9")).has_value());

    const auto fortyTwo = smallMannequinPicture(QStringLiteral("robedusoir_42"));
    ASSERT_TRUE(fortyTwo.has_value());
    EXPECT_EQ(fortyTwo->fileName, QStringLiteral("man_42.bmp"));
    EXPECT_FALSE(fortyTwo->setsMannequinNumber);

    EXPECT_FALSE(smallMannequinPicture(QStringLiteral("robedusoir_205")).has_value());
    EXPECT_FALSE(smallMannequinPicture(QStringLiteral("robedusoir")).has_value());
}

// Only digits after the file name's own first underscore count: the "a_b" folder is skipped, no
// underscore gives 0, "robe_x12y" passes the letter x to reach 12, and "robe_" with no digits
// gives 0.
TEST(ProjectNames, NumbersOfDrawingNames)
{
    // The file name's first underscore, never one of a folder.
    EXPECT_EQ(drawingFileNumber(QStringLiteral("/home/a_b/2024/abcdefgh_205.jpg")), 205);
    EXPECT_EQ(drawingFileNumber(QStringLiteral("abcdefgh_205.jpg")), 205);
    EXPECT_EQ(drawingFileNumber(QStringLiteral("/home/a_b/abcdefgh.jpg")), 0);
    EXPECT_EQ(drawingFileNumber(QStringLiteral("robe_x12y.jpg")), 12);
    EXPECT_EQ(drawingFileNumber(QStringLiteral("robe_.jpg")), 0);

    // parseFirstNumber searches from the index it is given: from -1 it returns 0, from 1 it finds
    // 7, and the eleven-digit run stops at 2147483647, the largest int, instead of wrapping.
    EXPECT_EQ(parseFirstNumber(QStringLiteral("a_b7c"), -1), 0);
    EXPECT_EQ(parseFirstNumber(QStringLiteral("a_b7c"), 1), 7);
    EXPECT_EQ(parseFirstNumber(QStringLiteral("x99999999999"), 0), 2147483647);

    // Only a capital D in the file name locks it; the capital D of the "Documents" folder does
    // not.
    EXPECT_TRUE(lockedByCapitalD(QStringLiteral("robeDuSoir_205.jpg")));
    EXPECT_FALSE(lockedByCapitalD(QStringLiteral("robedusoir_205.jpg")));
    EXPECT_FALSE(lockedByCapitalD(QStringLiteral("/home/u/Documents/Couturaline/Images/2024/robedusoir_205.jpg")));
}

TEST(ProjectNames, PageKindBySize)
{
    // Only the exact sizes 458 x 430 and 470 x 650 get their own kinds; the swapped 650 x 470 and
    // the larger page sizes are all OtherSize.
    EXPECT_EQ(pageKindForSize(458, 430), page_kind::Page458x430);
    EXPECT_EQ(pageKindForSize(470, 650), page_kind::Mannequin470x650);
    EXPECT_EQ(pageKindForSize(650, 470), page_kind::OtherSize);
    EXPECT_EQ(pageKindForSize(827, 1170), page_kind::OtherSize);
    EXPECT_EQ(pageKindForSize(2480, 3508), page_kind::OtherSize);
}

TEST(ProjectNames, PictureFormatComesFromTheFileNameAlone)
{
    using platform::PictureFormat;
    struct Case {
        const char* path;
        PictureFormat format;
    };
    // The format follows the extension regardless of case ("JFIF"), with cur read as Ico and emf
    // as Wmf; a full stop in a folder name is ignored, and since the name's first full stop
    // counts, "robe.v2.png" is Unknown.
    const Case cases[] = {
        {"/home/jean.dupont/Images/robe.png", PictureFormat::Png},
        {"/home/jean.dupont/Images/robe.jpeg", PictureFormat::Jpeg},
        {"/x/robe.JFIF", PictureFormat::Jpeg},
        {"/x/robe.tiff", PictureFormat::Tiff},
        {"/x/robe.cur", PictureFormat::Ico},
        {"/x/robe.wbmp", PictureFormat::Wbmp},
        {"/x/robe.emf", PictureFormat::Wmf},
        {"/x/robe.tga", PictureFormat::Tga},
        {"/x/robe.pcx", PictureFormat::Pcx},
        {"/x/robe.gif", PictureFormat::Gif},
        {"/x/robe.xyz", PictureFormat::Unknown},
        {"/x.y/robe", PictureFormat::Unknown},
        {"/x/robe.v2.png", PictureFormat::Unknown},   // the first full stop of the name counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureFormatOfName(QString::fromLatin1(c.path)), c.format) << c.path;
}
