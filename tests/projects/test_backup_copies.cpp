// The copies kept before modification: the list of the data root's old
// folder, the preview, the opening as an unnamed modified page, the width
// toggle, and the memo reload with its question in every language.

#include "projects/backup_copies.h"

#include "shell/main_window_fixture.h"

#include "platform/timage.h"
#include "platform/tspeedbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include <cstring>
#include <memory>

using qztest::MainWindowTest;
using qztest::ScriptedBoxes;
using translations::Language;

// Names come back in ordinal order, so "Temp.bmp" sorts before "a.bmp"; "prov.bmp" and "temp.bmp"
// are left out but "Temp.bmp" is kept, so the exclusion is case-sensitive; folders are never
// listed.
TEST(BackupCopyList, PlainFilesWithoutTheWorkFilesAtMost500)
{
    qztest::TempHome home;
    const QString old = home.file(QStringLiteral("old"));
    for (const char* name : {"b.jpg", "prov.bmp", "temp.bmp", "Temp.bmp", "a.bmp"})
        ASSERT_TRUE(qztest::writeFile(old + QLatin1Char('/') + QLatin1String(name), "x"));
    ASSERT_TRUE(QDir().mkpath(old + QStringLiteral("/dossier")));
    EXPECT_EQ(ListBackupCopies(old), QStringList({QStringLiteral("Temp.bmp"), QStringLiteral("a.bmp"),
                                                  QStringLiteral("b.jpg")}));
    for (int i = 0; i < 520; ++i)
        ASSERT_TRUE(qztest::writeFile(old + QStringLiteral("/c%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "x"));
    // 520 more files push the list past its capacity, and the list stops there; a missing folder
    // gives an empty list.
    EXPECT_EQ(ListBackupCopies(old).size(), BackupCopyCapacity);
    EXPECT_TRUE(ListBackupCopies(home.file(QStringLiteral("nowhere"))).isEmpty());

    // 6000999 bytes gives no warning and 6001000 does, so the threshold lies between the two.
    EXPECT_FALSE(NeedsSizeWarning(6000 * 1000 + 999));
    EXPECT_TRUE(NeedsSizeWarning(6001 * 1000));
}

namespace {

class BackupCopies : public MainWindowTest {
protected:
    // Writes a magenta picture under the data root's "old" folder, creating it first, in `format`
    // whatever the name's extension.
    void picture(const QString& name, QSize size, const char* format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("old"))));
        ASSERT_TRUE(image.save(dataFile(QStringLiteral("old/") + name), format));
    }

    // Lists the copies as a change of page does, and selects `name`.
    void select(TForm1* f, const QString& name)
    {
        f->PageControl3Change();
        const QList<QListWidgetItem*> found = f->sListBox2->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        f->sListBox2->setCurrentItem(found[0]);
        f->sListBox2Click();
    }
};

} // namespace

TEST_F(BackupCopies, ListsPreviewsAndOpensACopyAsAnUnnamedPage)
{
    TForm1* f = build();
    // The name ends in ".bmp.jpg" but the file is a JPEG; "prov.bmp" is excluded, so the list
    // holds two entries.
    picture(QStringLiteral("croquis.bmp.jpg"), QSize(120, 90), "JPG");
    picture(QStringLiteral("robe.jpg"), QSize(300, 200), "JPG");
    ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("old/prov.bmp")), "x"));
    // A named, unmodified project is set so the preview can be seen to leave it alone.
    Projects.ProjectFile = QStringLiteral("mon_projet.jpg");
    Projects.ProjectModified = false;

    // Either change of page lists the folder (the dialog opens on its
    // new-project page).
    ASSERT_EQ(f->PageControl3->currentWidget(), f->TabSheet2);
    f->PageControl3->setCurrentIndex(f->PageControl3->indexOf(f->TabSheet1));
    EXPECT_EQ(f->sListBox2->count(), 2);
    // Clearing between the two changes shows that the second change of page fills the list again.
    f->sListBox2->clear();
    f->PageControl3->setCurrentIndex(f->PageControl3->indexOf(f->TabSheet2));
    EXPECT_EQ(f->sListBox2->count(), 2);
    f->PageControl3->setCurrentIndex(f->PageControl3->indexOf(f->TabSheet1));
    // Recalling stays disabled until a copy is selected.
    EXPECT_FALSE(f->rappel_memo->isEnabled());

    // A preview keeps the current project as it was: closing without opening
    // leaves it.
    select(f, QStringLiteral("croquis.bmp.jpg"));
    EXPECT_TRUE(f->rappel_memo->isEnabled());
    EXPECT_EQ(f->Image9->Picture().Width(), 120);
    EXPECT_TRUE(f->Image9->Stretch());
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("mon_projet.jpg"));

    select(f, QStringLiteral("robe.jpg"));
    EXPECT_EQ(f->Image9->Picture().Width(), 300);
    f->PageControl3->show();
    f->rappel_memo->Click();
    EXPECT_EQ(Canvas.DrawingWidth, 300);
    EXPECT_EQ(Canvas.DrawingHeight, 200);
    EXPECT_EQ(f->Image1->Picture().Width(), 300);
    EXPECT_EQ(f->Image_mannnequin->Picture().Height(), 200);
    // The mannequin layer is white at (10, 10), not the copy's magenta; masking drops the alpha
    // byte.
    EXPECT_EQ(f->Image_mannnequin->Picture().image().pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(Projects.ProjectFile.isEmpty());
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_EQ(f->StatusPanel(4)->text(), QStringLiteral("Fichier-> robe.jpg"));
    EXPECT_FALSE(f->PageControl3->isVisible());
    // Cleared after the checks so the test ends with an unmodified page.
    Projects.ProjectModified = false;
    Canvas.DrawingEdited = false;
}

TEST_F(BackupCopies, AGoneCopyStopsSilentlyAndTheListIsCutAfterAMessage)
{
    TForm1* f = build();
    picture(QStringLiteral("robe.jpg"), QSize(30, 20), "JPG");
    f->PageControl3Change();
    // The copy disappears after it was listed, so the click finds no file, and recalling stays
    // disabled.
    ASSERT_TRUE(QFile::remove(dataFile(QStringLiteral("old/robe.jpg"))));
    f->sListBox2->setCurrentRow(0);
    f->sListBox2Click();
    EXPECT_FALSE(f->rappel_memo->isEnabled());

    // 505 listed files are more than the dialog shows, so listing raises exactly one information
    // box and cuts the list to BackupCopiesShown entries.
    for (int i = 0; i < 505; ++i)
        ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("old/c%1.jpg").arg(i, 3, 10, QLatin1Char('0'))), "x"));
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    f->PageControl3Change();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Information"));
    EXPECT_EQ(f->sListBox2->count(), BackupCopiesShown);
}

TEST_F(BackupCopies, WidthToggle)
{
    TForm1* f = build();
    // The toggle narrows 617 to 410, and a second click restores the width it had before.
    f->PageControl3->resize(617, f->PageControl3->height());
    f->SpeedButton56->Click();
    EXPECT_EQ(f->PageControl3->width(), 410);
    f->SpeedButton56->Click();
    EXPECT_EQ(f->PageControl3->width(), 617);
}

TEST_F(BackupCopies, MemoReloadAsksInEveryLanguageFromBothItems)
{
    TForm1* f = build();
    EXPECT_FALSE(f->Sauvegardeautomatique3->isVisible());
    EXPECT_FALSE(f->S3->isEnabled());
    const char* const prefixes[] = {"Fichier-> ", "File-> ", "Schedario-> ", "Akte-> ", "El archivo -> "};
    // The project's history holds one memo, named in the project record.
    const QString project = f->CollectionFolderPath(true) + QStringLiteral("/jupe");
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/Historique")));
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/Infos")));
    QImage memo(40, 30, QImage::Format_RGB32);
    memo.fill(Qt::cyan);
    ASSERT_TRUE(memo.save(project + QStringLiteral("/Historique/memo0.jpg"), "JPG"));
    auto record = std::make_unique<ProjectInfosRecord>();
    // Zeroing the whole record leaves every other memo name empty, so only the first name is
    // reloaded.
    std::memset(static_cast<void*>(record.get()), 0, sizeof *record);
    std::strcpy(record->MemoNames[0], "Premier / First");
    ASSERT_TRUE(WriteProjectInfosFile(project + QStringLiteral("/Infos/info.txt"), *record).ok());
    for (const Language language : translations::Languages) {
        // Both menu items run the same reload, checked in every language.
        for (QAction* item : {f->R3, f->R2}) {
            SCOPED_TRACE(language);
            setInterfaceLanguage(language);
            Projects.ProjectFile = QStringLiteral("jupe.jpg");
            f->CheckListBox6->clear();
            f->CheckListBox6->addItems({QStringLiteral("memo 1"), QStringLiteral("memo 2")});
            {
                ScriptedBoxes boxes;
                // Answering no keeps both existing memos.
                boxes.answer(IDNO);
                item->trigger();
                ASSERT_EQ(boxes.count(), 1u);
                const char* const titles[] = {"Message de Couturaline", "Message from Couturaline",
                                              "Messaggio di Couturaline", "Mitteilung von Couturaline",
                                              "Mensaje de Couturaline"};
                const char* const starts[] = {"Voulez vous rappeler", "Do you want to recall", "Volete richiamare",
                                              "Möchten Sie die beim Öffnen", "¿Quiere recuperar"};
                EXPECT_EQ(boxes.last().title, QString::fromUtf8(titles[translations::LanguageIndex(language)]));
                EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(starts[translations::LanguageIndex(language)])));
                EXPECT_EQ(f->CheckListBox6->count(), 2);   // No changes nothing
            }
            ScriptedBoxes boxes;
            // Answering yes replaces the list with the single memo named in the record and marks
            // the project modified.
            boxes.answer(IDYES);
            item->trigger();
            EXPECT_EQ(boxes.count(), 1u);
            EXPECT_EQ(f->CheckListBox6->count(), 1);
            EXPECT_EQ(f->CheckListBox6->item(0)->text(), QStringLiteral("Premier / First"));
            // The status text is the language's prefix followed by the project file name.
            EXPECT_EQ(f->StatusPanel(4)->text(), QString::fromUtf8(prefixes[translations::LanguageIndex(language)]) + QStringLiteral("jupe.jpg"));
            EXPECT_TRUE(Projects.ProjectModified);
            // The lock reminder starts scrolling from the left of 90.
            EXPECT_EQ(f->sLabel10->x(), 90);
            EXPECT_TRUE(f->sLabel10->text().endsWith(QStringLiteral(" !")));
            EXPECT_TRUE(f->Timer9->isActive());
            // Stopped so the reminder's scrolling does not run on into the next language or item.
            f->Timer9->stop();
        }
    }
    // Reset so the test ends with an unmodified page.
    Projects.ProjectModified = false;
}
