#pragma once
// A whole-page effect timed beside its floor, a copy of the page into a
// picture that already exists, in the same run: the two alternate round
// after round, so that a change of the machine's load falls on both, and
// their medians are compared. On a machine whose cores are all taken the
// effect, several times longer than the copy, is put aside for another
// program in more of its rounds: beside the ratio of the times on the
// clock, that of the processor time each took (the thread's own) tells
// the work from the waiting.

#include "bench/bench_main.h"

#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

// The pages at 300 dpi, and the one a benchmark's argument names: 3 for
// A3, else A4.
inline constexpr QSize PageA4(2480, 3508);
inline constexpr QSize PageA3(3496, 4946);
inline QSize pageOfArgument(std::int64_t argument)
{
    return argument == 3 ? PageA3 : PageA4;
}

// A page whose pixels follow from their place, no two neighbours alike.
inline QImage patternedPage(QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    return page;
}

struct BesideCopy {
    double effectMs = 0;
    double copyMs = 0;
    double ratio() const { return copyMs > 0 ? effectMs / copyMs : 0; }
};

// The processor time the calling thread has taken, in milliseconds.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs one round of the copy and one of `effect` per iteration of the
// benchmark's loop; the counters `<name>_ms`, `page_copy_ms` and
// `<name>_vs_copy` give the medians of the times on the clock and their
// ratio, `<name>_cpu_vs_copy` the ratio of the medians of processor time.
template <typename Effect>
BesideCopy timeBesideCopy(benchmark::State& state, const QImage& page, const char* name, Effect&& effect)
{
    QImage target(page.size(), page.format());
    target.fill(0);
    std::vector<double> copies, effects, copiesCpu, effectsCpu;
    QElapsedTimer timer;
    for (auto _ : state) {
        double cpu = threadCpuMs();
        timer.start();
        std::memcpy(target.bits(), page.constBits(), std::size_t(page.sizeInBytes()));
        benchmark::DoNotOptimize(target.constBits());
        copies.push_back(elapsedMs(timer));
        copiesCpu.push_back(threadCpuMs() - cpu);
        cpu = threadCpuMs();
        timer.start();
        effect();
        effects.push_back(elapsedMs(timer));
        effectsCpu.push_back(threadCpuMs() - cpu);
    }
    const BesideCopy result{median(effects), median(copies)};
    const BesideCopy processor{median(effectsCpu), median(copiesCpu)};
    const std::string prefix(name);
    state.counters[prefix + "_ms"] = result.effectMs;
    state.counters["page_copy_ms"] = result.copyMs;
    state.counters[prefix + "_vs_copy"] = result.ratio();
    state.counters[prefix + "_cpu_vs_copy"] = processor.ratio();
    return result;
}

// The rounds each comparison runs: enough for a steady median on a
// shared machine.
inline constexpr int BesideCopyRounds = 15;
