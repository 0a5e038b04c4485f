// Panels that live in the drawing area, opened by their commands, come up
// above the panels that float over the whole window, at their place in the
// drawing area; where no such panel shows, the pointer still reaches the
// drawing.

#include "main_window_fixture.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "shell/state_records.h"

#include <QScrollArea>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using qztest::drawingArea;
using qztest::globalRect;
using qztest::MainWindowTest;

namespace {

class PanelStacking : public MainWindowTest {
protected:
    TForm1* buildShown()
    {
        TForm1* form = build();
        form->show();
        return form;
    }

    // The widget the pointer meets at `global`.
    static QWidget* topAt(TForm1* form, QPoint global) { return form->childAt(form->mapFromGlobal(global)); }

    static bool within(QWidget* outer, QWidget* w) { return w && (w == outer || outer->isAncestorOf(w)); }
};

} // namespace

TEST_F(PanelStacking, PanelsOpenedOnTheDrawingComeAboveTheFloatingPanels)
{
    TForm1* form = buildShown();
    QWidget* const area = form->ScrollBox5->widget();
    struct Case {
        const char* panel;
        void (TForm1::*command)();
        QPoint at;   // where the command puts it, in the drawing area
    };
    const Case cases[] = {
        {"sPanel17", &TForm1::SpeedButton507Click, {232, 64}},
        {"sPanel16", &TForm1::ValiderdessinClick, {form->ScrollBox5->width() - 230, 50}},
        {"sPanel80", &TForm1::SpeedButton166Click, {56, 248}},
        {"sPanel53", &TForm1::SpeedButton88Click, {24, 408}},
        {"sPanel9", &TForm1::SpeedButton743Click, {220, 182}},
        {"sPanel40", &TForm1::Reduction470_650, {255, 385}},
    };
    for (const Case& c : cases) {
        auto* panel = qobject_cast<QWidget*>(form->ControlNamed(QString::fromLatin1(c.panel)));
        ASSERT_NE(panel, nullptr) << c.panel;
        // The pencil panels float where the panel opens.
        const QPoint opensAt = area->mapToGlobal(c.at);
        for (QWidget* floating : {static_cast<QWidget*>(form->sPanel59), static_cast<QWidget*>(form->Panel13)}) {
            floating->move(floating->parentWidget()->mapFromGlobal(opensAt + QPoint(10, 10)));
            floating->show();
            floating->raise();
        }
        ASSERT_TRUE(within(form->Panel13, topAt(form, opensAt + QPoint(20, 20)))) << c.panel;

        std::invoke(c.command, form);
        ASSERT_TRUE(panel->isVisible()) << c.panel;
        EXPECT_EQ(area->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))), c.at) << c.panel;
        for (QPoint p : {QPoint(20, 20), QPoint(panel->width() / 2, panel->height() / 2)})
            EXPECT_TRUE(within(panel, topAt(form, panel->mapToGlobal(p))))
                << c.panel << " at " << p.x() << "," << p.y() << " lies under "
                << (topAt(form, panel->mapToGlobal(p)) ? topAt(form, panel->mapToGlobal(p))->objectName().toStdString()
                                                       : "nothing");

        // Beside the panel the pointer still meets the drawing area, and
        // once the panel is closed it meets the floating panel again.
        form->sPanel59->hide();
        form->Panel13->hide();
        const QPoint beside = panel->mapToGlobal(QPoint(panel->width() + 8, panel->height() / 2));
        if (form->ScrollBox5->viewport()->rect().contains(form->ScrollBox5->viewport()->mapFromGlobal(beside))) {
            EXPECT_TRUE(within(form->ScrollBox5, topAt(form, beside))) << c.panel;
        }
        form->sPanel59->show();
        form->sPanel59->raise();
        panel->hide();
        EXPECT_TRUE(within(form->sPanel59, topAt(form, opensAt + QPoint(20, 20)))) << c.panel;
        form->sPanel59->hide();
    }
}

// Seen by a designer at 1280 x 800 and 1600 x 1000: the pencil's panels lay
// over 220 of the page's 727 pixels in view, the GIF pane opened beside
// them over the page again, and the airbrush's panel over the project
// browser. The panels that open beside the page stand in the drawing area,
// clear of the page in view, of the browser and of each other; the page's
// view gives up no more width than they take side by side, and they stand
// side by side only where one column's height cannot hold them.
TEST_F(PanelStacking, SidePanelsStandBesideThePageNeverOverIt)
{
    TForm1* form = buildShown();
    using Command = void (TForm1::*)();
    struct Case {
        const char* what;
        std::vector<Command> open;
        std::vector<QWidget*> panels;   // those that then show
    };
    const Case cases[] = {
        {"pencil", {&TForm1::SpeedButton83Click}, {form->sPanel59, form->Panel13}},
        {"brush styles", {&TForm1::plein1Click}, {form->sPanel15, form->Panel13}},
        {"airbrush", {&TForm1::SpeedButton5700Click}, {form->sPanel12}},
        {"gif", {&TForm1::SpeedButton208_gifClick}, {form->sPanel91}},
        {"last accessories", {&TForm1::SpeedButton580Click}, {form->sPanel10}},
        {"pencil, gif",
         {&TForm1::SpeedButton83Click, &TForm1::SpeedButton208_gifClick},
         {form->sPanel59, form->Panel13, form->sPanel91}},
        {"brush styles, gif",
         {&TForm1::plein1Click, &TForm1::SpeedButton208_gifClick},
         {form->sPanel15, form->Panel13, form->sPanel91}},
        {"airbrush, gif", {&TForm1::SpeedButton5700Click, &TForm1::SpeedButton208_gifClick}, {form->sPanel12, form->sPanel91}},
        {"pencil, brush styles",
         {&TForm1::SpeedButton83Click, &TForm1::plein1Click},
         {form->sPanel59, form->Panel13, form->sPanel15}},
        {"pencil, airbrush",
         {&TForm1::SpeedButton83Click, &TForm1::SpeedButton5700Click},
         {form->sPanel59, form->Panel13, form->sPanel12}},
        {"brush styles, last accessories",
         {&TForm1::plein1Click, &TForm1::SpeedButton580Click},
         {form->sPanel15, form->Panel13, form->sPanel10}},
    };
    const QList<QWidget*> side = {form->sPanel59, form->Panel13, form->sPanel15,
                                  form->sPanel12, form->sPanel91, form->sPanel10};
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        qztest::showNormalAt(form, size);
        for (const Case& c : cases) {
            for (QWidget* panel : side)
                panel->hide();
            QApplication::processEvents();
            for (Command open : c.open)
                std::invoke(open, form);
            QApplication::processEvents();
            const std::string at = std::string(c.what) + " at " + std::to_string(size.width());
            const QRect area = drawingArea(form);
            const QRect view = globalRect(form->ScrollBox5->viewport());
            const QRect page = globalRect(form->Image1) & view;
            ASSERT_FALSE(page.isEmpty()) << at;
            for (QWidget* panel : c.panels)
                EXPECT_TRUE(panel->isVisible()) << at << " " << panel->objectName().toStdString();
            QList<QWidget*> shown;
            for (QWidget* panel : side)
                if (panel->isVisible())
                    shown << panel;
            for (QWidget* panel : shown) {
                const QRect r = globalRect(panel);
                const std::string name = at + " " + panel->objectName().toStdString();
                EXPECT_FALSE(r.intersects(page)) << name << " lies over the page";
                EXPECT_TRUE(area.contains(r)) << name << " lies outside the drawing area";
                for (QWidget* other : shown)
                    if (other != panel) {
                        EXPECT_FALSE(r.intersects(globalRect(other))) << name << " over " << other->objectName().toStdString();
                    }
            }
            // The width the view gave up is all taken by the panels, and two
            // columns of panels stand side by side only where the drawing
            // area's height cannot hold both.
            QList<std::pair<QRect, int>> columns;   // horizontal extent, height of the panels in it
            for (QWidget* panel : shown) {
                const QRect r = globalRect(panel);
                auto column = std::find_if(columns.begin(), columns.end(), [&](const auto& col) {
                    return col.first.left() <= r.right() && r.left() <= col.first.right();
                });
                if (column == columns.end())
                    columns.append({QRect(r.left(), 0, r.width(), 1), r.height()});
                else
                    *column = {column->first.united(QRect(r.left(), 0, r.width(), 1)), column->second + r.height()};
            }
            int taken = 0;
            for (const auto& column : columns)
                taken += column.first.width();
            EXPECT_LE(area.width() - form->ScrollBox5->width(), taken) << at;
            for (const auto& one : columns)
                for (const auto& other : columns)
                    if (one.first.left() < other.first.left()) {
                        EXPECT_GT(one.second + other.second, area.height()) << at << ": two columns one could hold";
                    }
        }
    }
}

// A press where the page shows beside the open pencil panels draws there,
// at zoom 1 and 2: the view that gives way to the panels leaves the page's
// coordinates and its zoom as they are.
TEST_F(PanelStacking, APressOnThePageBesideTheOpenPanelsDrawsWhereItLands)
{
    TForm1* form = buildShown();
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)})
        for (const int zoom : {1, 2}) {
            qztest::showNormalAt(form, size);
            for (QWidget* panel : {static_cast<QWidget*>(form->sPanel59), static_cast<QWidget*>(form->Panel13)})
                panel->hide();
            form->sTrackBar9->setPosition(zoom);
            form->Loupe_Normale();
            form->SpeedButton83Click();
            QApplication::processEvents();
            const std::string at = std::to_string(size.width()) + ", zoom " + std::to_string(zoom);
            ASSERT_EQ(form->Image1->width(), Canvas.DrawingWidth * zoom) << at;
            const QRect page = qztest::pageInView(form);
            // The page's last column in view, halfway down.
            const QPoint spot(page.right() - 2, page.center().y());
            QWidget* const target = topAt(form, spot);
            ASSERT_TRUE(within(form->Image1, target))
                << at << ": the page's edge in view lies under "
                << (target ? target->objectName().toStdString() : std::string("nothing"));
            const QPoint local = form->Image1->mapFromGlobal(spot);
            QTest::mousePress(form->Image1, Qt::LeftButton, {}, local);
            QTest::mouseMove(form->Image1, local + QPoint(0, 6));
            QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, local + QPoint(0, 6));
            const QImage& drawn = form->Image1->Picture().image();
            EXPECT_NE(drawn.pixel(local.x(), local.y() + 3) & 0xFFFFFFu, 0xFFFFFFu) << at;
            form->ResetZoom();
        }
}

// The panels that the last session left open come back open, beside the
// page, on a laptop's and a desktop's window, wherever a wider window or a
// drag had put them.
TEST_F(PanelStacking, PanelsLeftOpenComeBackBesideThePage)
{
    WindowLayoutRecord saved{};
    struct Left {
        int slot;   // the record's order: Panel13, sPanel12, sPanel15, sPanel59, sPanel10
        QPoint at;
    };
    for (const Left left : {Left{0, {720, 520}}, Left{1, {500, 60}}, Left{3, {720, 40}}}) {
        saved.PanelVisible[left.slot] = 1;
        saved.PanelLeft[left.slot] = left.at.x();
        saved.PanelTop[left.slot] = left.at.y();
    }
    ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("stat7.fig")),
                                  QByteArray(reinterpret_cast<const char*>(&saved), sizeof saved)));
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        TForm1* form = buildShown();
        qztest::showNormalAt(form, size);
        for (QWidget* panel : {static_cast<QWidget*>(form->Panel13), static_cast<QWidget*>(form->sPanel12),
                               static_cast<QWidget*>(form->sPanel59)})
            EXPECT_TRUE(qztest::besideThePage(form, panel)) << size.width();
    }
}

// The memo history opens whole in the window and beside the project browser,
// not over it, on a laptop's and a desktop's window.
TEST_F(PanelStacking, TheMemoHistoryOpensBesideTheProjectBrowser)
{
    TForm1* form = buildShown();
    const auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        qztest::showNormalAt(form, size);
        ASSERT_TRUE(form->sPanel14->isVisible());
        form->PageControl4->hide();
        form->SpeedButton87Click();
        ASSERT_TRUE(form->PageControl4->isVisible()) << size.width();
        EXPECT_FALSE(global(form->PageControl4).intersects(global(form->sPanel14))) << size.width();
        EXPECT_TRUE(QRect(form->mapToGlobal(QPoint(0, 0)), form->size()).contains(global(form->PageControl4)))
            << size.width();
    }
}

// In a window narrower than designed, the memo pane and its large view open
// whole in the window, above the floating panels.
TEST_F(PanelStacking, TheMemoPaneAndItsLargeViewStandWholeInTheWindowAboveTheFloatingPanels)
{
    TForm1* form = buildShown();
    qztest::showNormalAt(form, {1280, 800});
    // The pencil panels float where the memo pane and its view open.
    for (QWidget* floating : {static_cast<QWidget*>(form->sPanel59), static_cast<QWidget*>(form->Panel13)}) {
        floating->setGeometry(floating->parentWidget()->width() - 400, 60, 380, 600);
        floating->show();
        floating->raise();
    }
    form->SpeedButton291Click();
    form->CheckBox5->click();
    for (QWidget* panel : {static_cast<QWidget*>(form->PageControl4), static_cast<QWidget*>(form->PageControl5)}) {
        ASSERT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
        const QRect inWindow(panel->mapTo(form, QPoint(0, 0)), panel->size());
        EXPECT_TRUE(form->rect().contains(inWindow)) << panel->objectName().toStdString();
        const QPoint middle(panel->width() / 2, panel->height() / 2);
        EXPECT_TRUE(within(panel, topAt(form, panel->mapToGlobal(middle)))) << panel->objectName().toStdString();
    }
}

// The memo views page, opened as the large preview ("Visuel") and as the
// comparison page, stands whole in the window above the status bar, on the
// default window and on a 1280 x 800 screen; its views show their pictures
// whole inside their frames, and its controls stand whole on the page (the
// narrow preview shows the left column alone).
TEST_F(PanelStacking, TheMemoViewsPageStandsWholeInTheWindowWithItsViewsAtFullSize)
{
    TForm1* form = buildShown();
    QWidget* page = form->TabSheet6;
    const auto openPreview = [form] {
        form->CheckBox5->setChecked(false);
        form->SpeedButton291Click();
        form->CheckBox5->click();
    };
    const auto openComparison = [form] {
        form->CheckBox5->setChecked(false);
        form->PageControl5->hide();
        form->SpeedButton95Click();
    };
    for (const QSize size : {QSize(1600, 900), QSize(1280, 800)}) {
        qztest::showNormalAt(form, size);
        for (const auto& open : {std::function<void()>(openPreview), std::function<void()>(openComparison)}) {
            open();
            QWidget* views = form->PageControl5;
            const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height()) + " width " +
                                   std::to_string(views->width());
            ASSERT_TRUE(views->isVisible()) << at;
            const QRect inWindow(views->mapTo(form, QPoint(0, 0)), views->size());
            EXPECT_TRUE(form->rect().contains(inWindow)) << at;
            EXPECT_LT(inWindow.bottom(), form->sStatusBar1->mapTo(form, QPoint(0, 0)).y()) << at;

            QList<QWidget*> beyond;
            for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (control->x() >= page->width())
                    beyond << control;
            int count = 0;
            const QStringList faults = qztest::placementFaults(page, page->rect(), beyond, &count);
            EXPECT_TRUE(faults.isEmpty()) << at << ": " << faults.join("; ").toStdString();
            EXPECT_GE(count, beyond.isEmpty() ? 13 : 8) << at;

            // The views show the pictures the commands stretch into them whole.
            EXPECT_TRUE(page->rect().contains(form->sPanel4->geometry())) << at;
            for (QWidget* view : {static_cast<QWidget*>(form->Image10), static_cast<QWidget*>(form->Image11010)}) {
                EXPECT_GE(view->width(), 410) << at;
                EXPECT_GE(view->height(), 595) << at;
                EXPECT_TRUE(form->sPanel4->rect().contains(QRect(view->pos(), QSize(410, 595)))) << at;
            }
            if (beyond.isEmpty()) {
                auto* memo = form->sPanel52->findChild<QWidget*>(QStringLiteral("Image101"));
                ASSERT_NE(memo, nullptr);
                for (QWidget* view : {memo, static_cast<QWidget*>(form->Image110101)}) {
                    EXPECT_GE(view->width(), 413) << at;
                    EXPECT_GE(view->height(), 601) << at;
                    EXPECT_TRUE(form->sPanel52->rect().contains(view->geometry())) << at;
                }
            }
        }
    }
}
