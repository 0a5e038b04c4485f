#pragma once
// Up-down arrows without an edit of their own. An associated widget (a line
// edit or a spin box) shows the position.

#include <QPointer>
#include <QTimer>
#include <QWidget>

enum TUDBtnType { btNext, btPrev };

class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int position READ Position WRITE setPosition)
    Q_PROPERTY(int min READ Min WRITE setMin)
    Q_PROPERTY(int max READ Max WRITE setMax)
    Q_PROPERTY(int increment READ Increment WRITE setIncrement)
    Q_PROPERTY(bool wrap READ Wrap WRITE setWrap)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)

public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Position() const { return position_; }
    // Set from code: clamped to Min..Max, no events.
    void setPosition(int position);
    int Min() const { return min_; }
    void setMin(int v);
    int Max() const { return max_; }
    void setMax(int v);
    int Increment() const { return increment_; }
    void setIncrement(int v) { increment_ = v; }
    // Stepping past one end goes to the other.
    bool Wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    Qt::Orientation orientation() const { return orientation_; }
    void setOrientation(Qt::Orientation o);
    QWidget* Associate() const { return associate_; }
    void setAssociate(QWidget* widget);

    // Acts as a click on one arrow: OnChanging (which may refuse), the new
    // position, then OnClick.
    void Step(TUDBtnType button);

    QSize sizeHint() const override;

signals:
    // Before a step; set `allow` false to refuse it.
    void OnChanging(bool& allow);
    void OnClick(TUDBtnType button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect arrowRect(TUDBtnType button) const;
    void showInAssociate();

    int position_ = 0;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    bool wrap_ = false;
    Qt::Orientation orientation_ = Qt::Vertical;
    int pressed_ = -1;
    // Holding an arrow repeats its step.
    QTimer repeat_;
    QPointer<QWidget> associate_;
};
