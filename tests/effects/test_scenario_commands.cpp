// The scenario pane in the main window, headless, with scripted boxes:
// building, storing and recalling scenarios, writing their pictures into
// the scenario folder of a temporary data root, and starting Flipreel.
#include "banks/bank_state.h"
#include "effects/effect_state.h"
#include "effects/scenarios.h"
#include "platform/picture_files.h"
#include "platform/process.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/main_window_fixture.h"
#include "shell/state_records.h"
#include "translations/language_tables.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QtTest/QTest>

using qztest::ScriptedBoxes;
using translations::Language;

namespace {

class ScenarioCommands : public qztest::MainWindowTest {
protected:
    TForm1* open()
    {
        TForm1* form = build();
        form->show();
        form->sUpDown8->setMax(20);
        form->sUpDown8->setEnabled(true);
        return form;
    }

    // Memos `memos` appended in turn.
    static void add(TForm1* form, std::initializer_list<int> memos)
    {
        for (int m : memos) {
            form->sUpDown8->setPosition(m);
            form->sSpeedButton128_ajouerClick();
        }
    }

    // True when `panel` stands whole inside the part of the drawing area in
    // view.
    static bool wholeInView(TForm1* form, const QWidget* panel)
    {
        const QWidget* view = form->ScrollBox5->viewport();
        const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
        const QRect whole(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        return panel->isVisible() && shown.contains(whole);
    }

    // Scrolls the drawing area by `scrolled` both ways and says where the
    // window stands, for the failure messages.
    static std::string scrollDrawingTo(TForm1* form, int scrolled)
    {
        form->ScrollBox5->horizontalScrollBar()->setValue(scrolled);
        form->ScrollBox5->verticalScrollBar()->setValue(scrolled);
        QApplication::processEvents();
        return std::to_string(form->width()) + " x " + std::to_string(form->height()) + ", scrolled " +
               std::to_string(scrolled);
    }

    QString gifFolder() const { return dataFile("Images_gif"); }

    QStringList gifFiles() const
    {
        return QDir(gifFolder()).entryList(QDir::Files, QDir::Name);
    }

    static QStringList pictureNames(int first, int last)
    {
        QStringList names;
        for (int n = first; n <= last; ++n)
            names << scenarioPictureName(n);
        names.sort();
        return names;
    }

    void putPictures(int count)
    {
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(QDir().mkpath(gifFolder()));
        for (int n = 1; n <= count; ++n)
            ASSERT_TRUE(platform::saveJpeg(picture, gifFolder() + "/" + scenarioPictureName(n), 100));
    }
};

} // namespace

TEST_F(ScenarioCommands, EditingStoringAndRecalling)
{
    TForm1* form = open();
    add(form, {3, 0, 5});
    EXPECT_EQ(form->sUpDown9->Max(), 3);
    EXPECT_EQ(form->Label278->text(), "3");
    EXPECT_EQ(Effects.CurrentScenario[3], 5);
    EXPECT_TRUE(form->sSpeedButton129_visuel->isEnabled());
    EXPECT_TRUE(Projects.ProjectModified);

    // "M" stores once: memo 0 is not counted.
    ScriptedBoxes boxes;
    form->sSpeedButton129_suppClick();
    ASSERT_EQ(form->ListBox10->count(), 1);
    EXPECT_EQ(form->ListBox10->item(0)->text(), QString::fromUtf8("Scénario (1) composé de 3 images"));
    EXPECT_EQ(storedScenarioImages(Effects.ScenarioTable[0]), 2);
    boxes.answer(IDOK);
    form->sSpeedButton129_suppClick();
    EXPECT_EQ(boxes.last().title, "Message de Couturaline");
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Ce secénario est déjà enregistré!")));
    EXPECT_EQ(form->ListBox10->count(), 1);

    // "Gif" twice lists each stored scenario once, numbered from 1.
    form->SpeedButton208_gifClick();
    boxes.answer(IDOK); // the pane shown: no revolution can be built yet
    form->SpeedButton208_gifClick();
    EXPECT_TRUE(boxes.last().text.startsWith("Pour pouvoir"));
    ASSERT_EQ(form->ListBox10->count(), 1);
    EXPECT_EQ(form->ListBox10->item(0)->text(), QString::fromUtf8("Scénario (1) composé de 2 images"));
    // The pane stands beside the page, whatever its designed place.
    EXPECT_TRUE(qztest::besideThePage(form, form->sPanel91));

    // Removing, then recalling: two images, entries at their positions.
    form->sUpDown9->setPosition(1);
    form->sSpeedButton135Click();
    EXPECT_EQ(form->sUpDown9->Max(), 2);
    // Set to 0, the stepper stops at its floor, 1.
    EXPECT_EQ(form->sUpDown9->Position(), 1);
    form->ListBox10->setCurrentRow(0);
    form->ListBox10DblClick();
    EXPECT_EQ(form->sUpDown9->Max(), 2);
    EXPECT_EQ(Effects.CurrentScenario[1], 3);
    EXPECT_EQ(Effects.CurrentScenario[3], 5);
    EXPECT_EQ(form->Label277->text(), "1");
}

// Memos made from the page ("Copie": the page as a new memo) come back from
// the scenario pane's memo number each as it was made, and the work copies
// of the page follow it; so do the pictures a new scenario writes.
TEST_F(ScenarioCommands, TheMemoNumberShowsEachMemoAsItWasMade)
{
    TForm1* form = open();
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    const int first = form->CheckListBox6->count();
    ScriptedBoxes boxes;
    for (const QColor& colour : colours) {
        form->Image1->Picture().image().fill(colour);
        form->sSpeedButton132Click();
    }
    ASSERT_EQ(form->CheckListBox6->count(), first + 3);
    form->Image1->Picture().image().fill(Qt::white);
    form->TransparentPage(); // made by the first view otherwise

    auto shows = [](const TImage* image, const QColor& colour) {
        return image && image->Picture().image().pixel(30, 40) == colour.rgb();
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        form->sUpDown8->setPosition(first + k);
        form->sUpDown8Click();
        EXPECT_TRUE(shows(form->Image1, colours[k]));
        for (const TImage* copy : {form->UndoImage, form->CleanCopyImage, form->TransparentPageImage,
                                   form->InflationMaskImage})
            EXPECT_TRUE(shows(copy, colours[k]));
    }

    add(form, {first, first + 1, first + 2});
    form->sSpeedButton137Click(); // into the empty folder: nothing asked
    for (int k = 0; k < 3; ++k) {
        const QImage written = platform::loadPicture(gifFolder() + "/" + scenarioPictureName(k + 1));
        ASSERT_FALSE(written.isNull()) << k;
        const QColor pixel = written.pixelColor(30, 40);
        EXPECT_NEAR(pixel.red(), colours[k].red(), 3) << k;
        EXPECT_NEAR(pixel.green(), colours[k].green(), 3) << k;
        EXPECT_NEAR(pixel.blue(), colours[k].blue(), 3) << k;
    }
}

// "Gif" opens the scenario pane beside the page, clear of it, and the
// revolution access the revolution pane, each at its designed size, the
// revolution pane whole inside the part of the drawing area in view, as
// near to its designed place as that allows: at the window's size and
// at 1280 x 800, and after the view was scrolled.
TEST_F(ScenarioCommands, ThePanesOpenWholeInsideTheDrawingAreaInView)
{
    TForm1* form = open();
    ScriptedBoxes boxes;
    const QSize scenarioPane = form->sPanel91->size();
    // The window's build leaves the revolution pane at its designed place.
    EXPECT_EQ(form->sPanel90->pos(), QPoint(890, 72));
    // Where a pane stands when it opens at `designed` (drawing coordinates).
    const auto nearest = [form](const QWidget* pane, QPoint designed) {
        const QScrollArea* area = form->ScrollBox5;
        const QRect view(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
                         area->viewport()->width(), area->viewport()->height());
        return QPoint(std::max(view.left(), std::min(designed.x(), view.right() + 1 - pane->width())),
                      std::max(view.top(), std::min(designed.y(), view.bottom() + 1 - pane->height())));
    };
    for (const QSize size : {QSize(), QSize(1280, 800)}) {
        if (size.isValid())
            qztest::showNormalAt(form, size);
        for (const int scrolled : {0, 300}) {
            const std::string where = scrollDrawingTo(form, scrolled);
            // "Gif" opens it beside the page, as the tool panels open.
            form->SpeedButton208_gifClick();
            EXPECT_TRUE(qztest::besideThePage(form, form->sPanel91)) << where;
            EXPECT_EQ(form->sPanel91->size(), scenarioPane);
            form->SpeedButton207Click();
            // From the revolution pane's "Paramètre du Gif" too.
            form->sSpeedButton128_creationClick();
            EXPECT_TRUE(qztest::besideThePage(form, form->sPanel91)) << where;
            form->SpeedButton207Click();

            // The revolution access, with no revolution to build yet.
            form->sPanel90->hide();
            form->sPanel90->move(890, 72);
            boxes.answer(IDOK);
            form->sSpeedButton129_1MouseDown();
            EXPECT_TRUE(wholeInView(form, form->sPanel90)) << where;
            EXPECT_EQ(form->sPanel90->pos(), nearest(form->sPanel90, {890, 72})) << where;
            form->SpeedButton1870Click();
        }
    }
}

// The list pane of the stored scenarios opens beside the scenario pane,
// both beside the page, clear of it, and its items read whole, the widest
// an item can be among them.
TEST_F(ScenarioCommands, TheListPaneOpensBesideTheScenarioPaneWithItsItemsWhole)
{
    TForm1* form = open();
    add(form, {1, 2, 3});
    form->sSpeedButton129_suppClick();
    ASSERT_EQ(form->ListBox10->count(), 1);
    form->ListBox10->addItem(storedScenarioText(Language::French, StoredScenarioLimit, ScenarioLimit));
    using qztest::globalRect;
    for (const QSize size : {QSize(1600, 1000), QSize(1280, 800)}) {
        qztest::showNormalAt(form, size);
        for (const int scrolled : {0, 300}) {
            const std::string where = scrollDrawingTo(form, scrolled);
            form->SpeedButton208_gifClick();
            form->sImage222Click();
            QApplication::processEvents();
            EXPECT_TRUE(qztest::besideThePage(form, form->sPanel91)) << where;
            EXPECT_TRUE(qztest::besideThePage(form, form->sPanel92)) << where;
            EXPECT_FALSE(globalRect(form->sPanel92).intersects(globalRect(form->sPanel91))) << where;
            // The scenario list stands 300 pixels under the scenario pane's
            // top, as far as the drawing area's height lets it stand whole.
            const int lowest = qztest::drawingArea(form).bottom() + 1 - form->sPanel92->height();
            EXPECT_EQ(globalRect(form->sPanel92).top(), std::min(globalRect(form->sPanel91).top() + 300, lowest))
                << where;
            int count = 0;
            EXPECT_EQ(qztest::placementFaults(form->sPanel92, form->sPanel92->rect(), {}, &count), QStringList())
                << where;
            EXPECT_EQ(qztest::clippedCaptions(form->sPanel92), QStringList()) << where;
            QListWidget* list = form->ListBox10;
            EXPECT_TRUE(qztest::shownWithin(list, form->sPanel92));
            EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width()) << where;
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << where;
            // A second press on the picture puts the list away.
            form->sImage222Click();
            EXPECT_TRUE(form->sPanel92->isHidden()) << where;
            form->SpeedButton207Click();
        }
    }
}

TEST_F(ScenarioCommands, SixtyImagesAndTwentyStoredScenariosAtMost)
{
    TForm1* form = open();
    for (int i = 0; i < ScenarioLimit; ++i)
        add(form, {1 + i % 20});
    ScriptedBoxes boxes;
    boxes.answer(IDOK).answer(IDOK);
    add(form, {4});
    form->sSpeedButton129_insererClick();
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, "Message de Couturaline ");
    EXPECT_EQ(form->sUpDown9->Max(), ScenarioLimit);

    for (int k = 0; k < StoredScenarioLimit; ++k) {
        Effects.ScenarioSaved = false;
        form->sSpeedButton129_suppClick();
    }
    EXPECT_EQ(form->ListBox10->count(), StoredScenarioLimit);
    EXPECT_EQ(storedScenarioImages(Effects.ScenarioTable[19]), ScenarioLimit - 1);
    Effects.ScenarioSaved = false;
    boxes.answer(IDOK);
    form->sSpeedButton129_suppClick();
    EXPECT_EQ(boxes.count(), 3u);
    EXPECT_EQ(form->ListBox10->count(), StoredScenarioLimit);

    // The list emptied: the scenario stays.
    boxes.answer(IDYES);
    form->sSpeedButton139Click();
    EXPECT_EQ(form->ListBox10->count(), 0);
    EXPECT_EQ(storedScenarioImages(Effects.ScenarioTable[0]), 0);
    EXPECT_EQ(form->sUpDown9->Max(), ScenarioLimit);
}

TEST_F(ScenarioCommands, ANewScenarioAsksBeforeDeletingOnlyTheScenarioPictures)
{
    TForm1* form = open();
    add(form, {1, 2});
    putPictures(5);
    ASSERT_TRUE(qztest::writeFile(gifFolder() + "/notes.txt", "keep"));

    // No: written after the five.
    ScriptedBoxes boxes;
    boxes.answer(IDNO);
    form->sSpeedButton137Click();
    EXPECT_EQ(boxes.last().title, "Message de COUTURALINE");
    EXPECT_EQ(gifFiles(), QStringList(pictureNames(1, 7)) << "notes.txt");
    const QImage written = platform::loadPicture(gifFolder() + "/Image_7.jpg");
    EXPECT_EQ(written.size(), QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));

    // Yes: only the scenario pictures go, the records of the data root stay.
    const QStringList rootFiles = QDir(dataFile("")).entryList(QDir::Files, QDir::Name);
    boxes.answer(IDYES);
    form->sSpeedButton137Click();
    EXPECT_EQ(gifFiles(), QStringList(pictureNames(1, 2)) << "notes.txt");
    EXPECT_EQ(QDir(dataFile("")).entryList(QDir::Files, QDir::Name), rootFiles);
}

TEST_F(ScenarioCommands, AMissingFolderIsMadeAndAZoneGivesPicturesOfItsSize)
{
    TForm1* form = open();
    add(form, {1, 2, 3});
    ASSERT_TRUE(QDir(gifFolder()).removeRecursively()); // made by the start-up
    ASSERT_FALSE(QDir(gifFolder()).exists());
    Canvas.MarqueeAction = marquee_action::KeepShown;
    Canvas.LastZoneRect = TRect(50, 60, 250, 160);
    ScriptedBoxes boxes;
    form->sSpeedButton129_ajoutClick(); // looks only at the kept zone
    EXPECT_EQ(gifFiles(), pictureNames(1, 3));
    for (int n = 1; n <= 3; ++n) {
        QImageReader reader(gifFolder() + "/" + scenarioPictureName(n));
        EXPECT_EQ(reader.size(), QSize(200, 100)) << n;
    }
    // "Nouveau scénario" with "Tout le dessin" checked writes the whole drawing.
    form->sCheckBox13->setChecked(true);
    boxes.answer(IDNO);
    form->sSpeedButton137Click();
    EXPECT_EQ(QImageReader(gifFolder() + "/Image_4.jpg").size(), QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));
}

TEST_F(ScenarioCommands, TheRevolutionScenarioWritesEveryViewOnce)
{
    TForm1* form = open();
    putPictures(3);
    form->sRadioButton17->setChecked(true);
    ScriptedBoxes boxes;
    boxes.answer(IDNO).answer(IDOK);
    form->sSpeedButton137Click(); // no revolution built yet
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Aucune rotation de créer!")));
    EXPECT_EQ(gifFiles(), pictureNames(1, 3));

    for (int v = 0; v < 14; ++v) {
        form->RecreateWorkImage(form->RevolutionViews[v], 40, 30);
        form->RevolutionViews[v]->Picture().image().fill(qRgb(10 * v, 0, 0));
    }
    Effects.RevolutionCreated = true;
    form->sSpeedButton129_ajoutClick();
    EXPECT_EQ(gifFiles(), pictureNames(1, 17));
    // View 14 is the last picture, view 13 the one before.
    EXPECT_NEAR(qRed(platform::loadPicture(gifFolder() + "/Image_17.jpg").pixel(5, 5)), 130, 3);
    EXPECT_NEAR(qRed(platform::loadPicture(gifFolder() + "/Image_16.jpg").pixel(5, 5)), 120, 3);
}

// Flipreel starts in the data root, with the home as its profile and the
// designer's language, whatever this program's own environment says.
TEST_F(ScenarioCommands, FlipreelStartsInTheDataRootWithTheHomeAsItsProfileAndTheLanguage)
{
    TForm1* form = open();
    const qztest::InstalledScript flipreel(
        home_.file("install"), "Flipreel",
        "#!/bin/sh\n{ pwd -P; echo \"$USERPROFILE\"; echo \"$QZ_LANGUAGE\"; } > started.tmp\nmv started.tmp started.txt\n");
    ASSERT_TRUE(flipreel.ok());
    qputenv("USERPROFILE", "/elsewhere");
    qputenv("QZ_LANGUAGE", "it");
    ASSERT_TRUE(QDir().mkpath(gifFolder()));
    ASSERT_TRUE(platform::saveJpeg(QImage(20, 10, QImage::Format_RGB32), gifFolder() + "/Image_1.jpg", 90));

    const std::pair<Language, const char*> languages[] = {{Language::French, "fr"},  {Language::English, "en"},
                                                           {Language::Italian, "it"}, {Language::German, "de"},
                                                           {Language::Spanish, "es"}};
    for (const auto& [language, code] : languages) {
        SCOPED_TRACE(code);
        setInterfaceLanguage(language);
        form->RunLanguageHandler(language);
        const QString marker = dataFile("started.txt");
        QFile::remove(marker);
        form->sSpeedButton129_accesClick();
        QElapsedTimer wait;
        wait.start();
        while (!QFile::exists(marker)) {
            ASSERT_LT(wait.elapsed(), 10000);
            QThread::msleep(20);
        }
        EXPECT_EQ(qztest::readFile(marker), QDir(dataFile("")).canonicalPath().toUtf8() + "\n" +
                                                home_.path().toUtf8() + "\n" + code + "\n");
    }
    EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]), "Flipreel.exe");
    qunsetenv("USERPROFILE");
    qunsetenv("QZ_LANGUAGE");
}

// Flipreel is not started on an empty scenario folder: the designer is told
// the step that is missing, in the interface language, with the captions
// the buttons show.
TEST_F(ScenarioCommands, FlipreelWithoutPicturesNamesTheMissingStep)
{
    TForm1* form = open();
    const qztest::InstalledScript flipreel(home_.file("install"), "Flipreel", "#!/bin/sh\necho started > started.txt\n");
    ASSERT_TRUE(flipreel.ok());

    struct Case {
        Language language;
        std::initializer_list<int> memos;
        const char* text;
        const char* title;
    };
    // The captions are held together by no-break spaces.
    const Case cases[] = {
        {Language::French, {}, "Aucune image n'a encore été créée pour Flipreel!\nMémorisez au moins 2 dessins et ajoutez-les\nau "
                "scénario avec «\u00a0+\u00a0Ajout\u00a0», puis cliquez sur\n«\u00a0Nouveau\u00a0scénario\u00a0» pour créer ses images.",
         "Message de Couturaline"},
        {Language::French, {2, 3}, "Les images de ce scénario ne sont pas encore créées\npour Flipreel! Cliquez sur "
                    "«\u00a0Nouveau\u00a0scénario\u00a0» pour les créer,\npuis de nouveau sur «\u00a0Accès\u00a0à\u00a0Flipreel\u00a0».",
         "Message de Couturaline"},
        {Language::English, {}, "No image has been created for Flipreel yet!\nMemorise at least 2 drawings, add them to the\n"
                "scenario with \"+\u00a0Add\", then click \"New\u00a0scenario\"\nto create its images.",
         "Message of Couturaline"},
        {Language::German, {4}, "Die Bilder dieses Szenarios wurden für Flipreel noch\nnicht erstellt! Klicken Sie auf "
                 "„Neues\u00a0Szenario“, um sie zu erstellen,\nund dann erneut auf „Zugriff\u00a0auf\u00a0Flipreel“.",
         "Mitteilung von Couturaline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        setInterfaceLanguage(c.language);
        form->RunLanguageHandler(c.language);
        add(form, c.memos);
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton129_accesClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes.last().title, translations::Message("effects.title.of", c.language));
        EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]), "");
        // The scenario emptied for the next case.
        boxes.answer(IDYES);
        form->sSpeedButton129_effacerClick();
    }
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(dataFile("started.txt")));
}

TEST_F(ScenarioCommands, ThePaneMovesByItsBarePageAndAClickClearsTheFrames)
{
    TForm1* form = open();
    form->sPanel91->move(400, 100);
    form->sPanel91->show();
    const QPoint grip(5, 5);
    Canvas.FrameCrossShown = true;
    qztest::dragWithLeftButton(form->sPanel91, grip, QPoint(30, 20));
    EXPECT_EQ(form->sPanel91->pos(), QPoint(430, 120));
    EXPECT_TRUE(Canvas.FrameCrossShown);

    QTest::mouseClick(form->sPanel91, Qt::LeftButton, Qt::NoModifier, grip);
    EXPECT_EQ(form->sPanel91->pos(), QPoint(430, 120));
    EXPECT_FALSE(Canvas.FrameCrossShown);
    EXPECT_FALSE(form->sPanel91->isHidden());
}

TEST_F(ScenarioCommands, GifTicksOneModeOfThePaneAndKeepsTheMergeTarget)
{
    TForm1* form = open();
    form->SpeedButton208_gifClick();
    ASSERT_TRUE(form->sPanel91->isVisible());
    // One mode of the pane; the merge target of the background box stays.
    EXPECT_TRUE(form->sRadioButton18->isChecked());
    EXPECT_FALSE(form->sRadioButton17->isChecked());
    EXPECT_TRUE(form->RadioButton15->isChecked());

    // The revolution pane, and its mode choice ticked alone.
    form->SpeedButton207Click();
    form->sRadioButton17Click();
    ASSERT_TRUE(form->sPanel90->isVisible());
    EXPECT_TRUE(form->sRadioButton23->isChecked());
    form->sRadioButton24->setChecked(true);
    EXPECT_FALSE(form->sRadioButton23->isChecked());
}

TEST_F(ScenarioCommands, TheViewsPaneShowsItsBuildingStatusOnlyWhileAViewIsBuilt)
{
    TForm1* form = open();
    for (QWidget* status : std::initializer_list<QWidget*>{form->Label184, form->Label189, form->ProgressBar3})
        EXPECT_TRUE(status->isHidden()) << status->objectName().toStdString();
}

// The "X" and "Close" buttons of the revolution, scenario, scenario-list and
// zone-group panes each put their pane away.
TEST_F(ScenarioCommands, EachPanesCloseButtonsPutItAway)
{
    TForm1* form = open();
    const struct {
        TSpeedButton* button;
        QWidget* pane;
    } closers[] = {{form->SpeedButton1870, form->sPanel90}, {form->SpeedButton207, form->sPanel91},
                   {form->SpeedButton211, form->sPanel92},  {form->sSpeedButton138, form->sPanel92},
                   {form->SpeedButton198, form->sPanel89},  {form->bouton_fermer, form->sPanel89}};
    for (const auto& closer : closers) {
        const std::string name = closer.button->objectName().toStdString();
        ASSERT_EQ(closer.button->parentWidget(), closer.pane) << name;
        closer.pane->show();
        ASSERT_TRUE(closer.button->isVisible()) << name;
        EXPECT_TRUE(closer.pane->rect().contains(closer.button->geometry())) << name << " stands whole on its pane";
        QTest::mouseClick(closer.button, Qt::LeftButton);
        EXPECT_TRUE(closer.pane->isHidden()) << name;
    }
}
