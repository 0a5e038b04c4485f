#pragma once
// Pieces shared by the GIF units: byte helpers, the block walk, the reading
// budget, frame composition and the in-memory animation writer.

#include "animbuilder/gif/giffilter.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace gifinternal {

// ---- Bytes ------------------------------------------------------------------

inline void put8(QByteArray& out, int v) { out.append(char(uint8_t(v))); }
inline void put16(QByteArray& out, int v)
{
    out.append(char(uint8_t(v)));
    out.append(char(uint8_t(v >> 8)));
}
inline int get16(const uint8_t* p) { return p[0] | p[1] << 8; }
inline const uint8_t* bytesOf(const QByteArray& bytes) { return reinterpret_cast<const uint8_t*>(bytes.constData()); }

// Asks the progress callback to go on; true when there is none.
inline bool report(const GifProgress& progress, int percent) { return !progress || progress(percent); }

// Sets the kind of a failure, and the file's failure behind it, when the
// caller wants them, and returns false.
inline bool failFile(GifResult* result, GifErrorKind kind, const platform::FileFailure& file)
{
    if (result) {
        result->kind = kind;
        result->file = file;
    }
    return false;
}
inline bool fail(GifResult* result, GifErrorKind kind) { return failFile(result, kind, {}); }
// Passes on a failure met on the way.
inline bool fail(GifResult* result, const GifResult& why) { return failFile(result, why.kind, why.file); }

// Minimum code sizes of the LZW data the reader takes: 2 to 9 as written,
// and 1 for two colours, which some writers use and other readers accept.
inline constexpr int kLeastCodeSize = 1;
inline constexpr int kMostCodeSize = 9;

// Bytes of a colour table announced by a packed byte (bit 7 set), 0 otherwise.
inline size_t colourTableBytes(uint8_t packed) { return (packed & 0x80) ? size_t(2 << (packed & 7)) * 3 : 0; }

inline bool startsWithGif(const uint8_t* data, size_t size) { return size >= 3 && std::memcmp(data, "GIF", 3) == 0; }

// Rows in the order they are stored: plain, or the four interlace passes.
std::vector<int> rowOrder(int height, bool interlaced);

// Moves pos past a chain of sub-blocks and its terminator. False when the
// chain runs past the end (pos is then the end).
bool skipSubBlocks(const uint8_t* data, size_t size, size_t& pos);

// ---- Files ------------------------------------------------------------------

// Reads a whole file: a regular file within the size of the largest picture
// file (platform/safe_read.h).
bool readWholeFile(const QString& fileName, QByteArray& bytes, GifResult* result);
// Writes a whole file through the programs' one checked, atomic write path.
bool writeWholeFile(const QString& fileName, const QByteArray& bytes, GifResult* result);
// Writes bytes at the stream's position.
bool writeToStream(QIODevice& stream, const QByteArray& bytes, GifResult* result);

// ---- Reading budget -----------------------------------------------------------

// The work of one read, in pixels decoded and composed, counted against the
// budget of the file's size (GifWorkBudget), and the memory its pictures may
// hold at once (GifMemoryBudget). When it is destroyed the count becomes
// the readWork of the read's result, when the caller wants it.
class WorkBudget {
public:
    WorkBudget(size_t fileBytes, GifResult* result)
        : WorkBudget(GifWorkBudget(int64_t(fileBytes)), GifMemoryBudget(int64_t(fileBytes)), result)
    {
    }
    WorkBudget(int64_t workLimit, int64_t memoryLimit, GifResult* result)
        : limit_(workLimit), memoryLimit_(memoryLimit), result_(result)
    {
    }
    ~WorkBudget();
    WorkBudget(const WorkBudget&) = delete;
    WorkBudget& operator=(const WorkBudget&) = delete;

    // Counts the pixels about to be worked on; false, with the reason, when
    // they would pass the budget (nothing is counted then).
    bool spend(int64_t pixels, GifResult* result);
    int64_t spent() const { return spent_; }
    // Whether a read that will work on `pixels` more and hold `bytes` of
    // pictures at most at once is within both budgets; false, with the
    // reason, when it is not. Nothing is counted.
    bool affords(int64_t pixels, int64_t bytes, GifResult* result) const;

private:
    int64_t limit_;
    int64_t memoryLimit_;
    int64_t spent_ = 0;
    GifResult* result_;
};

// How a composite changes as frames are drawn on it, told by the frames'
// places and disposal methods alone. The composition follows it, and the
// readers run it over a file's headers to know what a read will cost before
// they decode a pixel.
class CompositeShape {
public:
    struct Frame {
        int x = 0, y = 0, width = 0, height = 0;
        int disposal = 0;
        bool transparent = false; // the frame has a transparent colour
    };
    struct Step {
        int width = 0, height = 0;  // the composite's size once the frame is drawn
        bool restore = false;       // the picture saved before the previous frame comes back first
        bool clearPrevious = false; // the previous frame's rectangle goes back to the background first
        bool save = false;          // the picture before this frame is kept for the next one
        int64_t work = 0;           // pixels worked on, as WorkBudget counts them
        // The composite's size changed (or this is its first frame), or
        // else the rectangle outside which it is as the previous frame left
        // it: this frame's and, when it was disposed of, the previous one's.
        bool resized = false;
        int changedX = 0, changedY = 0, changedWidth = 0, changedHeight = 0;
    };

    // The step that draws `frame` on a logical screen of screenWidth x
    // screenHeight, taken; false, with the reason and nothing changed, when
    // the composite would pass the picture budget.
    bool add(const Frame& frame, int screenWidth, int screenHeight, Step& step, GifResult* result);
    int width() const { return width_; }
    int height() const { return height_; }
    int64_t area() const { return int64_t(width_) * height_; }
    bool saves() const { return hasSaved_; }
    // True when every pixel of the composite is surely opaque, so that a copy
    // of it keeps no mask.
    bool opaque() const { return opaque_; }

private:
    int width_ = 0, height_ = 0;
    int previousDisposal_ = 0;
    int previousX_ = 0, previousY_ = 0, previousWidth_ = 0, previousHeight_ = 0;
    bool hasSaved_ = false;
    bool opaque_ = false, savedOpaque_ = false;
};

// How the multi-frame load keeps its composed frames (GifFramePicture): a
// frame as the rectangle of the pixels it changed, over the frame before
// it, while the rectangles put since the last frame kept whole hold fewer
// pixels than a whole frame; whole otherwise (and whenever the composite
// changes size). A frame then costs what it changed, and making it whole
// costs at most two frames' copies.
class FrameChain {
public:
    // Whether a frame that changed `pixels` of a composite of `area` pixels
    // is kept as that change (which is counted) rather than whole (after
    // which the count starts again).
    bool keepsChange(int64_t pixels, int64_t area);
    // A frame kept whole: the count starts again.
    void restart() { sinceWhole_ = 0; }

private:
    int64_t sinceWhole_ = 0;
};

// ---- Reader -------------------------------------------------------------------

struct ImageEntry {
    size_t start = 0; // the 0x2C byte
    int x = 0, y = 0, width = 0, height = 0;
    uint8_t packed = 0;
    std::vector<GifColor> localTable;
    size_t dataPos = 0; // minimum code size byte
    int64_t pixelBound = 0; // most pixels the LZW data that follows can give
    bool truncated = false;
    bool hasGce = false;
    uint8_t gcePacked = 0;
    int delay = 0;
    uint8_t transparentIndex = 0;
};

struct ParsedGif {
    bool ok = false;
    GifResult failure; // why the walk failed
    QByteArray version;
    int screenWidth = 0, screenHeight = 0;
    uint8_t packed = 0, backgroundIndex = 0, aspect = 0;
    std::vector<GifColor> globalTable;
    GifColor background;
    std::vector<ImageEntry> images;
    QList<QByteArray> comments;
    size_t end = 0;        // past the trailer, or the data's end
    bool cutShort = false; // the data ends inside a block
};

// Walks the blocks of a GIF without decoding.
ParsedGif parse(const uint8_t* data, size_t size);

// Why image `index` is refused before it is decoded (empty, beyond the
// picture budget, or declaring far more pixels than its data can give);
// kind None when it may be decoded.
GifResult imageRefusal(const ParsedGif& gif, int index);

// Decodes image index of a parsed GIF (the reader's per-image work).
bool readImage(const ParsedGif& gif, const uint8_t* data, size_t size, int index, GifPicture& picture,
               GifFrameParams& params, bool ignoreTransparency, bool skipPixels, const GifProgress& progress,
               WorkBudget& budget, GifResult* result);

// The images a read decodes and how it composes them, to know its cost
// before it starts.
struct ReadPlan {
    int first = 0, last = 0; // the images decoded, in order
    bool compose = false;    // each drawn over the composite
    bool copyEach = false;   // the composite copied after each image (else after the last only)
    bool chained = false;    // with copyEach: every frame kept, as FrameChain keeps it (the
                             // changes are told by the pixels: counted as they come)
    int heldCopies = 1;      // copies held at once at most (whole copies, unless chained)
    bool nativePalette = false;
};
// Checks what the read of `plan` will cost, told by the headers alone,
// against the budgets: the pixels it will decode and compose (as spend()
// will count them) and the most bytes its pictures will hold at once,
// starting from the composite `shape` (empty for a read from the first
// image). False, with the reason, when the read would pass either. The
// cost is counted up to the first image the read refuses before decoding
// it (imageRefusal) or whose screen passes the picture budget: the read
// stops there with its own reason.
bool affordable(const ParsedGif& gif, const ReadPlan& plan, CompositeShape shape, const WorkBudget& budget,
                GifResult* result);

// The error of a multi-frame read that found fewer images than it needed
// because the data ends inside a block; empty when the data is whole.

// ---- Composition ----------------------------------------------------------------

// Composition of frames by their disposal methods.
class Composer {
public:
    // Draws one frame over the composite; the result is composite(), and
    // `taken` (when wanted) the step the shape took. False, with the
    // composite unchanged, when the composite would pass the picture budget
    // or the work would pass the read's budget.
    bool add(const GifPicture& frame, const GifFrameParams& params, WorkBudget& budget, GifResult* result,
             CompositeShape::Step* taken = nullptr);
    const GifPicture& composite() const { return composite_; }
    bool empty() const { return composite_.empty(); }
    // A copy of the composite as a frame shows it (the mask dropped when
    // opaque), counted against the budget.
    bool copyComposite(GifPicture& out, WorkBudget& budget, GifResult* result) const;
    // The composite itself as a frame shows it, the composer left empty.
    void takeComposite(GifPicture& out);
    // With it on, add() keeps the pixels of the rectangle a step may change
    // as they were (counted against the budget), so that keepFrame() can tell
    // what the step changed.
    void keepChanges(bool on) { keepChanges_ = on; }
    // The frame the last add() drew, as the multi-frame load keeps it: the
    // rectangle of the pixels it changed over `previous` (the frame kept
    // before it; `previous` itself when nothing changed), or whole as
    // `chain` decides. Counted against the budget.
    bool keepFrame(const CompositeShape::Step& step, const GifFramePicture& previous, FrameChain& chain,
                   GifFramePicture& out, WorkBudget& budget, GifResult* result) const;
    // Bytes the composer holds: the composite, the saved picture and the
    // pixels kept before the last step.
    int64_t heldBytes() const;

    const CompositeShape& shape() const { return shape_; }

private:
    GifPicture composite_; // 24-bit, always with a mask while frames are added
    GifPicture saved_;
    GifPicture before_; // the pixels of the last step's changed rectangle before it
    bool keepChanges_ = false;
    CompositeShape shape_;
    int rx_ = 0, ry_ = 0, rw_ = 0, rh_ = 0;
};

// ---- Writer -----------------------------------------------------------------------

// A frame mapped to palette indices, ready to be coded.
struct IndexedFrame {
    int bits = 8;
    int n = 256; // colours the quantizer fills; the transparent index when masked
    bool masked = false;
    std::vector<GifColor> table; // 2^bits entries
    std::vector<uint8_t> indices; // width x height, row after row
    int backgroundIndex = 0;
    int transparentIndex = 0;
    int width = 0, height = 0;
};

// Maps a picture through the quantizer (or its own palette) to indices.
IndexedFrame mapPicture(const GifPicture& source, GifFrameParams& params, const GifQuantizerOptions& options);

// Graphic control extension, image descriptor, local colour table and image
// data of a further frame.
void appendFrameBlocks(QByteArray& out, const GifFrameParams& params, const IndexedFrame& frame);

// One-frame GIF bytes; imageEnd receives the offset just past the image data.
// stopped is set when the progress callback asked to stop (the bytes then hold
// what was written up to that point).
QByteArray writeImageBytes(const GifPicture& picture, GifFrameParams& params, const GifProgress& progress,
                           size_t* imageEnd, bool* stopped, const GifQuantizerOptions& options);

// A frame coded for an animation: the first as a one-frame GIF (its image
// ends at imageEnd), every further one as the blocks of an inserted frame.
struct CodedFrame {
    QByteArray bytes;
    size_t imageEnd = 0;
};
CodedFrame codeFrame(const GifPicture& picture, GifFrameParams& params, bool first, const GifQuantizerOptions& options);

// Builds an animation in memory: the first frame as GifWriteImage writes it,
// every further frame as GifInsertFrame would insert it at the end.
class AnimationWriter {
public:
    // A frame coded by codeFrame (first exactly when count() is 0) or, after
    // the first, any frame's blocks.
    void add(CodedFrame frame);
    int count() const { return count_; }
    // The file's bytes; with loopBlock, GifSetLoopExtension applied with the given minimum screen.
    QByteArray finish(bool loopBlock, int minWidth, int minHeight) const;

private:
    QByteArray head_, frames_, tail_;
    int count_ = 0;
};

// ---- Parallel coding ----------------------------------------------------------------

// Threads that code frames: the options' codingThreads when above 0, else the
// processors this process may run on.
int codingThreads(const GifOptions& options);

// Runs jobs on a few threads and gives their results back in the order the
// jobs were given. With one thread, a job runs when it is given, on the
// caller's thread. Jobs left when the object is destroyed are dropped.
template <typename Result>
class OrderedJobs {
public:
    explicit OrderedJobs(int threads) : threads_(std::max(1, threads)) {}
    ~OrderedJobs()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }
    OrderedJobs(const OrderedJobs&) = delete;
    OrderedJobs& operator=(const OrderedJobs&) = delete;

    void submit(std::function<Result()> job)
    {
        std::packaged_task<Result()> task(std::move(job));
        results_.push_back(task.get_future());
        if (threads_ == 1) {
            task();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(task));
        }
        if (int(workers_.size()) < threads_)
            workers_.emplace_back([this] { work(); });
        else
            wake_.notify_one();
    }
    // Jobs given and not yet taken.
    int pending() const { return int(results_.size()); }
    // The result of the oldest job not yet taken, once it is done (an
    // exception of the job is thrown here).
    Result take()
    {
        std::future<Result> next = std::move(results_.front());
        results_.pop_front();
        return next.get();
    }

private:
    void work()
    {
        for (;;) {
            std::packaged_task<Result()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty())
                    return;
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    const int threads_;
    std::deque<std::future<Result>> results_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Result()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace gifinternal
