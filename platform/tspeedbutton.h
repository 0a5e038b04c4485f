#pragma once
// Speed button: a flat tool button with a down state and radio groups.

#include "platform/bitmap.h"

#include <QIcon>
#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int groupIndex READ GroupIndex WRITE setGroupIndex)
    Q_PROPERTY(bool down READ Down WRITE setDown)
    Q_PROPERTY(bool allowAllUp READ AllowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(bool flat READ Flat WRITE setFlat)
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
    Q_PROPERTY(QIcon glyph READ Glyph WRITE setGlyph)

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    // Buttons of the same parent with the same non-zero group act as radio
    // buttons: putting one down raises the others.
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int group);
    // Only a button of a group can be down.
    bool Down() const { return groupIndex_ != 0 && down_; }
    // Sets the down state without firing OnClick.
    void setDown(bool down);
    // In a group: a click on the button that is down raises it.
    bool AllowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool allow);
    bool Flat() const { return flat_; }
    void setFlat(bool flat);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QIcon Glyph() const { return icon(); }
    void setGlyph(const QIcon& glyph);
    // Glyph from a bitmap; as on every speed button, the colour of its
    // bottom-left pixel is left out.
    void setGlyph(const TBitmap& glyph);

    // Fires OnClick, as a click does; the down state is left as it is.
    void Click();

signals:
    // Fires on a user click and on Click(); never on setDown().
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void handleClick();
    void raiseOthersInGroup();

    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = true;
    bool hovered_ = false;
};
