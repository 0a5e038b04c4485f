// Opening projects: a project saved by one main window and opened by the
// next, memo files with gaps, the removed memos, the open dialog with every
// picture family, pictures that cannot be read, and files that are not
// files at all.

#include "projects/project_fixture.h"

#include "memos/memo_files.h"
#include "memos/project_record.h"
#include "platform/clipboard.h"
#include "platform/picture_files.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "support/hostile_files.h"
#include "support/hostile_pictures.h"
#include "platform/safe_write.h"
#include "translations/failure_texts.h"
#include "support/test_support.h"
#include "translations/language_tables.h"
#include "windows/picture_reception.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include <functional>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;
using qztest::ScriptedDialogs;

namespace {

// Builds a solid RGB32 image, used both to write test picture files and to fill memo slots with a
// known colour.
QImage flat(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A pixel of a JPEG within a few steps of `colour`.
bool near(QRgb pixel, QColor colour)
{
    // Each of red, green and blue must differ by less than 40: for red (255, 0, 0) a decoded pixel
    // of (220, 30, 10) passes, one of (200, 0, 0) fails by 55.
    return std::abs(qRed(pixel) - colour.red()) < 40 && std::abs(qGreen(pixel) - colour.green()) < 40 &&
        std::abs(qBlue(pixel) - colour.blue()) < 40;
}

} // namespace

using ProjectOpen = ProjectTest;
using translations::Language;

// A first window saves a project with memos, traces, a scenario and a zone group; buildWith then
// makes a fresh window whose state must come back from the saved files alone.
TEST_F(ProjectOpen, AProjectSavedByOneWindowComesBackWholeInTheNext)
{
    // A 470 x 650 page with three named memos, two traces, a scenario and a
    // zone group.
    Canvas.DrawingWidth = 470;
    Canvas.DrawingHeight = 650;
    Canvas.PageFormatKind = page_kind::Mannequin470x650;
    // The visible page and the full-size image both get the 470 x 650 bitmap, so that what is
    // painted and saved has the page's size.
    for (TImage* image : std::initializer_list<TImage*>{form->Image1, form->FullSizeImage})
        image->setPicture(TBitmap(470, 650));
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    addMemo(clLime, QStringLiteral("Memo vert"));
    addMemo(clYellow, QStringLiteral("Memo jaune"));
    Effects.SavedTraceCount = 2;
    // One value at the start and one at the far index [7][1][4999] check that the whole trace
    // table is written and read, not only its first entries.
    ProjectInfos.SavedTraces[0][1][0] = 123;
    ProjectInfos.SavedTraces[7][1][4999] = 456;
    // Row 0 of the scenario table holds pictures 1 to 3; after reopening, ListBox10 must show one
    // scenario made of those 3 images.
    for (int p = 1; p <= 3; ++p)
        Effects.ScenarioTable[0][p] = p;
    Effects.CurrentScenario[1] = 2;
    Effects.CurrentScenario[2] = 3;
    Effects.ZoneGroupCount = 1;
    Effects.GroupTraceCounts[1] = 2;
    Effects.GroupTraces[1][0] = 0;
    Effects.GroupTraces[1][1] = 1;
    Effects.TraceAttenuate[1] = true;
    saveAs(QStringLiteral("robedusoir.jpg"));
    ASSERT_EQ(Projects.ProjectFile, QStringLiteral("robedusoir.jpg"));

    // The next start, in the same home.
    ScriptedBoxes noQuestion;
    form = buildWith(noQuestion);
    // The fresh window starts with no saved traces, so the count of 2 seen after opening can only
    // come from the saved project.
    ASSERT_EQ(Effects.SavedTraceCount, 0);
    // The file and its thumbnail are appended together so they share one position in the two
    // lists; the thumbnail handed to OpenListedProject is what picks the project.
    TImage* thumbnail = form->NewWorkImage(10, 10);
    form->ProjectBrowserFiles << QStringLiteral("robedusoir.jpg");
    form->ProjectThumbnails << thumbnail;
    form->OpenListedProject(thumbnail);

    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("robedusoir.jpg"));
    EXPECT_EQ(Canvas.DrawingWidth, 470);
    EXPECT_EQ(Canvas.DrawingHeight, 650);
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::Mannequin470x650);
    EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);
    // Four entries for three memos: the named memos sit at 1 to 3, with the blue picture in memo
    // slot 1 and the green one in slot 2.
    ASSERT_EQ(form->CheckListBox6->count(), 4);
    EXPECT_EQ(form->CheckListBox6->item(1)->text(), QStringLiteral("Memo bleu"));
    EXPECT_EQ(form->CheckListBox6->item(3)->text(), QStringLiteral("Memo jaune"));
    EXPECT_GT(qBlue(form->MemoSlotImages[1]->Picture().image().pixel(120, 115)), 200);
    EXPECT_GT(qGreen(form->MemoSlotImages[2]->Picture().image().pixel(120, 115)), 200);
    EXPECT_EQ(Effects.SavedTraceCount, 2);
    EXPECT_EQ(form->ComboBox10->count(), 2);
    EXPECT_EQ(ProjectInfos.SavedTraces[0][1][0], 123);
    EXPECT_EQ(ProjectInfos.SavedTraces[7][1][4999], 456);
    EXPECT_EQ(Effects.ScenarioTable[0][3], 3);
    ASSERT_EQ(form->ListBox10->count(), 1);
    EXPECT_EQ(form->ListBox10->item(0)->text(), QString::fromUtf8("Scénario composé de 3 images"));
    EXPECT_EQ(Effects.CurrentScenario[2], 3);
    EXPECT_EQ(form->sUpDown9->Max(), 2);
    EXPECT_EQ(Effects.ZoneGroupCount, 1);
    EXPECT_EQ(Effects.GroupTraceCounts[1], 2);
    EXPECT_EQ(Effects.GroupTraces[1][1], 1);
    EXPECT_TRUE(Effects.TraceAttenuate[1]);
    EXPECT_EQ(form->Label221->text(), QStringLiteral("2"));
    EXPECT_EQ(form->StatusPanel(4)->text(), QStringLiteral("Fichier-> robedusoir.jpg"));
    // Reopening leaves the project unmodified, so no save question comes before the next change.
    EXPECT_FALSE(Projects.ProjectModified);
    // A save right after the opening writes the opened project's memos.
    EXPECT_EQ(Memos.MemoProjectName, QStringLiteral("robedusoir"));
}

// Memo files 0, 1 and 3 exist with 2 missing: three entries result, and the blue memo3 lands in
// slot 2, leaving no empty slot for the gap.
TEST_F(ProjectOpen, MemoFilesWithGapsLoadInOrderWithoutGaps)
{
    QDir().mkpath(inCollection(QStringLiteral("abcdefgh")));
    ASSERT_TRUE(platform::saveJpeg(flat(200, 150, Qt::white), inCollection(QStringLiteral("abcdefgh.jpg")), 100));
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    const int numbers[] = {0, 1, 3};
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(platform::saveJpeg(flat(200, 150, colours[k]),
                                       inCollection(QStringLiteral("abcdefgh/memo%1.jpg").arg(numbers[k])), 100));
    TImage* thumbnail = form->NewWorkImage(10, 10);
    form->ProjectBrowserFiles << QStringLiteral("abcdefgh.jpg");
    form->ProjectThumbnails << thumbnail;
    form->OpenListedProject(thumbnail);

    ASSERT_EQ(form->CheckListBox6->count(), 3);
    // With no Infos record to give names, the entry shows the memos.invalid_name message.
    EXPECT_EQ(form->CheckListBox6->item(2)->text(), translations::Message("memos.invalid_name"));
    EXPECT_GT(qBlue(form->MemoSlotImages[2]->Picture().image().pixel(5, 5)), 200);
    // The page keeps the drawing, not a memo.
    EXPECT_EQ(form->Image1->Picture().image().pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::OtherSize);
    // No record was made by the reading.
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/Infos"))));
    // Neither the project folder nor the collection gains an Infos folder, so opening writes
    // nothing.
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("Infos"))));
}

// A project folder whose names carry other cases (copied from another
// system): the opening finds its memos and record, and the next save
// replaces those very files, removes the surplus one and makes no twin.
TEST_F(ProjectOpen, AProjectWhoseNamesCarryOtherCasesOpensAndIsSavedInPlace)
{
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    addMemo(clLime, QStringLiteral("Memo vert"));
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const QString project = inCollection(QStringLiteral("abcdefgh"));
    const auto rename = [&](const char* from, const char* to) {
        ASSERT_TRUE(QDir(project).rename(QString::fromLatin1(from), QString::fromLatin1(to))) << from;
    };
    // Each renamed file ends up in a case other than the one the save wrote, upper, title or
    // mixed, so the reopen and the next save must match names without regard to case.
    rename("memo0.jpg", "MEMO0.JPG");
    rename("memo1.jpg", "Memo1.Jpg");
    rename("memo2.jpg", "MEMO2.jpg");
    rename("Historique", "HISTORIQUE");
    rename("HISTORIQUE/memo1.jpg", "HISTORIQUE/MEMO1.JPG");
    rename("Infos", "INFOS");
    rename("INFOS/info.txt", "INFOS/INFO.TXT");
    const auto names = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    };
    // The history folder is listed before reopening so the save can be shown to leave its names
    // unchanged.
    const QStringList historyBefore = names(project + QStringLiteral("/HISTORIQUE"));

    ScriptedBoxes noQuestion;
    form = buildWith(noQuestion);
    TImage* thumbnail = form->NewWorkImage(10, 10);
    form->ProjectBrowserFiles << QStringLiteral("abcdefgh.jpg");
    form->ProjectThumbnails << thumbnail;
    form->OpenListedProject(thumbnail);
    ASSERT_EQ(form->CheckListBox6->count(), 3);
    EXPECT_EQ(form->CheckListBox6->item(1)->text(), QStringLiteral("Memo bleu"));
    EXPECT_EQ(form->CheckListBox6->item(2)->text(), QStringLiteral("Memo vert"));
    EXPECT_GT(qGreen(form->MemoSlotImages[2]->Picture().image().pixel(120, 115)), 200);

    // One memo fewer, the first one changed.
    delete form->CheckListBox6->takeItem(2);
    form->MemoSlotImages[0]->setPicture(flat(form->Image1->Picture().Width(), form->Image1->Picture().Height(),
                                             Qt::yellow));
    paint(clYellow);
    ScriptedBoxes yes;
    // The save asks one question, answered Yes, before writing.
    yes.answer(IDYES);
    form->Sauver1Click();
    EXPECT_FALSE(Projects.ProjectModified);
    // The sorted listing shows the memos written into MEMO0.JPG and Memo1.Jpg under their existing
    // names, MEMO2.jpg gone, no lower-case twin created, and the OLD folder beside them.
    EXPECT_EQ(names(project), (QStringList{"HISTORIQUE", "INFOS", "MEMO0.JPG", "Memo1.Jpg", "OLD"}));
    EXPECT_EQ(names(project + QStringLiteral("/HISTORIQUE")), historyBefore);
    EXPECT_EQ(names(project + QStringLiteral("/INFOS")), QStringList{"INFO.TXT"});
    // The history copy of memo 0 keeps its lower-case name yet now holds the yellow picture;
    // near() allows for the JPEG loss.
    EXPECT_TRUE(near(platform::loadPicture(project + QStringLiteral("/MEMO0.JPG")).pixel(5, 5), Qt::yellow));
    EXPECT_TRUE(near(platform::loadPicture(project + QStringLiteral("/HISTORIQUE/memo0.jpg")).pixel(5, 5),
                     Qt::yellow));
    // The record written in place holds the list as saved.
    auto record = std::make_unique<ProjectInfosRecord>();
    // ReadProjectInfosFile returns the number of bytes read, which must equal the full record
    // size; a short or failed read would give a smaller count.
    ASSERT_EQ(ReadProjectInfosFile(project + QStringLiteral("/INFOS/INFO.TXT"), *record),
              qsizetype(sizeof(ProjectInfosRecord)));
    EXPECT_STREQ(record->MemoNames[1], "Memo bleu");
}

TEST_F(ProjectOpen, RemovedMemosTakeTheFirstFreeNumberAndAreListedUpTo100)
{
    // OLD already holds backups 1 and 3, leaving a gap at 2.
    const QString old = inCollection(QStringLiteral("abcdefgh/OLD"));
    QDir().mkpath(old);
    for (int n : {1, 3})
        ASSERT_TRUE(qztest::writeFile(old + QStringLiteral("/sauvegarde_MEMO_%1.JPG").arg(n), "x"));
    Memos.MemoProjectName = QStringLiteral("abcdefgh.jpg");
    form->RemovedMemoImage = form->NewWorkImage(20, 20);
    // BackupMemos writes the removed memo as number 2, the lowest free one, not as 4 after the
    // highest.
    form->BackupMemos();
    EXPECT_TRUE(QFileInfo::exists(old + QStringLiteral("/sauvegarde_MEMO_2.JPG")));
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral("/sauvegarde_MEMO_4.JPG")));

    // 120 more files make 123 in OLD with the new backup; ListOldMemos stops at 100 entries, the
    // first of them sauvegarde_MEMO_1.JPG.
    for (int n = 10; n < 130; ++n)
        ASSERT_TRUE(qztest::writeFile(old + QStringLiteral("/trash%1.jpg").arg(n), "x"));
    form->ListOldMemos();
    EXPECT_EQ(Memos.OldMemoCount, 100);
    EXPECT_EQ(Memos.OldMemoNames.first(), QStringLiteral("sauvegarde_MEMO_1.JPG"));
}

TEST_F(ProjectOpen, EveryPictureFamilyOpensWithItsSize)
{
    // In a folder whose name holds a full stop.
    const QString folder = home_.file(QStringLiteral("jean.dupont"));
    // The full stop in the folder name checks that the picture format is read from the file name,
    // not from the path.
    QDir().mkpath(folder);
    const QImage picture = flat(37, 23, Qt::red);
    struct Family {
        const char* name;
        platform::PictureFormat format;
    };
    const Family families[] = {
        {"a.bmp", platform::PictureFormat::Bmp},  {"b.jpg", platform::PictureFormat::Jpeg},
        {"c.jpe", platform::PictureFormat::Jpeg}, {"d.gif", platform::PictureFormat::Gif},
        {"e.png", platform::PictureFormat::Png},  {"f.ico", platform::PictureFormat::Ico},
        {"g.tif", platform::PictureFormat::Tiff}, {"h.tga", platform::PictureFormat::Tga},
        {"i.pcx", platform::PictureFormat::Pcx},  {"j.wbmp", platform::PictureFormat::Wbmp},
    };
    QStringList files;
    // The same 37 x 23 red image is written once per format through PictureImage, so each reopened
    // page must be 37 x 23.
    for (const Family& family : families) {
        platform::PictureImage codec;
        ASSERT_TRUE(codec.CreateFromBitmap(picture));
        const QString path = folder + QLatin1Char('/') + QLatin1String(family.name);
        ASSERT_TRUE(codec.Save(path, family.format)) << family.name << codec.GetLastError();
        files << path;
    }
    // The WMF is not written by the test: a fixture is copied and loaded once, and its own width
    // and height become the expected page size.
    const QString wmf = folder + QStringLiteral("/k.wmf");
    ASSERT_TRUE(QFile::copy(qztest::sourceDir() + QStringLiteral("/tests/fixtures/pictures/rectangle.wmf"), wmf));
    platform::PictureImage wmfPicture;
    ASSERT_TRUE(wmfPicture.Load(wmf, platform::PictureFormat::Wmf));

    // The menu's item count before the openings is the base for counting the items they add.
    const int itemsBefore = int(form->Rappel1->menu()->actions().size());
    for (const QString& path : files + QStringList{wmf}) {
        ScriptedDialogs dialogs;
        dialogs.file(path);
        form->Ouvrir1Click();
        EXPECT_EQ(Projects.ProjectFile, path);
        const QSize expected = path == wmf ? QSize(wmfPicture.GetWidth(), wmfPicture.GetHeight()) : QSize(37, 23);
        EXPECT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), expected) << path.toStdString();
        EXPECT_EQ(form->Image1->Picture().image().size(), expected);
        // After each opening, the ring slot at RecentRingIndex holds the path, and a copy named
        // after the file is put in the data folder "old".
        EXPECT_EQ(SlotText(Shell.RecentProjectPaths[Shell.Settings.RecentRingIndex]), path);
        EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("old/")) + QFileInfo(path).fileName()));
        ASSERT_EQ(dialogs.files().size(), 1u);
        EXPECT_EQ(dialogs.files()[0].defaultExt, QStringLiteral("rtf"));
    }
    // Every opening entered the ring and the menus, the same file twice too.
    ScriptedDialogs again;
    again.file(files.first());
    form->Ouvrir1Click();
    // Ten families, the WMF and the repeat of the first file make twelve openings, files.size() +
    // 2 more items, so opening the same file again adds an item rather than merging with the
    // earlier one.
    EXPECT_EQ(int(form->Rappel1->menu()->actions().size()), itemsBefore + int(files.size()) + 2);
    EXPECT_EQ(Canvas.DrawingWidth, 37);
}

TEST_F(ProjectOpen, TheSizeWarningStartsAbove6000Kb)
{
    QByteArray bmp;
    {
        QImage picture = flat(40, 30, Qt::green);
        const QString small = home_.file(QStringLiteral("small.bmp"));
        ASSERT_TRUE(platform::saveBmp(picture, small));
        bmp = qztest::readFile(small);
    }
    const QString below = home_.file(QStringLiteral("grand1.bmp"));
    const QString above = home_.file(QStringLiteral("grand2.bmp"));
    // The BMP is padded with zeros after its data: 6000999 bytes divide to 6000 KB in whole
    // thousands and give no box, while 6001000 bytes make 6001 KB, above 6000, and bring the
    // information box; the reader still opens the 40-pixel-wide picture.
    ASSERT_TRUE(qztest::writeFile(below, bmp + QByteArray(6000999 - bmp.size(), '\0')));
    ASSERT_TRUE(qztest::writeFile(above, bmp + QByteArray(6001000 - bmp.size(), '\0')));
    {
        ScriptedBoxes none;
        ScriptedDialogs dialogs;
        dialogs.file(below);
        form->Ouvrir1Click();
        EXPECT_EQ(Projects.OpenedFileSizeKb, 6000.0f);
        EXPECT_EQ(none.count(), 0u);
    }
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.file(above);
        form->Ouvrir1Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Information de COUTURALINE"));
        EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
    }
    // Opened after the warning.
    EXPECT_EQ(Projects.ProjectFile, above);
    EXPECT_EQ(Canvas.DrawingWidth, 40);
}

TEST_F(ProjectOpen, APictureThatCannotBeReadKeepsThePageItsNameAndTheRing)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    // Page size, ring index and menu count are taken before the failed openings, which must leave
    // all three as they were.
    const QSize page(Canvas.DrawingWidth, Canvas.DrawingHeight);
    const int ring = Shell.Settings.RecentRingIndex;
    const int items = int(form->Rappel1->menu()->actions().size());

    QByteArray jpeg = qztest::readFile(inCollection(QStringLiteral("abcdefgh.jpg")));
    const QString cut = home_.file(QStringLiteral("cut.jpg"));
    // A JPEG cut in half, a fixture that is no picture and a missing file each give one box naming
    // the file, and leave the project name, the red page, the ring and the menu unchanged.
    ASSERT_TRUE(qztest::writeFile(cut, jpeg.left(jpeg.size() / 2)));
    const QString garbage = home_.file(QStringLiteral("garbage.png"));
    ASSERT_TRUE(QFile::copy(qztest::sourceDir() + QStringLiteral("/tests/fixtures/pictures/not_a_picture.png"), garbage));
    for (const QString& path : {cut, garbage, home_.file(QStringLiteral("missing.png"))}) {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.file(path);
        form->Ouvrir1Click();
        ASSERT_EQ(boxes.count(), 1u) << path.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QFileInfo(path).fileName())) << boxes.last().text.toStdString();
        EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));
        EXPECT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), page);
        EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);
        EXPECT_EQ(Shell.Settings.RecentRingIndex, ring);
        EXPECT_EQ(int(form->Rappel1->menu()->actions().size()), items);
    }

    // The same from the project browser: a damaged drawing.
    ASSERT_TRUE(qztest::writeFile(inCollection(QStringLiteral("damaged1.jpg")), jpeg.left(jpeg.size() / 2)));
    TImage* thumbnail = form->NewWorkImage(10, 10);
    form->ProjectBrowserFiles << QStringLiteral("damaged1.jpg");
    form->ProjectThumbnails << thumbnail;
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->OpenListedProject(thumbnail);
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));
    EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);
    EXPECT_EQ(Projects.IncompatibleFileCount, 1);
}

TEST_F(ProjectOpen, OpeningAProjectFolderBringsItsMemosAndLastProjectReopensIt)
{
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    saveAs(QStringLiteral("abcdefgh.jpg"));

    // A picture without a project folder starts an empty memo list.
    const QString other = home_.file(QStringLiteral("autre.png"));
    // A plain picture with no project folder beside it gives a list with one entry and no memos,
    // and MemoProjectName becomes its name without the extension.
    ASSERT_TRUE(flat(50, 40, Qt::green).save(other));
    {
        ScriptedDialogs dialogs;
        dialogs.file(other);
        form->Ouvrir1Click();
    }
    EXPECT_EQ(form->CheckListBox6->count(), 1);
    EXPECT_EQ(Memos.MemoProjectName, QStringLiteral("autre"));

    // The saved project through the dialog: its memos come with it.
    {
        ScriptedDialogs dialogs;
        dialogs.file(inCollection(QStringLiteral("abcdefgh.jpg")));
        form->Ouvrir1Click();
    }
    ASSERT_EQ(form->CheckListBox6->count(), 2);
    EXPECT_EQ(form->CheckListBox6->item(1)->text(), QStringLiteral("Memo bleu"));

    // "Dernier projet édité" reopens it with its history copies.
    form->CheckListBox6->clear();
    form->Image1->setPicture(TBitmap(30, 30));
    form->Dernierprojetdit1Click();
    EXPECT_EQ(Projects.ProjectFile, inCollection(QStringLiteral("abcdefgh.jpg")));
    EXPECT_EQ(form->CheckListBox6->count(), 2);
    EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::OtherSize);
}

// The comparison page's index list holds the memos of the project opened:
// none for a picture without a project folder, each memo of a project
// with its folder.
TEST_F(ProjectOpen, TheComparisonIndexHoldsTheMemosOfTheProjectOpened)
{
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    addMemo(clGreen, QStringLiteral("Memo vert"));
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const auto index = [&] {
        QStringList items;
        for (int k = 0; k < form->ListBox6->count(); ++k)
            items << form->ListBox6->item(k)->text();
        return items;
    };

    const QString other = home_.file(QStringLiteral("autre.png"));
    ASSERT_TRUE(flat(50, 40, Qt::green).save(other));
    const auto open = [&](const QString& file) {
        ScriptedDialogs dialogs;
        dialogs.file(file);
        form->Ouvrir1Click();
    };
    open(other);
    // The index lists "P/F" alone for a picture without a project folder, then "P/F", "M1" and
    // "M2", one entry per memo of the project.
    EXPECT_EQ(index(), QStringList{QStringLiteral("P/F")});
    open(inCollection(QStringLiteral("abcdefgh.jpg")));
    ASSERT_EQ(form->CheckListBox6->count(), 3);
    EXPECT_EQ(index(), (QStringList{"P/F", "M1", "M2"}));
}

// Drawn, memorised, drawn on, saved with a scenario being built: every way
// of opening the project in a later session shows the page as it was saved,
// not one of its memos.
TEST_F(ProjectOpen, EveryOpenerShowsTheDrawingAsSaved)
{
    paint(clRed);
    for (int k = 0; k < 12; ++k)
        form->SpeedButton152Click();
    // The blue square is painted after the twelve clicks, so the saved drawing differs from what
    // memo0 holds at (120, 120).
    paint(clBlue, 100, 100, 150, 150);
    // A scenario being built from the memos.
    Effects.CurrentScenario[1] = 1;
    Effects.CurrentScenario[2] = 2;
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const QString drawing = inCollection(QStringLiteral("abcdefgh.jpg"));
    const QImage saved = platform::loadPicture(drawing);
    ASSERT_TRUE(near(saved.pixel(120, 120), Qt::blue));
    ASSERT_GT(qRed(platform::loadPicture(inCollection(QStringLiteral("abcdefgh/memo0.jpg"))).pixel(30, 20)), 200);

    // Each opener is a lambda run in a fresh window, so every way of opening starts from the same
    // empty state.
    const struct {
        const char* way;
        std::function<void()> open;
    } openers[] = {
        {"the browser's thumbnail",
         [this] {
             const qsizetype k = form->ProjectBrowserFiles.indexOf(QStringLiteral("abcdefgh.jpg"));
             ASSERT_GE(k, 0);
             form->OpenListedProject(form->ProjectThumbnails[k]);
         }},
        {"Ouvrir",
         [this, drawing] {
             ScriptedDialogs dialogs;
             dialogs.file(drawing);
             form->Ouvrir1Click();
         }},
        {"Dernier projet édité", [this] { form->Dernierprojetdit1Click(); }},
        {"a recent item", [this] { form->RecentProjectItemClick(1); }},
        {"the layered-file opener",
         [this] {
             // The layered-file path opens through OpenListedProject with no thumbnail, taking the
             // file from ProjectFile; the flag is cleared afterwards so later openings take the
             // usual path.
             Projects.OpeningLayeredFile = true;
             Projects.ProjectFile = QStringLiteral("abcdefgh.jpg");
             form->OpenListedProject(nullptr);
             Projects.OpeningLayeredFile = false;
         }},
    };
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.way);
        ScriptedBoxes noQuestion;
        form = buildWith(noQuestion);
        // Recent slot 1 holds the drawing and both the ring index and the project slot point at
        // it, which "a recent item" and "Dernier projet édité" rely on.
        SetSlot(Shell.RecentProjectPaths[1], drawing);
        Shell.Settings.RecentRingIndex = 1;
        Shell.Settings.RecentProjectSlot = 1;
        opener.open();
        const QImage page = form->Image1->Picture().image();
        ASSERT_EQ(page.size(), saved.size());
        EXPECT_TRUE(near(page.pixel(120, 120), Qt::blue)) << QColor(page.pixel(120, 120)).name().toStdString();
        EXPECT_TRUE(near(page.pixel(30, 20), Qt::red)) << QColor(page.pixel(30, 20)).name().toStdString();
        EXPECT_FALSE(Projects.ProjectModified);
    }
}

// A damaged drawing of the collection is told once at start-up; a damaged
// memo of a project folder is no drawing of the collection and is not told.
TEST_F(ProjectOpen, ADamagedFileIsToldOnceAtStart)
{
    ASSERT_TRUE(platform::saveJpeg(flat(200, 150, Qt::red), inCollection(QStringLiteral("abcdefgh.jpg")), 100));
    QDir().mkpath(inCollection(QStringLiteral("abcdefgh/Infos")));
    ASSERT_TRUE(qztest::writeFile(inCollection(QStringLiteral("abcdefgh/memo0.jpg")), "not a picture"));
    {
        ScriptedBoxes boxes;
        form = buildWith(boxes);
        form->show();
        QApplication::processEvents();
        QApplication::processEvents();
        // A damaged memo inside a project folder brings no box, even after two passes of the event
        // loop following show.
        EXPECT_EQ(boxes.count(), 0u);
    }

    // A damaged drawing listed first (on the first screen of thumbnails)
    // or last.
    for (const char* name : {"aaaabime.jpg", "zzzabime.jpg"}) {
        SCOPED_TRACE(name);
        const QString damaged = inCollection(QLatin1String(name));
        // The 9-byte file cannot be decoded as a picture; one name sorts before the good drawing
        // and one after it.
        ASSERT_TRUE(qztest::writeFile(damaged, QByteArray("\xff\xd8 broken", 9)));
        ScriptedBoxes boxes;
        // Two answers are offered but exactly one box must appear; allowUnused keeps the spare
        // answer from failing the test.
        boxes.answer(IDOK).answer(IDOK).allowUnused();
        form = buildWith(boxes);
        form->show();
        // Several event passes let the start-up work queued after show run before the boxes are
        // counted.
        for (int k = 0; k < 5; ++k)
            QApplication::processEvents();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Il y a 1 fichier (s) incompatible (s)"));
        QFile::remove(damaged);
    }
}

// "Dernier projet édité" with a drawing that is gone names it in the
// interface language and leaves the page and the project as they were.
TEST_F(ProjectOpen, TheLastProjectGoneIsNamedAndThePageStays)
{
    const QString gone = inCollection(QStringLiteral("robedusoir.jpg"));
    SetSlot(Shell.RecentProjectPaths[1], gone);
    Shell.Settings.RecentRingIndex = 1;
    Shell.Settings.RecentProjectSlot = 1;
    paint(clRed);
    Projects.ProjectModified = false;
    const QImage page = form->Image1->Picture().image();
    const struct {
        Language language;
        const char* words;
    } languages[] = {
        {Language::French, "introuvable"}, {Language::English, "cannot be found"}, {Language::Italian, "introvabile"}, {Language::German, "nicht gefunden"}, {Language::Spanish, "no se encuentra"},
    };
    // For each language the box holds that language's words for "not found" and the full path of
    // the missing drawing, while the page stays as painted and ProjectFile stays empty.
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        setInterfaceLanguage(l.language);
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->Dernierprojetdit1Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(QLatin1String(l.words))) << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(gone)) << boxes.last().text.toStdString();
        QApplication::processEvents();
        EXPECT_EQ(form->Image1->Picture().image(), page);
        EXPECT_TRUE(Projects.ProjectFile.isEmpty());
    }
    // The interface goes back to French so that tests run later find the default language.
    setInterfaceLanguage(Language::French);
}

TEST_F(ProjectOpen, TheMannequinOfTheDrawingsName)
{
    const QString mannequins = dataFile(QStringLiteral("Mannequins"));
    for (const char* name : {"man_5.bmp", "man_9.bmp", "man_42.bmp"})
        ASSERT_TRUE(platform::saveBmp(flat(8, 8, Qt::black), mannequins + QLatin1Char('/') + QLatin1String(name)));
    struct Case {
        const char* drawing;
        const char* picture;
        int mannequinNumber;
        bool recalled;
    };
    // With man_9.bmp on disk, 9 still builds no name, so the stored name is "NULL", the number
    // stays 77 and nothing is recalled; 42 recalls its picture but keeps 77, and only 5 sets the
    // mannequin number.
    const Case cases[] = {
        {"robedusoir_5.jpg", "man_5.bmp", 5, true},
        {"robedusoir_9.jpg", "NULL", 77, false},
        {"robedusoir_42.jpg", "man_42.bmp", 77, true},
    };
    for (const Case& c : cases) {
        Canvas.MannequinNumber = 77;
        form->MannequinRecalled = 0;
        SetSlot(Projects.MannequinSourceName, c.drawing);
        form->RecallProjectMannequin();
        EXPECT_EQ(Projects.ProjectMannequinFileName, QLatin1String(c.picture)) << c.drawing;
        EXPECT_EQ(Canvas.MannequinNumber, c.mannequinNumber) << c.drawing;
        EXPECT_EQ(form->MannequinRecalled, c.recalled ? 1 : 0) << c.drawing;
    }
}

TEST_F(ProjectOpen, AnImportedPictureGoesThroughTheReceptionWindowAndLeavesTheClipboard)
{
    paint(clRed);
    // A blue scan on white paper (the bottom-left colour is left out).
    const QString picture = home_.file(QStringLiteral("scan.png"));
    QImage scan = flat(30, 20, Qt::white);
    // The top 15 rows are blue and the rest white, so the bottom-left pixel is white.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 30; ++x)
            scan.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(scan.save(picture));
    QApplication::clipboard()->setText(QStringLiteral("garder"));
    const TBitmap pageBefore = form->Image1->Picture();

    {
        ScriptedDialogs dialogs;
        // Cancelling the reception window TForm10 leaves the tool unchanged and the red page as it
        // was.
        dialogs.file(picture).modal(mrCancel);
        form->Parouverturedunfichier1Click();
        ASSERT_EQ(dialogs.modals().size(), 1u);
        EXPECT_EQ(dialogs.modals()[0].objectName, QStringLiteral("TForm10"));
    }
    EXPECT_NE(Canvas.ToolCode, tool::PlaceImportedPicture);
    EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);

    {
        ScriptedDialogs dialogs;
        // The scan is not cleaned: its accept asks first; No keeps it as it is.
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        // The scripted window presses SpeedButton3 and returns mrOk; that accept asks one
        // question, answered No, so the scan is kept as it is.
        dialogs.file(picture).modal([](QWidget& window) {
            static_cast<TForm10&>(window).SpeedButton3Click();
            return mrOk;
        });
        form->Parouverturedunfichier1Click();
        EXPECT_EQ(boxes.count(), 1u);
    }
    // Accepting selects the placing tool with the 30 x 20 source size, shows the blue scan,
    // disables SpeedButton21, keeps the earlier red page in ZoneBackupImage for the undo and
    // leaves the clipboard text untouched.
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceImportedPicture);
    EXPECT_EQ(Canvas.FramingSourceWidth, 30);
    EXPECT_EQ(Canvas.FramingSourceHeight, 20);
    EXPECT_GT(qBlue(form->Image1->Picture().image().pixel(5, 5)), 200);
    EXPECT_FALSE(form->SpeedButton21->isEnabled());
    // The whole page before the import, for the undo.
    EXPECT_EQ(form->ZoneBackupImage->Picture().image().size(), pageBefore.image().size());
    EXPECT_GT(qRed(form->ZoneBackupImage->Picture().image().pixel(30, 20)), 200);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("garder"));
}

namespace {

// What a reader says of a file that is not a file, or of gigabytes.
const char* refusalOf(qztest::HostileFile kind)
{
    // SparseHuge is refused as too large; every other kind is refused as not a regular file.
    return kind == qztest::HostileFile::SparseHuge ? "the file is too large" : "not a regular file";
}

} // namespace

// Project files that are not what they claim to be (a link to a device, a
// FIFO, a sparse file of gigabytes): the project still opens at once, what
// could not be read is left out and named, and nothing blocks or fills the
// memory.
TEST_F(ProjectOpen, AMemoAndTheRecordThatAreNotFilesAreLeftOutAtOnceAndNamed)
{
    QDir().mkpath(inCollection(QStringLiteral("abcdefgh/Infos")));
    ASSERT_TRUE(platform::saveJpeg(flat(200, 150, Qt::white), inCollection(QStringLiteral("abcdefgh.jpg")), 100));
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    // Each pass rewrites the three memos, so memo1 and the record are turned into this pass's
    // hostile kind from a known start.
    for (const qztest::HostileFile kind : qztest::HostileFiles) {
        SCOPED_TRACE(qztest::hostileFileName(kind));
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(platform::saveJpeg(flat(200, 150, colours[k]),
                                           inCollection(QStringLiteral("abcdefgh/memo%1.jpg").arg(k)), 100));
        ASSERT_TRUE(qztest::putHostileFile(inCollection(QStringLiteral("abcdefgh/memo1.jpg")), kind));
        ASSERT_TRUE(qztest::putHostileFile(inCollection(QStringLiteral("abcdefgh/Infos/info.txt")), kind));
        setInterfaceLanguage(Language::English);

        ScriptedBoxes boxes;
        boxes.answer(IDOK).answer(IDOK);
        TImage* thumbnail = form->NewWorkImage(10, 10);
        form->ProjectBrowserFiles << QStringLiteral("abcdefgh.jpg");
        form->ProjectThumbnails << thumbnail;
        // expectCheap checks the measured work of the whole opening, so a blocking read of a FIFO
        // or device, or a huge allocation, would fail it.
        qztest::expectCheap(qztest::measureWork([&] { form->OpenListedProject(thumbnail); }));

        // The two memos that could be read, in order.
        EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));
        // With memo1 left out, memo0 and memo2 remain, and the blue memo2 moves up into slot 1.
        ASSERT_EQ(form->CheckListBox6->count(), 2);
        EXPECT_GT(qBlue(form->MemoSlotImages[1]->Picture().image().pixel(5, 5)), 200);
        // One box for the memo, one for the record, each saying why.
        ASSERT_EQ(boxes.count(), 2u);
        // The memo's box comes first and the record's second, each with the English reason for its
        // own file and a warning icon.
        const std::pair<size_t, const char*> named[] = {{0, "memo1.jpg"}, {1, "info.txt"}};
        for (const auto& [index, file] : named) {
            const auto& box = boxes.boxes()[index];
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("Couturaline left out what it could not read:\n")));
            EXPECT_TRUE(box.text.contains(QStringLiteral("Cannot read \"%1\": %2").arg(file, refusalOf(kind))))
                << box.text.toStdString();
            EXPECT_EQ(box.icon, MB_ICONWARNING);
        }
    }
}

// A drawing to open that is no regular file (a FIFO, a link to a device)
// is refused at once by "Ouvrir", a recent item and "Dernier projet
// édité", in the interface language, saying that it is not a regular file;
// one of gigabytes is refused before it is read. The page stays and
// nothing is copied.
TEST_F(ProjectOpen, ADrawingThatIsNotAFileIsRefusedAtOnce)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    QDir().mkpath(dataFile(QStringLiteral("old")));
    const QString path = home_.file(QStringLiteral("robe.jpg"));
    // pageStays checks that the saved project, the red page and the absence of a copy in "old" all
    // survive a refused opening.
    const auto pageStays = [&] {
        EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));
        EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);
        EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("old/robe.jpg"))));
    };
    const struct {
        const char* way;
        std::function<void()> open;
    } openers[] = {
        {"Ouvrir",
         [&] {
             ScriptedDialogs dialogs;
             dialogs.file(path);
             form->Ouvrir1Click();
         }},
        {"a recent item",
         [&] {
             SetSlot(Shell.RecentProjectPaths[3], path);
             form->RecentProjectItemClick(3);
         }},
        {"Dernier projet édité",
         [&] {
             SetSlot(Shell.RecentProjectPaths[3], path);
             Shell.Settings.RecentProjectSlot = 3;
             form->Dernierprojetdit1Click();
         }},
    };
    // The phrases are indexed by LanguageIndex, in the same order as the languages, French first.
    const char* notARegularFile[] = {"ce n'est pas un fichier ordinaire", "it is not a regular file",
                                     "non è un file normale", "Sie ist keine gewöhnliche Datei",
                                     "no es un archivo normal"};
    // For a device link and a FIFO, each of the three openers in each of the five languages must
    // give one cheap box holding the phrase and the path.
    for (const qztest::HostileFile kind : {qztest::HostileFile::ZeroDevice, qztest::HostileFile::Fifo}) {
        ASSERT_TRUE(qztest::putHostileFile(path, kind));
        for (const auto& opener : openers) {
            for (const Language language : translations::Languages) {
                SCOPED_TRACE(std::string(qztest::hostileFileName(kind)) + ", " + opener.way + ", language "
                             + testing::PrintToString(language));
                setInterfaceLanguage(language);
                ScriptedBoxes boxes;
                boxes.answer(IDOK);
                qztest::expectCheap(qztest::measureWork(opener.open));
                ASSERT_EQ(boxes.count(), 1u);
                EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(notARegularFile[translations::LanguageIndex(language)])))
                    << boxes.last().text.toStdString();
                EXPECT_TRUE(boxes.last().text.contains(path));
                pageStays();
            }
        }
    }
    setInterfaceLanguage(Language::French);

    // A file of gigabytes is warned about for its size, then refused
    // before it is read.
    ASSERT_TRUE(qztest::putHostileFile(path, qztest::HostileFile::SparseHuge));
    // The sparse file is over 6000 KB, so the size warning comes first and the refusal, in French,
    // second.
    ScriptedBoxes boxes;
    boxes.answer(IDOK).answer(IDOK);
    ScriptedDialogs dialogs;
    dialogs.file(path);
    qztest::expectCheap(qztest::measureWork([&] { form->Ouvrir1Click(); }));
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Impossible de lire \"robe.jpg\" : le fichier est trop volumineux")))
        << boxes.last().text.toStdString();
    pageStays();
}

// "Ouvrir" on every hostile picture: each is refused for its cause, in the
// interface language, within 1 s and 256 MB, the page stays and nothing is
// copied into "old"; the A4 scan at 600 dpi opens at its size and leaves
// its copy there.
TEST_F(ProjectOpen, OuvrirRefusesEachHostilePictureCheaplyAndOpensTheA4Scan)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const QString old = dataFile(QStringLiteral("old"));
    setInterfaceLanguage(Language::German);
    for (const qztest::HostilePicture& picture : qztest::hostilePictures()) {
        SCOPED_TRACE(picture.what);
        const QString path = home_.file(QLatin1String(picture.name));
        ASSERT_TRUE(picture.put(path));
        // loadPicture is run directly first to record the refusal that the command's box must
        // repeat word for word.
        platform::FileFailure refusal;
        platform::loadPicture(path, &refusal);
        const bool opens = picture.verdict == qztest::PictureVerdict::Opens;
        // Size in bytes divided by 1000 above 6000 means the size warning box, answered before any
        // refusal box.
        const bool large = QFileInfo(path).size() / 1000 > 6000;   // the size warning comes first
        ScriptedBoxes boxes;
        if (large)
            boxes.answer(IDOK);
        if (!opens)
            boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.file(path);
        // A refusal is cheap; an opening costs what a page of its size
        // costs, its layers with it.
        const qztest::WorkCost cost = qztest::measureRead([&] { form->Ouvrir1Click(); });
        if (!opens)
            qztest::expectCheap(cost);
        if (opens) {
            EXPECT_EQ(boxes.count(), 0u);
            EXPECT_EQ(Projects.ProjectFile, path);
            EXPECT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), picture.size);
            // The copy in "old" must hold exactly the bytes of the opened file.
            EXPECT_EQ(qztest::readFile(old + QLatin1Char('/') + QLatin1String(picture.name)), qztest::readFile(path));
        } else {
            ASSERT_EQ(boxes.count(), large ? 2u : 1u);
            EXPECT_TRUE(qztest::refusedAs(refusal, picture));
            // The box text is the projects.not_opened message followed directly by the failure
            // text of the refusal.
            EXPECT_EQ(boxes.last().text, translations::Message("projects.not_opened") + translations::Failure(refusal));
            EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));
            EXPECT_GT(qRed(form->Image1->Picture().image().pixel(30, 20)), 200);
            EXPECT_FALSE(QFileInfo::exists(old + QLatin1Char('/') + QLatin1String(picture.name)));
        }
        // Each hostile file is removed so it cannot affect the next case.
        QFile::remove(path);
    }
    setInterfaceLanguage(Language::French);
}

// The copy kept in "old" is made only of a file that opened as a picture,
// from the bytes that were read: a link to a file that is no picture, an
// empty file leave nothing there; a copy that cannot be written is told,
// and the picture is open all the same.
TEST_F(ProjectOpen, OnlyAPictureThatOpenedIsCopiedIntoOldAndAFailedCopyIsTold)
{
    const QString old = dataFile(QStringLiteral("old"));
    const QString notes = home_.file(QStringLiteral("notes.txt"));
    // A symbolic link to a text file and an empty file both carry a .jpg name; each must be
    // refused with one box and leave no copy in "old".
    ASSERT_TRUE(qztest::writeFile(notes, "user:x:1000:1000::/home/user:/bin/sh\n"));
    const QString link = home_.file(QStringLiteral("projet0001.jpg"));
    ASSERT_TRUE(QFile::link(notes, link));
    const QString empty = home_.file(QStringLiteral("projet0002.jpg"));
    ASSERT_TRUE(qztest::writeFile(empty, QByteArray()));
    for (const QString& path : {link, empty}) {
        SCOPED_TRACE(path.toStdString());
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.file(path);
        form->Ouvrir1Click();
        EXPECT_EQ(boxes.count(), 1u);
        EXPECT_FALSE(QFileInfo::exists(old + QLatin1Char('/') + QFileInfo(path).fileName()));
    }

    // The destructor clears the write fault even when an assertion leaves the test early, so later
    // tests write normally.
    struct Reset {
        ~Reset() { platform::setWriteFault(platform::WriteFault::None); }
    } reset;
    const QString robe = home_.file(QStringLiteral("robe.jpg"));
    ASSERT_TRUE(platform::saveJpeg(flat(40, 30, Qt::green), robe, 100));
    setInterfaceLanguage(Language::English);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    ScriptedDialogs dialogs;
    dialogs.file(robe);
    // FlushFails makes writing the copy into "old" fail; the box reports it as no space left on
    // the device.
    platform::setWriteFault(platform::WriteFault::FlushFails);
    form->Ouvrir1Click();
    platform::setWriteFault(platform::WriteFault::None);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("The picture is open, but its copy could not be kept in the folder "
                                                "\"old\":\nCannot write \"robe.jpg\": No space left on device"));
    EXPECT_EQ(Projects.ProjectFile, robe);
    EXPECT_EQ(Canvas.DrawingWidth, 40);
    // The failed copy leaves no file behind in "old", while the picture itself is open.
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral("/robe.jpg")));
    setInterfaceLanguage(Language::French);
}

// A memo file that is a hostile picture is left out within 1 s and 256 MB
// and named with its cause; the other memos load, in order.
TEST_F(ProjectOpen, AHostileMemoPictureIsLeftOutCheaplyAndNamed)
{
    QDir().mkpath(inCollection(QStringLiteral("abcdefgh/Infos")));
    ASSERT_TRUE(platform::saveJpeg(flat(200, 150, Qt::white), inCollection(QStringLiteral("abcdefgh.jpg")), 100));
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    setInterfaceLanguage(Language::English);
    for (const qztest::HostilePicture& picture : qztest::hostilePictures()) {
        // Pictures that open are no failure as a memo, so only refused kinds are tried.
        if (picture.verdict == qztest::PictureVerdict::Opens)
            continue;
        SCOPED_TRACE(picture.what);
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(platform::saveJpeg(flat(200, 150, colours[k]),
                                           inCollection(QStringLiteral("abcdefgh/memo%1.jpg").arg(k)), 100));
        const QString memo = inCollection(QStringLiteral("abcdefgh/memo1.jpg"));
        ASSERT_TRUE(picture.put(memo));
        platform::FileFailure refusal;
        platform::loadPicture(memo, &refusal);
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        TImage* thumbnail = form->NewWorkImage(10, 10);
        form->ProjectBrowserFiles << QStringLiteral("abcdefgh.jpg");
        form->ProjectThumbnails << thumbnail;
        // expectReadCheap judges the cost of the read against this picture's own limits.
        qztest::expectReadCheap(qztest::measureRead([&] { form->OpenListedProject(thumbnail); }), picture);
        // Memo1 is left out; the blue memo2 moves into slot 1 and the one box holds the failure
        // text of the refusal.
        ASSERT_EQ(form->CheckListBox6->count(), 2);
        EXPECT_GT(qBlue(form->MemoSlotImages[1]->Picture().image().pixel(5, 5)), 200);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(translations::Failure(refusal))) << boxes.last().text.toStdString();
        QFile::remove(memo);
    }
}

// A project folder, or its history folder, that cannot be read gives no
// memo: the folder is named, once, and the project opens.
TEST_F(ProjectOpen, AProjectFolderThatCannotBeReadIsNamedOnce)
{
    QDir().mkpath(inCollection(QStringLiteral("abcdefgh/Historique")));
    ASSERT_TRUE(platform::saveJpeg(flat(200, 150, Qt::white), inCollection(QStringLiteral("abcdefgh.jpg")), 100));
    for (const char* memo : {"abcdefgh/memo0.jpg", "abcdefgh/Historique/memo0.jpg"})
        ASSERT_TRUE(platform::saveJpeg(flat(200, 150, Qt::red), inCollection(QLatin1String(memo)), 100));
    // The project folder is made unreadable for the browser opening, the history folder for
    // "Dernier projet édité"; each box names only the last part of the folder.
    const struct {
        const char* folder;
        const char* named;
        std::function<void()> open;
    } cases[] = {
        {"abcdefgh", "abcdefgh",
         [&] {
             TImage* thumbnail = form->NewWorkImage(10, 10);
             form->ProjectBrowserFiles << QStringLiteral("abcdefgh.jpg");
             form->ProjectThumbnails << thumbnail;
             form->OpenListedProject(thumbnail);
         }},
        {"abcdefgh/Historique", "Historique",
         [&] {
             SetSlot(Shell.RecentProjectPaths[2], inCollection(QStringLiteral("abcdefgh.jpg")));
             Shell.Settings.RecentProjectSlot = 2;
             form->Dernierprojetdit1Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        qztest::UnreadableFolder unreadable(inCollection(QLatin1String(c.folder)));
        ASSERT_TRUE(unreadable.ok());
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        c.open();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("Impossible de lire \"%1\" : permission refusée").arg(c.named)))
            << boxes.last().text.toStdString();
        // The folder is named exactly once in the box, and no memo entry is listed.
        EXPECT_EQ(boxes.last().text.count(QStringLiteral("Impossible de lire")), 1);
        EXPECT_EQ(form->CheckListBox6->count(), 0);
    }
}
