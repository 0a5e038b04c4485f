// The background pictures of the scenario pane in the main window,
// headless: opening a picture onto the mannequin layer (the size question,
// the kinds told by the name), moving it, merging it into the drawing shown
// and undoing the merge.
#include "canvas/canvas_state.h"
#include "effects/effect_state.h"
#include "memos/memo_state.h"
#include "platform/picture_files.h"
#include "platform/pointer.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/main_window_fixture.h"
#include "support/hostile_files.h"
#include "support/scripted_dialogs.h"
#include "translations/language_tables.h"

#include <QCheckBox>
#include <QDir>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>

using qztest::ScriptedBoxes;
using qztest::ScriptedDialogs;

namespace {

// An opaque red in ARGB form: the alpha byte is full, so it compares directly with pixels read
// from a RGB32 image.
constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb Black = 0xFF000000u;

// The loose thresholds let a pixel count as red after a JPEG save has shifted its channels
// slightly, where an exact match with Red would fail.
bool reddish(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

class BackgroundCommands : public qztest::MainWindowTest {
protected:
    // Each call builds a fresh main window through the fixture and shows it, so each case of a
    // loop starts from the start state.
    TForm1* open()
    {
        TForm1* form = build();
        form->show();
        return form;
    }

    // A red picture of `size` in the data root's canvas folder.
    QString putPicture(const QString& name, QSize size)
    {
        // The name's ending picks the writer: a name ending in "bmp" in any case goes to saveBmp,
        // any other to saveJpeg at quality 100, so "petit.Jpg" is written as a JPEG.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Red);
        const QString path = dataFile(QStringLiteral("canvas/") + name);
        // The canvas folder is made before the save. EXPECT rather than ASSERT lets the path still
        // be returned when a step fails.
        EXPECT_TRUE(QDir().mkpath(dataFile(QStringLiteral("canvas"))));
        const bool saved = name.endsWith(QStringLiteral("bmp"), Qt::CaseInsensitive)
                               ? platform::saveBmp(picture, path)
                               : platform::saveJpeg(picture, path, 100);
        EXPECT_TRUE(saved);
        return path;
    }

    // A white drawing with a black square from (100, 100) to (200, 200).
    static void drawBlackSquare(TForm1* form)
    {
        // The white fill covers 827 x 1170, the drawing size the other tests assert, so every
        // pixel outside the square is white.
        TCanvas& page = form->Image1->Canvas();
        page.Brush.SetColor(clWhite);
        page.FillRect(Rect(0, 0, 827, 1170));
        page.Brush.SetColor(clBlack);
        page.FillRect(Rect(100, 100, 200, 200));
    }

    static QRgb layerPixel(TForm1* form, int x, int y)
    {
        // Alpha is forced to full, so a layer pixel compares with WhitePixel or Black by colour
        // alone, whatever alpha it was stored with.
        return form->Image_mannnequin->Picture().image().pixel(x, y) | 0xFF000000u;
    }
};

} // namespace

TEST_F(BackgroundCommands, ModeAndStartState)
{
    TForm1* form = open();
    EXPECT_FALSE(form->sSpeedButton128->isEnabled());
    EXPECT_FALSE(form->sSpeedButton129_fusionner->isEnabled());
    EXPECT_TRUE(form->RadioButton15->isChecked());
    EXPECT_TRUE(form->sCheckBox13->isChecked());

    // The pixel is set black before the background is switched on, so the copy taken then holds
    // black and the check after unchecking can tell it from the white drawn meanwhile.
    form->Image1->Canvas().Pixels(5, 5) = clBlack;
    form->sCheckBox14->setChecked(true);
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_TRUE(form->sSpeedButton128_ouvre->isEnabled());
    EXPECT_EQ(form->sCheckBox14->text(), "Supprimer l'image de fond");
    // The drawing changed meanwhile comes back from the copy kept.
    form->Image1->Canvas().Pixels(5, 5) = clWhite;
    // Set by hand so that unchecking is seen to clear it.
    Canvas.UnderlayTarget = true;
    form->sCheckBox14->setChecked(false);
    EXPECT_FALSE(form->Image1->Transparent());
    EXPECT_EQ(form->Image1->Picture().image().pixel(5, 5) | 0xFF000000u, Black);
    EXPECT_FALSE(Canvas.UnderlayTarget);
    EXPECT_FALSE(form->sSpeedButton128_ouvre->isEnabled());
    EXPECT_EQ(form->sCheckBox14->text(), "Avec image de fond");

    // The checkbox text follows the interface language at the next toggle, in both of its states.
    setInterfaceLanguage(translations::Language::English);
    form->sCheckBox14->setChecked(true);
    EXPECT_EQ(form->sCheckBox14->text(), "Remove background image");
    form->sCheckBox14->setChecked(false);
    EXPECT_EQ(form->sCheckBox14->text(), "With background image");

    // sCheckBox15 alone enables the open and merge buttons. SpeedButton209 also needs
    // sRadioButton22, and unchecking sCheckBox15 disables it again.
    form->sCheckBox15->setChecked(true);
    EXPECT_TRUE(form->sSpeedButton128->isEnabled());
    EXPECT_TRUE(form->sSpeedButton129_fusionner->isEnabled());
    EXPECT_FALSE(form->SpeedButton209->isEnabled());
    form->sRadioButton22->click();
    EXPECT_TRUE(form->SpeedButton209->isEnabled());
    form->sCheckBox15->setChecked(false);
    EXPECT_FALSE(form->SpeedButton209->isEnabled());
    EXPECT_FALSE(form->sSpeedButton128->isEnabled());
}

TEST_F(BackgroundCommands, OpeningLaysThePictureAsTheSizeRuleAndTheAnswerSay)
{
    struct Case {
        const char* name;
        QSize size;       // 0 x 0: the drawing's size less 10 in each direction
        int answer;       // 0: no question expected
        bool stretched;   // the picture covers the whole drawing
        bool moveEnabled; // the move buttons enabled afterwards
    };
    // An empty size gives 817 x 1160: no question, and the picture is laid at its own size. At the
    // drawing's size or at 400 x 300 the question comes. IDYES keeps the picture's size, IDNO
    // stretches it over the drawing and enables the move buttons, but not for the bmp.
    const Case cases[] = {
        {"fond.jpg", {}, 0, false, false},
        {"FOND.JPG", {827, 1170}, IDYES, false, false},
        {"fond.jpg", {827, 1170}, IDNO, true, true},
        {"petit.jpg", {400, 300}, IDYES, false, false},
        {"petit.Jpg", {400, 300}, IDNO, true, true},
        {"petit.bmp", {400, 300}, IDNO, true, false},
    };
    for (const Case& c : cases) {
        // The width tells apart the two "fond.jpg" cases: 0 for the empty size, 827 for the other.
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size.width()));
        TForm1* form = open();
        // The pixel coordinates below, 826 and 1169, rest on this drawing size.
        ASSERT_EQ(Canvas.DrawingWidth, 827);
        ASSERT_EQ(Canvas.DrawingHeight, 1170);
        const QSize size = c.size.isEmpty() ? QSize(817, 1160) : c.size;
        const QString path = putPicture(QString::fromLatin1(c.name), size);
        form->sCheckBox15->setChecked(true);
        // An answer is scripted only when a question is expected, and the count checked after is
        // exactly 1 or 0 boxes.
        ScriptedBoxes boxes;
        if (c.answer)
            boxes.answer(c.answer);
        ScriptedDialogs dialogs;
        dialogs.file(path);
        form->sSpeedButton128_ouvreClick();
        EXPECT_EQ(boxes.count(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes.last().title, " Message de COUTURALINE");
            EXPECT_TRUE(boxes.last().text.startsWith("Les dimensions de l'image de fond\n"));
        }
        ASSERT_EQ(dialogs.files().size(), 1u);
        // The file dialog opens in the data root's canvas folder.
        EXPECT_TRUE(dialogs.files()[0].initialDir.endsWith("/canvas"));
        EXPECT_TRUE(Canvas.UnderlayTarget);
        EXPECT_TRUE(form->Image1->Transparent());
        // The picture is kept at the width it was read with, whether or not it was stretched on
        // the layer.
        EXPECT_EQ(form->TransferSourceImage->Picture().Width(), size.width());
        const TBitmap& layer = form->Image_mannnequin->Picture();
        ASSERT_EQ(layer.Width(), 827);
        ASSERT_EQ(layer.Height(), 1170);
        EXPECT_TRUE(reddish(layerPixel(form, 0, 0)));
        EXPECT_TRUE(reddish(layerPixel(form, size.width() - 1, size.height() - 1)));
        // For 400 x 300 not stretched, pixel (400, 0) just right of the picture and the far corner
        // stay white. A picture 827 wide has no pixel to its right, so it gets neither check.
        if (c.stretched) {
            EXPECT_TRUE(reddish(layerPixel(form, 826, 1169)));
        } else if (size.width() < 827) {
            EXPECT_EQ(layerPixel(form, size.width(), 0), WhitePixel);
            EXPECT_EQ(layerPixel(form, 826, 1169), WhitePixel);
        }
        EXPECT_EQ(form->sSpeedButton129_deplacer->isEnabled(), c.moveEnabled);
        EXPECT_EQ(form->sSpeedButton136->isEnabled(), c.moveEnabled);
        EXPECT_TRUE(form->RadioButton16->isEnabled());
    }
}

TEST_F(BackgroundCommands, AFileOfNeitherKindIsNotRead)
{
    TForm1* form = open();
    // The .png ending is neither JPEG nor BMP. The command still marks the background as the
    // target, but reads nothing: the layer stays white and the source stays empty.
    const QString path = dataFile("canvas/fond.png");
    ASSERT_TRUE(QDir().mkpath(dataFile("canvas")));
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(Red);
    ASSERT_TRUE(picture.save(path, "PNG"));
    ScriptedDialogs dialogs;
    dialogs.file(path);
    form->sSpeedButton128_ouvreClick();
    EXPECT_TRUE(Canvas.UnderlayTarget);
    EXPECT_EQ(layerPixel(form, 10, 10), WhitePixel);
    EXPECT_TRUE(form->TransferSourceImage->Picture().Empty());

    // Cancelled: nothing read, the merge targets enabled all the same.
    form->RadioButton16->setEnabled(false);
    ScriptedDialogs cancelled;
    cancelled.file(QString());
    form->sSpeedButton128_ouvreClick();
    EXPECT_TRUE(form->RadioButton16->isEnabled());
}

TEST_F(BackgroundCommands, AFileThatIsNotAPictureIsRefusedAtOnceWithItsReason)
{
    TForm1* form = open();
    const QString path = dataFile("canvas/fond.jpg");
    // Each hostile kind is written in turn over the same fond.jpg path, with a new scripted dialog
    // for each.
    for (const qztest::HostileFile kind : qztest::HostileFiles) {
        SCOPED_TRACE(qztest::hostileFileName(kind));
        ASSERT_TRUE(qztest::putHostileFile(path, kind));
        ScriptedDialogs dialogs;
        dialogs.file(path);
        // The command fails as a picture that cannot be decoded does: the
        // application's error box tells its message.
        QString message;
        // The click must finish with little measured work, so the file is refused before any
        // costly reading. The failure arrives as a std::exception whose text is kept.
        qztest::expectCheap(qztest::measureWork([&] {
            try {
                form->sSpeedButton128_ouvreClick();
            } catch (const std::exception& failure) {
                message = QString::fromUtf8(failure.what());
            }
        }));
        // The file and the reason in the interface language (the sizes of a
        // file too large left aside).
        const char* reason = kind == qztest::HostileFile::SparseHuge ? "files.reason.too_large" : "files.reason.not_regular";
        // Only the reason's text up to its first '(' is compared, so the sizes that follow are
        // left out. For example, a reason "too large (x of y)" is matched as "too large ".
        EXPECT_TRUE(message.startsWith(translations::Message("files.cannot_read")
                                           .arg(QStringLiteral("fond.jpg"),
                                                translations::Message(reason).section(QLatin1Char('('), 0, 0))))
            << message.toStdString();
        EXPECT_EQ(layerPixel(form, 10, 10), WhitePixel);
        EXPECT_TRUE(form->TransferSourceImage->Picture().Empty());
    }
}

TEST_F(BackgroundCommands, MovingLiftsTheBackgroundOntoThePointer)
{
    TForm1* form = open();
    const QString path = putPicture("fond.jpg", {400, 300});
    form->sCheckBox15->setChecked(true);
    {
        ScriptedBoxes boxes;
        // IDNO stretches the 400 x 300 picture, which is what enables the move button clicked
        // below.
        boxes.answer(IDNO);
        ScriptedDialogs dialogs;
        dialogs.file(path);
        form->sSpeedButton128_ouvreClick();
    }
    QList<QPoint> moves;
    // The pointer mover records the warps instead of moving the real cursor, and is reset
    // afterwards so that later tests are not affected.
    platform::setPointerMover([&](QPoint p) { moves << p; });
    form->sSpeedButton129_deplacerClick();
    platform::setPointerMover({});
    // The move becomes a marquee over the whole drawing, dragged centred and not duplicated.
    EXPECT_EQ(Canvas.ToolCode, tool::Marquee);
    EXPECT_TRUE(Canvas.DragSelectionCentred);
    EXPECT_FALSE(Canvas.ZoneDuplicate);
    EXPECT_EQ(Canvas.MarqueeRect, Rect(0, 0, 827, 1170));
    // The layer is white; the background hangs on the pointer, and the undo
    // keeps it.
    EXPECT_EQ(layerPixel(form, 10, 10), WhitePixel);
    EXPECT_TRUE(reddish(form->SelectionImage->Picture().image().pixel(826, 1169)));
    EXPECT_TRUE(reddish(form->UndoImage->Picture().image().pixel(10, 10)));
    // The pointer goes to the drawing's middle, offset 210 to the right. 827 / 2 rounds down to
    // 413, so the point is ScrollBox5's position plus (623, 585), mapped to global through the
    // scroll box's parent.
    const QPoint middle(form->ScrollBox5->x() + 827 / 2 + 210, form->ScrollBox5->y() + 1170 / 2);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0], form->ScrollBox5->parentWidget()->mapToGlobal(middle));
}

TEST_F(BackgroundCommands, TheMovedBackgroundFollowsThePointerUnderTheDrawingLeftAsItIs)
{
    TForm1* form = open();
    drawBlackSquare(form);
    form->sCheckBox15->setChecked(true);
    const QString path = putPicture("fond.jpg", {400, 300});
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        ScriptedDialogs dialogs;
        dialogs.file(path);
        form->sSpeedButton128_ouvreClick();
    }
    // A copy of the drawing taken before the move, to show that neither the hover nor the press
    // changes it.
    const QImage drawing = form->Image1->Picture().image().copy();
    // A no-op mover, so the real cursor stays put.
    platform::setPointerMover([](QPoint) {});
    form->sSpeedButton129_deplacerClick();
    platform::setPointerMover({});

    // The background hangs centred on the pointer on the layer; the drawing
    // above it stays on screen, untouched.
    const QPoint origin(87, 15);
    const QPoint pointer(origin.x() + form->Image1->width() / 2, origin.y() + form->Image1->height() / 2);
    form->Image1MouseMove(form->Image1, Qt::NoButton, Qt::NoModifier, pointer.x(), pointer.y());
    EXPECT_EQ(form->Image1->Picture().image(), drawing);
    EXPECT_EQ(layerPixel(form, origin.x() - 3, origin.y() - 3), WhitePixel);
    EXPECT_TRUE(reddish(layerPixel(form, origin.x() + 3, origin.y() + 3)));

    // The press lays it where it was shown; the drawing is still as it was.
    form->Image1MouseDown(form->Image1, Qt::LeftButton, Qt::NoModifier, pointer.x(), pointer.y());
    form->Image1MouseUp(form->Image1, Qt::LeftButton, Qt::NoModifier, pointer.x(), pointer.y());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_FALSE(Canvas.UnderlayDragging);
    EXPECT_EQ(form->Image1->Picture().image(), drawing);
    EXPECT_EQ(layerPixel(form, origin.x() - 3, origin.y() - 3), WhitePixel);
    EXPECT_TRUE(reddish(layerPixel(form, origin.x() + 3, origin.y() + 3)));

    // Later moves leave the laid background where it is.
    form->Image1MouseMove(form->Image1, Qt::NoButton, Qt::NoModifier, 700, 900);
    EXPECT_TRUE(reddish(layerPixel(form, origin.x() + 3, origin.y() + 3)));
    EXPECT_EQ(form->Image1->Picture().image(), drawing);
}

TEST_F(BackgroundCommands, MergeIntoTheDrawingShownAndItsUndo)
{
    TForm1* form = open();
    // The slider is enabled, with room up to 20, before it is set to 1 below.
    form->sUpDown8->setMax(20);
    form->sUpDown8->setEnabled(true);
    drawBlackSquare(form);

    // One scripted box list serves the whole test, so the counts are cumulative: 1 after the
    // refusal, 2 after the reminder.
    ScriptedBoxes boxes;
    // An empty scenario is refused.
    boxes.answer(IDOK);
    form->sSpeedButton129_fusionnerClick();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith("Pour fusionner un dessin avec une image de fond\n"));
    EXPECT_EQ(boxes.last().title, "Message de COUTURALINE");

    form->sUpDown8->setPosition(1);
    form->sSpeedButton128_ajouerClick();
    // Without a background only the reminder is shown.
    boxes.answer(IDOK);
    form->sSpeedButton129_fusionnerClick();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(boxes.last().text.startsWith("Rappel: Les dessins fusionnés seront modifiés!\n"));
    EXPECT_FALSE(Effects.GifBackgroundMerged);

    form->sCheckBox15->setChecked(true);
    // At 817 x 1160 the picture needs no size question, so only the file dialog is scripted.
    const QString path = putPicture("fond.jpg", {817, 1160});
    {
        ScriptedDialogs dialogs;
        dialogs.file(path);
        form->sSpeedButton128_ouvreClick();
    }
    const QImage before = form->Image1->Picture().image().copy();

    // No to the question: nothing merged.
    boxes.answer(IDOK).answer(IDNO);
    form->sSpeedButton129_fusionnerClick();
    EXPECT_FALSE(Effects.GifBackgroundMerged);
    EXPECT_EQ(form->Image1->Picture().image().pixel(10, 10) | 0xFF000000u, WhitePixel);

    // Yes: the reminder, the question, then the memo's own question.
    boxes.answer(IDOK).answer(IDYES).answer(IDYES);
    form->sSpeedButton129_fusionnerClick();
    EXPECT_TRUE(Effects.GifBackgroundMerged);
    const QImage merged = form->Image1->Picture().image();
    // The black square stays on top of the red at (150, 150). The point (820, 1165) lies past the
    // 817 x 1160 picture, so it stays white.
    EXPECT_EQ(merged.pixel(150, 150) | 0xFF000000u, Black);
    EXPECT_TRUE(reddish(merged.pixel(10, 10)));
    EXPECT_EQ(merged.pixel(820, 1165) | 0xFF000000u, WhitePixel);
    EXPECT_FALSE(form->Image1->Transparent());
    EXPECT_TRUE(form->ProgressBar7->isHidden());
    EXPECT_TRUE(form->sCheckBox13->isChecked());
    EXPECT_TRUE(form->sCheckBox15->isChecked());
    EXPECT_TRUE(reddish(form->SavedBaseImage->Picture().image().pixel(10, 10)));

    // The undo gives back the drawing before the merge, and again; the
    // memo that received the merged page keeps it.
    for (int k = 0; k < 2; ++k) {
        form->sSpeedButton129_annulClick();
        EXPECT_EQ(form->Image1->Picture().image(), before);
    }
    // The memo at the selected index still holds the merged red page after both undos.
    const TImage* memo = form->MemoSlot(Memos.SelectedMemoIndex);
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(reddish(memo->Picture().image().pixel(10, 10)));
}
