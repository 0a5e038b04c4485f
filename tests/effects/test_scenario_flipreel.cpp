// From the main window to Flipreel: a scenario of five memos and the
// revolution scenario, written into the scenario folder by "Nouveau
// scénario", are loaded by Flipreel's window in the same home and saved as
// animated GIFs with one frame per picture.
#include "animbuilder/gif/giffilter.h"
#include "animbuilder/uMain.h"
#include "effects/effect_state.h"
#include "platform/timage.h"
#include "platform/tupdown.h"
#include "shell/main_window_fixture.h"
#include "support/scripted_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QImageReader>
#include <QRadioButton>
#include <QSignalBlocker>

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
