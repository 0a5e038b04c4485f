// The centimetre grid on the mannequin layer.
#include "canvas/rulers.h"

#include <algorithm>

namespace aids {

CmGridLines cmGridLines(int gridStep, int rulerZoom, int zoomedWidth, int zoomedHeight)
{
    // Each column visited draws its own full-height line and, for every row
    // step below the limit, the full-width line of that row: the grid is
    // the union of those lines, each drawn once here.
    CmGridLines grid;
    const int spacing = stepSpacing(gridStep, rulerZoom);
    if (spacing <= 0)
        return grid;
    const int x0 = gridOrigin(zoomedWidth, rulerZoom);
    const int rightRowLimit = zoomedHeight - 5;
    const int leftRowLimit = (zoomedHeight / 10) * rulerZoom - 5;
    int rowLimit = 0;
    for (int x = x0; x < zoomedWidth - 5; x += spacing) {
        ++grid.progressSteps;
        if (spacing < rightRowLimit) {
            grid.columns.push_back(x);
            rowLimit = std::max(rowLimit, rightRowLimit);
        }
    }
    for (int x = x0; x > 5; x -= spacing) {
        ++grid.progressSteps;
        if (spacing < leftRowLimit) {
            const bool drawnRightwards = x == x0 && !grid.columns.empty() && grid.columns.front() == x0;
            if (!drawnRightwards)
                grid.columns.push_back(x);
            rowLimit = std::max(rowLimit, leftRowLimit);
        }
    }
    for (int y = spacing; y < rowLimit; y += spacing)
        grid.rows.push_back(y);
    return grid;
}

QString cmGridTopLabel(int gridStep)
{
    return QString::number(gridStep) + QStringLiteral("cm");
}

QString cmGridLeftLabel(int gridStep)
{
    return gridStep == 10 ? QStringLiteral("10 cm") : cmGridTopLabel(gridStep);
}

void drawCmGrid(TCanvas& layer, int gridStep, int rulerZoom, int zoomedWidth, int zoomedHeight, TColor lineColour,
                const std::function<void()>& progress)
{
    const CmGridLines grid = cmGridLines(gridStep, rulerZoom, zoomedWidth, zoomedHeight);
    if (progress)
        for (int k = 0; k < grid.progressSteps; ++k)
            progress();
    layer.Pen.Width = 1;
    layer.Pen.Style = psSolid;
    layer.Pen.Mode = pmCopy;
    layer.Pen.Color = lineColour;
    for (int x : grid.columns) {
        layer.MoveTo(x, 0);
        layer.LineTo(x, zoomedHeight);
    }
    for (int y : grid.rows) {
        layer.MoveTo(0, y);
        layer.LineTo(zoomedWidth, y);
    }
    // The size labels on a white ground.
    const QString top = cmGridTopLabel(gridStep);
    const QString left = cmGridLeftLabel(gridStep);
    const CmGridLabelPlaces places =
        cmGridLabelPlaces(stepSpacing(gridStep, rulerZoom), std::max(layer.TextHeight(top), layer.TextHeight(left)));
    layer.Brush.SetStyle(bsSolid);
    layer.Brush.SetColor(clWhite);
    layer.Pen.Color = clWhite;
    layer.TextOut(places.topX, places.topY, top);
    layer.TextOut(places.leftX, places.leftY, left);
}

CmGridLabelPlaces cmGridLabelPlaces(int spacing, int lineHeight)
{
    // Clear of a strip by a small gap, so the label's ground does not touch it.
    constexpr int clear = RulerStripThickness + 2;
    CmGridLabelPlaces p;
    p.topX = std::max(spacing + 10, clear);
    p.topY = std::max(spacing / 2, clear);
    p.leftX = std::max(spacing / 2, clear);
    p.leftY = std::max({spacing + 10, clear, p.topY + lineHeight + 4});
    return p;
}

} // namespace aids
