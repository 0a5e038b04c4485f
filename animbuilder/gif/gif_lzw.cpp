// The LZW coder of GIF image data: the compressor with its open-addressing
// string table, and the decoder.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"

#include <algorithm>
#include <array>

using namespace gifinternal;

std::vector<int> gifinternal::rowOrder(int height, bool interlaced)
{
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

namespace {

// ---- Compressor (GIF flavour, open addressing in 5003 slots) -------------------

class LzwCompressor {
public:
    // out is held by reference and must outlive the compressor; initialWidth is the first code
    // width, one more than the code size byte written before the data, so the clear code is 1 <<
    // (initialWidth - 1).
    LzwCompressor(QByteArray& out, int initialWidth) : out_(out), initialWidth_(initialWidth) {}

    // Writes a clear code, then the codes of the pixels in rowOrder order, the end code, the
    // leftover bits as a final byte and the last partial sub-block; the table, widths and packet
    // are reset first.
    void run(const uint8_t* indices, int width, int height, bool interlaced)
    {
        codeWidth_ = initialWidth_;
        // codeLimit_ is the largest code the current width can carry; output widens the code once
        // nextCode_ passes it.
        codeLimit_ = (1 << codeWidth_) - 1;
        // For 8-bit indices: code size 8, initialWidth 9, clear code 256, end code 257, first free
        // code 258.
        clearCode_ = 1 << (initialWidth_ - 1);
        endCode_ = clearCode_ + 1;
        nextCode_ = clearCode_ + 2;
        clearFlag_ = false;
        keys_.fill(-1);
        packetSize_ = 0;
        // A clear code opens the stream, so the decoder starts from a fresh table.
        output(clearCode_);
        const std::vector<int> rows = rowOrder(height, interlaced);
        // With no width or no rows, only the clear and end codes are written.
        if (width > 0 && !rows.empty()) {
            // The first pixel seeds the string, so the loop skips x = 0 in the first row only.
            int prefix = indices[size_t(rows[0]) * width];
            bool first = true;
            for (const int y : rows) {
                const uint8_t* row = indices + size_t(y) * width;
                for (int x = first ? 1 : 0; x < width; ++x)
                    prefix = step(prefix, row[x]);
                first = false;
            }
            // The string still open when the pixels run out is written last, before the end code.
            output(prefix);
        }
        output(endCode_);
        // After output at most 7 bits remain; they go out as one byte padded with zeros, and the
        // max keeps bitCount_ from going negative.
        while (bitCount_ > 0) {
            putByte(uint8_t(accumulator_));
            accumulator_ >>= 8;
            bitCount_ = std::max(0, bitCount_ - 8);
        }
        // Writes the last, shorter sub-block; GifLzwEncode then adds the zero-length terminator.
        closePacket();
    }

private:
    static constexpr int kSlots = 5003;
    static constexpr int kShift = 4; // doublings of 5003 to reach 65536 give 8 - 4

    // When prefix plus c is already in the table, its code becomes the new prefix. Otherwise
    // prefix is written, prefix plus c gets the next free code, and c alone starts the next
    // string.
    int step(int prefix, int c)
    {
        // The prefix takes the low 12 bits (codes stay below 4096) and the pixel the bits above.
        // Keys are therefore unique and never negative, which leaves -1 free as the empty marker.
        const int32_t key = (c << 12) + prefix;
        // c below 256 shifted by 4 stays below 4096, and xored with a prefix below 4096 it stays
        // below 4096, inside the 5003 slots.
        int slot = (c << kShift) ^ prefix;
        if (keys_[size_t(slot)] == key)
            return codes_[size_t(slot)];
        if (keys_[size_t(slot)] >= 0) {
            // The probe steps backwards by kSlots - slot (by 1 from slot 0), wrapping. Because
            // 5003 is prime, the walk can reach every slot. At most 4096 codes are ever entered,
            // so an empty slot always ends it.
            const int probe = slot == 0 ? 1 : kSlots - slot;
            do {
                slot -= probe;
                if (slot < 0)
                    slot += kSlots;
                if (keys_[size_t(slot)] == key)
                    return codes_[size_t(slot)];
            } while (keys_[size_t(slot)] >= 0);
        }
        // Not found: slot is the empty slot where the walk stopped, and the new entry goes there.
        output(prefix);
        // Codes stop at 4095. When the table is full it is emptied and a clear code follows the
        // prefix; clearFlag_ tells output to drop back to initialWidth_ after the clear is written
        // at 12 bits.
        if (nextCode_ < 4096) {
            codes_[size_t(slot)] = uint16_t(nextCode_++);
            keys_[size_t(slot)] = key;
        } else {
            keys_.fill(-1);
            nextCode_ = clearCode_ + 2;
            clearFlag_ = true;
            output(clearCode_);
        }
        // The new string starts with the pixel alone, whose code is its value.
        return c;
    }

    // Appends code at codeWidth_ bits, least significant bit first, and writes whole bytes as they
    // fill. The width changes only after the code is written: at width 9 (limit 511) with
    // nextCode_ at 512, that code still goes at 9 bits.
    void output(int code)
    {
        accumulator_ |= uint32_t(code) << bitCount_;
        bitCount_ += codeWidth_;
        while (bitCount_ >= 8) {
            putByte(uint8_t(accumulator_));
            accumulator_ >>= 8;
            bitCount_ -= 8;
        }
        if (nextCode_ > codeLimit_ || clearFlag_) {
            if (clearFlag_) {
                codeWidth_ = initialWidth_;
                codeLimit_ = (1 << codeWidth_) - 1;
                clearFlag_ = false;
            } else {
                ++codeWidth_;
                // At width 12 the limit becomes 4096, which nextCode_ never exceeds, so the width
                // stays 12 until a clear.
                codeLimit_ = codeWidth_ == 12 ? 4096 : (1 << codeWidth_) - 1;
            }
        }
    }

    // Bytes gather in a packet of at most 254, written out as one sub-block.
    void putByte(uint8_t b)
    {
        // Index 0 is kept for the length byte, so data fills indices 1 to 254.
        packet_[size_t(++packetSize_)] = b;
        if (packetSize_ == 254)
            closePacket();
    }

    void closePacket()
    {
        // An empty packet writes nothing, so no zero-length block appears before the terminator.
        if (packetSize_ == 0)
            return;
        packet_[0] = uint8_t(packetSize_);
        // The length byte and then packetSize_ data bytes.
        out_.append(reinterpret_cast<const char*>(packet_.data()), packetSize_ + 1);
        packetSize_ = 0;
    }

    QByteArray& out_;
    const int initialWidth_;
    int codeWidth_ = 0, codeLimit_ = 0, clearCode_ = 0, endCode_ = 0, nextCode_ = 0;
    bool clearFlag_ = false;
    // keys_ marks an empty slot with -1; codes_ holds the code of the key in the same slot.
    std::array<int32_t, kSlots> keys_{};
    std::array<uint16_t, kSlots> codes_{};
    // Bits not yet written, lowest first; bitCount_ counts them.
    uint32_t accumulator_ = 0;
    int bitCount_ = 0;
    std::array<uint8_t, 255> packet_{}; // size byte, then the data
    int packetSize_ = 0;
};

} // namespace

// Writes one image data block: the code size byte, the LZW sub-blocks and the zero terminator.
// Note that height comes before width.
void GifLzwEncode(QByteArray& out, int height, int width, int bits, const uint8_t* indices, bool interlaced)
{
    // Depths below 2 are coded with code size 2, so a 1-bit image still uses clear code 4 and end
    // code 5.
    const int c = std::max(2, bits);
    put8(out, c);
    LzwCompressor(out, c + 1).run(indices, width, height, interlaced);
    put8(out, 0x00);
}

// Codes the block into memory first, then hands it whole to writeToStream, which reports into
// result.
bool GifLzwEncode(QIODevice& stream, int height, int width, int bits, const uint8_t* indices, bool interlaced,
                  GifResult* result)
{
    QByteArray out;
    GifLzwEncode(out, height, width, bits, indices, interlaced);
    return writeToStream(stream, out, result);
}

// ---- Decoder --------------------------------------------------------------------

bool GifLzwDecode(const uint8_t* data, size_t size, size_t& pos, int height, int width, bool raw,
                  uint8_t* indices, bool interlaced, GifResult* result)
{
    // On any refusal pos goes back to where the block began, so a failed decode consumes nothing.
    const size_t start = pos;
    auto refuse = [&](GifErrorKind kind) {
        pos = start;
        return fail(result, kind);
    };
    // Raw data has no code size byte and is decoded with code size 8.
    int minSize = 8;
    if (!raw) {
        if (pos >= size)
            return refuse(GifErrorKind::CutShort);
        // Code sizes outside kLeastCodeSize..kMostCodeSize are refused before any data is read.
        if (data[pos] < kLeastCodeSize || data[pos] > kMostCodeSize)
            return refuse(GifErrorKind::CorruptData);
        minSize = data[pos++];
    }
    // Gather the sub-blocks.
    std::vector<uint8_t> bytes;
    // Sub-blocks are joined until the zero terminator. A block longer than the remaining data is
    // taken as far as the data goes, and the bit reader below stops at its end.
    while (pos < size) {
        const size_t len = data[pos++];
        if (len == 0)
            break;
        const size_t take = std::min(len, size - pos);
        bytes.insert(bytes.end(), data + pos, data + pos + take);
        pos += take;
    }

    // With code size 2: clear 4, end 5, first free code 6, width 3, limit 8; after entries 6 and
    // 7, next reaches 8 and codes widen to 4 bits.
    const int clear = 1 << minSize, end = clear + 1;
    int width_ = minSize + 1, next = end + 1, limit = 1 << width_;
    // prefix and suffix give each code as an earlier code plus a last pixel. firstOf keeps each
    // code's first pixel so the code == next case needs no chain walk. stack holds one string
    // reversed: at most 4096 pixels plus the extra first pixel.
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{}, firstOf{};
    std::array<uint8_t, 4097> stack{};
    // Codes below clear stand for their own pixel value.
    for (int i = 0; i < clear; ++i) {
        suffix[size_t(i)] = uint8_t(i);
        firstOf[size_t(i)] = uint8_t(i);
    }

    // Output position: rows in storage order, pixels beyond the last row dropped.
    const std::vector<int> rows = rowOrder(height, interlaced);
    // Decoding stops once total pixels are written; codes after that are not read.
    const int64_t total = int64_t(width) * int64_t(rows.size());
    int64_t written = 0;
    size_t rowIndex = 0;
    int column = 0;
    // Empty rows means a total of zero, so putPixel is never reached with a null rowPtr.
    uint8_t* rowPtr = rows.empty() ? nullptr : indices + size_t(rows[0]) * size_t(width);
    // Writes at column of the current storage row and moves to the next row in rowOrder order at
    // the row's end. After the last row, written equals total and every caller stops.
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
    // A code is read only when all its bits are present; a trailing partial code is ignored.
    while (written < total && bitPos + size_t(width_) <= bitsTotal) {
        int code = 0;
        for (int got = 0; got < width_;) { // least significant bit first
            const size_t byteIndex = bitPos >> 3;
            const int shift = int(bitPos & 7);
            const int take = std::min(8 - shift, width_ - got);
            // Width 9 at bitPos 5: byte 0's bits 5 to 7 become code bits 0 to 2, then 6 bits of
            // byte 1 become bits 3 to 8.
            code |= ((bytes[byteIndex] >> shift) & ((1 << take) - 1)) << got;
            got += take;
            bitPos += size_t(take);
        }
        // A clear restores the first width and the free code; entries above end are left in place
        // and overwritten as next climbs again.
        if (code == clear) {
            width_ = minSize + 1;
            next = end + 1;
            limit = 1 << width_;
            previous = -1;
            continue;
        }
        // The end code stops decoding; an image left short is refused below.
        if (code == end)
            break;
        if (previous < 0) {
            // First code after a clear (or at the very start): a single pixel.
            if (code >= next)
                code = 0;
            // A root code's suffix is its own value; an out-of-range first code has already been
            // turned into 0.
            putPixel(suffix[size_t(code)]);
            previous = code;
            continue;
        }
        int sp = 0;
        int walk;
        uint8_t firstPixel;
        // A known code outputs its own string, and the new entry is previous plus that string's
        // first pixel.
        if (code < next) {
            walk = code;
            firstPixel = firstOf[size_t(code)];
        } else if (code == next) {
            stack[size_t(sp++)] = firstOf[size_t(previous)];
            walk = previous;
            firstPixel = firstOf[size_t(previous)];
        } else {
            // A code beyond next cannot have been entered yet, so the data is refused.
            return refuse(GifErrorKind::CorruptData);
        }
        // Walks down the prefix chain, pushing last pixels, until a root code (at or below end),
        // then pushes the root's pixel.
        while (walk > end) {
            stack[size_t(sp++)] = suffix[size_t(walk)];
            walk = prefix[size_t(walk)];
        }
        stack[size_t(sp++)] = suffix[size_t(walk)];
        // Pixels leave the stack in string order; a string running past the image is cut at total.
        while (sp > 0 && written < total)
            putPixel(stack[size_t(--sp)]);
        // Entries stop at 4095; after that the width stays 12 and the table stays fixed until a
        // clear.
        if (next <= 4095) {
            prefix[size_t(next)] = uint16_t(previous);
            suffix[size_t(next)] = firstPixel;
            firstOf[size_t(next)] = firstOf[size_t(previous)];
            ++next;
            // With a code size of 1 the first free code is already the
            // limit of the first width: the width grows at the first entry.
            if (next >= limit && width_ < 12) {
                ++width_;
                limit <<= 1;
            }
        }
        // The code just decoded becomes the prefix of the next entry.
        previous = code;
    }
    // An end code or the end of the data before the last pixel: the image is
    // cut short, and the pixels it lacks are not invented.
    if (written < total)
        return refuse(GifErrorKind::CutShort);
    // pos lies past the sub-blocks and their terminator, even when the codes ended earlier.
    return true;
}

// Reads the rest of the stream and decodes from its start. On success the stream is left just past
// the consumed bytes; on failure it goes back to where it was.
bool GifLzwDecode(QIODevice& stream, int height, int width, bool raw, uint8_t* indices, bool interlaced,
                  GifResult* result)
{
    const qint64 start = stream.pos();
    const QByteArray bytes = stream.readAll();
    size_t pos = 0;
    const bool ok = GifLzwDecode(bytesOf(bytes), size_t(bytes.size()), pos, height, width, raw, indices,
                                 interlaced, result);
    stream.seek(start + (ok ? qint64(pos) : 0));
    return ok;
}
