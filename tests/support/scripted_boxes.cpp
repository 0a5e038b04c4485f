/*
 * Installs itself as the message box responder for its lifetime. The constructor swaps in respond
 * and keeps the previous responder; respond records each box and pops the next queued answer; the
 * destructor restores the previous responder before checking for leftover answers.
 */
#include "support/scripted_boxes.h"

#include <gtest/gtest.h>

namespace qztest {

ScriptedBoxes::ScriptedBoxes()
    : previous_(platform::setMessageBoxResponder([this](const platform::MessageBoxRequest& request) {
          return respond(request);
      }))
{
}

ScriptedBoxes::~ScriptedBoxes()
{
    platform::setMessageBoxResponder(std::move(previous_));
    if (!allowUnused_ && !answers_.empty())
        ADD_FAILURE() << answers_.size() << " scripted message box answer(s) left unused";
}

ScriptedBoxes& ScriptedBoxes::answer(int result)
{
    answers_.push_back(result);
    return *this;
}

int ScriptedBoxes::respond(const platform::MessageBoxRequest& request)
{
    boxes_.push_back(request);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << request.title.toStdString() << "\": "
                      << request.text.toStdString();
        return IDCANCEL;
    }
    const int result = answers_.front();
    answers_.pop_front();
    // An answer the box does not offer is still returned, after the failure is reported.
    if (!platform::offeredResults(request).contains(result))
        ADD_FAILURE() << "scripted answer " << result << " is not a button of the box \""
                      << request.text.toStdString() << "\"";
    return result;
}

} // namespace qztest
