// Projects kept in the working year's folder itself (no collection chosen
// at the first start): a project's folder is never taken for a collection,
// from one start to the next, and a save-as lands at the path the user
// confirmed.

#include "shell/main_window_fixture.h"

#include "platform/dialogs.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "support/scripted_dialogs.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QComboBox>
#include <QListWidget>

using qztest::ScriptedBoxes;
using qztest::ScriptedDialogs;

namespace {

class YearFolderProjects : public qztest::MainWindowTest {
protected:
    void SetUp() override { start(); }

    // A start of the program; the question about choosing a collection, if
    // asked, is answered No.
    void start()
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        boxes.allowUnused();
        form = buildWith(boxes);
    }

    QString yearFolder() const
    {
        return dataFile(QStringLiteral("Images/") + QString::number(QDate::currentDate().year()));
    }
    QString inYear(const QString& relative) const { return yearFolder() + QLatin1Char('/') + relative; }

    void paint(TColor colour)
    {
        for (TImage* image : std::initializer_list<TImage*>{form->Image1, form->FullSizeImage}) {
            image->Canvas().Brush.SetColor(colour);
            image->Canvas().FillRect(Rect(10, 10, 60, 40));
        }
        Projects.ProjectModified = true;
    }

    // "Sauver sous?" answered with the name alone, as typed in the folder
    // the dialog opened in; the folder it opened in.
    QString saveAsTyped(const QString& name)
    {
        QString openedIn;
        const auto previous = platform::setFileDialogRunner([&](platform::FileDialog& dialog) {
            openedIn = dialog.initialDir;
            dialog.fileName = dialog.initialDir + QLatin1Char('/') + name;
            return true;
        });
        form->SauverSous1Click();
        platform::setFileDialogRunner(previous);
        return openedIn;
    }

    static QColor colourAt(const QString& file) { return platform::loadPicture(file).pixelColor(30, 20); }

    // The folders under `folder`, relative to it.
    static QStringList foldersUnder(const QString& folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder).relativeFilePath(it.next());
        found.sort();
        return found;
    }

    TForm1* form = nullptr;
};

bool sameFolder(const QString& a, const QString& b)
{
    return QDir(a).canonicalPath() == QDir(b).canonicalPath() && !QDir(a).canonicalPath().isEmpty();
}

} // namespace

TEST_F(YearFolderProjects, AProjectFolderIsNeverTakenForACollection)
{
    ASSERT_EQ(form->ListBox3->count(), 1);
    paint(clRed);
    form->SpeedButton152Click();   // memorised twice: memo0 .. memo2
    form->SpeedButton152Click();
    EXPECT_TRUE(sameFolder(saveAsTyped(QStringLiteral("robedusoir.jpg")), yearFolder()));
    ASSERT_TRUE(QFileInfo::exists(inYear(QStringLiteral("robedusoir/memo2.jpg"))));
    // A project without a drawing file (a page received from the clipboard)
    // is told by its record.
    QDir().mkpath(inYear(QStringLiteral("pagerecue/Infos")));
    QDir().mkpath(inYear(QStringLiteral("pagerecue/Historique")));
    ASSERT_TRUE(QFile::copy(inYear(QStringLiteral("robedusoir/Infos/info.txt")),
                            inYear(QStringLiteral("pagerecue/Infos/info.txt"))));

    // The next start lists no collection: the year folder stays the
    // collection folder, its browser lists the drawing and not the memos,
    // and the next save-as opens there.
    start();
    EXPECT_EQ(form->ListBox3->count(), 1);
    EXPECT_EQ(form->ComboBox5->count(), 1);
    EXPECT_TRUE(sameFolder(form->CollectionFolderPath(true), yearFolder()));
    EXPECT_TRUE(sameFolder(form->CollectionFolderPath(false), yearFolder()));
    form->SpeedButton100Click();   // the tab of the drawings without a mannequin
    ASSERT_EQ(form->ProjectBrowserFiles, QStringList{QStringLiteral("robedusoir.jpg")});
    // Its thumbnail opens the drawing as saved.
    emit form->ProjectThumbnails[0]->DblClick();
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("robedusoir.jpg"));
    const QColor shown = form->Image1->Picture().image().pixelColor(30, 20);
    EXPECT_TRUE(shown.red() > 200 && shown.green() < 60 && shown.blue() < 60) << shown.name().toStdString();
    EXPECT_EQ(form->CheckListBox6->count(), 3);
    paint(clBlue);
    EXPECT_TRUE(sameFolder(saveAsTyped(QStringLiteral("robedunuit.jpg")), yearFolder()));
    EXPECT_TRUE(QFileInfo::exists(inYear(QStringLiteral("robedunuit.jpg"))));

    // A real collection beside them is listed.
    QDir().mkpath(inYear(QStringLiteral("Printemps")));
    form->SpeedButton1820Click();
    EXPECT_EQ(form->ComboBox5->count(), 2);
    EXPECT_EQ(form->ComboBox5->itemText(1), QStringLiteral("Printemps"));
}

TEST_F(YearFolderProjects, ASaveOverAnExistingProjectReplacesTheConfirmedFile)
{
    paint(clRed);
    saveAsTyped(QStringLiteral("projet0001.jpg"));
    ASSERT_GT(colourAt(inYear(QStringLiteral("projet0001.jpg"))).red(), 200);
    const QStringList foldersBefore = foldersUnder(yearFolder());

    // A new session draws and saves over projet0001.jpg by its full path.
    start();
    paint(clLime);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);   // "keep it?" No: replace it
        ScriptedDialogs dialogs;
        dialogs.file(inYear(QStringLiteral("projet0001.jpg")));
        form->SauverSous1Click();
        EXPECT_EQ(boxes.count(), 1u);
        ASSERT_EQ(dialogs.files().size(), 1u);
        EXPECT_TRUE(sameFolder(dialogs.files()[0].initialDir, yearFolder()));
    }
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_GT(colourAt(inYear(QStringLiteral("projet0001.jpg"))).green(), 200);
    EXPECT_GT(colourAt(inYear(QStringLiteral("projet0001/memo0.jpg"))).green(), 200);
    EXPECT_EQ(foldersUnder(yearFolder()), foldersBefore);

    // Each later project typed by its name alone lands in the year folder.
    for (const char* name : {"projet0002.jpg", "projet0003.jpg"}) {
        start();
        paint(clBlue);
        EXPECT_TRUE(sameFolder(saveAsTyped(QLatin1String(name)), yearFolder())) << name;
        EXPECT_TRUE(QFileInfo::exists(inYear(QLatin1String(name)))) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(inYear(QStringLiteral("projet0001/projet0002.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(inYear(QStringLiteral("projet0001/projet0003.jpg"))));
}
