#pragma once
// The common entry of the window benchmarks: a headless QzApplication, then
// Google Benchmark.

#include "platform/application.h"

#include <benchmark/benchmark.h>

#include <functional>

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
