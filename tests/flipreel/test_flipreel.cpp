// Flipreel's window: frames from the scenario folder in the progression
// modes, frame size and delay, editing and preview, the save as an animated
// GIF read back with our reader, reloading a GIF, and the error dialogs.

#include "animbuilder/failure_words.h"
#include "animbuilder/hostile_gifs.h"
#include "animbuilder/main_window.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/picture_budget.h"
#include "platform/picture_files.h"
#include "platform/safe_write.h"
#include "platform/screen_fit.h"
#include "support/hostile_files.h"
#include "support/hostile_pictures.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"
#include "translations/failure_texts.h"
#include "translations/flipreel_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>

namespace {

using translations::Language;
using translations::Language;

// Flipreel's message `key` in `language`; French, the language of every start,
// by default.
QString flipreelText(const char* key, Language language = Language::French)
{
    // The text comes from the same lookup the window uses, with its placeholders left in: callers
    // fill %1 and the like with arg(), as in the picture count of 14.
    return translations::FlipreelMessage(key, language);
}

// Colour of scenario picture k: a red level that tells the pictures apart
// through JPEG coding.
GifColor pictureColour(int k)
{
    // Only the red level changes from picture to picture, in steps of 12: picture 1 is 22, picture
    // 5 is 70, picture 20 is 250, and from picture 21 on the level stays at 255. Green 40 and blue
    // 200 keep every body far from white, so pictureNumber never takes a body for a white frame.
    return GifColor(uint8_t(std::min(255, 10 + 12 * k)), 40, 200);
}

// The picture number whose colour the frame's centre shows, 0 for none
// (a white frame).
int pictureNumber(const GifPicture& picture)
{
    // The centre always falls inside the body that writeScenario paints, which covers the middle
    // half of each side. For a 60 x 40 picture the body spans x 15..44 and y 10..29, so the sample
    // at 30, 20 lands in it.
    const GifColor c = picture.pixel(picture.width / 2, picture.height / 2);
    // All three channels above 240 count as white, which leaves room for JPEG noise on a white
    // background or on a frame made blank.
    if (c.r > 240 && c.g > 240 && c.b > 240)
        return 0;
    // A red level within 4 of picture k's names picture k. Neighbouring levels lie 12 apart, so at
    // most one k from 1 to 20 can match. A picture past the 20th, red 255, lies 5 from picture
    // 20's 250 and matches none.
    for (int k = 1; k <= 20; ++k)
        if (std::abs(int(c.r) - int(pictureColour(k).r)) <= 4)
            return k;
    // -1 marks a coloured centre that names no picture. It differs from the 0 of a white frame, so
    // a check that no frame is blank still passes on pictures numbered above 20.
    return -1;
}

// Each test gets a fresh temporary home holding the scenario folder. The profile and language
// variables are cleared around the test, so the window finds its folder under that home and starts
// in French unless a test hands it a language.
class Flipreel : public ::testing::Test {
protected:
    // USERPROFILE, when set, wins over the home in the folder lookup, as the case test below
    // shows. It is removed for the test so that the scenario lands in the temporary home, and its
    // value is kept for TearDown.
    void SetUp() override
    {
        // The optional tells a variable that was unset apart from one set to an empty value, so
        // TearDown puts back exactly what it found.
        if (qEnvironmentVariableIsSet("USERPROFILE"))
            oldProfile_ = qgetenv("USERPROFILE");
        qunsetenv("USERPROFILE");
        qunsetenv(translations::FlipreelLanguageVariable); // started by hand
    }
    // The profile is put back only when it was set before. Otherwise it stays unset, which also
    // undoes a test that set it. The language variable is cleared so that a language handed in one
    // test cannot carry into the next.
    void TearDown() override
    {
        if (oldProfile_)
            qputenv("USERPROFILE", *oldProfile_);
        qunsetenv(translations::FlipreelLanguageVariable);
    }

    // Flipreel as the main program starts it, handed the language `code`.
    std::unique_ptr<TMainForm> startHanded(const QByteArray& code)
    {
        // The variable has to be in place before start(), since the language is settled while
        // FormCreate runs. It stays set until TearDown or the next call, so later starts in the
        // same test get it too.
        qputenv(translations::FlipreelLanguageVariable, code);
        return start();
    }

    // The path is built under the temporary home, in the letter case the window is expected to ask
    // for.
    QString scenarioFolder() const { return home.file("Documents/Couturaline/Images_gif"); }

    // Image_1.jpg .. Image_n.jpg of w x h; white corners when asked.
    void writeScenario(int n, int w, int h, bool whiteBackground = true)
    {
        // mkpath makes every missing level, so the helper works again after a test has removed the
        // folder.
        QDir().mkpath(scenarioFolder());
        for (int k = 1; k <= n; ++k) {
            QImage image(w, h, QImage::Format_RGB32);
            // The background is white, or dark green for the drawings that should count as
            // coloured.
            image.fill(whiteBackground ? Qt::white : QColor(30, 90, 30));
            const GifColor c = pictureColour(k);
            // A centred rectangle half as wide and half as high as the picture. It leaves a
            // background border of a quarter of each side, which the corner checks and the white
            // test rely on.
            const QRect body(w / 4, h / 4, w / 2, h / 2);
            for (int y = body.top(); y <= body.bottom(); ++y)
                for (int x = body.left(); x <= body.right(); ++x)
                    image.setPixel(x, y, qRgb(c.r, c.g, c.b));
            // Quality 95 keeps the body's red level within the 4 that pictureNumber allows.
            ASSERT_TRUE(image.save(scenarioFolder() + QStringLiteral("/Image_%1.jpg").arg(k), "JPG", 95));
        }
    }

    std::unique_ptr<TMainForm> start()
    {
        // FormCreate is called directly, so the window is built and the folder read without being
        // shown. Tests that need on-screen geometry call show() themselves.
        auto form = std::make_unique<TMainForm>();
        form->FormCreate();
        return form;
    }

    // One number per frame in the view's current order, so a list compare checks both which
    // pictures made frames and where they stand.
    std::vector<int> framePictures(TImageEnMView* view) const
    {
        std::vector<int> numbers;
        for (int i = 0; i < view->ImageCount(); ++i)
            numbers.push_back(pictureNumber(view->Image(i)));
        return numbers;
    }

    qztest::TempHome home;
    std::optional<QByteArray> oldProfile_;
};

// Progression buttons are enabled only while the preview plays.
void startPlaying(TMainForm& form)
{
    // btnAnimate is a toggle. A second click stops the preview, and with it the progression
    // buttons are disabled again.
    form.btnAnimate->click();
    ASSERT_TRUE(form.btnAnimate->Down());
    ASSERT_TRUE(form.RadioButton2->isEnabled());
}

// ---- Start-up and the frame list --------------------------------------------

TEST_F(Flipreel, StartUpLoadsTheScenarioInOrderWithFrenchTexts)
{
    // 14 pictures fit the double mode's limit and stay under 60, so neither a box nor the red
    // count appears.
    writeScenario(14, 60, 40);
    // The scripted boxes record every message box shown while they live. A count of 0 means the
    // start reported nothing.
    qztest::ScriptedBoxes boxes;
    auto form = start();

    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(form->FolderImageCount, 14);
    EXPECT_EQ(form->Label6->text(), flipreelText("flipreel.picture_count").arg(14));
    // The estimate is 1.40 minutes for 14 pictures at full size, just as the single picture of the
    // ratio test gives 0.10.
    EXPECT_EQ(form->Label12->text(), flipreelText("flipreel.estimate").arg("1.40"));
    EXPECT_TRUE(form->Label12->isVisibleTo(form.get()));
    const std::vector<int> inOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    // IEMView1 holds the frames the designer sees and edits. ImageEnMView1 keeps the pictures as
    // read, and the rebuilds start from it.
    EXPECT_EQ(framePictures(form->IEMView1), inOrder);
    EXPECT_EQ(framePictures(form->ImageEnMView1), inOrder);
    // The frame size fields and FirstFrameWidth/Height take the first picture's size; all pictures
    // here share it.
    EXPECT_EQ(form->edtFrameWidth->text(), "60");
    EXPECT_EQ(form->edtFrameHeight->text(), "40");
    EXPECT_EQ(form->FirstFrameWidth, 60);
    EXPECT_EQ(form->FirstFrameHeight, 40);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(form->IEMView1->ImageWidth(i), 60);
        // 100 hundredths is the delay field's value at start, one second a frame.
        EXPECT_EQ(form->IEMView1->Params(i).GifDelayTime, 100);
        EXPECT_EQ(form->IEMView1->DisplayDelay(i), 1000); // the ratio rebuild: 10 ms a hundredth
        EXPECT_EQ(form->ImageEnMView1->DisplayDelay(i), 1000);
    }
    EXPECT_EQ(form->btnLoadGIF->text(), "Rappel Gif");
    EXPECT_EQ(form->Langue1->title(), "Langue");
    // The simple progression is the one chosen at start, so the frames are the pictures in name
    // order.
    EXPECT_TRUE(form->RadioButton1->isChecked());
    // The progression is chosen while the preview plays, as the buttons say.
    for (QRadioButton* b : {form->RadioButton1, form->RadioButton2, form->RadioButton3}) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->toolTip(), QString::fromUtf8("Choix possible pendant la visualisation (TEST / ARRET)"));
    }
    EXPECT_EQ(form->windowTitle(), "FLIPREEL (v2)");
    // Every control of the settings group lies inside it, and the delay is
    // labelled once.
    const QString delay =
        QString::fromUtf8(translations::FindFlipreelText(Language::French, "Label1", translations::TextProperty::Caption));
    int delayLabels = 0;
    // Only direct children are taken: their geometry is given in the group's own coordinates, the
    // same as rect(), so the containment check compares like with like.
    for (QWidget* w : form->grpNewFrames->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(form->grpNewFrames->rect().contains(w->geometry())) << w->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(w))
            delayLabels += label->text() == delay;
    }
    EXPECT_EQ(delayLabels, 1);
}

// Thumbs.db is one more entry in the folder but not a picture. It raises the count to 15 without
// adding a frame, while a.db is not counted at all.
TEST_F(Flipreel, ForeignEntriesAreCountedAndTheNamesTheyAddAreLeftOut)
{
    writeScenario(14, 60, 40);
    ASSERT_TRUE(qztest::writeFile(scenarioFolder() + "/Thumbs.db", "x"));
    ASSERT_TRUE(qztest::writeFile(scenarioFolder() + "/a.db", "short names are not counted"));
    qztest::ScriptedBoxes boxes;
    auto form = start();

    EXPECT_EQ(boxes.count(), 0u); // Image_15.jpg does not exist: no frame, no word
    // 14 pictures plus Thumbs.db make 15, so the window looks for Image_15.jpg as well and finds
    // nothing there.
    EXPECT_EQ(form->FolderImageCount, 15);
    EXPECT_EQ(form->Label6->text(), flipreelText("flipreel.picture_count").arg(15));
    ASSERT_EQ(form->IEMView1->ImageCount(), 14);
    // The last frame is still picture 14: the foreign entry neither shifts nor replaces a frame.
    EXPECT_EQ(pictureNumber(form->IEMView1->Image(13)), 14);
    EXPECT_EQ(form->ImageEnMView1->ImageCount(), 14);
}

// A picture of w x h pixels as a JPEG file of a few hundred bytes that
// declares another size.
QByteArray jpegDeclaring(int w, int h)
{
    // The picture is encoded into memory through a QBuffer, which grows the QByteArray as the
    // encoder writes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A 16 x 16 grey picture keeps the file small, so only its header claims the large size.
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    small.save(&buffer, "JPG");
    // In the JPEG standard the start-of-frame marker is followed by a two-byte length and a
    // one-byte precision, then the height and the width, two bytes each with the high byte first.
    // If the encoder wrote no such marker, sof is -1 and the bytes stay as encoded; the size check
    // in the test then fails.
    const int sof = int(bytes.indexOf(QByteArray::fromHex("ffc0")));
    if (sof >= 0) {
        // char(h >> 8) takes the high byte and char(h) the low one. For 20000, that is 0x4E then
        // 0x20.
        bytes[sof + 5] = char(h >> 8);
        bytes[sof + 6] = char(h);
        bytes[sof + 7] = char(w >> 8);
        bytes[sof + 8] = char(w);
    }
    return bytes;
}

// A GIF of 112 bytes: a 5792 x 5792 screen and four one-pixel frames, each
// restoring the picture before it.
QByteArray hostileGif()
{
    // The test reading this file compares its work to the budget of this file's size, so that
    // budget moves with any change to these bytes.
    QByteArray gif = QByteArray("GIF89a") + QByteArray::fromHex("a016a016800000" "000000ffffff");
    for (int i = 0; i < 4; ++i)
        gif += QByteArray::fromHex("21f9040c00000000" "2c00000000010001" "0000" "02024c0100");
    return gif + char(0x3B);
}

// Image_1 to Image_4 each fail in another way: a text, a GIF under a picture's name, a folder and
// a JPEG declaring 20000 x 20000. Image_5 to Image_7 stay readable.
TEST_F(Flipreel, UnreadablePicturesAreReportedByNameAndLeftOut)
{
    writeScenario(7, 60, 40);
    const QString folder = scenarioFolder();
    ASSERT_TRUE(qztest::writeFile(folder + "/Image_1.jpg", "this is a text, not a picture"));
    ASSERT_TRUE(qztest::writeFile(folder + "/Image_2.jpg", hostileGif()));
    ASSERT_TRUE(QFile::remove(folder + "/Image_3.jpg"));
    // The folder takes a picture's name, so the count of entries still reaches 7.
    ASSERT_TRUE(QDir().mkpath(folder + "/Image_3.jpg")); // counted, and not a file
    QBuffer huge;
    huge.setData(jpegDeclaring(20000, 20000));
    // Checks that the patched header is read as 20000 x 20000 before the test relies on that size.
    ASSERT_EQ(QImageReader(&huge).size(), QSize(20000, 20000));
    ASSERT_TRUE(qztest::writeFile(folder + "/Image_4.jpg", huge.data()));

    qztest::ScriptedBoxes boxes;
    // The answer closes the single warning box the start shows.
    boxes.answer(mrOk);
    auto form = start();

    ASSERT_EQ(boxes.count(), 1u); // once, whatever the rebuilds after it
    EXPECT_EQ(boxes.last().icon, MB_ICONWARNING);
    const QString text = boxes.last().text;
    // The box opens with the table's unreadable line, then gives one line for each file left out,
    // as name, colon, reason.
    EXPECT_TRUE(text.startsWith(flipreelText("flipreel.unreadable") + "\n")) << text.toStdString();
    for (const char* name : {"Image_1.jpg: ", "Image_2.jpg: ", "Image_3.jpg: ", "Image_4.jpg: "})
        EXPECT_TRUE(text.contains(name)) << name;
    EXPECT_TRUE(text.contains(QString::fromUtf8(
        "Image_2.jpg: Le fichier GIF demande trop de travail ou de mémoire pour sa taille.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Image_4.jpg: l'image est trop grande (20000 x 20000 pixels)")))
        << text.toStdString();
    // Image_5.jpg reads well, so the box never names it.
    EXPECT_FALSE(text.contains("Image_5.jpg"));

    // The frames are the pictures read, at the size of the first of them.
    EXPECT_EQ(form->FolderImageCount, 7);
    // The frames start from picture 5, the first one read, whose 60 x 40 becomes the frame size.
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(framePictures(form->ImageEnMView1), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(form->FirstFrameWidth, 60);
    EXPECT_EQ(form->FirstFrameHeight, 40);
    for (int i = 0; i < form->IEMView1->ImageCount(); ++i) {
        EXPECT_EQ(form->IEMView1->ImageWidth(i), 60) << i;
        EXPECT_EQ(form->IEMView1->ImageHeight(i), 40) << i;
    }
    // Reading the hostile file costs no more than the budget of its size.
    GifImageIO hostile;
    GifResult hostileRead;
    hostile.GifFileLoad(folder + "/Image_2.jpg", &hostileRead);
    // The work of the read may not exceed the budget that the file's own size allows.
    EXPECT_LE(hostileRead.readWork, GifWorkBudget(hostileGif().size()));

    // A progression change reads the folder again and says nothing more.
    startPlaying(*form);
    // Clicking the mode already chosen still rebuilds the frames from the folder. The unreadable
    // files must not bring their box again.
    form->RadioButton1->click();
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{5, 6, 7}));
}

// Hostile GIFs under 1 MB, as a scenario picture and loaded with "Rappel
// Gif": read, or refused with a box that names the file, within 256 MB.
TEST_F(Flipreel, HostileGifsAreReadOrRefusedWithinTheBudgetOfASmallFile)
{
    // Each hostile file is written twice: as a scenario picture read at start, and as a GIF for
    // the Rappel Gif button.
    const QString gif = home.file("hostile.gif");
    for (const hostilegifs::Hostile& hostile : hostilegifs::table()) {
        SCOPED_TRACE(hostile.name.toStdString());
        // The folder is removed and written again, so each table entry starts from three sound
        // pictures with only Image_2.jpg replaced.
        QDir(scenarioFolder()).removeRecursively();
        writeScenario(3, 60, 40);
        ASSERT_TRUE(qztest::writeFile(scenarioFolder() + "/Image_2.jpg", hostile.bytes));
        ASSERT_TRUE(qztest::writeFile(gif, hostile.bytes));
        qztest::ScriptedBoxes boxes;
        // Two answers cover a box at start and a box at loading. allowUnused lets a file read at
        // start leave the first answer unused.
        boxes.answer(mrOk).answer(mrOk).allowUnused();
        std::unique_ptr<TMainForm> form;
        const qztest::WorkCost asPicture = qztest::measureWork([&] { form = start(); });
        // 256 MB is qint64(256) << 20, that is 268,435,456 bytes of peak growth.
        EXPECT_LT(asPicture.peakGrowthBytes, qint64(256) << 20);
        // Two frames mean Image_2.jpg was refused, and a refusal has to come with a box that names
        // it.
        if (form->IEMView1->ImageCount() == 2) { // refused, and named
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_TRUE(boxes.last().text.contains("Image_2.jpg: ")) << boxes.last().text.toStdString();
        } else {
            EXPECT_EQ(form->IEMView1->ImageCount(), 3);
        }

        qztest::ScriptedDialogs dialogs;
        dialogs.file(gif);
        // The count before loading lets the check that follows count only the load's box.
        const size_t before = boxes.count();
        const qztest::WorkCost loaded = qztest::measureWork([&] { form->btnLoadGIFClick(); });
        EXPECT_LT(loaded.peakGrowthBytes, qint64(256) << 20);
        ASSERT_EQ(boxes.count(), before + 1); // every one of them fails whole or in part
        // The load box opens with the table's load error line followed by the full path chosen.
        EXPECT_TRUE(boxes.last().text.startsWith(flipreelText("flipreel.load_error") + gif))
            << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    }
}

// A long animation of small changes (380 frames of 472 x 298) opens, its
// frames costing what they change.
TEST_F(Flipreel, ALongAnimationOfSmallChangesOpens)
{
    // Two small scenario pictures give the window frames to replace when the long GIF loads.
    writeScenario(2, 60, 40);
    const QString gif = home.file("long.gif");
    // The animation has 380 frames of 472 x 298 that differ by small changes from frame to frame.
    ASSERT_TRUE(qztest::writeFile(gif, hostilegifs::smallChangesAnimation(380, 472, 298)));
    auto form = start();
    qztest::ScriptedDialogs dialogs;
    dialogs.file(gif);
    qztest::ScriptedBoxes boxes;
    // The load and the drawing of the visible thumbnails are measured together.
    const qztest::WorkCost cost = qztest::measureWork([&] {
        form->btnLoadGIFClick();
        form->IEMView1->viewport()->grab(); // the thumbnails in view are made
    });
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    EXPECT_EQ(form->IEMView1->ImageCount(), 380);
    EXPECT_EQ(form->edtFrameWidth->text(), "472");
    EXPECT_EQ(form->edtFrameHeight->text(), "298");
    // 380 frames are more than 60, so the count shows the table's over-the-limit text.
    EXPECT_EQ(form->Label6->text(), flipreelText("flipreel.too_many_pictures"));
    // A full screen at three bytes a pixel is 472 x 298 x 3 = 421,968 bytes, and 380 of them come
    // to about 160 million. The limit of 64 MB allows only a fraction of that.
    EXPECT_LT(cost.peakGrowthBytes, qint64(64) << 20); // 380 screens would be 160 MB
}

TEST_F(Flipreel, APictureThatIsNotAFileIsRefusedAtOnceAndLeftOut)
{
    // Each kind of entry that is not an ordinary file takes the place of Image_3.jpg in turn.
    for (const qztest::HostileFile kind : qztest::HostileFiles) {
        SCOPED_TRACE(qztest::hostileFileName(kind));
        QFile::remove(scenarioFolder() + "/Image_3.jpg"); // the previous kind's
        writeScenario(5, 60, 40);
        ASSERT_TRUE(qztest::putHostileFile(scenarioFolder() + "/Image_3.jpg", kind));
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        std::unique_ptr<TMainForm> form;
        // expectCheap checks the cost measured over the whole start.
        qztest::expectCheap(qztest::measureWork([&] { form = start(); }));

        ASSERT_EQ(boxes.count(), 1u);
        const QString text = boxes.last().text;
        // A sparse file of huge size is refused for its size. Every other kind is refused as not
        // an ordinary file.
        EXPECT_TRUE(text.contains(QString::fromUtf8("Image_3.jpg: %1")
                                      .arg(kind == qztest::HostileFile::SparseHuge
                                               ? QString::fromUtf8("le fichier est trop volumineux (")
                                               : QString::fromUtf8("ce n'est pas un fichier ordinaire"))))
            << text.toStdString();
        // Only picture 3 is missing; the frames around it keep their order.
        EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{1, 2, 4, 5}));
    }
}

// A scenario picture that is a hostile picture is refused within 1 s
// and 256 MB, named with its cause and left out; the A4 scan at 600 dpi is read
// whole, as a 24-bit copy beside the picture at most.
TEST_F(Flipreel, AHostileScenarioPictureIsRefusedCheaplyAndTheA4ScanIsRead)
{
    // Each hostile picture replaces Image_3.jpg among five sound ones.
    for (const qztest::HostilePicture& picture : qztest::hostilePictures()) {
        SCOPED_TRACE(picture.what);
        const QString path = scenarioFolder() + "/Image_3.jpg";
        QFile::remove(path);
        writeScenario(5, 60, 40);
        ASSERT_TRUE(picture.put(path));
        GifPicture read;
        GifResult refusal;
        // The picture is first read alone, and its cost is checked against what that picture may
        // cost.
        qztest::expectReadCheap(qztest::measureRead([&] { ReadPictureFile(path, read, &refusal); }), picture);
        // A picture meant to open must be read at its full size, and the window is not started for
        // it.
        if (picture.verdict == qztest::PictureVerdict::Opens) {
            EXPECT_EQ(QSize(read.width, read.height), picture.size);
            continue;
        }
        // A refused read leaves the picture empty. refusal now holds the cause, which the window's
        // box has to give in the same words.
        EXPECT_TRUE(read.empty());
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        std::unique_ptr<TMainForm> form;
        qztest::expectReadCheap(qztest::measureRead([&] { form = start(); }), picture);
        ASSERT_EQ(boxes.count(), 1u);
        // GifFailureWords turns the direct read's refusal into French, so the box and the direct
        // read must agree on the cause.
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Image_3.jpg: ")
                                               + GifFailureWords(refusal, translations::Language::French)))
            << boxes.last().text.toStdString();
        EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{1, 2, 4, 5}));
    }
}

// A JPEG under 1 MB whose picture the read budget allows but whose 24-bit
// copy would take Flipreel past what a read of a small file may cost is
// refused as too large, the picture read given back before any copy.
TEST_F(Flipreel, AScenarioPictureWhoseCopyWouldNotFitIsRefusedAsTooLarge)
{
    // A 6500 x 6500 copy at three bytes a pixel takes 126,750,000 bytes.
    const QSize side(6500, 6500);
    const QString path = scenarioFolder() + "/Image_2.jpg";
    writeScenario(3, 60, 40);
    {
        const QImage white = platform::newWhitePicture(side.width(), side.height());
        // A white picture at quality 50 compresses to a small file, which keeps the next check
        // true.
        ASSERT_TRUE(platform::saveJpeg(white, path, 50));
    }
    const qint64 fileBytes = QFileInfo(path).size();
    ASSERT_LT(fileBytes, platform::kSmallPictureFileBytes);
    // The preconditions are checked here: the file is small and the read budget allows the
    // picture, so the refusal can only come from the copy.
    ASSERT_TRUE(platform::pictureReadAffordable(side.width(), side.height(), fileBytes)); // any reader opens it
    GifPicture read;
    GifResult refusal;
    const qztest::WorkCost cost = qztest::measureRead([&] { ReadPictureFile(path, read, &refusal); });
    // Even with the picture read, the peak stays under what a read of a small file may cost. The
    // copy is refused before it is made.
    EXPECT_LT(cost.peakGrowthBytes, platform::kSmallPictureReadMostBytes);
    EXPECT_TRUE(read.empty());
    // The refusal is a failed read whose file cause is PictureTooLarge. The French words are
    // printed when the kind differs.
    EXPECT_EQ(refusal.kind, GifErrorKind::ReadFailed);
    EXPECT_EQ(refusal.file.kind, platform::FailureKind::PictureTooLarge) << GifFailureWords(refusal, translations::Language::French).toStdString();
}

TEST_F(Flipreel, NoFrameIsBlankOrEmptyWithManyPictures)
{
    // 300 pictures of 30 x 20, far past the 60 the count allows.
    writeScenario(300, 30, 20);
    qztest::ScriptedBoxes boxes;
    auto form = start();
    EXPECT_EQ(boxes.count(), 0u);
    // Every picture entry is counted, even those that make no frame.
    EXPECT_EQ(form->FolderImageCount, 300);
    EXPECT_EQ(form->Label6->text(), flipreelText("flipreel.too_many_pictures"));
    // Only the 60 pictures the simple mode names make frames.
    ASSERT_EQ(form->IEMView1->ImageCount(), 60);
    ASSERT_EQ(form->ImageEnMView1->ImageCount(), 60);
    for (int i = 0; i < 60; ++i) {
        // Pictures past the 20th all give -1, so this checks only that no frame is white.
        EXPECT_NE(pictureNumber(form->IEMView1->Image(i)), 0) << i;
        EXPECT_EQ(form->IEMView1->ImageWidth(i), 30) << i;
        EXPECT_EQ(form->IEMView1->ImageHeight(i), 20) << i;
    }
}

TEST_F(Flipreel, PictureNamesAreFoundWhateverTheirCase)
{
    writeScenario(3, 60, 40);
    // The name is renamed to upper case, extension included, and must still be found as picture 2.
    ASSERT_TRUE(QFile::rename(scenarioFolder() + "/Image_2.jpg", scenarioFolder() + "/IMAGE_2.JPG"));
    auto form = start();
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{1, 2, 3}));
}

TEST_F(Flipreel, FolderFoundWhateverTheCaseAndUserProfileWins)
{
    // The folder is made in other letter cases under a profile, and the lookup must find it as it
    // stands on disk.
    QDir().mkpath(home.file("profile/documents/COUTURALINE/images_GIF"));
    // USERPROFILE points at the profile, and its folder is the one chosen.
    qputenv("USERPROFILE", home.file("profile").toLocal8Bit());
    EXPECT_EQ(TMainForm::ScenarioFolder(), home.file("profile/documents/COUTURALINE/images_GIF"));
    qunsetenv("USERPROFILE");
    // Without the profile, the lookup falls back to the home. No folder exists there, so the name
    // comes back in the case asked for.
    EXPECT_EQ(TMainForm::ScenarioFolder(), scenarioFolder()); // HOME, nothing there: the name as asked
}

TEST_F(Flipreel, EmptyAndMissingFoldersAreReported)
{
    {
        qztest::ScriptedBoxes boxes;
        // IDOK answers the folder box, the answer the start expects from it.
        boxes.answer(IDOK);
        auto form = start();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, flipreelText("flipreel.folder_error").arg(TMainForm::ScenarioFolder()));
        EXPECT_EQ(form->IEMView1->ImageCount(), 0);
        EXPECT_EQ(form->btnLoadGIF->text(), "Rappel GIF"); // the language step did not run
    }
    // An empty folder gets past the first check and then fails for lack of pictures.
    QDir().mkpath(scenarioFolder());
    qztest::ScriptedBoxes boxes;
    boxes.answer(mrOk);
    auto form = start();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, flipreelText("flipreel.no_images"));
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    // With no picture, saving, previewing, reloading and the three progressions are all disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{form->btnSaveGIF, form->btnAnimate, form->btnLoadGIF,
                                                      form->RadioButton1, form->RadioButton2, form->RadioButton3})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(Flipreel, MoreThanSixtyEntriesTurnTheCountRed)
{
    // 61 text entries, none with a picture's name.
    QDir().mkpath(scenarioFolder());
    for (int k = 1; k <= 61; ++k)
        ASSERT_TRUE(qztest::writeFile(scenarioFolder() + QStringLiteral("/entry_%1.txt").arg(k), "x"));
    qztest::ScriptedBoxes boxes;
    boxes.answer(mrOk); // none of the names is a picture
    auto form = start();
    // Every entry counts, whatever its name, so 61 goes past the 60 allowed.
    EXPECT_EQ(form->FolderImageCount, 61);
    EXPECT_EQ(form->Label6->text(), flipreelText("flipreel.too_many_pictures"));
    // The style sheet turns the over-the-limit text red.
    EXPECT_TRUE(form->Label6->styleSheet().contains("red"));
}

TEST_F(Flipreel, DoubleModeRunsThereAndBack)
{
    // 14 pictures is the most the double mode accepts.
    writeScenario(14, 60, 40);
    qztest::ScriptedBoxes boxes;
    auto form = start();
    startPlaying(*form);
    form->RadioButton2->click();
    // The double mode takes every second picture, 2 to 14, then runs the same seven back, giving
    // 14 frames from 14 pictures.
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 14, 12, 10, 8, 6, 4, 2}));
    // 100 hundredths at 20 ms each gives the 2000.
    EXPECT_EQ(form->IEMView1->DisplayDelay(0), 2000); // 20 ms a hundredth after a progression change
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Flipreel, DoubleModeRefusedAboveFourteenPictures)
{
    // One picture past the double mode's limit.
    writeScenario(15, 60, 40);
    qztest::ScriptedBoxes boxes;
    auto form = start();
    startPlaying(*form);
    // The answer is scripted after the start, which shows no box here, and is kept for the
    // refusal.
    boxes.answer(mrOk);
    form->RadioButton2->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, flipreelText("flipreel.double_refused"));
    EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
    // After the refusal the simple mode is chosen again, and the frames start with picture 1.
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_EQ(framePictures(form->IEMView1).front(), 1);
}

TEST_F(Flipreel, RandomModeNeverShowsTheLastPicture)
{
    writeScenario(6, 60, 40);
    qztest::ScriptedBoxes boxes;
    auto form = start();
    // A fixed seed makes the random order the same on every run.
    form->RandomSeed = 12345;
    startPlaying(*form);
    form->RadioButton3->click();
    const std::vector<int> numbers = framePictures(form->IEMView1);
    // The random mode keeps one frame per picture.
    ASSERT_EQ(numbers.size(), 6u);
    for (int n : numbers) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 5);
    }
    // The name list is checked over its first 40 entries: the last picture's name appears in none
    // of them.
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(form->FrameNameList[i], "Image_6.jpg");
}

TEST_F(Flipreel, RatioSizesFollowTheFirstPicture)
{
    // A single picture of 827 x 1170 makes the ratios easy to check.
    writeScenario(1, 827, 1170);
    qztest::ScriptedBoxes boxes;
    auto form = start();
    struct Case {
        int index;
        QString width, height, estimate;
    };
    // The cases go from the smallest ratio to full size, so each step is rebuilt from the pictures
    // as read and not from the previous frames. For index 1, 827 / 2 gives 413 and 1170 / 2 gives
    // 585. For index 2, 827 / 3 gives 275 and 1170 / 3 gives 390.
    const Case cases[] = {
        {3, "618", "876", "0.07 ~ minutes"}, // 6 / 80 = 0.075 rounds down in binary
        {2, "275", "390", "0.03 ~ minutes"},
        {1, "413", "585", "0.05 ~ minutes"},
        {0, "827", "1170", "0.10 ~ minutes"},
    };
    for (const Case& c : cases) {
        form->ComboBox1->setCurrentIndex(c.index);
        // Setting the index does not rebuild by itself here; ComboBox1Click does, as a click on
        // the list would.
        form->ComboBox1Click();
        EXPECT_EQ(form->edtFrameWidth->text(), c.width) << c.index;
        EXPECT_EQ(form->edtFrameHeight->text(), c.height) << c.index;
        // The estimate follows the frame size: 0.10 at full size, then 0.05 at half.
        EXPECT_EQ(form->Label12->text(), c.estimate) << c.index;
        ASSERT_EQ(form->IEMView1->ImageCount(), 1);
        EXPECT_EQ(form->IEMView1->ImageWidth(0), c.width.toInt());
        EXPECT_EQ(form->IEMView1->ImageHeight(0), c.height.toInt());
        EXPECT_EQ(pictureNumber(form->IEMView1->Image(0)), 1);
        EXPECT_EQ(form->ImageEnMView1->ImageWidth(0), 827); // the hidden view keeps the pictures as read
    }
}

TEST_F(Flipreel, ManyLargeColouredDrawingsHalveTheRatio)
{
    // The same 26 pictures of 510 x 610 are tried on a dark green background and then on a white
    // one.
    for (const bool white : {false, true}) {
        SCOPED_TRACE(white);
        QDir(scenarioFolder()).removeRecursively();
        writeScenario(26, 510, 610, white);
        qztest::ScriptedBoxes boxes;
        // Only the coloured drawings bring the memory box, so only then is an answer scripted.
        if (!white)
            boxes.answer(mrOk);
        auto form = start();
        if (white) {
            // On white, the same size and count stay at full size with no box.
            EXPECT_EQ(boxes.count(), 0u);
            EXPECT_EQ(form->edtFrameWidth->text(), "510");
            continue;
        }
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, flipreelText("flipreel.memory"));
        // The ratio list moves to index 1, the half, and the reduction factor becomes 2.
        EXPECT_EQ(form->ComboBox1->currentIndex(), 1);
        EXPECT_EQ(form->ReductionFactor, 2);
        // 26 pictures give 2.60 minutes, as the static estimate below also shows.
        EXPECT_EQ(form->Label12->text(), flipreelText("flipreel.estimate").arg("2.60"));
        // 510 halved is 255; the width of the last frame shows the halving reached every frame.
        EXPECT_EQ(form->edtFrameWidth->text(), "255");
        EXPECT_EQ(form->IEMView1->ImageCount(), 26);
        EXPECT_EQ(form->IEMView1->ImageWidth(25), 255);
    }
}

TEST_F(Flipreel, ValueHelpersFallBackToTheDelayPosition)
{
    writeScenario(1, 60, 40);
    auto form = start();
    // Text, empty text and text again: none of the three fields holds a number.
    form->edtFrameWidth->setText("abc");
    form->edtFrameHeight->setText("");
    form->edtFrameDelay->setText("x");
    // With no number in a field, each value falls back to the delay up-down's position.
    form->updFrameDelay->setPosition(70);
    EXPECT_EQ(form->FrameWidthValue(), 70);
    EXPECT_EQ(form->FrameHeightValue(), 70);
    EXPECT_EQ(form->FrameDelayValue(), 70);
    // The static estimate formats the number with two decimals and takes its words from the
    // language given, minutes or minuti.
    EXPECT_EQ(TMainForm::SaveTimeEstimate(2, 26, 120, Language::English), "2.60 ~ minutes");
    EXPECT_EQ(TMainForm::SaveTimeEstimate(2, 26, 120, Language::Italian), "2.60 ~ minuti");
}

// ---- Languages -----------------------------------------------------------------

TEST_F(Flipreel, LanguageMenuSwitchesTheTexts)
{
    writeScenario(1, 60, 40);
    auto form = start();
    // Triggering a menu item switches every caption and hint at once.
    form->Anglais1->trigger();
    EXPECT_EQ(form->Langue1->title(), "Language");
    EXPECT_EQ(form->Anglais1->text(), "English");
    EXPECT_EQ(form->btnSaveGIF->text(), "Save Gif");
    EXPECT_EQ(form->btnAnimate->toolTip(), "View the Gif or stop viewing it");
    EXPECT_EQ(form->Label13->text(), "CREATION? OF THE GIF");
    EXPECT_EQ(form->RadioButton3->text(), "Random evolution");
    EXPECT_EQ(form->RadioButton3->toolTip(), "Can be chosen while the Gif plays (TEST / STOP)");
    // Italian is reached from English, so no French text may remain after the switch.
    form->Italien1->trigger();
    EXPECT_EQ(form->Langue1->title(), "Lingua");
    EXPECT_EQ(form->grpNewFrames->title(), "Impostazioni GIF");
    EXPECT_EQ(form->Label2->text(), "(1/100 s)");
    // Coming back to French restores the French captions set at start.
    form->Franais1->trigger();
    EXPECT_EQ(form->btnLoadGIF->text(), "Rappel Gif");
    EXPECT_EQ(form->chkOptimizeGIF->text(), "Obtimiser le gif");
    EXPECT_EQ(form->Franais1->text(), QString::fromUtf8("Français"));
}

// Flipreel's boxes and the texts its code sets speak the window's language,
// whatever the order of the switches.
TEST_F(Flipreel, BoxesAndCountersSpeakTheChosenLanguage)
{
    writeScenario(3, 60, 40);
    auto form = start();
    // The layout is updated first, because a caption carries the size only when the thumbnails are
    // wide enough.
    form->UpdateViewLayout();
    struct Case {
        QAction* item;
        const char* noFrame;   // the box of a move without a selected frame
        const char* count;
        const char* estimate;
        const char* caption;   // the first thumbnail's
        const char* delay;
        const char* errorTitle;
        const char* yes;       // the window library's Yes button
    };
    // Italian comes first and last, so a switch back to a language used before has to work as
    // well.
    const Case cases[] = {
        {form->Italien1, "Non avete selezionato nessun fotogramma.", "3 / 60 immagini max", "0.30 ~ minuti",
         "Fotogramma 1", "Pausa:", "Errore", "Sì"},
        {form->Anglais1, "You have not selected a frame.", "3 / 60 Pictures Maxi", "0.30 ~ minutes", "Frame 1",
         "Delay:", "Error", "Yes"},
        {form->Franais1, "Vous n'avez sélectionné aucune image.", "3 / 60 images maxi", "0.30 ~ minutes", "Image 1",
         "Délai :", "Erreur", "Oui"},
        {form->Italien1, "Non avete selezionato nessun fotogramma.", "3 / 60 immagini max", "0.30 ~ minuti",
         "Fotogramma 1", "Pausa:", "Errore", "Sì"},
    };
    for (const Case& c : cases) {
        // The language is switched before the trace, so a failure names the item in force.
        c.item->trigger();
        SCOPED_TRACE(c.item->objectName().toStdString());
        EXPECT_EQ(form->Label6->text(), QString::fromUtf8(c.count));
        // The number is written in the current locale, then the table's words follow: mid(4) drops
        // the four characters of 0.30 from the expected text and leaves the rest.
        EXPECT_EQ(form->Label12->text(), QLocale().toString(0.3, 'f', 2) + QString::fromUtf8(c.estimate).mid(4));
        EXPECT_EQ(form->IEMView1GetText(0), QString::fromUtf8(c.caption));
        EXPECT_EQ(form->Label1->text(), QString::fromUtf8(c.delay));
        // The window library's own Yes button follows the language too, so its translations are
        // installed with the switch.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").remove(QLatin1Char('&')),
                  QString::fromUtf8(c.yes));
        // With nothing selected, a demote click has no frame to move and shows the error box.
        form->IEMView1->Deselect();
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        // The box's text and title come from the language in force, not from the one the window
        // started with.
        form->btnDemoteClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.noFrame));
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.errorTitle));
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    }
}

// Started by the main program, Flipreel speaks the designer's language from
// its start: every caption and hint of its window, the texts its code sets,
// its boxes and the window library's buttons. The language menu keeps its
// three items, none of them marked as the one in force.
TEST_F(Flipreel, StartsInTheLanguageTheMainProgramHands)
{
    // Three small pictures give a count text and a first caption to compare in each language.
    writeScenario(3, 60, 40);
    struct Case {
        const char* code;
        Language language;
        const char* menu;     // the language menu's title
        const char* count;    // the picture count the code sets
        const char* noFrame;  // the box of a move without a selected frame
        const char* errorTitle;
        const char* yes;      // the window library's Yes button
    };
    const Case cases[] = {
        {"fr", Language::French, "Langue", "3 / 60 images maxi", "Vous n'avez sélectionné aucune image.", "Erreur", "Oui"},
        {"en", Language::English, "Language", "3 / 60 Pictures Maxi", "You have not selected a frame.", "Error", "Yes"},
        {"it", Language::Italian, "Lingua", "3 / 60 immagini max", "Non avete selezionato nessun fotogramma.", "Errore",
         "Sì"},
        {"de", Language::German, "Sprache", "3 / 60 Bilder max.", "Sie haben kein Bild ausgewählt.", "Fehler", "Ja"},
        {"es", Language::Spanish, "Idioma", "3 / 60 imágenes máx.", "No ha seleccionado ningún fotograma.", "Error",
         "Sí"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The boxes are set up before the start, so any box during a handed start is counted.
        qztest::ScriptedBoxes boxes;
        auto form = startHanded(c.code);
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(form->Langue1->title(), QString::fromUtf8(c.menu));
        // Every caption and hint of the table must show on the control named by its key. Messages
        // name no control and are skipped.
        for (const translations::TextEntry& e : translations::FlipreelTexts(c.language)) {
            auto* control = form->findChild<QWidget*>(QString::fromUtf8(e.key));
            if (!control || e.property == translations::TextProperty::Message)
                continue;
            // A hint is read from the tool tip, a caption from a group's title, a label's text or
            // a button's text. Any other kind of control yields the table's own text and so
            // passes.
            const QString shown = e.property == translations::TextProperty::Hint ? control->toolTip()
                                  : qobject_cast<QGroupBox*>(control) ? qobject_cast<QGroupBox*>(control)->title()
                                  : qobject_cast<QLabel*>(control)    ? qobject_cast<QLabel*>(control)->text()
                                  : qobject_cast<QAbstractButton*>(control)
                                      ? qobject_cast<QAbstractButton*>(control)->text()
                                      : QString::fromUtf8(e.text);
            EXPECT_EQ(shown, QString::fromUtf8(e.text)) << e.key;
        }
        EXPECT_EQ(form->Label6->text(), QString::fromUtf8(c.count));
        // The first thumbnail's caption gives the number and the 60 x 40 size in the language
        // handed.
        EXPECT_EQ(form->IEMView1GetText(0), flipreelText("flipreel.frame_size", c.language).arg(1).arg(60).arg(40));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").remove(QLatin1Char('&')),
                  QString::fromUtf8(c.yes));
        // The menu keeps its French, English and Italian items even when German or Spanish is in
        // force.
        ASSERT_EQ(form->Langue1->actions().size(), 3);
        for (QAction* item : form->Langue1->actions())
            EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();

        form->IEMView1->Deselect();
        // The start showed no box, so the single answer goes to the demote's error.
        boxes.answer(mrOk);
        form->btnDemoteClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.noFrame));
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.errorTitle));
    }
}

// A value that names none of Flipreel's languages starts it as by hand, in
// French; a missing scenario folder is reported in the language handed, and
// the window still shows that language.
TEST_F(Flipreel, UnknownLanguagesStartInFrenchAndAFailedStartKeepsTheHandedOne)
{
    writeScenario(1, 60, 40);
    // An empty value, an unknown code, the right code in upper case or with space, newline, a list
    // or a path, and a 100,000-character value all name no language.
    const QByteArray unknown[] = {"", "xx", "DE", " de", "de\n", "de;it", "../de", QByteArray(100000, 'd')};
    for (const QByteArray& code : unknown) {
        // Only the first 20 characters go into the trace, so the longest value does not flood the
        // output.
        SCOPED_TRACE(code.left(20).toStdString());
        auto form = startHanded(code);
        // Every value names no language and ends in French, the same as a start by hand.
        EXPECT_EQ(form->InterfaceLanguage, Language::French);
        EXPECT_EQ(form->Langue1->title(), "Langue");
        EXPECT_EQ(form->btnLoadGIF->text(), "Rappel Gif");
    }

    // With the folder gone, a handed start fails at the folder step.
    ASSERT_TRUE(QDir(scenarioFolder()).removeRecursively());
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    auto form = startHanded("de");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, flipreelText("flipreel.folder_error", Language::German).arg(TMainForm::ScenarioFolder()));
    // Unlike the failed start by hand, which keeps the designed Rappel GIF, a handed German start
    // sets its captions before the folder check.
    EXPECT_EQ(form->btnLoadGIF->text(), "Gif laden");
    EXPECT_EQ(form->Langue1->title(), "Sprache");
}

// The five tables hold the same keys, none twice and none empty, each
// caption or hint names a control of the window, and no language shows
// another's text where its own words differ.
TEST_F(Flipreel, TheTablesHoldTheSameKeysForControlsOfTheWindow)
{
    writeScenario(1, 60, 40);
    auto form = start();
    using Key = std::pair<std::string, translations::TextProperty>;
    // The French keys are the reference every language must match.
    std::set<Key> french;
    for (const translations::TextEntry& e : translations::FlipreelTexts(Language::French))
        french.insert({e.key, e.property});
    for (const Language language : translations::Languages) {
        std::set<Key> keys;
        for (const translations::TextEntry& e : translations::FlipreelTexts(language)) {
            // Text made only of white space counts as empty.
            EXPECT_FALSE(QString::fromUtf8(e.text).trimmed().isEmpty()) << language << ' ' << e.key;
            // insert reports false for a key already seen, that is a duplicate in the same table.
            EXPECT_TRUE(keys.insert({e.key, e.property}).second) << language << " twice " << e.key;
            if (e.property != translations::TextProperty::Message) {
                // A key of a caption or hint has to be an object name in the window, or its text
                // would never show.
                EXPECT_NE(form->findChild<QObject*>(QString::fromUtf8(e.key)), nullptr) << e.key;
            }
        }
        // The whole key set has to equal French, so no key is missing or extra in any language.
        EXPECT_EQ(keys, french) << language;
    }

    // A text two languages share is one that both word alike: the languages
    // that share it, by their initials (f, e, i, d for German, s).
    const std::map<QString, std::string> sameWording = {
        {"Ratio ->", "fe"},     {"(1/100 s)", "fids"},   {"Image", "fe"},    {"%1 ~ minutes", "fe"},
        {"OK", "feids"},        {"Information", "fe"},   {"Confirmation", "fe"}, {"Italiano", "is"},
        {"Error", "es"},        {"Pausa:", "is"},
    };
    const char initials[] = {'f', 'e', 'i', 'd', 's'};
    // The initials have to stay one per language, in the same order as translations::Languages.
    static_assert(std::size(initials) == translations::LanguageCount);
    // Each unordered pair of languages is checked once, since b always comes after a.
    for (int a = 0; a < translations::LanguageCount; ++a)
        for (int b = a + 1; b < translations::LanguageCount; ++b)
            for (const translations::TextEntry& e : translations::FlipreelTexts(translations::Languages[a])) {
                const QString text = QString::fromUtf8(e.text);
                // Only texts that read alike in both languages are checked.
                if (text != QString::fromUtf8(
                                translations::FindFlipreelText(translations::Languages[b], e.key, e.property)))
                    continue;
                const auto same = sameWording.find(text);
                // A shared text passes only when it is listed and both languages' initials appear
                // in its entry. If Italian also read "Error", "es" would not hold its i and the
                // check would fail.
                const bool allowed = same != sameWording.end() && same->second.find(initials[a]) != std::string::npos
                                     && same->second.find(initials[b]) != std::string::npos;
                EXPECT_TRUE(allowed) << e.key << ": " << initials[a] << initials[b] << ' ' << e.text;
            }
}

// Every message the window's code names is in the tables, so that no box
// shows a key in place of its text.
TEST(FlipreelTexts, EveryMessageTheCodeNamesIsInTheTables)
{
    // The pattern captures every string literal that starts with flipreel. in the window's two
    // sources.
    static const QRegularExpression key(QStringLiteral("\"(flipreel\\.[a-z0-9_.]+)\""));
    std::set<QString> keys;
    for (const char* file : {"/animbuilder/main_window.cpp", "/animbuilder/imageview.cpp"})
        for (const QRegularExpressionMatch& m :
             key.globalMatch(QString::fromUtf8(qztest::readFile(qztest::sourceDir() + QLatin1String(file)))))
            keys.insert(m.captured(1));
    // Without sources read, the loop below would have nothing to check and would pass. Asking for
    // more than 20 keys catches that.
    EXPECT_GT(keys.size(), 20u) << "the window's sources not read";
    for (const QString& k : keys)
        for (const Language language : translations::Languages)
            EXPECT_NE(translations::FindFlipreelText(language, k.toStdString()), nullptr) << language << ' '
                                                                                          << k.toStdString();
}

// Every text of the right column fits its control, and no two controls
// that show at the same time overlap.
void expectNothingCutOff(TMainForm& form, const char* language)
{
    SCOPED_TRACE(language);
    // A control counts when it is visible, or when it is one of the save-time controls, and only
    // if it lies inside its parent's area.
    const auto shows = [&](QWidget* w) {
        // The save-time labels show while a save runs; a control placed
        // outside its parent's area never shows.
        const bool saveTime = w == form.Label10 || w == form.Label11 || w == form.Label12 || w == form.ProgressBar4;
        return (w->isVisibleTo(&form) || saveTime) && w->parentWidget()->rect().contains(w->geometry());
    };
    // findChildren searches all levels below the panel, not only its direct children.
    const QList<QWidget*> widgets = form.pnlGIF->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!shows(w))
            continue;
        const std::string name = w->objectName().toStdString();
        if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // 16 pixels are kept for the group's frame beside its title.
            EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width()) << name;
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            // A label or button must be at least as wide as its size hint and as high as a line of
            // its font.
            EXPECT_LE(w->sizeHint().width(), w->width()) << name;
            EXPECT_LE(w->fontMetrics().height(), w->height()) << name;
        }
        for (QWidget* other : widgets) {
            // Only siblings are compared, since their geometry shares the parent's coordinates.
            // Ordering by address takes each pair once.
            if (other != w && other->parentWidget() == w->parentWidget() && shows(other) && other < w) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(Flipreel, NoTextIsCutOffInAnyLanguage)
{
    writeScenario(1, 60, 40);
    // Each language is checked twice: with the longest count text, shown for 61, and the estimate
    // shown during a save, then with the ordinary count for 60.
    const auto expectFits = [](TMainForm& form) {
        const std::string language = form.Langue1->title().toStdString();
        form.ShowPictureCount(61);
        form.Label12->setText(TMainForm::SaveTimeEstimate(2, 60, 80, form.InterfaceLanguage));
        expectNothingCutOff(form, language.c_str());
        form.ShowPictureCount(60);
        expectNothingCutOff(form, language.c_str());
    };
    auto form = start();
    // The three languages of the menu are reached by switching one window.
    for (QAction* language : {form->Franais1, form->Anglais1, form->Italien1}) {
        language->trigger();
        expectFits(*form);
    }
    // German and Spanish come only from the main program.
    for (const char* code : {"de", "es"})
        expectFits(*startHanded(code));
}

// The window stands whole in the screen's free area with its frame, and
// its exit button shows whole inside it, in the column's view.
TEST_F(Flipreel, TheWindowAndItsExitButtonStandWholeOnTheScreen)
{
    writeScenario(2, 60, 40);
    auto form = start();
    // The window is shown and events are processed, so its position and size are the ones actually
    // on screen.
    form->show();
    QApplication::processEvents();
    const QRect area = form->screen()->availableGeometry();
    // WindowFrameAllowance is added to the size, so the frame counts toward the fit.
    const QRect outer(form->pos(), form->size() + platform::WindowFrameAllowance);
    EXPECT_TRUE(area.contains(outer)) << outer.width() << " x " << outer.height() << " at " << outer.x() << ", "
                                      << outer.y();
    // The exit button's rectangle is mapped into the window's coordinates for the containment
    // check.
    const QRect exit(form->SpeedButton111->mapTo(form.get(), QPoint(0, 0)), form->SpeedButton111->size());
    EXPECT_TRUE(form->SpeedButton111->isVisible());
    EXPECT_TRUE(form->rect().contains(exit)) << exit.y() << " in a window " << form->height() << " high";
    // The visible region must cover the whole button, so no part of it is clipped by the column's
    // view.
    EXPECT_FALSE(form->SpeedButton111->visibleRegion().isEmpty());
    EXPECT_EQ(form->SpeedButton111->visibleRegion().boundingRect(), form->SpeedButton111->rect());
    // Below the save's progress, never over it.
    EXPECT_GT(form->SpeedButton111->y(), form->ProgressBar4->geometry().bottom());
}

TEST_F(Flipreel, WindowTitleIsTheWindowsOwn)
{
    // The application title is kept and set back at the end, so the test leaves it as it found it.
    const QString before = platform::applicationTitle();
    // The application title is set to something else first, to show that the window's title does
    // not follow it.
    platform::setApplicationTitle("FLIPREEL (v1)");
    writeScenario(1, 60, 40);
    auto form = start();
    EXPECT_EQ(form->windowTitle(), "FLIPREEL (v2)");
    EXPECT_EQ(platform::applicationTitle(), "FLIPREEL (v1)");
    // The window system adds the application's display name to the title of
    // every window: the application title must not become it.
    EXPECT_NE(QGuiApplication::applicationDisplayName(), "FLIPREEL (v1)");
    platform::setApplicationTitle(before);
}

// ---- Editing and preview ---------------------------------------------------------

TEST_F(Flipreel, FrameArrowsStepTheSelectedFrameAndTheCounterFollows)
{
    // Large pictures make large thumbnails, so the list needs a scroll bar and the checks on its
    // value mean something.
    writeScenario(6, 300, 400);
    qztest::ScriptedBoxes boxes;
    auto form = start();
    form->show();
    TImageEnMView* view = form->IEMView1;
    QScrollBar* scroll = view->verticalScrollBar();
    // After the start the last frame is the selected one, in view.
    EXPECT_EQ(view->SelectedImage(), 5);
    EXPECT_EQ(form->Label8->text(), "6");
    // The scroll value is above 0 because the last frame is kept in view.
    EXPECT_GT(scroll->value(), 0);

    // Selecting the first frame scrolls back to the top.
    view->SetSelectedImage(0);
    EXPECT_EQ(form->Label8->text(), "1");
    EXPECT_EQ(scroll->value(), 0);
    // Each > moves the selected frame, picture 1, one place to the right, and the selection
    // follows it; after five steps it stands last.
    for (int step = 1; step <= 5; ++step) {
        form->SpeedButton2->click(); // ">"
        EXPECT_EQ(view->SelectedImage(), step);
        EXPECT_EQ(form->Label8->text(), QString::number(step + 1));
        EXPECT_EQ(pictureNumber(view->Image(step)), 1);
    }
    EXPECT_EQ(framePictures(view), (std::vector<int>{2, 3, 4, 5, 6, 1}));
    EXPECT_GT(scroll->value(), 0); // the moved frame stays in view
    form->SpeedButton2->click(); // past the right end: only a beep
    EXPECT_EQ(form->Label8->text(), "6");
    // Two steps back move picture 1 from the sixth place to the fourth, so the counter reads 4.
    form->SpeedButton1->click(); // "<"
    form->SpeedButton1->click();
    EXPECT_EQ(form->Label8->text(), "4");
    EXPECT_EQ(framePictures(view), (std::vector<int>{2, 3, 4, 1, 5, 6}));
    EXPECT_EQ(boxes.count(), 0u);

    form->btnAnimate->click(); // nothing is selected while the preview plays
    EXPECT_EQ(form->Label8->text(), "-");
    // Stopping the preview brings back the selection it had, the fourth frame.
    form->btnAnimate->click();
    EXPECT_EQ(form->Label8->text(), "4");
}


TEST_F(Flipreel, CaptionsCarryTheSizeOnlyOnWideThumbnails)
{
    writeScenario(2, 60, 40);
    auto form = start();
    form->UpdateViewLayout();
    // At 60 x 40 the thumbnails stay under 120 wide, and the caption has no size.
    EXPECT_LT(form->IEMView1->ThumbWidth(), 120);
    EXPECT_EQ(form->IEMView1GetText(0), QString::fromUtf8("Image 1"));
    // Index -1 names no frame and gets an empty caption.
    EXPECT_EQ(form->IEMView1GetText(-1), "");

    QDir(scenarioFolder()).removeRecursively();
    writeScenario(2, 130, 100);
    auto wide = start();
    wide->UpdateViewLayout();
    // The thumbnail width is the frame width plus 12: 130 + 12 = 142.
    EXPECT_EQ(wide->IEMView1->ThumbWidth(), 130 + 12);
    EXPECT_EQ(wide->IEMView1GetText(1), "Image 2 (130 x 100)");
    // While the preview plays the caption drops the size, even on wide thumbnails.
    startPlaying(*wide);
    EXPECT_EQ(wide->IEMView1GetText(1), "Image 2");
    wide->Anglais1->trigger();
    // The caption's word follows the language: Frame in English.
    EXPECT_EQ(wide->IEMView1GetText(1), "Frame 2");
}

TEST_F(Flipreel, MovingFrames)
{
    writeScenario(4, 60, 40);
    qztest::ScriptedBoxes boxes;
    auto form = start();
    form->IEMView1->SetSelectedImage(2);
    // < swaps the selected frame with the one on its left, and the selection moves with it.
    form->SpeedButton1->Click();
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(form->IEMView1->SelectedImage(), 1);
    EXPECT_EQ(form->Label8->text(), "2");
    // The hidden view keeps the pictures in name order whatever the moves.
    EXPECT_EQ(framePictures(form->ImageEnMView1), (std::vector<int>{1, 2, 3, 4}));

    form->IEMView1->SetSelectedImage(0);
    form->SpeedButton1->Click(); // past the left end: only a beep
    form->IEMView1->SetSelectedImage(3);
    form->SpeedButton2->Click(); // past the right end
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{1, 3, 2, 4}));
    form->IEMView1->SetSelectedImage(0);
    // > on the first frame swaps it with the second.
    form->SpeedButton2->Click();
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(form->Label8->text(), "2");
    EXPECT_EQ(boxes.count(), 0u);

    form->IEMView1->Deselect();
    // Two answers: one for the move without a selection and one for the parameters.
    boxes.answer(mrOk).answer(mrOk);
    form->SpeedButton1->Click();
    form->btnFramePropsClick();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, flipreelText("flipreel.no_frame_selected"));
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    // Neither click changed the order.
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{3, 1, 2, 4}));
}

TEST_F(Flipreel, DelayFromTheUpDownDrivesThePreview)
{
    writeScenario(3, 60, 40);
    auto form = start();
    // Five steps down from 100 give 50, so each step is 10.
    for (int i = 0; i < 5; ++i)
        form->updFrameDelay->Step(btPrev);
    EXPECT_EQ(form->edtFrameDelay->text(), "50");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->IEMView1->Params(i).GifDelayTime, 50);
        // The visible view shows 50 hundredths as 500 ms, 10 ms a hundredth; the hidden view holds
        // 1500, 30 ms a hundredth.
        EXPECT_EQ(form->IEMView1->DisplayDelay(i), 500);
        EXPECT_EQ(form->ImageEnMView1->Params(i).GifDelayTime, 50);
        EXPECT_EQ(form->ImageEnMView1->DisplayDelay(i), 1500);
    }
    form->btnAnimate->click();
    EXPECT_TRUE(form->IEMView1->Playing());
    // The preview plays at the visible view's delay, 500 ms.
    EXPECT_EQ(form->IEMView1->PlaybackInterval(), 500);
    // One step of the preview moves from the first frame to the second.
    form->IEMView1->AdvancePlayback();
    EXPECT_EQ(form->IEMView1->PlayingFrame(), 1);
}

TEST_F(Flipreel, PlayingLocksTheSettingsAndKeepsTheSelection)
{
    writeScenario(3, 60, 40);
    auto form = start();
    form->IEMView1->SetSelectedImage(1);
    form->btnAnimate->click();
    // Starting the preview drops the selection and hides the captions.
    EXPECT_EQ(form->IEMView1->SelectedImage(), -1);
    EXPECT_FALSE(form->IEMView1->ShowText());
    // While the preview plays, every setting that would rebuild or write the frames is disabled,
    // and only the progressions are enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{form->grpNewFrames, form->chkOptimizeGIF, form->btnSaveGIF,
                                                      form->btnLoadGIF, form->chkStretchToFrameSize, form->ComboBox1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->RadioButton1->isEnabled());
    form->IEMView1->SetSelectedImage(2); // nothing can be selected while playing
    EXPECT_EQ(form->IEMView1->SelectedImage(), -1);

    form->btnAnimate->click();
    EXPECT_FALSE(form->IEMView1->Playing());
    // Stopping brings back the selection from before the preview and locks the progressions again.
    EXPECT_EQ(form->IEMView1->SelectedImage(), 1);
    EXPECT_TRUE(form->btnSaveGIF->isEnabled());
    EXPECT_FALSE(form->RadioButton1->isEnabled());
}

TEST_F(Flipreel, FrameParametersDialogKeepsTheDelayOfTheField)
{
    writeScenario(2, 60, 40);
    auto form = start();
    form->IEMView1->SetSelectedImage(1);
    qztest::ScriptedDialogs dialogs;
    // The scripted dialog picks disposal 2 and confirms, as the designer would.
    dialogs.modal([](QWidget& w) {
        auto& dialog = dynamic_cast<TFrameParamsDialog&>(w);
        dialog.disposal->setCurrentIndex(2);
        return mrOk;
    });
    form->btnFramePropsClick();
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(dialogs.modals().front().title, flipreelText("flipreel.frame_params"));
    // The disposal chosen reaches the selected frame's parameters.
    EXPECT_EQ(form->IEMView1->Params(1).GifDisposal, 2);
    // The delay stays the field's 100 hundredths, whatever the dialog held.
    EXPECT_EQ(form->IEMView1->Params(1).GifDelayTime, 100);
    EXPECT_EQ(form->IEMView1->DisplayDelay(1), 100);
}

// ---- Saving and reloading ----------------------------------------------------------

struct ReadBack {
    // The frame count the file declares.
    int count = 0;
    // The size, delay and picture number of each frame, in file order.
    std::vector<QSize> sizes;
    std::vector<int> delays;
    std::vector<int> pictures;
};

ReadBack readGif(const QString& fileName)
{
    ReadBack r;
    const QByteArray bytes = qztest::readFile(fileName);
    // The count is read from the bytes and the frames from a full load, so a file whose count and
    // frames disagree shows up in the two lists.
    EXPECT_TRUE(GifFrameCount(bytes, r.count));
    std::vector<GifFrame> frames;
    EXPECT_TRUE(GifFileLoadAllFrames(fileName, frames));
    for (const GifFrame& f : frames) {
        r.sizes.push_back({f.picture.width(), f.picture.height()});
        r.delays.push_back(f.params.GifDelayTime);
        r.pictures.push_back(pictureNumber(*f.picture.whole()));
    }
    return r;
}

// Both saves write the frames the designer sees, in their order.
TEST_F(Flipreel, SaveWithoutOptimisationWritesTheVisibleFrames)
{
    writeScenario(3, 100, 100);
    auto form = start();
    // The save without optimisation is the path under test.
    form->chkOptimizeGIF->setChecked(false);
    form->IEMView1->SetSelectedImage(2);
    // The third frame moves before the second, so the file has to follow this order.
    form->SpeedButton1->Click(); // the order the designer sees
    for (int i = 0; i < 3; ++i)
        form->updFrameDelay->Step(btNext); // 130
    const QString target = home.file("out/anim.gif");
    QDir().mkpath(home.file("out"));
    qztest::ScriptedDialogs dialogs;
    dialogs.file(target);
    qztest::ScriptedBoxes boxes;
    boxes.answer(mrOk);
    // The button is clicked, not the handler called, so the connection is checked too.
    form->btnSaveGIF->click();

    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Le fichier GIF a été créé avec succès."));
    EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
    ASSERT_EQ(dialogs.files().size(), 1u);
    // The dialog opens in the folder of the scenario's pictures.
    EXPECT_EQ(dialogs.files().front().initialDir, scenarioFolder());
    EXPECT_EQ(dialogs.files().front().filter, "CompuServe GIF (*.GIF)|*.gif");
    const QByteArray bytes = qztest::readFile(target);
    // GIF89a is the header of a GIF that can carry animation extensions. NETSCAPE2.0 names the
    // looping extension.
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    EXPECT_TRUE(bytes.contains("NETSCAPE2.0"));
    const ReadBack r = readGif(target);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.sizes, (std::vector<QSize>(3, QSize(100, 100))));
    // Three steps up from 100 give 130 for every frame.
    EXPECT_EQ(r.delays, (std::vector<int>{130, 130, 130}));
    EXPECT_EQ(r.pictures, (std::vector<int>{1, 3, 2}));
    // After the save the button works again, the progress bar is hidden and the timer is stopped.
    EXPECT_TRUE(form->btnSaveGIF->isEnabled());
    EXPECT_FALSE(form->ProgressBar4->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(Flipreel, OptimisedSaveWritesTheVisibleFramesAndNothingBesideThem)
{
    writeScenario(3, 120, 80);
    auto form = start();
    form->ComboBox1->setCurrentIndex(1);
    // The half ratio turns the 120 x 80 pictures into 60 x 40 frames.
    form->ComboBox1Click(); // 60 x 40 frames
    form->IEMView1->SetSelectedImage(2);
    form->SpeedButton1->Click();
    const QString target = home.file("anim.gif");
    // A file of the user's is placed beside the target under a name a save might use for itself;
    // the save must leave it alone.
    ASSERT_TRUE(qztest::writeFile(home.file("anim.tmp.gif"), "a file of the user's"));
    qztest::ScriptedDialogs dialogs;
    dialogs.file(target);
    qztest::ScriptedBoxes boxes;
    boxes.answer(mrOk);
    form->btnSaveGIFClick();

    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Le fichier GIF a été créé avec succès."));
    // Made in memory and written once: nothing else in the folder changes.
    EXPECT_EQ(qztest::readFile(home.file("anim.tmp.gif")), "a file of the user's");
    // Counting hidden files too, the home holds just the user's file and the saved GIF.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    std::vector<GifFrame> frames;
    ASSERT_TRUE(GifFileLoadAllFrames(target, frames));
    ASSERT_EQ(frames.size(), 3u);
    int count = 0;
    // The declared count agrees with the frames read.
    ASSERT_TRUE(GifFrameCount(target, count));
    EXPECT_EQ(count, 3);
    std::vector<int> pictures;
    for (const GifFrame& f : frames) {
        EXPECT_EQ(f.picture.width(), 60);
        EXPECT_EQ(f.picture.height(), 40);
        // Each frame carries the field's 100 hundredths.
        EXPECT_EQ(f.params.GifDelayTime, 100);
        pictures.push_back(pictureNumber(*f.picture.whole()));
    }
    EXPECT_EQ(pictures, (std::vector<int>{1, 3, 2}));
}

TEST_F(Flipreel, CancelledSaveWritesNothingAndSaysNothing)
{
    writeScenario(2, 60, 40);
    auto form = start();
    qztest::ScriptedDialogs dialogs;
    // An empty name is what a cancelled dialog returns.
    dialogs.file(QString());
    qztest::ScriptedBoxes boxes;
    form->btnSaveGIFClick();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(form->btnAnimate->isEnabled());
    EXPECT_TRUE(form->btnLoadGIF->isEnabled());
    // The estimate label is hidden again after the cancel.
    EXPECT_FALSE(form->Label12->isVisibleTo(form.get()));
    // No GIF was written to the home.
    EXPECT_TRUE(QDir(home.path()).entryList({"*.gif"}, QDir::Files).isEmpty());
}

TEST_F(Flipreel, SaveErrorsAreReportedWithTheChosenName)
{
    writeScenario(2, 60, 40);
    // Both save paths must report the failure the same way.
    for (const bool optimise : {true, false}) {
        // A new window for each pass, so one pass's state cannot carry into the other.
        auto form = start();
        form->chkOptimizeGIF->setChecked(optimise);
        // The target's folders do not exist, so the write fails.
        const QString target = home.file("missing/folder/anim.gif");
        qztest::ScriptedDialogs dialogs;
        dialogs.file(target);
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        form->btnSaveGIFClick();
        ASSERT_EQ(boxes.count(), 1u) << optimise;
        // The box gives the table's save error, the full path chosen, then the reason on its own
        // line.
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Une erreur s'est produite lors de l'enregistrement du fichier : ")
                                         + target + QString::fromUtf8("\nfichier ou dossier introuvable"));
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
        // Nothing is left at the target.
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_TRUE(form->btnSaveGIF->isEnabled());
    }
}

TEST_F(Flipreel, ReloadedGifReplacesTheVisibleFramesOnly)
{
    writeScenario(2, 60, 40);
    // Four frames of 50 x 30, each filled with the colour of pictures 5 to 8, each with a delay of
    // 25.
    std::vector<GifFrame> source(4);
    for (int i = 0; i < 4; ++i) {
        const GifColor c = pictureColour(i + 5);
        source[size_t(i)].picture = ExtendCanvasCentred(GifPicture(), 50, 30, c);
        source[size_t(i)].params.GifDelayTime = 25;
    }
    const QString gif = home.file("old.gif");
    // The GIF is written by the same library the window reads with.
    ASSERT_TRUE(GifFileSaveAllFrames(gif, source, false));

    auto form = start();
    qztest::ScriptedDialogs dialogs;
    dialogs.file(gif);
    qztest::ScriptedBoxes boxes;
    form->btnLoadGIFClick();
    EXPECT_EQ(boxes.count(), 0u);
    // The name of the loaded GIF is remembered for the next save.
    EXPECT_EQ(form->GifFileName, gif);
    EXPECT_EQ(framePictures(form->IEMView1), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(form->IEMView1->Params(0).GifDelayTime, 25);
    // After loading, the first frame is the selected one and the counter reads 1.
    EXPECT_EQ(form->IEMView1->SelectedImage(), 0);
    EXPECT_EQ(form->edtFrameWidth->text(), "50");
    EXPECT_EQ(form->edtFrameHeight->text(), "30");
    EXPECT_EQ(form->FirstFrameWidth, 50);
    EXPECT_EQ(form->Label6->text(), flipreelText("flipreel.picture_count").arg(4)); // the counters follow what is loaded
    EXPECT_EQ(form->Label8->text(), "1");
    // The hidden view keeps the scenario's two pictures; only the visible frames are replaced.
    EXPECT_EQ(framePictures(form->ImageEnMView1), (std::vector<int>{1, 2}));
    EXPECT_TRUE(form->btnSaveGIF->isEnabled());

    // Saved with optimisation: the reloaded frames, with the delay of the field.
    const QString target = home.file("new.gif");
    dialogs.file(target);
    boxes.answer(mrOk);
    form->btnSaveGIFClick();
    // The save dialog proposes the reloaded GIF's name, and the remembered name stays the loaded
    // one.
    EXPECT_EQ(dialogs.files().back().fileName, gif); // the reloaded GIF is the proposed name
    EXPECT_EQ(form->GifFileName, gif);
    const ReadBack r = readGif(target);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.pictures, (std::vector<int>{5, 6, 7, 8}));
    // The saved frames take the field's 100 hundredths, not the 25 they were loaded with.
    EXPECT_EQ(r.delays, (std::vector<int>(4, 100)));

    // Without optimisation too: the reloaded frames, not the scenario's.
    form->chkOptimizeGIF->setChecked(false);
    const QString plain = home.file("plain.gif");
    dialogs.file(plain);
    boxes.answer(mrOk);
    form->btnSaveGIFClick();
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Le fichier GIF a été créé avec succès."));
    const ReadBack p = readGif(plain);
    EXPECT_EQ(p.count, 4);
    EXPECT_EQ(p.pictures, (std::vector<int>{5, 6, 7, 8}));
}

// A name without ".gif" gets it; a name asking for another picture format
// is refused before anything is written; the messages follow the language.
TEST_F(Flipreel, SaveNamesAreGifNames)
{
    writeScenario(2, 60, 40);
    auto form = start();
    QDir().mkpath(home.file("out"));
    struct Case {
        const char* chosen;
        const char* written; // nullptr: refused
    };
    // A name without .gif, or one whose last extension is not gif, gets .gif added. An upper-case
    // .GIF is kept. A picture extension such as png, JPG or tiff is refused.
    const Case cases[] = {
        {"out/anim", "out/anim.gif"},       {"out/anim.v2", "out/anim.v2.gif"}, {"out/ANIM.GIF", "out/ANIM.GIF"},
        {"out/anim.png", nullptr},          {"out/photo.JPG", nullptr},         {"out/scan.tiff", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        qztest::ScriptedDialogs dialogs;
        dialogs.file(home.file(c.chosen));
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        form->btnSaveGIFClick();
        ASSERT_EQ(boxes.count(), 1u);
        // A written case must read back as two frames under the expected name.
        if (c.written) {
            EXPECT_EQ(boxes.last().text, QString::fromUtf8("Le fichier GIF a été créé avec succès."));
            EXPECT_EQ(readGif(home.file(c.written)).count, 2);
        } else {
            EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
            // The refusal names only the file part of what was chosen.
            EXPECT_EQ(boxes.last().text,
                      QString::fromUtf8("Flipreel enregistre uniquement des fichiers GIF : « %1 » n'est pas un nom "
                                        "de fichier GIF.\nChoisissez un nom qui se termine par .gif.")
                          .arg(QFileInfo(c.chosen).fileName()));
        }
        EXPECT_TRUE(form->btnSaveGIF->isEnabled());
    }
    // QDir::Name without IgnoreCase sorts case-sensitively, so ANIM.GIF comes before the
    // lower-case names.
    EXPECT_EQ(QDir(home.file("out")).entryList(QDir::Files, QDir::Name),
              (QStringList{"ANIM.GIF", "anim.gif", "anim.v2.gif"}));

    // An added ".gif" that names an existing file is replaced only on Yes.
    const QByteArray before = qztest::readFile(home.file("out/anim.gif"));
    // No and then Yes are answered to the question about replacing the file.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        qztest::ScriptedDialogs dialogs;
        dialogs.file(home.file("out/anim"));
        qztest::ScriptedBoxes boxes;
        // The question's answer comes first; allowUnused lets a pass end without using every
        // answer scripted. The mrOk that follows covers the success box.
        boxes.answer(answer).allowUnused();
        boxes.answer(mrOk);
        // One more delay step changes the bytes, so a replaced file can be told from the kept one.
        form->updFrameDelay->Step(btNext); // other bytes
        form->btnSaveGIFClick();
        EXPECT_EQ(boxes.boxes().front().text,
                  QString::fromUtf8("Le fichier « anim.gif » existe déjà.\nVoulez-vous le remplacer ?"));
        // The file keeps its bytes exactly when the answer was No.
        EXPECT_EQ(qztest::readFile(home.file("out/anim.gif")) == before, answer == mrNo);
    }

    // In English and Italian the save says so in that language.
    const std::pair<QAction*, const char*> languages[] = {
        {form->Anglais1, "The GIF file was created successfully."},
        {form->Italien1, "Il file GIF è stato creato con successo."},
    };
    for (const auto& [language, text] : languages) {
        // The success box's words follow the language chosen from the menu.
        language->trigger();
        qztest::ScriptedDialogs dialogs;
        dialogs.file(home.file("out/anim.gif"));
        qztest::ScriptedBoxes boxes;
        boxes.answer(mrOk);
        form->btnSaveGIFClick();
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(text));
    }
}

// Makes every write fail in one way while it lives.
struct WriteFaultScope {
    // The fault applies to every write until the destructor sets it back to None at the end of the
    // scope.
    explicit WriteFaultScope(platform::WriteFault fault) { platform::setWriteFault(fault); }
    ~WriteFaultScope() { platform::setWriteFault(platform::WriteFault::None); }
};

TEST_F(Flipreel, FailedSavesKeepThePreviousFileAndSayWhy)
{
    writeScenario(2, 60, 40);
    auto form = start();
    const QString target = home.file("out/anim.gif");
    QDir().mkpath(home.file("out"));
    // A previous file at the target is what a failed save must leave untouched.
    ASSERT_TRUE(qztest::writeFile(target, "the previous animation"));
    // A short write and a failed flush are both reported as a full disk. A stop before the rename
    // is reported as an interrupted operation.
    const std::pair<platform::WriteFault, QString> faults[] = {
        {platform::WriteFault::ShortWrite, QString::fromUtf8("plus de place sur le disque")},
        {platform::WriteFault::FlushFails, QString::fromUtf8("plus de place sur le disque")},
        {platform::WriteFault::StopBeforeRename, QString::fromUtf8("l'opération a été interrompue")},
    };
    for (const bool optimise : {true, false})
        for (const auto& [fault, reason] : faults) {
            SCOPED_TRACE(reason.toStdString() + (optimise ? " optimised" : ""));
            form->chkOptimizeGIF->setChecked(optimise);
            qztest::ScriptedDialogs dialogs;
            dialogs.file(target);
            qztest::ScriptedBoxes boxes;
            boxes.answer(mrOk);
            {
                const WriteFaultScope failing(fault);
                form->btnSaveGIFClick();
            }
            // After a failure the save must show no success box.
            ASSERT_EQ(boxes.count(), 1u); // no success after the failure
            EXPECT_EQ(boxes.last().text, QString::fromUtf8("Une erreur s'est produite lors de l'enregistrement du fichier : ") + target + "\n" + reason);
            EXPECT_EQ(qztest::readFile(target), "the previous animation");
            // Counting hidden and system files, the folder holds only the previous file: the
            // failed save left nothing of its own.
            EXPECT_EQ(QDir(home.file("out")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                      QStringList{"anim.gif"});
            EXPECT_TRUE(form->btnSaveGIF->isEnabled());
        }
}

TEST_F(Flipreel, UnreadableGifIsReportedAndLeavesNothingToSave)
{
    writeScenario(2, 60, 40);
    const QString bad = home.file("bad.gif");
    // The header is right but no picture follows.
    ASSERT_TRUE(qztest::writeFile(bad, "GIF89a not really"));
    auto form = start();
    qztest::ScriptedDialogs dialogs;
    dialogs.file(bad);
    qztest::ScriptedBoxes boxes;
    boxes.answer(mrOk);
    form->btnLoadGIFClick();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text,
              flipreelText("flipreel.load_error") + bad + QString::fromUtf8("\nLe fichier GIF ne contient aucune image."));
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    // The name is kept even though the load failed.
    EXPECT_EQ(form->GifFileName, bad);
    // The failed load empties the visible frames, while the hidden view keeps the scenario's two
    // pictures.
    EXPECT_EQ(form->IEMView1->ImageCount(), 0);
    EXPECT_EQ(form->ImageEnMView1->ImageCount(), 2);

    // The cancel leaves the remembered name as it was.
    dialogs.file(QString()); // cancelled: nothing happens
    form->btnLoadGIFClick();
    EXPECT_EQ(form->GifFileName, bad);

    // No frame to save: refused before any dialog.
    ASSERT_TRUE(form->chkOptimizeGIF->isChecked());
    boxes.answer(mrOk);
    // With no frame, the save stops at the check and opens no dialog.
    form->btnSaveGIFClick();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Il n'y a aucune image à enregistrer."));
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    // Both dialogs were opens; the save added none.
    EXPECT_EQ(dialogs.files().size(), 2u); // the two open dialogs only
    EXPECT_TRUE(form->btnSaveGIF->isEnabled());
    EXPECT_FALSE(form->ProgressBar4->isVisibleTo(form.get()));
}

// Every failure box says why in the language Flipreel speaks, after its
// first line: a scenario picture left out, a save that cannot be written,
// a GIF that cannot be read.
TEST_F(Flipreel, FailureBoxesSayWhyInTheLanguageSpoken)
{
    writeScenario(3, 60, 40);
    const QString notAPicture = scenarioFolder() + "/Image_3.jpg";
    // Picture 3 is text, so each start shows the unreadable box.
    ASSERT_TRUE(qztest::writeFile(notAPicture, "this is a text, not a picture"));
    const QString bad = home.file("bad.gif");
    ASSERT_TRUE(qztest::writeFile(bad, "GIF89a not really"));
    // The folders do not exist, so the save fails with ENOENT.
    const QString target = home.file("missing/folder/anim.gif");
    const struct {
        const char* code;
        Language language;
    } languages[] = {{"fr", Language::French},
                     {"en", Language::English},
                     {"it", Language::Italian},
                     {"de", Language::German},
                     {"es", Language::Spanish}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.code);
        qztest::ScriptedDialogs dialogs;
        qztest::ScriptedBoxes boxes;
        // Three answers for the three boxes each language brings: the start, the save and the
        // load.
        boxes.answer(mrOk).answer(mrOk).answer(mrOk);
        auto form = startHanded(l.code);
        ASSERT_EQ(boxes.count(), 1u);
        // The reason is built from a file failure of kind NotAPictureFile on a read, worded in the
        // language handed.
        EXPECT_EQ(boxes.last().text,
                  flipreelText("flipreel.unreadable", l.language) + "\nImage_3.jpg: "
                      + translations::FailureReasonIn(platform::FileFailure::of(platform::FailureKind::NotAPictureFile,
                                                                                platform::FileAction::Read, notAPicture),
                                                      l.language));

        dialogs.file(target);
        form->btnSaveGIFClick();
        ASSERT_EQ(boxes.count(), 2u);
        // The save's reason comes from the system error ENOENT on a write to the target.
        EXPECT_EQ(boxes.last().text,
                  flipreelText("flipreel.save_error", l.language) + target + "\n"
                      + translations::FailureReasonIn(
                          platform::FileFailure::system(ENOENT, platform::FileAction::Write, target), l.language));

        dialogs.file(bad);
        form->btnLoadGIFClick();
        ASSERT_EQ(boxes.count(), 3u);
        // The load's reason is the table's text for a GIF with no picture.
        EXPECT_EQ(boxes.last().text, flipreelText("flipreel.load_error", l.language) + bad + "\n"
                                         + flipreelText("flipreel.gif.no_image", l.language));
    }
}

// ---- Picture operations --------------------------------------------------------------

TEST(FlipreelPictures, FitAndExtendKeepTheProportionsCentred)
{
    // 827 x 1170 fits 413 x 585 at a scale of 413 / 827, so the height is 1170 x 413 / 827, about
    // 584.3, which gives 584.
    EXPECT_EQ(FitInside(827, 1170, 413, 585), QSize(413, 584));
    // A 2 : 1 picture in a square box is bound by its width, giving 100 x 50.
    EXPECT_EQ(FitInside(200, 100, 100, 100), QSize(100, 50));
    // A picture smaller than the box is scaled up until its height reaches 50, so the square
    // becomes 50 x 50.
    EXPECT_EQ(FitInside(10, 10, 100, 50), QSize(50, 50));

    GifPicture red(40, 20, GifPixelFormat::Rgb24);
    // Byte i + 2 of each three-byte pixel is set, and the expectation of red below shows that red
    // is the third byte in the buffer.
    for (size_t i = 0; i < red.pixels.size(); i += 3)
        red.pixels[i + 2] = 255;
    // Halving each side of a flat red picture must give flat red at the centre.
    const GifPicture small = ResampleLanczos3(red, 20, 10);
    ASSERT_EQ(small.width, 20);
    EXPECT_EQ(small.pixel(10, 5), GifColor(255, 0, 0)); // a flat colour stays flat
    // 10 rows are added to the 20 x 10 picture, 5 above and 5 below, so rows 5 to 14 stay red and
    // the rest turn white.
    const GifPicture framed = ExtendCanvasCentred(small, 20, 20, GifColor(255, 255, 255));
    EXPECT_EQ(framed.pixel(10, 2), GifColor(255, 255, 255));
    EXPECT_EQ(framed.pixel(10, 10), GifColor(255, 0, 0));
    EXPECT_EQ(framed.pixel(10, 17), GifColor(255, 255, 255));
}

} // namespace
