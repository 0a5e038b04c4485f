// Captions and hints of controls as the language tables of both programs
// see them.
#include "translations/text_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>

namespace translations {

namespace {

// A tab sheet's caption is its page's text in the owning page control.
QTabWidget* tabOwner(const QWidget* page, int* index)
{
    for (QObject* p = page->parent(); p; p = p->parent()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            *index = tabs->indexOf(const_cast<QWidget*>(page));
            return *index >= 0 ? tabs : nullptr;
        }
        if (!qobject_cast<QStackedWidget*>(p))
            break;
    }
    return nullptr;
}

} // namespace

QString CaptionOf(const QObject* control)
{
    if (auto* a = qobject_cast<const QAction*>(control))
        return a->text();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(control))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(control))
        return g->title();
    if (auto* m = qobject_cast<const QMenu*>(control))
        return m->title();
    if (auto* w = qobject_cast<const QWidget*>(control)) {
        int index = -1;
        if (QTabWidget* tabs = tabOwner(w, &index))
            return tabs->tabText(index);
    }
    return {};
}

void SetCaption(QObject* control, const QString& text)
{
    if (auto* a = qobject_cast<QAction*>(control))
        a->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (auto* m = qobject_cast<QMenu*>(control))
        m->setTitle(text);
    else if (auto* w = qobject_cast<QWidget*>(control)) {
        int index = -1;
        if (QTabWidget* tabs = tabOwner(w, &index))
            tabs->setTabText(index, text);
    }
}

QString HintOf(const QObject* control)
{
    if (auto* a = qobject_cast<const QAction*>(control))
        return a->toolTip();
    if (auto* w = qobject_cast<const QWidget*>(control))
        return w->toolTip();
    return {};
}

void SetHint(QObject* control, const QString& text)
{
    if (auto* a = qobject_cast<QAction*>(control)) {
        a->setToolTip(text);
        a->setStatusTip(text);
    } else if (auto* w = qobject_cast<QWidget*>(control)) {
        // A widget is told of every tool tip set, even one it already
        // shows; the languages' texts mostly find theirs in place.
        if (w->toolTip() != text)
            w->setToolTip(text);
    }
}

} // namespace translations
