#pragma once
// Speed button: a flat button with a glyph beside its caption, a down state
// and radio groups. It paints itself and sizes itself as a tool button with
// its text beside its icon would, so that layouts place it the same way.

#include "platform/bitmap.h"

#include <QAbstractButton>
#include <QIcon>

class TSpeedButton : public QAbstractButton {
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

    // The size of a raised tool button showing the glyph beside the caption
    // (the caption alone when there is no glyph), in the widget's style.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Fires on a user click and on Click(); never on setDown().
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void handleClick();
    void raiseOthersInGroup();

    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = true;
    bool hovered_ = false;

    // The last size hint and what it was measured from besides the widget's
    // own state (a change of font, style or palette clears it).
    struct MeasuredHint {
        QSize size;
        QString caption;
        qint64 glyphKey = 0;
        QSize glyphSize;
    };
    mutable MeasuredHint hint_;
};
