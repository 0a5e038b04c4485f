// The bank folder scans: which names each lister keeps, where it stops, the
// data root current after every listing, and the caps of the panes.

#include "banks/bank_scan.h"
#include "platform/paths.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using translations::Language;

namespace {

// Each test starts from blank shell and bank states and from a data root under a temporary home.
// The current directory is moved elsewhere, so the tests can check that each lister leaves the
// data root current.
class BankScan : public ::testing::Test {
public:
    void SetUp() override
    {
        // Both states are globals that outlive a test. Without this reset, counts and names from
        // the previous test would still be there.
        Shell = ShellState{};
        Banks = BanksState{};
        root = home.file(QStringLiteral("Documents/Couturaline"));
        ASSERT_TRUE(QDir().mkpath(root));
        // Listers called without a folder, such as ListFabricBank or ListMannequinBank, find their
        // folders under this recorded root.
        SetSlot(Shell.DataRootPath, root);
        // Somewhere else is current, as after a command.
        QDir::setCurrent(home.path());
    }

    // Empty files in a folder of the data root.
    void files(const QString& folder, const QStringList& names)
    {
        // mkpath also creates the missing parents, as for "Images/2024/Coll".
        QDir().mkpath(root + "/" + folder);
        for (const QString& name : names)
            ASSERT_TRUE(qztest::writeFile(root + "/" + folder + "/" + name, "x"));
    }
    // Numbers are padded to four digits, so k = 7 with "f%1.bmp" gives "f0007.bmp". Every name up
    // to k = 9999 stays distinct.
    void numbered(const QString& folder, int n, const QString& pattern)
    {
        QStringList names;
        for (int k = 0; k < n; ++k)
            names << pattern.arg(k, 4, 10, QLatin1Char('0'));
        files(folder, names);
    }
    // The names go into a set, so the comparison ignores the order in which the lister found the
    // files.
    std::set<QString> names(const NameTable& table, int count)
    {
        const QStringList list = table.texts(count);
        return {list.begin(), list.end()};
    }

    qztest::TempHome home;
    QString root;
};

TEST_F(BankScan, ListersKeepTheirNamesAndStops)
{
    // The counts and tables are read through lambdas after the listing, because Banks is replaced
    // for every case.
    struct Case {
        const char* what;
        std::function<void(BankScan&)> setUp;
        std::function<void()> list;
        std::function<int()> count;
        std::function<const NameTable&()> table;
        int expected;
        std::set<QString> exactly;   // when not empty: the names listed
    };
    // The cases show that work-file names are matched case-sensitively: prov.bmp is dropped but
    // PROV.BMP is kept. Each lister stops at its own count: 4000 fabrics, 491 canvases, 101
    // drawings.
    const Case cases[] = {
        {"fabrics: prov.bmp out, PROV.BMP in",
         [](BankScan& t) { t.files("Tissu", {"prov.bmp", "PROV.BMP", "a.bmp", "b.BMP", "c.bmp", "notes.txt"}); },
         [] { ListFabricBank(); }, [] { return Banks.FabricCount; }, [] { return std::cref(Banks.FabricNames); }, 4,
         {"PROV.BMP", "a.bmp", "b.BMP", "c.bmp"}},
        {"4001 fabrics stop at 4000", [](BankScan& t) { t.numbered("Tissu", 4001, "f%1.bmp"); },
         [] { ListFabricBank(); }, [] { return Banks.FabricCount; }, [] { return std::cref(Banks.FabricNames); },
         4000, {}},
        {"600 canvases give 491", [](BankScan& t) { t.numbered("canvas", 600, "c%1.jpg"); },
         [] { ListCanvasBank(BankPath("Canvas")); }, [] { return Banks.CanvasCount; },
         [] { return std::cref(Banks.CanvasNames); }, 491, {}},
        {"canvases: .jpeg out, bmp-list.txt in",
         [](BankScan& t) { t.files("canvas", {"x.jpeg", "bmp-list.txt", "y.JPG", "prov.bmp", "z.png"}); },
         [] { ListCanvasBank(BankPath("Canvas")); }, [] { return Banks.CanvasCount; },
         [] { return std::cref(Banks.CanvasNames); }, 2, {"bmp-list.txt", "y.JPG"}},
        {"150 drawings give 101", [](BankScan& t) { t.numbered("Images/2024/Coll", 150, "d%1_101.jpg"); },
         [this] { ListCollectionDrawings(root + "/Images/2024/Coll"); }, [] { return Banks.DrawingCount; },
         [] { return std::cref(Banks.DrawingNames); }, 101, {}},
        {"a missing folder lists nothing", [](BankScan& t) { t.files(".", {"prog.inf", "a.bmp"}); },
         [] { ListMannequinBank(); }, [] { return Banks.MannequinCount; },
         [] { return std::cref(Banks.MannequinNames); }, 0, {}},
        {"accessories skip temp.bmp, English takes the French folder",
         [](BankScan& t) { t.files("accessoires/Bottes", {"temp.bmp", "prov.bmp", "bottes1_201.bmp"}); },
         [] { ListAccessoryBank(Language::English, 1); }, [] { return Banks.AccessoryCount; },
         [] { return std::cref(Banks.AccessoryNames); }, 1, {"bottes1_201.bmp"}},
        {"shapes: *.jpg without the work files",
         [](BankScan& t) { t.files("Formes", {"Objet1.JPG", "temp.bmp", "a.bmp", "b.jpeg"}); },
         [this] { ListFolderJpegs(root + "/Formes"); }, [] { return Banks.JpegCount; },
         [] { return std::cref(Banks.JpegNames); }, 1, {"Objet1.JPG"}},
        {"models take every file but prov.bmp",
         [](BankScan& t) { t.files("Models", {"m.jpg", "temp.bmp", "prov.bmp", "notes"}); },
         [this] { ListModelBank(root + "/Models"); }, [] { return Banks.ModelCount; },
         [] { return std::cref(Banks.ModelNames); }, 3, {"m.jpg", "temp.bmp", "notes"}},
        {"old backups skip both work files",
         [](BankScan& t) { t.files("old", {"a.jpg", "temp.bmp", "prov.bmp", "b.txt"}); },
         [this] { ListOldBackups(root + "/old"); }, [] { return Banks.OldBackupCount; },
         [] { return std::cref(Banks.OldBackupNames); }, 2, {"a.jpg", "b.txt"}},
    };
    // Each case starts from an empty root and blank bank state, so files from the previous case
    // cannot be counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        Banks = BanksState{};
        Banks.ListedCount = 77;
        c.setUp(*this);
        // The current directory is moved away again after setUp, so the check at the end shows
        // that the lister itself made the root current.
        QDir::setCurrent(home.path());
        c.list();
        EXPECT_EQ(c.count(), c.expected);
        // The large numbered cases leave this empty, so only their count is checked.
        if (!c.exactly.empty()) {
            EXPECT_EQ(names(c.table(), c.count()), c.exactly);
        }
        // Every lister, whatever folder it was given, is expected to leave the data root current.
        EXPECT_EQ(QDir::currentPath(), root);
    }
}

// A project's own folder (its drawing beside it, its record inside) is no
// collection either.
TEST_F(BankScan, UserFoldersAreFoldersWithoutFullStopOrOld)
{
    // Of the six folders, only "Spring" and "OLD" are expected. "old" is dropped but "OLD" is
    // kept, so that match is case-sensitive. "Autumn.2024" is dropped for its full stop. mkpath
    // also creates "robedusoir".
    const QString year = root + "/Images/2024";
    for (const char* folder : {"old", "Autumn.2024", "Spring", "OLD", "robedusoir/Infos", "robedusoir/Historique"})
        QDir().mkpath(year + "/" + folder);
    // A plain file in the year folder is not a folder and is not listed.
    ASSERT_TRUE(qztest::writeFile(year + "/notes", "plain file"));
    ASSERT_TRUE(qztest::writeFile(year + "/robedusoir.jpg", "drawing"));
    ASSERT_TRUE(qztest::writeFile(year + "/robedusoir/Infos/info.txt", "record"));
    ListUserFolders(year);
    EXPECT_EQ(Banks.UserFolderCount, 2);
    EXPECT_EQ(names(Banks.UserFolderNames, Banks.UserFolderCount), (std::set<QString>{"Spring", "OLD"}));
    EXPECT_EQ(QDir::currentPath(), root);

    // Nothing found keeps the count.
    const QString empty = root + "/Images/2025";
    QDir().mkpath(empty);
    ListUserFolders(empty);
    // The empty year finds nothing, so the count of 2 from the listing before stays.
    EXPECT_EQ(Banks.UserFolderCount, 2);
}

// A listing empties the names the listing before left behind, up to the
// entries it empties; a copy of a table keeps its names.
TEST_F(BankScan, AListingEmptiesTheNamesOfTheOneBefore)
{
    files("Tissu", {"a.bmp", "b.bmp", "c.bmp"});
    ListFabricBank();
    ASSERT_EQ(Banks.FabricCount, 3);
    // The copy is taken by value before the second listing, which then empties the live table's
    // entries 1 and 2.
    const NameTable before = Banks.FabricNames;
    ASSERT_TRUE(QFile::remove(root + "/Tissu/b.bmp"));
    ASSERT_TRUE(QFile::remove(root + "/Tissu/c.bmp"));
    ListFabricBank();
    EXPECT_EQ(Banks.FabricCount, 1);
    EXPECT_EQ(Banks.FabricNames.text(0), "a.bmp");
    EXPECT_EQ(Banks.FabricNames.text(1), "");
    EXPECT_EQ(Banks.FabricNames.text(2), "");
    EXPECT_EQ(before.texts(3), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
    const NameTable copy = before;
    // Asking for four texts from a three-name table gives an empty fourth entry.
    EXPECT_EQ(copy.texts(4), (QStringList{"a.bmp", "b.bmp", "c.bmp", ""}));
}

TEST_F(BankScan, MannequinKindsAreCountedCaseSensitively)
{
    // Five files give counts of 2, 2 and 1. HommeFemme_1.bmp holds two kinds and is counted twice,
    // while homme_102.bmp, in lower case, counts in none.
    files("Mannequins", {"Homme_101.bmp", "Femme_201.bmp", "Enfant_301.bmp", "homme_102.bmp", "HommeFemme_1.bmp"});
    ListMannequinBank();
    ASSERT_EQ(Banks.MannequinCount, 5);
    CountMannequinsByCategory();
    EXPECT_EQ(Banks.MannequinKindCounts[0], 2);
    EXPECT_EQ(Banks.MannequinKindCounts[1], 2);
    EXPECT_EQ(Banks.MannequinKindCounts[2], 1);
}

TEST_F(BankScan, GifFolderReplacesTheShapeNames)
{
    files("Formes", {"Objet1.jpg", "Objet2.jpg"});
    files("Images_gif", {"Image_1.jpg"});
    ListFolderJpegs(root + "/Formes");
    ASSERT_EQ(Banks.JpegCount, 2);
    // The GIF listing writes its names from entry 0 of the same table, over "Objet1.jpg". It keeps
    // its own count and leaves JpegCount at 2.
    ListGifFolder();
    EXPECT_EQ(Banks.GifFolderImageCount, 1);
    EXPECT_EQ(Banks.JpegNames.text(0), "Image_1.jpg");
    EXPECT_EQ(Banks.JpegNames.text(1), "Objet2.jpg");   // the GIF listing empties nothing
    EXPECT_EQ(Banks.JpegCount, 2);
}

TEST_F(BankScan, CountFolderFilesLeavesOutProv)
{
    // The extensionless "b" counts and only prov.bmp is left out, which gives 2.
    files("Mannequins", {"prov.bmp", "a.bmp", "b"});
    CountFolderFiles(root + "/Mannequins");
    EXPECT_EQ(Banks.FolderFileCount, 2);
    EXPECT_EQ(QDir::currentPath(), root);
}

TEST_F(BankScan, CapsCutCountsWithOneBoxInTheInterfaceLanguage)
{
    struct Case {
        BankCap cap;
        int count;
        bool box;
        int after;
    };
    // Fabrics at 600 are cut to 499 with a box, while 500 stays without one. Scrapbooks at 499
    // raise a box yet keep their count. Accessories and themes at 501 are cut to 499.
    const Case cases[] = {
        {BankCap::Fabrics, 600, true, 499},   {BankCap::Fabrics, 500, false, 500},
        {BankCap::Shapes, 498, false, 498},   {BankCap::Scrapbooks, 499, true, 499},
        {BankCap::Accessories, 501, true, 499}, {BankCap::Themes, 501, true, 499},
    };
    for (const Case& c : cases) {
        // A fresh recorder is used for each case. An answer is queued only where a box is
        // expected, and the count check catches an unexpected box.
        qztest::ScriptedBoxes boxes;
        if (c.box)
            boxes.answer(IDOK);
        int32_t count = c.count;
        setInterfaceLanguage(Language::English);   // told in the interface language
        // ApplyBankCap returns whether it told the user. The count it was given by reference comes
        // back cut or unchanged.
        EXPECT_EQ(ApplyBankCap(c.cap, count), c.box);
        EXPECT_EQ(count, c.after);
        ASSERT_EQ(boxes.count(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(boxes.last().title, "Information");
            EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("can be shown")));
        }
    }
}

TEST_F(BankScan, PictureKindByLowerCasedFileName)
{
    // The first two cases show that .jpg wins wherever it appears in the lower-cased name, even in
    // "a.jpg.bmp" or after a folder named "dir.bmp". .jpeg is neither kind.
    EXPECT_EQ(BankPictureKindOf("dir.bmp/photo.JPG"), BankPictureKind::Jpeg);
    EXPECT_EQ(BankPictureKindOf("a.jpg.bmp"), BankPictureKind::Jpeg);
    EXPECT_EQ(BankPictureKindOf("Tissu.BMP"), BankPictureKind::Bitmap);
    EXPECT_EQ(BankPictureKindOf("x.jpeg"), BankPictureKind::None);
}

} // namespace
