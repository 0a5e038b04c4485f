// Start-up to the first painted main window on the default page: the splash
// window, the main window's construction (in a fresh, empty home folder, so
// the data tree is created and the collection question is asked and
// answered No), show, then events until Image1 has painted once.
// Run under the offscreen platform unless another one is set.
#include "bench/bench_main.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

class PaintWatcher : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void BM_StartUpToFirstPaint(benchmark::State& state)
{
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldFolder = QDir::currentPath();
    const auto previous = platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) { return IDNO; });
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        qunsetenv("HOMEPATH");
        QDir::setCurrent(home.path());
        Shell = ShellState{};
        Canvas = CanvasState{};
        Memos = MemoState{};
        state.ResumeTiming();

        std::unique_ptr<TForm1> form(TForm1::StartUp());
        PaintWatcher watcher;
        form->Image1->installEventFilter(&watcher);
        form->show();
        QElapsedTimer guard;
        guard.start();
        while (!watcher.painted && guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!watcher.painted)
            state.SkipWithError("Image1 was never painted");

        state.PauseTiming();
        form->Image1->removeEventFilter(&watcher);
        form.reset();
        QDir::setCurrent(oldFolder);
        state.ResumeTiming();
    }
    platform::setMessageBoxResponder(previous);
    qputenv("HOME", oldHome);
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
