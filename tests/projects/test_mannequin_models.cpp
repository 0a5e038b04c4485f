// Mannequin models: a drawn figure saved into the personal bank, and the
// mannequin chooser's answer laid under the page.

#include "banks/bank_scan.h"
#include "banks/bank_state.h"
#include "projects/project_fixture.h"

#include "canvas/tool_codes.h"
#include "outside/choosers.h"
#include "platform/application.h"
#include "platform/key_tracker.h"
#include "platform/picture_files.h"
#include "platform/printing.h"
#include "platform/safe_write.h"
#include "platform/tspeedbutton.h"
#include "projects/mannequin_kinds.h"
#include "shell/state_records.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;
using qztest::ScriptedDialogs;
using translations::Language;

namespace {

class MannequinModels : public ProjectTest {
protected:
    // A mannequin picture of one colour in the personal bank.
    void bankMannequin(const QString& name, QSize size, QRgb colour)
    {
        QImage figure(size, QImage::Format_RGB32);
        figure.fill(colour);
        ASSERT_TRUE(platform::saveBmp(figure, dataFile(QStringLiteral("Mannequins/") + name)));
    }

    // Answers the mannequin chooser's own window as a user would: picks the
    // kind and the mannequin `name` in its lists and presses its OK button.
    static std::function<int(QWidget&)> pick(int kind, const QString& name)
    {
        return [=](QWidget& window) {
            EXPECT_EQ(window.objectName(), QStringLiteral("Donemannequin"));
            window.findChild<QComboBox*>(QStringLiteral("kinds"))->setCurrentIndex(kind);
            auto* list = window.findChild<QListWidget*>(QStringLiteral("mannequins"));
            const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
            if (found.size() != 1) {
                ADD_FAILURE() << "no " << name.toStdString() << " in the chooser";
                return int(mrCancel);
            }
            list->setCurrentItem(found.first());
            QTest::mouseClick(window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return static_cast<QDialog&>(window).result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
        };
    }
    // Closes the chooser's window with its Cancel button.
    static int cancel(QWidget& window)
    {
        EXPECT_EQ(window.objectName(), QStringLiteral("Donemannequin"));
        QTest::mouseClick(window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return static_cast<QDialog&>(window).result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
    }

    // Ctrl+M read by the shortcut poller.
    void ctrlM()
    {
        platform::KeyTracker::instance().reset();
        QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(form, Qt::Key_M, Qt::ControlModifier);
        QTest::keyRelease(form, Qt::Key_Control);
        form->Timer5Timer();
        platform::KeyTracker::instance().reset();
    }

    struct Opener {
        const char* name;
        std::function<void(MannequinModels&)> open;
        bool ontoThePage;   // the banks pane's import lays the mannequin on the page itself
    };
    static std::vector<Opener> openers()
    {
        return {
            {"Ctrl+M", [](MannequinModels& t) { t.ctrlM(); }, false},
            {"AccsbanquedesMannequins2", [](MannequinModels& t) { t.form->AccsbanquedesMannequins2->trigger(); },
             false},
            {"AccsbanquedesMannequins1", [](MannequinModels& t) { t.form->AccsbanquedesMannequins1->trigger(); },
             false},
            {"SpeedButton21", [](MannequinModels& t) { t.form->SpeedButton21->Click(); }, false},
            {"sSpeedButton54", [](MannequinModels& t) { t.form->sSpeedButton54->Click(); }, false},
            {"SpeedButton14_man", [](MannequinModels& t) { t.form->SpeedButton14_man->Click(); }, true},
        };
    }

    static QRgb at(TImage* image, int x, int y) { return image->Picture().image().pixel(x, y) & 0xFFFFFF; }
};

} // namespace

TEST_F(MannequinModels, EveryOpenerShowsTheChooserAndTakesTheMannequinPicked)
{
    const QSize page(Canvas.DrawingWidth, Canvas.DrawingHeight);
    bankMannequin(QStringLiteral("Homme_150.bmp"), page, 0x00C000);
    bankMannequin(QStringLiteral("Femme_205.bmp"), page, 0xC00000);
    bankMannequin(QStringLiteral("Enfant_310.bmp"), page, 0x0000C0);
    struct Pick {
        int kind;
        const char* file;
        int number;
        QRgb colour;
    };
    const Pick picks[] = {{1, "Femme_205.bmp", 205, 0xC00000}, {0, "Homme_150.bmp", 150, 0x00C000},
                          {2, "Enfant_310.bmp", 310, 0x0000C0}};
    int k = 0;
    for (const Opener& opener : openers()) {
        SCOPED_TRACE(opener.name);
        const Pick& p = picks[k++ % 3];
        Canvas.MannequinNumber = 0;
        Canvas.ProjectMannequinNumber = 0;
        form->Image_mannnequin->setPicture(TBitmap(page.width(), page.height()));
        form->Image1->setPicture(TBitmap(page.width(), page.height()));
        // The page begun on the mannequin is no longer the project it was.
        Projects.ProjectFile = QStringLiteral("robe.jpg");
        Projects.ProjectModified = false;
        form->SpeedButton21->setEnabled(true);
        ScriptedDialogs dialogs;
        dialogs.modal(pick(p.kind, QString::fromLatin1(p.file)));
        ScriptedBoxes boxes;   // a mannequin of the page's size: no box
        opener.open(*this);
        ASSERT_EQ(dialogs.modals().size(), 1u);
        EXPECT_EQ(Canvas.MannequinNumber, p.number);
        EXPECT_EQ(Canvas.ProjectMannequinNumber, p.number);
        EXPECT_EQ(Shell.ProgInf.SavedMannequinNumber, p.number);
        EXPECT_EQ(at(opener.ontoThePage ? form->Image1 : form->Image_mannnequin, 20, 20), p.colour);
        EXPECT_FALSE(hasProjectFile());
    }
    // Nothing was written beside the chooser's own answer: no project
    // record in the data root.
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("info.txt"))));
}

TEST_F(MannequinModels, ACancelledChooserOrAStaleAnswerOfAnotherChooserChangesNothing)
{
    bankMannequin(QStringLiteral("Homme_150.bmp"), {470, 650}, 0x00C000);
    // The fabric chooser's answer: its fabric 2, read as a mannequin it
    // would give number 11.
    ChooserExchangeRecord fabric{};
    fabric.ChooserCode = 2;
    fabric.ChooserKind = 0;
    SetSlot(fabric.ChooserItemPath, QStringLiteral("tissu2.bmp"));

    for (const Opener& opener : openers()) {
        for (bool failingWrites : {false, true}) {
            SCOPED_TRACE(std::string(opener.name) + (failingWrites ? " with failing writes" : ""));
            ASSERT_TRUE(outside::writeExchange(dataFile(QString()), fabric));
            Canvas.MannequinNumber = 7;
            Canvas.ProjectMannequinNumber = 0;
            Projects.ProjectFile = QStringLiteral("robe.jpg");
            form->SpeedButton21->setEnabled(true);
            form->sImage7->show();
            const QImage layer = form->Image_mannnequin->Picture().image();
            const QImage pageBefore = form->Image1->Picture().image();
            ScriptedDialogs dialogs;
            ScriptedBoxes boxes;
            if (failingWrites) {
                // The pick cannot be handed over: the chooser says so.
                dialogs.modal(pick(0, QStringLiteral("Homme_150.bmp")));
                boxes.answer(IDOK);
                platform::setWriteFault(platform::WriteFault::ShortWrite);
            } else {
                dialogs.modal(&MannequinModels::cancel);
            }
            opener.open(*this);
            platform::setWriteFault(platform::WriteFault::None);
            ASSERT_EQ(dialogs.modals().size(), 1u);
            EXPECT_EQ(boxes.count(), failingWrites ? 1u : 0u);
            EXPECT_EQ(Canvas.MannequinNumber, 7);
            EXPECT_EQ(Canvas.ProjectMannequinNumber, 0);
            EXPECT_EQ(Projects.ProjectFile, QStringLiteral("robe.jpg"));
            EXPECT_FALSE(form->sImage7->isHidden());
            EXPECT_EQ(form->Image_mannnequin->Picture().image(), layer);
            EXPECT_EQ(form->Image1->Picture().image(), pageBefore);
            EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("info.txt"))));
        }
    }
}

TEST_F(MannequinModels, AChosenMannequinOfAnotherSizeResizesThePageAndAsksForANameNext)
{
    ASSERT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), QSize(827, 1170));
    bankMannequin(QStringLiteral("Femme_205.bmp"), {470, 650}, 0xC00000);
    ScriptedDialogs chooser;
    chooser.modal(pick(1, QStringLiteral("Femme_205.bmp")));
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->AccsbanquedesMannequins2Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Le format du dessin en cours est différent")));
    EXPECT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), QSize(470, 650));
    EXPECT_EQ(form->Image1->Picture().Width(), 470);
    EXPECT_EQ(form->Label4->text(), QStringLiteral("470"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("650"));
    EXPECT_EQ(at(form->Image_mannnequin, 100, 100), 0xC00000u);
    EXPECT_EQ(Canvas.MannequinNumber, 205);
    EXPECT_EQ(Canvas.ProjectMannequinNumber, 205);
    EXPECT_FALSE(hasProjectFile());

    // The page has no name: the next save goes to the save-as, and leaving
    // the page asks about an unnamed drawing first.
    paint(clRed);
    {
        ScriptedBoxes noQuestion;
        ScriptedDialogs dialogs;
        dialogs.file(QString());
        EXPECT_THROW(form->Sauver1Click(), platform::EAbort);
        EXPECT_EQ(dialogs.files().size(), 1u);
    }
    expectUnnamedDrawingQuestionOnLeaving([this] { form->SaveBeforeLeaving(); });
}

// A page begun on a chosen mannequin has no project file: the PDF of its
// print is offered as "dessin.pdf", as for any page without a name.
TEST_F(MannequinModels, APageBegunOnAMannequinOffersThePdfUnderTheNameOfAnUnnamedPage)
{
    bankMannequin(QStringLiteral("Femme_205.bmp"), QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), 0xC00000);
    Projects.ProjectFile = QStringLiteral("robe.jpg");
    {
        ScriptedDialogs chooser;
        chooser.modal(pick(1, QStringLiteral("Femme_205.bmp")));
        ScriptedBoxes noBox;
        form->AccsbanquedesMannequins2Click();
        ASSERT_EQ(chooser.modals().size(), 1u);
    }
    ASSERT_FALSE(hasProjectFile());

    platform::setPrinterPresenceHook([] { return false; });
    platform::programPrinter().setOutputFormat(QPrinter::NativeFormat);
    ScriptedDialogs dialogs;
    dialogs.file(QString());
    ScriptedBoxes noBox;
    form->Impression1->trigger();
    platform::setPrinterPresenceHook({});
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(dialogs.files()[0].fileName, QStringLiteral("dessin.pdf"));
}

// The save-as names a page without a mannequin number after the mannequin
// the chooser answered for that page only: what another chooser left in
// the exchange record (here the gradient-chart editor's chart) never joins
// the name, and a new project starts without the mannequin of the page
// left.
TEST_F(MannequinModels, AStaleChooserAnswerNeverJoinsTheSaveAsName)
{
    const auto saveWithTheMannequinBankOff = [this](const QString& name) {
        // The status timer leaves the mannequin bank's button off on a
        // modified page.
        form->SpeedButton21->setEnabled(false);
        saveAs(name);
    };
    paint(clRed);
    {
        ScriptedDialogs dialogs;
        dialogs.modal([](QWidget& window) {
            window.findChild<QListWidget*>(QStringLiteral("ramps"))->setCurrentRow(5);
            return int(mrOk);
        });
        form->Accsaunuancierdecouleurs1Click();
    }
    ASSERT_EQ(Shell.ChooserExchange.ChooserCode, 5);
    ASSERT_EQ(Canvas.MannequinNumber, 0);
    saveWithTheMannequinBankOff(QStringLiteral("abcdefgh.jpg"));
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("abcdefgh.jpg"));
    EXPECT_TRUE(QFileInfo(inCollection(QStringLiteral("abcdefgh.jpg"))).isFile());

    // A mannequin chosen for one page, then a new project.
    bankMannequin(QStringLiteral("Femme_205.bmp"), {Canvas.DrawingWidth, Canvas.DrawingHeight}, 0xC00000);
    {
        ScriptedDialogs chooser;
        chooser.modal(pick(1, QStringLiteral("Femme_205.bmp")));
        form->AccsbanquedesMannequins2Click();
    }
    ASSERT_EQ(Canvas.MannequinNumber, 205);
    Projects.ProjectModified = false;
    form->Nouveau_projet();
    form->SpeedButton23Click();
    paint(clBlue);
    saveWithTheMannequinBankOff(QStringLiteral("robedusoir.jpg"));
    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("robedusoir.jpg"));
}

TEST_F(MannequinModels, ANewMannequinTakesTheNextFreeNumberOfItsKind)
{
    QImage figure(470, 650, QImage::Format_RGB32);
    figure.fill(Qt::white);
    for (const char* name : {"Homme_101.BMP", "Homme_102.BMP", "Homme_103.BMP", "Homme_104.BMP"})
        ASSERT_TRUE(platform::saveBmp(figure, dataFile(QStringLiteral("Mannequins/") + QLatin1String(name))));
    form->sSpeedButton1600Click();
    form->ComboBox3->setCurrentIndex(0);
    paint(clRed);
    Projects.ProjectFile.clear();
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SaveNewMannequin();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Homme_105.BMP"));
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("Mannequins/Homme_105.BMP"))).isFile());
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_EQ(Banks.MannequinKindCounts[0], 5);
}

TEST_F(MannequinModels, AProjectDrawingIsNeverTheBankFilesName)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const QByteArray drawing = qztest::readFile(inCollection(QStringLiteral("abcdefgh.jpg")));
    form->SelectRadio(form->RadioButton4);
    paint(clBlue);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SaveNewMannequin();
    EXPECT_EQ(qztest::readFile(inCollection(QStringLiteral("abcdefgh.jpg"))), drawing);
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Mannequins/abcdefgh.jpg"))));
    EXPECT_TRUE(Projects.ProjectFile.startsWith(QStringLiteral("Homme_")));
}

TEST_F(MannequinModels, ANewMannequinThatCannotBeSavedKeepsTheDrawingAndSaysWhy)
{
    form->sSpeedButton1600Click();
    form->ComboBox3->setCurrentIndex(1);
    QDir().mkpath(dataFile(QStringLiteral("Mannequins")));
    struct Case {
        const char* name;
        Language language;
        bool kindFull;   // else every write fails
        QString says;
    };
    const Case cases[] = {
        {"the woman kind is full, in French", Language::French, true, projects::mannequinCapacityMessage(Language::French, 1, false).text},
        {"the woman kind is full, in German", Language::German, true, projects::mannequinCapacityMessage(Language::German, 1, false).text},
        {"the disk refuses the file, in Italian", Language::Italian, false,
         QString::fromUtf8("Non è stato possibile salvare il manichino")},
        {"the disk refuses the file, in Spanish", Language::Spanish, false, QString::fromUtf8("No se ha podido guardar el maniquí")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 201; n <= 299; ++n) {
            const QString file = dataFile(QStringLiteral("Mannequins/Femme_%1.BMP").arg(n));
            if (c.kindFull)
                ASSERT_TRUE(qztest::writeFile(file, "x"));
            else
                QFile::remove(file);
        }
        setInterfaceLanguage(c.language);
        Projects.ProjectFile.clear();
        paint(clRed);
        const QImage drawn = form->Image1->Picture().image();
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        if (!c.kindFull)
            platform::setWriteFault(platform::WriteFault::ShortWrite);
        // "Créer" of the new-project dialog saves the figure before it
        // clears the page: nothing may be cleared when it was not saved.
        EXPECT_THROW(form->SpeedButton23Click(), platform::EAbort);
        platform::setWriteFault(platform::WriteFault::None);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(c.says)) << boxes.last().text.toStdString();
        EXPECT_TRUE(Projects.ProjectModified);
        EXPECT_EQ(form->Image1->Picture().image(), drawn);
        EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Mannequins/Femme_300.BMP"))));
    }
    Projects.ProjectModified = false;
}

// A mannequin laid on the page is where the page starts: the undo of the
// next modification, its restitution and the undo again keep the figure
// shown, whether it lies under the page or on it, and an undo before any
// modification takes nothing away.
TEST_F(MannequinModels, TheUndoNeverTakesAwayTheMannequinThePageStartedFrom)
{
    const QSize page(Canvas.DrawingWidth, Canvas.DrawingHeight);
    // A figure on a white ground, as the bank's pictures are.
    QImage woman(page, QImage::Format_RGB32);
    woman.fill(Qt::white);
    for (int y = 10; y < 400; ++y)
        for (int x = 10; x < 400; ++x)
            woman.setPixel(x, y, 0xC00000);
    ASSERT_TRUE(platform::saveBmp(woman, dataFile(QStringLiteral("Mannequins/Femme_205.bmp"))));
    form->show();
    // The colour the designer sees at a point of the page.
    const auto shown = [this](QPoint at) {
        QWidget* view = form->Image1->parentWidget();
        return view->grab(QRect(form->Image1->pos() + at, QSize(1, 1))).toImage().pixel(0, 0) & 0xFFFFFF;
    };
    const QPoint figure(20, 20), stroked(200, 100);
    for (const Opener& opener : openers()) {
        if (opener.name != std::string("Ctrl+M") && opener.name != std::string("SpeedButton14_man"))
            continue;
        SCOPED_TRACE(opener.name);
        form->Image1->setPicture(TBitmap(page.width(), page.height()));
        form->Image_mannnequin->setPicture(TBitmap(page.width(), page.height()));
        form->Image1->setTransparent(false);
        Projects.MannequinUnderlayShown = false;
        form->SpeedButton21->setEnabled(true);
        {
            ScriptedDialogs chooser;
            chooser.modal(pick(1, QStringLiteral("Femme_205.bmp")));
            ScriptedBoxes noBox;
            opener.open(*this);
        }
        ASSERT_EQ(shown(figure), 0xC00000u);
        Projects.ProjectModified = true;
        form->SpeedButton18Click();
        EXPECT_EQ(shown(figure), 0xC00000u) << "undo before any stroke";

        form->SetDrawingColour(clBlack);
        form->Diamtre2mm1Click();
        QTest::mousePress(form->Image1, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(form->Image1, QPoint(300, 100));
        QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, QPoint(300, 100));
        ASSERT_EQ(shown(stroked), 0u);
        form->SpeedButton18Click();
        EXPECT_EQ(shown(stroked), 0xC00000u) << "undo of the stroke";
        form->SpeedButton114Click();
        EXPECT_EQ(shown(stroked), 0u) << "restitution of the stroke";
        EXPECT_EQ(shown(figure), 0xC00000u) << "restitution of the stroke";
        form->SpeedButton18Click();
        EXPECT_EQ(shown(stroked), 0xC00000u) << "undo again";

        // A fabric fill beside the figure, undone, restored, undone.
        QImage fabric(8, 8, QImage::Format_RGB32);
        fabric.fill(0x208020);
        ASSERT_TRUE(platform::saveBmp(fabric, dataFile(QStringLiteral("Tissu/tissu1.bmp"))));
        ::ListFabricBank();
        form->SelectFirstFabric();
        form->UpDown1Click();
        form->Image3MouseDown(Qt::LeftButton, {}, 10, 10);
        form->Image3MouseUp(Qt::LeftButton, {}, 10, 10);
        ASSERT_EQ(Canvas.ToolCode, tool::FabricFill);
        form->FabricFillPress(600, 800);
        form->FabricFillRelease();
        for (const char* step : {"undo of the fill", "restitution of the fill", "undo of the fill again"}) {
            if (step[0] == 'u')
                form->SpeedButton18Click();
            else
                form->SpeedButton114Click();
            EXPECT_EQ(shown(figure), 0xC00000u) << step;
        }
    }
}

// "Nouveau mannequin" of a kind, "Créer", a drawing, "Enregistrer": the
// figure goes into the bank under the kind chosen, whatever the language
// (whose pass at "Créer" fills the kind list again).
TEST_F(MannequinModels, ANewMannequinIsStoredUnderTheKindChosenInEveryLanguage)
{
    QDir().mkpath(dataFile(QStringLiteral("Mannequins")));
    const struct {
        Language language;
        int kind;
        const char* prefix;
    } cases[] = {{Language::French, 1, "Femme_2"},   {Language::English, 2, "Enfant_3"},
                 {Language::Italian, 1, "Femme_2"},  {Language::German, 2, "Enfant_3"},
                 {Language::Spanish, 1, "Femme_2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("language " + std::to_string(int(c.language)));
        setInterfaceLanguage(c.language);
        Projects.ProjectModified = false;
        form->sSpeedButton1600Click();
        form->ComboBox3->setCurrentIndex(c.kind);
        form->SpeedButton23Click();
        EXPECT_EQ(form->ComboBox3->currentIndex(), c.kind);
        EXPECT_EQ(form->Label25->text(), translations::Message(c.kind == 1 ? "projects.type.woman" : "projects.type.child"));
        paint(clRed);
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->Sauver1Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().title.startsWith(QLatin1String(c.prefix))) << boxes.last().title.toStdString();
        EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("Mannequins/") + boxes.last().title)).isFile());
        EXPECT_FALSE(Projects.ProjectModified);
    }
}
