#pragma once
// A fresh, empty home folder for one start-up of the program in a benchmark:
// while it lives, HOME points at it, HOMEPATH is unset, it is the current
// folder (the installation folder of the start) and the main unit's state is
// reset; the previous home and current folder come back when it ends.
// While it lives, a file dialog that nobody answers for the benchmark is
// cancelled and counted instead of waiting on the screen for ever: a
// benchmark that finds one asked has not measured what it says.

#include "bench/bench_main.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

class BenchHome {
public:
    BenchHome() : oldHome_(qgetenv("HOME")), oldFolder_(QDir::currentPath())
    {
        oldDialogs_ = platform::setFileDialogRunner([this](platform::FileDialog&) {
            ++dialogsCancelled_;
            return false;
        });
        qputenv("HOME", dir_.path().toUtf8());
        qunsetenv("HOMEPATH");
        QDir::setCurrent(dir_.path());
        Shell = ShellState{};
        Canvas = CanvasState{};
        Memos = MemoState{};
        Banks = BanksState{};
    }
    ~BenchHome()
    {
        QDir::setCurrent(oldFolder_);
        qputenv("HOME", oldHome_);
        platform::setFileDialogRunner(oldDialogs_);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    QString path() const { return dir_.path(); }
    // File dialogs the program opened that the benchmark did not answer.
    int dialogsCancelled() const { return dialogsCancelled_; }

private:
    QByteArray oldHome_;
    QString oldFolder_;
    QTemporaryDir dir_;
    platform::FileDialogRunner oldDialogs_;
    int dialogsCancelled_ = 0;
};

// The main window started in a fresh home folder, every message box (the
// collection question of the first start) answered No, as a user finds it
// once it is up: the program builds the panes nothing used yet right after
// its first paint, so a benchmark's first command builds none either.
struct BenchMainWindow {
    BenchHome home;
    std::unique_ptr<TForm1> form;

    BenchMainWindow()
    {
        platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) { return IDNO; });
        // The pixel pool as a fresh start finds it, whatever the cases
        // before this one left in it.
        platform::trimPixelPool();
        form.reset(TForm1::CreateMainWindow());
        // The benchmarks' window, or the whole screen where it is smaller
        // (Xvfb run at another size).
        QSize size(BenchScreenWidth, BenchScreenHeight);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableSize());
        form->resize(size);
        form->show();
        QCoreApplication::processEvents();
        form->buildAllForms();
    }
};
