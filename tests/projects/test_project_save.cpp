// Saving a project: the save-as and its name rules, the save question, the
// files of a project folder, and saves that must not lose anything.

#include "projects/project_fixture.h"

#include "memos/memo_files.h"
#include "platform/application.h"
#include "platform/picture_files.h"
#include "platform/safe_write.h"

#include <QDirIterator>
#include <QLabel>
#include <QRadioButton>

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

    EXPECT_EQ(Shell.CurrentProjectFile, QStringLiteral("abcdefgh_205.jpg"));
    EXPECT_EQ(Shell.ProjectModified, 0);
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

TEST_F(ProjectSave, RejectedNamesShowTheirRuleAndReopenTheDialog)
{
    paint(clRed);
    ScriptedBoxes boxes;
    boxes.answer(IDOK).answer(IDOK).answer(IDOK);
    ScriptedDialogs dialogs;
    dialogs.file(inCollection(QStringLiteral("robe-bleue.jpg")))
        .file(inCollection(QStringLiteral("abcdefg.jpg")))
        .file(inCollection(QStringLiteral("robe.bleue.jpg")))
        .file(QString());   // cancelled
    form->SauverSous1Click();
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("Le '-' est interdit")));
    EXPECT_TRUE(boxes.boxes()[1].text.contains(QString::fromUtf8("8 caractères minimum")));
    EXPECT_TRUE(boxes.boxes()[2].text.contains(QStringLiteral("Le '.' est interdit")));
    EXPECT_EQ(dialogs.files().size(), 4u);
    EXPECT_EQ(dialogs.files()[0].defaultExt, QStringLiteral("bmp"));
    EXPECT_EQ(QDir(dialogs.files()[0].initialDir).canonicalPath().toStdString(), QDir(collection()).canonicalPath().toStdString());
    // Nothing was written, and the cancelled save-as keeps the changes to
    // save and no name.
    EXPECT_TRUE(filesUnder(collection()).empty());
    EXPECT_EQ(Shell.ProjectModified, 1);
    EXPECT_TRUE(Shell.CurrentProjectFile.isEmpty());
}

TEST_F(ProjectSave, SaveQuestionAnswersAndTheirFiles)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    ASSERT_EQ(Shell.CurrentProjectFile, QStringLiteral("abcdefgh.jpg"));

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
    EXPECT_EQ(Shell.ProjectModified, 1);

    // Yes through Ctrl+S's command writes the drawing.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->Sauver1Click();
    }
    EXPECT_EQ(Shell.ProjectModified, 0);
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
    Shell.CurrentProjectFile = QStringLiteral("provisoire.bmp");
    paint(clRed);
    ScriptedBoxes noQuestion;
    ScriptedDialogs dialogs;
    dialogs.file(QString());
    form->Sauver1Click();
    EXPECT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(noQuestion.count(), 0u);
    EXPECT_EQ(Shell.ProjectModified, 1);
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
        form->SauverSous1Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Ce fichier éxiste déjà Voulez vous le conserve !"));
        EXPECT_EQ(dialogs.files().size(), 2u);
    }
    EXPECT_TRUE(filesUnder(collection()) == saved);
    EXPECT_EQ(Shell.ProjectModified, 1);

    // No replaces them.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        ScriptedDialogs dialogs;
        dialogs.file(inCollection(QStringLiteral("abcdefgh.jpg")));
        form->SauverSous1Click();
    }
    EXPECT_EQ(Shell.ProjectModified, 0);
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
    EXPECT_EQ(Shell.ProjectModified, 1);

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
    EXPECT_EQ(Shell.ProjectModified, 1);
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
