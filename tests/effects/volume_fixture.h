#pragma once
// The main window with its volume pane open on a drawing that holds a blue
// stripe, and a closed zone traced around the stripe in strokes.

#include "effects/volume_record.h"
#include "platform/timage.h"
#include "shell/main_window_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <cstdint>

namespace qztest {

class VolumeTest : public MainWindowTest {
protected:
    TForm1* open()
    {
        TForm1* form = build();
        form->show();
        auto record = ProjectRecordBytes();
        std::fill(record.begin(), record.end(), std::uint8_t(0));
        // Something to inflate: a blue stripe inside the zone.
        TCanvas& page = form->Image1->Canvas();
        for (int y = 320; y < 480; ++y)
            for (int x = 290; x < 300; ++x)
                page.Pixels(x, y) = clBlue;
        form->sSpeedButton120Click();
        return form;
    }

    // A closed rectangle traced in strokes: down the left side, along the
    // bottom, up the right side and back along the top to the start.
    void traceZone(TForm1* form, int left = 200, int top = 300, int right = 400, int bottom = 500)
    {
        form->sSpeedButton130Click();
        form->ZoneTracePress(left, top);
        for (int y = top; y <= bottom; y += 10)
            form->ZoneTraceMove(left, y);
        for (int x = left; x <= right; x += 10)
            form->ZoneTraceMove(x, bottom);
        form->ZoneTraceRelease(right, bottom);
        form->ZoneTracePress(right + 5, bottom);   // continues from the end
        for (int y = bottom; y >= top; y -= 10)
            form->ZoneTraceMove(right, y);
        for (int x = right; x >= left + 30; x -= 10)
            form->ZoneTraceMove(x, top);
        form->ZoneTraceMove(left + 10, top + 3);   // closes on the start
        form->ZoneTraceRelease(left + 10, top);
    }

    // The user picks item `item` in the saved-trace list's drop-down.
    static void pickSavedTrace(TForm1* form, int item)
    {
        QComboBox* list = form->ComboBox10;
        list->showPopup();
        QAbstractItemView* view = list->view();
        view->setCurrentIndex(view->model()->index(item, list->modelColumn()));
        QTest::keyClick(view, Qt::Key_Return);
    }

    static TColor at(TImage* image, int x, int y) { return TColor(image->Canvas().Pixels(x, y)); }
};

} // namespace qztest
