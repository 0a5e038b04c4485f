/*
 * Both widgets keep MinValue and MaxValue in fields of their own and read them back from there,
 * because the range Qt holds differs from them in the no-limits case. Value, Increment and
 * Decimals pass straight through to the Qt box.
 */
#pragma once
// Spin edits: an integer one and a decimal one, with an OnChange signal that
// fires whenever the value changes (typed, stepped or set from code).
// MinValue and MaxValue both 0 mean no limits.

#include <QDoubleSpinBox>
#include <QSpinBox>

class TCSpinEdit : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ Value WRITE setValue)
    Q_PROPERTY(int minValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int increment READ Increment WRITE setIncrement)

public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    int Value() const { return value(); }
    // Qt clamps the value to the current range, so set the limits before the value.
    void setValue(int v) { QSpinBox::setValue(v); }
    int MinValue() const { return minValue_; }
    void setMinValue(int v);
    int MaxValue() const { return maxValue_; }
    void setMaxValue(int v);
    int Increment() const { return singleStep(); }
    void setIncrement(int v) { setSingleStep(v); }

signals:
    void OnChange();

private:
    // MinValue() reports this field, not minimum(): with both fields 0 the box runs from minus the
    // largest int, while MinValue() still reads 0.
    int minValue_ = 0;
    // With a default of 100, the no-limits case starts only once the maximum is set to 0.
    int maxValue_ = 100;
};

class TDecimalSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
    Q_PROPERTY(double value READ Value WRITE setValue)
    Q_PROPERTY(double minValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double increment READ Increment WRITE setIncrement)
    Q_PROPERTY(int decimals READ Decimals WRITE setDecimals)

public:
    explicit TDecimalSpinEdit(QWidget* parent = nullptr);

    double Value() const { return value(); }
    void setValue(double v) { QDoubleSpinBox::setValue(v); }
    double MinValue() const { return minValue_; }
    void setMinValue(double v);
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double v);
    double Increment() const { return singleStep(); }
    void setIncrement(double v) { setSingleStep(v); }
    int Decimals() const { return decimals(); }
    void setDecimals(int d) { QDoubleSpinBox::setDecimals(d); }

signals:
    void OnChange();

private:
    double minValue_ = 0.0;
    double maxValue_ = 100.0;
};
