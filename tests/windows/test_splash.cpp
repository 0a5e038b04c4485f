// The splash window: data root creation, the collection name of the layout
// record, the current folder left as found; and the start-up change into
// the Images folder.

#include "windows/splash_window.h"
#include "windows/startup_folder.h"
#include "platform/tcolor.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The caption shown whenever no usable collection name is found.
const QString NoCollection = QStringLiteral("(Aucune collection)");

// stat7.fig holding `name` at offset 184, other bytes from the fixture.
QByteArray layoutWithName(const QByteArray& name)
{
    // EXPECT rather than ASSERT, because a fatal assertion needs a void function. The fixture
    // record must be 460 bytes. Its 260 bytes from offset 184 are zeroed, so a shorter name always
    // ends with a zero byte.
    QByteArray record = qztest::readFile(qztest::sourceDir() + "/tests/fixtures/records/stat7.fig");
    EXPECT_EQ(record.size(), 460);
    record.replace(184, 260, QByteArray(260, '\0'));
    record.replace(184, name.size(), name);
    return record;
}

QString splashText()
{
    // A fresh window on each call, so each call reads the record again.
    TForm8 splash;
    return splash.Label400->text();
}

class Splash : public ::testing::Test {
protected:
    qztest::TempHome home;
    QString dataRoot() const { return home.file("Documents/Couturaline"); }
};

// Names under six characters show NoCollection. "ééééé" is ten bytes yet rejected, so the minimum
// counts characters, not bytes.
TEST_F(Splash, ShowsTheStoredCollectionNameFromSixCharacters)
{
    ASSERT_TRUE(QDir().mkpath(dataRoot()));
    const struct {
        QByteArray stored;
        QString shown;
    } cases[] = {
        {"", NoCollection},
        {"Hiver", NoCollection},
        {"Hivers", QStringLiteral("Hivers")},
        {"Printemps 2024", QStringLiteral("Printemps 2024")},
        {"Été 24", QStringLiteral("Été 24")},            // six characters in seven bytes
        {"Été2", NoCollection},
        {"ééééé", NoCollection},                         // five characters in ten bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const QByteArray record = layoutWithName(c.stored);
        ASSERT_TRUE(qztest::writeFile(dataRoot() + "/stat7.fig", record));
        // Each case writes its own record. The file is compared byte for byte afterwards, and the
        // current folder must still be the home folder.
        EXPECT_EQ(splashText(), c.shown);
        // The splash never writes the record and leaves the folder as found.
        EXPECT_EQ(qztest::readFile(dataRoot() + "/stat7.fig"), record);
        EXPECT_EQ(QDir::currentPath(), home.path());
    }
}

TEST_F(Splash, ShortRecordShowsNoCollection)
{
    ASSERT_TRUE(QDir().mkpath(dataRoot()));
    // Lengths up to 187 cover an empty file, a record cut before the name, and one holding only
    // the name's first three bytes (184 + 3). All must show NoCollection.
    for (int length : {0, 100, 184, 187}) {
        SCOPED_TRACE(length);
        QByteArray record = layoutWithName("Automne").left(length);
        ASSERT_TRUE(qztest::writeFile(dataRoot() + "/stat7.fig", record));
        EXPECT_EQ(splashText(), NoCollection);
    }
}

TEST_F(Splash, NameWithoutTerminatorShowsItsFirst259Bytes)
{
    NameSlot slot;
    // The slot is filled with no zero byte anywhere; the caption stops after 259 bytes instead of
    // running past it.
    std::memset(slot, 'w', sizeof slot);
    EXPECT_EQ(CollectionCaption(slot), QString(259, QLatin1Char('w')));
}

TEST_F(Splash, FirstStartCreatesTheDataRootWithAnEmptyRecord)
{
    // Only Documents exists. The first start creates the data root with a record of zero bytes and
    // returns to the folder it started in.
    ASSERT_TRUE(QDir().mkpath(home.file("Documents")));
    EXPECT_EQ(splashText(), NoCollection);
    EXPECT_TRUE(QFileInfo(dataRoot()).isDir());
    EXPECT_TRUE(QFile::exists(dataRoot() + "/stat7.fig"));
    EXPECT_EQ(QFileInfo(dataRoot() + "/stat7.fig").size(), 0);
    EXPECT_EQ(QDir::currentPath(), home.path());
}

TEST_F(Splash, MissingDocumentsIsCreatedUnderTheHomeFolderOnly)
{
    // Started from an installation folder apart from the home folder.
    const QString install = home.file("opt/qz2024");
    ASSERT_TRUE(QDir().mkpath(install));
    // The current folder is an install folder. The data root must still be found under the home
    // folder, and nothing may be created in the current folder.
    ASSERT_TRUE(QDir::setCurrent(install));

    EXPECT_EQ(splashText(), NoCollection);
    EXPECT_TRUE(QFileInfo(dataRoot()).isDir());
    EXPECT_EQ(QFileInfo(dataRoot() + "/stat7.fig").size(), 0);
    EXPECT_EQ(QDir::currentPath(), install);
    EXPECT_TRUE(QDir(install).isEmpty());
}

TEST_F(Splash, NoHomeFolderCreatesNothing)
{
    // With both home variables unset, nothing is created inside the temporary home; it stays
    // empty.
    qunsetenv("HOME");
    qunsetenv("HOMEPATH");
    EXPECT_EQ(splashText(), NoCollection);
    EXPECT_EQ(QDir::currentPath(), home.path());
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

TEST_F(Splash, ExistingFoldersAreFoundWhateverTheCase)
{
    // Folders and record exist only in lower case. They are read as they are, and no second,
    // differently cased tree is created.
    ASSERT_TRUE(qztest::writeFile(home.file("documents/couturaline/STAT7.FIG"), layoutWithName("Collection Été")));
    EXPECT_EQ(splashText(), QStringLiteral("Collection Été"));
    EXPECT_FALSE(QFileInfo::exists(home.file("Documents")));
    EXPECT_FALSE(QFileInfo::exists(home.file("documents/couturaline/stat7.fig")));
}

TEST_F(Splash, DataRootBlockedByAFileLeavesNoStrayRecord)
{
    // A file sits where the data root folder belongs. No record may be written one or two levels
    // up instead.
    ASSERT_TRUE(qztest::writeFile(home.file("Documents/Couturaline"), "not a folder"));
    EXPECT_EQ(splashText(), NoCollection);
    EXPECT_FALSE(QFileInfo::exists(home.file("Documents/stat7.fig")));
    EXPECT_FALSE(QFileInfo::exists(home.file("stat7.fig")));
    EXPECT_EQ(QDir::currentPath(), home.path());
}

TEST_F(Splash, WindowShowsThePictureAndTheLabel)
{
    ASSERT_TRUE(QDir().mkpath(dataRoot()));
    ASSERT_TRUE(qztest::writeFile(dataRoot() + "/stat7.fig", layoutWithName("Mariage 2024")));
    std::unique_ptr<TForm8> splash = ShowSplash();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(362, 558));
    EXPECT_EQ(splash->Image1->geometry(), QRect(8, 0, 349, 553));
    EXPECT_EQ(splash->Image1->pixmap().size(), QSize(350, 550));
    EXPECT_EQ(splash->Label400->pos(), QPoint(80, 508));
    EXPECT_EQ(splash->Label400->text(), QStringLiteral("Mariage 2024"));
    // Around the picture: the system window colour; the label in the
    // system text colour.
    const QImage shot = splash->grab().toImage();
    // Both points lie outside the picture's rectangle (x from 8 to 356, y up to 552), so they show
    // the window background.
    EXPECT_EQ(QColor(shot.pixel(2, 300)), toQColor(clWindow));
    EXPECT_EQ(QColor(shot.pixel(359, 556)), toQColor(clWindow));
    EXPECT_EQ(splash->Label400->palette().color(QPalette::WindowText), toQColor(clWindowText));
    // The label's font is the window font at 13 pixels, as Qt's fallback
    // for a machine without it gives it.
    QFont windowFont;
    // The expected font is resolved through QFontInfo with the same family list. The check passes
    // whether or not MS Sans Serif is installed, as long as both resolve alike.
    windowFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    windowFont.setPixelSize(13);
    const QFontInfo drawn(splash->Label400->font()), throughFallback(windowFont);
    EXPECT_EQ(drawn.family(), throughFallback.family());
    EXPECT_EQ(drawn.pixelSize(), 13);
    EXPECT_EQ(drawn.weight(), throughFallback.weight());
    EXPECT_EQ(drawn.italic(), throughFallback.italic());
    splash->close();
}

TEST_F(Splash, ShowsTheSplashPicture)
{
    std::unique_ptr<TForm8> splash = ShowSplash();
    ASSERT_TRUE(splash);
    const QImage expected(QStringLiteral(":/intro/splash.png"));
    ASSERT_FALSE(expected.isNull());
    // Both images are converted to RGB32, so a difference in pixel format alone cannot fail the
    // comparison.
    EXPECT_EQ(splash->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
    splash->close();
}

TEST_F(Splash, StartupEntersTheImagesFolderOfTheDataRoot)
{
    // The data root is current when the main window has been created.
    ASSERT_TRUE(QDir().mkpath(dataRoot() + "/Images"));
    // EnterImagesFolder works from the current folder, so the data root is made current first.
    ASSERT_TRUE(QDir::setCurrent(dataRoot()));
    EnterImagesFolder();
    EXPECT_EQ(QDir::currentPath(), dataRoot() + "/Images");
}

TEST_F(Splash, StartupStaysInTheDataRootWhenImagesCannotBeEntered)
{
    // A file named Images cannot be entered, so the current folder stays at the data root.
    ASSERT_TRUE(qztest::writeFile(dataRoot() + "/Images", "a file in the way"));
    ASSERT_TRUE(QDir::setCurrent(dataRoot()));
    EnterImagesFolder();
    EXPECT_EQ(QDir::currentPath(), dataRoot());
}

TEST_F(Splash, StartupFindsImagesWhateverTheCase)
{
    // Only a lower-case images folder exists; it is entered under that name.
    ASSERT_TRUE(QDir().mkpath(dataRoot() + "/images"));
    ASSERT_TRUE(QDir::setCurrent(dataRoot()));
    EnterImagesFolder();
    EXPECT_EQ(QDir::currentPath(), dataRoot() + "/images");
}

} // namespace
