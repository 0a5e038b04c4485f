// Working years, collections, page formats and mannequin kinds without a
// window: the name rules, the year folders, the shortened labels, the
// format table and the page setup's scaling.

#include "projects/collections.h"
#include "projects/mannequin_kinds.h"
#include "projects/page_formats.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace projects;
using translations::Language;

// checkCollectionName applies its rules in a fixed order, and the first rule that fails gives the
// verdict. "Robe-bleue.ete" breaks both the hyphen rule and the dot rule, and it gets Hyphen. The
// length limit sits between 7 characters ("Automne", TooShort) and 8 ("Automnes", Accepted).
// "Utilisateur" is reserved only in that exact case. Any slash, backslash or tab yields Empty,
// just as an empty name does.
TEST(CollectionRules, NameRulesAreTestedInTheirOrder)
{
    qztest::TempHome home;
    const QString year = home.file(QStringLiteral("2024"));
    // This folder exists so that "printemps2024" reaches the Exists verdict, which shows that the
    // comparison with existing folders ignores case.
    ASSERT_TRUE(QDir().mkpath(year + QStringLiteral("/Printemps2024")));
    struct Case {
        const char* name;
        CollectionNameVerdict verdict;
    };
    const Case cases[] = {
        {"", CollectionNameVerdict::Empty},
        {"Utilisateur", CollectionNameVerdict::Reserved},
        {"utilisateur", CollectionNameVerdict::Accepted},
        {"Automne", CollectionNameVerdict::TooShort},          // 7 characters
        {"Automnes", CollectionNameVerdict::Accepted},         // 8
        {"Robe-bleue.ete", CollectionNameVerdict::Hyphen},     // the hyphen's message wins
        {"Robe.bleue", CollectionNameVerdict::DotOrUnderscore},
        {"Robe_bleue", CollectionNameVerdict::DotOrUnderscore},
        {"Robe/bleue", CollectionNameVerdict::Empty},          // would leave the year folder
        {"Robe\\bleue", CollectionNameVerdict::Empty},
        {"Robe\tbleue", CollectionNameVerdict::Empty},
        {"../../../..", CollectionNameVerdict::Empty},
        {"..........", CollectionNameVerdict::DotOrUnderscore},
        {"printemps2024", CollectionNameVerdict::Exists},      // the folder's case does not count
        {"Été en ville", CollectionNameVerdict::Accepted},
    };
    // Streaming the name lets a failure report which case broke, since the loop otherwise runs
    // them all anonymously.
    for (const Case& c : cases)
        EXPECT_EQ(checkCollectionName(QString::fromUtf8(c.name), year), c.verdict) << c.name;
}

// The folders of a year that are projects' own folders are no collections;
// a collection holding projects, or carrying a stray record of its own, is.
TEST(CollectionRules, AProjectsFolderIsNoCollection)
{
    qztest::TempHome home;
    const QString year = home.file(QStringLiteral("2024"));
    // A file entry first creates its parent folders and then writes one byte. A folder entry
    // creates only the folder. An ASSERT inside the lambda leaves only the lambda, so the later
    // entries still get made.
    const auto make = [&](const char* relative, bool file) {
        const QString path = year + QLatin1Char('/') + QLatin1String(relative);
        if (file) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            ASSERT_TRUE(qztest::writeFile(path, "x"));
        } else {
            ASSERT_TRUE(QDir().mkpath(path));
        }
    };
    // Projects: a drawing beside its folder of memos; a record with its
    // history copies (a page received from the clipboard has no drawing);
    // a drawing with a mannequin number; a BMP drawing with its record.
    make("robedusoir.jpg", true);
    make("robedusoir/memo0.jpg", true);
    // pagerecue has no drawing. Its record folder together with Historique is what must mark it as
    // a project's folder.
    make("pagerecue/Infos/info.txt", true);
    make("pagerecue/Historique", false);
    // The upper-case extension and the mannequin number suffix must still pair the drawing with
    // its folder.
    make("manteauhiver_205.JPG", true);
    make("manteauhiver_205/Historique", false);
    make("croquisbmp.bmp", true);
    make("croquisbmp/Infos", false);
    // Here the drawing's folder holds only OLD, and the test expects it to be excluded as a
    // project folder all the same.
    make("jupeplissee.jpg", true);   // a drawing whose removed memos alone were kept
    make("jupeplissee/OLD", false);
    // Collections: empty, holding a project, holding a record of its own
    // (left by an older version), and one named like a drawing beside it.
    make("Printemps", false);
    make("Automne2024/robe1234.jpg", true);
    make("Automne2024/robe1234/memo0.jpg", true);
    // Hiver2024 holds only Infos/info.txt, with no Historique and no drawing beside it, and it is
    // expected to stay a collection.
    make("Hiver2024/Infos/info.txt", true);
    // Ete2024.jpg shares its name with the Ete2024 folder, yet that folder holds a project and is
    // still listed.
    make("Ete2024.jpg", true);
    make("Ete2024/chemise12.jpg", true);
    // The expected list is alphabetical and holds only the four collections. Every project folder
    // made above is left out.
    EXPECT_EQ(listCollectionFolders(year), (QStringList{QStringLiteral("Automne2024"), QStringLiteral("Ete2024"),
                                                        QStringLiteral("Hiver2024"), QStringLiteral("Printemps")}));
    EXPECT_TRUE(isProjectFolder(year + QStringLiteral("/robedusoir")));
    EXPECT_FALSE(isProjectFolder(year + QStringLiteral("/Printemps")));
    // A folder below a project's folder counts as inside it.
    EXPECT_TRUE(insideProjectFolder(year + QStringLiteral("/pagerecue/Historique")));
    // A project nested in a collection also counts as inside a project folder.
    EXPECT_TRUE(insideProjectFolder(year + QStringLiteral("/Automne2024/robe1234")));
    // The collection holding that project does not count.
    EXPECT_FALSE(insideProjectFolder(year + QStringLiteral("/Automne2024")));
}

TEST(CollectionRules, YearAndCollectionFolders)
{
    qztest::TempHome home;
    const QString images = home.file(QStringLiteral("Images"));
    // The test expects "old" and "2022.bak" to be left out while "Old" is kept, so the "old"
    // exclusion depends on case.
    for (const char* folder : {"2023", "2024 ancien", "old", "2022.bak", "Old"})
        ASSERT_TRUE(QDir().mkpath(images + QLatin1Char('/') + QLatin1String(folder)));
    const QStringList listed = listDatedFolders(images);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("2023"), QStringLiteral("2024 ancien"), QStringLiteral("Old")}));
    // The match compares only the first four characters, so "2024" finds "2024 ancien" at index 1.
    EXPECT_EQ(findYearFolder(listed, QStringLiteral("2024")), 1);   // the first four characters
    EXPECT_EQ(findYearFolder(listed, QStringLiteral("2023")), 0);
    EXPECT_EQ(findYearFolder(listed, QStringLiteral("2025")), -1);
    // An empty list gives -1, the same as a year that is absent.
    EXPECT_EQ(findYearFolder({}, QStringLiteral("2024")), -1);

    // The years run from 2005 to 2035 inclusive, which is 2035 - 2005 + 1 = 31 entries.
    const QStringList years = listedYears();
    ASSERT_EQ(years.size(), 31);
    EXPECT_EQ(years.first(), QStringLiteral("2005"));
    EXPECT_EQ(years.last(), QStringLiteral("2035"));
}

TEST(CollectionRules, LabelsShortenLongNames)
{
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234");
    // At 30 characters the pane label becomes "../" plus the last 27, so it is still 30 long. A
    // 29-character name is shown whole.
    EXPECT_EQ(collectionPaneLabel(thirty), QStringLiteral("../") + thirty.right(27));
    EXPECT_EQ(collectionPaneLabel(thirty.left(29)), thirty.left(29));
    // The recall panel uses a lower threshold. A 26-character name becomes "../" plus its last 22
    // (25 in all), while 25 characters are kept whole.
    EXPECT_EQ(recallPanelLabel(thirty.left(26)), QStringLiteral("../") + thirty.left(26).right(22));
    EXPECT_EQ(recallPanelLabel(thirty.left(25)), thirty.left(25));
}

TEST(CollectionRules, BrowserTabSuffixes)
{
    // Each language has its own short word per tab, for example " (Wom)" in English. These are
    // pinned exactly, leading space included.
    EXPECT_EQ(browserTabSuffix(Language::French, BrowserTab::NoModel, false), QStringLiteral(" (Sans)"));
    EXPECT_EQ(browserTabSuffix(Language::English, BrowserTab::Woman, false), QStringLiteral(" (Wom)"));
    EXPECT_EQ(browserTabSuffix(Language::Italian, BrowserTab::Child, false), QStringLiteral(" (Bambini)"));
    // The count never runs into its word.
    EXPECT_EQ(browserTabSuffix(Language::Italian, BrowserTab::Child, true), QStringLiteral(" (Bambini)"));
    EXPECT_EQ(browserTabSuffix(Language::German, BrowserTab::Woman, false), QStringLiteral(" (Frau)"));
    EXPECT_EQ(browserTabSuffix(Language::Spanish, BrowserTab::Man, false), QStringLiteral(" (Hombre)"));
    // With the flag set, Spanish gains its article ("el", "los"), whereas the Italian suffix above
    // stays the same.
    EXPECT_EQ(browserTabSuffix(Language::Spanish, BrowserTab::Man, true), QStringLiteral(" (el Hombre)"));
    EXPECT_EQ(browserTabSuffix(Language::Spanish, BrowserTab::Child, true), QString::fromUtf8(" (los Niños)"));
}

TEST(PageFormats, FixedSizesOfEachFormatAndResolution)
{
    struct Case {
        int32_t choice;
        int item;
        PageSize size;
    };
    // Items 0, 1 and 2 are the three resolutions of A4 and A3. The mannequin format has one size
    // whatever the item, even -1.
    const Case cases[] = {
        {page_choice::A4, 0, {2480, 3508}},  {page_choice::A4, 1, {1654, 2339}},
        {page_choice::A4, 2, {827, 1170}},   {page_choice::A3, 0, {3496, 4946}},
        {page_choice::A3, 1, {2332, 3297}},  {page_choice::A3, 2, {1166, 1649}},
        {page_choice::Mannequin470x650, 0, {470, 650}}, {page_choice::Mannequin470x650, -1, {470, 650}},
    };
    for (const Case& c : cases) {
        const auto size = formatSize(c.choice, c.item);
        ASSERT_TRUE(size) << c.choice << " " << c.item;
        EXPECT_EQ(*size, c.size) << c.choice << " " << c.item;
    }
    // Clipboard and OtherSize have no fixed size, and item 3 is past the three resolutions. All
    // three give an empty result.
    EXPECT_FALSE(formatSize(page_choice::Clipboard, 0));
    EXPECT_FALSE(formatSize(page_choice::OtherSize, 0));
    EXPECT_FALSE(formatSize(page_choice::A4, 3));
    // Both captions are compared whole, so any change to their wording or punctuation fails here.
    EXPECT_EQ(formatFrameCaption({827, 1170}), QStringLiteral("Format (X=827) / Y=1170) px"));
    EXPECT_EQ(clipboardFrameCaption({640, 480}), QStringLiteral("Format (X=640 / Format Y=480) px"));
}

TEST(PageFormats, TypedSizesAreWholePositiveNumbersWithinTheBudget)
{
    EXPECT_TRUE(isWholeNumberText(QStringLiteral("0120")));
    // This refuses signs, spaces, a decimal point, letters and digits of another script. "0120"
    // shows that leading zeros pass.
    for (const char* text : {"", "12a", "-5", "+5", " 5", "1.5", "١٢"})
        EXPECT_FALSE(isWholeNumberText(QString::fromUtf8(text))) << text;
    // Both fields must be present and greater than zero.
    EXPECT_EQ(typedPageSize(QStringLiteral("1200"), QStringLiteral("900")), (PageSize{1200, 900}));
    EXPECT_FALSE(typedPageSize(QStringLiteral("1200"), QString()));
    EXPECT_FALSE(typedPageSize(QStringLiteral("0"), QStringLiteral("900")));
    // 9999 x 9999 is 99,980,001 pixels and is refused. 3496 x 4946 is 17,291,216, the largest
    // fixed A3 size, and it must pass.
    EXPECT_FALSE(typedPageSize(QStringLiteral("9999"), QStringLiteral("9999")));   // above the picture budget
    EXPECT_TRUE(typedPageSize(QStringLiteral("3496"), QStringLiteral("4946")));
}

TEST(PageFormats, PageSetupScalesByTheLargerSinglePrecisionRatio)
{
    struct Case {
        PageSize page;
        PageSize target;
        PageSize scaled;
    };
    // The page is divided by the larger of the two float ratios. Single-precision rounding shows
    // in the last pixel: the same target gives 1166 from 3508 but 1167 from 1170, and 649 rather
    // than 650 from 2339.
    const Case cases[] = {
        {{2480, 3508}, PageSetupA4Target, {825, 1166}},
        {{827, 1170}, PageSetupA4Target, {825, 1167}},
        {{1654, 2339}, MannequinPage, {459, 649}},
    };
    for (const Case& c : cases) {
        const PageSize scaled = scaledIntoTarget(c.page, c.target);
        // The message prints the computed size so a one-pixel rounding drift is visible.
        EXPECT_EQ(scaled, c.scaled) << c.page.width << "x" << c.page.height << " -> " << scaled.width << "x"
                                    << scaled.height;
    }
}

TEST(MannequinKinds, LabelsAndTheFullKindsMessage)
{
    // Kinds 0, 1 and 2 are men, women and children. The German label uses "(e)"/"(er)" where the
    // others repeat "(s)".
    EXPECT_EQ(mannequinKindLabel(Language::French, 0), QStringLiteral("Mannequin (s) Homme (s)"));
    EXPECT_EQ(mannequinKindLabel(Language::Italian, 1), QStringLiteral("Modello (s) Donna (s)"));
    EXPECT_EQ(mannequinKindLabel(Language::English, 2), QStringLiteral("Model (s) Child (s)"));
    EXPECT_EQ(mannequinKindLabel(Language::German, 2), QStringLiteral("Modell(e) Kind(er)"));
    // The title's leading space depends on both language and flag. Italian with true has one,
    // German with true has none and German with false has one.
    EXPECT_EQ(mannequinCapacityMessage(Language::Italian, 0, true).title, QStringLiteral(" Notizia"));
    EXPECT_EQ(mannequinCapacityMessage(Language::German, 2, true).title, QStringLiteral("Information"));
    EXPECT_EQ(mannequinCapacityMessage(Language::German, 2, false).title, QStringLiteral(" Information"));
    // Every language and each of the three kinds must mention 99 in the capacity text.
    for (const Language language : translations::Languages)
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_TRUE(mannequinCapacityMessage(language, kind, false).text.contains(QStringLiteral("99")));
}

TEST(MannequinKinds, ChooserAnswersAndNewBankNames)
{
    // Kind 0 adds 9 to the answer, for example 3 gives 12 and 5 gives 14, whatever the third
    // argument.
    EXPECT_EQ(mannequinNumberFromChooser(0, 3, 77), 12);
    // Kind 1 keeps 41 and 42, but 7 and 40 fall back to the third argument.
    EXPECT_EQ(mannequinNumberFromChooser(1, 41, 77), 41);
    EXPECT_EQ(mannequinNumberFromChooser(1, 42, 77), 42);
    EXPECT_EQ(mannequinNumberFromChooser(1, 7, 77), 77);
    EXPECT_EQ(mannequinNumberFromChooser(2, 205, 77), 205);
    EXPECT_EQ(mannequinNumberFromChooser(1, 40, 77), 77);
    EXPECT_EQ(mannequinNumberFromChooser(0, 5, 0), 14);
    // An unknown kind returns the third argument unchanged.
    EXPECT_EQ(mannequinNumberFromChooser(7, 3, 55), 55);   // no such kind

    const QStringList bank = {QStringLiteral("Homme_101.BMP"), QStringLiteral("Homme_102.BMP"),
                              QStringLiteral("Homme_103.BMP"), QStringLiteral("Homme_104.BMP"),
                              QStringLiteral("Femme_201.BMP")};
    // Numbers run per kind from a hundreds base. Four men's files give 105, one woman's file gives
    // 202, and no children's files give 301.
    EXPECT_EQ(newMannequinFileName(bank, 0, QStringLiteral("Homme")), QStringLiteral("Homme_105.BMP"));
    EXPECT_EQ(newMannequinFileName(bank, 1, QStringLiteral("Femme")), QStringLiteral("Femme_202.BMP"));
    EXPECT_EQ(newMannequinFileName({}, 2, QStringLiteral("Enfant")), QStringLiteral("Enfant_301.BMP"));
    // A deleted mannequin leaves a gap: the count names a file that exists.
    const QStringList gap = {QStringLiteral("Homme_101.BMP"), QStringLiteral("Homme_103.bmp")};
    // With 101 and 103 present, the result skips the existing 103. The lower-case ".bmp" is
    // counted like ".BMP", and the new name always gets ".BMP".
    EXPECT_EQ(newMannequinFileName(gap, 0, QStringLiteral("Homme")), QStringLiteral("Homme_104.BMP"));
}
