// The fifteen recent projects: the ring, its menu items, and reopening a
// recent project.

#include "projects/project_fixture.h"

#include "projects/recent_projects.h"
#include "shell/state_records.h"

#include <QAction>
#include <QMenu>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;

// Ring arithmetic traced: each recorded entry moves the position forward by one, modulo
// RecentRingSize, and is written there. So from position 0 the first entry lands at 1, and after
// fourteen more the last lands at 0.
TEST(RecentRing, FirstEntryAtOneFifteenthAtZeroAndDuplicatesSkipped)
{
    QStringList paths;
    int32_t position = 0;
    int32_t slot = 0;
    // A new entry returns 1, while each refusal below returns -1 and leaves the position where it
    // was.
    EXPECT_EQ(projects::recordRecentProject(paths, position, slot, QStringLiteral("a0000000.jpg"),
                                            QStringLiteral("/d/Images/2024/a0000000.jpg")),
              1);
    // The first record fills the list out to the full ring size, though only one entry holds a
    // path.
    EXPECT_EQ(paths.size(), projects::RecentRingSize);
    // Already listed between 0 and the ring position: nothing changes.
    EXPECT_EQ(projects::recordRecentProject(paths, position, slot, QStringLiteral("a0000000.jpg"),
                                            QStringLiteral("/d/Images/2024/a0000000.jpg")),
              -1);
    EXPECT_EQ(position, 1);
    // The name and path carry k padded to seven digits with zeros, so k = 14 gives b0000014.jpg.
    for (int k = 1; k < 15; ++k)
        projects::recordRecentProject(paths, position, slot, QStringLiteral("b%1.jpg").arg(k, 7, 10, QLatin1Char('0')),
                                      QStringLiteral("/d/b%1.jpg").arg(k, 7, 10, QLatin1Char('0')));
    // One step from the first entry plus fourteen more makes 15, which wraps to 0.
    EXPECT_EQ(position, 0);   // the fifteenth entry
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(paths[0], QStringLiteral("/d/b0000014.jpg"));
    // Listed only after the ring position (the ring has wrapped): added
    // again.
    EXPECT_EQ(projects::recordRecentProject(paths, position, slot, QStringLiteral("a0000000.jpg"),
                                            QStringLiteral("/d/Images/2024/a0000000.jpg")),
              1);
    // Nothing for an empty name or a path longer than an entry holds.
    EXPECT_EQ(projects::recordRecentProject(paths, position, slot, QString(), QStringLiteral("/d/x")), -1);
    // The long path is "/" plus 260 characters, 261 in all.
    EXPECT_EQ(projects::recordRecentProject(paths, position, slot, QStringLiteral("c0000000.jpg"),
                                            QStringLiteral("/") + QString(260, QLatin1Char('d'))),
              -1);
    // The re-added a0000000.jpg moved the position from 0 to 1, and the two refusals left it
    // there.
    EXPECT_EQ(position, 1);
}

TEST(RecentRing, PathsUnderTheCollectionFolder)
{
    // The path is built from the collection root, then Images, the year, the collection and the
    // name; the next call shows that an empty collection drops its segment.
    EXPECT_EQ(projects::recentProjectPath(QStringLiteral("/h/C"), QStringLiteral("2024"), QStringLiteral("Printemps"),
                                          QStringLiteral("abcdefgh.jpg")),
              QStringLiteral("/h/C/Images/2024/Printemps/abcdefgh.jpg"));
    EXPECT_EQ(projects::recentProjectPath(QStringLiteral("/h/C"), QStringLiteral("2024"), QString(),
                                          QStringLiteral("abcdefgh.jpg")),
              QStringLiteral("/h/C/Images/2024/abcdefgh.jpg"));
    // A full path is kept as it is.
    EXPECT_EQ(projects::recentProjectPath(QStringLiteral("/h/C"), QStringLiteral("2024"), QStringLiteral("Printemps"),
                                          QStringLiteral("/elsewhere/abcdefgh.jpg")),
              QStringLiteral("/elsewhere/abcdefgh.jpg"));
}

namespace {

// Gathers the captions of the items of the submenu an action opens. An action without a submenu
// yields an empty list, so contains and count fail instead of dereferencing a null menu.
QStringList itemTexts(QAction* menu)
{
    QStringList texts;
    if (menu->menu())
        for (QAction* item : menu->menu()->actions())
            texts << item->text();
    return texts;
}

} // namespace

using RecentProjects = ProjectTest;

TEST_F(RecentProjects, TheRingAndItsMenusSurviveARestart)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    form->UpdateRecentProjects();
    const QString path = inCollection(QStringLiteral("abcdefgh.jpg"));
    // The index is read after the update, so it names the slot the save just filled.
    const int position = Shell.Settings.RecentRingIndex;
    EXPECT_EQ(SlotText(Shell.RecentProjectPaths[position]), path);
    EXPECT_TRUE(itemTexts(form->Rappel1).contains(path));
    EXPECT_TRUE(itemTexts(form->MenuItem1).contains(path));
    // Written to the settings so that the rebuild below reads the ring back from them.
    WriteSettings();

    ScriptedBoxes noQuestion;
    form = buildWith(noQuestion);
    EXPECT_EQ(Shell.Settings.RecentRingIndex, position);
    EXPECT_EQ(SlotText(Shell.RecentProjectPaths[position]), path);
    // Exactly one item per menu: the restored ring must not list the path twice.
    EXPECT_EQ(itemTexts(form->Rappel1).count(path), 1);
    EXPECT_EQ(itemTexts(form->MenuItem1).count(path), 1);
}

TEST_F(RecentProjects, ARecentItemPutsTheDrawingInMemoSlotZero)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    form->UpdateRecentProjects();
    const int position = Shell.Settings.RecentRingIndex;
    form->SpeedButton23Click();   // a new white page
    // Proves the new page really lost the red, so the red checks after reopening can only come
    // from the file.
    ASSERT_NE(form->Image1->Picture().image().pixel(30, 20), QColor(Qt::red).rgb());

    form->RecentProjectItemClick(position);
    EXPECT_EQ(Projects.ProjectFile, inCollection(QStringLiteral("abcdefgh.jpg")));
    EXPECT_TRUE(Shell.ProjectRecalled);
    EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);
    // Asserted rather than expected, since the next line dereferences the slot.
    ASSERT_TRUE(form->MemoSlotImages[0]);
    EXPECT_GT(qRed(form->MemoSlotImages[0]->Picture().image().pixel(30, 20)), 200);
    // Opening does not move the entry.
    EXPECT_EQ(Shell.Settings.RecentRingIndex, position);
}

TEST_F(RecentProjects, AnEntryWhoseFileIsGoneIsToldAndChangesNothing)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    form->UpdateRecentProjects();
    const int position = Shell.Settings.RecentRingIndex;
    // The ring still names the file, but nothing is on disk behind it.
    ASSERT_TRUE(QFile::remove(inCollection(QStringLiteral("abcdefgh.jpg"))));
    paint(clBlue);

    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->RecentProjectItemClick(position);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("abcdefgh.jpg")));
    // The project file keeps the bare name saveAs gave it, not the full path a successful
    // reopening sets. The blue, modified page is left as it was.
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_GT(qBlue(form->Image1->Picture().image().pixel(30, 20)), 200);
}

// Records of older versions may hold "0", their name of a page without a
// project file, in a ring entry: its item opens nothing, and the page it
// leaves has no project file, so leaving it asks about an unnamed drawing.
TEST_F(RecentProjects, AnEntryHoldingTheOldNoNameBytesLeavesThePageWithoutAProjectFile)
{
    // Any index of the ring serves here.
    const int position = 3;
    SetSlot(Shell.RecentProjectPaths[position], "0");
    WriteSettings();
    {
        // The builder's boxes go out of scope right after the start, so they script only the
        // start.
        ScriptedBoxes noQuestion;
        form = buildWith(noQuestion);
    }
    // The old bytes must survive the restart unchanged for the click below to meet them.
    ASSERT_EQ(SlotBytes(Shell.RecentProjectPaths[position]), QByteArray("0"));
    // A project file is set first so that its clearing by the click can be seen.
    Projects.ProjectFile = QStringLiteral("abcdefgh.jpg");

    {
        ScriptedBoxes noBox;
        form->RecentProjectItemClick(position);
        // No message box at all, unlike the entry whose file is gone.
        EXPECT_EQ(noBox.count(), 0u);
    }
    EXPECT_FALSE(hasProjectFile());

    paint(clRed);
    expectUnnamedDrawingQuestionOnLeaving([this] { form->SaveBeforeLeaving(); });
}

// "Dernier projet édité" before any project was edited says so, in the
// interface language, and leaves the page as it is.
TEST_F(RecentProjects, TheLastProjectCommandSaysWhenNoProjectWasEditedYet)
{
    // Every slot is emptied so the ring names no last project.
    for (int k = 0; k < projects::RecentRingSize; ++k)
        SetSlot(Shell.RecentProjectPaths[k], QByteArray());
    paint(clRed);
    // Marked unmodified, so the one box counted must be the no-project message.
    Projects.ProjectModified = false;
    const QImage page = form->Image1->Picture().image();
    for (const translations::Language language :
         {translations::Language::French, translations::Language::English, translations::Language::Italian,
          translations::Language::German, translations::Language::Spanish}) {
        // Names the language in any failure message, since the same checks repeat for each one.
        SCOPED_TRACE(int(language));
        setInterfaceLanguage(language);
        // A fresh box script per language keeps the count to that language's click.
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->Dernierprojetdit1Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, translations::Message("projects.no_project_edited", language));
        EXPECT_EQ(boxes.last().title, translations::Message("projects.title", language));
        // The page is compared pixel for pixel with the copy taken before the loop.
        EXPECT_EQ(form->Image1->Picture().image(), page);
        EXPECT_FALSE(hasProjectFile());
    }
}
