// The mannequin bank: the underlay of a drawing's mannequin, a mannequin
// opened for modification and saved back, and the import through the
// mannequin chooser.

#include "banks/bank_window_fixture.h"

#include "banks/bank_state.h"
#include "banks/mannequin_bank.h"
#include "canvas/tool_codes.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "projects/project_state.h"
#include "support/scripted_dialogs.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

namespace {

// Fixture whose helpers start the window over three mannequins, open one for modification through
// the menu and mark a change on it.
class MannequinBank : public qztest::BankWindowTest {
protected:
    TForm1* startWithMannequins()
    {
        prepareDataRoot();
        // Each has its own size and colour, so a pixel and a size tell which file a load took.
        picture(QStringLiteral("Mannequins/Homme_150.bmp"), 100, 120, 0xFF0000);
        picture(QStringLiteral("Mannequins/Femme_250.bmp"), 110, 130, 0x00FF00);
        picture(QStringLiteral("Mannequins/Enfant_350.bmp"), 90, 100, 0x0000FF);
        return start();
    }
    static QRgb at(TImage* image, int x, int y) { return image->Picture().image().pixel(x, y) & 0xFFFFFF; }
    // The window started over the bank, the mannequin `name` opened for
    // modification through the menu.
    TForm1* startModifying(const QString& name)
    {
        TForm1* form = startWithMannequins();
        // The queued file answers the open dialog the menu action shows; the script lives until
        // after the trigger has used it.
        qztest::ScriptedDialogs dialogs;
        dialogs.file(dataFile(QStringLiteral("Mannequins/") + name));
        form->Modificationdunmannequin1->trigger();
        return form;
    }
    // A change drawn on the opened mannequin.
    static void drawOn(TForm1* form, TColor colour)
    {
        // The filled square covers (5, 5), where the tests read a saved file back to see whether
        // the change reached it.
        form->Image1->Canvas().Brush.SetColor(colour);
        form->Image1->Canvas().FillRect(Rect(0, 0, 20, 20));
        Projects.ProjectModified = true;
    }
};

TEST(MannequinRules, NumbersFileNamesAndPageKinds)
{
    // The number taken from a name: 150, 250 from robe_x250_3, and 95; robe_42, a name with no
    // underscore and one with no number give 0, and a folder in front changes nothing.
    EXPECT_EQ(MannequinNumberOfFileName("robe_150.jpg"), 150);
    EXPECT_EQ(MannequinNumberOfFileName("robe_x250_3.jpg"), 250);
    EXPECT_EQ(MannequinNumberOfFileName("robe_42.jpg"), 0);
    EXPECT_EQ(MannequinNumberOfFileName("robe150.jpg"), 0);
    EXPECT_EQ(MannequinNumberOfFileName("robe_95.jpg"), 95);
    EXPECT_EQ(MannequinNumberOfFileName("/home/jean_paul/Images/2026/robe_150.jpg"), 150);
    EXPECT_EQ(MannequinNumberOfFileName("/home/jean_paul/Images/2026/robe.jpg"), 0);
    // The prefix follows the number: 150 Homme, 299 Femme, 300 Enfant; 95 and 400 have no file
    // name.
    EXPECT_EQ(MannequinFileName(150), "Homme_150.bmp");
    EXPECT_EQ(MannequinFileName(299), "Femme_299.bmp");
    EXPECT_EQ(MannequinFileName(300), "Enfant_300.bmp");
    EXPECT_EQ(MannequinFileName(95), "");
    EXPECT_EQ(MannequinFileName(400), "");
    // Only 458x430 and 470x650 have their own kind; any other size is OtherSize.
    EXPECT_EQ(PageKindOfSize(458, 430), page_kind::Page458x430);
    EXPECT_EQ(PageKindOfSize(470, 650), page_kind::Mannequin470x650);
    EXPECT_EQ(PageKindOfSize(827, 1170), page_kind::OtherSize);
}

TEST_F(MannequinBank, UnderlayFollowsTheDrawingsMannequinNumber)
{
    TForm1* form = startWithMannequins();
    // One load: the file, the number then shown, the expected pixel colour, the expected size when
    // checked and whether SpeedButton120 is enabled.
    struct Case {
        const char* file;
        int shown;
        QRgb colour;   // 0: nothing loaded
        QSize size;
        bool enabled;
    };
    // 95 is shown but has no file name, so nothing loads and the layer keeps its picture; 42 and a
    // name without number give 0, a white layer and a disabled button.
    const Case cases[] = {
        {"robe_150.jpg", 150, 0xFF0000, {100, 120}, true},
        {"robe_250.jpg", 250, 0x00FF00, {110, 130}, true},
        {"robe_350.jpg", 350, 0x0000FF, {90, 100}, true},
        {"robe_95.jpg", 95, 0, {}, true},
        {"robe_42.jpg", 0, 0xFFFFFF, {}, false},
        {"robe.jpg", 0, 0xFFFFFF, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage before = form->Image_mannnequin->Picture().image();
        form->LoadMannequinUnderlay(QString::fromLatin1(c.file));
        EXPECT_EQ(form->ShownMannequinNumber, c.shown);
        EXPECT_EQ(form->SpeedButton120->isEnabled(), c.enabled);
        // The English bar's "Recall Mannequin" runs nothing: it stays greyed.
        EXPECT_FALSE(form->RecallMannequin1->isEnabled());
        if (c.colour == 0) {
            EXPECT_EQ(form->Image_mannnequin->Picture().image(), before);
        } else {
            EXPECT_EQ(at(form->Image_mannnequin, 5, 5), c.colour);
            EXPECT_EQ(at(form->MannequinUnderlayImage, 5, 5), c.colour);
        }
        // An empty QSize is invalid, so size is checked only for the three files that exist.
        if (c.size.isValid()) {
            EXPECT_EQ(form->Image_mannnequin->Picture().image().size(), c.size);
        }
    }

    // The thumbnails' work image, the layer untouched.
    form->LoadMannequinUnderlay(QStringLiteral("robe_150.jpg"));
    // The work image takes the green 250 while the layer keeps the red 150 loaded just before.
    form->LoadMannequinIntoWorkImage(QStringLiteral("robe_250.jpg"));
    EXPECT_EQ(at(form->MannequinWorkImage, 5, 5), 0x00FF00u);
    EXPECT_EQ(at(form->Image_mannnequin, 5, 5), 0xFF0000u);
    // The underlay load stays in the mannequin folder.
    EXPECT_EQ(QDir::currentPath(), QDir(dataFile(QStringLiteral("Mannequins"))).absolutePath());

    // Shown, then hidden over a white layer; the drawing stays transparent.
    form->LoadMannequinUnderlay(QStringLiteral("robe_150.jpg"));
    // The first click shows the underlay and the second hides it by painting the layer white;
    // Image1 stays transparent both times, so only the layer beneath changes.
    form->SpeedButton120->Click();
    EXPECT_TRUE(Projects.MannequinUnderlayShown);
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_EQ(at(form->Image_mannnequin, 5, 5), 0xFF0000u);
    form->SpeedButton120->Click();
    EXPECT_FALSE(Projects.MannequinUnderlayShown);
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_EQ(at(form->Image_mannnequin, 5, 5), 0xFFFFFFu);

    // A project opened with its mannequin shows the underlay: the first
    // press hides it.
    QImage drawing(100, 120, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    ASSERT_TRUE(drawing.save(form->YearFolderPath() + QStringLiteral("/robe_150.jpg")));
    Projects.ProjectFile = QStringLiteral("robe_150.jpg");
    form->OpenRecentProject();
    EXPECT_TRUE(Projects.MannequinUnderlayShown);
    EXPECT_EQ(at(form->Image_mannnequin, 5, 5), 0xFF0000u);
    form->SpeedButton120->Click();
    EXPECT_FALSE(Projects.MannequinUnderlayShown);
    EXPECT_EQ(at(form->Image_mannnequin, 5, 5), 0xFFFFFFu);
}

TEST_F(MannequinBank, ModificationSetsThePageKindAndTheSaveAsksYesNoCancel)
{
    TForm1* form = startWithMannequins();
    picture(QStringLiteral("Mannequins/Femme_201.bmp"), 470, 650, 0xC0C0C0);
    picture(QStringLiteral("Mannequins/Homme_102.bmp"), 458, 430, 0xC0C0C0);
    qztest::ScriptedDialogs dialogs;
    // Each trigger takes the file queued just before it; the filter is checked on the first.
    dialogs.file(dataFile(QStringLiteral("Mannequins/Homme_102.bmp")));
    form->Modificationdunmannequin1->trigger();
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(dialogs.files()[0].filter, QStringLiteral("Mannequins (*.bmp)|*.bmp"));
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::Page458x430);
    // Homme_150 is 100x120, a size with no kind of its own.
    dialogs.file(dataFile(QStringLiteral("Mannequins/Homme_150.bmp")));
    form->Modificationdunmannequin1->trigger();
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::OtherSize);
    dialogs.file(dataFile(QStringLiteral("Mannequins/Femme_201.bmp")));
    form->Modificationdunmannequin1->trigger();
    // The 470x650 figure sets that kind and the drawing size, enters edit mode 1, names itself in
    // Label100 and becomes the project file by full path.
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::Mannequin470x650);
    EXPECT_EQ(Canvas.DrawingWidth, 470);
    EXPECT_EQ(Canvas.DrawingHeight, 650);
    EXPECT_EQ(form->MannequinEditMode, 1);
    EXPECT_EQ(form->Label25->text(), QStringLiteral("Modification"));
    EXPECT_EQ(form->Label100->text(), QStringLiteral("Femme_201"));
    EXPECT_EQ(Projects.ProjectFile, dataFile(QStringLiteral("Mannequins/Femme_201.bmp")));

    // A change on the page.
    form->Image1->Canvas().Brush.SetColor(clRed);
    form->Image1->Canvas().FillRect(Rect(0, 0, 20, 20));
    const QString file = Projects.ProjectFile;
    {
        qztest::ScriptedBoxes boxes;
        // Cancel aborts the caller with EAbort and leaves edit mode 1; the question's title is the
        // file's path.
        boxes.answer(IDCANCEL);
        Projects.ProjectModified = true;
        EXPECT_THROW(form->SaveMannequinIfModified(), platform::EAbort);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, file);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Voulez vous enregistrer la modification faite sur ce mannequin ?"));
        EXPECT_EQ(form->MannequinEditMode, 1);
    }
    {
        qztest::ScriptedBoxes boxes;
        // ProjectModified is still true from the cancelled question. No clears it without writing:
        // the file keeps its grey and edit mode stays 1.
        boxes.answer(IDNO);
        form->SaveMannequinIfModified();
        EXPECT_FALSE(Projects.ProjectModified);
        EXPECT_EQ(form->MannequinEditMode, 1);
        EXPECT_EQ(QImage(file).pixel(5, 5) & 0xFFFFFF, 0xC0C0C0u);
    }
    {
        qztest::ScriptedBoxes boxes;
        // Yes writes the red change, ends edit mode and empties the project file; the language
        // switch checks the English question.
        boxes.answer(IDYES);
        Projects.ProjectModified = true;
        setInterfaceLanguage(translations::Language::English);
        form->SaveMannequinIfModified();
        EXPECT_EQ(boxes.last().text, QStringLiteral("Do you want to record the modification made on this model ?"));
        EXPECT_EQ(QImage(file).pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(form->MannequinEditMode, 0);
        EXPECT_TRUE(Projects.ProjectFile.isEmpty());
    }
}

TEST_F(MannequinBank, AFailedSaveOfAModifiedMannequinKeepsTheChangesAndSaysSo)
{
    TForm1* form = startModifying(QStringLiteral("Homme_150.bmp"));
    const QString file = Projects.ProjectFile;
    // Raw bytes, so any write, even a partial one, would show.
    const QByteArray before = qztest::readFile(file);
    drawOn(form, clBlue);
    const QImage changed = form->Image1->Picture().image();
    setInterfaceLanguage(translations::Language::English);

    qztest::ScriptedBoxes boxes;
    // Answers are taken in order: Yes to the save question, then OK to the failure box, hence two
    // boxes.
    boxes.answer(IDYES).answer(IDOK);
    // The flush fault is cleared right after the throw so the second save can reach the disk.
    platform::setWriteFault(platform::WriteFault::FlushFails);
    // The save command stops there, as a failed project save does.
    EXPECT_THROW(form->Sauver1Click(), platform::EAbort);
    platform::setWriteFault(platform::WriteFault::None);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("The mannequin could not be saved:")))
        << boxes.last().text.toStdString();
    // Nothing is lost: change pending, edit mode, project file, page and bytes on disk all as
    // before.
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_EQ(form->MannequinEditMode, 1);
    EXPECT_EQ(Projects.ProjectFile, file);
    EXPECT_EQ(form->Image1->Picture().image(), changed);
    EXPECT_EQ(qztest::readFile(file), before);

    // Saved once the disk takes it.
    qztest::ScriptedBoxes again;
    // One Yes now writes the blue change and ends edit mode.
    again.answer(IDYES);
    form->Sauver1Click();
    EXPECT_EQ(QImage(file).pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_EQ(form->MannequinEditMode, 0);
}

// "Sauver sous?" on a bank mannequin opened for modification keeps the
// figure as a new mannequin of its kind (or says why it cannot), and the
// figure stays open under its new name: a later change is never dropped
// without the mannequin's save question.
TEST_F(MannequinBank, SaveAsKeepsAModifiedMannequinAsANewOneOfItsKind)
{
    TForm1* form = startModifying(QStringLiteral("Femme_250.bmp"));
    const QString original = Projects.ProjectFile;
    const QByteArray before = qztest::readFile(original);
    drawOn(form, clBlue);
    {
        // A disk that refuses the file: the box says why, nothing is lost.
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        // A short write makes the save-as fail; cleared straight after so the retry can write.
        platform::setWriteFault(platform::WriteFault::ShortWrite);
        EXPECT_THROW(form->SauverSous1->trigger(), platform::EAbort);
        platform::setWriteFault(platform::WriteFault::None);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(translations::Message("projects.mannequin.not_saved")))
            << boxes.last().text.toStdString();
        EXPECT_TRUE(Projects.ProjectModified);
        EXPECT_EQ(Projects.ProjectFile, original);
        EXPECT_EQ(form->MannequinEditMode, 1);
    }
    QString stored;
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->SauverSous1->trigger();
        ASSERT_EQ(boxes.count(), 1u);
        // The successful save-as names the new file in its box title.
        stored = boxes.last().title;
    }
    // A new name of the same kind, Femme_2..., that is not the original's name in any case.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("Femme_2"))) << stored.toStdString();
    EXPECT_NE(stored.compare(QStringLiteral("Femme_250.bmp"), Qt::CaseInsensitive), 0);
    const QString file = dataFile(QStringLiteral("Mannequins/") + stored);
    // The new file holds the blue change while the original's bytes are untouched; the figure
    // stays open in edit mode under the new name.
    EXPECT_EQ(QImage(file).pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(qztest::readFile(original), before);
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_EQ(form->MannequinEditMode, 1);
    EXPECT_EQ(Projects.ProjectFile, file);
    // The Femme kind held only Femme_250 at start, so 2 counts the new file with no new listing.
    EXPECT_EQ(Banks.MannequinKindCounts[1], 2);   // the bank counts it at once

    // A further change: closing the window asks first.
    drawOn(form, clRed);
    // The window is shown so close() runs its close handling; Cancel keeps it open with the change
    // pending.
    form->show();
    qztest::ScriptedBoxes question;
    question.answer(IDCANCEL);
    form->close();
    ASSERT_EQ(question.count(), 1u);
    EXPECT_EQ(question.last().title, file);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Projects.ProjectModified);
    Projects.ProjectModified = false;
}

TEST_F(MannequinBank, ImportOfAFigureOfAnotherSizeAsksInTheInterfaceLanguageAndResizesThePage)
{
    TForm1* form = startWithMannequins();
    // 470x650 differs from the starting page, so the import must ask and resize.
    picture(QStringLiteral("Mannequins/Homme_160.bmp"), 470, 650, 0x808080);
    qztest::ScriptedDialogs dialogs;
    // The scripted chooser selects the one exact match for Homme_160.bmp in its "mannequins" list
    // and accepts.
    dialogs.modal([](QWidget& window) {
        auto* list = window.findChild<QListWidget*>(QStringLiteral("mannequins"));
        const auto found = list->findItems(QStringLiteral("Homme_160.bmp"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        list->setCurrentItem(found.value(0));
        return int(mrOk);
    });
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    setInterfaceLanguage(translations::Language::Italian);
    form->Label38->setText(QStringLiteral("robe"));   // a name the browser shows
    form->SpeedButton14_man->Click();

    // One box in Italian; the page then takes the figure's size and grey, and 160 is recorded in
    // the canvas and in the shell's saved settings with kind 2.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral(" Messaggio di Couturaline "));
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Il formato del disegno in corso è diverso")));
    EXPECT_EQ(Canvas.DrawingWidth, 470);
    EXPECT_EQ(Canvas.DrawingHeight, 650);
    EXPECT_EQ(form->Label4->text(), QStringLiteral("470"));
    EXPECT_EQ(form->Image1->Picture().Width(), 470);
    EXPECT_EQ(form->Image1->Picture().image().pixel(100, 100) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(Canvas.ProjectMannequinNumber, 160);
    EXPECT_EQ(Shell.ProgInf.SavedMannequinNumber, 160);
    EXPECT_EQ(Shell.ProgInf.SavedMannequinKind, 2);
    EXPECT_EQ(form->Label10->text(), QStringLiteral("Faccia"));
    // The hint the language switch gives the extracted mannequin.
    EXPECT_EQ(form->SpeedButton20->toolTip(), QStringLiteral("Estrazione del Modello dal Progetto in corso"));
    // The import is not a project: no project file, and no info.txt written in the data root.
    EXPECT_FALSE(hasProjectFile());
    EXPECT_TRUE(form->Image1->Transparent());
    // The choice travels with the page's name: no project record is written
    // outside a project's folder.
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("info.txt"))));
    // The project browser was listed again.
    EXPECT_EQ(form->Label38->text(), QStringLiteral("..."));

    // Cancel: nothing chosen, the drawing as it was.
    const QImage page = form->Image1->Picture().image();
    // A cancelled chooser keeps sImage7 hidden and the page unchanged.
    dialogs.modal(mrCancel);
    form->SpeedButton14_man->Click();
    EXPECT_TRUE(form->sImage7->isHidden());
    EXPECT_EQ(form->Image1->Picture().image(), page);
}

} // namespace
