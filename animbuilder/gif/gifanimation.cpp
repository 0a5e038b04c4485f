// Frame composition, the single-picture I/O object, multi-frame save and load,
// and the optimiser.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <cstring>

using namespace gifinternal;

namespace {

// A missing callback means go on; otherwise the callback's return value decides, and false asks
// the caller to stop.
bool report(const GifProgress& progress, int percent) { return !progress || progress(percent); }

// Clips the rectangle to the picture and writes colour in b, g, r byte order and maskValue into
// the mask. The mask must already hold width × height bytes; a zero or negative width or height
// writes nothing.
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
        std::fill_n(pic.mask.data() + size_t(y) * pic.width + x0, std::max(0, x1 - x0), maskValue);
    }
}

} // namespace

// ---- Composition -------------------------------------------------------------------

bool Composer::add(const GifPicture& frame, const GifFrameParams& params, QString* error)
{
    const GifColor background = params.GifBackground;
    // The canvas grows to cover the declared screen, this frame at its position and every earlier
    // frame. For example, a 100×80 screen with a 50×50 frame at (70,0) gives 120×80.
    const int width = std::max({params.GifScreenWidth, params.GifXPos + frame.width, composite_.width});
    const int height = std::max({params.GifScreenHeight, params.GifYPos + frame.height, composite_.height});
    if (int64_t(width) * height > GifMaxPixels) {
        if (error)
            *error = QStringLiteral("The GIF screen is too large (%1 x %2).").arg(width).arg(height);
        return false;
    }
    // Dispose of the previous frame first, then keep the picture that a
    // "restore previous" frame will bring back.
    if (previousDisposal_ == 3 && hasSaved_)
        composite_ = saved_;
    else if (previousDisposal_ == 2 && !composite_.empty())
        fillRect(composite_, rx_, ry_, rw_, rh_, background, 0);
    // The previous frame's disposal has already run, so a saved copy is the canvas after that
    // disposal and before this frame is drawn. Disposal 2 clears the previous frame's rectangle to
    // the background with mask 0, which makes it transparent.
    if (params.GifDisposal == 3) {
        saved_ = composite_;
        hasSaved_ = true;
    }

    // The first canvas is filled with the background but fully transparent (mask 0), so only drawn
    // pixels become opaque.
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
    if (composite_.mask.empty())
        composite_.mask.assign(size_t(composite_.width) * composite_.height, 255);

    // Non-RGB frames are converted into a local copy, and src refers to whichever picture holds
    // RGB bytes.
    const GifPicture converted = frame.format == GifPixelFormat::Rgb24 ? GifPicture() : frame.toRgb24();
    const GifPicture& src = frame.format == GifPixelFormat::Rgb24 ? frame : converted;
    const int x0 = params.GifXPos, y0 = params.GifYPos;
    for (int y = 0; y < src.height; ++y) {
        const uint8_t* in = src.scanLine(y);
        uint8_t* out = composite_.scanLine(y0 + y) + 3 * x0;
        uint8_t* outMask = composite_.mask.data() + size_t(y0 + y) * composite_.width + x0;
        // A frame without a mask is copied whole and marked opaque. Otherwise only pixels with a
        // nonzero mask are drawn, and the canvas underneath shows through the rest.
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
    // The rectangle and disposal are kept for the next call, which applies this frame's disposal
    // before drawing its own frame.
    rx_ = x0;
    ry_ = y0;
    rw_ = frame.width;
    rh_ = frame.height;
    previousDisposal_ = params.GifDisposal;
    return true;
}

// ---- In-memory animation writer --------------------------------------------------

void AnimationWriter::add(const GifPicture& picture, GifFrameParams& params)
{
    // The first picture becomes a complete one-image GIF split at the end of its image data. The
    // header through the image data becomes head_, and the comments and trailer become tail_.
    // Later pictures add only frame blocks to frames_. No progress callback is passed, so the
    // first encode cannot stop.
    if (count_ == 0) {
        size_t imageEnd = 0;
        bool stopped = false;
        const QByteArray bytes = writeImageBytes(picture, params, {}, &imageEnd, &stopped);
        head_ = bytes.left(qsizetype(imageEnd));
        tail_ = bytes.mid(qsizetype(imageEnd));
    } else {
        GifWriteFrameBlocks(frames_, picture, params);
    }
    ++count_;
}

QByteArray AnimationWriter::finish(bool loopBlock, int minWidth, int minHeight) const
{
    QByteArray bytes;
    // Frames are placed between the first image and the tail, so the trailer stays last.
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
    // File name of the cached composition; an empty name never matches.
    QString fileName;
    // Index of the last image composed into composer.
    int index = -1;
    // Canvas and disposal state right after image index, from which image index + 1 can be
    // composed.
    Composer composer;
};

GifImageIO::GifImageIO() = default;
GifImageIO::~GifImageIO() = default;

// An open failure sets aborted and lastError and returns 0 images.
int GifImageIO::GifFileLoad(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        aborted = true;
        lastError = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
        return 0;
    }
    return GifStreamLoadComposited(file, fileName);
}

int GifImageIO::GifStreamLoad(QIODevice& stream) { return GifStreamLoadComposited(stream, QString()); }

int GifImageIO::GifStreamLoadComposited(QIODevice& stream, const QString& fileName)
{
    // Returns the image count, or 0 on failure. Every failure path drops the cache, so a failed
    // load never leaves a stale composition behind.
    aborted = false;
    lastError.clear();
    const QByteArray bytes = stream.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    const ParsedGif gif = parse(data, size);
    auto fail = [&](const QString& why) {
        aborted = true;
        lastError = why;
        cache_.reset();
        return 0;
    };
    if (!gif.ok)
        return fail(gif.error);
    const int count = int(gif.images.size());
    const int n = params.GifImageIndex;

    // Raw loading, or a file with at most one image, reads image n unchanged with no composition,
    // and any cache is dropped.
    if (params.GifRawLoad || count <= 1) {
        if (!readImage(gif, data, size, n, picture, params, false, false, progress, &lastError))
            return fail(lastError);
        cache_.reset();
    } else {
        if (n < 0 || n >= count)
            return fail(QStringLiteral("The GIF file has no image %1.").arg(n));
        Composer composer;
        int from = 0;
        // When the cache is enabled, the file name matches and the cached index is n − 1,
        // composition resumes from the cached state. Only image n is then read: loading image 5
        // after image 4 reads one image instead of six.
        if (compositeCacheEnabled && cache_ && !fileName.isEmpty() && cache_->fileName == fileName
            && cache_->index == n - 1) {
            composer = cache_->composer;
            from = n;
        }
        GifFrameParams last = params;
        for (int i = from; i <= n; ++i) {
            GifPicture frame;
            // Each image is read into a fresh copy of the caller's params, and only the last
            // image's params become the result.
            GifFrameParams p = params;
            if (!readImage(gif, data, size, i, frame, p, false, false, {}, &lastError))
                return fail(lastError);
            if (!composer.add(frame, p, &lastError))
                return fail(lastError);
            last = p;
        }
        // The result is a full-screen composite, so it is described as a frame at (0,0) with
        // disposal 2, keeping index n.
        params = last;
        params.GifImageIndex = n;
        picture = composer.composite();
        picture.dropOpaqueMask();
        params.GifDisposal = 2;
        params.GifXPos = 0;
        params.GifYPos = 0;
        // The composer is moved into the cache after the composite is copied out, so image n + 1
        // can resume from it.
        if (compositeCacheEnabled && !fileName.isEmpty())
            cache_.reset(new Cache{fileName, n, std::move(composer)});
        else
            cache_.reset();
    }
    params.GifImageCount = count;
    // The background is the transparent colour when transparency is flagged, else the declared
    // background.
    background = params.GifTransparent ? params.GifTransparentColor : params.GifBackground;
    params.FileType = QStringLiteral("GIF");
    params.FileName = fileName;
    return count;
}

// The write result is not inspected here.
void GifImageIO::GifStreamSave(QIODevice& stream) { GifWriteImage(stream, picture, params, progress); }

void GifImageIO::GifFileSave(const QString& fileName)
{
    // The whole GIF is encoded into memory first. The buffer closes at the end of the block,
    // before the bytes are handed to writeFileAtomically.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        GifWriteImage(buffer, picture, params, progress);
    }
    writeFileAtomically(fileName, bytes);
    params.FileName = fileName;
    params.FileType = QStringLiteral("GIF");
}

int GifImageIO::GifFileInsertFrame(const QString& fileName)
{
    // The screen size is widened to cover the picture at its position before inserting.
    params.GifScreenWidth = std::max(params.GifScreenWidth, picture.width + params.GifXPos);
    params.GifScreenHeight = std::max(params.GifScreenHeight, picture.height + params.GifYPos);
    bool insertAborted = false;
    const int result = GifInsertFrameToFile(fileName, picture, params, progress, &insertAborted);
    aborted = insertAborted;
    // A loop extension is set only when the insert was not aborted.
    if (!insertAborted)
        GifSetLoopExtension(fileName, 0, params.GifScreenWidth, params.GifScreenHeight);
    return result;
}

// ---- Multi-frame save ------------------------------------------------------------------

void GifStreamSaveAllFrames(QIODevice& stream, std::vector<GifFrame>& frames, bool selectedOnly,
                            const GifProgress& progress)
{
    // The frames are collected as pointers, because writing updates each chosen frame's params in
    // place; with none chosen, nothing is written.
    std::vector<GifFrame*> chosen;
    for (GifFrame& f : frames)
        if (!selectedOnly || f.selected)
            chosen.push_back(&f);
    if (chosen.empty())
        return;
    // All frames are encoded in memory first and written in one call at the stream position on
    // entry.
    const qint64 start = stream.pos();
    AnimationWriter writer;
    const int count = int(chosen.size());
    for (int i = 0; i < count; ++i) {
        GifFrame& frame = *chosen[size_t(i)];
        // Indices are renumbered in output order, so unselected frames leave no gaps.
        frame.params.GifImageIndex = i;
        GifPicture work = frame.picture;
        work.dropOpaqueMask();
        writer.add(work, frame.params);
        // Progress is reported after each frame, for example 0, 25, 50 and 75 for four frames. A
        // stop ends the loop, but the frames encoded so far are still written.
        if (!report(progress, i * 100 / count))
            break;
    }
    const QByteArray bytes = writer.finish(false, 0, 0);
    stream.seek(start);
    // A short write throws GifError instead of returning.
    if (stream.write(bytes) != bytes.size())
        throw GifError(QStringLiteral("Cannot write the GIF data: %1").arg(stream.errorString()));
    // With more than one frame, a file or buffer is cut to the end of the new data, so longer
    // older content past it is removed. Other stream types are left as they are.
    if (writer.count() > 1) {
        if (auto* file = qobject_cast<QFileDevice*>(&stream))
            file->resize(start + bytes.size());
        else if (auto* buffer = qobject_cast<QBuffer*>(&stream))
            buffer->buffer().truncate(start + bytes.size());
    }
}

void GifFileSaveAllFrames(const QString& fileName, std::vector<GifFrame>& frames, bool selectedOnly,
                          const GifProgress& progress)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        // Read-write mode lets the stream save seek and truncate the buffer.
        buffer.open(QIODevice::ReadWrite);
        GifStreamSaveAllFrames(buffer, frames, selectedOnly, progress);
    }
    // The loop extension is added to the in-memory bytes with 0 sizes before the file is written.
    GifSetLoopExtension(bytes, 0, 0, 0);
    writeFileAtomically(fileName, bytes);
}

// ---- Multi-frame load ------------------------------------------------------------------

bool GifStreamLoadAllFrames(QIODevice& stream, std::vector<GifFrame>& frames, int insertAt, bool nativePalette,
                            const GifProgress& progress, QString* error)
{
    const QByteArray bytes = stream.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    const ParsedGif gif = parse(data, size);
    if (!gif.ok) {
        if (error)
            *error = gif.error;
        return false;
    }
    const int count = int(gif.images.size());
    if (count == 0) {
        if (error)
            *error = QStringLiteral("The GIF file holds no image.");
        return false;
    }
    // An insertAt that is negative or past the end appends at the end.
    size_t at = insertAt >= 0 && size_t(insertAt) <= frames.size() ? size_t(insertAt) : frames.size();
    Composer composer;
    // Used when the first frame has a zero delay.
    int lastDelay = 100;
    int64_t loadedPixels = 0;
    for (int i = 0; i < count; ++i) {
        GifFrame frame;
        frame.params.GifImageIndex = i;
        frame.params.NativePalette = nativePalette ? 1 : 0;
        if (!readImage(gif, data, size, i, frame.picture, frame.params, false, false, {}, error))
            return false;
        if (frame.picture.empty()) {
            if (error)
                *error = QStringLiteral("Image %1 of the GIF file is empty.").arg(i);
            return false;
        }
        // In a multi-image file each loaded frame is the full composite up to that image,
        // described as a frame at (0,0) with disposal 2.
        if (count > 1) {
            if (!composer.add(frame.picture, frame.params, error))
                return false;
            frame.picture = composer.composite();
            frame.picture.dropOpaqueMask();
            frame.params.GifDisposal = 2;
            frame.params.GifXPos = 0;
            frame.params.GifYPos = 0;
        }
        // The pixel limit applies to the sum over all loaded frames, not to each frame alone.
        loadedPixels += int64_t(frame.picture.width) * frame.picture.height;
        if (loadedPixels > GifMaxLoadedPixels) {
            if (error)
                *error = QStringLiteral("The animation is too large to load (image %1).").arg(i);
            return false;
        }
        // A GIF delay counts hundredths of a second, so it is multiplied by 10. A zero delay
        // repeats the previous frame's value, so delays 5, 0, 0 give 50, 50, 50.
        frame.DisplayDelay = frame.params.GifDelayTime ? frame.params.GifDelayTime * 10 : lastDelay;
        lastDelay = frame.DisplayDelay;
        frame.background = frame.params.GifTransparent ? frame.params.GifTransparentColor : frame.params.GifBackground;
        // Frames are inserted one after another from at. On a later failure, frames already
        // inserted stay in the vector.
        frames.insert(frames.begin() + qsizetype(at++), std::move(frame));
        // A stop request through progress is reported as a failure with its own message.
        if (!report(progress, (i + 1) * 100 / count)) {
            if (error)
                *error = QStringLiteral("Loading was stopped.");
            return false;
        }
    }
    return true;
}

bool GifFileLoadAllFrames(const QString& fileName, std::vector<GifFrame>& frames, int insertAt, bool nativePalette,
                          const GifProgress& progress, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return GifStreamLoadAllFrames(file, frames, insertAt, nativePalette, progress, error);
}

// ---- Optimiser ---------------------------------------------------------------------------

namespace {

// The fields start at sentinels, and cut() is true only when all four have moved off them, which
// means a changed area was found.
struct ChangeRect {
    int minX = 1000000, minY = 1000000, maxX = 0, maxY = 0;
    bool cut() const { return minX != 1000000 && minY != 1000000 && maxX != 0 && maxY != 0; }
};

// Where C differs from P; the sentinels when C turns an opaque pixel of P transparent.
ChangeRect changeRect(const GifPicture& p, const GifPicture& c)
{
    // Compares over the shared area of both pictures. If any pixel opaque in P is fully
    // transparent in C, the sentinel rectangle is returned at once, which makes the caller write
    // the whole frame.
    ChangeRect r;
    const int h = std::min(p.height, c.height), w = std::min(p.width, c.width);
    for (int y = 0; y < h; ++y) {
        const uint8_t* a = p.scanLine(y);
        const uint8_t* b = c.scanLine(y);
        if (!c.mask.empty()) {
            const uint8_t* cm = c.mask.data() + size_t(y) * c.width;
            const uint8_t* pm = p.mask.empty() ? nullptr : p.mask.data() + size_t(y) * p.width;
            for (int x = 0; x < w; ++x)
                if (cm[x] == 0 && (!pm || pm[x] == 255))
                    return ChangeRect();
        }
        if (std::memcmp(a, b, size_t(w) * 3) == 0)
            continue;
        // Both scans stop at the first differing pixel from each end, which exists because the row
        // failed the full-row compare. For example, a row 3 differing in columns 4 to 7 gives the
        // rectangle (4,3) of size 4×1.
        int first = 0, last = w - 1;
        while (std::memcmp(a + 3 * first, b + 3 * first, 3) == 0)
            ++first;
        while (std::memcmp(a + 3 * last, b + 3 * last, 3) == 0)
            --last;
        r.minX = std::min(r.minX, first);
        r.maxX = std::max(r.maxX, last);
        r.minY = std::min(r.minY, y);
        r.maxY = std::max(r.maxY, y);
    }
    return r;
}

} // namespace

// Reads the whole file and composes each frame onto a full canvas. Every frame after the first is
// then re-encoded as only the rectangle that changed from the previous composite, or as the whole
// composite when no rectangle applies.
void GifOptimizeFile(const QString& sourceFile, const QString& destinationFile)
{
    const QByteArray bytes = readWholeFile(sourceFile);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    const ParsedGif gif = parse(data, size);
    if (!gif.ok)
        throw GifError(QStringLiteral("%1: %2").arg(sourceFile, gif.error));
    const int count = int(gif.images.size());
    if (count == 0)
        throw GifError(QStringLiteral("%1: the GIF file holds no image.").arg(sourceFile));

    AnimationWriter writer;
    int screenWidth = 0, screenHeight = 0;
    // Frames are written one behind: frame k's disposal is the computed disposal of frame k + 1.
    GifPicture pending;
    GifFrameParams pendingParams;
    // Screen size is tracked only from the second written frame on. Each frame's index is its
    // position in the output.
    auto write = [&](GifPicture& picture, GifFrameParams& params) {
        if (writer.count() > 0) {
            params.GifScreenWidth = std::max(params.GifScreenWidth, picture.width + params.GifXPos);
            params.GifScreenHeight = std::max(params.GifScreenHeight, picture.height + params.GifYPos);
            screenWidth = std::max(screenWidth, params.GifScreenWidth);
            screenHeight = std::max(screenHeight, params.GifScreenHeight);
        }
        params.GifImageIndex = writer.count();
        writer.add(picture, params);
    };

    Composer composer;
    GifPicture previous;
    for (int i = 0; i < count; ++i) {
        GifPicture frame;
        GifFrameParams params;
        QString error;
        if (!readImage(gif, data, size, i, frame, params, false, false, {}, &error))
            throw GifError(QStringLiteral("%1: %2").arg(sourceFile, error));
        GifPicture current;
        if (count > 1) {
            if (!composer.add(frame, params, &error))
                throw GifError(QStringLiteral("%1: %2").arg(sourceFile, error));
            current = composer.composite();
            current.dropOpaqueMask();
            params.GifDisposal = 2;
            params.GifXPos = 0;
            params.GifYPos = 0;
        } else {
            current = std::move(frame);
        }

        // Disposal 1 keeps the previous frame's pixels under a partial update. When no rectangle
        // applies, the full frame is written and the frame before it gets disposal 2.
        int disposal = 1;
        GifPicture out;
        if (i == 0) {
            out = current;
        } else {
            const ChangeRect r = changeRect(previous, current);
            if (r.cut()) {
                // The cut keeps inclusive bounds, so the width is maxX − minX + 1.
                out = current.copyRect(r.minX, r.minY, r.maxX - r.minX + 1, r.maxY - r.minY + 1);
                out.dropOpaqueMask();
                params.GifXPos = r.minX;
                params.GifYPos = r.minY;
                // The screen of a cut frame is the full composite size, which lets write() raise
                // the tracked screen to it.
                params.GifScreenWidth = current.width;
                params.GifScreenHeight = current.height;
            } else {
                out = current;
                disposal = 2;
            }
            // The frame before this one is written only now, once the disposal it needs for this
            // frame is known.
            pendingParams.GifDisposal = uint8_t(disposal);
            write(pending, pendingParams);
        }
        previous = std::move(current);
        params.GifDisposal = uint8_t(disposal);
        pending = std::move(out);
        pendingParams = params;
    }
    // The last pending frame is flushed. A loop block, sized by the tracked screen, is added only
    // when more than one frame was written.
    write(pending, pendingParams);
    writeFileAtomically(destinationFile, writer.finish(writer.count() > 1, screenWidth, screenHeight));
}
