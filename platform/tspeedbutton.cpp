/*
 * Draws a button with its own face, border, glyph and caption, and measures its size hint the way
 * the style measures a tool button. Clicks pass through handleClick, which manages radio groups
 * among sibling buttons with the same non-zero group index before OnClick fires. The down state of
 * a group is kept by clearing down_ on the siblings directly. The size hint is cached until the
 * caption, glyph or icon size changes or any change event arrives.
 */
#include "platform/tspeedbutton.h"

#include "platform/ttransparent.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionToolButton>

#include <algorithm>

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    // A speed button keeps the size its content gives it, as a tool button.
    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed, QSizePolicy::ToolButton));
    setFocusPolicy(Qt::NoFocus);
    // QAbstractButton's clicked is routed through handleClick, so the group state changes before
    // OnClick is emitted.
    connect(this, &QAbstractButton::clicked, this, &TSpeedButton::handleClick);
}

void TSpeedButton::setGroupIndex(int group)
{
    if (groupIndex_ == group)
        return;
    groupIndex_ = group;
    // Down() is false for group 0, so a button that leaves every group raises nothing; one that is
    // down and joins a group raises the down buttons of its new group.
    if (Down())
        raiseOthersInGroup();
    update();
}

void TSpeedButton::setDown(bool down)
{
    if (down_ == down)
        return;
    down_ = down;
    if (Down())
        raiseOthersInGroup();
    update();
}

void TSpeedButton::setAllowAllUp(bool allow)
{
    allowAllUp_ = allow;
    // The buttons of a group share the setting.
    if (groupIndex_ == 0 || !parentWidget())
        return;
    // Only direct children of the same parent are searched, and their flags are written directly,
    // so the loop does not call setAllowAllUp again.
    for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->groupIndex_ == groupIndex_)
            other->allowAllUp_ = allow;
    }
}

void TSpeedButton::setFlat(bool flat)
{
    flat_ = flat;
    update();
}

void TSpeedButton::setGlyph(const QIcon& glyph)
{
    setIcon(glyph);
    // The icon size comes from the first size the icon lists; an icon that lists none keeps the
    // current icon size.
    if (!glyph.isNull() && !glyph.availableSizes().isEmpty())
        setIconSize(glyph.availableSizes().first());
}

void TSpeedButton::setGlyph(const TBitmap& glyph)
{
    if (glyph.Empty()) {
        setIcon(QIcon());
        return;
    }
    setIcon(QIcon(QPixmap::fromImage(KeyOutTransparentColor(glyph.image()))));
    setIconSize(QSize(glyph.Width(), glyph.Height()));
}

void TSpeedButton::Click()
{
    emit OnClick();
}

// In a group, an up button goes down, and a down button goes up only when AllowAllUp is set;
// OnClick fires in every case, also outside a group.
void TSpeedButton::handleClick()
{
    if (groupIndex_ != 0) {
        if (!down_)
            setDown(true);
        else if (allowAllUp_)
            setDown(false);
    }
    emit OnClick();
}

void TSpeedButton::raiseOthersInGroup()
{
    if (!parentWidget())
        return;
    for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
            // down_ is cleared directly rather than through setDown, so raising a sibling does not
            // start another search of the group.
            other->down_ = false;
            other->update();
        }
    }
}

void TSpeedButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TSpeedButton::changeEvent(QEvent* event)
{
    // Every change event, such as a font, style or palette change, empties the cached size, so the
    // next sizeHint measures again.
    hint_.size = QSize();
    QAbstractButton::changeEvent(event);
}

QSize TSpeedButton::sizeHint() const
{
    ensurePolished();
    const QString caption = text();
    const QIcon glyph = icon();
    const QSize glyphSize = iconSize();
    if (hint_.size.isValid() && hint_.caption == caption && hint_.glyphKey == glyph.cacheKey()
        && hint_.glyphSize == glyphSize)
        return hint_.size;

    // Measured as a raised tool button with its text beside its icon: the
    // glyph, four pixels, the caption with a space's width on either side;
    // the caption alone without a glyph, the glyph's room without either.
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.state |= QStyle::State_AutoRaise | QStyle::State_Raised;
    option.subControls = QStyle::SC_ToolButton;
    option.activeSubControls = QStyle::SC_None;
    option.features = QStyleOptionToolButton::PopupDelay;
    option.arrowType = Qt::NoArrow;
    option.text = caption;
    option.icon = glyph;
    option.iconSize = glyphSize;
    option.font = font();
    option.pos = pos();
    const bool hasGlyph = !glyph.isNull();
    option.toolButtonStyle = hasGlyph             ? Qt::ToolButtonTextBesideIcon
                             : caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                 : Qt::ToolButtonTextOnly;
    // With a 16x16 glyph, a caption 40 pixels wide and a space 4 wide, the text becomes 48 wide
    // and the content 16 + 4 + 48 = 68 wide.
    QSize content;
    if (option.toolButtonStyle != Qt::ToolButtonTextOnly)
        content = glyphSize;
    if (option.toolButtonStyle != Qt::ToolButtonIconOnly) {
        const QFontMetrics metrics = fontMetrics();
        QSize textSize = metrics.size(Qt::TextShowMnemonic, caption);
        textSize.rwidth() += 2 * metrics.horizontalAdvance(QLatin1Char(' '));
        if (option.toolButtonStyle == Qt::ToolButtonTextBesideIcon)
            content = QSize(content.width() + 4 + textSize.width(), std::max(content.height(), textSize.height()));
        else
            content = textSize;
    }
    option.rect.setSize(content);

    // The style adds its own frame and margins around the measured content.
    hint_.size = style()->sizeFromContents(QStyle::CT_ToolButton, &option, content, this);
    hint_.caption = caption;
    hint_.glyphKey = glyph.cacheKey();
    hint_.glyphSize = glyphSize;
    return hint_.size;
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // A button looks sunken while its group holds it down or while the mouse holds it pressed.
    const bool sunken = Down() || isDown();
    const bool enabled = isEnabled();

    // Face: light grey; a down button a shade darker.
    QColor face = palette().color(QPalette::Button);
    // A palette that gives no usable button colour falls back to light grey.
    if (!face.isValid() || face == Qt::black)
        face = QColor(240, 240, 240);
    if (sunken)
        face = face.darker(112);
    else if (hovered_ && enabled)
        face = face.lighter(104);
    // A flat button that is idle leaves its background unpainted.
    if (!flat_ || sunken || hovered_)
        painter.fillRect(rect(), face);

    // Border: none when flat and idle, thin on hover, sunken when down.
    const QColor dark(160, 160, 160);
    const QColor light(255, 255, 255);
    if (sunken) {
        painter.setPen(dark);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(light);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    } else if (!flat_ || (hovered_ && enabled)) {
        painter.setPen(hovered_ && enabled ? QColor(120, 150, 190) : dark);
        painter.drawRect(r);
    }

    // Glyph and caption, centred; shifted by a pixel when down.
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    const QString caption = text();
    const QIcon glyph = icon();
    // Asked once: an icon whose picture is not decoded yet looks for its file.
    const bool hasGlyph = !glyph.isNull();
    const QSize glyphSize = hasGlyph ? iconSize() : QSize();
    const int spacing = (hasGlyph && !caption.isEmpty()) ? 4 : 0;
    const QFontMetrics fm = fontMetrics();
    const int textWidth = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
    const int totalWidth = glyphSize.width() + spacing + textWidth;
    // Glyph and caption are centred as one block: width 80 with a 16-pixel glyph, spacing 4 and a
    // 40-pixel caption gives x = 10, and the caption starts at 30.
    int x = (width() - totalWidth) / 2;
    if (hasGlyph) {
        const QPixmap pm = glyph.pixmap(glyphSize, enabled ? QIcon::Normal : QIcon::Disabled);
        const QPoint at(x, (height() - glyphSize.height()) / 2);
        painter.drawPixmap(at + shift, pm);
        x += glyphSize.width() + spacing;
    }
    if (!caption.isEmpty()) {
        painter.setPen(enabled ? palette().color(QPalette::ButtonText) : QColor(150, 150, 150));
        painter.setFont(font());
        const QRect textRect(x, 0, textWidth, height());
        painter.drawText(textRect.translated(shift), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic,
                         caption);
    }
}
