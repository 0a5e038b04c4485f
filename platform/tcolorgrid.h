#pragma once
// The sixteen-colour grid: cells of the sixteen standard colours (4 x 4 unless
// another ordering is chosen). A left click picks the foreground colour, a
// right click the background.

#include "platform/tcolor.h"

#include <QWidget>

// Columns x rows.
enum TGridOrdering { go16x1, go8x2, go4x4, go2x8, go1x16 };

class TCColorGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int foregroundIndex READ ForegroundIndex WRITE setForegroundIndex)
    Q_PROPERTY(int backgroundIndex READ BackgroundIndex WRITE setBackgroundIndex)
    Q_PROPERTY(int gridOrdering READ gridOrderingIndex WRITE setGridOrdering)
    Q_PROPERTY(bool foregroundEnabled READ ForegroundEnabled WRITE setForegroundEnabled)
    Q_PROPERTY(bool backgroundEnabled READ BackgroundEnabled WRITE setBackgroundEnabled)

public:
    explicit TCColorGrid(QWidget* parent = nullptr);

    static constexpr int ColorCount = 16;
    // The colour of cell `index` (0..15), in the standard order.
    static TColor GridColor(int index);

    int ForegroundIndex() const { return foregroundIndex_; }
    void setForegroundIndex(int index);
    int BackgroundIndex() const { return backgroundIndex_; }
    void setBackgroundIndex(int index);
    TColor ForegroundColor() const { return GridColor(foregroundIndex_); }
    TColor BackgroundColor() const { return GridColor(backgroundIndex_); }
    bool ForegroundEnabled() const { return foregroundEnabled_; }
    void setForegroundEnabled(bool on);
    bool BackgroundEnabled() const { return backgroundEnabled_; }
    void setBackgroundEnabled(bool on);

    TGridOrdering GridOrdering() const { return ordering_; }
    void setGridOrdering(TGridOrdering ordering);
    void setGridOrdering(int ordering);   // a TGridOrdering value; others are ignored
    int Columns() const;
    int Rows() const { return ColorCount / Columns(); }

    // The cell under a control point, or -1.
    int CellAt(const QPoint& point) const;
    QRect CellRect(int index) const;

    QSize sizeHint() const override;

signals:
    // Fires when the user picks a cell (not when code sets an index).
    void OnChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int gridOrderingIndex() const { return int(ordering_); }

    TGridOrdering ordering_ = go4x4;
    int foregroundIndex_ = 0;
    int backgroundIndex_ = 15;
    bool foregroundEnabled_ = true;
    bool backgroundEnabled_ = true;
};
