#include "effects/relief.h"

#include "effects/exact_shift.h"
#include "platform/bitmap.h"
#include "platform/vector_clones.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QZ_RELIEF_AVX2 1
#endif

namespace {

// A pixel's colour without its alpha byte.
inline QRgb rgbOf(QRgb pixel) { return pixel | 0xFF000000u; }

constexpr QRgb ZoneMarkPixel = toQRgb(ZoneMarkColour);

// Row `y` of `page`, or null when the row lies outside it.
inline const QRgb* pageRow(const QImage& page, int y)
{
    if (y < 0 || y >= page.height())
        return nullptr;
    return reinterpret_cast<const QRgb*>(page.constScanLine(y));
}

// Asks the cache for pixels `from` to `end` - 1 of row `y` of `page` (those
// inside it), which a pass reads a few rows later. A pass reads a stretch
// of each row and then moves to the next: the stretches are too short for
// the processor to see the stream coming on its own, so each would start
// with a wait for memory.
void readAhead(const QImage& page, int y, int from, int end)
{
    if (y < 0 || y >= page.height())
        return;
    constexpr int CacheLine = 64;
    const char* const row = reinterpret_cast<const char*>(page.constScanLine(y));
    const int last = std::min(end, page.width()) * int(sizeof(QRgb));
    for (int at = std::max(from, 0) * int(sizeof(QRgb)); at < last; at += CacheLine)
        __builtin_prefetch(row + at, 0, 0);
}

// How many rows ahead the passes ask for the pixels they will read.
constexpr int ReadAheadRows = 3;

// Whether the processor runs AVX2, with which the scan passes white
// stretches 32 pixels at a time and the places of a row are taken eight
// pixels at a time.
bool hasAvx2()
{
#if defined(QZ_RELIEF_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

// ---- The outline scan

// Whether the scan looks at a pixel: white and the zone mark are skipped.
inline bool scanLooksAt(QRgb pixel)
{
    const QRgb colour = rgbOf(pixel);
    return colour != WhitePixel && colour != ZoneMarkPixel;
}

#if defined(__SSE2__)
// All bits set in the lanes of the four pixels at `at` that the scan skips.
inline __m128i skippedLanes(const QRgb* at)
{
    const __m128i pixels =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_set1_epi32(int(0xFF000000u)));
    return _mm_or_si128(_mm_cmpeq_epi32(pixels, _mm_set1_epi32(int(WhitePixel))),
                        _mm_cmpeq_epi32(pixels, _mm_set1_epi32(int(ZoneMarkPixel))));
}

// Whether the scan skips all sixteen pixels at `at`: at once where they are
// all white, as most of a page is.
inline bool allSkipped(const QRgb* at)
{
    const __m128i all = _mm_and_si128(
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 4))),
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8)),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 12))));
    const __m128i white = _mm_set1_epi32(int(WhitePixel));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(all, _mm_set1_epi32(int(0xFF000000u))), white)) == 0xFFFF)
        return true;
    const __m128i skipped = _mm_and_si128(_mm_and_si128(skippedLanes(at), skippedLanes(at + 4)),
                                          _mm_and_si128(skippedLanes(at + 8), skippedLanes(at + 12)));
    return _mm_movemask_epi8(skipped) == 0xFFFF;
}
#endif

#if defined(QZ_RELIEF_AVX2)
// Whether the 32 pixels at `at` are all white.
__attribute__((target("avx2"))) inline bool allWhiteAvx2(const QRgb* at)
{
    const __m256i* const pixels = reinterpret_cast<const __m256i*>(at);
    const __m256i all = _mm256_and_si256(_mm256_and_si256(_mm256_loadu_si256(pixels), _mm256_loadu_si256(pixels + 1)),
                                         _mm256_and_si256(_mm256_loadu_si256(pixels + 2), _mm256_loadu_si256(pixels + 3)));
    return _mm256_testc_si256(_mm256_or_si256(all, _mm256_set1_epi32(int(0xFF000000u))), _mm256_set1_epi32(-1));
}

// From `x` up, past the whole stretches of 32 white pixels before `end`.
__attribute__((target("avx2"))) int pastWhiteRightwards(const QRgb* row, int x, int end)
{
    while (x + 32 <= end && allWhiteAvx2(row + x))
        x += 32;
    return x;
}

// From `x` down, past the whole stretches of 32 white pixels down to `stop`.
__attribute__((target("avx2"))) int pastWhiteLeftwards(const QRgb* row, int x, int stop)
{
    while (x - 31 >= stop && allWhiteAvx2(row + x - 31))
        x -= 32;
    return x;
}
#endif

// The first column from `x` up to `end` - 1 that the scan looks at, or `end`.
QZ_PIXEL_LOOP int nextLookedRightwards(const QRgb* row, int x, int end)
{
#if defined(QZ_RELIEF_AVX2)
    if (hasAvx2())
        x = pastWhiteRightwards(row, x, end);
#endif
#if defined(__SSE2__)
    while (x + 16 <= end && allSkipped(row + x))
        x += 16;
#endif
    while (x < end && !scanLooksAt(row[x]))
        ++x;
    return x;
}

// The first column from `x` down to `stop` that the scan looks at, or
// `stop` - 1.
QZ_PIXEL_LOOP int nextLookedLeftwards(const QRgb* row, int x, int stop)
{
#if defined(QZ_RELIEF_AVX2)
    if (hasAvx2())
        x = pastWhiteLeftwards(row, x, stop);
#endif
#if defined(__SSE2__)
    while (x - 15 >= stop && allSkipped(row + x - 15))
        x -= 16;
#endif
    while (x >= stop && !scanLooksAt(row[x]))
        --x;
    return x;
}

// The outline colours as pixels. The table usually holds few distinct
// colours (entries 11 to 20 are all black), so a pixel is compared with
// each of them once.
class OutlineColours {
public:
    explicit OutlineColours(const TColor (&colours)[ReliefColourTableSize])
    {
        for (int k = 0; k < ReliefColourTableSize; ++k)
            table_[k] = toQRgb(colours[k]);
        gather();
    }
    void store(int entry, QRgb pixel)
    {
        table_[entry] = pixel;
        gather();
    }
    bool matches(QRgb pixel) const { return std::find(distinct_, distinct_ + count_, pixel) != distinct_ + count_; }

private:
    void gather()
    {
        count_ = 0;
        for (QRgb entry : table_)
            if (std::find(distinct_, distinct_ + count_, entry) == distinct_ + count_)
                distinct_[count_++] = entry;
    }
    QRgb table_[ReliefColourTableSize];
    QRgb distinct_[ReliefColourTableSize];
    int count_ = 0;
};

// ---- The rendering

// One written place: column x - dx + dxOffset, row y + dySign x dy + dyOffset.
struct Place {
    int dxOffset;
    int dySign;
    int dyOffset;
};
struct PlaceList {
    Place places[3];
    int count;
};

// The lists of places, by rendering, half and pass (see placesFor).
constexpr PlaceList PlaceLists[] = {
    {{{-1, -1, 1}, {0, -1, 0}}, 2},
    {{{-1, -1, 1}, {0, 1, 0}}, 2},
    {{{-1, -1, -1}, {-1, -1, 1}, {0, 1, 0}}, 3},
    {{{0, -1, 1}, {0, -1, 0}}, 2},
    {{{0, 1, -1}, {-1, 1, 0}}, 2},
    {{{-1, 1, -1}, {0, 1, 0}}, 2},
    {{{-1, 1, -1}, {-1, 1, 1}, {0, 1, 0}}, 3},
};
constexpr int MostPlaces = 3;

// The list of places a source pixel is written to, by rendering, half and
// pass: its index in PlaceLists.
int placesFor(const ReliefRender& render, bool upper)
{
    const bool raised = render.upDown > 0;
    if (render.rulerBars)
        return upper ? 0 : 1;
    if (render.pass == ReliefPass::Leftward)
        return upper ? 0 : 2;
    if (upper && render.pass == ReliefPass::UpAndDown)
        return raised ? 3 : 4;
    if (upper)
        return raised ? 0 : 5;
    return raised ? 2 : 6;
}

// The output picture. Each row takes its first state (white, or the page's
// row in the band rendering) when the rendering first comes near it, or at
// the end: the displaced pixels then land on rows still in the cache rather
// than on a picture whose filling has long left it. The rows made ready
// always form one run, which grows at either end.
class OutputRows {
public:
    OutputRows(QImage& out, const QImage& page, const ReliefRender& render)
        : width(out.width()), height(out.height()), bits_(out.bits()), stride_(out.bytesPerLine()),
          page_(!render.rulerBars || page.format() == QImage::Format_RGB32
                    ? page
                    : page.convertToFormat(QImage::Format_RGB32)),
          copyPage_(render.rulerBars), eraseTop_(render.erase ? render.top : 0),
          eraseBottom_(render.erase ? render.bottom : 0)
    {
    }

    const int width;
    const int height;

    bool inside(int x, int y) const { return unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height); }
    // Gives rows `from` to `to` their first state where they have not got
    // it yet (rows outside the picture are left out; rows between them and
    // the ready run get it too).
    void makeReady(int from, int to)
    {
        const int begin = std::max(from, 0);
        const int end = std::min(to, height - 1) + 1;
        if (begin >= end)
            return;
        if (readyBegin_ == readyEnd_) {
            prepare(begin, end);
            readyBegin_ = begin;
            readyEnd_ = end;
            return;
        }
        if (begin < readyBegin_) {
            prepare(begin, readyBegin_);
            readyBegin_ = begin;
        }
        if (end > readyEnd_) {
            prepare(readyEnd_, end);
            readyEnd_ = end;
        }
    }
    // Row `y`, which must be ready.
    QRgb* readyRow(int y) const { return reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_); }
    // Pixels from a row to the next.
    qsizetype pixelStride() const { return stride_ / qsizetype(sizeof(QRgb)); }
    // Whether a pixel's offset from the first one fits 32 bits.
    bool offsetsFit() const { return qint64(height) * pixelStride() <= qint64(INT32_MAX); }
    // Row `y` (inside the picture), made ready.
    QRgb* row(int y)
    {
        makeReady(y, y);
        return readyRow(y);
    }
    // Writes at the place truncated toward zero (so -0.5 lands on 0);
    // places outside are dropped.
    void put(double x, double y, QRgb colour)
    {
        if (x > -1.0 && x < width && y > -1.0 && y < height)
            row(int(y))[int(x)] = colour;
    }
    // Gives every row not reached its first state.
    void finish()
    {
        if (readyBegin_ == readyEnd_) {
            prepare(0, height);
        } else {
            prepare(0, readyBegin_);
            prepare(readyEnd_, height);
        }
        readyBegin_ = 0;
        readyEnd_ = height;
    }

private:
    // Rows `from` to `end` - 1.
    void prepare(int from, int end)
    {
        if (from >= end)
            return;
        const std::size_t rowBytes = std::size_t(width) * 4;
        static_assert(WhitePixel == 0xFFFFFFFFu);
        if (!copyPage_ && stride_ == qsizetype(rowBytes)) {
            std::memset(readyRow(from), 0xFF, rowBytes * std::size_t(end - from));
            return;
        }
        for (int y = from; y < end; ++y) {
            // "Effacer" clears the band's own rows over the whole width.
            if (!copyPage_ || (y >= eraseTop_ && y < eraseBottom_))
                std::memset(readyRow(y), 0xFF, rowBytes);
            else
                std::memcpy(readyRow(y), page_.constScanLine(y), rowBytes);
        }
    }

    uchar* const bits_;
    const qsizetype stride_;
    const QImage page_;
    const bool copyPage_;
    const int eraseTop_;
    const int eraseBottom_;
    int readyBegin_ = 0; // the ready rows: readyBegin_ to readyEnd_ - 1
    int readyEnd_ = 0;
};

// The accumulators carried from pixel to pixel and from row to row.
struct Drift {
    float dy = 0;
    float dx = 0;
};

// One step of an accumulator: added in double precision, kept in single.
inline float drifted(float value, double step) { return float(double(value) + step); }

// What every displaced row shares.
struct Displacement {
    double a; // vertical step per pixel
    double b; // horizontal step per pixel
    // The band rendering displaces only the pixels strictly between its
    // sides and copies the others in place.
    bool band;
    int bandLeft;
    int bandRight;
};

// How many values after `c` follow without stepping, at most `limit`: `a`,
// `b` and `c` are three values in a row of an accumulator.
//
// Within one binade (one sign and one exponent) the floats are the
// multiples of one unit u, and a step adds the double `step` and rounds
// twice: to the doubles of the binade (multiples of u / 2^29, so the
// rounding does not depend on the value) and to its floats (which depends
// on the value only through the parity of its multiple of u, in the case of
// a tie). So while a value and the sum of the next step keep within the
// binade, the step adds one amount for each parity. When b and c both lie
// above the binade's power of two, the sums from a and b did not leave it;
// when they add the same amount, that amount holds for either parity (an
// odd amount alternates them) or the parity never changes. A further value
// at least u inside the binade's ends has its sum inside too, since the
// amount differs from `step` by less than u. So the values after c add that
// amount while they keep at least u inside the ends.
//
// Built into the stepping, which calls it at every value: most calls end at
// the first test, and the stepping's AVX2 build takes the floors in one
// instruction each.
inline __attribute__((always_inline)) int exactRun(float a, float b, float c, int limit)
{
    constexpr std::uint32_t SignAndExponent = 0xFF800000u;
    constexpr std::uint32_t Mantissa = 0x007FFFFFu;
    const std::uint32_t bitsA = std::bit_cast<std::uint32_t>(a);
    const std::uint32_t bitsB = std::bit_cast<std::uint32_t>(b);
    const std::uint32_t bitsC = std::bit_cast<std::uint32_t>(c);
    const int biased = int((bitsC >> 23) & 0xFF);
    if (((bitsA ^ bitsC) & SignAndExponent) != 0 || ((bitsB ^ bitsC) & SignAndExponent) != 0 || biased == 0
        || biased == 0xFF || (bitsB & Mantissa) == 0 || (bitsC & Mantissa) == 0)
        return 0;
    // Differences within a binade are exact.
    const float amount = c - b;
    if (b - a != amount)
        return 0;
    // The power of two of the binade's exponent (the float's exponent field
    // moved into a double's), and the unit.
    const double power = std::bit_cast<double>(std::uint64_t(biased - 127 + 1023) << 52);
    const double unit = power / double(1 << 23);
    const double lowest = power + unit;
    const double highest = 2 * power - unit;
    // The magnitude and its change at each step.
    const double size = std::abs(double(c));
    const double change = c < 0 ? -double(amount) : double(amount);
    double most = limit;
    if (change > 0)
        most = std::floor((highest - size) / change);
    else if (change < 0)
        most = std::floor((size - lowest) / -change);
    return int(std::clamp(most, 0.0, double(limit)));
}

// Writes `count` values after `last`, each `amount` beyond the one before,
// all in the binade of `last`: the products and sums are exact. Eight at a
// time, in one wide register where the processor has them.
QZ_PIXEL_LOOP void fillRun(float last, float amount, int count, float* out)
{
    using EightFloats = float __attribute__((vector_size(32)));
    EightFloats steps = {1, 2, 3, 4, 5, 6, 7, 8};
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const EightFloats values = last + steps * amount;
        std::memcpy(out + i, &values, sizeof values);
        steps += 8;
    }
    for (; i < count; ++i)
        out[i] = last + float(i + 1) * amount;
}

} // namespace

QZ_PIXEL_LOOP float stepReliefAccumulator(float value, double step, int count, float* out)
{
    // The last two values: three in a row with the next one may start a
    // run that needs no stepping.
    float before = value;
    float last = value;
    int i = 0;
    while (i < count) {
        const float next = drifted(last, step);
        out[i++] = next;
        const int run = i >= 2 ? exactRun(before, last, next, count - i) : 0;
        if (run > 0) {
            fillRun(next, next - last, run, out + i);
            i += run;
            before = out[i - 2];
            last = out[i - 1];
        } else {
            before = last;
            last = next;
        }
    }
    return last;
}

namespace {

// The accumulators at each pixel of a row, and the range they cover; and
// what they were stepped from: the row's width and the values it started
// with and ended on.
struct RowDrift {
    std::vector<float> dy;
    std::vector<float> dx;
    float dyLow, dyHigh, dxLow, dxHigh;
    int count = -1;
    std::uint32_t startDy = 0, startDx = 0;
    float endDy = 0, endDx = 0;
};

// Steps the accumulators across the pixels of a row from column `left` to
// `right` - 1: up to the middle column, down after it. A row of odd width
// has a middle pixel of its own, the top of the tent, where they stay: every
// row takes them down as many steps as up, so they end where they started
// and carry no row's parity into the next.
//
// Most rows so start with the values the row before started with; one as
// wide as that one then steps through the same values, which it takes as
// they are.
void driftAcross(int left, int right, Drift& drift, const Displacement& d, RowDrift& row)
{
    const int count = right - left;
    const std::uint32_t startDy = std::bit_cast<std::uint32_t>(drift.dy);
    const std::uint32_t startDx = std::bit_cast<std::uint32_t>(drift.dx);
    if (count == row.count && startDy == row.startDy && startDx == row.startDx) {
        drift.dy = row.endDy;
        drift.dx = row.endDx;
        return;
    }
    row.count = count;
    row.startDy = startDy;
    row.startDx = startDx;
    const int rising = count / 2;        // pixels before the middle column
    const int middle = count % 2;        // the middle pixel of an odd row
    const int falling = count - rising - middle;
    row.dy.resize(std::size_t(count));
    row.dx.resize(std::size_t(count));
    const float dyPeak = stepReliefAccumulator(drift.dy, d.a, rising, row.dy.data());
    const float dxPeak = stepReliefAccumulator(drift.dx, d.b, rising, row.dx.data());
    if (middle != 0) {
        row.dy[std::size_t(rising)] = dyPeak;
        row.dx[std::size_t(rising)] = dxPeak;
    }
    const float dyEnd = stepReliefAccumulator(dyPeak, -d.a, falling, row.dy.data() + rising + middle);
    const float dxEnd = stepReliefAccumulator(dxPeak, -d.b, falling, row.dx.data() + rising + middle);
    // Each half moves one way only (rounding keeps the order of values),
    // so every value lies between these.
    row.dyLow = std::min({drift.dy, dyPeak, dyEnd});
    row.dyHigh = std::max({drift.dy, dyPeak, dyEnd});
    row.dxLow = std::min({drift.dx, dxPeak, dxEnd});
    row.dxHigh = std::max({drift.dx, dxPeak, dxEnd});
    row.endDy = drift.dy = dyEnd;
    row.endDx = drift.dx = dxEnd;
}

// The offsets of a row's places from the picture's first pixel, one table
// a place.
struct RowPlaces {
    std::vector<std::int32_t> offsets[MostPlaces];
};

// The offset of one place of the pixel at column `x` of row `y` whose
// accumulators are `dx` and `dy`, placed and truncated as OutputRows::put
// does, in a picture of rows of `stride` pixels.
inline std::int32_t placeOffset(int x, int y, float dx, float dy, const Place& p, std::int32_t stride)
{
    const int column = int(double(x) - double(dx) + p.dxOffset);
    const int row = int(double(y) + p.dySign * double(dy) + p.dyOffset);
    return row * stride + column;
}

#if defined(QZ_RELIEF_AVX2)
// The rows of eight places (four and four), truncated, times `strides`.
__attribute__((target("avx2"))) inline __m256i rowStarts(__m256d low, __m256d high, __m256i strides)
{
    return _mm256_mullo_epi32(_mm256_set_m128i(_mm256_cvttpd_epi32(high), _mm256_cvttpd_epi32(low)), strides);
}

// placeOffsets with AVX2, eight pixels at a time, for PlaceLists[List].
template <int List>
__attribute__((target("avx2"))) int placeOffsetsAvx2(const float* dx, const float* dy, int count, int left, int y,
                                                     std::int32_t stride, std::int32_t* const* offsets)
{
    static constexpr PlaceList places = PlaceLists[List];
    // Every place lies at least a pixel right of column 0 and below row 0,
    // so truncating it is taking its floor, and a whole pixel more or less
    // moves its floor by one. A shift below ExactShift, but zero, may lose
    // its last bits when a row is added, and so may that sum plus or minus
    // one: eight pixels with such a shift take each place alone. Others
    // take one row for each sign of the shift and one column, and each
    // place adds its own offsets to them.
    constexpr bool up = std::any_of(places.places, places.places + places.count, [](Place p) { return p.dySign < 0; });
    constexpr bool down = std::any_of(places.places, places.places + places.count, [](Place p) { return p.dySign > 0; });
    std::int32_t moves[MostPlaces] = {};
    for (int k = 0; k < places.count; ++k)
        moves[k] = places.places[k].dyOffset * stride + places.places[k].dxOffset;
    const __m256d py = _mm256_set1_pd(y);
    const __m256i strides = _mm256_set1_epi32(stride);
    const __m256 exact = _mm256_set1_ps(float(ExactShift));
    const __m256 noSign = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    __m256d xLow = _mm256_setr_pd(left, left + 1, left + 2, left + 3);
    __m256d xHigh = _mm256_setr_pd(left + 4, left + 5, left + 6, left + 7);
    const __m256d eight = _mm256_set1_pd(8);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256 dx8 = _mm256_loadu_ps(dx + i);
        const __m256 dy8 = _mm256_loadu_ps(dy + i);
        const __m256d pxLow = _mm256_sub_pd(xLow, _mm256_cvtps_pd(_mm256_castps256_ps128(dx8)));
        const __m256d pxHigh = _mm256_sub_pd(xHigh, _mm256_cvtps_pd(_mm256_extractf128_ps(dx8, 1)));
        const __m256d dyLow = _mm256_cvtps_pd(_mm256_castps256_ps128(dy8));
        const __m256d dyHigh = _mm256_cvtps_pd(_mm256_extractf128_ps(dy8, 1));
        xLow = _mm256_add_pd(xLow, eight);
        xHigh = _mm256_add_pd(xHigh, eight);
        const __m256 size = _mm256_and_ps(dy8, noSign);
        const bool nearZero = _mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(size, exact, _CMP_LT_OQ),
                                                               _mm256_cmp_ps(size, _mm256_setzero_ps(), _CMP_NEQ_OQ)))
                              != 0;
        if (!nearZero) {
            const __m256i columns =
                _mm256_set_m128i(_mm256_cvttpd_epi32(pxHigh), _mm256_cvttpd_epi32(pxLow));
            const __m256i upStarts = up ? _mm256_add_epi32(rowStarts(_mm256_sub_pd(py, dyLow), _mm256_sub_pd(py, dyHigh), strides), columns)
                                        : columns;
            const __m256i downStarts =
                down ? _mm256_add_epi32(rowStarts(_mm256_add_pd(py, dyLow), _mm256_add_pd(py, dyHigh), strides), columns) : columns;
#pragma GCC unroll 3
            for (int k = 0; k < places.count; ++k)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets[k] + i),
                                    _mm256_add_epi32(places.places[k].dySign < 0 ? upStarts : downStarts,
                                                     _mm256_set1_epi32(moves[k])));
            continue;
        }
#pragma GCC unroll 3
        for (int k = 0; k < places.count; ++k) {
            const Place& p = places.places[k];
            const __m256d dxOffset = _mm256_set1_pd(p.dxOffset);
            const __m256d dyOffset = _mm256_set1_pd(p.dyOffset);
            const __m256d sign = _mm256_set1_pd(p.dySign);
            const __m256i columns = _mm256_set_m128i(_mm256_cvttpd_epi32(_mm256_add_pd(pxHigh, dxOffset)),
                                                     _mm256_cvttpd_epi32(_mm256_add_pd(pxLow, dxOffset)));
            const __m256i starts =
                rowStarts(_mm256_add_pd(_mm256_add_pd(py, _mm256_mul_pd(sign, dyLow)), dyOffset),
                          _mm256_add_pd(_mm256_add_pd(py, _mm256_mul_pd(sign, dyHigh)), dyOffset), strides);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets[k] + i), _mm256_add_epi32(starts, columns));
        }
    }
    return i;
}
using PlaceOffsetsKernel = int (*)(const float*, const float*, int, int, int, std::int32_t, std::int32_t* const*);
template <std::size_t... List>
constexpr std::array<PlaceOffsetsKernel, sizeof...(List)> placeOffsetsKernels(std::index_sequence<List...>)
{
    return {placeOffsetsAvx2<int(List)>...};
}
// placeOffsetsAvx2 for each list of places.
constexpr auto PlaceOffsetsKernels = placeOffsetsKernels(std::make_index_sequence<std::size(PlaceLists)>());
#endif

// The offsets of the places of PlaceLists[list] of `count` pixels of row
// `y` from column `left` into `at`; every place must lie inside the picture
// and its offset fit 32 bits.
void placeOffsets(const float* dx, const float* dy, int count, int left, int y, int list, std::int32_t stride,
                  RowPlaces& at)
{
    const PlaceList& places = PlaceLists[list];
    std::int32_t* offsets[MostPlaces] = {};
    for (int k = 0; k < places.count; ++k) {
        at.offsets[k].resize(std::size_t(count));
        offsets[k] = at.offsets[k].data();
    }
    int i = 0;
#if defined(QZ_RELIEF_AVX2)
    if (hasAvx2())
        i = PlaceOffsetsKernels[std::size_t(list)](dx, dy, count, left, y, stride, offsets);
#endif
    for (; i < count; ++i)
        for (int k = 0; k < places.count; ++k)
            offsets[k][i] = placeOffset(left + i, y, dx[i], dy[i], places.places[k], stride);
}

// Writes the `count` pixels of `source` at their places, in their order.
template <int Count>
void writePlaces(const QRgb* source, int count, const RowPlaces& at, QRgb* first)
{
    const std::int32_t* const o0 = at.offsets[0].data();
    const std::int32_t* const o1 = at.offsets[1].data();
    const std::int32_t* const o2 = at.offsets[2].data();
#pragma GCC unroll 4
    for (int i = 0; i < count; ++i) {
        const QRgb colour = rgbOf(source[i]);
        first[o0[i]] = colour;
        first[o1[i]] = colour;
        if constexpr (Count == 3)
            first[o2[i]] = colour;
    }
}

// Writes the pixels of row `y` from column `left` at the places of
// PlaceLists[list], in their order, with the accumulators `drift` holds for
// them.
void displaceRow(const QRgb* source, int sourceWidth, int y, int left, const RowDrift& drift, const Displacement& d,
                 int list, OutputRows& out, RowPlaces& scratch)
{
    const PlaceList& places = PlaceLists[list];
    const int count = int(drift.dy.size());
    const int right = left + count;
    const double py = y;
    const float* const dxs = drift.dx.data();
    const float* const dys = drift.dy.data();

    // A row whose pixels all come from the page and land inside the
    // picture, which the accumulators' range tells beforehand (with a pixel
    // to spare for rounding), is written without a check per pixel.
    const double rows = std::max(std::abs(double(drift.dyLow)), std::abs(double(drift.dyHigh))) + 2;
    const bool inside = source && left >= 0 && right <= sourceWidth && right <= out.width
                        && double(left) - double(drift.dxHigh) - 2 >= 0
                        && double(right) - double(drift.dxLow) + 1 < out.width && py - rows >= 0
                        && py + rows < out.height && out.offsetsFit();
    if (!inside) {
        for (int i = 0; i < count; ++i) {
            const int x = left + i;
            const QRgb colour = source && x >= 0 && x < sourceWidth ? rgbOf(source[x]) : WhitePixel;
            if (d.band && !(d.bandLeft < x && x < d.bandRight)) {
                if (out.inside(x, y))
                    out.row(y)[x] = colour;
                continue;
            }
            const double px = double(x) - double(dxs[i]);
            for (int k = 0; k < places.count; ++k) {
                const Place& p = places.places[k];
                out.put(px + p.dxOffset, py + p.dySign * double(dys[i]) + p.dyOffset, colour);
            }
        }
        return;
    }
    out.makeReady(y - int(rows) - 1, y + int(rows) + 1);

    // Pixels `from` to `to` - 1 of the row at their places.
    const auto displace = [&](int from, int to) {
        const int n = to - from;
        if (n <= 0)
            return;
        placeOffsets(dxs + from, dys + from, n, left + from, y, list, std::int32_t(out.pixelStride()), scratch);
        if (places.count == 3)
            writePlaces<3>(source + left + from, n, scratch, out.readyRow(0));
        else
            writePlaces<2>(source + left + from, n, scratch, out.readyRow(0));
    };
    // Pixels `from` to `to` - 1 of the row in place.
    const auto keep = [&](int from, int to) {
        QRgb* const row = out.readyRow(y);
        for (int x = left + from; x < left + to; ++x)
            row[x] = rgbOf(source[x]);
    };
    if (!d.band) {
        displace(0, count);
        return;
    }
    // The band's sides and the columns outside it stay in place.
    const int firstMoved = std::clamp(d.bandLeft + 1 - left, 0, count);
    const int endMoved = std::clamp(d.bandRight - left, firstMoved, count);
    keep(0, firstMoved);
    displace(firstMoved, endMoved);
    keep(endMoved, count);
}

} // namespace

int reliefColourEntry(std::int32_t sampleCount)
{
    if (sampleCount < 0 || sampleCount > 20)
        return -1;
    if (sampleCount <= 10)
        return sampleCount;
    if (sampleCount == 11)
        return 0;
    return sampleCount - 10;
}

QZ_PIXEL_LOOP bool scanReliefOutline(const QImage& page, const ReliefScan& scan, TColor (&colours)[ReliefColourTableSize],
                       std::int32_t& sampleCount, RowBounds rowLeft, RowBounds rowRight,
                       const std::function<void()>& rowDone)
{
    OutlineColours outline(colours);

    // Rows of the page in which the left scan looked at no pixel at all:
    // where it went through the right scan's columns, the right scan has
    // nothing to find there either.
    std::vector<bool> blank(std::size_t(std::max(page.height(), 0)), false);

    const int leftEnd = std::min(scan.leftScanWidth, page.width()); // columns below it
    for (int y = scan.top - 5; y <= scan.bottom + 4; ++y) {
        const QRgb* row = rowLeft.has(y) ? pageRow(page, y) : nullptr;
        int x = row ? nextLookedRightwards(row, 5, leftEnd) : leftEnd;
        if (row && x >= leftEnd)
            blank[std::size_t(y)] = true;
        for (; x < leftEnd; x = nextLookedRightwards(row, x + 1, leftEnd)) {
            const QRgb pixel = rgbOf(row[x]);
            const int entry = reliefColourEntry(sampleCount);
            if (entry >= 0) {
                colours[entry] = fromQRgb(pixel);
                outline.store(entry, pixel);
            }
            if (sampleCount > ReliefSampleLimit)
                return false;
            if (outline.matches(pixel)) {
                ++sampleCount;
                rowLeft.values[y] = x;
                break;
            }
        }
        // The next rows are read about as far.
        if (row)
            readAhead(page, y + ReadAheadRows, 5, x + 1);
        if (rowDone)
            rowDone();
    }

    const int rightStart = std::min(scan.drawingWidth - 5, page.width() - 1);
    const bool leftScanCovers = rightStart <= leftEnd - 1;
    for (int y = scan.top; y <= scan.bottom - 1; ++y) {
        const QRgb* row = rowRight.has(y) ? pageRow(page, y) : nullptr;
        if (row && leftScanCovers && blank[std::size_t(y)])
            row = nullptr;
        int x = rightStart;
        for (; row && (x = nextLookedLeftwards(row, x, 6)) >= 6; --x) {
            if (sampleCount > ReliefSampleLimit)
                return false;
            if (outline.matches(rgbOf(row[x]))) {
                ++sampleCount;
                rowRight.values[y] = x;
                break;
            }
        }
        if (row)
            readAhead(page, y + ReadAheadRows, x, rightStart + 1);
        if (rowDone)
            rowDone();
    }
    return true;
}

void doubleReliefBand(std::int32_t& top, std::int32_t& bottom, std::int32_t& left, std::int32_t& right)
{
    top *= 2;
    bottom *= 2;
    left *= 2;
    right *= 2;
}

QZ_PIXEL_LOOP void renderRelief(const QImage& page, QImage& out, ConstRowBounds rowLeft, ConstRowBounds rowRight,
                  const ReliefRender& render, const std::function<void()>& rowDone)
{
    // A picture of the page's size that the caller holds alone is used
    // again: its memory is already the program's.
    const bool reusable = &out != &page && out.size() == page.size() && out.format() == QImage::Format_RGB32
                          && out.isDetached();
    if (!reusable)
        out = platform::newPicture(page.width(), page.height());
    if (out.isNull())
        return;
    OutputRows rows(out, page, render);

    // The vertical step: with its sign in the band rendering and in the
    // render from "Vers la Gauche", else its size.
    const bool signedStep = render.rulerBars || render.pass == ReliefPass::Leftward;
    Displacement displacement;
    displacement.a = (signedStep ? render.upDown : std::abs(render.upDown)) * 0.01;
    displacement.b = render.leftward * 0.02;
    displacement.band = render.rulerBars;
    displacement.bandLeft = render.left;
    displacement.bandRight = render.right;
    const bool copyRows = !render.rulerBars && render.zoneMarkBrush;
    const int mid = render.top + (render.bottom - render.top) / 2;

    Drift drift;
    RowDrift rowDrift;
    RowPlaces scratch;
    // Renders row `y`, and asks the cache for the pixels of row `next`, the
    // row rendered ReadAheadRows after it.
    auto renderRow = [&](int y, int next, int places) {
        if (rowDone)
            rowDone();
        if (!rowLeft.has(y) || !rowRight.has(y))
            return;
        if (rowLeft.has(next) && rowRight.has(next))
            readAhead(page, next, rowLeft.values[next], rowRight.values[next]);
        const int left = rowLeft.values[y];
        const int right = rowRight.values[y];
        const QRgb* source = pageRow(page, y);
        if (copyRows) {
            // The page's own pixels, in place; the accumulators stay.
            const int end = std::min(right, rows.width);
            if (!source || std::max(left, 0) >= end)
                return;
            QRgb* const row = rows.row(y);
            for (int x = std::max(left, 0); x < end; ++x)
                row[x] = rgbOf(source[x]);
            return;
        }
        if (right <= left)
            return;
        driftAcross(left, right, drift, displacement, rowDrift);
        displaceRow(source, page.width(), y, left, rowDrift, displacement, places, rows, scratch);
    };

    const int upper = placesFor(render, true);
    for (int y = mid + 10; y >= render.top + 1; --y)
        renderRow(y, y - ReadAheadRows, upper);
    drift.dy = 0;
    if (!render.rulerBars)
        drift.dx = 0;
    const int lower = placesFor(render, false);
    for (int y = mid - 10; y <= render.bottom - 1; ++y)
        renderRow(y, y + ReadAheadRows, lower);
    rows.finish();
}
