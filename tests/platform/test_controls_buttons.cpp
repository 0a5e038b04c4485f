// Speed buttons, track bar, up-down, colour grid, spin edits, shape, colour
// box and link label.
#include "platform/lazy_icons.h"
#include "platform/process.h"
#include "platform/tcolorbox.h"
#include "platform/tcolorgrid.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "platform/tweblabel.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Speed buttons under two parents: a and b share group 1 on panel, c is group 2 there, and
// elsewhere is group 1 under otherPanel, so the tests can tell grouping by index from grouping by
// parent. Only panel is shown, for the mouse clicks.
struct ButtonRow {
    QWidget panel;
    QWidget otherPanel;
    TSpeedButton* a;
    TSpeedButton* b;
    TSpeedButton* c;
    TSpeedButton* elsewhere;
    ButtonRow()
    {
        a = new TSpeedButton(&panel);
        b = new TSpeedButton(&panel);
        c = new TSpeedButton(&panel);
        elsewhere = new TSpeedButton(&otherPanel);
        a->setGeometry(0, 0, 20, 20);
        b->setGeometry(20, 0, 20, 20);
        c->setGeometry(40, 0, 20, 20);
        a->setGroupIndex(1);
        b->setGroupIndex(1);
        c->setGroupIndex(2);
        elsewhere->setGroupIndex(1);
        panel.show();
    }
};

} // namespace

TEST(ControlsSpeedButton, DownInAGroupRaisesTheOthersOfThatGroupAndParent)
{
    ButtonRow row;
    // c and elsewhere go down first so the later checks show that pressing a and b leaves them
    // alone.
    row.c->setDown(true);
    row.elsewhere->setDown(true);
    row.a->setDown(true);
    EXPECT_TRUE(row.a->Down());
    // Putting b down is expected to raise a, the other group 1 button on the same panel.
    row.b->setDown(true);
    EXPECT_FALSE(row.a->Down());
    EXPECT_TRUE(row.b->Down());
    EXPECT_TRUE(row.c->Down()) << "another group";
    EXPECT_TRUE(row.elsewhere->Down()) << "another parent";

    // A click on a raised button puts it down and raises its partner.
    QTest::mouseClick(row.a, Qt::LeftButton);
    EXPECT_TRUE(row.a->Down());
    EXPECT_FALSE(row.b->Down());
}

TEST(ControlsSpeedButton, ClickOnTheDownButtonRaisesItOnlyWithAllowAllUp)
{
    ButtonRow row;
    row.a->setDown(true);
    // a is down and AllowAllUp is off, so the click is expected to leave it down.
    QTest::mouseClick(row.a, Qt::LeftButton);
    EXPECT_TRUE(row.a->Down());
    // Expects the setting made on a to reach b, its group partner.
    row.a->setAllowAllUp(true);
    EXPECT_TRUE(row.b->AllowAllUp()) << "the group shares the setting";
    QTest::mouseClick(row.a, Qt::LeftButton);
    EXPECT_FALSE(row.a->Down());
    EXPECT_FALSE(row.b->Down());
}

TEST(ControlsSpeedButton, OnClickFiresForClicksAndClickButNotForSetDown)
{
    ButtonRow row;
    // Counts OnClick emissions: setDown must add none, Click and a real click one each, and a
    // click on a disabled button none.
    QSignalSpy spy(row.a, &TSpeedButton::OnClick);
    row.a->setDown(true);
    row.a->setDown(false);
    EXPECT_EQ(spy.count(), 0);
    row.a->Click();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(row.a->Down()) << "Click() leaves the down state";
    QTest::mouseClick(row.a, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 2);
    row.a->setEnabled(false);
    QTest::mouseClick(row.a, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 2);
}

TEST(ControlsSpeedButton, OnlyAGroupButtonStaysDown)
{
    QWidget panel;
    auto* plain = new TSpeedButton(&panel);
    // With no group index set, setDown is expected not to keep the button down, and a click does
    // not either.
    plain->setDown(true);
    EXPECT_FALSE(plain->Down());
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_FALSE(plain->Down());
    // A designer form may set the down state before the group.
    plain->setGroupIndex(3);
    // Expects the earlier setDown(true) to be remembered and to take effect once the group is set.
    EXPECT_TRUE(plain->Down());
}

TEST(ControlsSpeedButton, DownButtonLooksSunken)
{
    QWidget panel;
    auto* button = new TSpeedButton(&panel);
    button->setGeometry(0, 0, 24, 24);
    button->setGroupIndex(1);
    const QImage up = button->grab().toImage();
    button->setDown(true);
    const QImage down = button->grab().toImage();
    // Compares the centre pixel of grabs taken before and after setDown, then opposite corners of
    // the down grab.
    EXPECT_NE(up.pixel(12, 12), down.pixel(12, 12));
    EXPECT_NE(down.pixel(0, 0), down.pixel(23, 23)) << "dark top-left edge, light bottom-right";
}

TEST(ControlsSpeedButton, BitmapGlyphLeavesOutItsBottomLeftColour)
{
    TBitmap glyph(3, 3);
    // The bottom-left pixel is magenta, so magenta is expected to turn fully transparent in the
    // icon while the black centre stays.
    glyph.image().fill(qRgb(255, 0, 255));
    glyph.image().setPixel(1, 1, qRgb(0, 0, 0));
    TSpeedButton button;
    button.setGlyph(glyph);
    const QImage shown = button.icon().pixmap(QSize(3, 3)).toImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 1), qRgb(0, 0, 0));
}

// Layouts and content-sized panels place a speed button as they would a raised
// tool button showing its text beside its icon: the same hints, the same size
// policy, the same place in a layout, whatever the caption, glyph, glyph size,
// font and style, and after each change of them.
TEST(ControlsSpeedButton, SizesItselfAsARaisedToolButtonWithTextBesideItsIcon)
{
    QPixmap square(16, 16);
    square.fill(Qt::red);
    QFont large = QApplication::font();
    large.setPointSize(14);
    large.setBold(true);
    QFont small = QApplication::font();
    small.setPointSize(7);
    struct Change {
        const char* what;
        std::function<void(QAbstractButton&)> apply;
    };
    // The changes are applied in order to both buttons without reset, so each builds on the
    // earlier ones: "larger glyph" still has the square icon and the mnemonic caption.
    const Change changes[] = {
        {"nothing shown", [](QAbstractButton&) {}},
        {"caption", [](QAbstractButton& b) { b.setText(QStringLiteral("Gif")); }},
        {"caption with a mnemonic", [](QAbstractButton& b) { b.setText(QStringLiteral("&Ouvrir le projet")); }},
        {"glyph beside the caption", [&](QAbstractButton& b) { b.setIcon(QIcon(square)); }},
        {"larger glyph", [](QAbstractButton& b) { b.setIconSize(QSize(24, 24)); }},
        {"oblong glyph", [](QAbstractButton& b) { b.setIconSize(QSize(32, 20)); }},
        {"glyph alone", [](QAbstractButton& b) { b.setText(QString()); }},
        {"no glyph, no caption", [](QAbstractButton& b) { b.setIcon(QIcon()); }},
        {"empty icon with a caption",
         [](QAbstractButton& b) {
             // A path to no resource gives an icon with nothing to show; the two buttons must
             // still agree.
             b.setIcon(platform::lazyIcon(QStringLiteral(":/no/such/glyph.png")));
             b.setText(QStringLiteral("Essai"));
         }},
        {"large bold font", [&](QAbstractButton& b) { b.setFont(large); }},
        {"small font with a glyph",
         [&](QAbstractButton& b) {
             b.setFont(small);
             b.setIcon(QIcon(square));
         }},
        {"caption on two lines", [](QAbstractButton& b) { b.setText(QStringLiteral("Deux\nlignes")); }},
    };
    for (const char* styleName : {"Fusion", "Windows"}) {
        // Both buttons share this style object; the hosts are declared after it in the loop body,
        // so they are destroyed before the style.
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_TRUE(style) << styleName;
        QWidget toolHost;
        QWidget speedHost;
        auto* tool = new QToolButton(&toolHost);
        // Text beside icon and auto-raise are the settings the speed button is measured against.
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tool->setAutoRaise(true);
        auto* speed = new TSpeedButton(&speedHost);
        for (QWidget* host : {&toolHost, &speedHost}) {
            QAbstractButton* button = host->findChild<QAbstractButton*>();
            button->setStyle(style.get());
            // Both hosts get the same zero-margin row with a stretch after the button, so any
            // difference in geometry comes from the buttons themselves.
            auto* row = new QHBoxLayout(host);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(button);
            row->addStretch();
            host->resize(400, 80);
        }
        EXPECT_EQ(speed->sizePolicy(), tool->sizePolicy());
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(styleName) + ": " + change.what);
            change.apply(*tool);
            change.apply(*speed);
            for (QWidget* host : {&toolHost, &speedHost}) {
                // invalidate then activate recomputes each layout at once, so geometry() reflects
                // the change just applied.
                host->layout()->invalidate();
                host->layout()->activate();
            }
            EXPECT_EQ(speed->sizeHint(), tool->sizeHint());
            EXPECT_EQ(speed->minimumSizeHint(), tool->minimumSizeHint());
            EXPECT_EQ(speed->geometry(), tool->geometry());
        }
    }
}

TEST(ControlsTrackBar, OnChangeFiresWhenCodeMovesThePosition)
{
    TTrackBar bar;
    bar.setMin(1);
    bar.setMax(4);
    // Set before the spy exists, so this move is not counted.
    bar.setPosition(1);
    QSignalSpy spy(&bar, &TTrackBar::OnChange);
    bar.setPosition(3);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(bar.Position(), 3);
    bar.setPosition(3);
    EXPECT_EQ(spy.count(), 1) << "no change, no event";
    // 9 is past the maximum, so the position is clamped to 4, a change that fires.
    bar.setPosition(9);
    EXPECT_EQ(bar.Position(), 4);
    EXPECT_EQ(spy.count(), 2);
    bar.setMax(2);   // the position follows the new range
    EXPECT_EQ(bar.Position(), 2);
    EXPECT_EQ(spy.count(), 3);

    // A vertical bar has its minimum at the top: the up key moves toward it.
    TTrackBar vertical(Qt::Vertical);
    vertical.setRange(0, 10);
    vertical.setPosition(5);
    // The position is expected to fall from 5 to 4.
    QTest::keyClick(&vertical, Qt::Key_Up);
    EXPECT_EQ(vertical.Position(), 4);
}

TEST(ControlsUpDown, StepsStopAtTheLimitsOrWrap)
{
    struct Case {
        int min, max, increment, start;
        bool wrap;
        TUDBtnType button;
        int expected;
    };
    // Clamped steps: 9 + 3 = 12 stops at max 10 and 3 - 5 = -2 stops at min 1; with wrap, stepping
    // past a limit goes to the other limit, so next from 10 gives 0 and 9 + 3 also gives 0, not 2.
    const Case cases[] = {
        {0, 10, 1, 5, false, btNext, 6},  {0, 10, 1, 5, false, btPrev, 4},
        {0, 10, 1, 10, false, btNext, 10}, {0, 10, 1, 0, false, btPrev, 0},
        {0, 10, 1, 10, true, btNext, 0},   {0, 10, 1, 0, true, btPrev, 10},
        {0, 10, 3, 9, false, btNext, 10},  {1, 20, 5, 3, false, btPrev, 1},
        {0, 10, 3, 9, true, btNext, 0},
    };
    for (const Case& c : cases) {
        TUpDown ud;
        ud.setMin(c.min);
        ud.setMax(c.max);
        ud.setIncrement(c.increment);
        ud.setWrap(c.wrap);
        ud.setPosition(c.start);
        QSignalSpy clicks(&ud, &TUpDown::OnClick);
        ud.Step(c.button);
        EXPECT_EQ(ud.Position(), c.expected) << c.min << ".." << c.max << " from " << c.start;
        ASSERT_EQ(clicks.count(), 1) << "the click event also comes at a limit";
        // The click event carries the button that was stepped.
        EXPECT_EQ(clicks.at(0).at(0).value<TUDBtnType>(), c.button);
    }
}

TEST(ControlsUpDown, ArrowsChangingRefusalAndAssociate)
{
    QWidget host;
    auto* ud = new TUpDown(&host);
    auto* edit = new QLineEdit(&host);
    // The control is 30 pixels tall: (8, 4) falls in the upper half, the next arrow, and (8, 26)
    // in the lower one.
    ud->setGeometry(0, 0, 16, 30);
    ud->setMax(20);
    ud->setAssociate(edit);
    // 25 exceeds max 20 and is clamped; the associated edit is expected to show the clamped value.
    ud->setPosition(25);
    EXPECT_EQ(ud->Position(), 20) << "code is clamped too";
    EXPECT_EQ(edit->text(), "20");
    ud->setPosition(5);
    host.show();

    std::vector<TUDBtnType> clicks;
    QObject::connect(ud, &TUpDown::OnClick, [&](TUDBtnType b) { clicks.push_back(b); });
    QTest::mouseClick(ud, Qt::LeftButton, {}, QPoint(8, 4));    // upper arrow
    EXPECT_EQ(ud->Position(), 6);
    QTest::mouseClick(ud, Qt::LeftButton, {}, QPoint(8, 26));   // lower arrow
    QTest::mouseClick(ud, Qt::LeftButton, {}, QPoint(8, 26));
    EXPECT_EQ(ud->Position(), 4);
    EXPECT_EQ(edit->text(), "4");
    EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btNext, btPrev, btPrev}));

    // A refused change leaves the position; the click event still comes.
    QObject::connect(ud, &TUpDown::OnChanging, [](bool& allow) { allow = false; });
    // The handler refuses through its bool reference, so the position stays 4 but a fourth click
    // still arrives.
    ud->Step(btNext);
    EXPECT_EQ(ud->Position(), 4);
    EXPECT_EQ(clicks.size(), 4u);

    // Horizontal arrows: the right one steps up.
    TUpDown across;
    across.setOrientation(Qt::Horizontal);
    across.resize(40, 16);
    across.show();
    // (30, 8) is in the right half of the 40-wide control, so the position goes from 0 to 1.
    QTest::mouseClick(&across, Qt::LeftButton, {}, QPoint(30, 8));
    EXPECT_EQ(across.Position(), 1);
}

TEST(ControlsUpDown, AStepThatOpensAWindowIsNotRepeatedBehindIt)
{
    QWidget host;
    auto* ud = new TUpDown(&host);
    ud->setGeometry(0, 0, 16, 30);
    ud->setMax(20);
    host.show();
    // The handler runs a modal window, which takes the release of the
    // button; the held arrow must not step again behind it or after it.
    QDialog box(&host);
    int clicks = 0;
    QObject::connect(ud, &TUpDown::OnClick, [&](TUDBtnType) {
        ++clicks;
        // The timer ends the dialog after 700 ms; exec() blocks inside the click handler until
        // then.
        QTimer::singleShot(700, &box, [&] { box.done(0); });
        box.exec();
    });
    // A press with no release: the dialog runs inside the handler, then 400 ms more pass with the
    // arrow still held, and exactly one click and one step are expected.
    QTest::mousePress(ud, Qt::LeftButton, {}, QPoint(8, 4));
    QTest::qWait(400);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ud->Position(), 1);
}

TEST(ControlsUpDown, AHeldArrowOnAModalWindowRepeats)
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* ud = new TUpDown(&dialog);
    ud->setGeometry(0, 0, 16, 30);
    ud->setMax(20);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    QTest::mousePress(ud, Qt::LeftButton, {}, QPoint(8, 4));
    // Held 700 ms on an application-modal dialog, the arrow is expected to step at least three
    // times.
    QTest::qWait(700);
    QTest::mouseRelease(ud, Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_GT(ud->Position(), 2);
}

TEST(ControlsUpDown, BothHalvesShowALightFaceWithADarkArrow)
{
    for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        SCOPED_TRACE(orientation == Qt::Vertical ? "vertical" : "horizontal");
        TUpDown ud;
        ud.setOrientation(orientation);
        ud.resize(orientation == Qt::Vertical ? QSize(17, 24) : QSize(34, 17));
        const QImage shown = ud.grab().toImage();
        for (TUDBtnType button : {btNext, btPrev}) {
            // Vertical: next is the top 12 rows and prev the bottom 12; horizontal: next is the
            // right 17 columns and prev the left.
            const QRect half = orientation == Qt::Vertical
                                   ? (button == btNext ? QRect(0, 0, 17, 12) : QRect(0, 12, 17, 12))
                                   : (button == btNext ? QRect(17, 0, 17, 17) : QRect(0, 0, 17, 17));
            int light = 0;
            int dark = 0;
            // Skips the half's outer pixel ring; grey above 200 counts as light and below 80 as
            // dark, and light must outnumber dark more than threefold.
            for (int y = half.top() + 1; y < half.bottom(); ++y)
                for (int x = half.left() + 1; x < half.right(); ++x) {
                    const int grey = qGray(shown.pixel(x, y));
                    light += grey > 200;
                    dark += grey < 80;
                }
            EXPECT_GT(light, dark * 3) << "button " << int(button);
            EXPECT_GT(dark, 0) << "button " << int(button);
        }
    }
}

TEST(ControlsColorGrid, LeftClickPicksForegroundRightClickBackground)
{
    TCColorGrid grid;
    grid.resize(64, 64);   // 4 x 4 cells of 16 px
    grid.show();
    QSignalSpy spy(&grid, &TCColorGrid::OnChange);
    // With 16-pixel cells, x 40 is column 2 and y 8 row 0, index 2.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(40, 8));    // column 2, row 0
    EXPECT_EQ(grid.ForegroundIndex(), 2);
    EXPECT_EQ(grid.ForegroundColor(), clGreen);
    // x 8 is column 0 and y 56 row 3, so index 3 * 4 + 0 = 12.
    QTest::mouseClick(&grid, Qt::RightButton, {}, QPoint(8, 56));   // column 0, row 3
    EXPECT_EQ(grid.BackgroundIndex(), 12);
    EXPECT_EQ(grid.BackgroundColor(), clBlue);
    EXPECT_EQ(grid.ForegroundIndex(), 2);
    EXPECT_EQ(spy.count(), 2);
    grid.setForegroundIndex(9);
    EXPECT_EQ(spy.count(), 2) << "only the user's pick fires";
    EXPECT_EQ(grid.ForegroundColor(), clRed);

    // The painted cells show the grid's colours.
    const QImage shown = grid.grab().toImage();
    // (56, 8) is cell 3, olive, and (56, 56) cell 15, white; or-ing 0xFF000000 forces an opaque
    // alpha so the grab compares with toQRgb.
    EXPECT_EQ(shown.pixel(56, 8) | 0xFF000000u, toQRgb(clOlive));
    EXPECT_EQ(shown.pixel(56, 56) | 0xFF000000u, toQRgb(clWhite));
}

TEST(ControlsColorGrid, StandardOrderAndTwoColumnLayout)
{
    const TColor order[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
                              clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(TCColorGrid::GridColor(i), order[i]) << i;

    TCColorGrid grid;
    // go2x8 lays the 16 colours in 2 columns of 8 rows: at 32 x 112 each cell is 16 x 14 and the
    // index is row * 2 + column.
    grid.setGridOrdering(go2x8);
    grid.resize(32, 112);
    // (20, 20) is column 1, row 1, index 3; (31, 111) is the last cell, 15; x 32 is past the right
    // edge, giving -1.
    EXPECT_EQ(grid.CellAt(QPoint(20, 20)), 3);   // column 1, row 1
    EXPECT_EQ(grid.CellAt(QPoint(31, 111)), 15);
    EXPECT_EQ(grid.CellAt(QPoint(32, 0)), -1);
    EXPECT_EQ(grid.CellRect(3), QRect(16, 14, 16, 14));
}

TEST(ControlsSpinEdit, LimitsAndChangeEvents)
{
    TCSpinEdit spin;
    spin.setMinValue(1);
    spin.setMaxValue(20);
    QSignalSpy spy(&spin, &TCSpinEdit::OnChange);
    // 50 is clamped to max 20 with one change event.
    spin.setValue(50);
    EXPECT_EQ(spin.Value(), 20);
    EXPECT_EQ(spy.count(), 1);
    spin.setIncrement(5);
    spin.setValue(3);
    // setValue(3) and the step to 3 + 5 = 8 fire one event each, three in all.
    spin.stepUp();
    EXPECT_EQ(spin.Value(), 8);
    EXPECT_EQ(spy.count(), 3);

    // Both limits 0: no limits.
    TDecimalSpinEdit decimal;
    decimal.setMinValue(0);
    decimal.setMaxValue(0);
    decimal.setDecimals(1);
    // With both limits 0 the negative value is kept, rounded to one decimal.
    decimal.setValue(-1234.56);
    EXPECT_DOUBLE_EQ(decimal.Value(), -1234.6);
    // Max 10 with min 0 pulls -1234.6 up to 0.
    decimal.setMaxValue(10);
    EXPECT_DOUBLE_EQ(decimal.Value(), 0.0);
}

TEST(ControlsShape, FillsAndOutlinesItsShape)
{
    QWidget host;
    host.resize(60, 40);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, Qt::white);
    host.setPalette(pal);
    host.setAutoFillBackground(true);
    auto* shape = new TShape(&host);
    shape->setGeometry(0, 0, 60, 40);
    shape->setBrushColor(clRed);
    shape->setPenColor(clBlue);
    shape->setPenWidth(2);

    // Grabs the host afresh for every reading, so each one shows the latest setting; alpha is
    // forced opaque before comparing.
    auto pixel = [&](int x, int y) { return host.grab().toImage().pixel(x, y) | 0xFF000000u; };
    EXPECT_EQ(pixel(0, 0), toQRgb(clBlue));
    EXPECT_EQ(pixel(30, 20), toQRgb(clRed));
    EXPECT_EQ(pixel(59, 39), toQRgb(clBlue));
    // With a 2-pixel blue pen, (2, 2) is expected to lie just inside the outline and be red.
    EXPECT_EQ(pixel(2, 2), toQRgb(clRed));
    shape->setPenWidth(1);
    EXPECT_EQ(pixel(59, 39), toQRgb(clBlue));
    EXPECT_EQ(pixel(1, 1), toQRgb(clRed));

    shape->setShape(stCircle);
    // On the 60 x 40 control the circle is expected in the centred 40 x 40 square, starting at x
    // (60 - 40) / 2 = 10.
    EXPECT_EQ(shape->ShapeRect(), QRect(10, 0, 40, 40));
    EXPECT_EQ(pixel(30, 20), toQRgb(clRed));
    // (11, 1) is in a corner of that square, outside the circle, where the white host shows
    // through.
    EXPECT_EQ(pixel(11, 1), qRgb(255, 255, 255)) << "outside the circle";
    EXPECT_EQ(pixel(5, 20), qRgb(255, 255, 255));

    shape->setBrushClear(true);
    EXPECT_EQ(pixel(30, 20), qRgb(255, 255, 255));
}

TEST(ControlsColorBox, SelectsListedAndCustomColours)
{
    TColorBox box;
    QSignalSpy spy(&box, &TColorBox::OnChange);
    box.setSelected(clFuchsia);
    EXPECT_EQ(box.Selected(), clFuchsia);
    EXPECT_EQ(box.currentText(), "Fuchsia");
    EXPECT_EQ(spy.count(), 1);
    const int listed = box.count();
    // A colour not in the list adds one entry; choosing it again reuses that entry.
    box.setSelected(RGB(1, 2, 3));
    EXPECT_EQ(box.Selected(), RGB(1, 2, 3));
    EXPECT_EQ(box.count(), listed + 1);
    box.setSelected(RGB(1, 2, 3));
    EXPECT_EQ(box.count(), listed + 1);
}

TEST(ControlsWebLabel, ClickOpensItsAddress)
{
    std::vector<QString> opened;
    // A recording opener stands in for the real one and is cleared with an empty function right
    // after the clicks.
    platform::setUrlOpener([&](const QString& url) {
        opened.push_back(url);
        return true;
    });
    TWebLabel label;
    label.setText("Examples");
    label.setURL("https://example.org/setup/examples.exe");
    label.resize(80, 20);
    label.show();
    QSignalSpy spy(&label, &TWebLabel::OnClick);
    // Only the left click is expected to fire OnClick and open the address; the right click does
    // neither.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(10, 10));
    platform::setUrlOpener({});
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(opened, std::vector<QString>{"https://example.org/setup/examples.exe"});
}
