#pragma once
// Picture control: shows a TBitmap 1:1 at the top-left (or centred), or
// stretched to the control, and reports mouse events in control coordinates.

#include "platform/bitmap.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool center READ Center WRITE setCenter)
    Q_PROPERTY(bool proportional READ Proportional WRITE setProportional)
    Q_PROPERTY(bool transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool autoSize READ AutoSize WRITE setAutoSize)
    // A picture stored with a designer form.
    Q_PROPERTY(QPixmap picture READ picturePixmap WRITE setPicture)

public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    // The picture code draws on; call Refresh() (or update()) to show changes.
    TBitmap& Picture() { return picture_; }
    const TBitmap& Picture() const { return picture_; }
    void setPicture(const TBitmap& bitmap);
    void setPicture(const QImage& image);
    void setPicture(const QPixmap& pixmap);
    // The picture's canvas.
    TCanvas& Canvas() { return picture_.Canvas(); }
    // Repaints the whole control (and resizes it when AutoSize is on).
    void Refresh();
    // Repaints only the part of the control that shows this picture rectangle.
    void RefreshRect(const QRect& pictureRect);

    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    bool Center() const { return center_; }
    void setCenter(bool on);
    // With Stretch: keep the picture's aspect ratio.
    bool Proportional() const { return proportional_; }
    void setProportional(bool on);
    // Leave out the colour of the picture's bottom-left pixel (also on when
    // the bitmap itself is marked Transparent).
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // Where the picture is drawn, in control coordinates.
    QRect DestRect() const;
    // Control point -> picture pixel (may lie outside the picture).
    QPoint ToPicture(const QPoint& controlPoint) const;

    QSize sizeHint() const override;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap picturePixmap() const;
    bool drawsTransparent() const;
    // Whether the picture covers the whole control with opaque pixels.
    bool coversOpaquely() const;
    // Tells Qt whether the control paints all of itself, so that what lies
    // under it is painted only where it can show.
    void updateOpaque();
    // The picture or the way it is shown changed: Qt is told whether it
    // covers the control, and the whole control is painted again.
    void repaintWhole();
    // The picture keyed out for transparency, up to date at least in `area`
    // (for a stretched picture: one shown one to one is keyed out as painted).
    const QImage& transparentCache(const QRect& area) const;
    // Paints the `exposed` part of the control from its picture shown one to
    // one at `origin`, the key colour left out, band by band.
    void paintKeyedOut(const QRect& exposed, QPoint origin);
    void applyAutoSize();

    TBitmap picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool pressed_ = false;
    // Picture with its transparent colour turned into alpha. Filled in
    // only where painted, and only again after the picture changed.
    mutable QImage transparentImage_;
    mutable QRegion transparentValid_;
    mutable qint64 transparentKey_ = -1;
    mutable QRgb transparentColor_ = 0;
};
