// File and folder list boxes.
#include "platform/paths.h"
#include "platform/tfilelistbox.h"
#include "support/test_support.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A folder with files of mixed case, a subfolder and a hidden file.
QString makeFolder(const qztest::TempHome& home)
{
    // Files go into Images/2024 while Images/2023 stays empty, so the folder list later finds
    // exactly two subfolders under Images; the hidden file and the file inside sub are there to be
    // left out of every file listing.
    const QString dir = home.file("Images/2024");
    for (const char* name : {"b.BMP", "a.bmp", "C.jpg", "notes.txt", "Z.Bmp", ".hidden.bmp", "sub/inner.bmp"})
        EXPECT_TRUE(qztest::writeFile(dir + "/" + name, "x"));
    EXPECT_TRUE(QDir().mkpath(home.file("Images/2023")));
    return dir;
}

} // namespace

TEST(ControlsFileListBox, ListsMatchingFilesSortedByName)
{
    qztest::TempHome home;
    const QString dir = makeFolder(home);
    TFileListBox list;
    struct Case {
        const char* mask;
        QStringList names;
    };
    // Expected names are in plain character order, capitals before small letters, so C.jpg and
    // Z.Bmp come first; masks match an extension whatever its case, a mask list is split at the
    // semicolon, and neither .hidden.bmp nor sub/inner.bmp ever appears.
    const Case cases[] = {
        {"*.*", {"C.jpg", "Z.Bmp", "a.bmp", "b.BMP", "notes.txt"}},
        {"*.bmp", {"Z.Bmp", "a.bmp", "b.BMP"}},
        {"*.JPG;*.txt", {"C.jpg", "notes.txt"}},
        {"?.bmp", {"Z.Bmp", "a.bmp", "b.BMP"}},
        {"*.gif", {}},
    };
    list.setDirectory(dir);
    for (const Case& c : cases) {
        list.setMask(c.mask);
        QStringList shown;
        for (int i = 0; i < list.Count(); ++i)
            shown << list.Item(i);
        EXPECT_EQ(shown, c.names) << c.mask;
        // Each new mask refills the list with nothing selected.
        EXPECT_EQ(list.ItemIndex(), -1);
    }
}

TEST(ControlsFileListBox, SelectionEventsAndFileName)
{
    qztest::TempHome home;
    const QString dir = makeFolder(home);
    TFileListBox list;
    list.resize(200, 200);
    // The mask is set before the handlers are connected, so only the fill done by setDirectory is
    // recorded.
    list.setMask("*.bmp");
    std::vector<std::string> events;
    QObject::connect(&list, &TFileListBox::OnClick, [&] { events.push_back("click"); });
    QObject::connect(&list, &TFileListBox::OnChange, [&] { events.push_back("change"); });

    list.setDirectory(home.file("images/2024"));   // found whatever the case
    EXPECT_EQ(list.Directory(), dir);
    EXPECT_EQ(events, std::vector<std::string>{"change"}) << "filling the list is a change";
    events.clear();

    // With the *.bmp list Z.Bmp, a.bmp, b.BMP, index 1 is a.bmp, and FileName joins it to the
    // folder.
    list.setItemIndex(1);
    EXPECT_EQ(list.FileName(), dir + "/a.bmp");
    EXPECT_EQ(events, std::vector<std::string>{"change"});
    events.clear();

    list.show();
    const QRect third = list.visualItemRect(list.item(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "change"}));
    events.clear();
    // Clicking the row that is already selected reports a click but no change.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(events, std::vector<std::string>{"click"});

    // Z.BMP differs in case from the listed Z.Bmp, yet it still selects index 0.
    list.setFileName(dir + "/Z.BMP");
    EXPECT_EQ(list.ItemIndex(), 0);
}

TEST(ControlsDirectoryListBox, ShowsTheChainAndSubfoldersAndDrivesTheFileList)
{
    qztest::TempHome home;
    makeFolder(home);
    const QString images = home.file("Images");
    TDirectoryListBox folders;
    TFileListBox files;
    folders.setFileList(&files);
    std::vector<std::string> events;
    QObject::connect(&files, &TFileListBox::OnChange, [&] { events.push_back("files"); });
    QObject::connect(&folders, &TDirectoryListBox::OnChange, [&] { events.push_back("folders"); });

    // The file list is told of the new folder before the folder list reports its own change.
    folders.setDirectory(images);
    EXPECT_EQ(events, (std::vector<std::string>{"files", "folders"}));
    EXPECT_EQ(platform::currentFolder(), images) << "the open folder becomes current";

    // Root first, then each folder down to the open one, then its subfolders.
    const QStringList parts = images.split('/', Qt::SkipEmptyParts);
    // For a home such as /tmp/x/Images, parts holds three names, so the rows are the root, three
    // chain rows and the two subfolders: six in all, with the open folder at index three.
    ASSERT_EQ(folders.count(), parts.size() + 1 + 2);
    EXPECT_EQ(folders.GetItemPath(0), "/");
    EXPECT_EQ(folders.OpenIndex(), parts.size());
    EXPECT_EQ(folders.GetItemPath(folders.OpenIndex()), images);
    EXPECT_EQ(folders.GetItemPath(folders.OpenIndex() + 1), images + "/2023");
    EXPECT_EQ(folders.GetItemPath(folders.OpenIndex() + 2), images + "/2024");
    EXPECT_EQ(folders.ItemIndex(), folders.OpenIndex());
    // A subfolder row shows just its name once surrounding spaces are trimmed.
    EXPECT_TRUE(folders.item(folders.OpenIndex() + 2)->text().trimmed() == "2024");

    // A double click opens a folder; the file list follows it.
    folders.resize(300, 400);
    folders.show();
    const QRect row = folders.visualItemRect(folders.item(folders.OpenIndex() + 2));
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(folders.Directory().toStdString(), images.toStdString()) << "a single click only selects";
    QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(folders.Directory().toStdString(), (images + "/2024").toStdString());
    EXPECT_EQ(files.Directory().toStdString(), (images + "/2024").toStdString());
    // Five is the same count the *.* listing gave in the first test.
    EXPECT_EQ(files.Count(), 5);

    // A folder that does not exist is refused.
    folders.setDirectory(images + "/missing");
    EXPECT_EQ(folders.Directory().toStdString(), (images + "/2024").toStdString());
}
