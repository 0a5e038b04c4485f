// Launch to the first painted main window: Qz2024 started as a fresh
// process on the default page, beside the launch of a bare Qt program that
// shows one 827 x 1170 picture (bench/peers/bare_window.cpp). Both are timed
// from the start of the process to the "first paint" line they write when
// started with QZ_REPORT_FIRST_PAINT, and run in turns, so that both see the
// same machine. Qz2024 starts in a prepared home folder with a collection,
// as on a designer's machine, so that no question holds up the window.
// Run under the offscreen platform unless another one is set.
#include "bench/bench_main.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Milliseconds from the start of `program` to its first-paint line; a
// negative value when it never came.
double launchToFirstPaint(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    double ms = -1;
    while (process.waitForReadyRead(20000)) {
        if (process.readAll().contains("first paint")) {
            ms = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    process.waitForFinished(20000);
    return ms;
}

void BM_LaunchToFirstPaint(benchmark::State& state)
{
    QTemporaryDir home;
    // A collection of this year, so that the program asks nothing at start.
    QDir(home.path()).mkpath(QStringLiteral("Documents/Couturaline/Images/%1/Essais")
                                 .arg(QDate::currentDate().year()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("HOMEPATH"));
    environment.insert(QStringLiteral("QZ_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // One launch of each first: the data tree, the disk cache.
    launchToFirstPaint(QStringLiteral(QZ_PROGRAM_PATH), environment);
    launchToFirstPaint(QStringLiteral(QZ_BARE_WINDOW_PATH), environment);

    std::vector<double> program, bare;
    for (auto _ : state) {
        const double p = launchToFirstPaint(QStringLiteral(QZ_PROGRAM_PATH), environment);
        state.PauseTiming();
        const double b = launchToFirstPaint(QStringLiteral(QZ_BARE_WINDOW_PATH), environment);
        state.ResumeTiming();
        if (p < 0 || b < 0) {
            state.SkipWithError("a program never reported its first paint");
            return;
        }
        program.push_back(p);
        bare.push_back(b);
    }
    state.counters["median_ms"] = median(program);
    state.counters["bare_window_median_ms"] = median(bare);
    state.counters["x_bare_window"] = median(program) / median(bare);
}
BENCHMARK(BM_LaunchToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
