// From the main window to Flipreel: a scenario of five memos and the
// revolution scenario, written into the scenario folder by "Nouveau
// scénario", are loaded by Flipreel's window in the same home and saved as
// animated GIFs with one frame per picture.
#include "animbuilder/gif/giffilter.h"
#include "animbuilder/main_window.h"
#include "effects/effect_state.h"
#include "platform/picture_files.h"
#include "platform/process.h"
#include "platform/timage.h"
#include "platform/tupdown.h"
#include "shell/main_window_fixture.h"
#include "support/scripted_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QThread>

#include <optional>

using translations::Language;

namespace {

class ScenarioToFlipreel : public qztest::MainWindowTest {
protected:
    // Flipreel started in the same home saves its GIF to `target`.
    static void saveGif(const QString& target)
    {
        auto flipreel = std::make_unique<TMainForm>();
        flipreel->FormCreate();
        qztest::ScriptedDialogs dialogs;
        dialogs.file(target);
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        flipreel->btnSaveGIF->click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Le fichier GIF a été créé avec succès.")); // Flipreel starts in French
    }

    // The GIF saved to `target`; the number of frames it holds, by our
    // reader and by Qt's.
    std::pair<int, int> saveWithFlipreel(const QString& target)
    {
        saveGif(target);
        int count = 0;
        EXPECT_TRUE(GifFrameCount(target, count));
        QImageReader reader(target);
        return {count, reader.imageCount()};
    }

    // A horizontal bar drawn with the tool in hand across x 80..320 at the
    // height of bar `k`.
    static QPoint barPoint(int k) { return {200, 100 + 120 * k}; }
    static void drawBar(TForm1* form, int k)
    {
        const int y = barPoint(k).y();
        const QPoint points[] = {{80, y}, {200, y}, {320, y}};
        QTest::mousePress(form->Image1, Qt::LeftButton, {}, points[0]);
        for (const QPoint& p : points)
            QTest::mouseMove(form->Image1, p);
        QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, points[2]);
    }

    // The GIF of three memos in which red bar k was drawn last into memo k:
    // frame f shows bar f + 1 in red where it was drawn, and none of the bars
    // drawn after it, so that the frames differ where the memos do.
    static void expectTheRedBarOfEachMemo(const std::vector<GifFrame>& frames)
    {
        ASSERT_EQ(frames.size(), 3u);
        const auto red = [](const GifColor& c) { return c.r >= 200 && c.g <= 90 && c.b <= 90; };
        const auto white = [](const GifColor& c) { return c.r >= 220 && c.g >= 220 && c.b >= 220; };
        for (int f = 0; f < 3; ++f) {
            const GifPicture picture = *frames[size_t(f)].picture.whole();
            for (int k = f + 1; k <= 3; ++k) {
                const GifColor c = picture.pixel(barPoint(k).x(), barPoint(k).y());
                EXPECT_TRUE(k == f + 1 ? red(c) : white(c))
                    << "frame " << f << ", bar " << k << ": " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
            }
        }
    }

    // "Nouveau scénario" writes the scenario's pictures; Flipreel's window
    // on them saves `target`, read back frame by frame.
    std::vector<GifFrame> writeAndSaveTheScenario(TForm1* form, const QString& target)
    {
        {
            qztest::ScriptedBoxes boxes; // the change left on the memo shown is kept
            boxes.answer(IDYES).allowUnused();
            form->sSpeedButton137->click();
        }
        saveGif(target);
        std::vector<GifFrame> frames;
        EXPECT_TRUE(GifFileLoadAllFrames(target, frames));
        return frames;
    }
};

} // namespace

TEST_F(ScenarioToFlipreel, MemoAndRevolutionScenariosBecomeGifsOfTheirPictures)
{
    qunsetenv("USERPROFILE"); // Flipreel's profile is then the home, as the main program's
    TForm1* form = build();
    form->show();
    {
        const QSignalBlocker block(form->sCheckBox13);
        form->sCheckBox13->setChecked(false);
    }
    Canvas.MarqueeAction = marquee_action::KeepShown;
    Canvas.LastZoneRect = TRect(100, 100, 220, 180);
    form->sUpDown8->setMax(20);
    for (int m = 1; m <= 5; ++m) {
        form->sUpDown8->setPosition(m);
        form->sSpeedButton128_ajouerClick();
    }
    qztest::ScriptedBoxes boxes;
    form->sSpeedButton137Click(); // an empty folder: nothing asked
    EXPECT_EQ(QDir(dataFile("Images_gif")).entryList(QDir::Files).size(), 5);
    ASSERT_TRUE(QDir().mkpath(home_.file("out")));
    EXPECT_EQ(saveWithFlipreel(home_.file("out/memos.gif")), std::make_pair(5, 5));

    for (int v = 0; v < 14; ++v) {
        form->RecreateWorkImage(form->RevolutionViews[v], Canvas.DrawingWidth, Canvas.DrawingHeight);
        form->RevolutionViews[v]->Picture().image().fill(qRgb(15 * v, 100, 200 - 10 * v));
    }
    Effects.RevolutionCreated = true;
    form->sRadioButton17->setChecked(true);
    boxes.answer(IDYES); // the five pictures deleted first
    form->sSpeedButton137Click();
    EXPECT_EQ(QDir(dataFile("Images_gif")).entryList(QDir::Files).size(), 14);
    EXPECT_EQ(saveWithFlipreel(home_.file("out/revolution.gif")), std::make_pair(14, 14));
}

// The road a designer takes, through the controls: a drawn page saved as a
// project, three memos added to a scenario, the pictures written, Flipreel
// started on them, and its window saving an animated GIF that our reader
// reads back with one frame per memo, in order.
TEST_F(ScenarioToFlipreel, FromADrawnPageToAnAnimatedGifThroughTheControls)
{
    qunsetenv("USERPROFILE");
    TForm1* form = build();
    form->show();
    form->StartWindowTimers(); // as the program runs them
    // Flipreel stands in the installation folder; its start is recorded.
    std::optional<qztest::InstalledScript> starter(std::in_place, home_.file("install"), "Flipreel",
                                                   "#!/bin/sh\necho started >> flipreel_started.txt\n");
    ASSERT_TRUE(starter->ok());
    const QString started = dataFile("flipreel_started.txt");

    // A drawn page, saved as a project with a ten-character name.
    const auto drawBar = [form](int k) { ScenarioToFlipreel::drawBar(form, k); };
    form->SpeedButton25->click(); // the 4 mm pencil
    drawBar(0);
    {
        qztest::ScriptedDialogs dialogs;
        dialogs.file(dataFile("Images/" + Shell.WorkYear + "/robe2024ab.jpg"));
        qztest::ScriptedBoxes boxes;
        boxes.allowUnused();
        form->Sauver1Click();
    }
    ASSERT_TRUE(QFileInfo::exists(dataFile("Images/" + Shell.WorkYear + "/robe2024ab.jpg")));

    // "Gif" opens the scenario pane; "Nouveau scénario" on an empty scenario
    // says that a drawing must be added first.
    form->SpeedButton208_gif->click();
    ASSERT_TRUE(form->sPanel91->isVisible());
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton137->click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Aucun dessin n'a été ajouté")));
    }

    // Three memos, each drawn on and added to the scenario with "+ Ajout".
    for (int k = 1; k <= 3; ++k) {
        qztest::ScriptedBoxes keepChange; // the change made on the memo shown is kept
        keepChange.answer(IDYES).answer(IDYES).answer(IDYES).allowUnused();
        form->SpeedButton152->click(); // a new memo
        QTest::qWait(250);             // the window's timers enable what the memos allow
        form->sUpDown8->setPosition(form->CheckListBox6->count() - 1);
        form->sUpDown8Click();         // the new memo shown
        form->sSpeedButton64->click(); // the red pencil
        drawBar(k);
        form->SpeedButton79->click(); // "Memo": the page into the memo shown
        ASSERT_TRUE(form->sSpeedButton128_ajouer->isEnabled()) << k;
        form->sSpeedButton128_ajouer->click();
    }
    EXPECT_EQ(form->Label278->text(), "3");
    EXPECT_TRUE(form->sSpeedButton129_ajout->isEnabled());
    EXPECT_TRUE(form->sSpeedButton129_acces->isEnabled());

    // Flipreel before the pictures are written: the step is named, nothing starts.
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton129_acces->click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("«\u00a0Nouveau\u00a0scénario\u00a0»")))
            << boxes.last().text.toStdString();
    }
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(started));

    // "Nouveau scénario" writes the three pictures; Flipreel then starts.
    {
        qztest::ScriptedBoxes boxes; // the change left on the memo shown is kept
        boxes.answer(IDYES).allowUnused();
        form->sSpeedButton137->click();
    }
    EXPECT_EQ(QDir(dataFile("Images_gif")).entryList(QDir::Files, QDir::Name),
              (QStringList{"Image_1.jpg", "Image_2.jpg", "Image_3.jpg"}));
    {
        qztest::ScriptedBoxes boxes;
        form->sSpeedButton129_acces->click();
        EXPECT_EQ(boxes.count(), 0u);
    }
    QElapsedTimer wait;
    wait.start();
    while (!QFile::exists(started)) {
        ASSERT_LT(wait.elapsed(), 10000);
        QThread::msleep(20);
    }
    starter.reset();

    // Flipreel's window on that folder saves the animation.
    auto flipreel = std::make_unique<TMainForm>();
    {
        qztest::ScriptedBoxes boxes;
        flipreel->FormCreate();
        EXPECT_EQ(boxes.count(), 0u);
    }
    ASSERT_EQ(flipreel->IEMView1->ImageCount(), 3);
    const QString target = home_.file("robe.gif");
    {
        qztest::ScriptedDialogs dialogs;
        dialogs.file(target);
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        flipreel->btnSaveGIF->click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
    }
    std::vector<GifFrame> frames;
    ASSERT_TRUE(GifFileLoadAllFrames(target, frames));
    ASSERT_EQ(frames.size(), 3u);
    expectTheRedBarOfEachMemo(frames);
    // Each frame is the scenario picture of its rank.
    for (int f = 0; f < 3; ++f) {
        const QImage written = platform::loadPicture(dataFile(QStringLiteral("Images_gif/Image_%1.jpg").arg(f + 1)));
        const GifPicture picture = *frames[size_t(f)].picture.whole();
        ASSERT_EQ(QSize(picture.width, picture.height), written.size()) << f;
        for (int k = 0; k <= 3; ++k) {
            const QPoint bar(200, 100 + 120 * k);
            EXPECT_EQ(picture.pixel(bar.x(), bar.y()).r < 128, qRed(written.pixel(bar)) < 128) << f << ", " << k;
        }
    }
}

// The designer's road with the memorise button: a stroke, "Mémoriser", the
// new memo added to the scenario, three times over on the same page. Each
// memo holds the page as drawn when it was taken, and so does its frame.
TEST_F(ScenarioToFlipreel, MemosTakenBetweenStrokesShowTheirStrokesInTheGif)
{
    qunsetenv("USERPROFILE");
    TForm1* form = build();
    form->show();
    form->StartWindowTimers();
    form->SpeedButton208_gif->click(); // the scenario pane
    form->SpeedButton25->click();      // the 4 mm pencil
    for (int k = 1; k <= 3; ++k) {
        form->sSpeedButton64->click(); // the red pencil
        drawBar(form, k);
        form->SpeedButton152->click(); // "Mémoriser": a new memo
        QTest::qWait(250);             // the window's timers enable what the memos allow
        qztest::ScriptedBoxes keep;    // the change made on the memo shown is kept
        keep.answer(IDYES).answer(IDYES).allowUnused();
        form->sUpDown8->setPosition(form->CheckListBox6->count() - 1);
        form->sUpDown8Click(); // the new memo chosen for the scenario
        ASSERT_TRUE(form->sSpeedButton128_ajouer->isEnabled()) << k;
        form->sSpeedButton128_ajouer->click();
    }
    // The memos hold the page as drawn when each was taken.
    for (int k = 1; k <= 3; ++k)
        for (int bar = 1; bar <= 3; ++bar) {
            const QRgb pixel = form->MemoSlotImages[k]->Picture().image().pixel(barPoint(bar));
            EXPECT_EQ(qRed(pixel) > 200 && qGreen(pixel) < 90, bar <= k) << "memo " << k << ", bar " << bar;
        }
    expectTheRedBarOfEachMemo(writeAndSaveTheScenario(form, home_.file("robe.gif")));
}

// "Accès à Flipreel" on written pictures, with a Flipreel that is not
// installed, or is there but cannot run: the designer is told so, in the
// interface language, naming the program.
TEST_F(ScenarioToFlipreel, AFlipreelThatCannotStartIsNamedInTheInterfaceLanguage)
{
    TForm1* form = build();
    form->show();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(platform::saveJpeg(picture, dataFile("Images_gif/Image_1.jpg"), 90));
    const QString folder = home_.file("install");
    struct Case {
        bool installed; // a file named Flipreel, not executable
        Language language;
        const char* says;
    };
    const Case cases[] = {
        {false, Language::French, "Programme introuvable : Flipreel"},
        {false, Language::German, "Programm nicht gefunden: Flipreel"},
        {true, Language::English, "The program Flipreel cannot be started"},
        {true, Language::Spanish, "No se puede iniciar el programa Flipreel"},
    };
    // Something else stands in the installation folder.
    qztest::InstalledScript other(folder, "lookbook", "#!/bin/sh\n");
    ASSERT_TRUE(other.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        if (c.installed) {
            ASSERT_TRUE(qztest::writeFile(folder + "/Flipreel", "#!/bin/sh\n"));
            ASSERT_TRUE(QFile::setPermissions(folder + "/Flipreel", QFile::ReadOwner | QFile::WriteOwner));
        }
        setInterfaceLanguage(c.language);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton129_acces->setEnabled(true);
        form->sSpeedButton129_acces->click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.says))) << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONWARNING));
    }
    setInterfaceLanguage(Language::French);
}
