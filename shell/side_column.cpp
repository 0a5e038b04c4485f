// The side column of the drawing area. The panels that open beside the page
// (the pencil and colour panels, the brush styles, the airbrushes, the last
// accessories, the GIF scenario pane and the list of its scenarios) stand in
// columns at the drawing area's right edge, between the page's view and the
// project pane. The view gives up the width they take, and no more, so that
// they never lie over the page: the page keeps its place, its size and its
// zoom, and the view's scroll bars reach what the narrower view leaves out.
#include "shell/TForm1.h"

#include "shell/panel_size.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>

#include <algorithm>

namespace {

constexpr char SideColumnName[] = "SideColumn";

// Follows the side column and its panels: a panel hidden or moved from its
// place leaves the column; the panels follow the column when the window's
// layout moves or resizes it, and a panel that changes its size is laid out
// again.
class SideColumnWatch : public QObject {
public:
    explicit SideColumnWatch(TForm1& form) : QObject(&form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* const widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::HideToParent:
            form_.SidePanelHidden(widget);
            break;
        case QEvent::Move:
            if (widget->objectName() == QLatin1String(SideColumnName))
                form_.LayOutSideColumn();
            else
                form_.SidePanelMoved(widget);
            break;
        case QEvent::Resize:
            form_.LayOutSideColumn();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TForm1& form_;
};

} // namespace

bool TForm1::StandsBesideThePage(const QWidget* panel) const
{
    return std::any_of(SidePanels.begin(), SidePanels.end(),
                       [panel](const SidePanel& side) { return side.panel == panel; });
}

int TForm1::DrawingAreaWidth() const
{
    return ScrollBox5->width() + (SideColumn && !SideColumn->isHidden() ? SideColumn->width() : 0);
}

void TForm1::OpenBesideThePage(QWidget* panel, QWidget* beside, int below)
{
    QWidget* const window = centralWidget();
    if (!SideColumn) {
        // The column stands in the work area's row, right of the drawing
        // area's scroll box, under every panel.
        auto* row = window->findChild<QBoxLayout*>(QStringLiteral("WorkArea_layout"));
        SideColumn = new QWidget(window);
        SideColumn->setObjectName(QLatin1String(SideColumnName));
        SideColumn->hide();
        row->insertWidget(row->indexOf(ScrollBox5) + 1, SideColumn);
        SideColumn->lower();
        SideColumnWatcher = new SideColumnWatch(*this);
        SideColumn->installEventFilter(SideColumnWatcher);
    }
    SidePanels.removeIf([panel](const SidePanel& side) { return side.panel == panel; });
    // A panel of the drawing area stands over the window while it is beside
    // the page, where the view's scrolling leaves it in place, until it
    // closes.
    if (panel->parentWidget() != window) {
        SidePanelHomes.insert(panel, panel->parentWidget());
        const QPoint at = window->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0)));
        panel->setParent(window);
        panel->move(at);
    }
    SidePanels.append(SidePanel{panel, beside, below, {}});
    panel->removeEventFilter(SideColumnWatcher);
    panel->installEventFilter(SideColumnWatcher);
    LayOutSideColumn();
    panel->show();
    panel->raise();
}

void TForm1::LayOutSideColumn()
{
    if (!SideColumn || LayingOutSideColumn)
        return;
    LayingOutSideColumn = true;
    SidePanels.removeIf([](const SidePanel& side) { return !side.panel; });
    QList<SideColumnPanel> panels;
    for (const SidePanel& side : SidePanels) {
        SideColumnPanel panel{side.panel->size()};
        for (int i = 0; i < panels.size(); ++i)
            if (side.beside && SidePanels[i].panel == side.beside)
                panel = {side.panel->size(), i, side.below};
        panels.append(panel);
    }
    const SideColumnLayout layout = layOutSideColumn(panels, ScrollBox5->height());
    if (SideColumn->width() != layout.width || SideColumn->isHidden() != (layout.width == 0)) {
        SideColumn->setFixedWidth(layout.width);
        SideColumn->setVisible(layout.width > 0);
        QLayout* const rows = centralWidget()->layout();
        rows->invalidate();
        rows->activate();
    }
    const QPoint corner = SideColumn->geometry().topLeft();
    for (int i = 0; i < SidePanels.size(); ++i) {
        SidePanels[i].at = corner + layout.places[i];
        SidePanels[i].panel->move(SidePanels[i].at);
    }
    LayingOutSideColumn = false;
}

void TForm1::LeaveSideColumn(QWidget* panel)
{
    if (SidePanels.removeIf([panel](const SidePanel& side) { return side.panel == panel; }) > 0)
        LayOutSideColumn();
}

void TForm1::SidePanelMoved(QWidget* panel)
{
    if (LayingOutSideColumn)
        return;
    // Dragged or put elsewhere, a panel floats where it was put.
    for (const SidePanel& side : SidePanels)
        if (side.panel == panel && panel->pos() != side.at) {
            LeaveSideColumn(panel);
            return;
        }
}

void TForm1::SidePanelHidden(QWidget* panel)
{
    LeaveSideColumn(panel);
    // A panel of the drawing area goes back there once closed, where its
    // commands give its places.
    const QPointer<QWidget> home = SidePanelHomes.take(panel);
    if (home && panel->parentWidget() != home) {
        const QPoint at = home->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0)));
        panel->setParent(home);
        panel->move(at);
    }
}

void TForm1::BringRestoredPanelsBesideThePage()
{
    if (RestoredPanelsPlaced)
        return;
    RestoredPanelsPlaced = true;
    // Those over the page in view; the others keep their places.
    const auto global = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    const QRect page = global(Image1) & global(ScrollBox5->viewport());
    QList<QWidget*> restored;
    for (const FormId form : {FormId::sPanel59, FormId::Panel13, FormId::sPanel15, FormId::sPanel12, FormId::sPanel10}) {
        if (!formBuilt(form))
            continue;
        QWidget* const panel = paneAsItStands(form);
        if (panel && !panel->isHidden() && !StandsBesideThePage(panel) && global(panel).intersects(page))
            restored << panel;
    }
    // The rightmost first, then the highest: panels that stood in columns
    // come back in them.
    std::stable_sort(restored.begin(), restored.end(), [&](const QWidget* a, const QWidget* b) {
        const QRect ra = global(a), rb = global(b);
        return ra.x() != rb.x() ? ra.x() > rb.x() : ra.y() < rb.y();
    });
    for (QWidget* panel : restored)
        OpenBesideThePage(panel);
}

QPoint TForm1::PlaceInItsHome(const QWidget* panel) const
{
    const QWidget* const home = SidePanelHomes.value(panel);
    return home ? home->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))) : panel->pos();
}
