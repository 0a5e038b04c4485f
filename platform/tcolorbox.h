#pragma once
// Colour box: a drop-down list of named colours with swatches.

#include "platform/tcolor.h"

#include <QComboBox>

class TColorBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QColor selected READ selectedQColor WRITE setSelected)

public:
    explicit TColorBox(QWidget* parent = nullptr);

    // The colour chosen. Setting a colour that is not listed adds it as a
    // custom entry at the end.
    TColor Selected() const;
    void setSelected(TColor color);
    void setSelected(const QColor& color);
    // The colour of entry `index`.
    TColor Colors(int index) const;

signals:
    // The user (or code) chose another colour.
    void OnChange();
    // The user picked an entry from the list.
    void OnClick();

private:
    QColor selectedQColor() const;
    void addColor(TColor color, const QString& name);
};
