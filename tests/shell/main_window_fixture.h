#pragma once
// A main window built the way the program starts it (splash, main window,
// Images folder of the data root current), in a fresh home folder, with
// instant slide animations. The collection question of the first start
// is answered by the test.

#include "platform/delay.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "projects/project_state.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "support/label_faults.h"
#include "support/scripted_boxes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

namespace qztest {

// The state of a fresh program, before the main window exists.
inline void resetProgramState()
{
    Shell = ShellState{};
    Canvas = CanvasState{};
    Memos = MemoState{};
    Effects = EffectState{};
    Banks = BanksState{};
    Projects = ProjectState{};
}

class MainWindowTest : public ::testing::Test {
protected:
    // Builds the window; `collectionAnswer` answers the start-up question
    // about selecting a collection (asked when none is selected).
    TForm1* build(int collectionAnswer = IDNO)
    {
        ScriptedBoxes boxes;
        boxes.answer(collectionAnswer);
        return buildWith(boxes);
    }

    // Builds the window with boxes that the test has scripted.
    TForm1* buildWith(ScriptedBoxes&)
    {
        form_.reset();
        resetProgramState();
        form_.reset(TForm1::StartUp(restOfForms_));
        form_->resize(1600, 1000);
        return form_.get();
    }

    // Path under the data root (home/Documents/Couturaline).
    QString dataFile(const QString& relative) const
    {
        return home_.file(QStringLiteral("Documents/Couturaline/") + relative);
    }

    TempHome home_;
    platform::InstantDelays instant_;
    std::unique_ptr<TForm1> form_;
    // As tests start the window: every form built.
    TForm1::RestOfForms restOfForms_ = TForm1::RestOfForms::Now;
};

// The window out of its maximised state, at the given size; the start
// maximises it to the screen.
inline void showNormalAt(QWidget* window, QSize size)
{
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    window->resize(size);
    QApplication::processEvents();
}

// A left-button drag on `widget` from `from` by `offset`, as the user makes
// it: press, one move with the button held, release (positions in the
// widget's coordinates, which follow the widget when it moves).
inline void dragWithLeftButton(QWidget* widget, QPoint from, QPoint offset)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    const QPointF to(from + offset);
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, from + offset);
}

// Faults of the layout of a pane's page: its shown controls (direct
// children, but those in `leftOut`) that do not lie whole inside `room`, and
// those that lie over one another, but the pairs `mayOverlap` allows. Each
// fault is one line; `count` receives the number of controls looked at.
inline QStringList placementFaults(QWidget* page, const QRect& room, const QList<QWidget*>& leftOut, int* count,
                                   const std::function<bool(QWidget*, QWidget*)>& mayOverlap = {})
{
    QList<QWidget*> controls;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && !leftOut.contains(child))
            controls << child;
    *count = int(controls.size());
    QStringList faults;
    for (QWidget* control : controls) {
        if (!room.contains(control->geometry()))
            faults << control->objectName() + " lies outside its room";
        for (QWidget* other : controls)
            if (control->objectName() < other->objectName() && control->geometry().intersects(other->geometry()) &&
                !(mayOverlap && mayOverlap(control, other)))
                faults << control->objectName() + " lies over " + other->objectName();
    }
    return faults;
}

// The captions of `panel` that do not fit their control: a label or button
// narrower than its text, a wrapped label shorter than its lines.
inline QStringList clippedCaptions(QWidget* panel)
{
    QStringList faults;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!shownWithin(w, panel) || w->objectName().isEmpty())
            continue;
        QString text;
        QSize needed;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->pixmap().isNull() && !label->text().isEmpty()) {
                text = label->text();
                needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
            }
        } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
            if (!box->text().isEmpty()) {
                text = box->text();
                const int advance = box->fontMetrics().horizontalAdvance(text.split('\n').first());
                needed = (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                             ? box->sizeHint()
                             : QSize(advance + 2, 0);
            }
        }
        if (text.isEmpty())
            continue;
        if (needed.width() > w->width() || needed.height() > w->height())
            faults << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                          .arg(w->objectName(), text.left(30))
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(w->width())
                          .arg(w->height());
    }
    return faults;
}

// Success when none of `forms` is built in `form`; otherwise names those
// that are, for the caller's EXPECT_TRUE.
inline ::testing::AssertionResult formsWaiting(const TForm1& form, std::initializer_list<TForm1::FormId> forms)
{
    QStringList built;
    for (const TForm1::FormId id : forms)
        if (form.formBuilt(id))
            built << QString::fromUtf8(TForm1::formName(id));
    if (built.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "built: " << built.join(QStringLiteral(", ")).toStdString();
}

// A widget's rectangle on the screen.
inline QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The drawing area as the window lays it out: from the left edge of the
// drawing's view to the project pane (the window's edge without it), as
// tall as the view's scroll box; the side column of the panels that open
// beside the page lies in it.
inline QRect drawingArea(TForm1* form)
{
    const QRect box = globalRect(form->ScrollBox5);
    const QRect window = globalRect(form->centralWidget());
    const bool pane = form->sPanel14->isVisible() && form->sPanel14->width() > 0;
    const int right = pane ? globalRect(form->sPanel14).left() - 1 : window.right();
    return QRect(box.topLeft(), QPoint(right, box.bottom()));
}

// The part of the page the drawing's view shows.
inline QRect pageInView(TForm1* form)
{
    return globalRect(form->Image1) & globalRect(form->ScrollBox5->viewport());
}

// Success when `panel` shows whole in the drawing area, clear of the page
// in view.
inline ::testing::AssertionResult besideThePage(TForm1* form, const QWidget* panel)
{
    const QRect r = globalRect(panel);
    if (!panel->isVisible())
        return ::testing::AssertionFailure() << panel->objectName().toStdString() << " is hidden";
    if (!drawingArea(form).contains(r))
        return ::testing::AssertionFailure() << panel->objectName().toStdString() << " lies outside the drawing area";
    if (r.intersects(pageInView(form)))
        return ::testing::AssertionFailure() << panel->objectName().toStdString() << " lies over the page";
    return ::testing::AssertionSuccess();
}

// A point of `widget` that none of its children covers.
inline QPoint bareSpot(const QWidget* widget)
{
    for (int y = 2; y < widget->height(); y += 3)
        for (int x = 2; x < widget->width(); x += 3)
            if (!widget->childAt(x, y))
                return {x, y};
    ADD_FAILURE() << "no bare spot";
    return {};
}

} // namespace qztest
