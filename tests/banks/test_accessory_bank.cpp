// The accessory bank and the last-five window on the main window: opening a
// type, the mannequin filter, applying accessories into the five slots,
// the slot buttons, the window's drag, storing and deleting, the chooser.

#include "banks/bank_state.h"
#include "banks/bank_window_fixture.h"

#include "canvas/tool_codes.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "support/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>

#include <cstring>

namespace {

using qztest::ScriptedBoxes;

class AccessoryBank : public qztest::BankWindowTest {
protected:
    // n accessories "a<k>.bmp" in Boutons, each of its own colour, and the
    // window started over them with the French interface.
    TForm1* startWithButtons(int n, const QString& suffix = {})
    {
        prepareDataRoot();
        for (int k = 0; k < n; ++k)
            picture(QStringLiteral("accessoires/Boutons/a%1%2.bmp").arg(k).arg(suffix), 30, 20, colourOf(k));
        return startUnfiltered();
    }
    // The window started with the mannequin filter off.
    TForm1* startUnfiltered()
    {
        TForm1* form = start();
        const QSignalBlocker quiet(form->CheckBox3);
        form->CheckBox3->setChecked(false);
        return form;
    }
    static QRgb colourOf(int k) { return qRgb(10 + 20 * k, 200 - 15 * k, 40 + k); }
    // The drawing's rectangle between `anchor` and `release` painted in
    // `colour` and marked as the zone to store.
    void markZone(TForm1* form, QPoint anchor, QPoint release, TColor colour)
    {
        form->Image1->Canvas().Brush.SetColor(colour);
        form->Image1->Canvas().FillRect(Rect(std::min(anchor.x(), release.x()), std::min(anchor.y(), release.y()),
                                             std::max(anchor.x(), release.x()), std::max(anchor.y(), release.y())));
        Canvas.ShapeAnchor = {anchor.x(), anchor.y()};
        Canvas.LastPointX = release.x();
        Canvas.LastPointY = release.y();
    }
    void openType(TForm1* form, int type = 0)
    {
        form->ListBox5->setCurrentRow(type);
        form->ListBox5Click();
    }
    // Selects accessory `row` and applies it (press and release).
    void apply(TForm1* form, int row)
    {
        form->ListBox2->setCurrentRow(row);
        form->ListBox2Click();
        form->Image4MouseDown(Qt::LeftButton, {}, 5, 5);
        form->Image4MouseUp(Qt::LeftButton, {}, 5, 5);
    }
    // The pictures of the five slots, by a pixel of each.
    static QList<QRgb> slotPictures(TForm1* form)
    {
        QList<QRgb> pixels;
        for (int slot = 1; slot <= 5; ++slot)
            pixels << form->AccessorySlotImages[slot]->Picture().image().pixel(3, 3);
        return pixels;
    }
};

TEST_F(AccessoryBank, SixAccessoriesFillTheSlotsInTurnAndARepeatChangesNothing)
{
    TForm1* form = startWithButtons(8);
    openType(form);
    ASSERT_EQ(form->ListBox2->count(), 8);
    EXPECT_EQ(form->Label16->text(), QStringLiteral("8"));
    EXPECT_EQ(Banks.LastAccessorySlot, 1);
    EXPECT_EQ(Banks.RecentAccessoryIndex, 1);
    EXPECT_STREQ(Banks.RecentAccessoryNames[0], "a0.bmp");

    const int slotOrder[] = {2, 3, 4, 5, 1, 2};
    const int ring[] = {2, 3, 4, 0, 1, 2};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        apply(form, k + 1);
        EXPECT_EQ(Banks.LastAccessorySlot, slotOrder[k]);
        EXPECT_EQ(Banks.RecentAccessoryIndex, ring[k]);
        const QString name = QStringLiteral("a%1.bmp").arg(k + 1);
        // The button says what it does, not which file it holds.
        EXPECT_FALSE(form->AccessorySlotButton(slotOrder[k])->toolTip().contains(name));
        // The slot holds the accessory written as temp.bmp.
        const QImage temp(dataFile(QStringLiteral("accessoires/Boutons/temp.bmp")));
        ASSERT_EQ(temp.size(), QSize(30, 20));
        EXPECT_EQ(temp.pixel(3, 3), colourOf(k + 1));
        EXPECT_EQ(form->AccessorySlotImages[slotOrder[k]]->Picture().image().pixel(3, 3), colourOf(k + 1));
    }
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QString())).absolutePath());

    // All five slots full: the accessory applied last again changes nothing,
    // but it is still the floating picture and temp.bmp.
    const QList<QRgb> pictures = slotPictures(form);
    QFile::remove(dataFile(QStringLiteral("accessoires/Boutons/temp.bmp")));
    apply(form, 6);
    EXPECT_EQ(Banks.LastAccessorySlot, 2);
    EXPECT_EQ(Banks.RecentAccessoryIndex, 2);
    EXPECT_EQ(slotPictures(form), pictures);
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("accessoires/Boutons/temp.bmp"))));
    EXPECT_EQ(Shell.FloatingImage->Picture().image().pixel(3, 3), colourOf(6));
    // The repeated press leaves the type folder current.
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QStringLiteral("accessoires/Boutons"))).absolutePath());
}

TEST_F(AccessoryBank, PressMakesTheFloatingPictureAndReleaseStartsThePlacement)
{
    TForm1* form = startWithButtons(3);
    openType(form);
    form->ListBox2->setCurrentRow(2);
    form->ListBox2Click();
    EXPECT_EQ(form->Label46->text(), QStringLiteral("a2"));
    EXPECT_EQ(form->UpDown2->Position(), 2);

    const QPoint rest = form->Image4->pos();
    form->Image4MouseDown(Qt::LeftButton, {}, 5, 5);
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);
    EXPECT_EQ(Canvas.CurrentCursorId, -21);
    EXPECT_EQ(form->Image4->pos(), rest + QPoint(2, 2));
    EXPECT_EQ(SlotText(Banks.CurrentAccessoryName), QStringLiteral("a2.bmp"));
    EXPECT_EQ(Canvas.WorkCopyDestRect, Rect(0, 0, 540, 430));
    ASSERT_EQ(form->FormCanvas().pixel(264 + 3, 20 + 3), QColor(colourOf(2)).rgba());

    form->Image4MouseUp(Qt::LeftButton, {}, 5, 5);
    EXPECT_EQ(form->Image4->pos(), rest);
    // The mark on the window goes when the placement starts.
    EXPECT_EQ(qAlpha(form->FormCanvas().pixel(264 + 3, 20 + 3)), 0);
    // The paste takes the copied picture for the mouse to place.
    EXPECT_EQ(Canvas.ToolCode, tool::PlacePastedPicture);
    EXPECT_EQ(platform::clipboardBitmap().pixel(3, 3), colourOf(2));

    // With nothing selected the press does nothing; the release still hands
    // over whatever the floating picture holds.
    form->ListBox2->setCurrentRow(-1);
    Canvas.ToolCode = tool::None;
    form->Image4MouseDown(Qt::LeftButton, {}, 5, 5);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
}

TEST_F(AccessoryBank, FilterListsTheMannequinsAccessoriesAndPagesWithinThem)
{
    prepareDataRoot();
    for (const char* name : {"bottes1_201.BMP", "bottes2_0.bmp", "bottes3_201.bmp", "bottes4_305.bmp"})
        picture(QStringLiteral("accessoires/Bottes/") + QLatin1String(name), 8, 8, qRgb(1, 2, 3));
    TForm1* form = startUnfiltered();
    {
        const QSignalBlocker quiet(form->CheckBox3);
        form->CheckBox3->setChecked(true);
    }
    // No mannequin: nothing listed, "0", the preview cleared.
    Canvas.ProjectMannequinNumber = 0;
    openType(form, 1);
    EXPECT_EQ(form->ListBox2->count(), 0);
    EXPECT_EQ(form->Label16->text(), QStringLiteral("0"));
    // Unchecked: every accessory of the type.
    form->CheckBox3->setChecked(false);
    EXPECT_EQ(form->ListBox2->count(), 4);

    Canvas.ProjectMannequinNumber = 201;
    form->CheckBox3->setChecked(true);
    ASSERT_EQ(form->ListBox2->count(), 2);
    EXPECT_EQ(form->ListBox2->item(0)->text(), QStringLiteral("bottes1_201.BMP"));
    EXPECT_EQ(Banks.SelectedItemFile, QStringLiteral("bottes1_201.BMP"));
    EXPECT_EQ(form->Label16->text(), QStringLiteral("2"));

    const auto page = [&](int position) {
        form->UpDown2->setPosition(position);
        form->UpDown2Click();
        return form->ListBox2->currentRow();
    };
    EXPECT_EQ(page(1), 1);
    EXPECT_EQ(Banks.SelectedItemFile, QStringLiteral("bottes3_201.bmp"));
    EXPECT_EQ(page(2), 1);   // one step past the end keeps the item
    EXPECT_EQ(page(3), 0);   // the next starts again
    EXPECT_EQ(form->UpDown2->Position(), 0);
}

TEST_F(AccessoryBank, SixPaneOpeningsMoveTheSlotCounterRoundOnce)
{
    TForm1* form = startWithButtons(2, QStringLiteral("_201"));
    Canvas.ProjectMannequinNumber = 201;
    EXPECT_EQ(Banks.LastAccessorySlot, 0);
    EXPECT_EQ(Banks.RecentAccessoryIndex, 1);   // seeded by the start-up listing
    std::vector<int> counters;
    for (int k = 0; k < 6; ++k) {
        form->sSpeedButton48Click();
        counters.push_back(Banks.LastAccessorySlot);
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 1}));
    EXPECT_TRUE(form->CheckBox3->isChecked());
    // The next accessory goes to the slot after the counter.
    apply(form, 1);
    EXPECT_EQ(Banks.LastAccessorySlot, 2);
}

TEST_F(AccessoryBank, SlotButtonsActOnlyOnceASlotWasUsedAndPlaceBlankSlots)
{
    prepareDataRoot();
    TForm1* form = startUnfiltered();
    ASSERT_EQ(Banks.LastAccessorySlot, 0);
    Canvas.ToolCode = tool::None;
    form->SpeedButton73->Click();
    EXPECT_EQ(Canvas.ToolCode, tool::None);

    picture(QStringLiteral("accessoires/Boutons/a.bmp"), 30, 20, qRgb(200, 0, 0));
    openType(form);
    ASSERT_EQ(Banks.LastAccessorySlot, 1);
    for (TSpeedButton* button : {form->SpeedButton73, form->SpeedButton61, form->SpeedButton62, form->SpeedButton63}) {
        Canvas.ToolCode = tool::None;
        button->Click();
        EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);
        const QImage floating = Shell.FloatingImage->Picture().image();
        EXPECT_EQ(floating.size(), QSize(65, 50));
        EXPECT_EQ(floating.pixel(30, 30), qRgb(255, 255, 255));
    }
    form->SpeedButton60->Click();
    EXPECT_EQ(Shell.FloatingImage->Picture().image().pixel(3, 3), qRgb(200, 0, 0));
    EXPECT_EQ(form->Image1->Picture().image().pixel(3, 3), qRgb(200, 0, 0));
    EXPECT_EQ(Canvas.CurrentCursorId, -21);
}

TEST_F(AccessoryBank, WindowOpensClosesAndKeepsItsPlaceOverARestart)
{
    prepareDataRoot();
    TForm1* form = startUnfiltered();
    form->show();
    form->Fentredesdernieresaccessoires1->trigger();
    EXPECT_TRUE(form->sPanel10->isVisible());
    // Whole in the drawing area, beside the page, not over it.
    EXPECT_EQ(form->sPanel10->size(), QSize(110, 362));
    EXPECT_TRUE(qztest::besideThePage(form, form->sPanel10));
    // Each slot button holds its slot's whole 65 x 50 thumbnail.
    for (TSpeedButton* slot :
         {form->SpeedButton60, form->SpeedButton73, form->SpeedButton61, form->SpeedButton62, form->SpeedButton63})
        EXPECT_TRUE(slot->rect().contains(QRect(0, 0, 65, 50))) << slot->objectName().toStdString();
    form->SpeedButton580->Click();
    EXPECT_FALSE(form->sPanel10->isVisible());

    // "X" hides it without touching the tool.
    form->SpeedButton580Click();
    Canvas.ToolCode = tool::PlaceFloatingPicture;
    form->SpeedButton572->Click();
    EXPECT_FALSE(form->sPanel10->isVisible());
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);

    // A click closes it and ends the tool.
    form->SpeedButton580Click();
    form->sPanel10MouseDown(Qt::LeftButton, 10, 10);
    form->sPanel10MouseUp(Qt::LeftButton, 10, 10);
    EXPECT_FALSE(form->sPanel10->isVisible());
    EXPECT_EQ(Canvas.ToolCode, tool::None);

    // A drag only moves it, and the place in the drawing area survives a
    // restart.
    form->SpeedButton580Click();
    const QPoint dragged = form->sPanel10->pos() + QPoint(30, 20);
    form->sPanel10MouseDown(Qt::LeftButton, 10, 10);
    form->sPanel10MouseMove(Qt::LeftButton, 40, 30);
    form->sPanel10MouseUp(Qt::LeftButton, 40, 30);
    EXPECT_TRUE(form->sPanel10->isVisible());
    EXPECT_EQ(form->sPanel10->pos(), dragged);
    const auto inDrawingArea = [](TForm1* window) {
        return window->ScrollBox5->widget()->mapFromGlobal(window->sPanel10->mapToGlobal(QPoint(0, 0)));
    };
    const QPoint place = inDrawingArea(form);
    EXPECT_TRUE(form->close());
    form = start();
    EXPECT_FALSE(form->sPanel10->isHidden());
    EXPECT_EQ(inDrawingArea(form), place);
}

TEST_F(AccessoryBank, StoringAZoneNumbersItAfterTheCountAndSwitchesTheFilterOn)
{
    prepareDataRoot();
    for (const char* name : {"Boutons1_0.bmp", "Boutons2_0.bmp", "Boutons4_0.bmp"})
        picture(QStringLiteral("accessoires/Boutons/") + QLatin1String(name), 8, 8, qRgb(1, 2, 3));
    TForm1* form = startUnfiltered();
    openType(form);
    // A zone drawn from its bottom-right corner.
    markZone(form, {50, 40}, {10, 10}, clRed);
    Canvas.MannequinNumber = 0;
    form->SpeedButton57000Click();
    const QImage stored(dataFile(QStringLiteral("accessoires/Boutons/Boutons5_0.bmp")));
    ASSERT_EQ(stored.size(), QSize(40, 30));
    EXPECT_EQ(stored.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_TRUE(form->CheckBox3->isChecked());
    EXPECT_EQ(Canvas.ToolCode, tool::None);

    // An empty zone stores nothing.
    Canvas.ShapeAnchor = {10, 10};
    form->SpeedButton57000Click();
    EXPECT_EQ(QDir(dataFile(QStringLiteral("accessoires/Boutons"))).entryList(QDir::Files).size(), 4);

    // Without a type: the message, nothing stored.
    form->ListBox5->setCurrentRow(-1);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SpeedButton57000Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline "));
}

TEST_F(AccessoryBank, StoreSelectsTheLastItemOfTheRefilledList)
{
    prepareDataRoot();
    for (const char* name : {"Boutons1_0.bmp", "Boutons2_0.bmp"})
        picture(QStringLiteral("accessoires/Boutons/") + QLatin1String(name), 8, 8, qRgb(1, 2, 3));
    TForm1* form = startUnfiltered();
    openType(form);
    markZone(form, {0, 0}, {20, 20}, clBlue);
    Canvas.ProjectMannequinNumber = 0;
    // The filter refresh after the store lists nothing without a mannequin:
    // the list before it ended on the new accessory.
    {
        const QSignalBlocker quiet(form->CheckBox3);
        form->CheckBox3->setChecked(false);
    }
    form->SpeedButton57000Click();
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("accessoires/Boutons/Boutons3_0.bmp"))));
    EXPECT_EQ(Banks.SelectedItemFile, QStringLiteral("Boutons3_0.bmp"));
}

// A zone that cannot be written (a full disk) is told, with the reason, in
// the interface language; the type folder, its names, the list, its
// selection, the filter and the preview stay as the user had them.
TEST_F(AccessoryBank, AFailedStoreSaysWhyAndKeepsThePaneAsItWas)
{
    TForm1* form = startWithButtons(2);
    openType(form);
    ASSERT_EQ(form->ListBox2->count(), 2);
    form->ListBox2->setCurrentRow(0);
    form->ListBox2Click();
    const QString folder = dataFile(QStringLiteral("accessoires/Boutons"));
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QStringList names = Banks.AccessoryNames.texts(Banks.AccessoryCount);
    const QImage preview = form->Image4->Picture().image();
    markZone(form, {10, 10}, {50, 40}, clRed);

    setInterfaceLanguage(translations::Language::Spanish);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    platform::setWriteFault(platform::WriteFault::ShortWrite);
    form->SpeedButton57000Click();
    platform::setWriteFault(platform::WriteFault::None);

    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Mensaje de Couturaline"));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("El accesorio no se pudo guardar")))
        << boxes.last().text.toStdString();
    // The write path's reason, in the language too.
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("no queda espacio en el dispositivo")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(Banks.AccessoryNames.texts(Banks.AccessoryCount), names);
    EXPECT_EQ(form->ListBox2->count(), 2);
    EXPECT_EQ(form->ListBox2->currentRow(), 0);
    EXPECT_FALSE(form->CheckBox3->isChecked());
    EXPECT_EQ(form->Image4->Picture().image(), preview);
}

TEST_F(AccessoryBank, DeletingTheLastAccessoryLeavesAnEmptyListAndZero)
{
    TForm1* form = startWithButtons(1);
    openType(form);
    ASSERT_EQ(form->ListBox2->count(), 1);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        form->Tosuppress1->trigger();
        EXPECT_EQ(boxes.last().title, QStringLiteral("a0.bmp"));
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Etes vous sûre de vouloir Détruire cet accessoire ?\n"));
    }
    EXPECT_EQ(form->ListBox2->count(), 1);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->Tosuppress1Click();
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("accessoires/Boutons/a0.bmp"))));
    EXPECT_EQ(form->ListBox2->count(), 0);
    EXPECT_EQ(form->ListBox2->currentRow(), -1);
    EXPECT_EQ(form->Label16->text(), QStringLiteral("0"));
}

TEST_F(AccessoryBank, SixHundredAccessoriesGiveOneBoxAnd499Names)
{
    prepareDataRoot();
    numbered(QStringLiteral("accessoires/Chapeaux"), 600, QStringLiteral("h%1.bmp"));
    setInterfaceLanguage(translations::Language::French);
    ScriptedBoxes startBoxes;
    startBoxes.allowUnused();
    startBoxes.answer(IDOK);
    TForm1* form = buildWith(startBoxes);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    openType(form, 4);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Information"));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("La banque d'accessoires")));
    EXPECT_EQ(form->ListBox2->count(), 499);
    EXPECT_EQ(form->Label16->text(), QStringLiteral("499"));
}

TEST_F(AccessoryBank, ChooserCancelledChangesNothingAndAChoiceOpensItsType)
{
    prepareDataRoot();
    for (int k = 0; k < 3; ++k)
        picture(QStringLiteral("accessoires/Chapeaux/c%1.bmp").arg(k), 8, 8, qRgb(9, 9, k));
    picture(QStringLiteral("accessoires/Boutons/b.bmp"), 8, 8, qRgb(9, 9, 9));
    TForm1* form = startUnfiltered();
    openType(form);
    const QStringList before = {form->ListBox2->item(0)->text()};

    qztest::ScriptedDialogs dialogs;
    dialogs.modal(mrCancel);
    form->SpeedButton5Click();
    EXPECT_EQ(form->ListBox2->count(), 1);
    EXPECT_EQ(form->ListBox2->item(0)->text(), before.first());
    EXPECT_EQ(form->ListBox5->currentRow(), 0);

    dialogs.modal([](QWidget& window) {
        window.findChild<QComboBox*>(QStringLiteral("types"))->setCurrentIndex(4);
        window.findChild<QListWidget*>(QStringLiteral("accessories"))->setCurrentRow(2);
        return int(mrOk);
    });
    form->SpeedButton5Click();
    EXPECT_EQ(form->ListBox5->currentRow(), 4);
    EXPECT_EQ(Banks.AccessoryFolder, QStringLiteral("Chapeaux"));
    EXPECT_EQ(form->ListBox2->currentRow(), 2);
    EXPECT_EQ(Banks.SelectedItemFile, QStringLiteral("c2.bmp"));
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QString())).absolutePath());
}

} // namespace
