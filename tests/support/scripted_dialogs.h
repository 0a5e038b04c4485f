#pragma once
// Modal windows and standard dialogs answered by the test. Every request is
// recorded; a request without a scripted answer fails the test and is
// cancelled; answers left over at the end fail it too.

#include "platform/dialogs.h"

#include <QPointer>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QPrinter;

namespace qztest {

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Modal windows: the window is shown, the script acts on it and returns
    // the modal result, then the window is closed.
    ScriptedDialogs& modal(std::function<int(QWidget&)> script);
    ScriptedDialogs& modal(int result);
    struct ModalRecord {
        QString className;
        QString objectName;
        QString title;
    };
    const std::vector<ModalRecord>& modals() const { return modals_; }

    // File dialogs: the chosen path, or an empty string for Cancel.
    ScriptedDialogs& file(const QString& path);
    struct FileRecord {
        platform::FileDialog::Mode mode;
        QString title, filter, initialDir, defaultExt, fileName;
        int filterIndex;
        bool confirmOverwrite;
    };
    const std::vector<FileRecord>& files() const { return files_; }

    // Colour dialog: the chosen colour, or nothing for Cancel. Records the
    // colour the dialog started from.
    ScriptedDialogs& color(std::optional<TColor> chosen);
    const std::vector<TColor>& colorRequests() const { return colors_; }

    // Font dialog: the chosen font, or nothing for Cancel.
    ScriptedDialogs& font(std::optional<platform::FontChoice> chosen);
    const std::vector<platform::FontChoice>& fontRequests() const { return fonts_; }

    // Printer setup: accepted or not; the script may change the printer.
    ScriptedDialogs& printerSetup(bool accept, std::function<void(QPrinter&)> script = {});
    int printerSetupCount() const { return printerSetups_; }

    void allowUnused() { allowUnused_ = true; }

private:
    std::deque<std::function<int(QWidget&)>> modalAnswers_;
    std::deque<QString> fileAnswers_;
    std::deque<std::optional<TColor>> colorAnswers_;
    std::deque<std::optional<platform::FontChoice>> fontAnswers_;
    std::deque<std::pair<bool, std::function<void(QPrinter&)>>> printerAnswers_;

    std::vector<ModalRecord> modals_;
    std::vector<FileRecord> files_;
    std::vector<TColor> colors_;
    std::vector<platform::FontChoice> fonts_;
    int printerSetups_ = 0;
    bool allowUnused_ = false;

    platform::ModalRunner previousModal_;
    platform::FileDialogRunner previousFile_;
    platform::ColorDialogRunner previousColor_;
    platform::FontDialogRunner previousFont_;
    platform::PrinterSetupRunner previousPrinter_;
};

} // namespace qztest
