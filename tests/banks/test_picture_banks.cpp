// The banks of whole pictures on the main window: shape objects, scrapbook
// templates and models (store, list, page, recall, delete, reorder).

#include "banks/bank_state.h"
#include "banks/bank_window_fixture.h"

#include "canvas/tool_codes.h"
#include "memos/memo_state.h"
#include "platform/application.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <functional>

namespace {

using qztest::ScriptedBoxes;
using translations::Language;

// Fixture for the object, scrapbook and model banks; markZone prepares a marquee to store, items
// reads a list back as names.
class PictureBanks : public qztest::BankWindowTest {
protected:
    TForm1* startEmpty()
    {
        prepareDataRoot();
        return start();
    }
    // The rectangle (10, 10)-(50, 40) of the drawing marked in red.
    void markZone(TForm1* form)
    {
        // The drawing without the marquee's frame is the clean copy.
        for (TImage* image : std::initializer_list<TImage*>{form->Image1, form->CleanCopyImage}) {
            // CleanCopyImage may be null, so it is skipped then.
            if (!image)
                continue;
            image->Canvas().Brush.SetColor(clRed);
            image->Canvas().FillRect(Rect(10, 10, 50, 40));
        }
        // The marquee runs from (10, 10) to (50, 40), so a store cuts a 40x30 picture, all red.
        Canvas.MarqueeShown = true;
        Canvas.ShapeAnchor = {10, 10};
        Canvas.LastPointX = 50;
        Canvas.LastPointY = 40;
    }
    QStringList items(QListWidget* list)
    {
        QStringList all;
        for (int k = 0; k < list->count(); ++k)
            all << list->item(k)->text();
        return all;
    }
    // Thresholds, not an exact colour: the stores write JPEG, whose loss shifts pure red slightly.
    static bool reddish(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }
};

TEST_F(PictureBanks, ObjectStoreRefreshAndDelete)
{
    TForm1* form = startEmpty();
    markZone(form);
    // Stores the marquee as Objet1.JPG at 40x30, counts and selects it, enables the delete button
    // and clears marquee and tool.
    form->SpeedButton71Click();
    const QImage stored(dataFile(QStringLiteral("Formes/Objet1.JPG")));
    ASSERT_EQ(stored.size(), QSize(40, 30));
    EXPECT_TRUE(reddish(stored.pixel(20, 15)));
    EXPECT_EQ(form->Label94->text(), QStringLiteral("[1]"));
    EXPECT_EQ(form->ListBox7->currentRow(), 0);
    EXPECT_EQ(Banks.SelectedItemFile, dataFile(QStringLiteral("Formes/Objet1.JPG")));
    EXPECT_TRUE(form->SpeedButton143->isEnabled());
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_EQ(Canvas.ToolCode, tool::None);

    // A file put there by hand appears on refresh; the count label stays.
    picture(QStringLiteral("Formes/Objet7.jpg"), 10, 10, qRgb(0, 0, 250));
    form->SpeedButton80Click();
    EXPECT_EQ(items(form->ListBox7), (QStringList{"Objet1.JPG", "Objet7.jpg"}));
    EXPECT_EQ(form->Label94->text(), QStringLiteral("[1]"));

    // Paging past the end keeps the item, the next step starts again.
    form->ListBox7->setCurrentRow(0);
    // With two objects: position 1 selects row 1, position 2 is past the end and keeps row 1,
    // position 3 starts again at row 0.
    form->UpDown3->setPosition(1);
    form->UpDown3Click();
    EXPECT_EQ(form->ListBox7->currentRow(), 1);
    form->UpDown3->setPosition(2);
    form->UpDown3Click();
    EXPECT_EQ(form->ListBox7->currentRow(), 1);
    form->UpDown3->setPosition(3);
    form->UpDown3Click();
    EXPECT_EQ(form->ListBox7->currentRow(), 0);

    // Row 1 is Objet7.jpg; yes deletes it, the box title is its full path and the delete button is
    // disabled afterwards.
    form->ListBox7->setCurrentRow(1);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->SpeedButton143Click();
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Etes vous sûre de vouloir Détruire cet Objet?\n"));
        EXPECT_EQ(boxes.last().title, dataFile(QStringLiteral("Formes/Objet7.jpg")));
    }
    EXPECT_FALSE(form->SpeedButton143->isEnabled());
    // The only object left goes too: [0] and a white preview.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        // The other delete button removes the last object: empty list, [0], a white centre in the
        // preview and an empty folder.
        form->SpeedButton740Click();
    }
    EXPECT_EQ(form->ListBox7->count(), 0);
    EXPECT_EQ(form->Label94->text(), QStringLiteral("[0]"));
    const QImage preview = form->Image111254->Picture().image();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview.pixel(preview.width() / 2, preview.height() / 2), qRgb(255, 255, 255));
    EXPECT_TRUE(QDir(dataFile(QStringLiteral("Formes"))).entryList(QDir::Files).isEmpty());
}

TEST_F(PictureBanks, PressOnAnEmptyObjectListTellsInTheInterfaceLanguage)
{
    TForm1* form = startEmpty();
    // Both arrays are indexed by LanguageIndex, so their order must follow it.
    const char* const titles[] = {" Message de Couturaline ", " Message of Couturaline ",
                                  " Messaggio di Couturaline ", " Mitteilung von Couturaline ",
                                  " mensaje de Couturaline "};
    const char* const starts[] = {"Aucun Objet", "No Object", " Nessuno Oggetto", "Kein Gegenstand", "Ningún Objeto"};
    for (const Language language : translations::Languages) {
        setInterfaceLanguage(language);
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        Canvas.ToolCode = tool::None;
        // Each press on the empty preview shows one box and leaves the tool at None.
        form->Image111254MouseDown(Qt::LeftButton, {}, 3, 3);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(titles[translations::LanguageIndex(language)]));
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(starts[translations::LanguageIndex(language)])));
        EXPECT_EQ(Canvas.ToolCode, tool::None);
    }
}

TEST_F(PictureBanks, TheTwoObjectDeletesAskInTheirOwnWords)
{
    prepareDataRoot();
    picture(QStringLiteral("Formes/Objet1.JPG"), 8, 8, qRgb(0, 0, 200));
    TForm1* form = start();
    form->ListBox7->setCurrentRow(0);
    struct Case {
        Language language;
        bool second;
        const char* text;
    };
    // The two delete buttons ask in different words; No keeps the object, as the checks after the
    // loop confirm.
    const Case cases[] = {
        {Language::English, false, "Are you sure to want to Destroy this Object? \n "},
        {Language::English, true, "Are you sure to want to Destroy this Objet? \n "},
        {Language::German, false, "Ist Sie sicher, diesen Gegenstand zerstören zu wollen? \n "},
        {Language::German, true, "Ist Sie sicher, dieses Objekt zerstören zu wollen? \n "},
    };
    for (const Case& c : cases) {
        setInterfaceLanguage(c.language);
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        c.second ? form->SpeedButton143Click() : form->SpeedButton740Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("Formes/Objet1.JPG"))));
    EXPECT_EQ(form->ListBox7->count(), 1);
}

TEST_F(PictureBanks, ObjectPressAndReleaseHandTheObjectToThePlacement)
{
    prepareDataRoot();
    picture(QStringLiteral("Formes/Objet1.JPG"), 20, 20, qRgb(250, 0, 0));
    TForm1* form = start();
    ASSERT_EQ(form->ListBox7->count(), 1);
    form->ListBox7->setCurrentRow(0);
    const QPoint rest = form->Image111254->pos();
    // The press shifts the preview by (2, 2), puts the object in the floating image and arms the
    // floating placement.
    form->Image111254MouseDown(Qt::LeftButton, {}, 3, 3);
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);
    EXPECT_EQ(form->Image111254->pos(), rest + QPoint(2, 2));
    EXPECT_TRUE(reddish(Shell.FloatingImage->Picture().image().pixel(5, 5)));
    // The release puts the preview back and passes to placing the pasted picture on a transparent
    // selection image.
    form->Image111254MouseUp(Qt::LeftButton, {}, 3, 3);
    EXPECT_EQ(form->Image111254->pos(), rest);
    // The paste takes the copied picture for the mouse to place.
    EXPECT_EQ(Canvas.ToolCode, tool::PlacePastedPicture);
    EXPECT_TRUE(form->SelectionImage->Transparent());
}

TEST_F(PictureBanks, DropsReorderTheObjectListOrInsertAnotherListsItem)
{
    prepareDataRoot();
    for (int k = 1; k <= 3; ++k)
        picture(QStringLiteral("Formes/Objet%1.JPG").arg(k), 8, 8, qRgb(0, 0, 200));
    TForm1* form = start();
    ASSERT_EQ(items(form->ListBox7), (QStringList{"Objet1.JPG", "Objet2.JPG", "Objet3.JPG"}));
    // A drag from the model list is accepted over the object list, one from Image4 is not.
    EXPECT_TRUE(form->ListBox7DragOver(form->ListBox9));
    EXPECT_FALSE(form->ListBox7DragOver(form->Image4));
    // Below the last item: to the end.
    form->DragStartIndex = 0;
    form->ListBox7DragDrop(form->ListBox7, -1);
    EXPECT_EQ(items(form->ListBox7), (QStringList{"Objet2.JPG", "Objet3.JPG", "Objet1.JPG"}));
    form->DragStartIndex = 2;
    form->ListBox7DragDrop(form->ListBox7, 0);
    EXPECT_EQ(items(form->ListBox7), (QStringList{"Objet1.JPG", "Objet2.JPG", "Objet3.JPG"}));

    // A model's name dragged in is inserted, and selecting it loads nothing.
    form->ListBox9->addItem(QStringLiteral("Model1.JPG"));
    form->ListBox9->setCurrentRow(0);
    form->ListBox7DragDrop(form->ListBox9, 1);
    EXPECT_EQ(form->ListBox7->item(1)->text(), QStringLiteral("Model1.JPG"));
    form->ListBox7->setCurrentRow(1);
    form->ListBox7Click();
    EXPECT_TRUE(form->TransferSourceImage->Picture().Empty());
    EXPECT_EQ(QDir(dataFile(QStringLiteral("Formes"))).entryList(QDir::Files).size(), 3);
}

TEST_F(PictureBanks, ScrapbookStoreRecallAndDelete)
{
    TForm1* form = startEmpty();
    form->Image1->Canvas().Brush.SetColor(clRed);
    form->Image1->Canvas().FillRect(Rect(0, 0, 30, 30));
    const QSize page = form->Image1->Picture().image().size();
    // The whole page is stored, at the page's own size.
    form->SpeedButton123Click();
    const QImage stored(dataFile(QStringLiteral("scrapbooking/scrapbooking1.JPG")));
    ASSERT_EQ(stored.size(), page);
    EXPECT_EQ(form->Label173->text(), QStringLiteral("[1]"));
    EXPECT_EQ(form->ListBox70->currentRow(), 0);
    EXPECT_TRUE(form->SpeedButton122->isEnabled());

    // A template from a larger page: Image1 takes its size, the page size
    // stays, nothing is marked modified.
    picture(QStringLiteral("scrapbooking/scrapbooking2.JPG"), page.width() + 100, page.height() + 50,
            qRgb(0, 0, 250));
    form->SpeedButton80Click();   // the object refresh does not list templates
    form->ListBox70->addItem(QStringLiteral("scrapbooking2.JPG"));
    form->ListBox70->setCurrentRow(1);
    const int width = Canvas.DrawingWidth, height = Canvas.DrawingHeight;
    Projects.ProjectModified = false;
    const QPoint rest = form->Image_ceapbooking->pos();
    // Recalling row 1 gives Image1 and its picture the template's size while the Canvas drawing
    // size stays, nothing is marked modified and the scrapbooking folder becomes current.
    form->ListBox70DblClick();
    EXPECT_EQ(form->Image1->Picture().image().size(), QSize(page.width() + 100, page.height() + 50));
    EXPECT_EQ(form->Image1->size(), QSize(page.width() + 100, page.height() + 50));
    EXPECT_EQ(Canvas.DrawingWidth, width);
    EXPECT_EQ(Canvas.DrawingHeight, height);
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QStringLiteral("scrapbooking"))).absolutePath());
    // The press does the same.
    form->ListBox70->setCurrentRow(0);
    // A press recalls the selected template the same way, the page-size one here, shifting the
    // preview by (2, 2) until the release.
    form->Image_ceapbookingMouseDown(Qt::LeftButton, {}, 2, 2);
    EXPECT_EQ(form->Image1->Picture().image().size(), page);
    EXPECT_EQ(form->Image_ceapbooking->pos(), rest + QPoint(2, 2));
    form->Image_ceapbookingMouseUp(Qt::LeftButton, {}, 2, 2);
    EXPECT_EQ(form->Image_ceapbooking->pos(), rest);

    // The enlarged panel toggles.
    form->SpeedButton1530Click();
    EXPECT_FALSE(form->sPanel37->isHidden());
    EXPECT_EQ(form->sPanel37->geometry(), QRect(336, 24, 529, 697));
    form->SpeedButton1530Click();
    EXPECT_TRUE(form->sPanel37->isHidden());

    // Row 0 deleted twice empties the list; [0] and a disabled delete button follow.
    for (int k = 0; k < 2; ++k) {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->ListBox70->setCurrentRow(0);
        form->SpeedButton122Click();
    }
    EXPECT_EQ(form->ListBox70->count(), 0);
    EXPECT_EQ(form->Label173->text(), QStringLiteral("[0]"));
    EXPECT_FALSE(form->SpeedButton122->isEnabled());
}

TEST_F(PictureBanks, ModelStoreIsRefusedForAnEmptyProject)
{
    TForm1* form = startEmpty();
    ASSERT_LE(form->CheckListBox6->count(), 1);
    // An unmodified project is the case the model store refuses.
    Projects.ProjectModified = false;
    for (const Language language : {Language::French, Language::English}) {
        setInterfaceLanguage(language);
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->SpeedButton161Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Information"));
        // Line breaks, never "  N" or "  n".
        EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("  N")));
        EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("  n")));
    }
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Models/Model1.JPG"))));

    // With a change pending, sSpeedButton114 stores Model1.JPG, counts and selects it.
    Projects.ProjectModified = true;
    form->sSpeedButton114->Click();
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("Models/Model1.JPG"))));
    EXPECT_EQ(form->Label95->text(), QStringLiteral("[1]"));
    EXPECT_EQ(form->ListBox9->currentRow(), 0);
}

TEST_F(PictureBanks, ModelRecallAfterTheSaveQuestionAndItsCancel)
{
    prepareDataRoot();
    picture(QStringLiteral("Models/Model1.JPG"), 827, 1170, qRgb(0, 0, 250));
    TForm1* form = start();
    // Opens the models panel at (220, 182), 183x435, with the one model selected.
    form->SpeedButton743Click();
    EXPECT_FALSE(form->sPanel9->isHidden());
    EXPECT_EQ(form->sPanel9->geometry(), QRect(220, 182, 183, 435));
    ASSERT_EQ(form->ListBox9->currentRow(), 0);
    EXPECT_EQ(form->Label95->text(), QStringLiteral("[1]"));

    // Cancel at the save question: nothing loaded, the panel stays.
    const QImage before = form->Image1->Picture().image();
    // Modified and named, so the recall asks to save first; Cancel aborts with EAbort and loads
    // nothing.
    Projects.ProjectModified = true;
    Projects.ProjectFile = QStringLiteral("robe.jpg");   // a named project gets the question
    {
        ScriptedBoxes boxes;
        boxes.answer(IDCANCEL);
        EXPECT_THROW(form->sSpeedButton14Click(), platform::EAbort);
    }
    EXPECT_EQ(form->Image1->Picture().image(), before);
    EXPECT_FALSE(form->sPanel9->isHidden());

    const int width = Canvas.DrawingWidth, height = Canvas.DrawingHeight;
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        // No loads the model into Image1 and the mannequin layer at 827x1170; the Canvas drawing
        // size stays, the page counts as modified and both panels close.
        form->sSpeedButton14Click();
    }
    EXPECT_EQ(form->Image1->Picture().image().size(), QSize(827, 1170));
    EXPECT_EQ(form->Image_mannnequin->Picture().image().size(), QSize(827, 1170));
    EXPECT_EQ(form->Image1->size(), QSize(827, 1170));
    EXPECT_EQ(Canvas.DrawingWidth, width);
    EXPECT_EQ(Canvas.DrawingHeight, height);
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_TRUE(form->sPanel9->isHidden());
    EXPECT_TRUE(form->sPanel37->isHidden());
}

// A recalled model is the page the designer starts from: an undo before
// any stroke keeps it, and the undo of a stroke comes back to it.
TEST_F(PictureBanks, NoUndoGoesBackPastARecalledModel)
{
    prepareDataRoot();
    picture(QStringLiteral("Models/Model1.JPG"), 827, 1170, qRgb(0, 0, 250));
    TForm1* form = start();
    form->show();
    form->SpeedButton743Click();
    form->sSpeedButton14Click();
    // qRgb(0, 0, 250) reads back as 0x0000FA.
    ASSERT_EQ(form->Image1->Picture().image().pixel(300, 300) & 0xFFFFFF, 0x0000FAu);
    ASSERT_TRUE(Projects.ProjectModified);
    // An undo with no stroke since the recall leaves the model's blue in place.
    form->SpeedButton18Click();
    EXPECT_EQ(form->Image1->Picture().image().pixel(300, 300) & 0xFFFFFF, 0x0000FAu);
}

TEST_F(PictureBanks, ModelPanelEnlargesPagesDeletesAndReorders)
{
    prepareDataRoot();
    picture(QStringLiteral("Models/Model1.JPG"), 40, 40, qRgb(0, 0, 250));
    picture(QStringLiteral("Models/Model2.JPG"), 40, 40, qRgb(0, 250, 0));
    TForm1* form = start();
    form->SpeedButton743Click();
    ASSERT_EQ(form->ListBox9->count(), 2);
    // The preview stands large above the list, at their places on the panel.
    EXPECT_EQ(form->Image90->geometry(), QRect(19, 33, 142, 173));
    EXPECT_EQ(form->ListBox9->geometry(), QRect(16, 240, 153, 121));

    // sPanel37 opens at (536, 24); a press and release on Image901 hides it and leaves the models
    // panel open.
    form->SpeedButton746Click();
    EXPECT_FALSE(form->sPanel37->isHidden());
    EXPECT_EQ(form->sPanel37->geometry(), QRect(536, 24, 529, 697));
    // A click on the enlarged picture closes it, the models panel stays.
    form->Image901MouseDown(Qt::LeftButton, {}, 5, 5);
    form->Image901MouseUp(Qt::LeftButton, {}, 5, 5);
    EXPECT_TRUE(form->sPanel37->isHidden());
    EXPECT_FALSE(form->sPanel9->isHidden());

    // Paging as for objects; after the step to row 1 the enlarged picture shows the preview's
    // colour.
    form->UpDown5->setPosition(1);
    form->UpDown5Click();
    EXPECT_EQ(form->ListBox9->currentRow(), 1);
    EXPECT_EQ(form->Image901->Picture().image().pixel(5, 5) & 0xFFFFFF, form->Image90->Picture().image().pixel(5, 5) & 0xFFFFFF);
    form->UpDown5->setPosition(2);
    form->UpDown5Click();
    EXPECT_EQ(form->ListBox9->currentRow(), 1);
    form->UpDown5->setPosition(3);
    form->UpDown5Click();
    EXPECT_EQ(form->ListBox9->currentRow(), 0);

    form->DragStartIndex = 0;
    form->ListBox9DragDrop(form->ListBox9, -1);
    EXPECT_EQ(items(form->ListBox9), (QStringList{"Model2.JPG", "Model1.JPG"}));

    // Both models deleted through row 0; the list empties and reads [0].
    for (int k = 0; k < 2; ++k) {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->ListBox9->setCurrentRow(0);
        form->SpeedButton745Click();
    }
    EXPECT_EQ(form->ListBox9->count(), 0);
    EXPECT_EQ(form->Label95->text(), QStringLiteral("[0]"));
    // The refresh timers then disable the recall, paging and the preview.
    form->Timer2Timer();
    EXPECT_FALSE(form->sSpeedButton14->isEnabled());
    EXPECT_FALSE(form->UpDown5->isEnabled());
    EXPECT_FALSE(form->Image90->isEnabled());

    // A click on the panel's background closes it.
    form->sPanel9MouseDown(Qt::LeftButton, 3, 3);
    form->sPanel9MouseUp(Qt::LeftButton, 3, 3);
    EXPECT_TRUE(form->sPanel9->isHidden());
}

} // namespace

// A store that cannot be written (a full disk) says so, with the reason, in
// the interface language, and leaves the bank as the user had it: no file
// (not even a part of one), the same names in the table, the same list,
// selection and preview.
TEST_F(PictureBanks, AFailedStoreSaysWhyAndKeepsTheBankAsItWas)
{
    prepareDataRoot();
    // Two 20x20 files per bank, so each starts with two entries and a preview.
    for (const char* folder : {"Formes/Objet", "scrapbooking/scrapbooking", "Models/Model"}) {
        picture(QString::fromLatin1(folder) + QStringLiteral("1.JPG"), 20, 20, qRgb(0, 0, 250));
        picture(QString::fromLatin1(folder) + QStringLiteral("2.JPG"), 20, 20, qRgb(0, 250, 0));
    }
    TForm1* form = start();
    // Opening the models panel lists ListBox9 and loads its preview.
    form->SpeedButton743Click();   // the models panel, listed
    // One store: folder, list, preview, name table and count, the handler that stores, the
    // language and three expected parts of the box.
    struct Case {
        const char* folder;
        QListWidget* list;
        TImage* preview;
        const NameTable* names;
        const int32_t* count;
        void (TForm1::*store)();
        Language language;
        const char* lead;
        const char* title;
        const char* reason;   // the write path's, in the language too
    };
    const Case cases[] = {
        {"Formes", form->ListBox7, form->Image111254, &Banks.JpegNames, &Banks.JpegCount, &TForm1::SpeedButton71Click,
         Language::French, "L'objet n'a pas pu être enregistré", "Message de Couturaline", "plus de place sur le disque"},
        {"scrapbooking", form->ListBox70, form->Image_ceapbooking, &Banks.ScrapbookNames, &Banks.ScrapbookCount,
         &TForm1::SpeedButton123Click, Language::English, "The scrapbooking model could not be stored", "Message of Couturaline",
         "No space left on device"},
        {"Models", form->ListBox9, form->Image90, &Banks.ModelNames, &Banks.ModelCount, &TForm1::SpeedButton161Click,
         Language::German, "Das Modell konnte nicht", "Mitteilung von Couturaline", "kein Speicherplatz mehr auf dem Gerät"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = dataFile(QString::fromLatin1(c.folder));
        // Hidden files included, so a leftover partial or temporary file would show.
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(filesBefore.size(), 2);
        ASSERT_EQ(c.list->count(), 2);
        c.list->setCurrentRow(0);
        const QImage previewBefore = c.preview->Picture().image();
        ASSERT_FALSE(previewBefore.isNull());
        const QStringList namesBefore = items(c.list);

        markZone(form);
        // Set for every case, since the model store refuses an unmodified project.
        Projects.ProjectModified = true;   // a model is stored from a project being made
        setInterfaceLanguage(c.language);
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        // The short write covers only the store; cleared at once so the checks and the next case
        // read the disk normally.
        platform::setWriteFault(platform::WriteFault::ShortWrite);
        std::invoke(c.store, form);
        platform::setWriteFault(platform::WriteFault::None);

        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.lead))) << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(c.reason))) << boxes.last().text.toStdString();
        // After the failure the folder, the table's first count names, the list, selection and
        // preview are all as before.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), filesBefore);
        EXPECT_EQ(c.names->texts(*c.count), namesBefore);
        EXPECT_EQ(items(c.list), namesBefore);
        EXPECT_EQ(c.list->currentRow(), 0);
        EXPECT_EQ(c.preview->Picture().image(), previewBefore);
    }
}
