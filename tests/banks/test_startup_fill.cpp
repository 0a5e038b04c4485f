// The banks at start-up: the example pictures of a first start, the panes
// they fill, and the caps of banks larger than the panes.

#include "banks/bank_window_fixture.h"

#include "banks/starter_pictures.h"
#include "platform/dialogs.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "platform/picture_files.h"
#include "shell/shell_state.h"
#include "support/hostile_pictures.h"
#include "tests/platform/picture_fixtures.h"
#include "support/scripted_dialogs.h"
#include "translations/failure_texts.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <cerrno>

#include <set>

using translations::Language;

namespace {

class StartupFill : public qztest::BankWindowTest {};

TEST_F(StartupFill, FirstStartFillsTheBanksWithExamplesWrittenOnce)
{
    TForm1* form = build();
    for (const char* name :
         {"Tissu/tissu1.BMP", "Tissu/tissu12.BMP", "canvas/canvas1.BMP", "canvas/canvas8.BMP",
          "Mannequins/Homme_101.BMP", "Mannequins/Homme_102.BMP", "Mannequins/Femme_201.BMP",
          "Mannequins/Femme_202.BMP", "Mannequins/Enfant_301.BMP", "accessoires/Bottes/bottes1_201.BMP",
          "accessoires/Chapeaux/chapeau_10.BMP", "accessoires/Sacs/sac1_203.BMP", "accessoires/Boutons/Boutons1_0.bmp",
          "Formes/Objet1.JPG", "Formes/Objet6.JPG"})
        EXPECT_TRUE(QFileInfo(dataFile(QString::fromLatin1(name))).isFile()) << name;

    // Mannequins: a front-view figure of the page's size.
    const QImage man(dataFile(QStringLiteral("Mannequins/Homme_101.BMP")));
    EXPECT_EQ(man.size(), QSize(827, 1170));

    // The fabric pane: 12 fabrics, "13", the first pattern tiled in the preview.
    EXPECT_EQ(Banks.FabricCount, 12);
    EXPECT_EQ(form->Label15->text(), QStringLiteral("13"));
    EXPECT_EQ(form->ListBox1->count(), 12);
    const QString first = form->ListBox1->item(0)->text();
    const QImage fabric(dataFile(QStringLiteral("Tissu/") + first));
    ASSERT_FALSE(fabric.isNull());
    EXPECT_EQ(differingFromPattern(form->Image3->Picture().image(), fabric, QRect(10, 10, 120, 90)), 0);

    // The other panes.
    EXPECT_EQ(form->ListBox7->count(), 6);     // shape objects
    EXPECT_EQ(Banks.MannequinCount, 5);
    EXPECT_EQ(Banks.MannequinKindCounts[0], 2);
    EXPECT_EQ(Banks.MannequinKindCounts[1], 2);
    EXPECT_EQ(Banks.MannequinKindCounts[2], 1);
    EXPECT_EQ(form->ListBox8->count(), 8);     // canvases
    EXPECT_EQ(form->Label65->text(), QStringLiteral("1"));

    // A removed example stays removed at the next start.
    ASSERT_TRUE(QFile::remove(dataFile(QStringLiteral("Tissu/tissu3.BMP"))));
    form = build();
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Tissu/tissu3.BMP"))));
    EXPECT_EQ(Banks.FabricCount, 11);
    EXPECT_EQ(form->Label15->text(), QStringLiteral("12"));
}

// The fill of a first start on a disk that fills up on the way (room for
// the fabrics, the canvases and one mannequin): the banks whose examples
// could not all be written keep none of them, and one box names those
// banks and why.
TEST_F(StartupFill, AFirstStartOnAFullDiskNamesTheExamplesItCouldNotCopy)
{
    constexpr int Fabrics = 12, Canvases = 8;
    const QString root = prepareDataRoot();
    Banks = BanksState{};
    Shell = ShellState{};
    SetSlot(Shell.DataRootPath, root.chopped(1));
    Shell.DataRootCreated = true;   // this start made the data root
    std::unique_ptr<TForm1> window(new TForm1);
    TForm1* form = window.get();
    form->CreateStartPictures();
    form->ConnectBanks();
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    platform::setWriteFault(platform::WriteFault::ShortWrite, Fabrics + Canvases + 1);
    form->FillBanksAtStartUp();
    platform::setWriteFault(platform::WriteFault::None);

    ASSERT_EQ(boxes.count(), 1u);
    const platform::MessageBoxRequest& box = boxes.last();
    EXPECT_EQ(box.title, QStringLiteral("Message de Couturaline"));
    const QStringList lines = box.text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << box.text.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("Les images d'exemple de ces banques n'ont pas pu être")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("- Mannequins (5 images) : ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("- Accessoires (12 images) : ")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("- Objets (6 images) : ")));
    EXPECT_TRUE(lines[4].startsWith(QString::fromUtf8("- Leçons de dessin (3 images) : ")));
    for (const QString& line : lines.mid(1))
        EXPECT_TRUE(line.endsWith(QStringLiteral("plus de place sur le disque"))) << line.toStdString();

    // The banks before the disk filled are whole; the others hold nothing,
    // not even a part of a file.
    const auto files = [&](const char* folder) {
        return QDir(dataFile(QString::fromLatin1(folder))).entryList(QDir::Files | QDir::Hidden);
    };
    EXPECT_EQ(files("Tissu").size(), Fabrics);
    EXPECT_EQ(files("canvas").size(), Canvases);
    EXPECT_TRUE(files("Mannequins").isEmpty()) << files("Mannequins").join(u' ').toStdString();
    EXPECT_TRUE(files("Formes").isEmpty());
    EXPECT_TRUE(files("masques").isEmpty());
    QDirIterator accessories(dataFile(QStringLiteral("accessoires")), QDir::Files | QDir::Hidden,
                             QDirIterator::Subdirectories);
    EXPECT_FALSE(accessories.hasNext()) << accessories.next().toStdString();
    EXPECT_EQ(form->ListBox1->count(), Fabrics);
    EXPECT_EQ(Banks.MannequinCount, 0);
    EXPECT_EQ(form->ListBox7->count(), 0);
}

// The box in each interface language, the reason in it too.
TEST_F(StartupFill, TheMissingExamplesAreToldInTheInterfaceLanguage)
{
    const QList<StarterBankFailure> failed = {
        {"banks.starter.mannequins", 5,
         platform::FileFailure::system(ENOSPC, platform::FileAction::Write,
                                       QStringLiteral("/home/anne/Couturaline/Mannequins/Homme_101.BMP"))}};
    const char* const expected[] = {
        "Les images d'exemple de ces banques n'ont pas pu être copiées :\n\n- Mannequins (5 images) : "
        "Impossible d'écrire \"Homme_101.BMP\" : plus de place sur le disque",
        "The example pictures of these banks could not be copied:\n\n- Mannequins (5 pictures) : "
        "Cannot write \"Homme_101.BMP\": No space left on device",
        "Le immagini di esempio di queste banche non hanno potuto essere copiate:\n\n- Manichini (5 immagini) : "
        "Impossibile scrivere \"Homme_101.BMP\": spazio esaurito sul disco",
        "Die Beispielbilder dieser Banken konnten nicht kopiert werden:\n\n- Schneiderpuppen (5 Bilder) : "
        "\"Homme_101.BMP\" kann nicht geschrieben werden: kein Speicherplatz mehr auf dem Gerät",
        "Las imágenes de ejemplo de estos bancos no se pudieron copiar:\n\n- Maniquíes (5 imágenes) : "
        "No se puede escribir \"Homme_101.BMP\": no queda espacio en el dispositivo",
    };
    const char* const titles[] = {"Message de Couturaline", "Message of Couturaline", "Messaggio di Couturaline",
                                  "Mitteilung von Couturaline", "Mensaje de Couturaline"};
    for (const Language language : translations::Languages) {
        const StarterFailureBox box = StarterCopyFailureBox(failed, language);
        EXPECT_EQ(box.text, QString::fromUtf8(expected[translations::LanguageIndex(language)])) << language;
        EXPECT_EQ(box.title, QString::fromUtf8(titles[translations::LanguageIndex(language)])) << language;
    }
}

TEST_F(StartupFill, LargeBanksAreCutWithOneFrenchBoxEach)
{
    prepareDataRoot();
    numbered(QStringLiteral("Tissu"), 600, QStringLiteral("f%1.bmp"));
    numbered(QStringLiteral("Formes"), 498, QStringLiteral("o%1.jpg"));
    numbered(QStringLiteral("scrapbooking"), 499, QStringLiteral("s%1.jpg"));
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK).answer(IDOK);
    TForm1* form = buildWith(boxes);

    ASSERT_EQ(boxes.count(), 2u);
    for (const auto& box : boxes.boxes())
        EXPECT_EQ(box.title, QStringLiteral("Information"));
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("500")));
    EXPECT_TRUE(boxes.boxes()[1].text.contains(QStringLiteral("498")));

    EXPECT_EQ(form->ListBox1->count(), 499);
    EXPECT_EQ(form->Label15->text(), QStringLiteral("500"));
    EXPECT_EQ(Banks.FabricNames.text(599), QStringLiteral("f0599.bmp"));   // the table keeps every name
    EXPECT_EQ(form->ListBox7->count(), 498);
    EXPECT_EQ(form->ListBox70->count(), 499);
    // No example is written into a data root that exists already.
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Tissu/tissu1.BMP"))));
}

TEST_F(StartupFill, RescanAfterTheExamplesCleanerListsTheBanksAgain)
{
    TForm1* form = build();
    ASSERT_TRUE(QFile::remove(dataFile(QStringLiteral("Tissu/tissu12.BMP"))));
    ASSERT_TRUE(QFile::remove(dataFile(QStringLiteral("canvas/canvas8.BMP"))));
    qztest::ScriptedDialogs dialogs;
    dialogs.modal(mrOk);
    form->Nettoyer1->trigger();
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(dialogs.modals()[0].className, QStringLiteral("TForm11"));
    EXPECT_EQ(form->ListBox1->count(), 11);
    EXPECT_EQ(form->Label15->text(), QStringLiteral("12"));
    EXPECT_EQ(form->ListBox8->count(), 7);
    EXPECT_EQ(form->Label22->text(), QStringLiteral("5"));
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QString())).absolutePath());
}

// The bank panes stay unbuilt through the start's fill and show, once
// built, what they would have shown had they been built before it.
TEST_F(StartupFill, BankPanesBuiltAfterTheFillShowItsListings)
{
    const QString root = prepareDataRoot();
    picture(QStringLiteral("Tissu/a.bmp"), 16, 16, qRgb(200, 0, 0));
    picture(QStringLiteral("Tissu/b.bmp"), 16, 16, qRgb(0, 200, 0));
    picture(QStringLiteral("accessoires/Boutons/bouton1.bmp"), 40, 30, qRgb(0, 0, 200));
    picture(QStringLiteral("Formes/objet1.jpg"), 30, 20, qRgb(250, 250, 0));
    picture(QStringLiteral("Formes/objet2.jpg"), 30, 20, qRgb(0, 0, 0));
    picture(QStringLiteral("Mannequins/Homme_101.bmp"), 10, 10, qRgb(0, 0, 0));
    Banks = BanksState{};
    Shell = ShellState{};
    SetSlot(Shell.DataRootPath, root.chopped(1));
    std::unique_ptr<TForm1> form(new TForm1);
    form->CreateStartPictures();
    form->ConnectBanks();
    form->FillBanksAtStartUp();
    using FormId = TForm1::FormId;
    EXPECT_TRUE(qztest::formsWaiting(
        *form, {FormId::sPanel23, FormId::sPanel22, FormId::sPanel26, FormId::sPanel10, FormId::PageControl3}));

    // Fabrics: the list, its count plus one, the first fabric's pattern in
    // the preview and on the first "Mémo Tissue" button.
    EXPECT_EQ(form->Label15->text(), QStringLiteral("3"));
    ASSERT_EQ(form->ListBox1->count(), 2);
    EXPECT_EQ(form->ListBox1->currentRow(), 0);
    EXPECT_EQ(form->Label14->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Image3->Picture().image().pixel(40, 40) & 0xFFFFFF, 0xC80000u);
    EXPECT_EQ(SlotText(Banks.FabricSlotNames[0]), QStringLiteral("a.bmp"));
    EXPECT_FALSE(form->SpeedButton52->icon().isNull());
    EXPECT_EQ(form->UpDown1->Max(), 500);
    // Accessories: the count and the first name; the list is left empty and
    // the first slot of the last-five window shows the accessory.
    EXPECT_EQ(form->Label16->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Label46->text(), QStringLiteral("bouton1"));
    EXPECT_EQ(form->ListBox2->count(), 0);
    EXPECT_FALSE(form->SpeedButton60->icon().isNull());
    // Shape objects: the list on its first name, the count, the first picture.
    ASSERT_EQ(form->ListBox7->count(), 2);
    EXPECT_EQ(form->ListBox7->currentRow(), 0);
    EXPECT_EQ(form->Label94->text(), QStringLiteral("[2]"));
    EXPECT_EQ(form->Image111254->Picture().Width(), 30);
    EXPECT_GT(qRed(form->Image111254->Picture().image().pixel(5, 5)), 230);   // the yellow object
    // Mannequins: the count on the new-project page.
    EXPECT_EQ(form->Label22->text(), QStringLiteral("1"));
}

} // namespace

namespace {

// A hostile picture first in a bank, which the start reads, is refused
// within 256 MB, named with the rest of what the start could not read, in
// one box; the start goes on.
TEST_F(StartupFill, AHostileFirstPictureOfABankIsRefusedAndNamedAtStart)
{
    prepareDataRoot();
    QDir().mkpath(dataFile(QStringLiteral("Formes")));
    const QString first = dataFile(QStringLiteral("Formes/a_bombe.jpg"));
    ASSERT_TRUE(qztest::writeFile(first, qztest::pictures::rle8Bomb(8192)));
    platform::FileFailure refusal;
    platform::loadPicture(first, &refusal);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    TForm1* form = nullptr;
    const qztest::WorkCost cost = qztest::measureRead([&] { form = buildWith(boxes); });
    EXPECT_LT(cost.peakGrowthBytes, qint64(256) << 20);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(translations::Failure(refusal))) << boxes.last().text.toStdString();
    EXPECT_EQ(form->ListBox7->count(), 1);
}

} // namespace
