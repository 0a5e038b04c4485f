// Panels that live in the drawing area, opened by their commands, come up
// above the panels that float over the whole window, at their place in the
// drawing area; where no such panel shows, the pointer still reaches the
// drawing.

#include "main_window_fixture.h"

#include "platform/timage.h"

#include <QScrollArea>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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

// Seen by a new designer at 1600 x 1000 and 1280 x 800: the pencil, the
// brush and the airbrush opened their panels over a third of the page, over
// each other, and the airbrush's over the project browser; the GIF panel
// sat on the pencil's colours. Each opens in the drawing area's view,
// beside the page, clear of the panels already shown; where the room beside
// it is too narrow, over the page's right edge only as far as it must.
TEST_F(PanelStacking, ToolPanelsOpenBesideThePageClearOfEachOtherAndOfTheBrowser)
{
    TForm1* form = buildShown();
    struct Tool {
        const char* what;
        void (TForm1::*open)();
        std::vector<QWidget*> panels;
        void (TForm1::*before)() = nullptr;   // opens panels that stay shown
    };
    const Tool tools[] = {
        {"pencil", &TForm1::SpeedButton83Click, {form->sPanel59, form->Panel13}},
        {"brush", &TForm1::plein1Click, {form->sPanel15, form->Panel13}},
        {"airbrush", &TForm1::SpeedButton5700Click, {form->sPanel12}},
        {"gif", &TForm1::SpeedButton208_gifClick, {form->sPanel91}, &TForm1::SpeedButton83Click},
        {"last accessories", &TForm1::SpeedButton580Click, {form->sPanel10}, &TForm1::plein1Click},
    };
    const QList<QWidget*> all = {form->sPanel59, form->Panel13, form->sPanel15, form->sPanel12, form->sPanel91,
                                 form->sPanel90, form->sPanel10};
    const auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    for (const QSize size : {QSize(1600, 1000), QSize(1280, 800)}) {
        qztest::showNormalAt(form, size);
        for (const Tool& tool : tools) {
            for (QWidget* panel : all)
                panel->hide();
            if (tool.before)
                std::invoke(tool.before, form);
            std::invoke(tool.open, form);
            const std::string at = std::string(tool.what) + " at " + std::to_string(size.width());
            const QRect view = global(form->ScrollBox5->viewport());
            const QRect page = global(form->Image1) & view;
            const int roomBeside = std::max(0, view.right() - page.right());
            for (QWidget* panel : tool.panels) {
                ASSERT_TRUE(panel->isVisible()) << at;
                const QRect r = global(panel);
                const std::string name = at + " " + panel->objectName().toStdString();
                EXPECT_TRUE(view.contains(r)) << name;
                if (form->sPanel14->isVisible()) {
                    EXPECT_FALSE(r.intersects(global(form->sPanel14))) << name;
                }
                // Over the page only at its edge: against the view's right
                // edge or against a panel that stands there.
                const int covered = (r & page).width();
                if (covered > 0) {
                    const bool atEdge = r.right() == view.right() ||
                                        std::any_of(all.begin(), all.end(), [&](QWidget* other) {
                                            const QRect o = global(other);
                                            return other != panel && other->isVisible() &&
                                                   o.left() == r.right() + 1 && o.right() == view.right();
                                        });
                    EXPECT_TRUE(atEdge) << name;
                    if (r.right() == view.right()) {
                        EXPECT_LE(covered, std::max(0, r.width() - roomBeside)) << name;
                    }
                }
                // Never over another panel that shows.
                for (QWidget* other : all)
                    if (other != panel && other->isVisible()) {
                        EXPECT_FALSE(r.intersects(global(other))) << name << " over " << other->objectName().toStdString();
                    }
            }
        }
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
