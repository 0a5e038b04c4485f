#pragma once
// Track bar: a slider whose OnChange fires on every position change,
// including one made by code. A vertical bar has its minimum at the top.

#include <QSlider>

class TTrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(int position READ Position WRITE setPosition)
    Q_PROPERTY(int min READ Min WRITE setMin)
    Q_PROPERTY(int max READ Max WRITE setMax)
    Q_PROPERTY(int frequency READ Frequency WRITE setFrequency)

public:
    explicit TTrackBar(QWidget* parent = nullptr);
    explicit TTrackBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Position() const { return value(); }
    void setPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    void setMin(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void setMax(int v) { setMaximum(v); }
    // Distance between tick marks.
    int Frequency() const { return tickInterval(); }
    void setFrequency(int v) { setTickInterval(v); }
    void setOrientation(Qt::Orientation orientation);

signals:
    void OnChange();

private:
    void init();
};
