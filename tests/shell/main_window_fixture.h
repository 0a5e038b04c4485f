#pragma once
// A main window built the way the program starts it (splash, main window,
// Images folder of the data root current), in a fresh home folder, with
// instant slide animations. The collection question of the first start
// is answered by the test.

#include "platform/delay.h"
#include "platform/message_box.h"
#include "projects/project_state.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"
#include "support/scripted_boxes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace qztest {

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
        Shell = ShellState{};
        Canvas = CanvasState{};
        Memos = MemoState{};
        Effects = EffectState{};
        Banks = BanksState{};
        Projects = ProjectState{};
        form_.reset(TForm1::StartUp());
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
};

} // namespace qztest
