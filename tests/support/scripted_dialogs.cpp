/*
 * Replaces the five dialog runners of the platform layer with lambdas over this object's queues,
 * and puts the previous runners back in the destructor. Each runner first records the request,
 * then takes the next answer of its own queue through takeAnswer; an empty queue reports a failure
 * and cancels. The queuing methods only append, so answers are used in the order they were queued,
 * separately for each kind of dialog. The lambdas capture this, so an instance must outlive every
 * dialog opened while it is installed.
 */
#include "support/scripted_dialogs.h"

#include "platform/message_box.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace qztest {

namespace {

// Takes the next answer of a queue into `answer`; fails the test when
// there is none.
template <typename T>
bool takeAnswer(std::deque<T>& answers, T& answer, const char* what, const QString& detail = {})
{
    // With the queue empty, the failure names the kind of request and, when given, a detail such
    // as the window's object name or the file filter.
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what << (detail.isEmpty() ? "" : ": ") << detail.toStdString();
        return false;
    }
    answer = std::move(answers.front());
    answers.pop_front();
    return true;
}

} // namespace

ScriptedDialogs::ScriptedDialogs()
{
    previousModal_ = platform::setModalRunner([this](QWidget& window) {
        modals_.push_back({QString::fromLatin1(window.metaObject()->className()), window.objectName(),
                           window.windowTitle()});
        std::function<int(QWidget&)> script;
        if (!takeAnswer(modalAnswers_, script, "modal window", window.objectName()))
            return mrCancel;
        // The script may close or delete the window; the QPointer becomes null on deletion, so the
        // close below is skipped.
        QPointer<QWidget> guard(&window);
        window.show();
        // Pending events are handled so the window is up before the script acts on it.
        QApplication::processEvents();
        const int result = script(window);
        if (guard && guard->isVisible())
            guard->close();
        return result;
    });
    previousFile_ = platform::setFileDialogRunner([this](platform::FileDialog& dialog) {
        files_.push_back({dialog.mode, dialog.title, dialog.filter, dialog.initialDir, dialog.defaultExt,
                          dialog.fileName, dialog.filterIndex, dialog.confirmOverwrite});
        QString path;
        // A queued empty path cancels like an empty queue but without a failure; dialog.fileName
        // is then left as it was.
        if (!takeAnswer(fileAnswers_, path, "file dialog", dialog.filter) || path.isEmpty())
            return false;
        dialog.fileName = path;
        return true;
    });
    previousColor_ = platform::setColorDialogRunner([this](platform::ColorDialog& dialog) {
        colors_.push_back(dialog.color);
        std::optional<TColor> chosen;
        // A queued nullopt cancels without a failure; only an accepted colour is written back into
        // the dialog.
        if (!takeAnswer(colorAnswers_, chosen, "colour dialog") || !chosen)
            return false;
        dialog.color = *chosen;
        return true;
    });
    previousFont_ = platform::setFontDialogRunner([this](platform::FontDialog& dialog) {
        fonts_.push_back(dialog.font);
        std::optional<platform::FontChoice> chosen;
        if (!takeAnswer(fontAnswers_, chosen, "font dialog") || !chosen)
            return false;
        dialog.font = *chosen;
        return true;
    });
    previousPrinter_ = platform::setPrinterSetupRunner([this](QPrinter& printer) {
        ++printerSetups_;
        std::pair<bool, std::function<void(QPrinter&)>> answer;
        if (!takeAnswer(printerAnswers_, answer, "printer setup"))
            return false;
        // The printer script runs even when the answer declines the setup.
        if (answer.second)
            answer.second(printer);
        return answer.first;
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    platform::setModalRunner(std::move(previousModal_));
    platform::setFileDialogRunner(std::move(previousFile_));
    platform::setColorDialogRunner(std::move(previousColor_));
    platform::setFontDialogRunner(std::move(previousFont_));
    platform::setPrinterSetupRunner(std::move(previousPrinter_));
    // Leftovers are counted after the runners are restored, summed over all five queues.
    const std::size_t left = modalAnswers_.size() + fileAnswers_.size() + colorAnswers_.size()
                             + fontAnswers_.size() + printerAnswers_.size();
    if (!allowUnused_ && left != 0)
        ADD_FAILURE() << left << " scripted dialog answer(s) left unused";
}

ScriptedDialogs& ScriptedDialogs::modal(std::function<int(QWidget&)> script)
{
    modalAnswers_.push_back(std::move(script));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::modal(int result)
{
    return modal([result](QWidget&) { return result; });
}

ScriptedDialogs& ScriptedDialogs::file(const QString& path)
{
    fileAnswers_.push_back(path);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::color(std::optional<TColor> chosen)
{
    colorAnswers_.push_back(chosen);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::font(std::optional<platform::FontChoice> chosen)
{
    fontAnswers_.push_back(std::move(chosen));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::printerSetup(bool accept, std::function<void(QPrinter&)> script)
{
    printerAnswers_.emplace_back(accept, std::move(script));
    return *this;
}

} // namespace qztest
