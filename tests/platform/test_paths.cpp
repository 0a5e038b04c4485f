#include "platform/paths.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

#include <pwd.h>
#include <unistd.h>

using platform::ListKind;

TEST(Paths, HomePathPrefersHomepathAndFallsBackToHome)
{
    qztest::TempHome home;
    EXPECT_EQ(platform::homePathEnv(), home.path());
    qputenv("HOMEPATH", "/somewhere/else");
    EXPECT_EQ(platform::homePathEnv(), QStringLiteral("/somewhere/else"));
    qputenv("HOMEPATH", "");
    EXPECT_EQ(platform::homePathEnv(), home.path());
}

TEST(Paths, DataRootIsDocumentsCouturalineOfTheHomeFolder)
{
    qztest::TempHome home;
    // Not there yet: the names as they will be created.
    EXPECT_EQ(platform::documentsPath(), home.file("Documents"));
    EXPECT_EQ(platform::dataRootPath(), home.file("Documents/Couturaline"));
    // Existing folders whatever the case of their names.
    ASSERT_TRUE(QDir(home.path()).mkpath("documents/COUTURALINE"));
    EXPECT_EQ(platform::documentsPath(), home.file("documents"));
    EXPECT_EQ(platform::dataRootPath(), home.file("documents/COUTURALINE"));
    // HOMEPATH first.
    const QString other = home.file("profile");
    qputenv("HOMEPATH", QFile::encodeName(other));
    EXPECT_EQ(platform::dataRootPath(), other + "/Documents/Couturaline");
    // No home at all: no data root, rather than one at the top of the disk.
    qunsetenv("HOMEPATH");
    qunsetenv("HOME");
    EXPECT_TRUE(platform::documentsPath().isEmpty());
    EXPECT_TRUE(platform::dataRootPath().isEmpty());
}

TEST(Paths, CurrentFolderFollowsChangesWhateverTheCase)
{
    qztest::TempHome home;
    QDir(home.path()).mkpath("Documents/Couturaline");
    EXPECT_EQ(platform::currentFolder(), QDir(home.path()).canonicalPath());
    ASSERT_TRUE(platform::setCurrentFolder(home.file("documents/COUTURALINE")));
    EXPECT_EQ(platform::currentFolder(), QDir(home.file("Documents/Couturaline")).canonicalPath());
    EXPECT_FALSE(platform::setCurrentFolder(home.file("missing")));
    EXPECT_EQ(platform::currentFolder(), QDir(home.file("Documents/Couturaline")).canonicalPath());
}

TEST(Paths, FindCaseInsensitiveResolvesEachComponent)
{
    qztest::TempHome home;
    ASSERT_TRUE(qztest::writeFile(home.file("Images/Hiver/Robe.JPG"), "x"));
    ASSERT_TRUE(QDir(home.path()).mkpath("Images/Canvas/Motifs"));

    struct Case {
        const char* asked;
        const char* expected;
    } cases[] = {
        {"Images/Hiver/Robe.JPG", "Images/Hiver/Robe.JPG"},   // exact
        {"images/HIVER/robe.jpg", "Images/Hiver/Robe.JPG"},   // every component
        {"IMAGES/canvas/motifs/", "Images/Canvas/Motifs/"},   // folder, trailing slash kept
        {"images/hiver/missing.jpg", "images/hiver/missing.jpg"},   // no match: unchanged
        {"nothing/Robe.JPG", "nothing/Robe.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(platform::findCaseInsensitive(home.file(c.asked)), home.file(c.expected));
    }
    // Relative names stay relative to the current folder (the home folder).
    EXPECT_EQ(platform::findCaseInsensitive("images/hiver/ROBE.jpg"), QStringLiteral("Images/Hiver/Robe.JPG"));
}

TEST(Paths, FindCaseInsensitivePrefersTheExactNameAmongCaseTwins)
{
    qztest::TempHome home;
    ASSERT_TRUE(qztest::writeFile(home.file("canvas/a.bmp"), "lower"));
    ASSERT_TRUE(qztest::writeFile(home.file("Canvas/b.bmp"), "upper"));
    EXPECT_EQ(platform::findCaseInsensitive(home.file("canvas/a.bmp")), home.file("canvas/a.bmp"));
    EXPECT_EQ(platform::findCaseInsensitive(home.file("Canvas/b.bmp")), home.file("Canvas/b.bmp"));
    // Neither spelling exact: the first in byte order ("Canvas" < "canvas").
    EXPECT_EQ(platform::findCaseInsensitive(home.file("CANVAS")), home.file("Canvas"));
}

// Every kind of entry counts (hidden, folder, link to a folder, link to
// nothing), and among names equal whatever the case the first in byte order
// wins, whatever order the folder gives them in.
TEST(Paths, FindCaseInsensitiveSeesEveryEntryAndTakesTheFirstTwinInByteOrder)
{
    qztest::TempHome home;
    const QString folder = home.file("Tissus");
    for (const char* name : {"été.bmp", "ÉtÉ.bmp", "ÉTÉ.bmp", "éTé.bmp", "Été.bmp", ".Cache", "soie/a.bmp"})
        ASSERT_TRUE(qztest::writeFile(folder + "/" + QString::fromUtf8(name), "x"));
    ASSERT_TRUE(QFile::link(folder + "/soie", folder + "/Coton"));
    ASSERT_TRUE(QFile::link(folder + "/absent", folder + "/Laine"));

    struct Case {
        const char* asked;
        const char* expected;
    } cases[] = {
        {"ÉTé.BMP", "ÉTÉ.bmp"},   // "ÉTÉ" < "ÉtÉ" < "Été" < "éTé" < "été" in bytes
        {".cache", ".Cache"},
        {"SOIE/A.BMP", "soie/a.bmp"},
        {"coton/A.bmp", "Coton/a.bmp"},
        {"LAINE", "Laine"},
        {"laine/x", "laine/x"},   // nothing inside a link to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(platform::findCaseInsensitive(folder + "/" + QString::fromUtf8(c.asked)),
                  folder + "/" + QString::fromUtf8(c.expected));
    }
}

// A folder found in another case may hold twins of a name: the exact one
// is taken, as it is when the folder's name is exact.
TEST(Paths, FindCaseInsensitiveTakesTheExactTwinInAFolderFoundInAnotherCase)
{
    qztest::TempHome home;
    for (const char* name : {"Hiver/ROBE.jpg", "Hiver/Robe.jpg", "Hiver/robe.jpg"})
        ASSERT_TRUE(qztest::writeFile(home.file(name), "x"));
    for (const char* name : {"ROBE.jpg", "Robe.jpg", "robe.jpg"})
        EXPECT_EQ(platform::findCaseInsensitive(home.file(QStringLiteral("HIVER/") + name)),
                  home.file(QStringLiteral("Hiver/") + name));
    EXPECT_EQ(platform::findCaseInsensitive(home.file("hiver/rObE.JPG")), home.file("Hiver/ROBE.jpg"));
}

// Only what exists is found: a link to nothing, a missing name or a name in
// a missing folder give nothing.
TEST(Paths, FindExistingGivesTheRealPathOrNothing)
{
    qztest::TempHome home;
    ASSERT_TRUE(qztest::writeFile(home.file("Images/Hiver/Robe.JPG"), "x"));
    ASSERT_TRUE(QFile::link(home.file("Images/absent"), home.file("Images/Hiver/Perdu")));
    struct Case {
        const char* asked;
        const char* expected;   // empty: nothing
    } cases[] = {
        {"Images/Hiver/Robe.JPG", "Images/Hiver/Robe.JPG"},
        {"images/hiver/ROBE.jpg", "Images/Hiver/Robe.JPG"},
        {"images/HIVER", "Images/Hiver"},
        {"images/hiver/perdu", ""},
        {"Images/Hiver/Perdu", ""},
        {"images/hiver/missing.jpg", ""},
        {"nothing/Robe.JPG", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const QString expected = *c.expected ? home.file(c.expected) : QString();
        EXPECT_EQ(platform::findExisting(home.file(c.asked)), expected);
        // The same from one reading of the folder.
        const QString asked = home.file(c.asked);
        const qsizetype slash = asked.lastIndexOf(u'/');
        platform::FolderNames names(asked.left(slash));
        EXPECT_EQ(names.existing(asked.mid(slash + 1)), expected);
    }
    EXPECT_EQ(platform::findExisting(QString()), QString());
}

TEST(Paths, FolderNamesFindsWhatFindCaseInsensitiveFindsFromOneReading)
{
    qztest::TempHome home;
    for (const char* name : {"Install/fabricmaker", "Install/Lookbook.EXE", "Install/canvasmaker.exe",
                             "Install/Canvasmaker.exe", "Install/ScanView"})
        ASSERT_TRUE(qztest::writeFile(home.file(name), "x"));
    ASSERT_TRUE(QDir(home.path()).mkpath("Install/TrimMaker"));

    // The folder as given and in another case; names exact, in another
    // case, among case twins, missing.
    for (const char* folder : {"Install", "INSTALL/", "missing"}) {
        platform::FolderNames names(home.file(folder));
        for (const char* name : {"fabricmaker", "FABRICMAKER.exe", "lookbook.exe", "canvasmaker.exe",
                                 "CANVASMAKER.EXE", "scanview", "trimmaker", "patternmaker", "patternmaker.exe"}) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(folder, name).toStdString());
            const QString expected = platform::findCaseInsensitive(home.file(folder) + "/" + name);
            EXPECT_EQ(QFileInfo(names.find(name)).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
        }
    }

    // The folder is read once: a name added in another case after the
    // first look-up that had to read it is not seen, an exact name is.
    platform::FolderNames names(home.file("Install"));
    EXPECT_EQ(names.find("LOOKBOOK.exe"), home.file("Install/Lookbook.EXE"));
    ASSERT_TRUE(qztest::writeFile(home.file("Install/PatternMaker"), "x"));
    EXPECT_EQ(names.find("patternmaker"), home.file("Install/patternmaker"));
    EXPECT_EQ(names.find("PatternMaker"), home.file("Install/PatternMaker"));
}

TEST(Paths, ListFolderMatchesPatternsWhateverTheCaseInNameOrder)
{
    qztest::TempHome home;
    for (const char* name : {"b.bmp", "A.BMP", "c.jpg", "Image_2.jpg", "image_10.JPG", "noext", ".hidden.bmp"})
        ASSERT_TRUE(qztest::writeFile(home.file(QStringLiteral("Tissus/") + name), "x"));
    ASSERT_TRUE(QDir(home.path()).mkpath("Tissus/Sub.bmp"));
    ASSERT_TRUE(QDir(home.path()).mkpath("Tissus/Autre"));

    EXPECT_EQ(platform::listFolder(home.file("tissus"), "*.bmp"), (QStringList{"A.BMP", "b.bmp"}));
    EXPECT_EQ(platform::listFolder(home.file("Tissus"), "image_*.jpg"), (QStringList{"Image_2.jpg", "image_10.JPG"}));
    EXPECT_EQ(platform::listFolder(home.file("Tissus"), "?.*"), (QStringList{"A.BMP", "b.bmp", "c.jpg"}));
    EXPECT_EQ(platform::listFolder(home.file("Tissus"), "*.*"),
              (QStringList{"A.BMP", "Image_2.jpg", "b.bmp", "c.jpg", "image_10.JPG", "noext"}));
    EXPECT_EQ(platform::listFolder(home.file("Tissus"), "*", ListKind::Folders), (QStringList{"Autre", "Sub.bmp"}));
    EXPECT_EQ(platform::listFolder(home.file("Tissus"), "*.bmp", ListKind::Both),
              (QStringList{"A.BMP", "Sub.bmp", "b.bmp"}));
    EXPECT_TRUE(platform::listFolder(home.file("Tissus"), "*.gif").isEmpty());
    EXPECT_TRUE(platform::listFolder(home.file("missing"), "*").isEmpty());
}

TEST(Paths, LoginNameTakesUserThenLognameThenThePasswordDatabase)
{
    struct SavedVariable {
        const char* name;
        std::optional<QByteArray> value;
        explicit SavedVariable(const char* n) : name(n)
        {
            if (qEnvironmentVariableIsSet(n))
                value = qgetenv(n);
        }
        ~SavedVariable() { value ? void(qputenv(name, *value)) : void(qunsetenv(name)); }
    } user("USER"), logname("LOGNAME");

    qputenv("USER", "ana");
    qputenv("LOGNAME", "bea");
    EXPECT_EQ(platform::loginName(), QStringLiteral("ana"));
    qputenv("USER", "");
    EXPECT_EQ(platform::loginName(), QStringLiteral("bea"));
    qunsetenv("USER");
    qunsetenv("LOGNAME");
    const passwd* entry = getpwuid(getuid());
    EXPECT_EQ(platform::loginName(), entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString());
}
