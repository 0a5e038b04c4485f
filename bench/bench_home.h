#pragma once
// A fresh, empty home folder for one start-up of the program in a benchmark:
// while it lives, HOME points at it, HOMEPATH is unset, it is the current
// folder (the installation folder of the start) and the main unit's state is
// reset; the previous home and current folder come back when it ends.

#include "shell/Qz6.h"

#include <QDir>
#include <QTemporaryDir>

class BenchHome {
public:
    BenchHome() : oldHome_(qgetenv("HOME")), oldFolder_(QDir::currentPath())
    {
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
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    QByteArray oldHome_;
    QString oldFolder_;
    QTemporaryDir dir_;
};
