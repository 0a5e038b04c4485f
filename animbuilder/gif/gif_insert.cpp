// The frame inserter and the loop block: both rewrite a whole GIF in memory.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"

#include <QBuffer>
#include <QFileDevice>
#include <cerrno>
#include <algorithm>

using namespace gifinternal;

namespace {

// Application identifier of the loop block, matched when an old block is replaced and written into
// the new one.
const QByteArray kNetscape = QByteArrayLiteral("NETSCAPE2.0");


// Cuts the stream after length bytes; false when it cannot.
bool truncateDevice(QIODevice& stream, qint64 length, GifResult* result)
{
    // Files are resized and buffers truncated; any other device is left as it is and counts as
    // success.
    if (auto* file = qobject_cast<QFileDevice*>(&stream)) {
        if (!file->resize(length))
            return failFile(result, GifErrorKind::WriteFailed,
                            platform::FileFailure::system(EIO, platform::FileAction::Write, file->fileName()));
    } else if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        buffer->buffer().truncate(length);
    }
    return true;
}

// The GIF with the frame inserted at params.GifImageIndex; false, with the
// reason, when the input is no GIF or one of its images is cut short.
bool insertedCopy(const QByteArray& input, const QByteArray& frameBlocks, int target, QByteArray& copy, int& count,
                  const GifProgress& progress, GifResult* result)
{
    // Copies the input block by block: the 13-byte header and screen descriptor, the global colour
    // table, then extensions (0x21) and images (0x2C) up to the trailer (0x3B). i counts images,
    // including the inserted one, and becomes count. Index 0 goes in before the first graphic
    // control extension (0xF9), and an index k above 0 goes right after image k-1 ends.
    const uint8_t* data = bytesOf(input);
    const size_t size = size_t(input.size());
    copy.reserve(input.size() + frameBlocks.size() + 1);
    copy.append(input.constData(), 13);
    // The copy is marked 89a because it will hold extensions and several images.
    copy[3] = '8';
    copy[4] = '9';
    copy[5] = 'a';
    size_t pos = 13;
    // The table is cut at the end of the data, so a short file cannot make the copy read past it.
    const size_t gct = std::min(colourTableBytes(data[10]), size - pos);
    copy.append(input.constData() + pos, qsizetype(gct));
    pos += gct;

    int t = target;
    int i = 0;
    for (;;) {
        // Running out of data reads as a trailer, so the copy still ends with one.
        const int byte = pos < size ? data[pos++] : 0x3B;
        if (byte == 0x21) {
            if (pos >= size)
                break;
            const int label = data[pos];
            // t becomes -1 once the frame is placed, so it is never inserted twice, and i counts
            // it as an image.
            if (label == 0xF9 && t == i) {
                copy.append(frameBlocks);
                t = -1;
                ++i;
            }
            const size_t from = pos - 1;
            ++pos;
            skipSubBlocks(data, size, pos);
            copy.append(input.constData() + from, qsizetype(pos - from));
        } else if (byte == 0x2C) {
            const size_t from = pos - 1;
            // An image needs its 9-byte descriptor, its local table, the minimum code size byte
            // and complete sub-blocks; any of these cut short fails the whole insert.
            bool complete = size - pos >= 9;
            if (complete) {
                const uint8_t packed = data[pos + 8];
                pos += 9;
                const size_t lct = colourTableBytes(packed);
                complete = size - pos > lct; // the table and the minimum code size
                if (complete) {
                    pos += lct + 1;
                    complete = skipSubBlocks(data, size, pos);
                }
            }
            if (!complete)
                return fail(result, GifErrorKind::CutShort);
            copy.append(input.constData() + from, qsizetype(pos - from));
            ++i;
            // Placed right after image t-1 and before the next image's own extensions; progress
            // shows 70.
            if (t == i) {
                report(progress, 70);
                copy.append(frameBlocks);
                t = -1;
                ++i;
            }
        } else if (byte == 0x3B) {
            if (t == i) {
                copy.append(frameBlocks);
                ++i;
            }
            put8(copy, 0x3B);
            break;
        }
    }
    count = i;
    return true;
}

} // namespace

bool GifInsertFrame(QIODevice& stream, const GifPicture& picture, GifFrameParams& params, const GifProgress& progress,
                    int* imageCount, GifResult* result, const GifOptions& options)
{
    // Zeroed first, so a failure reports no images.
    if (imageCount)
        *imageCount = 0;
    if (picture.empty())
        return fail(result, GifErrorKind::EmptyPicture);
    const qint64 start = stream.pos();
    const QByteArray input = stream.readAll();
    // The position is restored after reading, so the rewritten file lands at the same start.
    stream.seek(start);
    if (input.size() < 13 || !startsWithGif(bytesOf(input), size_t(input.size())))
        return fail(result, GifErrorKind::NotGif);

    QByteArray frameBlocks;
    // The frame's blocks are coded before the input is walked, so progress reaches 30 before the
    // copy starts.
    GifWriteFrameBlocks(frameBlocks, picture, params, options);
    if (!report(progress, 30))
        return fail(result, GifErrorKind::Stopped);
    QByteArray copy;
    int count = 0;
    if (!insertedCopy(input, frameBlocks, params.GifImageIndex, copy, count, progress, result))
        return false;
    // The new file overwrites the old bytes from start, then the device is cut at its new end.
    if (!writeToStream(stream, copy, result) || !truncateDevice(stream, start + copy.size(), result))
        return false;
    if (imageCount)
        *imageCount = count;
    report(progress, 100);
    return true;
}

bool GifInsertFrameToFile(const QString& fileName, const GifPicture& picture, GifFrameParams& params,
                          const GifProgress& progress, int* imageCount, GifResult* result,
                          const GifOptions& options)
{
    // Works on an in-memory buffer and replaces the file only after the insert has succeeded.
    QByteArray bytes;
    if (!readWholeFile(fileName, bytes, result))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    if (!GifInsertFrame(buffer, picture, params, progress, imageCount, result, options))
        return false;
    buffer.close();
    return writeWholeFile(fileName, bytes, result);
}

// Writes a NETSCAPE2.0 loop block right after the global colour table, replacing one already
// there, marks the file 89a and widens the screen to at least minWidth by minHeight. Example: a 40
// by 30 screen with minimums 50 and 0 becomes 50 by 30.
bool GifSetLoopExtension(QByteArray& gif, int loopCount, int minWidth, int minHeight, GifResult* result)
{
    const uint8_t* data = bytesOf(gif);
    const size_t size = size_t(gif.size());
    if (size < 13 || !startsWithGif(data, size))
        return fail(result, GifErrorKind::NotGif);
    const size_t tableEnd = 13 + colourTableBytes(data[10]);
    if (tableEnd > size)
        return fail(result, GifErrorKind::CutShort);
    QByteArray copy;
    copy.reserve(gif.size() + 19);
    copy.append(gif.constData(), qsizetype(tableEnd));
    copy[3] = '8';
    copy[4] = '9';
    copy[5] = 'a';
    const int width = std::max(minWidth, get16(data + 6)), height = std::max(minHeight, get16(data + 8));
    // Sizes are stored little-endian, low byte first.
    copy[6] = char(uint8_t(width));
    copy[7] = char(uint8_t(width >> 8));
    copy[8] = char(uint8_t(height));
    copy[9] = char(uint8_t(height >> 8));

    // An existing loop block right after the table is replaced, walked by its sub-blocks.
    size_t rest = tableEnd;
    // Only a block directly after the table is recognised; one found anywhere else stays, and the
    // new block is added in front of it.
    if (size - rest >= 3 + 11 && data[rest] == 0x21 && data[rest + 1] == 0xFF && data[rest + 2] == 11
        && std::memcmp(data + rest + 3, kNetscape.constData(), 11) == 0) {
        size_t pos = rest + 3 + 11;
        skipSubBlocks(data, size, pos);
        rest = pos;
    }
    put8(copy, 0x21);
    put8(copy, 0xFF);
    put8(copy, 0x0B);
    copy.append(kNetscape);
    // A 3-byte sub-block: id 1, then the loop count, where 0 means forever, then the block
    // terminator.
    put8(copy, 0x03);
    put8(copy, 0x01);
    put16(copy, loopCount);
    put8(copy, 0x00);
    copy.append(gif.constData() + rest, qsizetype(size - rest));
    gif = copy;
    return true;
}

bool GifSetLoopExtension(const QString& fileName, int loopCount, int minWidth, int minHeight, GifResult* result)
{
    QByteArray bytes;
    // Read, rewrite and atomic write, each step running only if the one before succeeded.
    return readWholeFile(fileName, bytes, result) && GifSetLoopExtension(bytes, loopCount, minWidth, minHeight, result)
        && writeWholeFile(fileName, bytes, result);
}
