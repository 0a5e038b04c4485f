// GIF writer, LZW encoder, frame inserter, loop block, reader and LZW decoder.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"
#include "animbuilder/gif/neurquant.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstring>

using namespace gifinternal;

namespace {

// Application identifier of the looping extension; its 11 bytes are compared and written as they
// stand, with no terminator.
const QByteArray kNetscape = QByteArrayLiteral("NETSCAPE2.0");

// Only the low 8 bits of v are kept.
void put8(QByteArray& out, int v) { out.append(char(uint8_t(v))); }
// Writes the low 16 bits low byte first, as GIF stores every 16-bit field; for example, put16(out,
// 300) appends 0x2C then 0x01.
void put16(QByteArray& out, int v)
{
    out.append(char(uint8_t(v)));
    out.append(char(uint8_t(v >> 8)));
}
// Little-endian 16-bit read; the caller must make sure two bytes are readable at p.
int get16(const uint8_t* p) { return p[0] | p[1] << 8; }

// Throws GifError with the device's error text when the device accepts fewer bytes than given; an
// empty array writes nothing and cannot fail.
void writeAll(QIODevice& stream, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (stream.write(bytes) != bytes.size())
        throw GifError(QStringLiteral("Cannot write the GIF data: %1").arg(stream.errorString()));
}

// True means go on: with no callback the work always continues, otherwise the callback's answer
// decides, and false is taken as a request to stop.
bool report(const GifProgress& progress, int percent) { return !progress || progress(percent); }

// Rows in the order they are stored: plain, or the four interlace passes.
std::vector<int> rowOrder(int height, bool interlaced)
{
    // Example: height 10 interlaced gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9; a height of zero or less
    // gives an empty list.
    std::vector<int> rows;
    rows.reserve(size_t(std::max(0, height)));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    static constexpr int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    return rows;
}

// ---- Pixel mapping shared by the writer and the inserter --------------------

struct MappedFrame {
    // Colour depth of the output, clamped to 1..8; the table always has 2^bits entries, so slots
    // the quantizer leaves unfilled stay at the default colour.
    int bits = 8;
    int n = 256; // colours the quantizer fills; the transparent index when masked
    bool masked = false;
    std::vector<GifColor> table; // 2^bits entries
    // One palette index per pixel, row-major with the top row first, whatever the interlace
    // setting; the LZW encoder reorders rows itself.
    std::vector<uint8_t> indices;
    // Both indices are resolved against the finished table, after any transparent slot has been
    // set.
    int backgroundIndex = 0;
    int transparentIndex = 0;
    int width = 0, height = 0;
};

// Picks the entry with the smallest sum of absolute channel differences among the first n entries,
// never past the table's end; ties keep the lower index and an empty range returns 0. Example:
// against (0,0,0) and (255,255,255), the colour (100,100,100) scores 300 versus 465 and maps to 0.
int nearestEntry(const std::vector<GifColor>& table, int n, GifColor c)
{
    int best = 0, bestDist = 1 << 30;
    for (int i = 0; i < n && i < int(table.size()); ++i) {
        const GifColor& e = table[size_t(i)];
        const int d = std::abs(e.r - c.r) + std::abs(e.g - c.g) + std::abs(e.b - c.b);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

// Converts a picture into a table plus indices, and also sets params.GifTransparent to 1 whenever
// the picture has a mask, so the caller's params change. At one bit the source becomes Bit1;
// otherwise Palette8 and Rgb24 are used as they are and any other format becomes Rgb24.
MappedFrame mapPicture(const GifPicture& source, GifFrameParams& params)
{
    MappedFrame m;
    m.width = source.width;
    m.height = source.height;
    m.bits = std::clamp(params.BitsPerSample, 1, 8);
    const bool masked = source.hasMask();
    const size_t pixels = size_t(m.width) * size_t(m.height);
    m.indices.assign(pixels + 9, 0);

    GifPicture converted;
    const GifPicture* pic = &source;
    if (m.bits == 1) {
        if (source.format != GifPixelFormat::Bit1)
            pic = &(converted = source.toBit1());
    } else if (source.format != GifPixelFormat::Palette8 && source.format != GifPixelFormat::Rgb24) {
        pic = &(converted = source.toRgb24());
    }

    // Example: eight bits with a mask give n = 255, so the quantizer fills at most entries 0..254
    // and entry 255 is held back for transparent pixels.
    m.n = 1 << m.bits;
    if (masked) {
        m.n -= 1;
        params.GifTransparent = 1;
    }
    m.masked = masked;
    m.table.assign(size_t(1) << m.bits, GifColor());

    std::unique_ptr<TIEQuantizer> quantizer;
    // One-bit path: entry 0 keeps the default colour, entry 1 is white, and each index is the
    // pixel's bit, taken from the most significant bit of each byte first.
    if (m.bits == 1) {
        m.table[1] = GifColor(255, 255, 255);
        for (int y = 0; y < m.height; ++y) {
            const uint8_t* row = pic->scanLine(y);
            uint8_t* out = m.indices.data() + size_t(y) * m.width;
            for (int x = 0; x < m.width; ++x)
                out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
    } else {
        std::vector<GifColor> palette;
        // The quantizer is built for both Palette8 and Rgb24 sources; its palette goes to the
        // start of the table, and Rgb24 pixels, background and transparent colours are all looked
        // up through this same object.
        quantizer = std::make_unique<TIEQuantizer>(*pic, m.n, palette);
        std::copy(palette.begin(), palette.end(), m.table.begin());
        // Palette8 indices below n are kept unchanged, so those pixels need no search.
        if (pic->format == GifPixelFormat::Palette8) {
            for (int y = 0; y < m.height; ++y) {
                const uint8_t* row = pic->scanLine(y);
                uint8_t* out = m.indices.data() + size_t(y) * m.width;
                for (int x = 0; x < m.width; ++x) {
                    int idx = row[x];
                    if (idx >= m.n) { // an entry the table cannot hold: its nearest kept colour
                        const GifColor c = idx < int(pic->palette.size()) ? pic->palette[size_t(idx)] : GifColor();
                        idx = nearestEntry(m.table, m.n, c);
                    }
                    out[x] = uint8_t(idx);
                }
            }
        } else {
            // Runs of one colour are common in drawings: look each run up once.
            for (int y = 0; y < m.height; ++y) {
                const uint8_t* px = pic->scanLine(y);
                uint8_t* out = m.indices.data() + size_t(y) * m.width;
                // No 24-bit key can equal 0xFFFFFFFF, so the first pixel of every row is always
                // looked up.
                uint32_t lastKey = 0xFFFFFFFFu;
                uint8_t lastIndex = 0;
                for (int x = 0; x < m.width; ++x, px += 3) {
                    // Pixels are stored blue, green, red; the key packs them as red, green, blue,
                    // so equal keys mean equal colours. Example: bytes 10, 20, 30 give red 30 and
                    // key 0x1E140A.
                    const uint32_t key = uint32_t(px[2]) << 16 | uint32_t(px[1]) << 8 | px[0];
                    if (key != lastKey) {
                        lastKey = key;
                        lastIndex = uint8_t(quantizer->ColorIndex(GifColor(px[2], px[1], px[0])));
                    }
                    out[x] = lastIndex;
                }
            }
        }
    }
    // Every mask value under 255, partly transparent ones included, becomes the reserved index n,
    // and that slot takes params.GifTransparentColor.
    if (masked) {
        for (size_t i = 0; i < pixels; ++i)
            if (source.mask[i] < 255)
                m.indices[i] = uint8_t(m.n);
        m.table[size_t(m.n)] = params.GifTransparentColor;
    }

    // Rgb24 sources above one bit use the quantizer; others search the first n entries. With a
    // mask the transparent index is the reserved slot n instead of a lookup.
    const bool rgb = m.bits > 1 && pic->format == GifPixelFormat::Rgb24;
    auto indexOf = [&](GifColor c) {
        return rgb ? quantizer->ColorIndex(c) : nearestEntry(m.table, m.n, c);
    };
    m.backgroundIndex = indexOf(params.GifBackground);
    m.transparentIndex = masked ? m.n : indexOf(params.GifTransparentColor);
    return m;
}

// Three bytes per entry in red, green, blue order, unused slots included, so the length always
// matches the 2^bits size given in the packed byte.
void appendTable(QByteArray& out, const std::vector<GifColor>& table)
{
    for (const GifColor& c : table) {
        put8(out, c.r);
        put8(out, c.g);
        put8(out, c.b);
    }
}

// Graphic control extension as GIF89a lays it out: introducer, label, block size 4, packed byte
// with the transparency flag in bit 0 and disposal in bits 2..4, little-endian delay, transparent
// index, zero terminator. Only the low bit of GifTransparent and three bits of GifDisposal are
// used.
void appendGce(QByteArray& out, const GifFrameParams& params, int transparentIndex)
{
    put8(out, 0x21);
    put8(out, 0xF9);
    put8(out, 0x04);
    put8(out, (params.GifTransparent & 1) | (params.GifDisposal & 7) << 2);
    put16(out, params.GifDelayTime);
    put8(out, transparentIndex);
    put8(out, 0x00);
}

// ---- LZW compressor (GIF flavour, open addressing in 5003 slots) -------------

class LzwCompressor {
public:
    // initialWidth is the starting code width, one more than the minimum code size; codes are
    // appended to out in size-prefixed sub-blocks after whatever it already holds.
    LzwCompressor(QByteArray& out, int initialWidth) : out_(out), initialWidth_(initialWidth) {}

    // Every call resets all coding state first. Example: initialWidth 9 gives clear code 256, end
    // code 257, first free code 258, and 9-bit codes until nextCode_ passes 511.
    void run(const uint8_t* indices, int width, int height, bool interlaced)
    {
        codeWidth_ = initialWidth_;
        codeLimit_ = (1 << codeWidth_) - 1;
        clearCode_ = 1 << (initialWidth_ - 1);
        endCode_ = clearCode_ + 1;
        nextCode_ = clearCode_ + 2;
        clearFlag_ = false;
        keys_.fill(-1);
        packetStart_ = -1;
        output(clearCode_);
        const std::vector<int> rows = rowOrder(height, interlaced);
        // The first pixel of the first stored row seeds the string, so that row starts at x = 1
        // and later rows at 0. An empty image emits only the clear and end codes.
        if (width > 0 && !rows.empty()) {
            int prefix = indices[size_t(rows[0]) * width];
            bool first = true;
            for (const int y : rows) {
                const uint8_t* row = indices + size_t(y) * width;
                for (int x = first ? 1 : 0; x < width; ++x)
                    prefix = step(prefix, row[x]);
                first = false;
            }
            // The string still pending when the pixels run out has not been emitted yet.
            output(prefix);
        }
        output(endCode_);
        // Flushes the last partial byte; bits above the pending ones are zero because the
        // accumulator is shifted down after each byte.
        while (bitCount_ > 0) {
            putByte(uint8_t(accumulator_));
            accumulator_ >>= 8;
            bitCount_ = std::max(0, bitCount_ - 8);
        }
        // Sets the size byte of the last, possibly short, sub-block; the zero terminator is added
        // by GifLzwEncode.
        closePacket();
    }

private:
    static constexpr int kSlots = 5003;
    static constexpr int kShift = 4; // doublings of 5003 to reach 65536 give 8 - 4

    // Looks up the string prefix + c. A hit returns its code as the new prefix; a miss emits
    // prefix, stores the new string under the next free code, or clears the table once 4096 codes
    // exist, and returns c to start a new string.
    int step(int prefix, int c)
    {
        // prefix is always below 4096, so it fits in the low 12 bits and each key names one
        // string; keys are never negative, so -1 can mark a free slot.
        const int32_t key = (c << 12) + prefix;
        // With c up to 255 and prefix below 4096 the first slot is below 4096, inside the 5003
        // slots.
        int slot = (c << kShift) ^ prefix;
        if (keys_[size_t(slot)] == key)
            return codes_[size_t(slot)];
        if (keys_[size_t(slot)] >= 0) {
            // Secondary probe steps back by kSlots - slot with wraparound, slot 0 using step 1;
            // for example, slot 3000 goes to 997, then 3997. At most 4096 minus the first free
            // code entries are stored, fewer than 5003, so a free slot always ends the loop.
            const int probe = slot == 0 ? 1 : kSlots - slot;
            do {
                slot -= probe;
                if (slot < 0)
                    slot += kSlots;
                if (keys_[size_t(slot)] == key)
                    return codes_[size_t(slot)];
            } while (keys_[size_t(slot)] >= 0);
        }
        output(prefix);
        if (nextCode_ < 4096) {
            codes_[size_t(slot)] = uint16_t(nextCode_++);
            keys_[size_t(slot)] = key;
        } else {
            // The clear code is still written at the current width; clearFlag_ makes output() drop
            // back to the initial width right after it.
            keys_.fill(-1);
            nextCode_ = clearCode_ + 2;
            clearFlag_ = true;
            output(clearCode_);
        }
        return c;
    }

    // Packs codes least significant bit first. Example: a 9-bit code 256 with no pending bits
    // writes byte 0x00 and leaves one bit of value 1 pending.
    void output(int code)
    {
        accumulator_ |= uint32_t(code) << bitCount_;
        bitCount_ += codeWidth_;
        while (bitCount_ >= 8) {
            putByte(uint8_t(accumulator_));
            accumulator_ >>= 8;
            bitCount_ -= 8;
        }
        // The width grows after a code is written once nextCode_ has passed codeLimit_; at width
        // 12 the limit is 4096, which nextCode_ never exceeds, so the width stops at 12.
        if (nextCode_ > codeLimit_ || clearFlag_) {
            if (clearFlag_) {
                codeWidth_ = initialWidth_;
                codeLimit_ = (1 << codeWidth_) - 1;
                clearFlag_ = false;
            } else {
                ++codeWidth_;
                codeLimit_ = codeWidth_ == 12 ? 4096 : (1 << codeWidth_) - 1;
            }
        }
    }

    // Each sub-block starts with a placeholder size byte whose position is remembered; after 254
    // data bytes the block is closed and the next byte opens a new one.
    void putByte(uint8_t b)
    {
        if (packetStart_ < 0) {
            packetStart_ = out_.size();
            out_.append('\0');
        }
        out_.append(char(b));
        if (out_.size() - packetStart_ - 1 == 254)
            closePacket();
    }

    // Writes the count of data bytes into the placeholder; does nothing when no block is open.
    void closePacket()
    {
        if (packetStart_ < 0)
            return;
        out_[packetStart_] = char(uint8_t(out_.size() - packetStart_ - 1));
        packetStart_ = -1;
    }

    QByteArray& out_;
    const int initialWidth_;
    int codeWidth_ = 0, codeLimit_ = 0, clearCode_ = 0, endCode_ = 0, nextCode_ = 0;
    bool clearFlag_ = false;
    // keys_ holds -1 for a free slot and the string key otherwise; codes_ holds the code at the
    // same slot.
    std::array<int32_t, kSlots> keys_{};
    std::array<uint16_t, kSlots> codes_{};
    // Pending output bits sit in the low bitCount_ bits.
    uint32_t accumulator_ = 0;
    int bitCount_ = 0;
    qsizetype packetStart_ = -1;
};

// Comment extension: each line as sub-blocks of at most 255 bytes; empty lines
// have no sub-block (a zero size byte would end the extension).
void appendComments(QByteArray& out, const QList<QByteArray>& lines)
{
    put8(out, 0x21);
    put8(out, 0xFE);
    for (const QByteArray& line : lines)
        for (qsizetype at = 0; at < line.size(); at += 255) {
            const qsizetype len = std::min<qsizetype>(255, line.size() - at);
            put8(out, int(len));
            out.append(line.constData() + at, len);
        }
    // A zero size byte ends the extension; with no non-empty lines the extension holds just this
    // terminator.
    put8(out, 0x00);
}

// Image descriptor: separator, position, size and the packed flags byte.
void appendImageDescriptor(QByteArray& out, const GifFrameParams& params, const MappedFrame& m, int flags)
{
    put8(out, 0x2C);
    put16(out, params.GifXPos);
    put16(out, params.GifYPos);
    put16(out, m.width);
    put16(out, m.height);
    put8(out, flags);
}

} // namespace

// ---- Writer --------------------------------------------------------------------------

void GifLzwEncode(QByteArray& out, int height, int width, int bits, const uint8_t* indices, bool interlaced)
{
    // GIF needs a minimum code size of at least 2, so one-bit images are coded as two-bit ones:
    // clear code 4 and 3-bit codes at start. At eight bits the size byte is 8 and codes start at 9
    // bits.
    const int c = std::max(2, bits);
    put8(out, c);
    LzwCompressor(out, c + 1).run(indices, width, height, interlaced);
    // Zero-length sub-block ending the image data.
    put8(out, 0x00);
}

// Encodes into memory first, then writes; throws GifError on a short write.
void GifLzwEncode(QIODevice& stream, int height, int width, int bits, const uint8_t* indices, bool interlaced)
{
    QByteArray out;
    GifLzwEncode(out, height, width, bits, indices, interlaced);
    writeAll(stream, out);
}

// Builds a complete single-image file. If the callback asks to stop at 30 or 70, *stopped is set
// and the bytes built so far are returned; the answer to the 0 report is not used.
QByteArray gifinternal::writeImageBytes(const GifPicture& picture, GifFrameParams& params,
                                        const GifProgress& progress, size_t* imageEnd, bool* stopped)
{
    QByteArray out;
    *stopped = false;
    report(progress, 0);
    const MappedFrame m = mapPicture(picture, params);
    if (!report(progress, 30)) {
        *stopped = true;
        return out;
    }
    // Version text padded with spaces or cut to exactly six bytes.
    out.append(params.GifVersion.leftJustified(6, ' ', true));
    // The logical screen is the image size; the image itself is placed at GifXPos/GifYPos.
    put16(out, m.width);
    put16(out, m.height);
    // Global table flag, with colour resolution and table size both bits - 1; eight bits give 0xF7
    // and one bit gives 0x80.
    put8(out, 0x80 | (m.bits - 1) << 4 | (m.bits - 1));
    put8(out, m.backgroundIndex);
    put8(out, 0);
    appendTable(out, m.table);
    appendGce(out, params, m.transparentIndex);
    // No local table flag, so the image uses the global table; interlacing is bit 6.
    appendImageDescriptor(out, params, m, (params.GifInterlaced & 1) << 6);
    if (!report(progress, 70)) {
        *stopped = true;
        return out;
    }
    GifLzwEncode(out, m.height, m.width, m.bits, m.indices.data(), params.GifInterlaced);
    // Offset just past the image data, before the comment extension and trailer.
    if (imageEnd)
        *imageEnd = size_t(out.size());
    appendComments(out, params.GifComments);
    put8(out, 0x3B);
    return out;
}

// Bytes from a stopped run are still written; 100 is reported only when the run was not stopped.
void GifWriteImage(QIODevice& stream, const GifPicture& picture, GifFrameParams& params, const GifProgress& progress)
{
    bool stopped = false;
    const QByteArray bytes = writeImageBytes(picture, params, progress, nullptr, &stopped);
    writeAll(stream, bytes);
    if (!stopped)
        report(progress, 100);
}

// ---- Inserter ------------------------------------------------------------------------

void GifWriteFrameBlocks(QByteArray& out, const GifPicture& picture, GifFrameParams& params)
{
    // Frame blocks for splicing into an existing file: control extension, descriptor with the
    // local table flag and size, local table, then image data, with no header or trailer.
    // mapPicture may set params.GifTransparent.
    const MappedFrame m = mapPicture(picture, params);
    appendGce(out, params, m.transparentIndex);
    appendImageDescriptor(out, params, m, 0x80 | (params.GifInterlaced & 1) << 6 | (m.bits - 1));
    appendTable(out, m.table);
    GifLzwEncode(out, m.height, m.width, m.bits, m.indices.data(), params.GifInterlaced);
}

// pos must point at a size byte; it ends past the zero terminator and true is returned. If data
// runs out, pos is set to size and false is returned.
bool gifinternal::skipSubBlocks(const uint8_t* data, size_t size, size_t& pos)
{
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

// A set bit 7 means 2 << (packed & 7) entries of three bytes; low bits 7 give 256 entries, 768
// bytes. Local tables share this layout.
size_t globalTableBytes(uint8_t packed) { return (packed & 0x80) ? size_t(2 << (packed & 7)) * 3 : 0; }

// Drops old bytes past the rewritten content; only files and QBuffer are cut, other devices are
// left as they are.
void truncateDevice(QIODevice& stream, qint64 length)
{
    if (auto* file = qobject_cast<QFileDevice*>(&stream)) {
        if (!file->resize(length))
            throw GifError(QStringLiteral("Cannot resize the GIF file: %1").arg(file->errorString()));
    } else if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        buffer->buffer().truncate(length);
    }
}

} // namespace

// Reads everything from the current position, rebuilds the file in memory with the new frame
// spliced in at GifImageIndex, writes it back at the same position and cuts the device to the new
// length. Returns 0 without writing when the data is not GIF or the callback stops at 30.
int GifInsertFrame(QIODevice& stream, const GifPicture& picture, GifFrameParams& params,
                   const GifProgress& progress, bool* aborted)
{
    if (aborted)
        *aborted = false;
    const qint64 start = stream.pos();
    const QByteArray input = stream.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(input.constData());
    const size_t size = size_t(input.size());
    if (size < 13 || std::memcmp(data, "GIF", 3) != 0) {
        stream.seek(start);
        return 0;
    }
    // Target index; set to -1 once the frame is placed so it goes in only once.
    int t = params.GifImageIndex;
    QByteArray copy;
    copy.reserve(input.size() + qsizetype(picture.width) * picture.height / 2 + 1024);
    copy.append(input.constData(), 13);
    // The version becomes 89a because the output carries graphic control extensions.
    copy[3] = '8';
    copy[4] = '9';
    copy[5] = 'a';
    size_t pos = 13;
    // The global table is copied, clipped to the bytes actually present.
    const size_t gct = std::min(globalTableBytes(data[10]), size - pos);
    copy.append(input.constData() + pos, qsizetype(gct));
    pos += gct;

    QByteArray frameBlocks;
    GifWriteFrameBlocks(frameBlocks, picture, params);
    if (!report(progress, 30)) {
        stream.seek(start);
        return 0;
    }
    int i = 0;
    bool abortFlag = false;
    for (;;) {
        // Running out of data counts as a trailer, so a file without one gets one; bytes other
        // than the three block types are dropped from the copy.
        const int byte = pos < size ? data[pos++] : 0x3B;
        if (byte == 0x21) {
            if (pos >= size)
                break;
            const int label = data[pos];
            // With t == i the frame goes in before image t's control extension, which stays with
            // its own image. Example t = 0: the first such extension triggers insertion, i becomes
            // 1, and the first original image then makes it 2.
            if (label == 0xF9 && t == i) {
                copy.append(frameBlocks);
                t = -1;
                ++i;
            }
            // The whole extension, introducer through terminator, is copied unchanged.
            const size_t from = pos - 1;
            ++pos;
            skipSubBlocks(data, size, pos);
            copy.append(input.constData() + from, qsizetype(pos - from));
        } else if (byte == 0x2C) {
            const size_t from = pos - 1;
            // The descriptor needs nine bytes after the separator: position, size and packed byte.
            bool complete = size - pos >= 9;
            if (complete) {
                const uint8_t packed = data[pos + 8];
                pos += 9;
                const size_t lct = globalTableBytes(packed);
                complete = size - pos > lct; // the table and the minimum code size
                if (complete) {
                    pos += lct + 1;
                    complete = skipSubBlocks(data, size, pos);
                }
            }
            // A truncated image ends the walk and sets the aborted flag; what was copied so far is
            // written back with no trailer.
            if (!complete) {
                abortFlag = true;
                break;
            }
            copy.append(input.constData() + from, qsizetype(pos - from));
            ++i;
            // Insertion after an image's data happens when no control extension came first.
            // Example t = 2 with no extensions: after the second image i is 2, the frame is added
            // and i becomes 3.
            if (t == i) {
                report(progress, 70);
                copy.append(frameBlocks);
                t = -1;
                ++i;
            }
        } else if (byte == 0x3B) {
            // An index at or past the image count appends the frame just before the trailer.
            if (t == i) {
                copy.append(frameBlocks);
                ++i;
            }
            put8(copy, 0x3B);
            break;
        }
    }
    // The rebuilt bytes overwrite from the original position, and the cut removes any old tail.
    stream.seek(start);
    writeAll(stream, copy);
    truncateDevice(stream, start + copy.size());
    if (aborted)
        *aborted = abortFlag;
    report(progress, 100);
    // The count of original images passed plus one for an inserted frame.
    return i;
}

// The file must open for reading and writing, otherwise GifError is thrown.
int GifInsertFrameToFile(const QString& fileName, const GifPicture& picture, GifFrameParams& params,
                         const GifProgress& progress, bool* aborted)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite))
        throw GifError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    return GifInsertFrame(file, picture, params, progress, aborted);
}

// Places a looping application extension right after the global table, marks the header 89a and
// raises the screen size to the given minimums. Returns false with gif unchanged when it is not a
// GIF or the global table is truncated.
bool GifSetLoopExtension(QByteArray& gif, int loopCount, int minWidth, int minHeight)
{
    const auto* data = reinterpret_cast<const uint8_t*>(gif.constData());
    const size_t size = size_t(gif.size());
    if (size < 13 || std::memcmp(data, "GIF", 3) != 0)
        return false;
    const size_t tableEnd = 13 + globalTableBytes(data[10]);
    if (tableEnd > size)
        return false;
    QByteArray copy;
    copy.reserve(gif.size() + 19);
    copy.append(gif.constData(), qsizetype(tableEnd));
    copy[3] = '8';
    copy[4] = '9';
    copy[5] = 'a';
    // Example: a stored 100 x 50 screen with minimums 120 and 40 becomes 120 x 50.
    const int width = std::max(minWidth, get16(data + 6)), height = std::max(minHeight, get16(data + 8));
    copy[6] = char(uint8_t(width));
    copy[7] = char(uint8_t(width >> 8));
    copy[8] = char(uint8_t(height));
    copy[9] = char(uint8_t(height >> 8));

    // An existing loop block right after the table is replaced, walked by its sub-blocks.
    size_t rest = tableEnd;
    if (size - rest >= 3 + 11 && data[rest] == 0x21 && data[rest + 1] == 0xFF && data[rest + 2] == 11
        && std::memcmp(data + rest + 3, kNetscape.constData(), 11) == 0) {
        size_t pos = rest + 3 + 11;
        skipSubBlocks(data, size, pos);
        rest = pos;
    }
    // Introducer, application label, block size 11, identifier, a 3-byte sub-block of 1 and the
    // little-endian loop count, then a terminator: 19 bytes, matching the reserve above.
    put8(copy, 0x21);
    put8(copy, 0xFF);
    put8(copy, 0x0B);
    copy.append(kNetscape);
    put8(copy, 0x03);
    put8(copy, 0x01);
    put16(copy, loopCount);
    put8(copy, 0x00);
    // Everything after the table, or after the replaced loop block, follows unchanged.
    copy.append(gif.constData() + rest, qsizetype(size - rest));
    gif = copy;
    return true;
}

// Returns false when the file cannot be opened or is not a GIF; a failed write throws from
// writeFileAtomically.
bool GifSetLoopExtension(const QString& fileName, int loopCount, int minWidth, int minHeight)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    if (!GifSetLoopExtension(bytes, loopCount, minWidth, minHeight))
        return false;
    writeFileAtomically(fileName, bytes);
    return true;
}

// Gives 0 when the data is not a GIF or its header or global table is truncated; a truncated image
// is still counted.
int GifFrameCount(const QByteArray& gif)
{
    const ParsedGif parsed = parse(reinterpret_cast<const uint8_t*>(gif.constData()), size_t(gif.size()));
    return parsed.ok ? int(parsed.images.size()) : 0;
}

int GifFrameCount(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return GifFrameCount(file.readAll());
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves the existing file as it was; either failure throws GifError.
void gifinternal::writeFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw GifError(QStringLiteral("Cannot create %1: %2").arg(fileName, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw GifError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}

// Throws GifError when the file cannot be opened.
QByteArray gifinternal::readWholeFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw GifError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    return file.readAll();
}

// ---- Reader --------------------------------------------------------------------------

namespace {

// p must hold 3 * entries bytes; parse checks this before each call.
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
    // Example: 100 bytes at minimum code size 8 give 800 / 9 + 1 = 89 codes and a bound of 89 * 90
    // / 2 = 4005 pixels.
    const int64_t codes = int64_t(dataBytes) * 8 / (minCodeSize + 1) + 1;
    const int64_t ramp = std::min<int64_t>(codes, 4096);
    return ramp * (ramp + 1) / 2 + (codes - ramp) * 4096;
}

} // namespace

// Checks the header, reads screen fields and global table, then walks the blocks, recording each
// image with the control extension that came before it. ok becomes true once header and table are
// read; later truncation only ends the walk and keeps the images found. end is where the walk
// stopped.
ParsedGif gifinternal::parse(const uint8_t* data, size_t size)
{
    ParsedGif g;
    if (size < 13) {
        // Short data gets a truncation message when it starts with the signature and a not-GIF
        // message otherwise.
        g.error = size >= 3 && std::memcmp(data, "GIF", 3) == 0 ? QStringLiteral("The GIF header is truncated.")
                                                               : QStringLiteral("This is not a GIF file.");
        return g;
    }
    if (std::memcmp(data, "GIF", 3) != 0) {
        g.error = QStringLiteral("This is not a GIF file.");
        return g;
    }
    g.version = QByteArray(reinterpret_cast<const char*>(data), 6);
    g.screenWidth = get16(data + 6);
    g.screenHeight = get16(data + 8);
    g.packed = data[10];
    g.backgroundIndex = data[11];
    g.aspect = data[12];
    size_t pos = 13;
    if (g.packed & 0x80) {
        const size_t bytes = globalTableBytes(g.packed);
        if (size - pos < bytes) {
            g.error = QStringLiteral("The GIF colour table is truncated.");
            return g;
        }
        g.globalTable = readTable(data + pos, bytes / 3);
        pos += bytes;
        // The background colour is set only when its index lies inside the table.
        if (g.backgroundIndex < g.globalTable.size())
            g.background = g.globalTable[g.backgroundIndex];
    }
    g.ok = true;

    ImageEntry pending;
    while (pos < size) {
        const uint8_t byte = data[pos++];
        if (byte == 0x21) {
            if (pos >= size)
                break;
            const uint8_t label = data[pos++];
            // Fields are read only when the block size is at least 4 and five bytes remain; they
            // wait for the next image, and a later extension overwrites them.
            if (label == 0xF9 && pos < size && data[pos] >= 4 && size - pos > 4) {
                pending.hasGce = true;
                pending.gcePacked = data[pos + 1];
                pending.delay = get16(data + pos + 2);
                pending.transparentIndex = data[pos + 4];
            }
            // Each comment sub-block is kept as one entry, except one whose first data byte is
            // zero; the loop stops at the terminator, which skipSubBlocks then consumes.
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
            // A truncated extension ends the walk.
            if (!skipSubBlocks(data, size, pos))
                break;
        } else if (byte == 0x2C) {
            if (size - pos < 9)
                break;
            // The pending extension moves into this image and is reset, so it belongs to one image
            // only.
            ImageEntry e = pending;
            pending = ImageEntry();
            e.start = pos - 1;
            e.x = get16(data + pos);
            e.y = get16(data + pos + 2);
            e.width = get16(data + pos + 4);
            e.height = get16(data + pos + 6);
            e.packed = data[pos + 8];
            pos += 9;
            // A truncated local table ends the walk without recording the image.
            if (e.packed & 0x80) {
                const size_t bytes = globalTableBytes(e.packed);
                if (size - pos < bytes)
                    break;
                e.localTable = readTable(data + pos, bytes / 3);
                pos += bytes;
            }
            // dataPos points at the minimum code size byte, where GifLzwDecode starts.
            e.dataPos = pos;
            if (pos < size) {
                ++pos;
                // An image whose data is cut short is still recorded, then the walk stops.
                e.truncated = !skipSubBlocks(data, size, pos);
            } else {
                e.truncated = true;
            }
            g.images.push_back(std::move(e));
            if (g.images.back().truncated)
                break;
        } else if (byte == 0x3B) {
            // After the trailer, end points just past it; any other byte is skipped one at a time.
            break;
        }
    }
    g.end = pos;
    return g;
}

// Screen-level fields go into params before the index is checked, so they are set even on failure.
// With skipPixels only frame fields are filled. error is written only on failure and when
// non-null.
bool gifinternal::readImage(const ParsedGif& gif, const uint8_t* data, size_t size, int index, GifPicture& picture,
                            GifFrameParams& params, bool ignoreTransparency, bool skipPixels,
                            const GifProgress& progress, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    params.GifVersion = gif.version;
    params.GifScreenWidth = gif.screenWidth;
    params.GifScreenHeight = gif.screenHeight;
    params.GifAspect = gif.aspect;
    params.GifBackground = gif.background;
    params.GifComments = gif.comments;
    params.GifImageCount = int(gif.images.size());
    if (index < 0 || index >= int(gif.images.size()))
        return fail(QStringLiteral("The GIF file has no image %1.").arg(index));
    const ImageEntry& e = gif.images[size_t(index)];
    if (!report(progress, 30))
        return fail(QStringLiteral("Reading was stopped."));

    const std::vector<GifColor>& table = (e.packed & 0x80) ? e.localTable : gif.globalTable;
    const uint8_t tablePacked = (e.packed & 0x80) ? e.packed : gif.packed;
    params.ImageWidth = e.width;
    params.ImageHeight = e.height;
    params.GifXPos = e.x;
    params.GifYPos = e.y;
    params.GifDelayTime = e.hasGce ? e.delay : 0;
    params.GifTransparent = e.hasGce ? (e.gcePacked & 1) : 0;
    params.GifDisposal = e.hasGce ? ((e.gcePacked >> 2) & 7) : 0;
    params.GifInterlaced = (e.packed >> 6) & 1;
    // Black when the transparent index falls outside the table in use.
    params.GifTransparentColor = e.transparentIndex < table.size() ? table[e.transparentIndex] : GifColor();
    if (skipPixels)
        return true;

    const int64_t pixels = int64_t(e.width) * e.height;
    if (pixels > GifMaxPixels)
        return fail(QStringLiteral("Image %1 is too large (%2 x %3).").arg(index).arg(e.width).arg(e.height));
    const size_t available = e.dataPos < size ? size - e.dataPos : 0;
    const int minCode = e.dataPos < size ? std::clamp<int>(data[e.dataPos], 2, 9) : 2;
    // Only images above 2^20 pixels are checked against the data size, which keeps a tiny file
    // from asking for a huge allocation.
    if (pixels > (int64_t(1) << 20) && pixels > lzwPixelBound(available, minCode))
        return fail(QStringLiteral("Image %1 declares %2 x %3 pixels but holds too little data.")
                        .arg(index).arg(e.width).arg(e.height));
    // Zero-filled, so pixels missing from short data read as index 0.
    std::vector<uint8_t> indices(size_t(pixels), 0);
    size_t pos = e.dataPos;
    if (!GifLzwDecode(data, size, pos, e.height, e.width, false, indices.data(), params.GifInterlaced))
        return fail(QStringLiteral("The data of image %1 is corrupt.").arg(index));
    if (!report(progress, 70))
        return fail(QStringLiteral("Reading was stopped."));

    // Bits come from the size bits of the table in use; ColorTable is padded with black up to
    // 2^bits entries.
    params.BitsPerSample = (tablePacked & 7) + 1;
    const size_t entries = size_t(1) << params.BitsPerSample;
    params.ColorTable.assign(entries, GifColor());
    std::copy_n(table.begin(), std::min(entries, table.size()), params.ColorTable.begin());
    // 256 entries make every index byte a valid position; indices past the table read black.
    std::array<GifColor, 256> lookup{};
    std::copy_n(params.ColorTable.begin(), std::min<size_t>(256, entries), lookup.begin());

    // Bit1 output only for a one-bit table that is exactly black then white.
    const bool blackWhite = params.BitsPerSample == 1 && params.ColorTable[0] == GifColor(0, 0, 0)
                            && params.ColorTable[1] == GifColor(255, 255, 255);
    const int w = e.width, h = e.height;
    if (blackWhite) {
        picture = GifPicture(w, h, GifPixelFormat::Bit1);
        for (int y = 0; y < h; ++y) {
            uint8_t* row = picture.scanLine(y);
            const uint8_t* src = indices.data() + size_t(y) * w;
            for (int x = 0; x < w; ++x)
                if (src[x] & 1)
                    row[x >> 3] |= uint8_t(0x80 >> (x & 7));
        }
    } else if (params.NativePalette) {
        picture = GifPicture(w, h, GifPixelFormat::Palette8);
        picture.palette = params.ColorTable;
        // The palette grows so that the highest index used has an entry.
        const uint8_t top = pixels ? *std::max_element(indices.begin(), indices.end()) : 0;
        if (top >= picture.palette.size())
            picture.palette.resize(size_t(top) + 1);
        std::copy(indices.begin(), indices.end(), picture.pixels.begin());
    } else {
        picture = GifPicture(w, h, GifPixelFormat::Rgb24);
        uint8_t* out = picture.pixels.data();
        for (size_t i = 0; i < size_t(pixels); ++i, out += 3) {
            // Bytes go blue, green, red, the order mapPicture reads them in.
            const GifColor c = lookup[indices[i]];
            out[0] = c.b;
            out[1] = c.g;
            out[2] = c.r;
        }
    }
    if (params.GifTransparent && !ignoreTransparency) {
        // Mask 0 at pixels with the transparent index and 255 elsewhere.
        picture.mask.assign(size_t(pixels), 255);
        for (size_t i = 0; i < size_t(pixels); ++i)
            if (indices[i] == e.transparentIndex)
                picture.mask[i] = 0;
        picture.dropOpaqueMask();
    }
    return true;
}

// imageCount is set from the parse even when parsing or reading fails; 100 is reported only on
// success.
bool GifReadFrame(const QByteArray& gif, GifPicture& picture, int& imageCount, bool ignoreTransparency,
                  bool skipPixels, const GifProgress& progress, GifFrameParams& params, QString* error)
{
    const auto* data = reinterpret_cast<const uint8_t*>(gif.constData());
    const size_t size = size_t(gif.size());
    const ParsedGif parsed = parse(data, size);
    imageCount = int(parsed.images.size());
    if (!parsed.ok) {
        if (error)
            *error = parsed.error;
        return false;
    }
    if (!readImage(parsed, data, size, params.GifImageIndex, picture, params, ignoreTransparency, skipPixels,
                   progress, error))
        return false;
    report(progress, 100);
    return true;
}

bool GifReadFrame(QIODevice& stream, GifPicture& picture, int& imageCount, bool ignoreTransparency,
                  bool skipPixels, const GifProgress& progress, GifFrameParams& params, QString* error)
{
    // Reads all remaining bytes, then parses again to find where the walk stopped, and leaves the
    // stream there even when reading failed.
    const qint64 start = stream.pos();
    const QByteArray bytes = stream.readAll();
    const bool ok = GifReadFrame(bytes, picture, imageCount, ignoreTransparency, skipPixels, progress, params, error);
    const ParsedGif parsed = parse(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    stream.seek(start + qint64(parsed.end));
    return ok;
}

// ---- LZW decoder ---------------------------------------------------------------------

bool GifLzwDecode(const uint8_t* data, size_t size, size_t& pos, int height, int width, bool raw,
                  uint8_t* indices, bool interlaced)
{
    // start lets every failure reset pos. Raw mode has no size byte and uses minimum code size 8.
    const size_t start = pos;
    int minSize = 8;
    if (!raw) {
        // Only minimum code sizes 2..9 are accepted.
        if (pos >= size || data[pos] < 2 || data[pos] > 9)
            return false;
        minSize = data[pos++];
    }
    // Gather the sub-blocks.
    std::vector<uint8_t> bytes;
    // A short last sub-block gives what remains; pos ends past the terminator or at size.
    while (pos < size) {
        const size_t len = data[pos++];
        if (len == 0)
            break;
        const size_t take = std::min(len, size - pos);
        bytes.insert(bytes.end(), data + pos, data + pos + take);
        pos += take;
    }

    // Example minSize 8: clear 256, end 257, first free code 258, 9-bit codes, widening when next
    // reaches 512.
    const int clear = 1 << minSize, end = clear + 1;
    int width_ = minSize + 1, next = end + 1, limit = 1 << width_;
    // Each code is its prefix code plus a last pixel, and firstOf caches the string's first pixel.
    // The stack holds the longest chain plus one pixel for the code == next case.
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{}, firstOf{};
    std::array<uint8_t, 4097> stack{};
    for (int i = 0; i < clear; ++i) {
        suffix[size_t(i)] = uint8_t(i);
        firstOf[size_t(i)] = uint8_t(i);
    }

    // Output position: rows in storage order, pixels beyond the last row dropped.
    const std::vector<int> rows = rowOrder(height, interlaced);
    // Only rows that exist count; once total is reached decoding stops.
    const int64_t total = int64_t(width) * int64_t(rows.size());
    int64_t written = 0;
    size_t rowIndex = 0;
    int column = 0;
    uint8_t* rowPtr = rows.empty() ? nullptr : indices + size_t(rows[0]) * size_t(width);
    // Moves through rows in storage order; callers stop at total, so rowPtr is never written past
    // the last row.
    auto putPixel = [&](uint8_t v) {
        rowPtr[column] = v;
        ++written;
        if (++column == width) {
            column = 0;
            if (++rowIndex < rows.size())
                rowPtr = indices + size_t(rows[rowIndex]) * size_t(width);
        }
    };

    const size_t bitsTotal = bytes.size() * 8;
    size_t bitPos = 0;
    int previous = -1;
    // Stops when the image is full or fewer bits than a code remain; unwritten pixels keep the
    // caller's values and the result is true.
    while (written < total && bitPos + size_t(width_) <= bitsTotal) {
        int code = 0;
        for (int got = 0; got < width_;) { // least significant bit first
            const size_t byteIndex = bitPos >> 3;
            const int shift = int(bitPos & 7);
            const int take = std::min(8 - shift, width_ - got);
            code |= ((bytes[byteIndex] >> shift) & ((1 << take) - 1)) << got;
            got += take;
            bitPos += size_t(take);
        }
        if (code == clear) {
            width_ = minSize + 1;
            next = end + 1;
            limit = 1 << width_;
            previous = -1;
            continue;
        }
        if (code == end) {
            // An end code right after a clear or at the start, with bytes still following, counts
            // as corrupt; otherwise it ends the data normally.
            if (previous < 0 && (bitPos + 7) / 8 < bytes.size()) {
                pos = start;
                return false;
            }
            break;
        }
        if (previous < 0) {
            // First code after a clear (or at the very start): a single pixel.
            if (code >= next)
                code = 0;
            // An out-of-range first code is read as 0 rather than failing.
            putPixel(suffix[size_t(code)]);
            previous = code;
            continue;
        }
        int sp = 0;
        int walk;
        uint8_t firstPixel;
        // Known codes are output directly; code == next is previous's string plus its own first
        // pixel; anything higher is corrupt.
        if (code < next) {
            walk = code;
            firstPixel = firstOf[size_t(code)];
        } else if (code == next) {
            stack[size_t(sp++)] = firstOf[size_t(previous)];
            walk = previous;
            firstPixel = firstOf[size_t(previous)];
        } else {
            pos = start;
            return false;
        }
        // Walks the prefix chain down to a single-pixel code, pushing last pixels; popping gives
        // the string front to back, and pixels beyond total are dropped.
        while (walk > end) {
            stack[size_t(sp++)] = suffix[size_t(walk)];
            walk = prefix[size_t(walk)];
        }
        stack[size_t(sp++)] = suffix[size_t(walk)];
        while (sp > 0 && written < total)
            putPixel(stack[size_t(--sp)]);
        // The new entry is previous plus the current string's first pixel; at 4096 codes the table
        // stops growing but decoding goes on until a clear.
        if (next <= 4095) {
            prefix[size_t(next)] = uint16_t(previous);
            suffix[size_t(next)] = firstPixel;
            firstOf[size_t(next)] = firstOf[size_t(previous)];
            ++next;
            // Example minSize 8: adding entry 511 makes next 512, equal to limit, so the next code
            // is read at 10 bits.
            if (next == limit && width_ < 12) {
                ++width_;
                limit <<= 1;
            }
        }
        previous = code;
    }
    return true;
}

// Decodes from the start of the remaining bytes; on success the stream moves past the bytes used,
// on failure back to where it was.
bool GifLzwDecode(QIODevice& stream, int height, int width, bool raw, uint8_t* indices, bool interlaced)
{
    const qint64 start = stream.pos();
    const QByteArray bytes = stream.readAll();
    size_t pos = 0;
    const bool ok = GifLzwDecode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), pos,
                                 height, width, raw, indices, interlaced);
    stream.seek(start + (ok ? qint64(pos) : 0));
    return ok;
}
