#pragma once
// What a designer sees of the labels of a pane or window: a text wider (or
// taller, once wrapped) than its label, and two shown labels that lie over
// one another. Every page of the page controls inside is looked at in turn.

#include <QLabel>
#include <QList>
#include <QRect>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

namespace qztest {

// Is `w` shown as far as `top` (none of the widgets between is hidden)?
inline bool shownWithin(const QWidget* w, const QWidget* top)
{
    for (; w && w != top; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return w == top;
}

// The faults of the labels `root` shows as it stands, each one line that
// names the label, its text and what it needs.
inline QStringList shownLabelFaults(QWidget* root)
{
    QList<QLabel*> shown;
    for (QLabel* label : root->findChildren<QLabel*>())
        if (shownWithin(label, root) && !label->text().isEmpty() && label->pixmap().isNull())
            shown << label;
    const auto where = [root](const QLabel* label) {
        return QRect(label->mapTo(root, QPoint(0, 0)), label->size());
    };
    const auto named = [](const QLabel* label) {
        return QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text().left(40));
    };
    QStringList faults;
    for (const QLabel* label : shown) {
        const QSize needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        if (needed.width() > label->width() || needed.height() > label->height())
            faults << QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                          .arg(named(label))
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(label->width())
                          .arg(label->height());
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (where(shown[i]).intersects(where(shown[j])))
                faults << named(shown[i]) + QStringLiteral(" lies over ") + named(shown[j]);
    return faults;
}

// The same for every page of the page controls of `root`, each shown in
// turn (the page shown before comes back).
inline QStringList labelFaults(QWidget* root)
{
    QStringList faults = shownLabelFaults(root);
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        if (!shownWithin(tabs, root))
            continue;
        // The pages change without the page control's commands.
        const QSignalBlocker quiet(tabs);
        const int before = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == before)
                continue;
            tabs->setCurrentIndex(i);
            for (const QString& fault : shownLabelFaults(tabs->widget(i)))
                faults << tabs->widget(i)->objectName() + QStringLiteral(": ") + fault;
        }
        tabs->setCurrentIndex(before);
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace qztest
