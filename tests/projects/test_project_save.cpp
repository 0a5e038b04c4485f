// Saving a project: the save-as and its name rules, the save question, the
// files of a project folder, and saves that must not lose anything.

#include "projects/project_fixture.h"

#include "memos/memo_files.h"
#include "platform/application.h"
#include "platform/key_tracker.h"
#include "platform/picture_files.h"
#include "platform/safe_write.h"

#include <QDirIterator>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;
using qztest::ScriptedDialogs;

namespace {

// Every file under `folder` with its bytes.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = qztest::readFile(path);
    }
    return files;
}

qint64 sizeOf(const QString& path)
{
    return QFileInfo(path).isFile() ? QFileInfo(path).size() : -1;
}

} // namespace

using ProjectSave = ProjectTest;

TEST_F(ProjectSave, SaveAsAddsTheMannequinNumberAndWritesTheProjectFolder)
{
    Canvas.MannequinNumber = 205;
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    saveAs(QStringLiteral("abcdefgh.jpg"));

    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh_205.jpg"));
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("abcdefgh_205.jpg"));
    const QImage drawing = platform::loadPicture(inCollection(QStringLiteral("abcdefgh_205.jpg")));
    ASSERT_FALSE(drawing.isNull());
    EXPECT_EQ(drawing.size(), QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));
    EXPECT_GT(qRed(drawing.pixel(30, 20)), 200);
    for (const char* file : {"memo0.jpg", "memo1.jpg", "Historique/memo0.jpg", "Historique/memo1.jpg"})
        EXPECT_GT(sizeOf(inCollection(QStringLiteral("abcdefgh_205/") + QLatin1String(file))), 0) << file;
    EXPECT_EQ(sizeOf(inCollection(QStringLiteral("abcdefgh_205/Infos/info.txt"))), 3217172);
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh_205/memo2.jpg"))));
    // The memo names reach the record.
    const QByteArray record = qztest::readFile(inCollection(QStringLiteral("abcdefgh_205/Infos/info.txt")));
    EXPECT_EQ(QByteArray(record.constData() + 260), QByteArray("Memo bleu"));
    // The history copies hold the same pictures at a lower quality.
    EXPECT_LT(sizeOf(inCollection(QStringLiteral("abcdefgh_205/Historique/memo1.jpg"))),
              sizeOf(inCollection(QStringLiteral("abcdefgh_205/memo1.jpg"))));
}

// A pencil stroke drawn on the starting page at zoom 4 is in the file the
// project is saved to, back at 1:1, at its 1:1 place.
TEST_F(ProjectSave, AStrokeDrawnAtZoomFourIsInTheSavedDrawing)
{
    form->show();
    form->SetDrawingColour(clBlack);
    for (int i = 0; i < 3; ++i)
        form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 4);
    form->Diamtre2mm1Click();  // the zoom change left no tool chosen
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, QPoint(400, 800));
    QTest::mouseMove(form->Image1, QPoint(800, 800));
    QTest::mouseMove(form->Image1, QPoint(1200, 800));
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, QPoint(1200, 800));
    form->SpeedButton84Click();
    ASSERT_EQ(Canvas.ZoomFactor, 1);
    saveAs(QStringLiteral("zoomfour.jpg"));

    const QImage drawing = platform::loadPicture(inCollection(QStringLiteral("zoomfour.jpg")));
    ASSERT_EQ(drawing.size(), QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));
    // The drawing is kept as a JPEG: dark on the stroke's row, light off it.
    for (int x : {110, 200, 290})
        EXPECT_LT(qGray(drawing.pixel(x, 200)), 100) << x;
    for (const QPoint& p : {QPoint(200, 190), QPoint(200, 210), QPoint(50, 200), QPoint(400, 200)})
        EXPECT_GT(qGray(drawing.pixel(p)), 200) << p.x() << "," << p.y();
}

// Names breaking a rule, and places where a project may not go (inside
// another project's folder, or a folder of another kind taking its memos):
// each is told and the dialog opens again; nothing is written.
TEST_F(ProjectSave, RefusedNamesAndPlacesShowTheirRuleAndReopenTheDialog)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const QString yearFolder = QFileInfo(collection()).absolutePath();
    const auto before = filesUnder(yearFolder);
    paint(clBlue);
    const struct {
        QString path;
        const char* told;
    } refused[] = {
        {inCollection(QStringLiteral("robe-bleue.jpg")), "Le '-' est interdit"},
        {inCollection(QStringLiteral("abcdefg.jpg")), "8 caractères minimum"},
        {inCollection(QStringLiteral("robe.bleue.jpg")), "Le '.' est interdit"},
        {inCollection(QStringLiteral("abcdefgh/robedusoir.jpg")), "Ce dossier appartient à un projet :"},
        {inCollection(QStringLiteral("abcdefgh/Historique/robedusoir.jpg")), "Ce dossier appartient à un projet :"},
        {yearFolder + QStringLiteral("/Printemps.jpg"), "Un dossier de ce nom existe déjà"},   // the collection's name
    };
    ScriptedBoxes boxes;
    ScriptedDialogs dialogs;
    for (const auto& r : refused) {
        boxes.answer(IDOK);
        dialogs.file(r.path);
    }
    dialogs.file(QString());   // cancelled
    EXPECT_THROW(form->SauverSous1Click(), platform::EAbort);
    ASSERT_EQ(boxes.count(), std::size(refused));
    for (std::size_t k = 0; k < std::size(refused); ++k)
        EXPECT_TRUE(boxes.boxes()[k].text.contains(QString::fromUtf8(refused[k].told))) << k;
    EXPECT_TRUE(boxes.boxes()[3].text.contains(QStringLiteral("/abcdefgh\n")));
    EXPECT_EQ(dialogs.files().size(), std::size(refused) + 1);
    EXPECT_EQ(dialogs.files()[0].defaultExt, QStringLiteral("bmp"));
    EXPECT_FALSE(dialogs.files()[0].confirmOverwrite);   // the program asks its own question
    EXPECT_EQ(QDir(dialogs.files()[0].initialDir).canonicalPath().toStdString(), QDir(collection()).canonicalPath().toStdString());
    // Nothing was written, and the cancelled save-as keeps the changes to
    // save and no name.
    EXPECT_TRUE(filesUnder(yearFolder) == before);
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_TRUE(Projects.ProjectFile.isEmpty());
}

// Every way out of a modified drawing without a name first asks whether to
// save it, with the save question of a named project, titled for a drawing
// without a name. Its Cancel, and its Yes followed by Cancel in the
// save-as, keep the window open and the page and the project as they were,
// and write nothing.
TEST_F(ProjectSave, EveryWayOutOfAnUnnamedDrawingAsksFirstAndItsCancelKeepsEverything)
{
    form->show();
    form->ConnectShortcutsAndTimers();
    platform::KeyTracker::instance().reset();
    paint(clRed);
    ASSERT_TRUE(Projects.ProjectFile.isEmpty());
    const QImage page = form->Image1->Picture().image();
    // Another project, outside the collection folder, to switch to.
    const QString other = home_.file(QStringLiteral("autre/robedujour.jpg"));
    {
        QImage drawing(100, 80, QImage::Format_RGB32);
        drawing.fill(Qt::blue);
        ASSERT_TRUE(QDir().mkpath(home_.file(QStringLiteral("autre"))));
        ASSERT_TRUE(platform::saveJpeg(drawing, other, 90, nullptr));
    }
    const auto escape = [this] {
        QTest::keyClick(form, Qt::Key_Escape);
        form->Timer5Timer();
    };
    const auto aborted = [](void (TForm1::*command)(), TForm1* target) {
        return [command, target] { EXPECT_THROW((target->*command)(), platform::EAbort); };
    };
    const struct {
        const char* way;
        std::function<void()> run;
    } ways[] = {
        {"closing the window", [this] { EXPECT_FALSE(form->close()); }},
        {"Escape on the page", escape},
        {"Escape in the views and relief pane",
         [this, escape] {
             form->sSpeedButton9300Click();
             ASSERT_TRUE(form->sPanel70->isVisible());
             escape();
         }},
        {"a new project", aborted(&TForm1::Nouveau_projet, form)},
        {"the new-project menu item", aborted(&TForm1::Nouveau1Click, form)},
        {"opening a drawing", aborted(&TForm1::Ouvrir1Click, form)},
        {"a recent project",
         [&] {
             SetSlot(Shell.RecentProjectPaths[2], other);
             EXPECT_THROW(form->RecentProjectItemClick(2), platform::EAbort);
         }},
        {"the last edited project",
         [&] {
             SetSlot(Shell.RecentProjectPaths[2], other);
             Shell.Settings.RecentProjectSlot = 2;
             EXPECT_THROW(form->Dernierprojetdit1Click(), platform::EAbort);
         }},
    };
    for (const auto& way : ways) {
        for (const bool throughTheSaveAs : {false, true}) {
            SCOPED_TRACE(std::string(way.way) + (throughTheSaveAs ? ", Yes then Cancel" : ", Cancel"));
            ScriptedBoxes boxes;
            ScriptedDialogs dialogs;
            if (throughTheSaveAs) {
                boxes.answer(IDYES);
                dialogs.file(QString());
            } else {
                boxes.answer(IDCANCEL);
            }
            way.run();
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().text, QStringLiteral("Voulez vous enregistrer la modification du projet ?"));
            EXPECT_EQ(boxes.last().title, QStringLiteral("Dessin sans nom"));
            EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNOCANCEL));
            EXPECT_EQ(dialogs.files().size(), throughTheSaveAs ? 1u : 0u);
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(form->PageControl3->isHidden());   // no new-project dialog
            EXPECT_EQ(form->Image1->Picture().image(), page);
            EXPECT_TRUE(Projects.ProjectModified);
            EXPECT_TRUE(Projects.ProjectFile.isEmpty());
            EXPECT_TRUE(filesUnder(collection()).empty());
        }
    }
    platform::KeyTracker::instance().reset();
}

// No goes on without saving, in any interface language; a page that was
// never drawn on leaves without a question, and Ctrl+S on a drawing
// without a name opens the save-as at once.
TEST_F(ProjectSave, NoLeavesAnUnnamedDrawingUnsavedAndAnUntouchedPageAsksNothing)
{
    form->show();
    {
        ScriptedBoxes noQuestion;
        EXPECT_TRUE(form->close());
    }
    form->show();
    paint(clRed);
    {
        setInterfaceLanguage(translations::Language::English);
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        form->Nouveau_projet();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Unnamed drawing"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("Please be recorded the modification of the project?"));
        EXPECT_TRUE(form->PageControl3->isVisible());   // the new-project dialog
        setInterfaceLanguage(translations::Language::French);
    }
    form->PageControl3->hide();
    paint(clRed);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        EXPECT_TRUE(form->close());
        EXPECT_EQ(boxes.count(), 1u);
    }
    EXPECT_TRUE(filesUnder(collection()).empty());
    form->show();
    paint(clRed);
    {
        ScriptedBoxes noQuestion;
        ScriptedDialogs dialogs;
        dialogs.file(QString());
        EXPECT_THROW(form->Sauver1Click(), platform::EAbort);
        EXPECT_EQ(dialogs.files().size(), 1u);
    }
}

// Yes at the question of a drawing without a name opens the save-as in the
// collection folder; once the drawing is saved under the name given, the
// close goes on.
TEST_F(ProjectSave, YesSavesAnUnnamedDrawingUnderTheNameGivenAndTheCloseGoesOn)
{
    form->show();
    paint(clRed);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    ScriptedDialogs dialogs;
    dialogs.file(inCollection(QStringLiteral("robedusoir.jpg")));
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Dessin sans nom"));
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(QDir(dialogs.files()[0].initialDir).canonicalPath(), QDir(collection()).canonicalPath());
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("robedusoir.jpg"));
    EXPECT_FALSE(Projects.ProjectModified);
    const QImage saved = platform::loadPicture(inCollection(QStringLiteral("robedusoir.jpg")));
    ASSERT_FALSE(saved.isNull());
    EXPECT_GT(qRed(saved.pixel(30, 20)), 200);
    EXPECT_LT(qGreen(saved.pixel(30, 20)), 60);
}

TEST_F(ProjectSave, SaveQuestionAnswersAndTheirFiles)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    ASSERT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));

    // Cancel refuses the close, which writes nothing of the project.
    paint(clLime);
    const auto before = filesUnder(collection());
    {
        ScriptedBoxes boxes;
        boxes.answer(IDCANCEL);
        form->show();
        EXPECT_FALSE(form->close());
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("abcdefgh.jpg"));
    }
    EXPECT_TRUE(filesUnder(collection()) == before);
    EXPECT_TRUE(Projects.ProjectModified);

    // Yes through Ctrl+S's command writes the drawing.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->Sauver1Click();
    }
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_GT(qGreen(platform::loadPicture(inCollection(QStringLiteral("abcdefgh.jpg"))).pixel(30, 20)), 200);
    EXPECT_EQ(form->StatusPanel(4)->text(), QStringLiteral("Fichier-> abcdefgh.jpg"));

    // A page received from the clipboard gets its memos and record, no
    // drawing.
    paint(clBlue);
    Canvas.PageFormatKind = page_kind::ClipboardPicture;
    QFile::remove(inCollection(QStringLiteral("abcdefgh/memo0.jpg")));
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->Sauver1Click();
    }
    EXPECT_TRUE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/memo0.jpg"))));
    EXPECT_GT(qGreen(platform::loadPicture(inCollection(QStringLiteral("abcdefgh.jpg"))).pixel(30, 20)), 200);
}

TEST_F(ProjectSave, AProvisionalNameGoesToTheSaveAs)
{
    Projects.ProjectFile = QStringLiteral("provisoire.bmp");
    paint(clRed);
    ScriptedBoxes noQuestion;
    ScriptedDialogs dialogs;
    dialogs.file(QString());
    EXPECT_THROW(form->Sauver1Click(), platform::EAbort);
    EXPECT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(noQuestion.count(), 0u);
    EXPECT_TRUE(Projects.ProjectModified);
}

TEST_F(ProjectSave, AnExistingProjectIsKeptOnYesAndReplacedOnNo)
{
    Canvas.MannequinNumber = 205;
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const auto saved = filesUnder(collection());
    ASSERT_FALSE(saved.empty());

    // Yes keeps every file as it was and reopens the dialog.
    paint(clLime);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        ScriptedDialogs dialogs;
        dialogs.file(inCollection(QStringLiteral("abcdefgh.jpg"))).file(QString());
        EXPECT_THROW(form->SauverSous1Click(), platform::EAbort);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Ce fichier éxiste déjà Voulez vous le conserve !"));
        EXPECT_EQ(dialogs.files().size(), 2u);
    }
    EXPECT_TRUE(filesUnder(collection()) == saved);
    EXPECT_TRUE(Projects.ProjectModified);

    // No replaces them.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        ScriptedDialogs dialogs;
        dialogs.file(inCollection(QStringLiteral("abcdefgh.jpg")));
        form->SauverSous1Click();
    }
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_GT(qGreen(platform::loadPicture(inCollection(QStringLiteral("abcdefgh_205.jpg"))).pixel(30, 20)), 200);
}

TEST_F(ProjectSave, AWriteFailingHalfWayKeepsThePreviousFilesAndTheChanges)
{
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const auto saved = filesUnder(collection());

    paint(clLime);
    ScriptedBoxes boxes;
    boxes.answer(IDYES).answer(IDOK);
    platform::setWriteFault(platform::WriteFault::ShortWrite);
    EXPECT_THROW(form->Sauver1Click(), platform::EAbort);
    platform::setWriteFault(platform::WriteFault::None);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("memo0.jpg"))) << boxes.last().text.toStdString();
    EXPECT_TRUE(filesUnder(collection()) == saved);
    EXPECT_TRUE(Projects.ProjectModified);

    // The close of a project whose save fails stays open (the close's
    // settings records fail first, in a box of their own).
    {
        ScriptedBoxes closing;
        closing.answer(IDOK).answer(IDYES).answer(IDOK);
        platform::setWriteFault(platform::WriteFault::FlushFails);
        form->show();
        EXPECT_FALSE(form->close());
        platform::setWriteFault(platform::WriteFault::None);
        ASSERT_EQ(closing.count(), 3u);
        EXPECT_TRUE(closing.last().text.contains(QStringLiteral("memo0.jpg")));
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(filesUnder(collection()) == saved);

    // The last file of the save failing (a folder has taken the drawing's
    // name) leaves the memos, their history copies and the record as they
    // were too, a memo added since among them: the project's files take
    // their names together.
    addMemo(clYellow, QStringLiteral("Memo jaune"));
    const QString drawing = inCollection(QStringLiteral("abcdefgh.jpg"));
    ASSERT_TRUE(QFile::remove(drawing));
    ASSERT_TRUE(QDir().mkdir(drawing));
    const auto withoutDrawing = filesUnder(collection());
    {
        ScriptedBoxes failing;
        failing.answer(IDYES).answer(IDOK);
        EXPECT_THROW(form->Sauver1Click(), platform::EAbort);
        ASSERT_EQ(failing.count(), 2u);
        EXPECT_TRUE(failing.last().text.contains(QStringLiteral("abcdefgh.jpg"))) << failing.last().text.toStdString();
    }
    EXPECT_TRUE(filesUnder(collection()) == withoutDrawing);
    EXPECT_TRUE(Projects.ProjectModified);
}

// A failed save leaves no folder it made: a new project's folder, or the
// Historique and Infos folders of a project that had none; folders that
// were there stay.
// A save-as elsewhere than the collection folder lands where the user
// confirmed, its memos beside it; the project keeps its full path, and its
// next save goes there too.
TEST_F(ProjectSave, ASaveAsLandsInTheFolderConfirmed)
{
    const QString yearFolder = QFileInfo(collection()).absolutePath();
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    saveAs(QStringLiteral("../robedusoir.jpg"));
    const QString drawing = yearFolder + QStringLiteral("/robedusoir.jpg");
    EXPECT_EQ(Projects.ProjectFile, QDir::cleanPath(drawing));
    EXPECT_GT(qRed(platform::loadPicture(drawing).pixel(30, 20)), 200);
    EXPECT_TRUE(QFileInfo::exists(yearFolder + QStringLiteral("/robedusoir/memo1.jpg")));
    EXPECT_TRUE(filesUnder(collection()).empty());

    paint(clLime);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->Sauver1Click();
    EXPECT_GT(qGreen(platform::loadPicture(drawing).pixel(30, 20)), 200);
    EXPECT_GT(qGreen(platform::loadPicture(yearFolder + QStringLiteral("/robedusoir/memo0.jpg")).pixel(30, 20)), 200);
    EXPECT_TRUE(filesUnder(collection()).empty());
}

TEST_F(ProjectSave, AFailedSaveRemovesTheFoldersItMade)
{
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    for (const auto fault : {platform::WriteFault::ShortWrite, platform::WriteFault::FlushFails}) {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.file(inCollection(QStringLiteral("abcdefgh.jpg")));
        platform::setWriteFault(fault);
        EXPECT_THROW(form->SauverSous1Click(), platform::EAbort);
        platform::setWriteFault(platform::WriteFault::None);
        EXPECT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(QDir(collection()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            << QDir(collection()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
        EXPECT_TRUE(Projects.ProjectModified);
    }

    // A project of earlier files (its drawing and removed memos): they stay;
    // the folders the failed save made inside its folder go.
    ASSERT_TRUE(qztest::writeFile(inCollection(QStringLiteral("abcdefgh.jpg")), "earlier drawing"));
    ASSERT_TRUE(qztest::writeFile(inCollection(QStringLiteral("abcdefgh/OLD/sauvegarde_MEMO_1.JPG")), "memo"));
    const auto before = filesUnder(collection());
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO).answer(IDOK);   // replace the existing folder's project; then the failure
        ScriptedDialogs dialogs;
        dialogs.file(inCollection(QStringLiteral("abcdefgh.jpg")));
        platform::setWriteFault(platform::WriteFault::ShortWrite);
        EXPECT_THROW(form->SauverSous1Click(), platform::EAbort);
        platform::setWriteFault(platform::WriteFault::None);
    }
    EXPECT_TRUE(filesUnder(collection()) == before);
    EXPECT_TRUE(QFileInfo(inCollection(QStringLiteral("abcdefgh/OLD"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/Historique"))));
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/Infos"))));
}

TEST_F(ProjectSave, ASmallerSaveRemovesSurplusMemosButKeepsTheirHistory)
{
    paint(clRed);
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    addMemo(clLime, QStringLiteral("Memo vert"));
    saveAs(QStringLiteral("abcdefgh.jpg"));
    ASSERT_TRUE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/memo2.jpg"))));

    // One memo fewer in the list.
    delete form->CheckListBox6->takeItem(2);
    paint(clYellow);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->Sauver1Click();
    EXPECT_FALSE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/memo2.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/memo1.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(inCollection(QStringLiteral("abcdefgh/Historique/memo2.jpg"))));
}

// Seen in use: every save coded each memo again (memo0.jpg went from 44,954
// to 44,511 bytes for the same picture), so the memos drifted a little with
// each save. A memo that did not change is written back as it was read:
// ten rounds of save and reopen leave every memo's pixels, and its file, as
// the first save made them; a memo that changed is coded anew.
TEST_F(ProjectSave, TenRoundsOfSaveAndReopenLeaveEveryMemoAsItWas)
{
    // Memos of fine detail in colour, which a JPEG coder changes at every
    // pass.
    auto detailed = [](int seed) {
        QImage picture(300, 240, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 7 + y * 13 + seed * 40) % 256, (x * x + y * 3 + seed) % 256,
                                            ((x ^ y) * 5 + seed * 17) % 256));
        return picture;
    };
    for (TImage* image : std::initializer_list<TImage*>{form->Image1, form->FullSizeImage})
        image->setPicture(detailed(0));
    Canvas.DrawingWidth = 300;
    Canvas.DrawingHeight = 240;
    for (int k = 1; k <= 3; ++k) {
        form->Image10->setPicture(detailed(k));
        form->SaveMemoImage();
    }
    paint(clRed);
    saveAs(QStringLiteral("robedusoir.jpg"));
    ASSERT_EQ(Projects.ProjectFile, QStringLiteral("robedusoir.jpg"));

    auto reopen = [&] {
        TImage* thumbnail = form->NewWorkImage(10, 10);
        form->ProjectBrowserFiles = {QStringLiteral("robedusoir.jpg")};
        form->ProjectThumbnails = {thumbnail};
        form->OpenListedProject(thumbnail);
    };
    auto save = [&](TColor mark) {
        paint(mark, 200, 200, 220, 220);   // the page changed, the memos did not
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->Sauver1Click();
        ASSERT_FALSE(Projects.ProjectModified);
    };
    const QString history = inCollection(QStringLiteral("robedusoir/Historique/"));
    reopen();
    ASSERT_EQ(form->CheckListBox6->count(), 4);
    QImage first[4];
    QByteArray files[4], copies[4];
    for (int k = 0; k < 4; ++k) {
        first[k] = platform::copyPicture(form->MemoSlotImages[k]->Picture().image());
        files[k] = qztest::readFile(inCollection(QStringLiteral("robedusoir/memo%1.jpg").arg(k)));
    }
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        save(round % 2 ? clBlue : clLime);
        if (round == 1)
            for (int k = 0; k < 4; ++k)
                copies[k] = qztest::readFile(history + QStringLiteral("memo%1.jpg").arg(k));
        reopen();
        ASSERT_EQ(form->CheckListBox6->count(), 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(form->MemoSlotImages[k]->Picture().image() == first[k]) << "memo " << k;
            EXPECT_EQ(qztest::readFile(inCollection(QStringLiteral("robedusoir/memo%1.jpg").arg(k))), files[k]) << k;
            EXPECT_EQ(qztest::readFile(history + QStringLiteral("memo%1.jpg").arg(k)), copies[k]) << k;
        }
    }
    // The history copies stay a second coding of their own.
    EXPECT_NE(copies[1], files[1]);

    // A memo drawn on is coded anew; the others keep their files.
    form->MemoSlotImages[2]->Canvas().Brush.SetColor(clBlack);
    form->MemoSlotImages[2]->Canvas().FillRect(Rect(0, 0, 16, 16));
    save(clRed);
    EXPECT_NE(qztest::readFile(inCollection(QStringLiteral("robedusoir/memo2.jpg"))), files[2]);
    EXPECT_EQ(qztest::readFile(inCollection(QStringLiteral("robedusoir/memo1.jpg"))), files[1]);
    EXPECT_EQ(qztest::readFile(inCollection(QStringLiteral("robedusoir/memo3.jpg"))), files[3]);
    reopen();
    EXPECT_LT(qGray(form->MemoSlotImages[2]->Picture().image().pixel(8, 8)), 30);
}
