/*
 * Builds a palette of 1 to 256 colours for a picture and maps colours to palette indices. The
 * TIEQuantizer constructor chooses one path. Grey pictures and pictures that are not 24-bit get
 * their own palette or an even grey ramp. A 24-bit picture with at most n distinct colours gets
 * exactly those colours. Otherwise a NeuQuant network or a variance-driven box split of a 5-bit
 * histogram is trained. ColorIndex asks whichever path was built, checking them in the same order.
 * NeuQuant training calls contest for every sample; contest scans the neurons eight lanes at a
 * time and updates their frequencies and biases in place.
 */
#include "animbuilder/gif/neurquant.h"
#include "animbuilder/gif/neurquant_network.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Colour keys use only the low 24 bits, so no colour can ever equal this free-slot marker.
constexpr uint32_t kEmptyKey = 0xFFFFFFFFu;

inline uint32_t hashKey(uint32_t key, uint32_t maskBits)
{
    // Keeps the top maskBits bits of the product, giving a slot below 2^maskBits; the calls here
    // pass 10 or 16.
    return (key * 2654435761u) >> (32 - maskBits);
}

} // namespace

// ---------------------------------------------------------------------------
// The learning network and its contest.

namespace neuquant {

namespace {

// Eight neurons at once; GCC and clang turn these into SIMD instructions.
typedef int32_t Lanes __attribute__((vector_size(LearningNetwork::kLanes * sizeof(int32_t))));
// The same lanes read as unsigned, so that >> shifts in zeros rather than copies of the sign bit.
typedef uint32_t UnsignedLanes __attribute__((vector_size(LearningNetwork::kLanes * sizeof(int32_t))));
// Eight neurons' values where they lie in the network's arrays.
typedef int32_t LanesInPlace
    __attribute__((vector_size(LearningNetwork::kLanes * sizeof(int32_t)), aligned(alignof(int32_t)), may_alias));

// The helpers take and give vectors by reference, never by value: the
// contest is built for two processors (target_clones), and a function built
// for AVX may not pass a vector by value to one built without it (clang
// refuses the call).
inline LanesInPlace& lanesAt(int32_t* p) { return *reinterpret_cast<LanesInPlace*>(p); }

inline void makeAbsolute(Lanes& v)
{
    const Lanes sign = v >> 31;
    // sign is all ones for a negative lane, and (v ^ -1) + 1 negates it: -5 becomes 4 + 1 = 5;
    // non-negative lanes are left unchanged.
    v = (v ^ sign) - sign;
}

// Where `where` is all ones, `target` takes `value`; elsewhere it stays.
inline void takeWhere(Lanes& target, const Lanes& where, const Lanes& value)
{
    // Vector comparisons yield lanes that are all ones or all zeros, so this selects per lane
    // without branching.
    target = (value & where) | (target & ~where);
}

// A padding neuron's colour: its distance to any colour (at most three times
// this value) stays far above any real neuron's biased distance and below the
// largest int32.
constexpr int32_t kFarAway = 1 << 28;

// The lane of the smallest value, the lowest neuron index on ties.
inline int32_t firstSmallest(const Lanes& value, const Lanes& index)
{
    // Ties go to the lower neuron index, so the result matches a plain loop that keeps the first
    // minimum it meets.
    int32_t bestValue = value[0], bestIndex = index[0];
    for (int lane = 1; lane < LearningNetwork::kLanes; ++lane)
        if (value[lane] < bestValue || (value[lane] == bestValue && index[lane] < bestIndex)) {
            bestValue = value[lane];
            bestIndex = index[lane];
        }
    return bestIndex;
}

} // namespace

LearningNetwork::LearningNetwork(int neurons) : n(neurons)
{
    // Rounded up to a whole number of lane groups: with eight lanes, n = 100 gives 104. Padding
    // neurons keep kFarAway and a freq and bias of 0, so they never win.
    const size_t size = size_t((n + kLanes - 1) / kLanes * kLanes);
    b.assign(size, kFarAway);
    g.assign(size, kFarAway);
    r.assign(size, kFarAway);
    freq.assign(size, 0);
    bias.assign(size, 0);
    for (int i = 0; i < n; ++i) {
        // Neurons start evenly spaced on the grey diagonal of the colour << 4 scale: with n = 256,
        // neuron i starts at 16 i.
        const int v = i * 4096 / n;
        b[size_t(i)] = g[size_t(i)] = r[size_t(i)] = v;
        // Every neuron starts with an equal share of the frequency, 256 each when n = 256.
        freq[size_t(i)] = 65536 / n;
    }
}

// Each lane keeps the smallest distance it saw and the first neuron that had
// it; the lanes are compared at the end. The arithmetic is that of the plain
// loop, so the result is the same neuron.
__attribute__((target_clones("avx2", "default"))) int contest(LearningNetwork& net, int b, int g, int r,
                                                                bool unsignedBiasShift)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const Lanes vb = Lanes{} + b, vg = Lanes{} + g, vr = Lanes{} + r;
    Lanes index;
    for (int lane = 0; lane < LearningNetwork::kLanes; ++lane)
        index[lane] = lane;
    // Every lane keeps its own best; starting at kMax means the first real distance always
    // replaces it.
    Lanes bestDist = Lanes{} + kMax, bestPos = Lanes{};
    Lanes bestBiasDist = Lanes{} + kMax, bestBiasPos = Lanes{};
    for (int i = 0; i < net.padded(); i += LearningNetwork::kLanes) {
        Lanes db = lanesAt(&net.b[size_t(i)]) - vb, dg = lanesAt(&net.g[size_t(i)]) - vg,
              dr = lanesAt(&net.r[size_t(i)]) - vr;
        makeAbsolute(db);
        makeAbsolute(dg);
        makeAbsolute(dr);
        const Lanes dist = db + dg + dr;
        Lanes bias = lanesAt(&net.bias[size_t(i)]);
        // The unsigned variant fills with zeros, which turns a negative bias into a large positive
        // value.
        const Lanes shifted = unsignedBiasShift ? Lanes(UnsignedLanes(bias) >> 12) : bias >> 12;
        // A positive bias lowers the distance, which favours neurons that seldom win the
        // plain-distance contest.
        const Lanes biasDist = dist - shifted;
        // The strict < keeps the earlier neuron within a lane on ties.
        const Lanes closer = dist < bestDist;
        takeWhere(bestDist, closer, dist);
        takeWhere(bestPos, closer, index);
        const Lanes biasCloser = biasDist < bestBiasDist;
        takeWhere(bestBiasDist, biasCloser, biasDist);
        takeWhere(bestBiasPos, biasCloser, index);
        Lanes freq = lanesAt(&net.freq[size_t(i)]);
        // Every neuron's frequency decays by a 1024th, and its bias grows by that amount times
        // 1024. For example, freq 2048 gives betafreq 2, so freq becomes 2046 and bias rises by
        // 2048.
        const Lanes betafreq = freq >> 10;
        freq -= betafreq;
        bias += betafreq << 10;
        lanesAt(&net.freq[size_t(i)]) = freq;
        lanesAt(&net.bias[size_t(i)]) = bias;
        index += LearningNetwork::kLanes;
    }
    // The closest neuron by plain distance gains frequency and loses bias, so it is less likely to
    // win the biased contest later. The neuron returned is the winner of the biased contest, which
    // can be a different neuron.
    const int32_t best = firstSmallest(bestDist, bestPos);
    net.freq[size_t(best)] += 64;
    net.bias[size_t(best)] -= 65536;
    return firstSmallest(bestBiasDist, bestBiasPos);
}

} // namespace neuquant

// ---------------------------------------------------------------------------
// NeuQuant (Dekker, 1994), with the program's sampling and learning settings.

struct TIEQuantizer::NeuQuant {
    // A trained neuron's unbiased colour in 0 to 255, with the palette slot it had before the sort
    // by green.
    struct Neuron {
        int b, g, r, index;
    };
    int n = 0;
    std::vector<Neuron> net;
    // For each green value, the position in the green-sorted neurons where search begins.
    std::array<int, 256> greyIndex{};
    // Search results by colour: direct-mapped cache, key | 1 << 24 marks a used slot.
    mutable std::vector<uint32_t> cacheKeys;
    mutable std::vector<int16_t> cacheIndices;

    static void move(int32_t& c, int target, int64_t amount, int64_t scale)
    {
        // Moves c toward target by amount/scale of the gap, using a 64-bit product. For example, c
        // = 1000, target = 2000, amount 512 and scale 1024 give 1500.
        c -= int32_t(int64_t(c - target) * amount / scale);
    }

    void learn(const GifPicture& pic, int samplefac, bool unsignedBiasShift, neuquant::LearningNetwork& network)
    {
        const int64_t pixels = int64_t(pic.width) * pic.height;
        // samplefac 1 gives 30, and samplefac 10 gives 33; a larger value makes alpha shrink more
        // slowly.
        const int alphadec = 30 + (samplefac - 1) / 3;
        // This amounts to pixels / samplefac. For example, 10000 pixels at samplefac 4 give 2500
        // samples and a delta of 25, so alpha and radius shrink 100 times.
        const int64_t samples = (pixels * 3) / (3 * samplefac);
        int64_t delta = std::max<int64_t>(1, samples / 100);
        int alpha = 1024;
        // The radius is n / 8 in units of 64: n = 256 gives 2048, so rad is 32. rad becomes 0 once
        // radius falls below 128, and then only the winner moves.
        int radius = (n / 8) * 64;
        int rad = radius >= 128 ? radius / 64 : 0;
        // Sized to at least one element, so the vector is never empty when rad is 0.
        std::vector<int> strength(size_t(std::max(rad, 1)));
        auto setStrengths = [&] {
            for (int k = 0; k < rad; ++k)
                strength[size_t(k)] = int(int64_t(alpha) * (((int64_t(rad) * rad - int64_t(k) * k) * 256) / (int64_t(rad) * rad)));
        };
        setStrengths();
        int64_t step;
        const int64_t bytes = pixels * 3;
        // Samples step through the pixels by a fixed stride, the first of these candidates that
        // does not divide pixels * 3.
        if (bytes % 499 != 0)
            step = 499;
        else if (bytes % 491 != 0)
            step = 491;
        else if (bytes % 487 != 0)
            step = 487;
        else
            step = 503;

        int32_t* nb = network.b.data();
        int32_t* ng = network.g.data();
        int32_t* nr = network.r.data();
        auto moveNeuron = [&](int i, int b, int g, int r, int64_t amount, int64_t scale) {
            move(nb[i], b, amount, scale);
            move(ng[i], g, amount, scale);
            move(nr[i], r, amount, scale);
        };
        int64_t pos = 0;
        for (int64_t i = 0; i < samples;) {
            // pos is a pixel index; three bytes are read for each pixel, so pic must be the 24-bit
            // picture the constructor checked.
            const int y = int(pos / pic.width), x = int(pos % pic.width);
            const uint8_t* px = pic.scanLine(y) + 3 * x;
            // Shifting by 4 puts the channels onto the network's 0 to 4080 scale.
            const int b = px[0] << 4, g = px[1] << 4, r = px[2] << 4;
            const int j = neuquant::contest(network, b, g, r, unsignedBiasShift);
            moveNeuron(j, b, g, r, alpha, 1024);
            // Neighbours are taken by neuron index j ± k, not by colour; the loop ends early once
            // both sides leave the network.
            for (int k = 1; k < rad; ++k) {
                const int64_t a = strength[size_t(k)];
                if (j - k >= 0)
                    moveNeuron(j - k, b, g, r, a, 262144);
                if (j + k < n)
                    moveNeuron(j + k, b, g, r, a, 262144);
                if (j - k < 0 && j + k >= n)
                    break;
            }
            pos += step;
            // A loop rather than a single subtraction, because the stride can exceed a small
            // picture: with 100 pixels, pos 499 wraps down to 99.
            while (pos >= pixels)
                pos -= pixels;
            ++i;
            // After every delta samples, alpha loses 1/alphadec of its value and radius loses a
            // thirtieth, and the strengths are recomputed for the new values.
            if (i % delta == 0) {
                alpha -= alpha / alphadec;
                radius -= radius / 30;
                rad = radius >= 128 ? radius / 64 : 0;
                setStrengths();
            }
        }
    }

    void build(const GifPicture& pic, int colours, std::vector<GifColor>& palette, const GifQuantizerOptions& options)
    {
        n = colours;
        neuquant::LearningNetwork network(n);
        const int64_t pixels = int64_t(pic.width) * pic.height;
        int samplefac;
        // Below 2000 pixels every pixel is sampled. Above that, samplefac grows linearly: 150000
        // pixels give 13 + 2 = 15, with a cap of 30.
        if (options.quality < 0) {
            if (pixels < 2000)
                samplefac = 1;
            else
                samplefac = std::clamp(int(std::lround(double(pixels - 2000) * 13.0 / 148000.0 + 2.0)), 1, 30);
        } else {
            // Quality 100 gives 1, which samples every pixel; quality 50 gives 15, and quality 0
            // gives 30.
            samplefac = int((100 - std::clamp(options.quality, 0, 100)) / 100.0 * 29) + 1;
        }
        // An empty picture skips training, which leaves the initial grey ramp in the network.
        if (pixels > 0)
            learn(pic, samplefac, options.unsignedBiasShift, network);

        // Unbias and remember each neuron's place before sorting.
        auto unbias = [](int c) { return std::clamp((c + 8) >> 4, 0, 255); };
        net.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            Neuron& p = net[size_t(i)];
            // The original index is stored so that search can still return the palette slot after
            // sorting.
            p = {unbias(network.b[size_t(i)]), unbias(network.g[size_t(i)]), unbias(network.r[size_t(i)]), i};
            palette[size_t(i)].b = uint8_t(p.b);
            palette[size_t(i)].g = uint8_t(p.g);
            palette[size_t(i)].r = uint8_t(p.r);
        }
        // Sort by green (selection sort, first on ties) and index the green values.
        int previous = 0, start = 0;
        for (int i = 0; i < n; ++i) {
            int smallpos = i, smallval = net[size_t(i)].g;
            for (int j = i + 1; j < n; ++j)
                if (net[size_t(j)].g < smallval) {
                    smallpos = j;
                    smallval = net[size_t(j)].g;
                }
            if (smallpos != i)
                std::swap(net[size_t(i)], net[size_t(smallpos)]);
            // When green changes, the previous value's entry becomes the midpoint of its run, and
            // greens skipped over point at i. For sorted greens 10, 10, 20: greyIndex[10] = 1,
            // entries 11 to 19 are 2, and greyIndex[20] = 2.
            if (smallval != previous) {
                greyIndex[size_t(previous)] = (start + i) >> 1;
                for (int j = previous + 1; j < smallval; ++j)
                    greyIndex[size_t(j)] = i;
                previous = smallval;
                start = i;
            }
        }
        greyIndex[size_t(previous)] = (start + n - 1) >> 1;
        for (int j = previous + 1; j < 256; ++j)
            greyIndex[size_t(j)] = n - 1;
        // Zero never matches a used key, because every used key has bit 24 set, so this empties
        // the cache.
        cacheKeys.assign(size_t(1) << 16, 0);
        cacheIndices.assign(size_t(1) << 16, 0);
    }

    int search(int b, int g, int r) const
    {
        // Any Manhattan distance between byte colours is at most 765, below the starting 1000, so
        // the first neuron considered is always accepted.
        int bestd = 1000, best = -1;
        // The search runs upward from i and downward from j = i - 1, one step in each direction
        // per round.
        int i = greyIndex[size_t(g)], j = i - 1;
        // Looks at one neuron; false once its green distance in the search
        // direction alone is too far, which ends that direction.
        auto consider = [&](const Neuron& p, int greenAhead) {
            // Neurons are sorted by green, so those further in this direction are at least this
            // far apart in green alone.
            if (greenAhead >= bestd)
                return false;
            // Red is added only while the partial sum is still below the best, which skips work
            // for neurons already too far.
            int dist = std::abs(greenAhead) + std::abs(p.b - b);
            if (dist < bestd) {
                dist += std::abs(p.r - r);
                if (dist < bestd) {
                    bestd = dist;
                    best = p.index;
                }
            }
            return true;
        };
        while (i < n || j >= 0) {
            if (i < n)
                i = consider(net[size_t(i)], net[size_t(i)].g - g) ? i + 1 : n;
            if (j >= 0)
                j = consider(net[size_t(j)], g - net[size_t(j)].g) ? j - 1 : -1;
        }
        return best;
    }

    int index(GifColor c) const
    {
        const uint32_t key = c.key() | 1u << 24;
        // The cache is direct-mapped: a miss overwrites whatever colour held the slot, and a hit
        // needs the full key to match.
        const size_t slot = hashKey(key, 16);
        if (cacheKeys[slot] == key)
            return cacheIndices[slot];
        const int result = search(c.b, c.g, c.r);
        cacheKeys[slot] = key;
        cacheIndices[slot] = int16_t(result);
        return result;
    }
};

// ---------------------------------------------------------------------------
// Variance-driven box split of a 5-bit-per-channel histogram.

struct TIEQuantizer::BoxSplit {
    // Channels in the order red, green, blue; cell = red * 1024 + green * 32 + blue.
    struct Box {
        // The sum of squared deviations over all three channels, divided by the picture's pixel
        // count.
        double score = 0;
        std::array<double, 3> mean{};
        int64_t count = 0;
        std::array<std::array<int64_t, 32>, 3> hist{};
        // hi is exclusive, so the first box spans all 32 levels of each channel.
        std::array<int, 3> lo{0, 0, 0}, hi{32, 32, 32};
    };
    // Pixel counts for each 5-bit cell: 32 × 32 × 32 = 32768 cells.
    std::vector<int64_t> cells = std::vector<int64_t>(32768, 0);
    // The palette index for each cell, filled once the boxes are final.
    std::vector<uint8_t> map = std::vector<uint8_t>(32768, 0);
    std::vector<Box> boxes;
    double pixelCount = 1;

    static int cell(int r, int g, int b) { return r * 1024 + g * 32 + b; }

    void stats(Box& box) const
    {
        double score = 0;
        for (int ch = 0; ch < 3; ++ch) {
            double sum = 0, sum2 = 0;
            for (int j = box.lo[size_t(ch)]; j < box.hi[size_t(ch)]; ++j) {
                sum += double(j) * double(box.hist[size_t(ch)][size_t(j)]);
                sum2 += double(j) * double(j) * double(box.hist[size_t(ch)][size_t(j)]);
            }
            const double mean = box.count ? sum / double(box.count) : 0;
            box.mean[size_t(ch)] = mean;
            // sum2 - mean² · count is the sum of squared deviations: one pixel at level 0 and one
            // at level 2 give 4 - 1 · 2 = 2.
            score += sum2 - mean * mean * double(box.count);
        }
        box.score = score / pixelCount;
    }

    // Rebuilds a box's channel histograms from the cells inside its bounds,
    // shrinks its bounds to the non-empty values and computes its statistics.
    void fill(Box& box) const
    {
        for (auto& h : box.hist)
            h.fill(0);
        box.count = 0;
        for (int r = box.lo[0]; r < box.hi[0]; ++r)
            for (int g = box.lo[1]; g < box.hi[1]; ++g)
                for (int b = box.lo[2]; b < box.hi[2]; ++b) {
                    const int64_t v = cells[size_t(cell(r, g, b))];
                    if (!v)
                        continue;
                    box.hist[0][size_t(r)] += v;
                    box.hist[1][size_t(g)] += v;
                    box.hist[2][size_t(b)] += v;
                    box.count += v;
                }
        for (int ch = 0; ch < 3; ++ch) {
            int lo = box.lo[size_t(ch)], hi = box.hi[size_t(ch)];
            // The bounds shrink to the levels that actually hold pixels, so an empty box ends with
            // lo == hi.
            while (lo < hi && !box.hist[size_t(ch)][size_t(lo)])
                ++lo;
            while (hi > lo && !box.hist[size_t(ch)][size_t(hi - 1)])
                --hi;
            box.lo[size_t(ch)] = lo;
            box.hi[size_t(ch)] = hi;
        }
        stats(box);
    }

    bool split(const Box& box, int ch, Box& lower, Box& upper) const
    {
        const int lo = box.lo[size_t(ch)], hi = box.hi[size_t(ch)];
        if (hi <= lo + 1)
            return false;
        const auto& h = box.hist[size_t(ch)];
        const double m = box.mean[size_t(ch)];
        const int64_t total = box.count;
        // Cuts are tried between the midpoint of lo and the mean and the midpoint of the mean and
        // hi: lo 0, hi 32 and mean 10 give levels 5 to 21.
        const int s = std::max(lo, int(std::nearbyint((lo + m) / 2)));
        const int e = std::min(hi - 1, int(std::nearbyint((m + hi) / 2)));
        int64_t c = 0;
        for (int j = lo; j < s; ++j)
            c += h[size_t(j)];
        double q = 0, best = -1;
        int cut = -1;
        int64_t cutCount = 0;
        for (int t = s; t <= e; ++t) {
            c += h[size_t(t)];
            // Stops once every pixel lies at or below t, which also keeps total - c from reaching
            // 0 in the criterion.
            if (c == total)
                break;
            // q sums level times share only from s upward; the cut that maximises the criterion is
            // kept.
            q += double(h[size_t(t)]) * t / double(total);
            const double criterion = double(c) / double(total - c) * (m - q) * (m - q);
            if (criterion > best) {
                best = criterion;
                cut = t;
                cutCount = c;
            }
        }
        if (cut < 0 || cutCount == 0 || cutCount == total)
            return false;
        lower = box;
        upper = box;
        // The cut level goes to the lower box and the upper box starts just after it; fill then
        // shrinks and rescores both.
        lower.hi[size_t(ch)] = cut + 1;
        upper.lo[size_t(ch)] = cut + 1;
        fill(lower);
        fill(upper);
        return lower.count > 0 && upper.count > 0;
    }

    void build(const GifPicture& pic, int n, std::vector<GifColor>& palette)
    {
        // Kept at least 1, so stats never divides by 0 on an empty picture.
        pixelCount = std::max(1.0, double(pic.width) * pic.height);
        for (int y = 0; y < pic.height; ++y) {
            const uint8_t* px = pic.scanLine(y);
            for (int x = 0; x < pic.width; ++x, px += 3)
                ++cells[size_t(cell(px[2] >> 3, px[1] >> 3, px[0] >> 3))];
        }
        Box first;
        fill(first);
        boxes.push_back(first);
        while (int(boxes.size()) < n) {
            int pick = -1;
            // Picks the box with the highest positive score; if no score is positive, no split
            // remains and the loop ends.
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].score > 0 && (pick < 0 || boxes[i].score > boxes[size_t(pick)].score))
                    pick = int(i);
            if (pick < 0)
                break;
            // A split is accepted only if its two scores sum below this starting bound.
            double bestSum = 17523.6;
            Box bestLower, bestUpper, lower, upper;
            bool found = false;
            for (int ch = 0; ch < 3; ++ch) {
                if (!split(boxes[size_t(pick)], ch, lower, upper))
                    continue;
                const double sum = lower.score + upper.score;
                if (sum < bestSum) {
                    bestSum = sum;
                    bestLower = lower;
                    bestUpper = upper;
                    found = true;
                }
            }
            if (!found) {
                // A score of 0 removes the box from every later pick, which guarantees the loop
                // progresses.
                boxes[size_t(pick)].score = 0;
                continue;
            }
            // The lower half replaces the picked box in place and the upper half is appended, so
            // no other box changes its index.
            boxes[size_t(pick)] = bestLower;
            boxes.push_back(bestUpper);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& box = boxes[i];
            // The mean is on the 0 to 31 scale and is multiplied by 8: a mean of 15.6 rounds to 16
            // and gives 128.
            auto level = [&](int ch) { return uint8_t(std::clamp(int(std::nearbyint(box.mean[size_t(ch)])) * 8, 0, 255)); };
            palette[i].r = level(0);
            palette[i].g = level(1);
            palette[i].b = level(2);
            // Box bounds never overlap after a split; cells outside every box keep index 0.
            for (int r = box.lo[0]; r < box.hi[0]; ++r)
                for (int g = box.lo[1]; g < box.hi[1]; ++g)
                    for (int b = box.lo[2]; b < box.hi[2]; ++b)
                        map[size_t(cell(r, g, b))] = uint8_t(i);
        }
    }

    // Colours are looked up by their 5-bit cell, the same reduction used for the histogram.
    int index(GifColor c) const { return map[size_t(cell(c.r >> 3, c.g >> 3, c.b >> 3))]; }
};

// ---------------------------------------------------------------------------

TIEQuantizer::TIEQuantizer(const GifPicture& picture, int n, std::vector<GifColor>& palette,
                           const GifQuantizerOptions& options)
    : picture_(picture), n_(std::clamp(n, 1, 256)), colourCount_(n_)
{
    // n was clamped to between 1 and 256, and every slot starts black.
    palette.assign(size_t(n_), GifColor());
    const bool rgb = picture.format == GifPixelFormat::Rgb24;

    if (picture.format == GifPixelFormat::Palette8) {
        // A Palette8 picture counts as grey when every entry of its palette is grey.
        grey_ = std::all_of(picture.palette.begin(), picture.palette.end(), [](GifColor c) { return c.isGrey(); });
    } else if (rgb) {
        grey_ = true;
        for (int y = 0; y < picture.height && grey_; ++y) {
            const uint8_t* px = picture.scanLine(y);
            for (int x = 0; x < picture.width; ++x, px += 3)
                if (px[0] != px[1] || px[1] != px[2]) {
                    grey_ = false;
                    break;
                }
        }
    } else {
        // Bit1 counts as grey; None is not grey, but because it is not rgb it also takes the
        // branch below.
        grey_ = picture.format == GifPixelFormat::Bit1;
    }

    // Grey pictures and pictures that are not 24-bit need no training: they keep their own palette
    // or get an even ramp.
    if (grey_ || !rgb) {
        if (picture.format == GifPixelFormat::Palette8) {
            // At most n_ entries are copied; any slots left over stay black.
            const size_t count = std::min(picture.palette.size(), size_t(n_));
            std::copy_n(picture.palette.begin(), count, palette.begin());
        } else {
            for (int i = 0; i < n_; ++i) {
                // The ramp steps by 256 / n: n = 4 gives 0, 64, 128 and 192, which matches the
                // grey lookup r * n / 256 in ColorIndex.
                const auto v = uint8_t(std::clamp(int(256.0 / n_ * i), 0, 255));
                palette[size_t(i)] = GifColor(v, v, v);
            }
        }
        return;
    }

    // With at most n distinct colours, the picture's exact colours become the palette and no
    // training runs.
    collectExactColours();
    if (exact_) {
        for (size_t slot = 0; slot < exactKeys_.size(); ++slot)
            if (exactKeys_[slot] != kEmptyKey) {
                const uint32_t k = exactKeys_[slot];
                // Keys are laid out red << 16 | green << 8 | blue, so the shifts recover the three
                // channels.
                palette[size_t(exactIndices_[slot])] = GifColor(uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k));
            }
        return;
    }

    // Any method other than 0 or 1 means automatic: box split below 128 colours and NeuQuant from
    // 128.
    method_ = options.method == 0 || options.method == 1 ? options.method : (n_ < 128 ? 1 : 0);
    if (method_ == 0) {
        neuquant_ = std::make_unique<NeuQuant>();
        neuquant_->build(picture, n_, palette, options);
    } else {
        boxsplit_ = std::make_unique<BoxSplit>();
        boxsplit_->build(picture, n_, palette);
    }
}

TIEQuantizer::~TIEQuantizer() = default;

// Distinct colours in the order first met, row by row; stops once more than n are met.
void TIEQuantizer::collectExactColours()
{
    constexpr uint32_t bits = 10; // 1024 slots for at most 257 colours
    exactKeys_.assign(size_t(1) << bits, kEmptyKey);
    exactIndices_.assign(size_t(1) << bits, 0);
    int count = 0;
    // A run of equal pixels is hashed only once.
    uint32_t last = kEmptyKey;
    for (int y = 0; y < picture_.height; ++y) {
        const uint8_t* px = picture_.scanLine(y);
        for (int x = 0; x < picture_.width; ++x, px += 3) {
            const uint32_t key = uint32_t(px[2]) << 16 | uint32_t(px[1]) << 8 | px[0];
            if (key == last)
                continue;
            last = key;
            size_t slot = hashKey(key, bits);
            // Linear probing that wraps at the end of the table; with at most n_ ≤ 256 keys in
            // 1024 slots, a free slot is always found.
            while (exactKeys_[slot] != kEmptyKey && exactKeys_[slot] != key)
                slot = (slot + 1) & ((size_t(1) << bits) - 1);
            if (exactKeys_[slot] == key)
                continue;
            // Meeting an (n_ + 1)th distinct colour clears the tables and returns with exact_
            // still false.
            if (count == n_) {
                exactKeys_.clear();
                exactIndices_.clear();
                return;
            }
            exactKeys_[slot] = key;
            exactIndices_[slot] = int16_t(count++);
        }
    }
    exact_ = true;
    // colourCount_ becomes the number of distinct colours, which can be fewer than n_.
    colourCount_ = count;
}

int TIEQuantizer::exactIndex(uint32_t key) const
{
    // Probes from the key's hash slot until it finds the key or a free slot; a colour not in the
    // picture gives -1.
    const size_t mask = exactKeys_.size() - 1;
    for (size_t slot = hashKey(key, 10);; slot = (slot + 1) & mask) {
        if (exactKeys_[slot] == key)
            return exactIndices_[slot];
        if (exactKeys_[slot] == kEmptyKey)
            return -1;
    }
}

int TIEQuantizer::ColorIndex(GifColor colour) const
{
    if (exact_)
        return exactIndex(colour.key());
    // The ramp lookup reads only red: with n_ = 16, r = 200 gives 12.
    if (grey_)
        return colour.r * n_ / 256;
    if (neuquant_)
        return neuquant_->index(colour);
    if (boxsplit_)
        return boxsplit_->index(colour);
    // Returns the position of the first equal palette entry, or the palette's size when no entry
    // matches.
    if (picture_.format == GifPixelFormat::Palette8) {
        const auto it = std::find(picture_.palette.begin(), picture_.palette.end(), colour);
        return int(it - picture_.palette.begin());
    }
    // Reached only when none of the branches above applies.
    return 0;
}
