#pragma once
// The main window with helpers for the memo commands: pages marked with a
// colour of their own, memos made through the real buttons, and reads of
// the memo slots and lists.

#include "canvas/drawing_fixture.h"
#include "memos/memo_state.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"

#include <QCheckBox>
#include <QListWidget>

#include <cstring>

#include <algorithm>

namespace qztest {

class MemoTest : public DrawingTest {
protected:
    // Paints the page's top-left corner with `colour` (the page's mark).
    void markPage(TColor colour)
    {
        form->Image1->Canvas().Brush.SetColor(colour);
        form->Image1->Canvas().FillRect(TRect{0, 0, 20, 20});
    }
    TColor pageMark() { return pixel(5, 5); }
    TColor slotMark(int k) { return pixelOf(form->MemoSlotImages[k], 5, 5); }
    // Puts a marked picture of the page's size into memo slot k.
    void setSlot(int k, TColor colour)
    {
        TBitmap picture(form->Image1->Picture().Width(), form->Image1->Picture().Height());
        picture.Canvas().Brush.SetColor(colour);
        picture.Canvas().FillRect(TRect{0, 0, 20, 20});
        form->MemoSlot(k)->setPicture(picture);
    }
    // Memorises n times through the memo pane's button.
    void memorise(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            form->SpeedButton152->Click();
    }
    // n memos, memo k marked RGB(k, 0, 0).
    void makeMemos(int n)
    {
        memorise(n);
        for (int k = 1; k <= n; ++k)
            setSlot(k, RGB(k, 0, 0));
    }
    void lock(int item, bool locked = true) { std::strcpy(form->MemoStateTable[item], locked ? "V" : "A"); }
    bool locked(int item) { return std::strchr(form->MemoStateTable[item], 'V') != nullptr; }
    int items() { return form->CheckListBox6->count(); }
    QString caption(int k) { return form->CheckListBox6->item(k)->text(); }
    int selected() { return form->CheckListBox6->currentRow(); }
};

// The memo history's left edge at its place `given`, moved left of the
// project browser when it would lie over the browser that shows.
inline int memoHistoryLeft(TForm1* form, int given)
{
    if (!form->sPanel14->isVisible() || form->sPanel14->width() == 0)
        return given;
    QWidget* parent = form->PageControl4->parentWidget();
    const int browserLeft = parent->mapFromGlobal(form->sPanel14->mapToGlobal(QPoint(0, 0))).x();
    return std::min(given, browserLeft - form->PageControl4->width());
}

} // namespace qztest
