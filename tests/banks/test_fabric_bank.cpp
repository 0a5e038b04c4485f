// The fabric bank: the pattern that a pick builds, the ten "Mémo Tissue"
// buttons, browsing, and the fabric chooser's answer.

#include "banks/bank_window_fixture.h"

#include "canvas/tool_codes.h"
#include "outside/choosers.h"
#include "platform/dialogs.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "support/hostile_pictures.h"
#include "support/scripted_dialogs.h"
#include "translations/failure_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using translations::Language;

namespace {

// Fixture over BankWindowTest; its helpers pick a fabric the way a user would and read the
// ten-button ring back as names, so tests compare plain string lists.
class FabricBank : public qztest::BankWindowTest {
protected:
    // Browses to fabric p (0-based) and picks it.
    void pick(TForm1* form, int p)
    {
        // The position must be set before UpDown1Click, which browses to it; the press and release
        // on Image3 that follow are what pick the fabric shown.
        form->UpDown1->setPosition(p);
        form->UpDown1Click();
        form->Image3MouseDown(Qt::LeftButton, {}, 10, 10);
        form->Image3MouseUp(Qt::LeftButton, {}, 10, 10);
    }
    // The fabrics behind the ten "Mémo Tissue" buttons.
    static QStringList slotFabrics()
    {
        QStringList all;
        for (int k = 0; k < FabricSlotCount; ++k)
            all << SlotText(Banks.FabricSlotNames[k]);
        return all;
    }
};

TEST_F(FabricBank, PickBuildsTheEightByEightPatternAndArmsTheFill)
{
    TForm1* form = build();
    // Position 4 is the fifth list entry; build() lists twelve fabrics, as the next test asserts.
    pick(form, 4);
    const QString name = form->ListBox1->item(4)->text();
    EXPECT_EQ(SlotText(Banks.CurrentFabricName), name);
    EXPECT_EQ(Canvas.ToolCode, tool::FabricFill);
    EXPECT_EQ(Canvas.CurrentCursorId, 15);
    EXPECT_FALSE(form->CheckBox7->isChecked());
    // The pick leaves the fabric folder current.
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QStringLiteral("Tissu"))).absolutePath());

    // prov.bmp must equal the 8x8 top-left corner of the picked fabric; both sides go through
    // RGB32 so a difference in stored pixel format alone cannot fail the check.
    const QImage fabric(dataFile(QStringLiteral("Tissu/") + name));
    const QImage prov(dataFile(QStringLiteral("Tissu/prov.bmp")));
    ASSERT_EQ(prov.size(), QSize(8, 8));
    EXPECT_EQ(prov.convertToFormat(QImage::Format_RGB32), fabric.copy(0, 0, 8, 8).convertToFormat(QImage::Format_RGB32));
    ASSERT_TRUE(form->FabricBrush.Bitmap());
    EXPECT_EQ(form->FabricBrush.Bitmap()->image().convertToFormat(QImage::Format_RGB32),
              prov.convertToFormat(QImage::Format_RGB32));
}

TEST_F(FabricBank, ElevenPicksFillTheButtonsInTurnAndARepeatPushesNothing)
{
    TForm1* form = build();
    // Indexes 0 to 11 are valid for the picks below, two more than the ten buttons, so the ring
    // must wrap.
    ASSERT_EQ(Banks.FabricCount, 12);
    const QString first = form->ListBox1->item(0)->text();
    EXPECT_EQ(SlotText(Banks.FabricSlotNames[0]), first);

    // The first fabric is in the ring already.
    pick(form, 0);
    // Fabric 0 already sits in slot 0, so the pick adds nothing; the counter of 1 is the next slot
    // to be written.
    EXPECT_EQ(Banks.FabricSlotCounter, 1);

    // Picks 1 to 9 fill slots 1 to 9 and the counter wraps to 0; pick 10 lands in slot 0 and pick
    // 11 in slot 1, giving 10, 11, 2 ... 9, the list built below.
    for (int p = 1; p <= 11; ++p)
        pick(form, p);
    QStringList expected;
    expected << form->ListBox1->item(10)->text() << form->ListBox1->item(11)->text();
    for (int p = 2; p <= 9; ++p)
        expected << form->ListBox1->item(p)->text();
    EXPECT_EQ(slotFabrics(), expected);

    const QStringList before = slotFabrics();
    const int counter = Banks.FabricSlotCounter;
    // Fabric 11 is already in slot 1, so a repeat leaves names and counter as they were while
    // still arming the fill.
    pick(form, 11);
    EXPECT_EQ(slotFabrics(), before);
    EXPECT_EQ(Banks.FabricSlotCounter, counter);
    EXPECT_EQ(Canvas.ToolCode, tool::FabricFill);

    // A button takes its fabric back without touching the rings.
    Canvas.ToolCode = tool::Pencil;
    // After the wrap slot 2 still holds fabric 2, so the tile must be the top-left 8x8 of the
    // third entry; unlike a pick, the button leaves the data root current.
    form->SpeedButton54->Click();   // slot 2
    EXPECT_EQ(Canvas.ToolCode, tool::FabricFill);
    const QImage prov(dataFile(QStringLiteral("Tissu/prov.bmp")));
    const QImage third(dataFile(QStringLiteral("Tissu/") + form->ListBox1->item(2)->text()));
    EXPECT_EQ(prov.convertToFormat(QImage::Format_RGB32), third.copy(0, 0, 8, 8).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(slotFabrics(), before);
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QString())).absolutePath());
}

TEST_F(FabricBank, EmptyBankMessageAndEmptyButtonsDoNothing)
{
    // start() rather than build(): the window opens over a bank with no fabric.
    prepareDataRoot();
    TForm1* form = start();
    const char* expected[] = {"Aucun Tissu disponible dans \n votre banque personnelle !\n",
                              "No Fabric available in\n your bank personal !\n",
                              " Nessuno Tessuto disponibile in \n  vostra banca personale! \n ",
                              "Kein Stoff verfügbar in \n  Ihre Bank persönlich! \n ",
                              "Ningún Tejido disponible en \n  su banco personal! \n "};
    for (const Language language : translations::Languages) {
        setInterfaceLanguage(language);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        Canvas.ToolCode = tool::Pencil;
        // Over an empty bank a press shows exactly one box per language and leaves the tool at the
        // pencil.
        form->Image3MouseDown(Qt::LeftButton, {}, 3, 3);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(expected[translations::LanguageIndex(language)]));
        EXPECT_EQ(Canvas.ToolCode, tool::Pencil);
    }
    form->SpeedButton57->Click();
    EXPECT_EQ(Canvas.ToolCode, tool::Pencil);
    EXPECT_EQ(form->Label15->text(), QStringLiteral("1"));
}

TEST_F(FabricBank, BrowsingToTheCountKeepsTheLastFabric)
{
    TForm1* form = build();
    // Position 12 is one past the last index. Label14 reads 13, yet the current file stays the
    // first fabric, since there is none to load.
    form->UpDown1->setPosition(12);
    form->UpDown1Click();
    EXPECT_EQ(form->Label14->text(), QStringLiteral("13"));
    EXPECT_EQ(Banks.CurrentFabricFile, form->ListBox1->item(0)->text());   // selection kept
    // Stepping to 11 and back to 12 shows that going past the end keeps the last fabric reached,
    // index 11.
    form->UpDown1->setPosition(11);
    form->UpDown1Click();
    form->UpDown1->setPosition(12);
    form->UpDown1Click();
    EXPECT_EQ(Banks.CurrentFabricFile, form->ListBox1->item(11)->text());
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QString())).absolutePath());
}

TEST_F(FabricBank, ChooserAnswersPositionAndName)
{
    TForm1* form = build();
    const QString shownBefore = form->Label14->text();
    {
        // Cancel: code 0; the bank is listed again and nothing else changes.
        qztest::ScriptedDialogs dialogs;
        dialogs.modal(mrCancel);
        // The twelfth file is deleted before the chooser opens; the cancel lists the folder again,
        // so ListBox1 drops to 11 entries while Label15 still reads 12 and no row is selected.
        ASSERT_TRUE(QFile::remove(dataFile(QStringLiteral("Tissu/tissu12.BMP"))));
        form->SpeedButton30->Click();
        ASSERT_EQ(dialogs.modals().size(), 1u);
        EXPECT_EQ(dialogs.modals()[0].objectName, QStringLiteral("Donetissu"));
        EXPECT_EQ(form->ListBox1->count(), 11);
        EXPECT_EQ(form->Label15->text(), QStringLiteral("12"));
        EXPECT_EQ(form->Label14->text(), shownBefore);
        EXPECT_EQ(form->ListBox1->currentRow(), -1);
    }
    {
        // The fourth fabric: position 3, shown as "3".
        qztest::ScriptedDialogs dialogs;
        // The scripted modal selects row 3 of the chooser's "fabrics" list and accepts, as a user
        // choosing the fourth fabric would.
        dialogs.modal([](QWidget& window) {
            window.findChild<QListWidget*>(QStringLiteral("fabrics"))->setCurrentRow(3);
            return int(mrOk);
        });
        form->SpeedButton30->Click();
        EXPECT_EQ(form->UpDown1->Position(), 3);
        EXPECT_EQ(form->Label14->text(), QStringLiteral("3"));
        EXPECT_EQ(form->ListBox1->currentRow(), 3);
        EXPECT_EQ(Banks.CurrentFabricFile, form->ListBox1->item(3)->text());
        EXPECT_EQ(SlotText(Banks.CurrentFabricName), form->ListBox1->item(3)->text());
        EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QString())).absolutePath());
        // The preview shows the chosen fabric tiled, not the first one.
        const QImage fabric(dataFile(QStringLiteral("Tissu/") + form->ListBox1->item(3)->text()));
        // Counts pixels in the 138x118 rectangle at (2, 2) of the preview that differ from the
        // fabric laid edge to edge; 0 means the preview is the chosen fabric tiled.
        EXPECT_EQ(differingFromPattern(form->Image3->Picture().image(), fabric, QRect(2, 2, 138, 118)), 0);
    }
}

TEST_F(FabricBank, ChooserCoreImportsANewFabricAndWritesItsFields)
{
    prepareDataRoot();
    const QString tissu = dataFile(QStringLiteral("Tissu"));
    // Three colours, so one pixel read tells which file it came from: tissu1 red, b green, the
    // 20x20 photo blue.
    picture(QStringLiteral("Tissu/tissu1.bmp"), 8, 8, 0xFF0000);
    picture(QStringLiteral("Tissu/b.bmp"), 8, 8, 0x00FF00);
    const QImage photo = picture(QStringLiteral("photo.jpg"), 20, 20, 0x0000FF);

    ChooserExchangeRecord record{};
    // The record's item path picks the fabric selected on opening; the list is sorted, so b.bmp is
    // row 0.
    SetSlot(record.ChooserItemPath, "b.bmp");
    outside::FabricChooser chooser(tissu, record);
    EXPECT_EQ(chooser.fabrics(), QStringList({"b.bmp", "tissu1.bmp"}));
    EXPECT_EQ(chooser.current(), 0);

    // tissu1.bmp is taken, so the import is written as tissu2.bmp and becomes current.
    ASSERT_TRUE(chooser.importPicture(dataFile(QStringLiteral("photo.jpg"))));
    EXPECT_EQ(QImage(dataFile(QStringLiteral("Tissu/tissu1.bmp"))).pixel(0, 0) & 0xFFFFFF, 0xFF0000u);   // kept
    ASSERT_TRUE(QFileInfo(dataFile(QStringLiteral("Tissu/tissu2.bmp"))).isFile());
    EXPECT_EQ(chooser.fabrics()[chooser.current()], QStringLiteral("tissu2.bmp"));

    // accept answers code 2 with the current name; cancel answers code 0 with the name the record
    // came in with, even after an import.
    const ChooserExchangeRecord ok = chooser.accept();
    EXPECT_EQ(ok.ChooserCode, 2);
    EXPECT_EQ(SlotText(ok.ChooserItemPath), QStringLiteral("tissu2.bmp"));
    const ChooserExchangeRecord cancel = chooser.cancel();
    EXPECT_EQ(cancel.ChooserCode, 0);
    EXPECT_EQ(SlotText(cancel.ChooserItemPath), QStringLiteral("b.bmp"));
    EXPECT_FALSE(chooser.importPicture(dataFile(QStringLiteral("missing.jpg"))));
}

} // namespace

TEST_F(FabricBank, ANewPageAfterAFabricFillIsWhite)
{
    TForm1* form = build();
    pick(form, 4);
    form->FabricFillPress(20, 20);
    form->FabricFillRelease();
    // Counts pure-white pixels, alpha masked off, in the 64x64 top-left corner of the page; 4096
    // means untouched.
    auto whitePixels = [&] {
        const QImage page = form->Image1->Picture().image();
        int white = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                white += (page.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        return white;
    };
    ASSERT_LT(whitePixels(), 64 * 64);   // the fill laid the fabric down
    // Both flags are cleared so the new-page command runs with no change pending.
    Projects.ProjectModified = false;
    Canvas.DrawingEdited = false;
    form->SpeedButton23Click();
    EXPECT_EQ(whitePixels(), 64 * 64);
}

namespace {

// A fabric that is a hostile picture is refused within 1 s and 256 MB and
// named with its cause; its pattern is white.
TEST_F(FabricBank, AHostileFabricIsRefusedCheaplyAndNamed)
{
    TForm1* form = build();
    // Pictures the platform opens are skipped; each other one is written into the fabric folder as
    // tissu_ plus its name.
    for (const qztest::HostilePicture& picture : qztest::hostilePictures()) {
        if (picture.verdict == qztest::PictureVerdict::Opens)
            continue;
        SCOPED_TRACE(picture.what);
        const QString name = QStringLiteral("tissu_%1").arg(QLatin1String(picture.name));
        const QString path = dataFile(QStringLiteral("Tissu/") + name);
        ASSERT_TRUE(picture.put(path));
        // The loader is called first only to learn which failure it reports; the box must contain
        // that failure's translated text.
        platform::FileFailure refusal;
        platform::loadPicture(path, &refusal);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        // The pattern build, with the tile always saved, must stay within this picture's time and
        // memory limits.
        qztest::expectReadCheap(
            qztest::measureRead([&] { form->BuildFabricPattern(name, TForm1::ProvSave::Always); }), picture);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(translations::Failure(refusal))) << boxes.last().text.toStdString();
        EXPECT_EQ(form->FabricPatternImage->Picture().image().pixel(3, 3), qRgb(255, 255, 255));
        QFile::remove(path);
    }
}

} // namespace
