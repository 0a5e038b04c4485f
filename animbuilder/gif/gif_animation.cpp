// Frame composition, the single-picture I/O object, and the multi-frame save
// and load.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"
#include "platform/picture_budget.h"

#include <QBuffer>
#include <QFileDevice>
#include <algorithm>
#include <cstring>
#include <sched.h>

using namespace gifinternal;

namespace {

// Paints the rectangle (x0, y0, w, h) in colour c and sets its mask bytes to maskValue, clipped to
// the picture. The far edges are taken before x0 and y0 are clamped, so w and h still count from
// the unclamped origin. Pixels are three bytes, blue then green then red, and the mask must
// already hold width*height bytes. Example: x0 = -2, w = 5 on a width-10 picture gives x1 = 3, so
// columns 0 to 2 are painted.
void fillRect(GifPicture& pic, int x0, int y0, int w, int h, GifColor c, uint8_t maskValue)
{
    const int x1 = std::min(pic.width, x0 + w), y1 = std::min(pic.height, y0 + h);
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    for (int y = y0; y < y1; ++y) {
        uint8_t* px = pic.scanLine(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, px += 3) {
            px[0] = c.b;
            px[1] = c.g;
            px[2] = c.r;
        }
        // A rectangle that clips to nothing across gives a count of zero, not a negative one.
        std::fill_n(pic.mask.data() + size_t(y) * pic.width + x0, std::max(0, x1 - x0), maskValue);
    }
}

} // namespace

// ---- Composition -------------------------------------------------------------------

bool CompositeShape::add(const Frame& frame, int screenWidth, int screenHeight, Step& step, GifResult* result)
{
    // The composite only grows: it covers the logical screen, this frame's rectangle and whatever
    // size it already had. Example: a 100x80 screen, a frame at x 90 of width 20 and an earlier
    // width of 100 give a width of 110.
    const int width = std::max({screenWidth, frame.x + frame.width, width_});
    const int height = std::max({screenHeight, frame.y + frame.height, height_});
    // Refused before any member changes, so a failed add leaves the shape as it was.
    if (!platform::pictureWithinBudget(width, height))
        return fail(result, GifErrorKind::TooLarge);
    step = Step();
    step.width = width;
    step.height = height;
    // The previous frame is disposed of first, then the picture that a
    // "restore previous" frame will bring back is kept.
    step.restore = previousDisposal_ == 3 && hasSaved_;
    // Disposal 3 (restore previous) needs a saved picture and does nothing without one; disposal 2
    // (restore to background) clears the previous frame's rectangle.
    step.clearPrevious = !step.restore && previousDisposal_ == 2;
    // This frame's disposal 3 means the composite must be saved before this frame is drawn, so
    // that the next frame can restore it.
    step.save = frame.disposal == 3;
    // The composite is drawn on once, and copied once more for each frame
    // that keeps it or restores it.
    step.work = int64_t(width) * height * (1 + int(step.save) + int(step.restore));
    // What may differ from the composite the previous frame left: all of it
    // when its size changes, else this frame's rectangle and the previous
    // one's when that goes back to the background or to the saved picture.
    step.resized = width != width_ || height != height_;
    // The changed rectangle starts as this frame's own rectangle in screen coordinates and may run
    // past the composite until it is clamped below.
    int x0 = frame.x, y0 = frame.y, x1 = frame.x + frame.width, y1 = frame.y + frame.height;
    if (step.restore || step.clearPrevious) {
        x0 = std::min(x0, previousX_);
        y0 = std::min(y0, previousY_);
        x1 = std::max(x1, previousX_ + previousWidth_);
        y1 = std::max(y1, previousY_ + previousHeight_);
    }
    if (step.resized) {
        x0 = y0 = 0;
        x1 = width;
        y1 = height;
    }
    // Clamping keeps the rectangle inside the composite, with a width and height of zero or more.
    // Example: x0 = -5 and x1 = 20 on width 10 give changedX 0 and changedWidth 10.
    step.changedX = std::clamp(x0, 0, width);
    step.changedY = std::clamp(y0, 0, height);
    step.changedWidth = std::clamp(x1, step.changedX, width) - step.changedX;
    step.changedHeight = std::clamp(y1, step.changedY, height) - step.changedY;
    // The next frame's disposal acts on this frame's own rectangle, not on the widened changed
    // one.
    previousX_ = frame.x;
    previousY_ = frame.y;
    previousWidth_ = frame.width;
    previousHeight_ = frame.height;

    // What is opaque: a disposal to the background leaves a transparent
    // rectangle, a new composite is transparent, an extension is opaque, and
    // an opaque frame over the whole composite makes it opaque.
    bool opaque = step.restore ? savedOpaque_ : opaque_ && !step.clearPrevious;
    // The opacity saved is the one from before this frame is drawn, matching the picture that
    // Composer::add saves before drawing.
    if (step.save) {
        savedOpaque_ = opaque;
        hasSaved_ = true;
    }
    // Only a non-transparent frame that covers the whole composite from the origin makes it
    // opaque; any smaller frame keeps the earlier opacity.
    if (!frame.transparent && frame.x == 0 && frame.y == 0 && frame.width >= width && frame.height >= height)
        opaque = true;
    opaque_ = opaque;
    previousDisposal_ = frame.disposal;
    width_ = width;
    height_ = height;
    return true;
}

// Adds up the changed pixels kept as patches since the last whole frame. Once the sum would pass
// the composite's area, the count resets and false asks for a whole frame instead. Example: with
// an area of 100 and 60 already kept, 30 more is kept (90); another 30 is refused and the count
// drops to 0.
bool FrameChain::keepsChange(int64_t pixels, int64_t area)
{
    if (sinceWhole_ + pixels <= area) {
        sinceWhole_ += pixels;
        return true;
    }
    sinceWhole_ = 0;
    return false;
}

// Draws one decoded frame onto the composite at its offset. The shape is advanced on a copy and
// the budget is charged before any member changes, so a refused frame leaves the composer
// untouched. The order is fixed: copy the region about to change into before_, dispose of the
// previous frame, save for a later restore, create or grow the composite, and only then draw.
bool Composer::add(const GifPicture& frame, const GifFrameParams& params, WorkBudget& budget, GifResult* result,
                   CompositeShape::Step* taken)
{
    const GifColor background = params.GifBackground;
    CompositeShape shape = shape_;
    CompositeShape::Step step;
    const CompositeShape::Frame placed{params.GifXPos, params.GifYPos, frame.width, frame.height, params.GifDisposal,
                                       params.GifTransparent != 0};
    if (!shape.add(placed, params.GifScreenWidth, params.GifScreenHeight, step, result))
        return false;
    // The region is copied only when changes are tracked and the composite keeps its size;
    // otherwise before_ is empty and keepFrame stores a whole frame.
    const bool keepBefore = keepChanges_ && !composite_.empty() && !step.resized;
    // The cost of that copy is charged together with the step's work.
    if (!budget.spend(step.work + (keepBefore ? int64_t(step.changedWidth) * step.changedHeight : 0), result))
        return false;
    shape_ = shape;
    if (taken)
        *taken = step;
    const int width = step.width, height = step.height;
    before_ = keepBefore ? composite_.copyRect(step.changedX, step.changedY, step.changedWidth, step.changedHeight)
                         : GifPicture();

    // A restore brings back the composite saved at an earlier disposal-3 frame. A clear paints the
    // previous frame's rectangle (rx_, ry_, rw_, rh_) in the background colour and marks it
    // transparent.
    if (step.restore)
        composite_ = saved_;
    else if (step.clearPrevious && !composite_.empty())
        fillRect(composite_, rx_, ry_, rw_, rh_, background, 0);
    // Saved after the disposal and before drawing, so a later restore brings back the composite
    // without this frame.
    if (step.save)
        saved_ = composite_;

    // The first composite starts fully transparent, filled with the background colour.
    if (composite_.empty()) {
        composite_ = GifPicture(width, height, GifPixelFormat::Rgb24);
        composite_.mask.assign(size_t(width) * height, 0);
        fillRect(composite_, 0, 0, width, height, background, 0);
    } else if (composite_.width < width || composite_.height < height) {
        GifPicture grown(std::max(width, composite_.width), std::max(height, composite_.height), GifPixelFormat::Rgb24);
        grown.mask.assign(size_t(grown.width) * grown.height, 255);
        fillRect(grown, 0, 0, grown.width, grown.height, background, 255);
        if (composite_.mask.empty())
            composite_.mask.assign(size_t(composite_.width) * composite_.height, 255);
        for (int y = 0; y < composite_.height; ++y) {
            std::memcpy(grown.scanLine(y), composite_.scanLine(y), size_t(composite_.width) * 3);
            std::memcpy(grown.mask.data() + size_t(y) * grown.width, composite_.mask.data() + size_t(y) * composite_.width,
                        size_t(composite_.width));
        }
        composite_ = std::move(grown);
    }
    // The drawing below writes mask bytes, so a composite without a mask is given an all-opaque
    // one.
    if (composite_.mask.empty())
        composite_.mask.assign(size_t(composite_.width) * composite_.height, 255);

    // Frames in another pixel format are converted to 24-bit RGB first; a frame already in that
    // format is used as it is, without a copy.
    const GifPicture converted = frame.format == GifPixelFormat::Rgb24 ? GifPicture() : frame.toRgb24();
    const GifPicture& src = frame.format == GifPixelFormat::Rgb24 ? frame : converted;
    const int x0 = params.GifXPos, y0 = params.GifYPos;
    // Rows are drawn at the frame's offset; CompositeShape::add already sized the composite to
    // reach the frame's right and bottom edges.
    for (int y = 0; y < src.height; ++y) {
        const uint8_t* in = src.scanLine(y);
        uint8_t* out = composite_.scanLine(y0 + y) + 3 * x0;
        uint8_t* outMask = composite_.mask.data() + size_t(y0 + y) * composite_.width + x0;
        // Without a mask the whole row is opaque and is copied at once. With a mask, only pixels
        // whose mask byte is nonzero overwrite the composite, so the rest shows through.
        if (src.mask.empty()) {
            std::memcpy(out, in, size_t(src.width) * 3);
            std::fill_n(outMask, src.width, 255);
            continue;
        }
        const uint8_t* inMask = src.mask.data() + size_t(y) * src.width;
        for (int x = 0; x < src.width; ++x)
            if (inMask[x]) {
                std::memcpy(out + 3 * x, in + 3 * x, 3);
                outMask[x] = 255;
            }
    }
    // This rectangle is what the next add clears when this frame's disposal is 2.
    rx_ = x0;
    ry_ = y0;
    rw_ = frame.width;
    rh_ = frame.height;
    return true;
}

// Charges the composite's area to the budget, then copies it into out. The palette is cleared
// because the composite is 24-bit.
bool Composer::copyComposite(GifPicture& out, WorkBudget& budget, GifResult* result) const
{
    if (!budget.spend(int64_t(composite_.width) * composite_.height, result))
        return false;
    // An opaque composite is copied without its mask.
    out.width = composite_.width;
    out.height = composite_.height;
    out.format = composite_.format;
    out.pixels = composite_.pixels;
    out.palette.clear();
    // Swapping with an empty vector releases out's old mask storage rather than only emptying it.
    if (composite_.hasMask())
        out.mask = composite_.mask;
    else
        std::vector<uint8_t>().swap(out.mask);
    return true;
}

// Turns the composite after a step into a stored frame. When the region saved before the step can
// be compared, only the bounding box of differing pixels is stored, as a patch over the previous
// frame, and an unchanged region reuses the previous frame. A size change, an empty before_, no
// previous frame, or a chain that has kept too much change gives a whole copy and restarts the
// chain.
bool Composer::keepFrame(const CompositeShape::Step& step, const GifFramePicture& previous, FrameChain& chain,
                         GifFramePicture& out, WorkBudget& budget, GifResult* result) const
{
    // The rectangle of the pixels that differ from what the step found.
    int x0 = step.changedWidth, y0 = step.changedHeight, x1 = -1, y1 = -1;
    const bool compared = !previous.empty() && !step.resized && before_.width == step.changedWidth
                          && before_.height == step.changedHeight && !before_.empty();
    if (compared) {
        for (int y = 0; y < before_.height; ++y) {
            const uint8_t* was = before_.scanLine(y);
            const uint8_t* is = composite_.scanLine(step.changedY + y) + size_t(step.changedX) * 3;
            const uint8_t* wasMask = before_.mask.data() + size_t(y) * size_t(before_.width);
            const uint8_t* isMask = composite_.mask.data() + size_t(step.changedY + y) * size_t(composite_.width)
                                    + size_t(step.changedX);
            // A pixel differs when its colour or its mask byte changed.
            auto differs = [&](int x) { return wasMask[x] != isMask[x] || std::memcmp(was + 3 * x, is + 3 * x, 3) != 0; };
            int first = 0;
            while (first < before_.width && !differs(first))
                ++first;
            if (first == before_.width)
                continue;
            // This scan from the right needs no bound, because the scan from the left has already
            // found a differing pixel at first.
            int last = before_.width - 1;
            while (!differs(last))
                --last;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            // Rows are visited from top to bottom, so y1 is the last row that had a change.
            y1 = y;
        }
        if (x1 < 0) { // nothing changed: the frame is the one before it
            out = previous;
            return true;
        }
    }
    // Example: differing pixels between columns 2 and 5 in rows 1 to 3 give a 4 by 3 patch of 12
    // pixels.
    const int64_t changed = compared ? int64_t(x1 - x0 + 1) * (y1 - y0 + 1) : 0;
    // keepsChange is asked only when comparing; when it refuses, it has already reset its own
    // count.
    if (compared && chain.keepsChange(changed, shape_.area())) {
        if (!budget.spend(changed, result))
            return false;
        // The patch is cut from the composite in composite coordinates, offset by the origin of
        // the changed rectangle.
        GifPicture patch = composite_.copyRect(step.changedX + x0, step.changedY + y0, x1 - x0 + 1, y1 - y0 + 1);
        patch.dropOpaqueMask();
        out = GifFramePicture(previous, step.changedX + x0, step.changedY + y0, std::move(patch));
        return true;
    }
    // A whole frame restarts the chain, so later patches are counted from this frame.
    chain.restart();
    GifPicture copy;
    if (!copyComposite(copy, budget, result))
        return false;
    out = GifFramePicture(std::move(copy));
    return true;
}

// Moves the composite out and clears the saved picture, before_ and the shape, so the next add
// starts a new composite.
void Composer::takeComposite(GifPicture& out)
{
    out = std::move(composite_);
    out.dropOpaqueMask();
    composite_ = GifPicture();
    saved_ = GifPicture();
    before_ = GifPicture();
    shape_ = CompositeShape();
}

// Bytes of pixels and masks held in the composite, the saved picture and before_, used to check
// the memory budget while frames are loaded.
int64_t Composer::heldBytes() const
{
    int64_t bytes = 0;
    for (const GifPicture* p : {&composite_, &saved_, &before_})
        bytes += int64_t(p->pixels.size() + p->mask.size());
    return bytes;
}

// ---- In-memory animation writer --------------------------------------------------

CodedFrame gifinternal::codeFrame(const GifPicture& picture, GifFrameParams& params, bool first,
                                  const GifQuantizerOptions& options)
{
    // The first frame is coded as a complete single-image GIF, with imageEnd marking where its
    // image data ends. Later frames are only their own blocks, to be placed between head and tail.
    // No progress is passed, so stopped is not read.
    CodedFrame coded;
    if (first) {
        bool stopped = false;
        coded.bytes = writeImageBytes(picture, params, {}, &coded.imageEnd, &stopped, options);
    } else {
        appendFrameBlocks(coded.bytes, params, mapPicture(picture, params, options));
    }
    return coded;
}

// The first frame is split at imageEnd into head and tail, and every later frame goes between them
// in the order added. Callers must add frames in file order.
void AnimationWriter::add(CodedFrame frame)
{
    if (count_ == 0) {
        head_ = frame.bytes.left(qsizetype(frame.imageEnd));
        tail_ = frame.bytes.mid(qsizetype(frame.imageEnd));
    } else {
        frames_.append(frame.bytes);
    }
    ++count_;
}

// Joins head, the later frames and tail. With more than one frame, the header's version bytes 3 to
// 5 become 89a, the version that allows several images and extensions. The extra 19 reserved bytes
// are the size of the loop block that GifSetLoopExtension inserts.
QByteArray AnimationWriter::finish(bool loopBlock, int minWidth, int minHeight) const
{
    QByteArray bytes;
    bytes.reserve(head_.size() + frames_.size() + tail_.size() + 19);
    bytes.append(head_).append(frames_).append(tail_);
    if (count_ > 1 && bytes.size() >= 6)
        bytes.replace(3, 3, "89a");
    if (loopBlock)
        GifSetLoopExtension(bytes, 0, minWidth, minHeight);
    return bytes;
}

// ---- Single-picture I/O object -----------------------------------------------------

struct GifImageIO::Cache {
    // The file and image index that the composer has composed up to, so that a read of the next
    // index of the same file can continue from it.
    QString fileName;
    int index = -1;
    Composer composer;
};

GifImageIO::GifImageIO() = default;
GifImageIO::~GifImageIO() = default;

// Passes the file name on so the composite cache can be keyed on it; a failed read drops the
// cache.
bool GifImageIO::GifFileLoad(const QString& fileName, GifResult* result)
{
    QByteArray bytes;
    if (!readWholeFile(fileName, bytes, result)) {
        cache_.reset();
        return false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return GifStreamLoadComposited(buffer, fileName, result);
}

// A stream has no name, so its reads neither use nor fill the cache.
bool GifImageIO::GifStreamLoad(QIODevice& stream, GifResult* result)
{
    return GifStreamLoadComposited(stream, QString(), result);
}

// Loads the image at params.GifImageIndex into picture. A raw load, or a file with at most one
// image, decodes that image alone. Otherwise frames 0 to n are composed, or only frame n when the
// cache holds this file composed up to n-1. The cost is checked with affordable before any
// decoding, and every failure drops the cache.
bool GifImageIO::GifStreamLoadComposited(QIODevice& stream, const QString& fileName, GifResult* result)
{
    const QByteArray bytes = stream.readAll();
    const uint8_t* data = bytesOf(bytes);
    const size_t size = size_t(bytes.size());
    WorkBudget budget(size, result);
    const ParsedGif gif = parse(data, size);
    auto refuse = [&](const GifResult& why) {
        cache_.reset();
        return fail(result, why);
    };
    if (!gif.ok)
        return refuse(gif.failure);
    const int count = int(gif.images.size());
    const int n = params.GifImageIndex;
    GifResult why;

    const bool nativePalette = params.NativePalette != 0;
    if (params.GifRawLoad || count <= 1) {
        if (!affordable(gif, {.first = n, .last = n, .nativePalette = nativePalette}, {}, budget, &why)
            || !readImage(gif, data, size, n, picture, params, false, false, progress, budget, &why))
            return refuse(why);
        // A single decoded image leaves nothing to continue from, so the cache is dropped.
        cache_.reset();
    } else {
        if (n < 0 || n >= count)
            return refuse({GifErrorKind::NoImage});
        Composer composer;
        int from = 0;
        // Example: after index 4 of a file was read, a read of index 5 starts from the cached
        // composer and decodes one frame instead of six.
        if (compositeCacheEnabled && cache_ && !fileName.isEmpty() && cache_->fileName == fileName
            && cache_->index == n - 1) {
            // The cached composer is copied, so the cache is only replaced once the new composite
            // is complete.
            composer = cache_->composer;
            from = n;
        }
        if (!affordable(gif, {.first = from, .last = n, .compose = true, .nativePalette = nativePalette},
                        composer.shape(), budget, &why))
            return refuse(why);
        GifFrameParams last = params;
        for (int i = from; i <= n; ++i) {
            GifPicture frame;
            GifFrameParams p = params;
            if (!readImage(gif, data, size, i, frame, p, false, false, {}, budget, &why)
                || !composer.add(frame, p, budget, &why))
                return refuse(why);
            last = p;
        }
        // The composite becomes the picture, copied only when the cache
        // keeps it for the next read.
        const bool keep = compositeCacheEnabled && !fileName.isEmpty();
        GifPicture composed;
        if (!keep)
            composer.takeComposite(composed);
        else if (!composer.copyComposite(composed, budget, &why))
            return refuse(why);
        picture = std::move(composed);
        // The params take frame n's fields, but describe the result as one full-screen picture at
        // the origin with disposal 2.
        params = last;
        params.GifImageIndex = n;
        params.GifDisposal = 2;
        params.GifXPos = 0;
        params.GifYPos = 0;
        if (keep)
            cache_.reset(new Cache{fileName, n, std::move(composer)});
        else
            cache_.reset();
    }
    params.GifImageCount = count;
    // The background is the transparent colour when the final params mark transparency, and the
    // screen's background colour otherwise.
    background = params.GifTransparent ? params.GifTransparentColor : params.GifBackground;
    params.FileType = QStringLiteral("GIF");
    params.FileName = fileName;
    return true;
}

bool GifImageIO::GifStreamSave(QIODevice& stream, GifResult* result)
{
    return GifWriteImage(stream, picture, params, progress, result, options);
}

bool GifImageIO::GifFileSave(const QString& fileName, GifResult* result)
{
    // An empty picture is refused before encoding. A stopped encode writes nothing, and the file
    // is replaced through writeFileAtomically.
    if (picture.empty())
        return fail(result, GifErrorKind::EmptyPicture);
    bool stopped = false;
    const QByteArray bytes = writeImageBytes(picture, params, progress, nullptr, &stopped, options.quantizer);
    if (stopped)
        return fail(result, GifErrorKind::Stopped);
    if (!writeWholeFile(fileName, bytes, result))
        return false;
    report(progress, 100);
    params.FileName = fileName;
    params.FileType = QStringLiteral("GIF");
    return true;
}

bool GifImageIO::GifFileInsertFrame(const QString& fileName, GifResult* result)
{
    // The screen is widened first so the inserted frame fits at its offset. The loop block below
    // then also writes these sizes into the header.
    params.GifScreenWidth = std::max(params.GifScreenWidth, picture.width + params.GifXPos);
    params.GifScreenHeight = std::max(params.GifScreenHeight, picture.height + params.GifYPos);
    QByteArray bytes;
    if (!readWholeFile(fileName, bytes, result))
        return false;
    int count = 0;
    {
        // The buffer is scoped so it is closed before the loop block rewrites bytes.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadWrite);
        if (!GifInsertFrame(buffer, picture, params, progress, &count, result, options))
            return false;
    }
    if (!GifSetLoopExtension(bytes, 0, params.GifScreenWidth, params.GifScreenHeight, result)
        || !writeWholeFile(fileName, bytes, result))
        return false;
    params.GifImageCount = count;
    return true;
}

// ---- Multi-frame save ------------------------------------------------------------------

int gifinternal::codingThreads(const GifOptions& options)
{
    // An explicit thread count wins. Otherwise the count is the CPUs the calling thread may run
    // on, falling back to the hardware's count, and never fewer than one.
    if (options.codingThreads > 0)
        return options.codingThreads;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

// Writes the frames (or the selected ones) into the writer; each frame's
// GifImageIndex becomes its index in the file. The frames are mapped and coded
// on several threads and written in order.
bool encodeFrames(std::vector<GifFrame>& frames, bool selectedOnly, const GifProgress& progress,
                  AnimationWriter& writer, GifResult* result, const GifOptions& options)
{
    // Pointers into frames, so each frame's params can be updated in place with what coding chose.
    std::vector<GifFrame*> chosen;
    for (GifFrame& f : frames)
        if (!selectedOnly || f.selected)
            chosen.push_back(&f);
    // Nothing to write fails as NoImage, and an empty picture anywhere fails before any coding
    // starts.
    if (chosen.empty())
        return fail(result, GifErrorKind::NoImage);
    const int count = int(chosen.size());
    for (int i = 0; i < count; ++i)
        if (chosen[size_t(i)]->picture.empty())
            return fail(result, GifErrorKind::EmptyPicture);

    struct Coded {
        CodedFrame frame;
        GifFrameParams params;
    };
    const int threads = codingThreads(options);
    OrderedJobs<Coded> jobs(threads);
    // given counts frames submitted and i counts frames taken; OrderedJobs hands results back in
    // submission order.
    int given = 0;
    for (int i = 0; i < count; ++i) {
        // A few frames ahead of the one written, so that every thread has work.
        for (; given < count && jobs.pending() < 2 * threads; ++given) {
            const GifFrame& frame = *chosen[size_t(given)];
            GifFrameParams params = frame.params;
            params.GifImageIndex = given;
            // The job captures the picture and params by value, so it never touches frames while
            // the loop writes to them; only the options are shared, by reference.
            jobs.submit([framePicture = frame.picture, params, first = given == 0, &options]() mutable {
                // The frame made whole on the thread that codes it.
                const std::shared_ptr<const GifPicture> whole = framePicture.whole();
                const GifPicture& picture = *whole;
                // A mask in which every pixel is opaque is no mask.
                const bool opaqueMask = !picture.mask.empty() && !picture.hasMask();
                GifPicture unmasked;
                if (opaqueMask) {
                    unmasked = picture;
                    unmasked.mask.clear();
                }
                // Only the first frame is coded as a whole file; see codeFrame.
                CodedFrame coded = codeFrame(opaqueMask ? unmasked : picture, params, first, options.quantizer);
                return Coded{std::move(coded), std::move(params)};
            });
        }
        // take waits for the next result in order, so frames reach the writer in file order
        // whichever thread finishes first.
        Coded coded = jobs.take();
        chosen[size_t(i)]->params = std::move(coded.params);
        writer.add(std::move(coded.frame));
        // Progress runs from 0 toward 100 across the frames; when report returns false, the encode
        // stops as Stopped.
        if (!report(progress, i * 100 / count))
            return fail(result, GifErrorKind::Stopped);
    }
    return true;
}

} // namespace

bool GifEncodeAllFrames(std::vector<GifFrame>& frames, bool selectedOnly, QByteArray& gif,
                        const GifProgress& progress, GifResult* result, const GifOptions& options)
{
    AnimationWriter writer;
    if (!encodeFrames(frames, selectedOnly, progress, writer, result, options))
        return false;
    // With 0 as the minimum sizes, the loop block keeps the screen size as it was written.
    gif = writer.finish(true, 0, 0);
    return true;
}

bool GifStreamSaveAllFrames(QIODevice& stream, std::vector<GifFrame>& frames, bool selectedOnly,
                            const GifProgress& progress, GifResult* result, const GifOptions& options)
{
    AnimationWriter writer;
    if (!encodeFrames(frames, selectedOnly, progress, writer, result, options))
        return false;
    // Written at the stream's current position, without a loop block.
    const QByteArray bytes = writer.finish(false, 0, 0);
    const qint64 start = stream.pos();
    if (!writeToStream(stream, bytes, result))
        return false;
    // A file or buffer is cut just after the new data, so nothing of longer earlier content
    // remains. Example: a start of 10 and 500 bytes written leave the device 510 bytes long.
    if (writer.count() > 1) {
        if (auto* file = qobject_cast<QFileDevice*>(&stream))
            file->resize(start + bytes.size());
        else if (auto* buffer = qobject_cast<QBuffer*>(&stream))
            buffer->buffer().truncate(start + bytes.size());
    }
    return true;
}

bool GifFileSaveAllFrames(const QString& fileName, std::vector<GifFrame>& frames, bool selectedOnly,
                          const GifProgress& progress, GifResult* result, const GifOptions& options)
{
    QByteArray bytes;
    // Encodes in memory first, so the file is written only when every frame has been coded.
    return GifEncodeAllFrames(frames, selectedOnly, bytes, progress, result, options) && writeWholeFile(fileName, bytes, result);
}

// ---- Multi-frame load ------------------------------------------------------------------

bool GifStreamLoadAllFrames(QIODevice& stream, std::vector<GifFrame>& frames, int insertAt, bool nativePalette,
                            const GifProgress& progress, GifResult* result)
{
    // Inserts every image of the stream as a frame. An animation's frames are composed, and each
    // is stored whole or as a patch over the previous one, so memory is checked against what is
    // actually kept.
    const QByteArray bytes = stream.readAll();
    const uint8_t* data = bytesOf(bytes);
    const size_t size = size_t(bytes.size());
    WorkBudget budget(size, result);
    const ParsedGif gif = parse(data, size);
    if (!gif.ok)
        return fail(result, gif.failure);
    const int count = int(gif.images.size());
    // A file with no image at all fails, as CutShort when it ended early.
    if (count == 0)
        return gif.cutShort ? fail(result, GifErrorKind::CutShort)
                            : fail(result, GifErrorKind::NoImage);
    // The whole file's cost first: every image decoded and, in an animation,
    // composed and kept as a frame.
    const ReadPlan plan{.first = 0, .last = count - 1, .compose = count > 1, .copyEach = true, .chained = true,
                        .nativePalette = nativePalette};
    if (!affordable(gif, plan, {}, budget, result))
        return false;
    // An insertAt outside 0 to frames.size() appends at the end. Example: with 5 frames, insertAt
    // 7 inserts from index 5.
    size_t at = insertAt >= 0 && size_t(insertAt) <= frames.size() ? size_t(insertAt) : frames.size();
    Composer composer;
    composer.keepChanges(true);
    FrameChain chain;
    GifFramePicture previous;
    int64_t framesHeld = 0; // bytes of the frames kept so far
    // A frame with no delay takes the previous frame's display delay, starting from 100.
    int lastDelay = 100;
    for (int i = 0; i < count; ++i) {
        GifFrame frame;
        frame.params.GifImageIndex = i;
        frame.params.NativePalette = nativePalette ? 1 : 0;
        GifPicture image;
        if (!readImage(gif, data, size, i, image, frame.params, false, false, {}, budget, result))
            return false;
        // A single image is kept as decoded, without composition.
        if (count == 1) {
            frame.picture = GifFramePicture(std::move(image));
        } else {
            // The frames kept cost what they changed, told by their pixels:
            // counted as they come, with what the composition holds.
            CompositeShape::Step step;
            if (!composer.add(image, frame.params, budget, result, &step)
                || !composer.keepFrame(step, previous, chain, frame.picture, budget, result))
                return false;
            // A frame that reuses the previous one adds no bytes of its own.
            if (!frame.picture.sameAs(previous))
                framesHeld += frame.picture.ownBytes();
            // The budget is asked about everything held so far: the kept frames, the composer's
            // pictures and the image just decoded.
            if (!budget.affords(0, framesHeld + composer.heldBytes() + image.pixels.size() + image.mask.size(), result))
                return false;
            previous = frame.picture;
            // Each stored frame is already a full composite, so its params describe it at the
            // origin with disposal 2.
            frame.params.GifDisposal = 2;
            frame.params.GifXPos = 0;
            frame.params.GifYPos = 0;
        }
        // File delays are in hundredths of a second and are scaled by 10; for example, 5 becomes
        // 50.
        frame.DisplayDelay = frame.params.GifDelayTime ? frame.params.GifDelayTime * 10 : lastDelay;
        lastDelay = frame.DisplayDelay;
        frame.background = frame.params.GifTransparent ? frame.params.GifTransparentColor : frame.params.GifBackground;
        // at advances after each insert, so the frames keep file order at the insertion point.
        frames.insert(frames.begin() + qsizetype(at++), std::move(frame));
        // When a stop is asked for, the frames already inserted stay in place.
        if (!report(progress, (i + 1) * 100 / count))
            return fail(result, GifErrorKind::Stopped);
    }
    // The whole images of a file cut short are kept, and the cut is reported.
    if (gif.cutShort)
        return fail(result, GifErrorKind::CutShort);
    return true;
}

bool GifFileLoadAllFrames(const QString& fileName, std::vector<GifFrame>& frames, int insertAt, bool nativePalette,
                          const GifProgress& progress, GifResult* result)
{
    QByteArray bytes;
    if (!readWholeFile(fileName, bytes, result))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The whole file is read into memory and loaded through a buffer over it.
    return GifStreamLoadAllFrames(buffer, frames, insertAt, nativePalette, progress, result);
}
