#pragma once
// The peak resident memory of a benchmark program, reported after each
// benchmark.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// The process's peak resident memory so far, in megabytes.
inline double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The peak resident memory after the benchmark, and how much the benchmark
// raised it.
inline void setMemoryCounters(benchmark::State& state, double peakBefore)
{
    const double peak = peakResidentMegabytes();
    state.counters["peak_rss_mb"] = peak;
    state.counters["peak_rss_growth_mb"] = peak - peakBefore;
}
