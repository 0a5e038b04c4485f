/*
 * Holds the helpers the secondary windows share: one-time resource registration, translated
 * captions and hints, client size from an outer size, and centring. Three helpers adjust layouts
 * so translated texts fit: lineUp pushes controls to the right along a row, growWrappedLabels
 * pushes controls down and makes the fixed window taller, and fitScrollContents sizes a scroll
 * box's content to its visible children.
 */
#include "windows/window_support.h"

#include "translations/language_tables.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

// Resources of a static library are registered by hand, outside any
// namespace.
static void registerWindowResources()
{
    Q_INIT_RESOURCE(glyphs);
    Q_INIT_RESOURCE(help);
}

namespace windows {

void initWindowResources()
{
    // The static's initialiser runs on the first call only, so each window's constructor may call
    // this and the resources are still registered once.
    static const bool registered = (registerWindowResources(), true);
    Q_UNUSED(registered);
}

void lineUp(std::initializer_list<QWidget*> line)
{
    // The first free column after the previous control; a control starting left of it is moved
    // right to it.
    int right = 0;
    for (QWidget* control : line) {
        const bool label = qobject_cast<QLabel*>(control) != nullptr;
        // A label widens to its size hint but never shrinks; other controls keep their width.
        const int width = label ? std::max(control->width(), control->sizeHint().width()) : control->width();
        control->setGeometry(std::max(control->x(), right), control->y(), width, control->height());
        // For example, a control at x 10 that is 50 wide ends at 59, so the next control, designed
        // at x 40, is moved to 60.
        right = control->geometry().right() + 1;
    }
}

void growWrappedLabels(QWidget& window)
{
    QList<QLabel*> labels;
    for (QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->wordWrap())
            labels << label;
    // Top to bottom, so each label's bottom is read after the moves caused by the labels above it.
    std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    int grown = 0;
    for (QLabel* label : labels) {
        // For example, a label 20 high whose text needs 36 at its width grows by 16.
        const int growth = label->heightForWidth(label->width()) - label->height();
        if (growth <= 0)
            continue;
        const int below = label->geometry().bottom();
        for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control->y() > below)
                control->move(control->x(), control->y() + growth);
        label->resize(label->width(), label->height() + growth);
        grown += growth;
    }
    if (grown > 0)
        window.setFixedHeight(window.height() + grown);
}

void setTexts(std::initializer_list<ControlTexts> texts, translations::Language languageId)
{
    for (const ControlTexts& t : texts) {
        if (t.caption)
            translations::SetCaption(t.control, translations::Message(t.caption, languageId));
        if (t.hint)
            translations::SetHint(t.control, translations::Message(t.hint, languageId));
    }
}

QSize clientSizeForOuter(int outerWidth, int outerHeight)
{
    return QSize(outerWidth, outerHeight) - FrameAllowance;
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void centreOver(QWidget& window, const QWidget* over)
{
    // A missing or hidden target falls back to the screen's middle.
    if (!over || !over->isVisible()) {
        centreOnScreen(window);
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(over->frameGeometry().center());
    window.move(frame.topLeft());
}

void fitScrollContents(QScrollArea& box)
{
    QWidget* contents = box.widget();
    if (!contents)
        return;
    QRect bounds;
    for (QObject* child : contents->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isHidden())
            bounds |= widget->geometry();
    // Measured from the content's origin: a child at x 100 that is 50 wide gives a width of 150.
    // With no visible child the bounds are empty, and the content becomes 0 x 0.
    contents->resize(qMax(bounds.right() + 1, 0), qMax(bounds.bottom() + 1, 0));
}

} // namespace windows
