// The project browser and the recall panel: the category of a drawing, the
// listing of a tab, thumbnails that open their own file, browsing that
// leaves the current project alone, "Rappel" and "Détruire".

#include "projects/project_fixture.h"

#include "banks/bank_state.h"
#include "canvas/tool_codes.h"
#include "platform/application.h"
#include "platform/picture_files.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "projects/project_browser.h"
#include "projects/recall_filter.h"
#include "support/hostile_files.h"
#include "translations/language_tables.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;
using qztest::ScriptedDialogs;
using namespace projects;

// Worked numbers for the name reading: 150 is Man, 205 Woman and 399 Child. 41 and a name without
// a number go to NoModel, while 99 and 450 belong to no tab. The same 205 written before ".jpeg"
// reads as 0.
TEST(BrowserListing, NumbersAndCategoriesOfNames)
{
    struct Case {
        const char* name;
        int32_t number;
        int tab;
    };
    const Case cases[] = {
        {"Robe1234_205.jpg", 205, browser_tab::Woman}, {"Robe1234_205.jpeg", 0, browser_tab::NoModel},
        {"Robe1234_150.jpg", 150, browser_tab::Man},   {"Robe1234_399.bmp", 399, browser_tab::Child},
        {"Robe1234_99.jpg", 99, browser_tab::None},    {"Robe1234_450.jpg", 450, browser_tab::None},
        {"Robe1234_41.jpg", 41, browser_tab::NoModel}, {"Robe1234.jpg", 0, browser_tab::NoModel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browserMannequinNumber(QString::fromLatin1(c.name)), c.number) << c.name;
        EXPECT_EQ(browserTabOfNumber(browserMannequinNumber(QString::fromLatin1(c.name))), c.tab) << c.name;
    }
    // Drawings whose number falls in no tab are listed nowhere and counted nowhere, not even as no
    // model.
    const BrowserListing nowhere = listBrowserDrawings(
        {QStringLiteral("Robe1234_99.jpg"), QStringLiteral("Robe1234_450.jpg")}, browser_tab::NoModel);
    EXPECT_TRUE(nowhere.files.isEmpty());
    EXPECT_EQ(nowhere.noModelCount, 0);
    EXPECT_EQ(nowhere.categoryCounts[0] + nowhere.categoryCounts[1] + nowhere.categoryCounts[2], 0);

    // Listing the Man tab keeps only its one file but counts every category: the 150 drawing in
    // [0], the 250 one in [1] and one name as no model. That makes three of the four names
    // counted.
    const BrowserListing man = listBrowserDrawings({QStringLiteral("Robe1234_150.jpg"), QStringLiteral("Robe5678_250.bmp"),
                                                    QStringLiteral("Robe9999_0.jpg"), QStringLiteral("notes.txt")},
                                                   browser_tab::Man);
    EXPECT_EQ(man.files, QStringList{QStringLiteral("Robe1234_150.jpg")});
    EXPECT_EQ(man.categoryCounts[0], 1);
    EXPECT_EQ(man.categoryCounts[1], 1);
    EXPECT_EQ(man.categoryCounts[2], 0);
    EXPECT_EQ(man.noModelCount, 1);

    // Thumbnails start 10 pixels down and stand 333 pixels apart.
    EXPECT_EQ(thumbnailTop(0), 10);
    EXPECT_EQ(thumbnailTop(1) - thumbnailTop(0), 333);
    // A 38-character name keeps its last 32 characters behind "../", that is the 31 'a' and the
    // 'b'.
    EXPECT_EQ(thumbnailHeaderName(QString(37, QLatin1Char('a')) + QStringLiteral("b")),
              QStringLiteral("../") + QString(31, QLatin1Char('a')) + QStringLiteral("b"));
}

TEST(RecallFilter, TheFilterReadsTheNumberOfTheWholeName)
{
    const QStringList names = {QStringLiteral("Robe1234_41.jpg"), QStringLiteral("Robe1234.jpg"),
                               QStringLiteral("Robe1234_150.jpg"), QStringLiteral("Jupe_150abcdefgh.jpg")};
    // The recall filter reads the whole name. So "Jupe_150abcdefgh.jpg" counts as a Man drawing
    // there, and "Robe1234_41.jpg" is not without a mannequin, though the browser puts 41 in its
    // NoModel tab.
    EXPECT_EQ(filterRecallDrawings(names, recall_filter::WithoutMannequin), QStringList{QStringLiteral("Robe1234.jpg")});
    EXPECT_EQ(filterRecallDrawings(names, recall_filter::Man),
              (QStringList{QStringLiteral("Robe1234_150.jpg"), QStringLiteral("Jupe_150abcdefgh.jpg")}));
    // The browser reads only the last eight characters.
    EXPECT_EQ(browserTabOfNumber(browserMannequinNumber(QStringLiteral("Jupe_150abcdefgh.jpg"))),
              browser_tab::NoModel);
}

namespace {

// Writes a drawing filled with one colour as a JPEG at quality 100, 120 x 160 unless a size is
// given.
void writeDrawing(const QString& path, QColor colour, QSize size = {120, 160})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(platform::saveJpeg(image, path, 100));
}

void waitForThumbnails(TForm1* form)
{
    // Spins the event loop while the progress bar shows a thumbnail build running, at most 1000
    // times so the wait has an end.
    for (int k = 0; k < 1000 && !form->ProgressBar4->isHidden(); ++k)
        QApplication::processEvents();
}

} // namespace

using ProjectBrowser = ProjectTest;

// At start the browser shows the "Sans  Modèle" tab: the drawings without a
// model, built into thumbnails; "Avec son mannequin" cannot be ticked there.
TEST_F(ProjectBrowser, TheStartShowsTheTabOfTheDrawingsWithoutAModel)
{
    // One drawing without a model and one numbered 150. The NoModel tab must list only the first,
    // while the category count still sees the second.
    writeDrawing(inCollection(QStringLiteral("robesans.jpg")), Qt::red);
    writeDrawing(inCollection(QStringLiteral("robehomme_150.jpg")), Qt::blue);
    ScriptedBoxes noQuestion;
    // The form is built again over these files and given no answers, as the start is expected to
    // ask no question.
    form = buildWith(noQuestion);
    waitForThumbnails(form);
    EXPECT_EQ(form->PageControl15->currentWidget(), form->TabSheet21);
    EXPECT_EQ(form->ProjectBrowserFiles, QStringList{QStringLiteral("robesans.jpg")});
    EXPECT_EQ(form->ProjectThumbnails.size(), 1);
    EXPECT_EQ(Shell.NoModelProjectCount, 1);
    EXPECT_EQ(Shell.CategoryCounts[0], 1);
    // On the NoModel tab CheckBox14 is disabled and unticked.
    EXPECT_FALSE(form->CheckBox14->isEnabled());
    EXPECT_FALSE(form->CheckBox14->isChecked());
}

// Without any collection ("Non" at the first start's question), a drawing
// saved in the working year's folder is listed at the next start.
TEST_F(ProjectBrowser, AStartWithoutACollectionListsTheProjectsOfTheYear)
{
    // The fixture's form is dropped and the collection folder removed, so the next build is a
    // first start without a collection.
    form_.reset();
    ASSERT_TRUE(QDir(collection()).removeRecursively());
    // The drawing is written in the working year's folder under the data files.
    writeDrawing(dataFile(QStringLiteral("Images/") + year() + QStringLiteral("/robesans.jpg")), Qt::red);
    ScriptedBoxes question;
    // The only box, the first start's question, is answered No.
    question.answer(IDNO);
    form = buildWith(question);
    ASSERT_EQ(question.count(), 1u);
    waitForThumbnails(form);
    EXPECT_EQ(form->PageControl15->currentWidget(), form->TabSheet21);
    EXPECT_EQ(form->ProjectBrowserFiles, QStringList{QStringLiteral("robesans.jpg")});
    EXPECT_EQ(form->ProjectThumbnails.size(), 1);
    EXPECT_EQ(Shell.NoModelProjectCount, 1);
    // The tab's caption starts with its count of drawings, here 1.
    EXPECT_TRUE(form->PageControl15->tabText(form->PageControl15->indexOf(form->TabSheet21)).startsWith(u'1'));
}

TEST_F(ProjectBrowser, AThumbnailOpensItsOwnFileAfterAnotherVanished)
{
    writeDrawing(inCollection(QStringLiteral("aaaaaaaa.jpg")), Qt::red);
    writeDrawing(inCollection(QStringLiteral("bbbbbbbb.jpg")), Qt::green);
    writeDrawing(inCollection(QStringLiteral("cccccccc.jpg")), Qt::blue);
    // The first build lists and renders all three drawings.
    form->SpeedButton100Click();
    waitForThumbnails(form);
    ASSERT_EQ(form->ProjectThumbnails.size(), 3);
    EXPECT_EQ(Shell.NoModelProjectCount, 3);

    // The list is made while bbbbbbbb.jpg still exists. The file is then removed before the
    // thumbnails are built again from that list.
    form->ListProjectsByCategory();
    ASSERT_TRUE(QFile::remove(inCollection(QStringLiteral("bbbbbbbb.jpg"))));
    form->BuildProjectThumbnails();
    waitForThumbnails(form);
    ASSERT_EQ(form->ProjectThumbnails.size(), 2);
    // The vanished drawing leaves no gap: the second thumbnail stands at thumbnailTop(1), and it
    // belongs to cccccccc.jpg, which a double click opens in blue.
    EXPECT_EQ(form->ProjectThumbnails[1]->y(), 10 + 333);

    emit form->ProjectThumbnails[1]->DblClick();
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("cccccccc.jpg"));
    EXPECT_GT(qBlue(form->Image1->Picture().image().pixel(30, 20)), 200);
}

// A collection of many drawings: only the thumbnails in and near the view
// hold their pixels (a few screens, whatever the collection's size); a
// scroll gives the thumbnails it brings near their drawings back.
TEST_F(ProjectBrowser, OnlyTheThumbnailsNearTheViewHoldTheirPixels)
{
    // Sixty drawings, dessin0000.jpg to dessin0059.jpg. Only the last is blue, so the test can
    // tell that its own pixels come back.
    constexpr int Drawings = 60;
    for (int k = 0; k < Drawings; ++k)
        writeDrawing(inCollection(QStringLiteral("dessin%1.jpg").arg(k, 4, 10, QLatin1Char('0'))),
                     k == Drawings - 1 ? Qt::blue : Qt::red);
    form->show();
    form->SpeedButton100Click();
    waitForThumbnails(form);
    ASSERT_EQ(form->ProjectThumbnails.size(), Drawings);

    QScrollArea* box = form->ScrollBox4;
    // The bound is three screens of rows plus two: with a 900-pixel viewport and a 300-pixel row
    // pitch it is 3 * 900 / 300 + 2 = 11. The max stops a viewport shorter than one thumbnail from
    // lowering the bound.
    const int screens = 3 * std::max(box->viewport()->height(), ThumbnailHeight) / (ThumbnailHeight + ThumbnailGap) + 2;
    // Counts the thumbnails whose picture is not empty.
    const auto holding = [&] {
        return std::count_if(form->ProjectThumbnails.begin(), form->ProjectThumbnails.end(),
                             [](TImage* thumbnail) { return !thumbnail->Picture().Empty(); });
    };
    EXPECT_GE(holding(), 1);
    EXPECT_LE(holding(), screens);
    // At the top the first thumbnail holds its pixels, and the last, far out of view, holds none.
    EXPECT_FALSE(form->ProjectThumbnails.first()->Picture().Empty());
    EXPECT_TRUE(form->ProjectThumbnails.last()->Picture().Empty());

    // Scrolling to the end swaps that: the first thumbnail is emptied and the last is loaded, and
    // the bound still holds.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    EXPECT_LE(holding(), screens);
    EXPECT_TRUE(form->ProjectThumbnails.first()->Picture().Empty());
    ASSERT_FALSE(form->ProjectThumbnails.last()->Picture().Empty());
    EXPECT_GT(qBlue(form->ProjectThumbnails.last()->Picture().image().pixel(100, 100)), 200);
    // It still opens its own drawing.
    emit form->ProjectThumbnails.last()->DblClick();
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("dessin0059.jpg"));
}

TEST_F(ProjectBrowser, BrowsingTheRecallPanelLeavesTheCurrentProjectAlone)
{
    writeDrawing(inCollection(QStringLiteral("aaaaaaaa.jpg")), Qt::red);
    writeDrawing(inCollection(QStringLiteral("bbbbbbbb.jpg")), Qt::green);
    // The browsed file's bytes are kept, to prove later that no save wrote over them.
    const QByteArray browsed = qztest::readFile(inCollection(QStringLiteral("bbbbbbbb.jpg")));
    form->SpeedButton1304Click();
    ASSERT_FALSE(form->PageControl1->isHidden());
    // Browsing to the second drawing, by the up-down and then by the list, shows it without making
    // it the current project.
    form->UpDown9->setPosition(1);
    form->UpDown9Click();
    form->ComboBox2->setCurrentIndex(1);
    EXPECT_EQ(form->RecallShownFile, QStringLiteral("bbbbbbbb.jpg"));
    EXPECT_TRUE(Projects.ProjectFile.isEmpty());

    // Ctrl+S on a drawn page asks for a name; it never writes the browsed
    // drawing.
    paint(clBlue);
    ScriptedBoxes boxes;
    // Yes opens the save-as, and the empty file name cancels it, which ends the command with
    // EAbort. The OK answers may go unused.
    boxes.answer(IDYES).answer(IDOK).answer(IDOK).allowUnused();
    ScriptedDialogs dialogs;
    dialogs.file(QString());
    EXPECT_THROW(form->Sauver1Click(), platform::EAbort);
    EXPECT_EQ(qztest::readFile(inCollection(QStringLiteral("bbbbbbbb.jpg"))), browsed);
}

TEST_F(ProjectBrowser, BrowsingWrapsOverTheListedDrawings)
{
    for (const char* name : {"aaaaaaaa.jpg", "bbbbbbbb.jpg", "cccccccc.jpg"})
        writeDrawing(inCollection(QLatin1String(name)), Qt::red);
    form->SpeedButton1304Click();
    // With three drawings, position 3 wraps round to the first and -1 to the last.
    form->UpDown9->setPosition(3);
    form->UpDown9Click();
    EXPECT_EQ(form->RecallShownFile, QStringLiteral("aaaaaaaa.jpg"));
    form->UpDown9->setPosition(-1);
    form->UpDown9Click();
    EXPECT_EQ(form->RecallShownFile, QStringLiteral("cccccccc.jpg"));
}

TEST_F(ProjectBrowser, RecallOfAnA4DrawingGivesTheOtherSizeKind)
{
    // The drawing is written at 827 x 1170, the size the new-project dialog gives A4 at index 2.
    writeDrawing(inCollection(QStringLiteral("abcdefgh.jpg")), Qt::red, {827, 1170});
    form->SpeedButton1304Click();
    ASSERT_EQ(form->RecallShownFile, QStringLiteral("abcdefgh.jpg"));
    // The drawn page has no name: the save question comes first; Yes opens
    // the save-as, whose Cancel keeps the drawn page and recalls nothing.
    paint(clBlue);
    expectUnnamedDrawingQuestionOnLeaving([this] { form->SpeedButton33Click(); });
    // The cancelled save-as leaves the page marked changed and still blue.
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_GT(qBlue(form->Image1->Picture().image().pixel(30, 20)), 200);
    EXPECT_LT(qRed(form->Image1->Picture().image().pixel(30, 20)), 60);

    // Without the changes, the recall takes the drawing.
    Projects.ProjectModified = false;
    form->SpeedButton33Click();
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));
    // Even at that size the recall sets the other-size kind, not A4, and keeps the drawing's own
    // size.
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::OtherSize);
    EXPECT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), QSize(827, 1170));
    // ScrollBar1 shows, and the recall panel closes once the drawing is taken.
    EXPECT_FALSE(form->ScrollBar1->isHidden());
    EXPECT_TRUE(form->PageControl1->isHidden());
    EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);
}

TEST_F(ProjectBrowser, AnUnreadableRecallKeepsThePageAndNamesTheFile)
{
    // Bytes that are not a picture are stored under a drawing's name.
    ASSERT_TRUE(qztest::writeFile(inCollection(QStringLiteral("abcdefgh.jpg")), QByteArray("not a picture")));
    form->SpeedButton1304Click();
    paint(clBlue);
    // Marking the page unchanged skips the save question. So the one box is the read failure,
    // which names the file, while the blue page stays and no project is set.
    Projects.ProjectModified = false;
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SpeedButton33Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("abcdefgh.jpg")));
    EXPECT_GT(qBlue(form->Image1->Picture().image().pixel(30, 20)), 200);
    EXPECT_TRUE(Projects.ProjectFile.isEmpty());
}

TEST_F(ProjectBrowser, DestroyRemovesTheDrawingAndItsMemosButKeepsTheHistory)
{
    // The drawing gets memos, an OLD folder, a history and infos, and a second drawing that must
    // survive the destroy.
    writeDrawing(inCollection(QStringLiteral("abcdefgh.jpg")), Qt::red);
    for (const char* file : {"abcdefgh/memo0.jpg", "abcdefgh/memo1.jpg", "abcdefgh/OLD/memo1.jpg",
                             "abcdefgh/Historique/memo0.jpg", "abcdefgh/Infos/info.txt"})
        ASSERT_TRUE(qztest::writeFile(inCollection(QLatin1String(file)), QByteArray("x")));
    writeDrawing(inCollection(QStringLiteral("zzzzzzzz.jpg")), Qt::green);
    form->SpeedButton1304Click();

    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    // A single confirmation box is titled with the drawing's name. Yes deletes the drawing, its
    // memos and OLD, while Historique and Infos stay.
    form->SpeedButton22Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("abcdefgh.jpg"));
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/memo0.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/memo1.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/OLD"))));
    EXPECT_TRUE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/Historique/memo0.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/Infos/info.txt"))));
    EXPECT_TRUE(QFileInfo::exists(inCollection(QStringLiteral("zzzzzzzz.jpg"))));
    // The list is made again.
    EXPECT_EQ(form->RecallDrawingNames, QStringList{QStringLiteral("zzzzzzzz.jpg")});

    // Answered No, nothing is deleted.
    ScriptedBoxes no;
    no.answer(IDNO);
    form->SpeedButton22Click();
    EXPECT_TRUE(QFileInfo::exists(inCollection(QStringLiteral("zzzzzzzz.jpg"))));
}

TEST_F(ProjectBrowser, DestroyListsWhatIsLeftEvenWhenTheFilterListsNothing)
{
    writeDrawing(inCollection(QStringLiteral("abcdefgh.jpg")), Qt::red);
    writeDrawing(inCollection(QStringLiteral("zzzzzzzz.jpg")), Qt::green);
    form->SpeedButton1304Click();
    // Both drawings are listed before the destroy.
    ASSERT_EQ(form->ComboBox2->count(), 2);

    // With 99 mannequins of the dialog's kind the filter's listing stops at
    // its message; the destroyed drawing still leaves the list.
    Banks.MannequinKindCounts[0] = 99;
    {
        // Signals are blocked so that choosing kind 0 raises no box of its own at this point.
        const QSignalBlocker quiet(form->ComboBox3);
        form->ComboBox3->setCurrentIndex(0);
    }
    {
        ScriptedBoxes boxes;
        // Yes answers the destroy; OK answers the box of the 99 mannequins, raised as the list is
        // made again.
        boxes.answer(IDYES).answer(IDOK);
        form->SpeedButton22Click();
        ASSERT_EQ(boxes.count(), 2u);
    }
    EXPECT_EQ(form->RecallDrawingNames, QStringList{QStringLiteral("zzzzzzzz.jpg")});
    EXPECT_EQ(form->ComboBox2->count(), 1);
    EXPECT_EQ(form->ComboBox2->itemText(0), QStringLiteral("zzzzzzzz.jpg"));
    EXPECT_EQ(form->RecallShownFile, QStringLiteral("zzzzzzzz.jpg"));
    // Label68 shows the count of drawings left, here 1.
    EXPECT_EQ(form->Label68->text(), QStringLiteral("1"));

    // The last drawing gone, neither its name nor its picture stays shown.
    Banks.MannequinKindCounts[0] = 0;
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        // Destroying the last drawing, with the 99 count gone, clears the names, the shown file
        // and Label69. It sets Label71 to 0, turns the preview white and disables SpeedButton22.
        form->SpeedButton22Click();
    }
    EXPECT_TRUE(form->RecallDrawingNames.isEmpty());
    EXPECT_EQ(form->ComboBox2->count(), 0);
    EXPECT_TRUE(form->RecallShownFile.isEmpty());
    EXPECT_TRUE(form->Label69->text().isEmpty());
    EXPECT_EQ(form->Label71->text(), QStringLiteral("0"));
    EXPECT_EQ(form->sImage1->Picture().image().pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_FALSE(form->SpeedButton22->isEnabled());
}

TEST_F(ProjectBrowser, ThePanelMovesByItsPreviewAndAClickOnThePreviewClosesIt)
{
    writeDrawing(inCollection(QStringLiteral("abcdefgh.jpg")), Qt::red);
    form->show();
    // A view with room for the whole panel at its designed place.
    qztest::showNormalAt(form, {1900, 1200});
    form->SpeedButton1304Click();
    ASSERT_FALSE(form->PageControl1->isHidden());
    // At 1900 x 1200 the panel stands at 607, 40 with a size of 522 x 881, and its preview is 481
    // x 641.
    EXPECT_EQ(form->PageControl1->geometry(), QRect(607, 40, 522, 881));
    // The preview has its size, and the boxes of the panel lie below it.
    EXPECT_EQ(form->sImage1->size(), QSize(481, 641));
    for (QWidget* box : std::initializer_list<QWidget*>{form->ComboBox1, form->ComboBox2, form->ComboBox5,
                                                        form->ComboBox6, form->UpDown9, form->SpeedButton33}) {
        const QRect at(box->mapTo(form->PageControl1, QPoint(0, 0)), box->size());
        // Each box's top lies below the preview's bottom, and each box lies inside the panel.
        EXPECT_GT(at.top(), form->sImage1->mapTo(form->PageControl1, QPoint(0, 0)).y() + 641) << box->objectName().toStdString();
        EXPECT_TRUE(form->PageControl1->rect().contains(at)) << box->objectName().toStdString();
    }

    // A drag of (-20, 30) on the preview moves the panel from (607, 40) to (587, 70).
    qztest::dragWithLeftButton(form->sImage1, {100, 100}, {-20, 30});
    EXPECT_EQ(form->PageControl1->pos(), QPoint(587, 70));
    EXPECT_FALSE(form->PageControl1->isHidden());
    // A coordinate that would become exactly 0 stays.
    qztest::dragWithLeftButton(form->sImage1, {100, 100}, {-587, 5});
    // The x that would become 587 - 587 = 0 is refused and stays 587, while y still moves to 70 +
    // 5 = 75.
    EXPECT_EQ(form->PageControl1->pos(), QPoint(587, 75));
    // A press on the panel's boxes closes nothing.
    QTest::mouseClick(form->Panel3, Qt::LeftButton, Qt::NoModifier, qztest::bareSpot(form->Panel3));
    EXPECT_FALSE(form->PageControl1->isHidden());
    QTest::mouseClick(form->sImage1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(form->PageControl1->isHidden());
}

// A drawing whose name holds bytes that are not UTF-8 cannot be listed: the
// build of its tab names it, with its faulty bytes marked; the drawings
// beside it are listed as ever.
TEST_F(ProjectBrowser, ADrawingWhoseNameIsNotUtf8IsNamedOnceTheBuildIsDone)
{
    writeDrawing(inCollection(QStringLiteral("robesans.jpg")), Qt::red);
    writeDrawing(inCollection(QStringLiteral("robe.jpg")), Qt::green);
    // The drawing is renamed through the C library to a name holding a byte that is not valid
    // UTF-8 on its own.
    const QByteArray latin1 = QFile::encodeName(collection()) + "/r\xE9" "ception.jpg";
    ASSERT_EQ(::rename(QFile::encodeName(inCollection(QStringLiteral("robe.jpg"))).constData(), latin1.constData()), 0);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SpeedButton100Click();
    waitForThumbnails(form);
    EXPECT_EQ(form->ProjectBrowserFiles, QStringList{QStringLiteral("robesans.jpg")});
    ASSERT_EQ(boxes.count(), 1u);
    // The single box names the file with that byte shown as U+FFFD, under the projects title.
    EXPECT_EQ(boxes.last().text, translations::Message("projects.browser.unlisted_names")
                                     .arg(QStringLiteral("r\uFFFDception.jpg")));
    EXPECT_EQ(boxes.last().title, translations::Message("projects.title"));
    ::unlink(latin1.constData());
}

// A collection folder that cannot be read lists nothing: it is named, once.
TEST_F(ProjectBrowser, ACollectionFolderThatCannotBeReadIsNamedOnce)
{
    writeDrawing(inCollection(QStringLiteral("robesans.jpg")), Qt::red);
    // The collection folder is made unreadable, and ok() confirms that it took.
    qztest::UnreadableFolder unreadable(collection());
    ASSERT_TRUE(unreadable.ok());
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SpeedButton100Click();
    waitForThumbnails(form);
    // The second build, by SpeedButton400, raises no second box, so the folder is named once
    // across both builds.
    form->SpeedButton400Click();
    waitForThumbnails(form);
    EXPECT_TRUE(form->ProjectBrowserFiles.isEmpty());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("Impossible de lire \"Printemps\" : permission refusée")))
        << boxes.last().text.toStdString();
}
