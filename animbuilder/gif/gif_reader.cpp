// The GIF reader: the block walk, the decoding of one image within the
// picture budget and the read's work budget, and the image counter.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"
#include "platform/picture_budget.h"

#include <algorithm>
#include <array>

using namespace gifinternal;

// ---- Reading budget ------------------------------------------------------------

namespace {

// Work: a file under a mebibyte is read or refused quickly whatever it
// declares; beyond, the work may grow with the file.
constexpr int64_t kWorkPerByte = int64_t(1) << 14;
// A 1 KiB file gives 1024 << 14 = 2^24, exactly this floor; from 32 KiB up to 1 MiB the product is
// capped at 2^29.
constexpr int64_t kLeastWork = int64_t(1) << 24;
constexpr int64_t kSmallFileBytes = int64_t(1) << 20;
constexpr int64_t kMostWorkOfASmallFile = int64_t(1) << 29;
// 2^29 / 2^20 = 512 per byte beyond a mebibyte, so a file of exactly 1 MiB gets 2^29 on both
// branches and the budget has no step there.
constexpr int64_t kWorkPerByteOfALargeFile = kMostWorkOfASmallFile / kSmallFileBytes;
// The largest file: a picture file's most (platform/picture_budget.h) and more.
constexpr int64_t kLargestFileBytes = int64_t(1) << 40;

// Memory: the pictures of one read (the images it decodes, its composites
// and the frames it keeps), so that a small file costs little even in the
// program that keeps copies of what it reads.
constexpr int64_t kMemoryPerByte = 128;
// The floor of 96 MiB applies below 786432 bytes (96 MiB / 128); the ceiling of 2 GiB is reached
// at 16 MiB.
constexpr int64_t kLeastMemory = int64_t(96) << 20;
constexpr int64_t kMostMemory = int64_t(2) << 30;

} // namespace

// Negative sizes count as zero and sizes above 2^40 as 2^40, so the largest product, 2^40 * 512,
// stays far inside int64.
int64_t GifWorkBudget(int64_t fileBytes)
{
    const int64_t bytes = std::clamp<int64_t>(fileBytes, 0, kLargestFileBytes);
    if (bytes >= kSmallFileBytes)
        return bytes * kWorkPerByteOfALargeFile;
    return std::clamp(bytes * kWorkPerByte, kLeastWork, kMostWorkOfASmallFile);
}

// The optimiser keeps 2^14 work per byte at every size rather than 512 above a mebibyte: a 4 MiB
// file gets 2^36 instead of 2^31.
int64_t GifOptimiserWorkBudget(int64_t fileBytes)
{
    const int64_t bytes = std::clamp<int64_t>(fileBytes, 0, kLargestFileBytes);
    return std::max(GifWorkBudget(bytes), bytes * kWorkPerByte);
}

int64_t GifMemoryBudget(int64_t fileBytes)
{
    // Clamping bytes to 2^31 / 128 first keeps the product within the ceiling before the final
    // clamp; 10 MiB gives 1.25 GiB.
    const int64_t bytes = std::clamp<int64_t>(fileBytes, 0, kMostMemory / kMemoryPerByte);
    return std::clamp(bytes * kMemoryPerByte, kLeastMemory, kMostMemory);
}

// Reports the total work spent into the result given at construction, whether the read succeeded
// or not.
WorkBudget::~WorkBudget()
{
    if (result_)
        result_->readWork = spent_;
}

// Work is counted only when it fits; a refused spend leaves spent_ unchanged and reports
// OverBudget through result.
bool WorkBudget::spend(int64_t pixels, GifResult* result)
{
    if (!affords(pixels, 0, result))
        return false;
    spent_ += pixels;
    return true;
}

bool WorkBudget::affords(int64_t pixels, int64_t bytes, GifResult* result) const
{
    // Comparing with what is left, rather than adding to spent_, forms no sum that a huge pixel
    // count could overflow. Memory is checked as one amount against memoryLimit_ and is not
    // accumulated.
    if (pixels > limit_ - spent_)
        return fail(result, GifErrorKind::OverBudget);
    if (bytes > memoryLimit_)
        return fail(result, GifErrorKind::OverBudget);
    return true;
}

// ---- Block walk -------------------------------------------------------------------

bool gifinternal::skipSubBlocks(const uint8_t* data, size_t size, size_t& pos)
{
    // On true, pos is just past the zero terminator; on false, pos is at size, whether a block
    // overran the data or the data ended before a terminator.
    while (pos < size) {
        const size_t len = data[pos++];
        if (len == 0)
            return true;
        if (len > size - pos) {
            pos = size;
            return false;
        }
        pos += len;
    }
    return false;
}

namespace {

// Reads entries RGB triples from p; callers first check that 3 * entries bytes remain.
std::vector<GifColor> readTable(const uint8_t* p, size_t entries)
{
    std::vector<GifColor> table(entries);
    for (size_t i = 0; i < entries; ++i, p += 3)
        table[i] = GifColor(p[0], p[1], p[2]);
    return table;
}

// Largest number of pixels that LZW data of this many bytes can give: after a
// clear, the k-th code stands for at most k + 1 pixels (and never more than 4096).
int64_t lzwPixelBound(size_t dataBytes, int minCodeSize)
{
    // Each code takes at least minCodeSize + 1 bits. With 100 bytes at code size 8: 800 / 9 + 1 =
    // 89 codes and a bound of 89 * 90 / 2 = 4005 pixels. Past 4096 codes, each further code adds
    // 4096.
    const int64_t codes = int64_t(dataBytes) * 8 / (minCodeSize + 1) + 1;
    const int64_t ramp = std::min<int64_t>(codes, 4096);
    return ramp * (ramp + 1) / 2 + (codes - ramp) * 4096;
}

} // namespace

// Reads the header, the global table and the block layout without decoding pixels. g.ok only means
// the header was valid: a file cut short later keeps ok true, sets cutShort and lists the images
// found so far.
ParsedGif gifinternal::parse(const uint8_t* data, size_t size)
{
    ParsedGif g;
    // Under 13 bytes the header is incomplete: the result is CutShort when the data still starts
    // like a GIF and NotGif otherwise.
    if (size < 13) {
        g.failure = {startsWithGif(data, size) ? GifErrorKind::CutShort : GifErrorKind::NotGif};
        return g;
    }
    if (!startsWithGif(data, size)) {
        g.failure = {GifErrorKind::NotGif};
        return g;
    }
    // The 6 signature and version bytes are kept whole; then come the little-endian screen size,
    // the packed flags, the background index and the aspect.
    g.version = QByteArray(reinterpret_cast<const char*>(data), 6);
    g.screenWidth = get16(data + 6);
    g.screenHeight = get16(data + 8);
    g.packed = data[10];
    g.backgroundIndex = data[11];
    g.aspect = data[12];
    size_t pos = 13;
    // Bit 7 of the packed byte announces a global table; colourTableBytes gives its length in
    // bytes from the packed byte.
    if (g.packed & 0x80) {
        const size_t bytes = colourTableBytes(g.packed);
        if (size - pos < bytes) {
            g.failure = {GifErrorKind::CutShort};
            return g;
        }
        g.globalTable = readTable(data + pos, bytes / 3);
        pos += bytes;
        // The background colour is set only when its index falls inside the table.
        if (g.backgroundIndex < g.globalTable.size())
            g.background = g.globalTable[g.backgroundIndex];
    }
    g.ok = true;

    // The walk stops at the trailer, at the end of the data between two
    // blocks (a file without a trailer), or inside a block (cut short).
    ImageEntry pending;
    // Any byte other than an extension, image or trailer introducer is passed over, one byte at a
    // time.
    while (pos < size) {
        const uint8_t byte = data[pos++];
        if (byte == 0x21) {
            if (pos >= size) {
                g.cutShort = true;
                break;
            }
            const uint8_t label = data[pos++];
            // A graphic control extension is read only when its size byte is at least 4 and five
            // bytes follow. Its values wait in pending for the next image descriptor, and a later
            // one before that image overwrites them.
            if (label == 0xF9 && pos < size && data[pos] >= 4 && size - pos > 4) {
                pending.hasGce = true;
                pending.gcePacked = data[pos + 1];
                pending.delay = get16(data + pos + 2);
                pending.transparentIndex = data[pos + 4];
            }
            // Comment sub-blocks are appended to g.comments, except those whose first byte is
            // zero. The loop stops at the terminator, which skipSubBlocks then consumes.
            if (label == 0xFE) {
                while (pos < size && data[pos] != 0) {
                    const size_t len = data[pos++];
                    if (len > size - pos) {
                        pos = size;
                        break;
                    }
                    if (data[pos] != 0)
                        g.comments.append(QByteArray(reinterpret_cast<const char*>(data + pos), qsizetype(len)));
                    pos += len;
                }
            }
            // Every extension, read or not, is stepped over by its sub-blocks from pos; for a
            // control extension pos still points at its size byte. Running out of data marks the
            // file cut short.
            if (!skipSubBlocks(data, size, pos)) {
                g.cutShort = true;
                break;
            }
        } else if (byte == 0x2C) {
            // The descriptor is 9 bytes after 0x2C: x, y, width and height as 16-bit values, then
            // the packed byte.
            if (size - pos < 9) {
                g.cutShort = true;
                break;
            }
            // The image takes the pending control extension, and pending is emptied so that
            // extension applies to this image only.
            ImageEntry e = pending;
            pending = ImageEntry();
            // start is the offset of the 0x2C byte itself.
            e.start = pos - 1;
            e.x = get16(data + pos);
            e.y = get16(data + pos + 2);
            e.width = get16(data + pos + 4);
            e.height = get16(data + pos + 6);
            e.packed = data[pos + 8];
            pos += 9;
            if (e.packed & 0x80) {
                const size_t bytes = colourTableBytes(e.packed);
                if (size - pos < bytes) {
                    g.cutShort = true;
                    break;
                }
                e.localTable = readTable(data + pos, bytes / 3);
                pos += bytes;
            }
            // dataPos points at the LZW code size byte, where GifLzwDecode starts.
            e.dataPos = pos;
            // The bound counts every byte left in the file, the code size byte included, with the
            // code size clamped into the accepted range, so it can only overstate the pixels this
            // image's data holds.
            e.pixelBound = pos < size ? lzwPixelBound(size - pos, std::clamp(int(data[pos]), kLeastCodeSize, kMostCodeSize)) : 0;
            if (pos < size) {
                ++pos;
                e.truncated = !skipSubBlocks(data, size, pos);
            } else {
                e.truncated = true;
            }
            g.images.push_back(std::move(e));
            // A truncated image stays in the list, but the walk ends there.
            if (g.images.back().truncated) {
                g.cutShort = true;
                break;
            }
        } else if (byte == 0x3B) {
            // At the trailer, g.end is just past it; otherwise it is wherever the walk stopped.
            break;
        }
    }
    g.end = pos;
    return g;
}

// ---- The cost of a read ------------------------------------------------------------

namespace {

CompositeShape::Frame shapeOf(const ImageEntry& e)
{
    CompositeShape::Frame frame;
    frame.x = e.x;
    frame.y = e.y;
    frame.width = e.width;
    frame.height = e.height;
    // Disposal is bits 2 to 4 of the extension's packed byte and transparency is bit 0; without an
    // extension, disposal is 0 and the frame is opaque.
    frame.disposal = e.hasGce ? (e.gcePacked >> 2) & 7 : 0;
    frame.transparent = e.hasGce && (e.gcePacked & 1);
    return frame;
}

// Bytes one decoded image holds while it is read and drawn: its indices,
// its picture (24-bit unless kept with its palette, then also its 24-bit
// copy for the composition) and its mask.
int64_t decodedBytes(const ImageEntry& e, bool nativePalette, bool compose)
{
    // A 100 x 100 image in 24 bits without transparency needs 10000 * (1 + 3) = 40000 bytes; kept
    // with its palette, composed and transparent, it needs 10000 * (1 + 4 + 2) = 70000.
    const int64_t pixels = int64_t(e.width) * e.height;
    const int64_t picture = nativePalette ? (compose ? 4 : 1) : 3;
    const bool transparent = e.hasGce && (e.gcePacked & 1);
    return pixels * (1 + picture + (transparent ? 1 + int(compose && nativePalette) : 0));
}

} // namespace

// Estimates a read of images plan.first..plan.last without decoding it. Work sums each image's
// pixels, the composite steps and the copies. Memory adds the largest single decoded image, the
// composite, the largest held copies and, for chained plans, the first frame and the largest
// change. Both are checked against the budget once.
bool gifinternal::affordable(const ParsedGif& gif, const ReadPlan& plan, CompositeShape shape,
                             const WorkBudget& budget, GifResult* result)
{
    int64_t work = 0, largestImage = 0, copies = 0, firstFrame = 0, largestChange = 0;
    std::vector<int64_t> copyBytes;
    auto copyOfComposite = [&](const CompositeShape::Step& step) {
        // A copy of the composite costs 3 bytes a pixel while the shape stays opaque, and 4 bytes
        // otherwise.
        const int64_t bytes = shape.area() * (shape.opaque() ? 3 : 4);
        if (plan.chained) {
            // Each frame is kept whole or as what it changed, at most
            // the rectangle its step may change, which is kept as it was
            // to be compared: the frames' own cost is counted as they
            // come, all but the first, which is surely kept whole.
            const int64_t changed = step.resized ? 0 : int64_t(step.changedWidth) * step.changedHeight;
            work += shape.area() + changed;
            // The largest changed rectangle is counted at 4 bytes a pixel.
            largestChange = std::max(largestChange, changed * 4);
            if (firstFrame == 0)
                firstFrame = bytes;
            return;
        }
        work += shape.area();
        copyBytes.push_back(bytes);
    };
    // A plan.last beyond the images is cut to the last image; with no images, last is -1 and the
    // loop does not run.
    const int last = std::min(plan.last, int(gif.images.size()) - 1);
    for (int i = std::max(0, plan.first); i <= last; ++i) {
        if (imageRefusal(gif, i).kind != GifErrorKind::None)
            break; // the read refuses it before decoding it
        const ImageEntry& e = gif.images[size_t(i)];
        work += int64_t(e.width) * e.height;
        largestImage = std::max(largestImage, decodedBytes(e, plan.nativePalette, plan.compose));
        if (!plan.compose)
            continue;
        CompositeShape::Step step;
        if (!shape.add(shapeOf(e), gif.screenWidth, gif.screenHeight, step, nullptr))
            break; // the read refuses the screen before it draws on it
        work += step.work;
        // Copies are costed for every frame when copyEach is set, and otherwise only for the final
        // composite.
        if (plan.copyEach || i == last)
            copyOfComposite(step);
    }
    // The copies held at once: the largest ones, to be sure.
    std::sort(copyBytes.begin(), copyBytes.end(), std::greater<>());
    // Only the heldCopies largest copies count: with heldCopies 3 and copies of 4, 4, 3 and 3 MB,
    // 11 MB is counted.
    for (size_t k = 0; k < copyBytes.size() && int(k) < plan.heldCopies; ++k)
        copies += copyBytes[k];
    // The composite itself costs 4 bytes a pixel, twice that when shape.saves() holds.
    const int64_t composite = plan.compose ? shape.area() * 4 * (shape.saves() ? 2 : 1) : 0;
    return budget.affords(work, largestImage + composite + copies + firstFrame + largestChange, result);
}

// ---- One image ------------------------------------------------------------------

GifResult gifinternal::imageRefusal(const ParsedGif& gif, int index)
{
    const ImageEntry& e = gif.images[size_t(index)];
    // A zero width or height is refused as EmptyPicture before any size check.
    if (e.width == 0 || e.height == 0)
        return {GifErrorKind::EmptyPicture};
    if (!platform::pictureWithinBudget(e.width, e.height))
        return {GifErrorKind::TooLarge};
    // Images up to 2^20 pixels are never refused for their data. Beyond that, a 2048 x 2048 image
    // (4194304 pixels) with a bound of 4005 is refused as CutShort before decoding.
    const int64_t pixels = int64_t(e.width) * e.height;
    // An image that declares more pixels than its data can hold.
    if (pixels > (int64_t(1) << 20) && pixels > e.pixelBound)
        return {GifErrorKind::CutShort};
    return {};
}

// params are filled from the header before the index is checked, so they hold screen values even
// when NoImage is returned. With skipPixels the function stops after the image's own params, with
// no budget spent and nothing decoded.
bool gifinternal::readImage(const ParsedGif& gif, const uint8_t* data, size_t size, int index, GifPicture& picture,
                            GifFrameParams& params, bool ignoreTransparency, bool skipPixels,
                            const GifProgress& progress, WorkBudget& budget, GifResult* result)
{
    params.GifVersion = gif.version;
    params.GifScreenWidth = gif.screenWidth;
    params.GifScreenHeight = gif.screenHeight;
    params.GifAspect = gif.aspect;
    params.GifBackground = gif.background;
    params.GifComments = gif.comments;
    params.GifImageCount = int(gif.images.size());
    if (index < 0 || index >= int(gif.images.size()))
        return fail(result, GifErrorKind::NoImage);
    const ImageEntry& e = gif.images[size_t(index)];
    // The progress callback can stop the read at 30, before decoding, and at 70, after it.
    if (!report(progress, 30))
        return fail(result, GifErrorKind::Stopped);

    // The local table is used when bit 7 of the image's packed byte is set, and the global table
    // otherwise; tablePacked is the packed byte that describes the chosen table.
    const std::vector<GifColor>& table = (e.packed & 0x80) ? e.localTable : gif.globalTable;
    const uint8_t tablePacked = (e.packed & 0x80) ? e.packed : gif.packed;
    params.ImageWidth = e.width;
    params.ImageHeight = e.height;
    params.GifXPos = e.x;
    params.GifYPos = e.y;
    params.GifDelayTime = e.hasGce ? e.delay : 0;
    params.GifTransparent = e.hasGce ? (e.gcePacked & 1) : 0;
    params.GifDisposal = e.hasGce ? ((e.gcePacked >> 2) & 7) : 0;
    // The interlace flag is bit 6 of the image's packed byte.
    params.GifInterlaced = (e.packed >> 6) & 1;
    // The transparent colour is taken only when the index lies inside the table; otherwise it is a
    // default GifColor.
    params.GifTransparentColor = e.transparentIndex < table.size() ? table[e.transparentIndex] : GifColor();
    if (skipPixels)
        return true;

    if (const GifResult refusal = imageRefusal(gif, index); refusal.kind != GifErrorKind::None)
        return fail(result, refusal);
    const int64_t pixels = int64_t(e.width) * e.height;
    // Pixels are charged to the budget before the index buffer is allocated, so a refused image
    // allocates nothing.
    if (!budget.spend(pixels, result))
        return false;
    std::vector<uint8_t> indices(size_t(pixels), 0);
    size_t pos = e.dataPos;
    GifResult why;
    // GifLzwDecode refuses data that ends before the last pixel, so indices are complete when it
    // succeeds.
    if (!GifLzwDecode(data, size, pos, e.height, e.width, false, indices.data(), params.GifInterlaced, &why))
        return fail(result, why);
    if (!report(progress, 70))
        return fail(result, GifErrorKind::Stopped);

    // BitsPerSample comes from the low 3 bits: packed & 7 = 7 gives 8 bits and 256 entries.
    // ColorTable is padded with default colours to 1 << BitsPerSample.
    params.BitsPerSample = (tablePacked & 7) + 1;
    const size_t entries = size_t(1) << params.BitsPerSample;
    params.ColorTable.assign(entries, GifColor());
    std::copy_n(table.begin(), std::min(entries, table.size()), params.ColorTable.begin());
    // lookup has 256 entries, so every index byte maps to a colour; indices past the table read
    // default colours.
    std::array<GifColor, 256> lookup{};
    std::copy_n(params.ColorTable.begin(), std::min<size_t>(256, entries), lookup.begin());

    // Only a 2-entry table of black followed by white gives a 1-bit picture.
    const bool blackWhite = params.BitsPerSample == 1 && params.ColorTable[0] == GifColor(0, 0, 0)
                            && params.ColorTable[1] == GifColor(255, 255, 255);
    const int w = e.width, h = e.height;
    if (blackWhite) {
        picture.reset(w, h, GifPixelFormat::Bit1);
        for (int y = 0; y < h; ++y) {
            uint8_t* row = picture.scanLine(y);
            const uint8_t* src = indices.data() + size_t(y) * w;
            // Bits are packed most significant first, with x >> 3 picking the byte; a pixel's bit
            // is set when its index is odd.
            for (int x = 0; x < w; ++x)
                if (src[x] & 1)
                    row[x >> 3] |= uint8_t(0x80 >> (x & 7));
        }
    } else if (params.NativePalette) {
        picture.reset(w, h, GifPixelFormat::Palette8);
        picture.palette = params.ColorTable;
        // The palette grows to the highest index used, so every pixel's index has an entry.
        const uint8_t top = *std::max_element(indices.begin(), indices.end());
        if (top >= picture.palette.size())
            picture.palette.resize(size_t(top) + 1);
        std::copy(indices.begin(), indices.end(), picture.pixels.begin());
    } else {
        picture.reset(w, h, GifPixelFormat::Rgb24);
        uint8_t* out = picture.pixels.data();
        for (size_t i = 0; i < size_t(pixels); ++i, out += 3) {
            const GifColor c = lookup[indices[i]];
            // Pixels are stored in blue, green, red order.
            out[0] = c.b;
            out[1] = c.g;
            out[2] = c.r;
        }
    }
    // Unless ignoreTransparency is set, the mask is 0 where the index equals the transparent index
    // and 255 elsewhere.
    if (params.GifTransparent && !ignoreTransparency) {
        picture.mask.assign(size_t(pixels), 255);
        for (size_t i = 0; i < size_t(pixels); ++i)
            if (indices[i] == e.transparentIndex)
                picture.mask[i] = 0;
        picture.dropOpaqueMask();
    }
    return true;
}

// Reads image params.GifImageIndex; imageCount is set from the parse before anything can fail.
bool GifReadFrame(const QByteArray& gif, GifPicture& picture, int& imageCount, bool ignoreTransparency,
                  bool skipPixels, const GifProgress& progress, GifFrameParams& params, GifResult* result)
{
    const uint8_t* data = bytesOf(gif);
    const size_t size = size_t(gif.size());
    WorkBudget budget(size, result);
    const ParsedGif parsed = parse(data, size);
    imageCount = int(parsed.images.size());
    if (!parsed.ok)
        return fail(result, parsed.failure);
    const int index = params.GifImageIndex;
    // The cost is checked only when pixels are to be decoded.
    if (!skipPixels
        && !affordable(parsed, {.first = index, .last = index, .nativePalette = params.NativePalette != 0}, {},
                       budget, result))
        return false;
    if (!readImage(parsed, data, size, index, picture, params, ignoreTransparency, skipPixels, progress, budget,
                   result))
        return false;
    report(progress, 100);
    return true;
}

// The data is parsed a second time to leave the stream just past the parsed end (the trailer, or
// where the walk stopped), even when the read fails.
bool GifReadFrame(QIODevice& stream, GifPicture& picture, int& imageCount, bool ignoreTransparency,
                  bool skipPixels, const GifProgress& progress, GifFrameParams& params, GifResult* result)
{
    const qint64 start = stream.pos();
    const QByteArray bytes = stream.readAll();
    const bool ok = GifReadFrame(bytes, picture, imageCount, ignoreTransparency, skipPixels, progress, params, result);
    const ParsedGif parsed = parse(bytesOf(bytes), size_t(bytes.size()));
    stream.seek(start + qint64(parsed.end));
    return ok;
}

// ---- Image counter ------------------------------------------------------------------

bool GifFrameCount(const QByteArray& gif, int& count, GifResult* result)
{
    // A file cut short still counts the images listed before the cut and succeeds; count is 0 only
    // when the header cannot be read.
    const ParsedGif parsed = parse(bytesOf(gif), size_t(gif.size()));
    count = parsed.ok ? int(parsed.images.size()) : 0;
    return parsed.ok || fail(result, parsed.failure);
}

bool GifFrameCount(const QString& fileName, int& count, GifResult* result)
{
    // count is zeroed first, so a file that cannot be read leaves it at 0.
    count = 0;
    QByteArray bytes;
    return readWholeFile(fileName, bytes, result) && GifFrameCount(bytes, count, result);
}
