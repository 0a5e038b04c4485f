// The window timers: status bar texts, the enabled states that the ticks
// keep, the grid and target marks, the marquee frame and the one-shot
// page refresh.
#include "canvas/drawing_fixture.h"

#include "platform/clipboard.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "support/painted_regions.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTimer>

using translations::Language;

namespace {

// A drawing fixture whose USER is fixed before the window starts, so the greetings the tests
// expect name the same user on every machine. The helpers read a status panel's text and fill the
// memo list.
class Timers : public qztest::DrawingTest {
protected:
    void SetUp() override
    {
        // The user's name as the window finds it when it first reads it.
        savedUser_ = qgetenv("USER");
        qputenv("USER", QByteArrayLiteral("Ana"));
        // The base set-up comes after the variable is set: the window it builds reads USER only
        // once, as TheGreetingReadsTheUserNameOnce checks, so a later change would not reach the
        // greeting.
        DrawingTest::SetUp();
    }
    void TearDown() override { qputenv("USER", savedUser_); }

    // Panel 0 holds the greeting, 1 the hour and 3 the collection, as the tests below read them.
    QString panel(int index) const { return form->StatusPanel(index)->text(); }

    // Memo list entries; `locked` entries are checked.
    void memos(std::initializer_list<bool> locked)
    {
        // Cleared first, so each call leaves exactly the listed entries; an empty list leaves the
        // memo list empty.
        form->CheckListBox6->clear();
        for (bool l : locked) {
            // Constructing with the list as parent appends the item, so entries keep the order of
            // `locked`.
            auto* item = new QListWidgetItem(QStringLiteral("memo"), form->CheckListBox6);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(l ? Qt::Checked : Qt::Unchecked);
        }
    }

    QByteArray savedUser_;
};

TEST_F(Timers, StatusBarGreetsInTheInterfaceLanguageAndShowsTimeAndCollection)
{
    struct Greeting {
        Language language;
        const char* greeting;
        const char* hour;
    };
    // Each row gives a language, the greeting with the user's name, and the label the hour panel
    // must start with.
    const Greeting greetings[] = {
        {Language::French, "Bonjour Ana", "Heure : "},  {Language::English, "Hello Ana", "Hour : "},     {Language::Italian, "Buongiorno Ana", "Ora : "},
        {Language::German, "Guten Tag Ana", "Uhrzeit : "}, {Language::Spanish, "Dígame Ana", "Hora : "},
    };
    for (const Greeting& g : greetings) {
        setInterfaceLanguage(g.language);
        form->cTimer();
        EXPECT_EQ(panel(0), QString::fromUtf8(g.greeting)) << g.language;
        EXPECT_TRUE(panel(1).startsWith(QString::fromUtf8(g.hour))) << panel(1).toStdString();
        // The time after the label must be longer than two characters: "Heure : " has 8, so panel
        // 1 needs at least 11.
        EXPECT_GT(panel(1).size(), QString::fromUtf8(g.hour).size() + 2);
    }
    // The name read for the greeting is also kept in the shell's buffer.
    EXPECT_STREQ(Shell.UserNameBuffer, "Ana");

    form->ListBox3->clear();
    form->ListBox3->addItems({QStringLiteral("Utilisateur"), QStringLiteral("Printemps")});
    // Row 1 is the second entry, so the panel must name Printemps and not the first entry.
    form->ListBox3->setCurrentRow(1);
    setInterfaceLanguage(Language::French);
    form->cTimer();
    EXPECT_EQ(panel(3), QStringLiteral("Collection :  Printemps"));
    setInterfaceLanguage(Language::German);
    form->cTimer();
    // The German text is matched character for character, comma included.
    EXPECT_EQ(panel(3), QStringLiteral("Sammlung,:  Printemps"));
    // No collection selected: the panel keeps its last text.
    form->ListBox3->setCurrentRow(-1);
    // Italian is chosen so that, had the panel been rewritten, its text would differ from the
    // German one left in place.
    setInterfaceLanguage(Language::Italian);
    form->cTimer();
    EXPECT_EQ(panel(3), QStringLiteral("Sammlung,:  Printemps"));
}

// The user's name is read once: ten ticks a second do not look it up again
// (in the password database when the environment does not hold it).
TEST_F(Timers, TheGreetingReadsTheUserNameOnce)
{
    form->cTimer();
    EXPECT_EQ(panel(0), QStringLiteral("Bonjour Ana"));
    // Changing USER after the first tick must not reach the greeting: ten more ticks still show
    // Ana, and the buffer still holds it.
    qputenv("USER", QByteArrayLiteral("Bea"));
    for (int tick = 0; tick < 10; ++tick)
        form->cTimer();
    EXPECT_EQ(panel(0), QStringLiteral("Bonjour Ana"));
    EXPECT_STREQ(Shell.UserNameBuffer, "Ana");
}

TEST_F(Timers, StatusTickKeepsUndoRestoreSaveAndMemoStates)
{
    // Undo enabled: restore off.
    form->SpeedButton18->setEnabled(true);
    form->SpeedButton114->setEnabled(true);
    form->cTimer();
    EXPECT_FALSE(form->SpeedButton114->isEnabled());
    EXPECT_FALSE(form->SpeedButton49->isEnabled());
    // Undo disabled at zoom 1: restore on; at zoom 2 left as it is.
    form->SpeedButton18->setEnabled(false);
    // At zoom 2 restore keeps the state the previous tick gave it (off), so only the tick at zoom
    // 1 turns it on.
    Canvas.ZoomFactor = 2;
    form->cTimer();
    EXPECT_FALSE(form->SpeedButton114->isEnabled());
    Canvas.ZoomFactor = 1;
    form->cTimer();
    EXPECT_TRUE(form->SpeedButton114->isEnabled());
    EXPECT_TRUE(form->SpeedButton49->isEnabled());

    // The save button follows the modified flag, which also locks the
    // new-mannequin button.
    Projects.ProjectModified = true;
    // Modified: save on, new mannequin off. Then unmodified with no project file: save off, new
    // mannequin on.
    form->cTimer();
    EXPECT_TRUE(form->SpeedButton103->isEnabled());
    EXPECT_FALSE(form->SpeedButton21->isEnabled());
    Projects.ProjectModified = false;
    Projects.ProjectFile.clear();
    form->cTimer();
    EXPECT_FALSE(form->SpeedButton103->isEnabled());
    EXPECT_TRUE(form->SpeedButton21->isEnabled());
    // The backup-file entries run nothing: greyed with a project or without.
    EXPECT_FALSE(form->RappeldufichierBak1->isEnabled());
    // With a project file named, the backup entry stays greyed as well.
    Projects.ProjectFile = QStringLiteral("Robe.jpg");
    form->cTimer();
    EXPECT_FALSE(form->RappeldufichierBak1->isEnabled());

    // Memo counters and browsing.
    memos({});
    // An empty memo list shows 0 in both labels and turns off the browsing arrows.
    form->cTimer();
    EXPECT_EQ(form->Label109->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Label166->text(), QStringLiteral("0"));
    EXPECT_FALSE(form->sUpDown1->isEnabled());
    memos({false, false, false});
    // Row 1 of three free entries: every checked label reads 2 and Reno is on; moving to row 0
    // turns Reno off.
    form->CheckListBox6->setCurrentRow(1);
    form->cTimer();
    EXPECT_EQ(form->Label109->text(), QStringLiteral("2"));
    EXPECT_EQ(form->Label159->text(), QStringLiteral("2"));
    EXPECT_EQ(form->Label275->text(), QStringLiteral("2"));
    EXPECT_TRUE(form->sUpDown1->isEnabled());
    EXPECT_TRUE(form->Reno->isEnabled());
    form->CheckListBox6->setCurrentRow(0);
    form->cTimer();
    EXPECT_FALSE(form->Reno->isEnabled());
}

TEST_F(Timers, MemoOrderButtonsFollowTheSelectedEntry)
{
    struct Case {
        std::initializer_list<bool> locked;
        int row;
        bool up;
        bool down;
    };
    // Each row gives the checked states, the current row and the expected up and down states. With
    // three locked entries, row 0 enables neither, row 1 only down and row 2 only up, while row 2
    // of four enables both.
    const Case cases[] = {
        {{}, -1, true, false},                        // empty list: the last-entry rule
        {{true, true, true}, 0, false, false},
        {{true, true, true}, 1, false, true},
        {{true, true, true}, 2, true, false},
        {{true, true, true, true}, 2, true, true},
        {{true, false, true}, 1, false, false},       // a free entry does not move
    };
    for (const Case& c : cases) {
        memos(c.locked);
        form->CheckListBox6->setCurrentRow(c.row);
        form->Timer2Timer();
        // The trace names the row and the list size, since several rows share one list.
        EXPECT_EQ(form->sSpeedButton76->isEnabled(), c.up) << c.row << " of " << c.locked.size();
        EXPECT_EQ(form->sSpeedButton77->isEnabled(), c.down) << c.row << " of " << c.locked.size();
    }
}

TEST_F(Timers, GridDotsAndTargetMarkOnlyWhitePoints)
{
    blankPage();
    // A red point on a spot the grid reaches stays red, which shows the marks go only on white
    // pixels.
    form->Image1->Canvas().Pixels(25, 5) = clRed;
    Canvas.GridShown = true;
    form->Timer3Timer();
    EXPECT_EQ(pixel(4, 4), clBlack);
    EXPECT_EQ(pixel(5, 5), clBlack);
    EXPECT_EQ(pixel(6, 6), clWhite);
    EXPECT_EQ(pixel(25, 5), clRed);
    EXPECT_EQ(pixel(24, 4), clWhite);
    EXPECT_EQ(pixel(44, 24), clBlack);

    Canvas.GridShown = false;
    // The page is blanked again so grid dots from above do not show in the target checks.
    blankPage();
    Canvas.SymmetryTargetShown = true;
    form->Timer3Timer();
    // The target's grey runs on the middle row at x 5 and 6 and on the middle column at y 10 and
    // 11; x 7 stays white.
    const TColor grey = RGB(105, 105, 105);
    const int midY = Canvas.DrawingHeight / 2;
    const int midX = Canvas.DrawingWidth / 2;
    EXPECT_EQ(pixel(5, midY), grey);
    EXPECT_EQ(pixel(6, midY), grey);
    EXPECT_EQ(pixel(7, midY), clWhite);
    EXPECT_EQ(pixel(midX, 10), grey);
    EXPECT_EQ(pixel(midX, 11), grey);
}

TEST_F(Timers, MarqueeFrameAndZoneButtons)
{
    blankPage();
    Canvas.MarqueeShown = true;
    Canvas.MarqueeRect = {10, 10, 50, 40};
    Canvas.MarqueeAction = marquee_action::KeepShown;
    form->iTimer();
    EXPECT_TRUE(form->SpeedButton71->isEnabled());
    EXPECT_TRUE(form->SpeedButton57000->isEnabled());
    // Counted along the whole top edge rather than read at one pixel, so the check holds whatever
    // pattern the frame is drawn in.
    int black = 0;
    for (int x = 10; x < 50; ++x)
        black += pixel(x, 10) == clBlack;
    EXPECT_GT(black, 0);
    EXPECT_EQ(pixel(30, 25), clWhite);

    Canvas.MarqueeShown = false;
    // Hidden and empty, the marquee turns both zone buttons off at the next tick.
    Canvas.MarqueeRect = {};
    form->iTimer();
    EXPECT_FALSE(form->SpeedButton71->isEnabled());
    EXPECT_FALSE(form->SpeedButton57000->isEnabled());
}

TEST_F(Timers, PasteEntriesFollowTheClipboard)
{
    // A 4 x 4 bitmap on the clipboard enables both paste entries; clearing it disables them at the
    // next tick.
    platform::setClipboardBitmap(TBitmap(4, 4));
    form->Timer4Timer();
    EXPECT_TRUE(form->Rceptiondupressepapier1->isEnabled());
    EXPECT_TRUE(form->MenuItem35->isEnabled());
    platform::clearClipboard();
    form->Timer4Timer();
    EXPECT_FALSE(form->Rceptiondupressepapier1->isEnabled());
    EXPECT_FALSE(form->MenuItem35->isEnabled());
}

TEST_F(Timers, PageRefreshCopiesTheOverlayOnTick201AndStops)
{
    form->OverlayImage->Picture() = TBitmap(Canvas.DrawingWidth, Canvas.DrawingHeight);
    form->OverlayImage->Canvas().Pixels(3, 3) = clRed;
    // The count starts at zero, so exactly 200 calls come before the one that copies.
    form->Timer8Ticks = 0;
    form->Timer8->start();
    for (int tick = 0; tick < 200; ++tick)
        form->Timer8Timer();
    // After 200 ticks the overlay's red point is not yet on the page and the timer still runs. The
    // 201st copies it, stops the timer and gives the mannequin image the page's size.
    EXPECT_NE(pixel(3, 3), clRed);
    EXPECT_TRUE(form->Timer8->isActive());
    form->Timer8Timer();
    EXPECT_EQ(pixel(3, 3), clRed);
    EXPECT_FALSE(form->Timer8->isActive());
    EXPECT_EQ(form->Image_mannnequin->size(), form->Image1->size());
}

TEST_F(Timers, RubberBandOnTheWindowIsDrawnWhileItsFlagsHold)
{
    Canvas.ToolSubMode = sub_mode::FormRubberBand;
    Canvas.GatherFrameShown = true;
    // The band runs from the release point (20, 10) towards the anchor (50, 40); the far corner
    // checked is (49, 39), one short of the anchor.
    Canvas.ShapeAnchor = {50, 40};
    form->ReleasePoint = {20, 10};
    form->cTimer();
    EXPECT_TRUE(Canvas.FormRubberBandShown);
    ASSERT_NE(form->FormCanvasLayer, nullptr);
    const QImage& marks = form->FormCanvas();
    // Page points lie 264 pixels across on the window layer. The band's inside at (30, 20) stays
    // transparent.
    EXPECT_EQ(marks.pixelColor(20 + 264, 10), QColor(Qt::red));
    EXPECT_EQ(marks.pixelColor(49 + 264, 39), QColor(Qt::red));
    EXPECT_EQ(marks.pixelColor(30 + 264, 20).alpha(), 0);
    // Switched off: the next tick erases it.
    Canvas.GatherFrameShown = false;
    form->cTimer();
    EXPECT_EQ(form->FormCanvas().pixelColor(20 + 264, 10).alpha(), 0);
}

} // namespace

namespace {

TEST_F(Timers, ZoneFrameOnTheWindowLiesOverTheZoneOfTheDrawing)
{
    // A zone from (40, 30) to (140, 90) of the page, framed on the window as
    // the rectangular zone's release places it.
    Canvas.PlacedItemRect = PlacedItemFrame{140 + 210, 90 + 8, 40 + 210, 30 + 8};
    Canvas.FormFrameShown = true;
    form->cTimer();
    // The window is grabbed as drawn, so the frame is checked where it shows and not in any one
    // layer.
    const QImage shown = form->grab().toImage();
    // Counts black pixels in the rectangle from `from` to `to`, both corners included.
    auto blackIn = [&shown](QPoint from, QPoint to) {
        int count = 0;
        for (int x = from.x(); x <= to.x(); ++x)
            for (int y = from.y(); y <= to.y(); ++y)
                count += shown.pixelColor(x, y) == QColor(Qt::black);
        return count;
    };
    const QPoint topLeft = form->Image1->mapTo(form, QPoint(40, 30));
    // The frame's top edge runs along the zone's first row, and only there.
    EXPECT_GT(blackIn(topLeft + QPoint(0, 0), topLeft + QPoint(99, 0)), 10);
    // From (2, 2) to (97, 57), two pixels inside each edge of the 100 x 60 zone, no pixel may be
    // black.
    EXPECT_EQ(blackIn(topLeft + QPoint(2, 2), topLeft + QPoint(97, 57)), 0);
}

TEST_F(Timers, WindowMarksPaintTheWindowOnlyWhereTheyLieAndWhenTheyChange)
{
    form->show();
    // A few rounds of events let the newly shown window finish its first paints, so they fall
    // outside the counts below.
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
    // A frame of 100 x 60 pixels on the window.
    Canvas.PlacedItemRect = PlacedItemFrame{140 + 210, 90 + 8, 40 + 210, 30 + 8};
    Canvas.FormFrameShown = true;
    // 2 x 100 + 2 x 60 = 320 pixels: the most a repaint of the frame alone may cover.
    const qint64 edges = 2 * 100 + 2 * 60;
    const QWidget* statusBar = form->sStatusBar1;
    {
        qztest::PaintedRegions paints;
        form->DrawWindowMarks();
        QCoreApplication::processEvents();
        ASSERT_NE(form->FormCanvasLayer, nullptr);
        EXPECT_GT(paints.area(form->FormCanvasLayer), 0);
        EXPECT_LE(paints.area(form->FormCanvasLayer), edges);
        EXPECT_EQ(paints.area(statusBar), 0);
    }
    {
        // The same frame at the next tick: nothing painted again.
        qztest::PaintedRegions paints;
        form->DrawWindowMarks();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.area(form->FormCanvasLayer), 0);
    }
    {
        // Erased by a command: its edges painted again, nothing else.
        qztest::PaintedRegions paints;
        form->HideFormFrame();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Canvas.FormFrameShown);
        EXPECT_GT(paints.area(form->FormCanvasLayer), 0);
        EXPECT_LE(paints.area(form->FormCanvasLayer), edges);
        EXPECT_EQ(paints.area(statusBar), 0);
    }
    // After the erase, no pixel of the zone's top row may still be black.
    const QImage shown = form->grab().toImage();
    const QPoint topLeft = form->Image1->mapTo(form, QPoint(40, 30));
    for (int x = 0; x < 100; ++x)
        ASSERT_NE(shown.pixelColor(topLeft + QPoint(x, 0)), QColor(Qt::black)) << x;
}

TEST_F(Timers, MultiZonePickMarkOnTheWindowLiesOnThePickedPoint)
{
    Canvas.ToolCode = tool::MultiZonePick;
    TBitmap marker(4, 4);
    marker.Canvas().Brush.SetColor(clBlue);
    marker.Canvas().FillRect(Rect(0, 0, 4, 4));
    form->SelectionImage->Picture() = marker;
    // One pick at (40, 30) with a 4 x 4 blue marker: the pixel at (1, 1) inside it must be blue.
    form->ZonePickCount = 1;
    form->ZonePickX[0] = 40;
    form->ZonePickY[0] = 30;
    form->cTimer();
    const QImage shown = form->grab().toImage();
    const QPoint pick = form->Image1->mapTo(form, QPoint(40, 30));
    EXPECT_EQ(shown.pixelColor(pick + QPoint(1, 1)), QColor(Qt::blue));
    // Nothing beside it: one mark for one pick.
    EXPECT_NE(shown.pixelColor(pick + QPoint(54 + 1, -8 + 1)), QColor(Qt::blue));
}

} // namespace
