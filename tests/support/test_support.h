#pragma once
// Helpers shared by every test executable.

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include "support/qt_printers.h"

#include "platform/dialogs.h"
#include "platform/message_box.h"

#include <optional>

namespace qztest {

// A fresh, empty home folder for one test. While it lives, HOME points at it,
// HOMEPATH is unset and the current folder is the home folder; everything
// is put back when it goes out of scope.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    // Path of a file or folder inside the home folder.
    QString file(const QString& relative) const { return dir_.path() + "/" + relative; }

private:
    QTemporaryDir dir_;
    std::optional<QByteArray> oldHome_;
    std::optional<QByteArray> oldHomePath_;
    QString oldCurrent_;
};

// Writes bytes to a file (creating parent folders); returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
// Reads a whole file; an empty array when it cannot be read.
QByteArray readFile(const QString& path);

// A program of the installation folder, made of a shell script, while it
// lives: the installation folder is `folder` (created), and the previous one
// comes back at the end. `ok()` is false when the script cannot be made.
class InstalledScript {
public:
    InstalledScript(const QString& folder, const QString& program, const QByteArray& script);
    ~InstalledScript();
    InstalledScript(const InstalledScript&) = delete;
    InstalledScript& operator=(const InstalledScript&) = delete;
    bool ok() const { return ok_; }

private:
    QString previous_;
    bool ok_ = false;
};

// Folder of the source tree (tests/fixtures lives under it).
QString sourceDir();

// Outside a ScriptedBoxes or ScriptedDialogs, every message box, modal
// window and standard dialog fails the running test and is cancelled at
// once: a window nobody answers never holds a headless run. The test
// entry point installs this.
void installUnansweredDialogs();

// For tests that answer the real window themselves: while it lives, boxes
// and dialogs are shown on the (offscreen) screen.
class ScreenDialogs {
public:
    ScreenDialogs();
    ~ScreenDialogs();
    ScreenDialogs(const ScreenDialogs&) = delete;
    ScreenDialogs& operator=(const ScreenDialogs&) = delete;

private:
    platform::MessageBoxResponder box_;
    platform::ModalRunner modal_;
    platform::FileDialogRunner file_;
    platform::ColorDialogRunner color_;
    platform::FontDialogRunner font_;
    platform::PrinterSetupRunner printer_;
};

// Counts, while it lives, the events of one type that reach `watched`'s
// widgets: `watched` itself, or every widget when `watched` is the
// application object.
class WidgetEventCounter : public QObject {
public:
    WidgetEventCounter(QObject* watched, QEvent::Type type) : watched_(watched), type_(type)
    {
        watched_->installEventFilter(this);
    }
    ~WidgetEventCounter() override { watched_->removeEventFilter(this); }
    WidgetEventCounter(const WidgetEventCounter&) = delete;
    WidgetEventCounter& operator=(const WidgetEventCounter&) = delete;

    int count() const { return count_; }
    void reset() { count_ = 0; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        count_ += receiver->isWidgetType() && event->type() == type_;
        return false;
    }

private:
    QObject* watched_;
    QEvent::Type type_;
    int count_ = 0;
};

} // namespace qztest
