// The GIF optimiser: each frame after the first cut down to the rectangle
// where it differs from the picture shown before it, and inside it the pixels
// that did not change made transparent where that codes shorter.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

using namespace gifinternal;

namespace {

struct ChangeRect {
    int minX = 1000000, minY = 1000000, maxX = 0, maxY = 0;
    bool cut() const { return minX != 1000000 && minY != 1000000 && maxX != 0 && maxY != 0; }
    void widen(int x0, int x1, int y0, int y1)
    {
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y1);
    }
};

inline bool opaqueAt(const GifPicture& p, size_t i) { return p.mask.empty() || p.mask[i] == 255; }

// Where C differs from P: a pixel differs when its colour does or when C
// shows it where P showed nothing, and C's area beyond P differs whole. The
// sentinels when C turns an opaque pixel of P transparent.
ChangeRect changeRect(const GifPicture& p, const GifPicture& c)
{
    ChangeRect r;
    const int h = std::min(p.height, c.height), w = std::min(p.width, c.width);
    for (int y = 0; y < h; ++y) {
        const uint8_t* a = p.scanLine(y);
        const uint8_t* b = c.scanLine(y);
        const uint8_t* cm = c.mask.empty() ? nullptr : c.mask.data() + size_t(y) * c.width;
        const uint8_t* pm = p.mask.empty() ? nullptr : p.mask.data() + size_t(y) * p.width;
        if (cm)
            for (int x = 0; x < w; ++x)
                if (cm[x] == 0 && (!pm || pm[x] == 255))
                    return ChangeRect();
        if (!pm && std::memcmp(a, b, size_t(w) * 3) == 0)
            continue;
        auto differs = [&](int x) {
            return std::memcmp(a + 3 * x, b + 3 * x, 3) != 0 || (pm && pm[x] == 0 && (!cm || cm[x] != 0));
        };
        int first = 0;
        while (first < w && !differs(first))
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        while (!differs(last))
            --last;
        r.widen(first, last, y, y);
    }
    if (c.width > p.width)
        r.widen(p.width, c.width - 1, 0, c.height - 1);
    if (c.height > p.height)
        r.widen(0, c.width - 1, p.height, c.height - 1);
    return r;
}

// Open-addressed table of the colours of one frame, in the order first met.
class ColourTable {
public:
    explicit ColourTable(int capacity) : capacity_(capacity), keys_(1024, kEmpty), indices_(1024, 0) {}

    // The colour's index, entering it while there is room; -1 when it is
    // missing and the table is full.
    int indexOf(uint32_t key)
    {
        size_t slot = (key * 2654435761u) >> 22;
        while (keys_[slot] != kEmpty && keys_[slot] != key)
            slot = (slot + 1) & 1023;
        if (keys_[slot] == key)
            return indices_[slot];
        if (int(colours_.size()) == capacity_)
            return -1;
        keys_[slot] = key;
        indices_[slot] = int16_t(colours_.size());
        colours_.push_back(GifColor(uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)));
        return indices_[slot];
    }
    const std::vector<GifColor>& colours() const { return colours_; }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    int capacity_;
    std::vector<uint32_t> keys_;
    std::vector<int16_t> indices_;
    std::vector<GifColor> colours_;
};

inline uint32_t keyAt(const uint8_t* px) { return uint32_t(px[2]) << 16 | uint32_t(px[1]) << 8 | px[0]; }

// Runs of unchanged pixels shorter than this, between changed pixels of
// their row, keep their own colours: the run of colours goes on rather than
// being broken by a few transparent pixels.
constexpr int kShortGap = 9;

// A frame to code: the picture shown at it and, when it is cut, the picture
// shown before it (kept on screen: the frame before has disposal 1) and the rectangle.
struct FrameJob {
    std::shared_ptr<const GifPicture> shown, before;
    int x = 0, y = 0, width = 0, height = 0;
    GifFrameParams params;
    bool first = false;
};

// Work buffers of a frame being coded, used again by a later frame: pages
// freshly taken from the system cost more than the work done on them.
struct Scratch {
    std::vector<uint8_t> kind;
    IndexedFrame frame;
};

// The buffers of the frames being coded on several threads.
class ScratchPool {
public:
    std::unique_ptr<Scratch> take()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (free_.empty())
            return std::make_unique<Scratch>();
        std::unique_ptr<Scratch> s = std::move(free_.back());
        free_.pop_back();
        return s;
    }
    void give(std::unique_ptr<Scratch> s)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(std::move(s));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Scratch>> free_;
};

// Codes a cut frame with a table of its own colours and a transparent index:
// into transparent with the unchanged pixels transparent (short gaps aside),
// and into ownColours, when the table holds every colour of the rectangle,
// with every pixel its own colour. False, with nothing coded, when the
// changed pixels hold more colours than the table keeps beside the
// transparent index.
bool codeWithOwnTable(const FrameJob& job, Scratch& scratch, CodedFrame& transparent, CodedFrame& ownColours)
{
    const GifPicture& shown = *job.shown;
    const GifPicture& before = *job.before;
    if (shown.format != GifPixelFormat::Rgb24 || before.format != GifPixelFormat::Rgb24)
        return false;
    enum : uint8_t { kChanged, kUnchanged, kClear };
    const int w = job.width, h = job.height;
    const size_t pixels = size_t(w) * size_t(h);
    std::vector<uint8_t>& kind = scratch.kind;
    kind.resize(pixels);
    IndexedFrame& m = scratch.frame;
    m.width = w;
    m.height = h;
    m.indices.assign(pixels, 0);
    auto pixelAt = [&](int x, int y) { return shown.scanLine(job.y + y) + 3 * (job.x + x); };
    // The changed pixels first: they must keep their colours.
    ColourTable table(255);
    for (int y = 0; y < h; ++y) {
        const int sy = job.y + y;
        const uint8_t* px = pixelAt(0, y);
        const uint8_t* was = sy < before.height ? before.scanLine(sy) : nullptr;
        for (int x = 0; x < w; ++x, px += 3) {
            const int sx = job.x + x;
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (!opaqueAt(shown, size_t(sy) * size_t(shown.width) + size_t(sx))) {
                kind[i] = kClear;
            } else if (was && sx < before.width && opaqueAt(before, size_t(sy) * size_t(before.width) + size_t(sx))
                       && std::memcmp(px, was + 3 * sx, 3) == 0) {
                kind[i] = kUnchanged;
            } else {
                const int index = table.indexOf(keyAt(px));
                if (index < 0)
                    return false;
                kind[i] = kChanged;
                m.indices[i] = uint8_t(index);
            }
        }
    }
    // Short gaps keep their colours while the table has room for them.
    for (int y = 0; y < h; ++y) {
        uint8_t* rowKind = kind.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w;) {
            if (rowKind[x] != kUnchanged) {
                ++x;
                continue;
            }
            int end = x;
            while (end < w && rowKind[end] == kUnchanged)
                ++end;
            if (end - x < kShortGap && x > 0 && end < w && rowKind[x - 1] == kChanged && rowKind[end] == kChanged)
                for (int k = x; k < end; ++k) {
                    const int index = table.indexOf(keyAt(pixelAt(k, y)));
                    if (index >= 0) {
                        rowKind[k] = kChanged;
                        m.indices[size_t(y) * size_t(w) + size_t(k)] = uint8_t(index);
                    }
                }
            x = end;
        }
    }
    // The table holds the colours, then the transparent index when a pixel takes it.
    auto code = [&](int colours, bool transparency, CodedFrame& into) {
        m.masked = transparency;
        m.transparentIndex = m.n = transparency ? colours : 0;
        m.bits = 1;
        while ((1 << m.bits) < colours + int(transparency))
            ++m.bits;
        m.table.assign(size_t(1) << m.bits, GifColor());
        std::copy_n(table.colours().begin(), colours, m.table.begin());
        GifFrameParams params = job.params;
        params.GifTransparent = transparency ? 1 : 0;
        if (transparency)
            m.table[size_t(colours)] = params.GifTransparentColor;
        appendFrameBlocks(into.bytes, params, m);
    };
    // Every pixel its own colour: the frame as it would be without transparency.
    const int transparentColours = int(table.colours().size());
    bool whole = true, clear = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (kind[i] == kUnchanged) {
                const int index = table.indexOf(keyAt(pixelAt(x, y)));
                whole = whole && index >= 0;
                m.indices[i] = uint8_t(std::max(0, index));
            }
            clear = clear || kind[i] == kClear;
        }
    if (whole) {
        const int colours = int(table.colours().size());
        for (size_t i = 0; i < pixels; ++i)
            if (kind[i] == kClear)
                m.indices[i] = uint8_t(colours);
        code(colours, clear, ownColours);
    }
    bool transparency = false;
    for (size_t i = 0; i < pixels; ++i)
        if (kind[i] != kChanged) {
            m.indices[i] = uint8_t(transparentColours);
            transparency = true;
        }
    code(transparentColours, transparency, transparent);
    return true;
}

// A frame of the optimised file: a whole frame as the writer codes it; a cut
// frame coded with transparency or without it, whichever is shorter.
CodedFrame codeOptimisedFrame(const FrameJob& job, Scratch& scratch, const GifQuantizerOptions& options)
{
    GifFrameParams params = job.params;
    if (!job.before)
        return codeFrame(*job.shown, params, job.first, options);
    CodedFrame transparent, ownColours;
    if (codeWithOwnTable(job, scratch, transparent, ownColours) && !ownColours.bytes.isEmpty())
        return transparent.bytes.size() < ownColours.bytes.size() ? transparent : ownColours;
    GifPicture cut = job.shown->copyRect(job.x, job.y, job.width, job.height);
    cut.dropOpaqueMask();
    CodedFrame plain = codeFrame(cut, params, false, options);
    return transparent.bytes.isEmpty() || plain.bytes.size() <= transparent.bytes.size() ? plain : transparent;
}

// Pictures of the frames being coded: one is used again once no job holds it.
class PicturePool {
public:
    std::shared_ptr<GifPicture> get()
    {
        for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
            if (it->use_count() == 1) {
                std::shared_ptr<GifPicture> free = std::move(*it);
                pictures_.erase(it);
                pictures_.push_back(free);
                return free;
            }
        pictures_.push_back(std::make_shared<GifPicture>());
        return pictures_.back();
    }

private:
    std::vector<std::shared_ptr<GifPicture>> pictures_;
};

} // namespace

bool GifOptimize(const QByteArray& source, QByteArray& optimised, GifResult* result, const GifOptions& options)
{
    const uint8_t* data = bytesOf(source);
    const size_t size = size_t(source.size());
    // The optimiser holds a few frames at a time, whatever their count, so
    // its work may grow with the frames of its source (GifOptimiserWorkBudget).
    WorkBudget budget(GifOptimiserWorkBudget(int64_t(size)), GifMemoryBudget(int64_t(size)), result);
    const ParsedGif gif = parse(data, size);
    if (!gif.ok)
        return fail(result, gif.failure);
    if (gif.cutShort)
        return fail(result, GifErrorKind::CutShort);
    const int count = int(gif.images.size());
    if (count == 0)
        return fail(result, GifErrorKind::NoImage);
    // The frames shown, composed, are held while the ones before them are
    // coded: as many being coded at once (two a thread at most) as the
    // memory budget leaves room for beside the frame before, the frame shown
    // and the one waiting to be written.
    int inFlight = 2 * codingThreads(options);
    for (;; --inFlight) {
        const ReadPlan plan{.first = 0, .last = count - 1, .compose = count > 1, .copyEach = true,
                            .heldCopies = inFlight + 3};
        GifResult why;
        if (affordable(gif, plan, {}, budget, &why))
            break;
        if (inFlight == 1)
            return fail(result, why);
    }
    const int threads = std::max(1, std::min(codingThreads(options), inFlight));

    // The frames are read and compared in order; they are coded on several
    // threads, a few at a time, and written in order.
    AnimationWriter writer;
    ScratchPool scratch; // outlives the jobs
    OrderedJobs<CodedFrame> jobs(threads);
    PicturePool pool;
    int screenWidth = 0, screenHeight = 0;
    // Frames are written one behind: frame k's disposal is the computed disposal of frame k + 1.
    FrameJob pending;
    auto write = [&](FrameJob& job) {
        GifFrameParams& params = job.params;
        if (!job.first) {
            params.GifScreenWidth = std::max(params.GifScreenWidth, job.width + params.GifXPos);
            params.GifScreenHeight = std::max(params.GifScreenHeight, job.height + params.GifYPos);
            screenWidth = std::max(screenWidth, params.GifScreenWidth);
            screenHeight = std::max(screenHeight, params.GifScreenHeight);
        }
        params.GifImageIndex = writer.count() + jobs.pending();
        if (jobs.pending() >= inFlight)
            writer.add(jobs.take());
        jobs.submit([job = std::move(job), &scratch, &options] {
            std::unique_ptr<Scratch> buffers = scratch.take();
            CodedFrame coded = codeOptimisedFrame(job, *buffers, options.quantizer);
            scratch.give(std::move(buffers));
            return coded;
        });
    };

    Composer composer;
    GifPicture frame;
    std::shared_ptr<GifPicture> previous;
    for (int i = 0; i < count; ++i) {
        GifFrameParams params;
        if (!readImage(gif, data, size, i, frame, params, false, false, {}, budget, result))
            return false;
        std::shared_ptr<GifPicture> current = pool.get();
        if (count > 1) {
            if (!composer.add(frame, params, budget, result) || !composer.copyComposite(*current, budget, result))
                return false;
            params.GifDisposal = 2;
            params.GifXPos = 0;
            params.GifYPos = 0;
        } else {
            std::swap(*current, frame);
        }

        FrameJob job;
        job.shown = current;
        job.width = current->width;
        job.height = current->height;
        job.first = i == 0;
        int disposal = 1;
        if (i > 0) {
            const ChangeRect r = changeRect(*previous, *current);
            if (r.cut()) {
                job.before = previous;
                job.x = params.GifXPos = r.minX;
                job.y = params.GifYPos = r.minY;
                job.width = r.maxX - r.minX + 1;
                job.height = r.maxY - r.minY + 1;
                params.GifScreenWidth = current->width;
                params.GifScreenHeight = current->height;
            } else {
                disposal = 2;
            }
            pending.params.GifDisposal = uint8_t(disposal);
            write(pending);
        }
        previous = std::move(current);
        params.GifDisposal = uint8_t(disposal);
        job.params = params;
        pending = std::move(job);
    }
    write(pending);
    while (jobs.pending() > 0)
        writer.add(jobs.take());
    optimised = writer.finish(writer.count() > 1, screenWidth, screenHeight);
    return true;
}

bool GifOptimizeFile(const QString& sourceFile, const QString& destinationFile, GifResult* result,
                     const GifOptions& options)
{
    QByteArray source, optimised;
    if (!readWholeFile(sourceFile, source, result))
        return false;
    GifResult why;
    const bool optimisedWhole = GifOptimize(source, optimised, &why, options);
    if (result)
        result->readWork = why.readWork;
    if (!optimisedWhole)
        return fail(result, why);
    return writeWholeFile(destinationFile, optimised, result);
}
