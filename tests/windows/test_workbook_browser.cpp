// The workbook browser: the folder label rules, the event order of the two
// lists, the arrows' wrap and clamp, the preview by name, and the current
// folder it leaves behind.

#include "windows/workbook_browser.h"

#include "platform/paths.h"
#include "platform/tfilelistbox.h"
#include "platform/tspeedbutton.h"
#include "platform/timage.h"
#include "platform/tupdown.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using translations::Language;

namespace {

class WorkbookBrowser : public ::testing::Test {
protected:
    QString images() const { return home.file("Documents/Couturaline/Images"); }

    // A picture file of `side` x `side` pixels (its size tells which file the
    // preview shows).
    void picture(const QString& path, int side, const char* format)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(path, format));
    }

    int previewSide(const TafficheForm& browser) const { return browser.Image1->Picture().Width(); }

    qztest::TempHome home;
};

} // namespace

TEST(WorkbookFolderLabel, ShortNamesHideAndLongNamesAlignRight)
{
    const struct {
        QString name;
        QString text;
        bool right;
    } cases[] = {
        {QString(), QStringLiteral("..."), false},   // a drive root has no name
        {QStringLiteral("Robes1"), QStringLiteral("..."), false},
        {QStringLiteral("Robes12"), QStringLiteral("Robes12"), false},
        {QString::fromUtf8("Été 24"), QStringLiteral("..."), false},   // six characters in seven bytes
        {QStringLiteral("12345678901234567890"), QStringLiteral("12345678901234567890"), false},
        {QStringLiteral("123456789012345678901"), QStringLiteral("123456789012345678901"), true},
    };
    for (const auto& c : cases) {
        const WorkbookFolderLabel label = FolderLabelFor(c.name);
        EXPECT_EQ(label.text, c.text) << c.name.toStdString();
        EXPECT_EQ(label.rightAligned, c.right) << c.name.toStdString();
    }
    EXPECT_TRUE(PreviewedWhenSelected(QStringLiteral("robe.JPG")));
    EXPECT_TRUE(PreviewedWhenSelected(QStringLiteral("bmp_robe.png")));
    EXPECT_FALSE(PreviewedWhenSelected(QStringLiteral("robe.jpeg")));
    EXPECT_TRUE(PreviewedWhenClicked(QStringLiteral("robe.bmp")));
    EXPECT_FALSE(PreviewedWhenClicked(QStringLiteral("robe.bmp.jpg")));
}

TEST_F(WorkbookBrowser, TextsByLanguage)
{
    ASSERT_TRUE(QDir().mkpath(images()));
    const struct {
        Language language;
        const char* title;
        const char* count;
        const char* collection;
        const char* close;
        const char* preview;
        const char* fit;
    } cases[] = {
        {Language::French, "Liste des années de classeur créées", "Nombre de fichier :", "classeur :", "Fermer", "Visualisation",
         "Adapter"},
        {Language::English, "List of the workbook years created ", "Number of file :", "workbook : ", "to Close ", "Preview", "Fit"},
        {Language::Italian, "Elenco degli anni di collezione creata", "Numero di schedario :", "raccoglitore :", " Chiudere",
         "Anteprima", "Adatta"},
        {Language::German, "Liste der angelegten Jahre der Sammlungen", "Anzahl der Dateien :", "Sammlung :", "Schließen", "Vorschau",
         "Anpassen"},
        {Language::Spanish, "Lista de los años de colecciones creados", "Número de archivos :", "Colección :", "Cerrar",
         "Vista previa", "Ajustar"},
    };
    for (const auto& c : cases) {
        TafficheForm browser(images(), c.language);
        EXPECT_EQ(browser.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(browser.Label4->text(), QString::fromUtf8(c.count));
        EXPECT_EQ(browser.Label1->text(), QString::fromUtf8(c.collection));
        EXPECT_EQ(browser.SpeedButton2->Caption(), QString::fromUtf8(c.close));
        EXPECT_EQ(browser.Label3->text(), QString::fromUtf8(c.preview));
        EXPECT_EQ(browser.StretchCheck->text(), QString::fromUtf8(c.fit));
        EXPECT_TRUE(browser.StretchCheck->isChecked());
        EXPECT_FALSE(browser.SpeedButton100->isEnabled());
        EXPECT_FALSE(browser.SpeedButton22->isEnabled());
    }
}

// Seen on screen in English: "workbook : " was cut to "workbook" with the
// folder label's "..." over its end.
TEST_F(WorkbookBrowser, CollectionLabelShowsWholeBeforeTheFolderName)
{
    ASSERT_TRUE(QDir().mkpath(images()));
    for (const Language language : translations::Languages) {
        TafficheForm browser(images(), language);
        const QLabel* label = browser.Label1;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << language;
        EXPECT_GT(browser.Label2->x(), label->geometry().right()) << language;
        EXPECT_LE(browser.Label2->width(), 127) << language;
        EXPECT_GE(browser.Label2->width(), 100) << language;
        EXPECT_LT(browser.Label2->geometry().right(), browser.Label4->x()) << language;
    }
}

TEST_F(WorkbookBrowser, ThreeFilesWrapForwardClampBackAndPreviewByName)
{
    const QString year = images() + QStringLiteral("/2024");
    const QString folder = year + QStringLiteral("/Robes1");
    picture(folder + QStringLiteral("/a.jpg"), 10, "JPG");
    picture(folder + QStringLiteral("/b.JPG"), 20, "JPG");
    picture(folder + QStringLiteral("/c.jpeg"), 30, "JPG");
    picture(year + QStringLiteral("/couverture.bmp"), 40, "BMP");

    TafficheForm browser(images(), Language::French);
    EXPECT_EQ(browser.ShownFolder(), images());
    EXPECT_EQ(platform::currentFolder(), images());
    EXPECT_EQ(browser.Label5->text(), QStringLiteral("0"));   // a year of folders only

    browser.DirectoryListBox1->setDirectory(year);
    EXPECT_EQ(browser.FileCount(), 1);
    // The list was filled while the count was still the root's (0): nothing
    // was selected or previewed.
    EXPECT_EQ(browser.FileListBox1->ItemIndex(), -1);

    browser.DirectoryListBox1->setDirectory(folder);
    // Filled with the year's count (1) still stored: the first file was
    // selected and previewed then; the six-letter name shows "...".
    EXPECT_EQ(browser.FileCount(), 3);
    EXPECT_EQ(browser.Label5->text(), QStringLiteral("3"));
    EXPECT_EQ(browser.Label2->text(), QStringLiteral("..."));
    EXPECT_EQ(platform::currentFolder(), folder);

    // Selecting a file names the folder whatever its length and the file.
    browser.FileListBox1->setItemIndex(1);
    EXPECT_EQ(browser.Label2->text(), QStringLiteral("Robes1"));
    EXPECT_EQ(browser.Label3->text(), QStringLiteral("b.JPG"));
    EXPECT_EQ(previewSide(browser), 20);
    EXPECT_EQ(browser.UpDown1->Position(), 1);

    // A .jpeg name holds neither "jpg" nor "bmp": the preview keeps b.JPG.
    browser.FileListBox1->setItemIndex(2);
    EXPECT_EQ(browser.Label3->text(), QStringLiteral("c.jpeg"));
    EXPECT_EQ(previewSide(browser), 20);
    EXPECT_EQ(browser.UpDown1->Position(), 2);

    // Forward on the third file comes back to the first and previews it; the
    // labels keep the file last selected in the list.
    browser.UpDown1->Step(btNext);
    EXPECT_EQ(browser.FileListBox1->ItemIndex(), 0);
    EXPECT_EQ(previewSide(browser), 10);
    EXPECT_EQ(browser.Label3->text(), QStringLiteral("c.jpeg"));
    // Back on the first file stays on it.
    browser.UpDown1->Step(btPrev);
    EXPECT_EQ(browser.FileListBox1->ItemIndex(), 0);
    EXPECT_EQ(browser.UpDown1->Position(), 0);

    // The stretch box switches the preview's stretching.
    browser.StretchCheck->setChecked(false);
    EXPECT_FALSE(browser.Image1->Stretch());
    browser.StretchCheck->setChecked(true);
    EXPECT_TRUE(browser.Image1->Stretch());

    // After closing, the last folder shown stays current.
    browser.DirectoryListBox1->setDirectory(year);
    browser.SpeedButton2->Click();
    EXPECT_EQ(platform::currentFolder(), year);
}

TEST_F(WorkbookBrowser, ArrowsStopAtPosition100)
{
    for (const int files : {100, 101}) {
        const QString folder = images() + QStringLiteral("/2024/Lot%1").arg(files);
        ASSERT_TRUE(QDir().mkpath(folder));
        for (int i = 0; i < files; ++i)
            ASSERT_TRUE(qztest::writeFile(folder + QStringLiteral("/f%1.txt").arg(i, 3, 10, QLatin1Char('0')), "x"));
        ASSERT_TRUE(qztest::writeFile(images() + QStringLiteral("/seed.txt"), "x"));

        TafficheForm browser(images(), Language::English);
        browser.DirectoryListBox1->setDirectory(folder);
        browser.FileListBox1->setItemIndex(99);
        EXPECT_EQ(browser.UpDown1->Position(), 99);
        browser.UpDown1->Step(btNext);
        // With 100 files position 100 is the count, back to the first; with a
        // hundred and one it is the 101st, and no further.
        EXPECT_EQ(browser.FileListBox1->ItemIndex(), files == 100 ? 0 : 100) << files;
        if (files == 101) {
            browser.UpDown1->Step(btNext);
            EXPECT_EQ(browser.FileListBox1->ItemIndex(), 100);
        }
    }
}
