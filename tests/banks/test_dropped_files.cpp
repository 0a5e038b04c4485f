// Files dropped on the main window: the question above 50 files, the cap
// of 3999, the bank of the pane shown, and the messages that end the import.

#include "banks/bank_scan.h"
#include "banks/bank_state.h"
#include "banks/bank_window_fixture.h"
#include "support/hostile_files.h"
#include "support/hostile_pictures.h"

#include <QListWidget>

using translations::Language;

namespace {

class DroppedFiles : public qztest::BankWindowTest {
protected:
    TForm1* startOn(int pane)
    {
        prepareDataRoot();
        TForm1* form = start();
        for (bool& flag : Shell.OpenPaneFlags)
            flag = false;
        Shell.OpenPaneFlags[pane] = true;
        return form;
    }
    // n small pictures outside the data root, in drop order.
    QStringList sources(int n, const QString& pattern = QStringLiteral("p%1.jpg"))
    {
        QStringList paths;
        for (int k = 0; k < n; ++k) {
            const QString path = home_.file(QStringLiteral("drop/") + pattern.arg(k, 4, 10, QLatin1Char('0')));
            EXPECT_TRUE(qztest::writeFile(path, "JPEG"));
            paths << path;
        }
        return paths;
    }
    static constexpr int Shapes = 0, Collections = 1, Canvases = 2, Fabrics = 3, Accessories = 4, DrawingTools = 5;
};

TEST_F(DroppedFiles, MoreThanFiftyFilesAskFirst)
{
    TForm1* form = startOn(Shapes);
    const int listed = form->ListBox7->count();
    {
        qztest::ScriptedBoxes boxes;
        form->DropFilesImport(sources(50));
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(form->ListBox7->count(), listed + 50);
    }
    const QStringList more = sources(51, QStringLiteral("q%1.jpg"));
    const char* titles[] = {"Message de Couturaline", "Message of Couturaline", " Messaggio di Couturaline",
                            " Mitteilung von Couturaline", " mensaje de Couturaline"};
    for (const Language language : translations::Languages) {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDNO);
        setInterfaceLanguage(language);
        form->DropFilesImport(more);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(titles[translations::LanguageIndex(language)]));
    }
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Formes/q0000.jpg"))));
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->DropFilesImport(more);
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("Formes/q0050.jpg"))));
}

// A dropped picture name that is no regular file, or a file of
// gigabytes, is left out at once, as a file that is no picture is.
TEST_F(DroppedFiles, AFileThatIsNoPictureFileIsLeftOutAtOnce)
{
    TForm1* form = startOn(Shapes);
    const int listed = form->ListBox7->count();
    for (const qztest::HostileFile kind : qztest::HostileFiles) {
        SCOPED_TRACE(qztest::hostileFileName(kind));
        const QString path = home_.file(QStringLiteral("drop/robe.jpg"));
        ASSERT_TRUE(qztest::putHostileFile(path, kind));
        qztest::ScriptedBoxes none;
        qztest::expectCheap(qztest::measureWork([&] { form->DropFilesImport({path}); }));
        EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Formes/robe.jpg"))));
        EXPECT_EQ(form->ListBox7->count(), listed);
    }
}

// A hostile picture dropped on a bank is copied as it is, or left out,
// within 1 s and 256 MB: the copy reads no more than a picture file can be.
TEST_F(DroppedFiles, AHostilePictureIsCopiedOrLeftOutCheaply)
{
    TForm1* form = startOn(Shapes);
    for (const qztest::HostilePicture& picture : qztest::hostilePictures()) {
        SCOPED_TRACE(picture.what);
        const QString path = home_.file(QStringLiteral("drop/") + QLatin1String(picture.name));
        ASSERT_TRUE(picture.put(path));
        qztest::ScriptedBoxes none;
        qztest::expectCheap(qztest::measureRead([&] { form->DropFilesImport({path}); }));
        // Only the names the banks take for pictures are copied.
        const QString copy = dataFile(QStringLiteral("Formes/") + QLatin1String(picture.name));
        if (picture.verdict == qztest::PictureVerdict::FileTooLarge || !IsBankPictureName(path))
            EXPECT_FALSE(QFileInfo::exists(copy));
        else
            EXPECT_EQ(qztest::readFile(copy), qztest::readFile(path));
        QFile::remove(path);
    }
}

TEST_F(DroppedFiles, AtMost3999FilesInDropOrder)
{
    TForm1* form = startOn(DrawingTools);
    // Only the last two of 4000 are pictures: the 3999th is taken,
    // the 4000th is past the cap.
    QStringList paths;
    for (int k = 0; k < 3998; ++k)
        paths << home_.file(QStringLiteral("drop/notes%1.txt").arg(k));
    paths << sources(2, QStringLiteral("last%1.jpg"));
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->DropFilesImport(paths);
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("Models/last0000.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Models/last0001.jpg"))));
    EXPECT_EQ(form->ListBox9->findItems(QStringLiteral("last"), Qt::MatchStartsWith).size(), 1);
}

TEST_F(DroppedFiles, PicturesByLowerCasedNameGoToThePanesBank)
{
    TForm1* form = startOn(Shapes);
    const QString photo = home_.file(QStringLiteral("drop/photo.JPG"));
    const QString notes = home_.file(QStringLiteral("drop/notes.txt"));
    ASSERT_TRUE(qztest::writeFile(photo, "JPEG bytes"));
    ASSERT_TRUE(qztest::writeFile(notes, "text"));
    const int listed = form->ListBox7->count();
    form->DropFilesImport({photo, notes, home_.file(QStringLiteral("drop/gone.jpg"))});
    EXPECT_EQ(qztest::readFile(dataFile(QStringLiteral("Formes/photo.JPG"))), QByteArray("JPEG bytes"));
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Formes/notes.txt"))));
    ASSERT_EQ(form->ListBox7->count(), listed + 1);
    EXPECT_EQ(form->ListBox7->item(listed)->text(), QStringLiteral("photo.JPG"));

    // The same name again: never over the file, and listed only once.
    ASSERT_TRUE(qztest::writeFile(photo, "other bytes"));
    form->DropFilesImport({photo});
    EXPECT_EQ(qztest::readFile(dataFile(QStringLiteral("Formes/photo.JPG"))), QByteArray("JPEG bytes"));
    EXPECT_EQ(form->ListBox7->count(), listed + 1);

    // Models: one file, one entry.
    for (bool& flag : Shell.OpenPaneFlags)
        flag = false;
    Shell.OpenPaneFlags[DrawingTools] = true;
    form->DropFilesImport({photo});
    form->DropFilesImport({photo});
    EXPECT_EQ(form->ListBox9->findItems(QStringLiteral("photo.JPG"), Qt::MatchExactly).size(), 1);

    // Fabrics and canvases take nothing.
    for (int pane : {Fabrics, Canvases}) {
        for (bool& flag : Shell.OpenPaneFlags)
            flag = false;
        Shell.OpenPaneFlags[pane] = true;
        qztest::ScriptedBoxes boxes;
        form->DropFilesImport({home_.file(QStringLiteral("drop/photo.JPG"))});
        EXPECT_EQ(boxes.count(), 0u);
    }
}

TEST_F(DroppedFiles, AccessoriesNeedATypeAndCollectionsTakeNothing)
{
    TForm1* form = startOn(Accessories);
    const QString photo = home_.file(QStringLiteral("drop/bouton.bmp"));
    QImage button(6, 4, QImage::Format_RGB32);
    button.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(photo).path()));
    ASSERT_TRUE(button.save(photo, "BMP"));
    const QByteArray bytes = qztest::readFile(photo);
    form->ListBox5->setCurrentRow(-1);
    // Said in every interface language.
    const char* starts[] = {"Aucun type d'accessoire", "No type of destination accessory", "Nessuno tipo di accessorio",
                            "Keine Art von Bestimmungsort-Zubehör", "Ningún tipo de accesorio"};
    for (const Language language : translations::Languages) {
        SCOPED_TRACE(language);
        setInterfaceLanguage(language);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->DropFilesImport({photo, photo});
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(starts[translations::LanguageIndex(language)])));
    }

    ASSERT_GT(form->ListBox5->count(), 0);
    form->ListBox5->setCurrentRow(0);   // Boutons: the folder is made when missing
    form->DropFilesImport({photo});
    EXPECT_EQ(qztest::readFile(dataFile(QStringLiteral("accessoires/Boutons/bouton.bmp"))), bytes);
    // The type is opened again: its folder is listed.
    ASSERT_EQ(Banks.AccessoryCount, 1);
    EXPECT_EQ(Banks.AccessoryNames.text(0), QStringLiteral("bouton.bmp"));

    for (bool& flag : Shell.OpenPaneFlags)
        flag = false;
    Shell.OpenPaneFlags[Collections] = true;
    const char* tools[] = {"l'outil LOOKBOOK", "the tool LOOKBOOK", "l'attrezzo LOOKBOOK", "das Werkzeug LOOKBOOK",
                           "la herramienta LOOKBOOK"};
    for (const Language language : translations::Languages) {
        setInterfaceLanguage(language);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->DropFilesImport({photo, photo});
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(tools[translations::LanguageIndex(language)]))) << language;
    }
}

} // namespace
