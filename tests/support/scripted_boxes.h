#pragma once
// Message boxes answered by the test: each box is recorded and takes the
// next scripted answer. A box without an answer fails the test (and is
// answered IDCANCEL); answers left over at the end fail it too.

#include "platform/message_box.h"

#include <deque>
#include <vector>

namespace qztest {

class ScriptedBoxes {
public:
    ScriptedBoxes();
    ~ScriptedBoxes();
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    // Queues the answer (IDYES, IDNO, ...) to the next box.
    ScriptedBoxes& answer(int result);
    // Leftover answers do not fail the test.
    void allowUnused() { allowUnused_ = true; }

    const std::vector<platform::MessageBoxRequest>& boxes() const { return boxes_; }
    std::size_t count() const { return boxes_.size(); }
    const platform::MessageBoxRequest& last() const { return boxes_.back(); }

private:
    int respond(const platform::MessageBoxRequest& request);

    std::deque<int> answers_;
    std::vector<platform::MessageBoxRequest> boxes_;
    platform::MessageBoxResponder previous_;
    bool allowUnused_ = false;
};

} // namespace qztest
