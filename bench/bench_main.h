#pragma once
// The common entry of the window benchmarks: a headless QzApplication on
// a screen of 1600 x 1000, then Google Benchmark.

#include "platform/application.h"
#include "platform/safe_write.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

// The middle of the times measured (0 for none).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Milliseconds since `timer` started.
inline double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The screen the window benchmarks run on: their windows are 1600 x 1000.
// The offscreen platform's own screen is 800 x 800, which would clamp them.
inline constexpr int BenchScreenWidth = 1600;
inline constexpr int BenchScreenHeight = 1000;

// The platform argument that gives the offscreen platform a screen of the
// benchmarks' size, described in a file inside `folder` (empty when the
// file cannot be written: the platform's own screen then stays).
inline QByteArray offscreenPlatformWithBenchScreen(const QTemporaryDir& folder)
{
    const QString file = folder.filePath(QStringLiteral("screen.json"));
    const QByteArray screen = QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})")
                                  .arg(BenchScreenWidth)
                                  .arg(BenchScreenHeight)
                                  .toUtf8();
    if (!folder.isValid() || !platform::writeFileAtomically(file, screen))
        return {};
    return "offscreen:configfile=" + QFile::encodeName(file);
}

// Whether a main window has the size of the benchmarks' screen (less the
// few pixels of its frame), as it has when nothing clamped it.
inline bool fillsBenchScreen(const QWidget& window)
{
    return window.width() >= BenchScreenWidth - 8 && window.height() >= BenchScreenHeight - 8;
}

// Stops the benchmark with `fault`, why it did not measure what it says,
// when there is one; returns whether it did.
inline bool refuse(benchmark::State& state, const QString& fault)
{
    if (fault.isEmpty())
        return false;
    state.SkipWithError(qPrintable(fault));
    return true;
}

// Whether the picture `what` is `expected` in size; when it is not, the
// benchmark stops with the reason, as its figures would measure another
// picture than the one they name.
inline bool pictureSizeIs(benchmark::State& state, QSize actual, QSize expected, const char* what)
{
    return !refuse(state, actual == expected ? QString()
                                             : QStringLiteral("%1 is %2 x %3, not %4 x %5")
                                                   .arg(QLatin1String(what))
                                                   .arg(actual.width())
                                                   .arg(actual.height())
                                                   .arg(expected.width())
                                                   .arg(expected.height()));
}

// Runs `body` with the application of the window benchmarks: a
// QzApplication whose arguments (those left to `body`) give the offscreen
// platform a screen of 1600 x 1000, so that programs the benchmark starts
// keep theirs.
inline int runInBenchApplication(int argc, char** argv, const std::function<int(int&, char**)>& body)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir screenFolder;
    QByteArray platformArgument;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        platformArgument = offscreenPlatformWithBenchScreen(screenFolder);
    std::vector<char*> arguments(argv, argv + argc);
    QByteArray platformOption("-platform");
    if (!platformArgument.isEmpty()) {
        arguments.insert(arguments.begin() + 1, {platformOption.data(), platformArgument.data()});
        argc += 2;
    }
    arguments.push_back(nullptr);
    argv = arguments.data();
    QzApplication app(argc, argv);
    return body(argc, argv);
}

// `beforeExit` runs after the benchmarks, while the application still lives
// (to end windows a benchmark shares between its runs).
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {})
{
    return runInBenchApplication(argc, argv, [&beforeExit](int& count, char** values) {
        benchmark::Initialize(&count, values);
        if (benchmark::ReportUnrecognizedArguments(count, values))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        if (beforeExit)
            beforeExit();
        benchmark::Shutdown();
        return 0;
    });
}
