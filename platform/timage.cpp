#include "platform/timage.h"

#include "platform/canvas.h"
#include "platform/ttransparent.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <vector>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // The control paints only the picture; what lies outside it stays the
    // parent's background.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TImage::~TImage()
{
    // Qt paints the parent again wherever a child lay when the child goes,
    // shown or not; the program's work pictures are never shown and often
    // as large as the window. One out of sight leaves nothing to paint.
    if (!isWindow() && !isVisible())
        setGeometry(QRect(pos(), QSize()));
}

void TImage::setPicture(const TBitmap& bitmap)
{
    picture_ = bitmap;
    Refresh();
}

void TImage::setPicture(const QImage& image)
{
    picture_.setImage(image);
    Refresh();
}

void TImage::setPicture(const QPixmap& pixmap)
{
    setPicture(pixmap.toImage());
}

QPixmap TImage::picturePixmap() const
{
    return QPixmap::fromImage(picture_.image());
}

void TImage::Refresh()
{
    transparentKey_ = -1;
    applyAutoSize();
    repaintWhole();
}

void TImage::RefreshRect(const QRect& pictureRect)
{
    const QRect dest = DestRect();
    const int pw = picture_.Width();
    const int ph = picture_.Height();
    if (pw <= 0 || ph <= 0 || dest.isEmpty())
        return;
    if (dest.width() == pw && dest.height() == ph) {
        update(pictureRect.translated(dest.topLeft()) & dest);
        return;
    }
    // Scaled: the mapped rectangle, widened by a pixel on each side for rounding.
    const double sx = double(dest.width()) / pw;
    const double sy = double(dest.height()) / ph;
    const QRect mapped(QPoint(dest.left() + int(pictureRect.left() * sx) - 1,
                              dest.top() + int(pictureRect.top() * sy) - 1),
                       QPoint(dest.left() + int((pictureRect.right() + 1) * sx) + 1,
                              dest.top() + int((pictureRect.bottom() + 1) * sy) + 1));
    update(mapped & dest);
}

void TImage::setStretch(bool on)
{
    if (stretch_ == on)
        return;
    stretch_ = on;
    repaintWhole();
}

void TImage::setCenter(bool on)
{
    if (center_ == on)
        return;
    center_ = on;
    repaintWhole();
}

void TImage::setProportional(bool on)
{
    if (proportional_ == on)
        return;
    proportional_ = on;
    repaintWhole();
}

void TImage::setTransparent(bool on)
{
    if (transparent_ == on)
        return;
    transparent_ = on;
    repaintWhole();
}

void TImage::setAutoSize(bool on)
{
    autoSize_ = on;
    applyAutoSize();
}

void TImage::applyAutoSize()
{
    if (autoSize_ && !picture_.Empty())
        resize(picture_.Width(), picture_.Height());
    updateGeometry();
}

QSize TImage::sizeHint() const
{
    if (picture_.Empty())
        return QWidget::sizeHint();
    return {picture_.Width(), picture_.Height()};
}

QRect TImage::DestRect() const
{
    const int pw = picture_.Width();
    const int ph = picture_.Height();
    if (pw <= 0 || ph <= 0)
        return {};
    QSize size(pw, ph);
    const QSize area = this->size();
    if (stretch_) {
        size = area;
        if (proportional_)
            size = QSize(pw, ph).scaled(area, Qt::KeepAspectRatio);
    } else if (proportional_ && (pw > area.width() || ph > area.height())) {
        size = QSize(pw, ph).scaled(area, Qt::KeepAspectRatio);
    }
    QPoint origin(0, 0);
    if (center_)
        origin = QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    return {origin, size};
}

QPoint TImage::ToPicture(const QPoint& controlPoint) const
{
    const QRect dest = DestRect();
    if (dest.isEmpty())
        return controlPoint;
    const QPoint local = controlPoint - dest.topLeft();
    if (dest.width() == picture_.Width() && dest.height() == picture_.Height())
        return local;
    // Floor division keeps points left of or above the picture negative.
    auto scale = [](int v, int from, int to) {
        const long long n = static_cast<long long>(v) * to;
        return int(n >= 0 ? n / from : -((-n + from - 1) / from));
    };
    return {scale(local.x(), dest.width(), picture_.Width()),
            scale(local.y(), dest.height(), picture_.Height())};
}

bool TImage::drawsTransparent() const
{
    return transparent_ || picture_.Transparent;
}

bool TImage::coversOpaquely() const
{
    // A bitmap's pixels are opaque RGB: only its size and placement count,
    // so that a size given lazily is not taken here.
    if (drawsTransparent() || picture_.Empty())
        return false;
    return DestRect().contains(rect());
}

void TImage::updateOpaque()
{
    const bool opaque = coversOpaquely();
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TImage::repaintWhole()
{
    updateOpaque();
    update();
}

void TImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateOpaque();
}

const QImage& TImage::transparentCache(const QRect& area) const
{
    const QImage& image = picture_.image();
    const qint64 key = image.cacheKey();
    const QRgb color = TransparentKeyColor(image);
    if (key != transparentKey_ || color != transparentColor_ || transparentImage_.size() != image.size()) {
        transparentValid_ = QRegion();
        transparentKey_ = key;
        transparentColor_ = color;
    }
    const QRegion missing = QRegion(area & image.rect()) - transparentValid_;
    for (const QRect& r : missing)
        KeyOutTransparentColor(image, transparentImage_, r);
    transparentValid_ += missing;
    return transparentImage_;
}

void TImage::paintKeyedOut(const QRect& exposed, QPoint origin)
{
    // A band of rows small enough to stay in the processor's cache between
    // its keying and its painting: one buffer for every control, kept, as
    // large as `BandPixels` or one row of the widest part painted.
    constexpr int BandPixels = 1 << 14;
    static std::vector<QRgb> pixels;
    const int width = exposed.width();
    const int rows = std::clamp(BandPixels / std::max(width, 1), 1, exposed.height());
    const size_t needed = size_t(width) * size_t(rows);
    if (pixels.size() < needed)
        pixels.resize(needed);
    QImage band(reinterpret_cast<uchar*>(pixels.data()), width, rows, qsizetype(width) * 4,
                QImage::Format_ARGB32_Premultiplied);
    const QImage& image = picture_.image();
    QPainter painter(this);
    for (int top = exposed.top(); top <= exposed.bottom(); top += rows) {
        const QRect part(exposed.left(), top, width, std::min(rows, exposed.bottom() + 1 - top));
        KeyOutTransparentColor(image, part.translated(-origin), band, QPoint(0, 0));
        painter.drawImage(part.topLeft(), band, QRect(QPoint(0, 0), part.size()));
    }
}

void TImage::paintEvent(QPaintEvent* event)
{
    // The picture was changed through Picture() and shown with a bare
    // update(): Qt painted nothing under the control for this paint. The
    // control is painted again once this paint is over, now with what lies
    // under the parts it no longer covers.
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !coversOpaquely()) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
    }
    const QRect dest = DestRect();
    const QRect exposed = event->rect() & dest;
    if (exposed.isEmpty())
        return;
    const QImage* source = &picture_.image();
    if (platform::sharesWhitePixels(*source)) {
        // A white page nothing was drawn on is filled white, or left out
        // whole when drawn transparently (white is its key colour): its
        // shared white pixels are not read, so that showing a blank layer
        // of any size touches none of them.
        if (!drawsTransparent())
            QPainter(this).fillRect(exposed, Qt::white);
        return;
    }
    if (drawsTransparent() && dest.size() == source->size()) {
        paintKeyedOut(exposed, dest.topLeft());
        return;
    }
    if (drawsTransparent()) {
        // The picture pixels under the exposed part (a pixel more around a stretch).
        QRect area = QRect(ToPicture(exposed.topLeft()), ToPicture(exposed.bottomRight()));
        if (dest.size() != source->size())
            area.adjust(-1, -1, 1, 1);
        source = &transparentCache(area);
    }
    QPainter painter(this);
    if (dest.size() == source->size()) {
        // 1:1: copy only the exposed part.
        painter.drawImage(exposed.topLeft(), *source, exposed.translated(-dest.topLeft()));
        return;
    }
    // Stretched: nearest-neighbour scaling, limited to the exposed part.
    painter.setClipRect(exposed);
    painter.drawImage(dest, *source);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A left press released inside the control is a click (reported before the release).
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (rect().contains(p))
            emit Click();
    }
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: DblClick, then the press itself
    // (which makes no click on its release).
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        emit DblClick();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}
