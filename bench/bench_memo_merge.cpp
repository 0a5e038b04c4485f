// The merge of 19 locked memos of an A3 page at 300 dpi (3496 x 4946): the
// first memo taken whole, every later one laid over it wherever it is not
// white, as the merge command does. Beside it, the floor: 19 plain copies
// of the page into memory already in use. The merge should stay within
// twice the floor.
#include "bench/bench_main.h"
#include "memos/memo_rules.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 3496;
constexpr int kHeight = 4946;
constexpr int kMemos = 19;

// Memo k: a white page with a coloured band and a frame of its own, so that
// each memo covers part of the ones before it.
std::vector<TBitmap> makeMemos()
{
    std::vector<TBitmap> memos;
    memos.reserve(kMemos);
    for (int k = 0; k < kMemos; ++k) {
        TBitmap memo(kWidth, kHeight);
        memo.Canvas().Brush.SetColor(RGB(10 * k, 200 - 10 * k, 40));
        memo.Canvas().FillRect(Rect(100 + 150 * k, 200, 600 + 150 * k, kHeight - 200));
        memo.Canvas().Brush.SetColor(RGB(0, 0, 10 * k));
        memo.Canvas().FrameRect(Rect(50 + k, 50 + k, kWidth - 50 - k, kHeight - 50 - k));
        memo.writableImage();   // each memo its own pixels, as stored memos are
        memos.push_back(memo);
    }
    return memos;
}

// Why the memos are not the A3 pages the benchmark says (empty when they are).
QString memosFault(const std::vector<TBitmap>& memos)
{
    for (const TBitmap& memo : memos)
        if (memo.image().size() != QSize(kWidth, kHeight))
            return QStringLiteral("a memo is %1 x %2, not A3").arg(memo.Width()).arg(memo.Height());
    return {};
}

void setCounters(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * qint64(kMemos) * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * qint64(kMemos) * kWidth * kHeight * 4);
}

void BM_MergeOf19LockedMemos(benchmark::State& state)
{
    const std::vector<TBitmap> memos = makeMemos();
    QImage page = memos[0].image().copy();
    for (auto _ : state) {
        // The first memo whole, into the page's own pixels.
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(page.scanLine(y), memos[0].image().constScanLine(y), size_t(kWidth) * 4);
        for (int k = 1; k < kMemos; ++k)
            memo_rules::mergeNonWhite(page, memos[k].image());
        benchmark::DoNotOptimize(page.constBits());
    }
    // The last memo's band lies over the first ones.
    const QPoint lastBand(100 + 150 * (kMemos - 1) + 10, kHeight / 2);
    if (!refuse(state, memosFault(memos)) && page.pixel(lastBand) != memos[kMemos - 1].image().pixel(lastBand))
        state.SkipWithError("the merge lost the last memo");
    setCounters(state);
}
BENCHMARK(BM_MergeOf19LockedMemos)->Unit(benchmark::kMillisecond);

// The floor: one plain copy of each memo into a page already in use.
void BM_Floor19PlainCopiesOfThePage(benchmark::State& state)
{
    const std::vector<TBitmap> memos = makeMemos();
    QImage page = memos[0].image().copy();
    for (auto _ : state) {
        for (int k = 0; k < kMemos; ++k)
            for (int y = 0; y < kHeight; ++y)
                std::memcpy(page.scanLine(y), memos[k].image().constScanLine(y), size_t(kWidth) * 4);
        benchmark::DoNotOptimize(page.constBits());
    }
    refuse(state, memosFault(memos));
    setCounters(state);
}
BENCHMARK(BM_Floor19PlainCopiesOfThePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
