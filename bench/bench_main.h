#pragma once
// The common entry of the window benchmarks: a headless QzApplication, then
// Google Benchmark.

#include "platform/application.h"

#include <QElapsedTimer>
#include <QSize>
#include <QString>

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

// Whether the picture `what` is `expected` in size; when it is not, the
// benchmark stops with the reason, as its figures would measure another
// picture than the one they name.
inline bool pictureSizeIs(benchmark::State& state, QSize actual, QSize expected, const char* what)
{
    if (actual == expected)
        return true;
    const QByteArray reason = QStringLiteral("%1 is %2 x %3, not %4 x %5")
                                  .arg(QLatin1String(what))
                                  .arg(actual.width())
                                  .arg(actual.height())
                                  .arg(expected.width())
                                  .arg(expected.height())
                                  .toUtf8();
    state.SkipWithError(reason.constData());
    return false;
}

// `beforeExit` runs after the benchmarks, while the application still lives
// (to end windows a benchmark shares between its runs).
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {})
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QzApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (beforeExit)
        beforeExit();
    benchmark::Shutdown();
    return 0;
}
