// Launch to the first painted windows: Qz2024 started as a fresh process on
// the default page, beside the launch of a bare Qt program that shows
// one picture of 827 x 1170 (bench/peers/bare_window.cpp). Both are timed from the
// start of the process to the lines they write when started with
// QZ_REPORT_FIRST_PAINT: Qz2024's "first window" (its splash painted) and
// "first paint" (its main window painted), the bare program's "first paint".
// They run in turns, so that both see the same machine, each first in every
// other round. Qz2024 starts in a prepared home folder with a collection,
// as on a designer's machine, so that no question holds up the window.
// Both programs run on the platform QT_QPA_PLATFORM names, else on X11 where
// a display is there (DISPLAY set), else offscreen; the offscreen platform
// gives both the benchmarks' screen of 1600 x 1000. The platform used is
// printed first and given as the benchmark's label.
#include "bench/bench_main.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The platform the launched programs run on (see above), chosen by main()
// before the benchmark's own application sets one.
QString LaunchPlatform;

// The offscreen platform's screen is described in a file of `screenFolder`.
QString launchPlatform(const QTemporaryDir& screenFolder)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        platform = qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb";
        // The benchmark's own application joins the display too: a display
        // server left without clients resets, which a program launched
        // meanwhile finds closed.
        qputenv("QT_QPA_PLATFORM", platform);
    }
    if (platform == "offscreen") {
        const QByteArray withScreen = offscreenPlatformWithBenchScreen(screenFolder);
        if (!withScreen.isEmpty())
            return QString::fromLocal8Bit(withScreen);
    }
    return QString::fromLocal8Bit(platform);
}

struct LaunchTimes {
    double firstWindow = -1;   // milliseconds to "first window", or to "first paint" when it never came
    double firstPaint = -1;    // milliseconds to "first paint"; negative when it never came
};

// The times from the start of `program` to its report lines.
LaunchTimes launchToFirstPaint(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    LaunchTimes times;
    QByteArray output;
    while (times.firstPaint < 0 && process.waitForReadyRead(20000)) {
        output += process.readAll();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (times.firstWindow < 0 && output.contains("first window"))
            times.firstWindow = ms;
        if (output.contains("first paint"))
            times.firstPaint = ms;
    }
    if (times.firstWindow < 0)
        times.firstWindow = times.firstPaint;
    process.waitForFinished(20000);
    return times;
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
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), LaunchPlatform);
    state.SetLabel(LaunchPlatform.section(QLatin1Char(':'), 0, 0).toStdString());
    // One launch of each first: the data tree, the disk cache.
    launchToFirstPaint(QStringLiteral(QZ_PROGRAM_PATH), environment);
    launchToFirstPaint(QStringLiteral(QZ_BARE_WINDOW_PATH), environment);

    std::vector<double> firstWindow, mainWindow, bare;
    // The program launched second in a round comes out slower than the
    // first (by 5 to 7 ms here), so each goes first in every other round.
    bool bareFirst = false;
    for (auto _ : state) {
        LaunchTimes b;
        if (bareFirst) {
            state.PauseTiming();
            b = launchToFirstPaint(QStringLiteral(QZ_BARE_WINDOW_PATH), environment);
            state.ResumeTiming();
        }
        const LaunchTimes p = launchToFirstPaint(QStringLiteral(QZ_PROGRAM_PATH), environment);
        if (!bareFirst) {
            state.PauseTiming();
            b = launchToFirstPaint(QStringLiteral(QZ_BARE_WINDOW_PATH), environment);
            state.ResumeTiming();
        }
        bareFirst = !bareFirst;
        if (p.firstPaint < 0 || b.firstPaint < 0) {
            state.SkipWithError("a program never reported its first paint");
            return;
        }
        firstWindow.push_back(p.firstWindow);
        mainWindow.push_back(p.firstPaint);
        bare.push_back(b.firstPaint);
    }
    state.counters["bare_window_median_ms"] = median(bare);
    state.counters["first_window_median_ms"] = median(firstWindow);
    state.counters["first_window_x_bare"] = median(firstWindow) / median(bare);
    state.counters["main_window_median_ms"] = median(mainWindow);
    state.counters["main_window_x_bare"] = median(mainWindow) / median(bare);
}
// A launch on a shared machine moves by 10 ms and more from one to the
// next: 60 rounds keep the medians, and their ratio, steady to a few per cent.
BENCHMARK(BM_LaunchToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir screenFolder;
    LaunchPlatform = launchPlatform(screenFolder);
    std::printf("platform: %s\n", qPrintable(LaunchPlatform.section(QLatin1Char(':'), 0, 0)));
    std::fflush(stdout);
    return runWindowBenchmarks(argc, argv);
}
