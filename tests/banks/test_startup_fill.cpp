// The banks at start-up: the example pictures of a first start, the panes
// they fill, and the caps of banks larger than the panes.

#include "banks/bank_window_fixture.h"

#include "platform/dialogs.h"
#include "platform/timage.h"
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

} // namespace
