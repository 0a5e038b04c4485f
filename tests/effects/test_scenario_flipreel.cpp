// From the main window to Flipreel: a scenario of five memos and the
// revolution scenario, written into the scenario folder by "Nouveau
// scénario", are loaded by Flipreel's window in the same home and saved as
// animated GIFs with one frame per picture.
#include "animbuilder/gif/giffilter.h"
#include "animbuilder/uMain.h"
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

namespace {

class ScenarioToFlipreel : public qztest::MainWindowTest {
protected:
    // Flipreel started in the same home, its GIF saved to `target`; the
    // number of frames the GIF holds, by our reader and by Qt's.
    std::pair<int, int> saveWithFlipreel(const QString& target)
    {
        auto flipreel = std::make_unique<TMainForm>();
        flipreel->FormCreate();
        qztest::ScriptedDialogs dialogs;
        dialogs.file(target);
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        flipreel->btnSaveGIF->click();
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Le fichier GIF a été créé avec succès.")); // Flipreel starts in French
        int count = 0;
        EXPECT_TRUE(GifFrameCount(target, count));
        QImageReader reader(target);
        return {count, reader.imageCount()};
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
    Effects.RevolutionCreated = 1;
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
    const auto drawBar = [&](int k) {
        const int y = 100 + 120 * k;
        const QPoint points[] = {{80, y}, {200, y}, {320, y}};
        QTest::mousePress(form->Image1, Qt::LeftButton, {}, points[0]);
        for (const QPoint& p : points)
            QTest::mouseMove(form->Image1, p);
        QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, points[2]);
    };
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
    // Each frame is the scenario picture of its rank.
    for (int f = 0; f < 3; ++f) {
        const QImage written = platform::loadPicture(dataFile(QStringLiteral("Images_gif/Image_%1.jpg").arg(f + 1)));
        const GifPicture& picture = frames[size_t(f)].picture;
        ASSERT_EQ(QSize(picture.width, picture.height), written.size()) << f;
        for (int k = 0; k <= 3; ++k) {
            const QPoint bar(200, 100 + 120 * k);
            EXPECT_EQ(picture.pixel(bar.x(), bar.y()).r < 128, qRed(written.pixel(bar)) < 128) << f << ", " << k;
        }
    }
}
