// The banks at start-up: the example pictures of a first start, the panes
// they fill, and the caps of banks larger than the panes.

#include "banks/bank_window_fixture.h"

#include "platform/dialogs.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/Qz6.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <set>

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
    EXPECT_EQ(form->SpeedButton52->toolTip(), QStringLiteral("a.bmp"));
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
