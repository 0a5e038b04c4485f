// The GIF writer: pixel mapping through the quantizer, the one-frame file and
// the blocks of a further frame.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"
#include "animbuilder/gif/neurquant.h"

#include <algorithm>

using namespace gifinternal;

namespace {

// Returns the table index with the smallest Manhattan distance in r, g and b, searching only the
// first n entries and never past the table's end; ties keep the lower index, and an empty search
// returns 0. For example, with table {(0,0,0),(255,255,255)} and c = (200,100,50) the distances
// are 350 and 415, so the result is 0.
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

} // namespace

// Pixel mapping shared by the first frame and the inserted ones.
IndexedFrame gifinternal::mapPicture(const GifPicture& source, GifFrameParams& params,
                                     const GifQuantizerOptions& options)
{
    IndexedFrame m;
    m.width = source.width;
    m.height = source.height;
    // Clamping keeps the colour table size between 2 and 256 entries, as the one-byte indices and
    // the 3-bit size fields written later require.
    m.bits = std::clamp(params.BitsPerSample, 1, 8);
    const bool masked = source.hasMask();
    const size_t pixels = size_t(m.width) * size_t(m.height);
    // The index buffer holds one zero-initialised byte per pixel in row order, plus nine spare
    // bytes past width × height.
    m.indices.assign(pixels + 9, 0);

    GifPicture converted;
    const GifPicture* pic = &source;
    // A 1-bit frame is read as packed bits, and any other depth as Palette8 or Rgb24; other
    // formats are converted into the local copy, which keeps pic valid for the rest of the
    // function.
    if (m.bits == 1) {
        if (source.format != GifPixelFormat::Bit1)
            pic = &(converted = source.toBit1());
    } else if (source.format != GifPixelFormat::Palette8 && source.format != GifPixelFormat::Rgb24) {
        pic = &(converted = source.toRgb24());
    }

    // A mask reserves the last table entry for transparency: at 8 bits, n drops from 256 to 255
    // and index 255 becomes transparent. Setting GifTransparent here makes the control block that
    // is written later carry the transparency flag.
    m.n = 1 << m.bits;
    if (masked) {
        m.n -= 1;
        params.GifTransparent = 1;
    }
    m.masked = masked;
    // The table always has 2^bits entries, so the written table matches its size field; unused
    // entries stay default colours.
    m.table.assign(size_t(1) << m.bits, GifColor());

    std::unique_ptr<TIEQuantizer> quantizer;
    if (m.bits == 1) {
        // In 1-bit mode entry 0 keeps the default colour and entry 1 is white. Bits are unpacked
        // most significant first, so x = 10 reads byte 1 shifted right by 5.
        m.table[1] = GifColor(255, 255, 255);
        for (int y = 0; y < m.height; ++y) {
            const uint8_t* row = pic->scanLine(y);
            uint8_t* out = m.indices.data() + size_t(y) * m.width;
            for (int x = 0; x < m.width; ++x)
                out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
    } else {
        std::vector<GifColor> palette;
        // The quantizer is asked for m.n colours and fills palette; its entries go to the front of
        // the table, and any entries after them keep the default colour.
        quantizer = std::make_unique<TIEQuantizer>(*pic, m.n, palette, options);
        std::copy(palette.begin(), palette.end(), m.table.begin());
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
                // The sentinel lies above every 24-bit key, so the first pixel of each row is
                // always looked up.
                uint32_t lastKey = 0xFFFFFFFFu;
                uint8_t lastIndex = 0;
                for (int x = 0; x < m.width; ++x, px += 3) {
                    // Pixels are stored blue, green, red, so px[2] is red and the key is red << 16
                    // | green << 8 | blue.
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
    // Any mask value below 255, including partly transparent values, maps the pixel to the
    // reserved index n, whose table entry then takes the transparent colour.
    if (masked) {
        for (size_t i = 0; i < pixels; ++i)
            if (source.mask[i] < 255)
                m.indices[i] = uint8_t(m.n);
        m.table[size_t(m.n)] = params.GifTransparentColor;
    }

    // RGB frames use the quantizer's own lookup for the background and transparent colours.
    // Palette and 1-bit frames use the nearest of the first n table entries.
    const bool rgb = m.bits > 1 && pic->format == GifPixelFormat::Rgb24;
    auto indexOf = [&](GifColor c) {
        return rgb ? quantizer->ColorIndex(c) : nearestEntry(m.table, m.n, c);
    };
    m.backgroundIndex = indexOf(params.GifBackground);
    // A masked frame always uses the reserved entry n as its transparent index.
    m.transparentIndex = masked ? m.n : indexOf(params.GifTransparentColor);
    return m;
}

namespace {

// Writes 3 bytes per entry in r, g, b order, so an 8-bit table takes 768 bytes.
void appendTable(QByteArray& out, const std::vector<GifColor>& table)
{
    for (const GifColor& c : table) {
        put8(out, c.r);
        put8(out, c.g);
        put8(out, c.b);
    }
}

// Graphic control extension: the introducer, label and block size 4, then a packed byte with the
// transparency flag in bit 0 and disposal in bits 2–4. After it come the 16-bit delay, the
// transparent index and a zero terminator. For example, disposal 2 with transparency packs to
// 0x09.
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

// Comment extension: each line as sub-blocks of at most 255 bytes; empty lines
// have no sub-block (a zero size byte would end the extension).
void appendComments(QByteArray& out, const QList<QByteArray>& lines)
{
    put8(out, 0x21);
    put8(out, 0xFE);
    for (const QByteArray& line : lines)
        for (qsizetype at = 0; at < line.size(); at += 255) {
            // A 600-byte line becomes sub-blocks of 255, 255 and 90 bytes.
            const qsizetype len = std::min<qsizetype>(255, line.size() - at);
            put8(out, int(len));
            out.append(line.constData() + at, len);
        }
    put8(out, 0x00);
}

// Image descriptor: separator, position, size and the packed flags byte.
void appendImageDescriptor(QByteArray& out, const GifFrameParams& params, const IndexedFrame& m, int flags)
{
    put8(out, 0x2C);
    put16(out, params.GifXPos);
    put16(out, params.GifYPos);
    put16(out, m.width);
    put16(out, m.height);
    put8(out, flags);
}

} // namespace

// Builds a whole one-image GIF in memory. If progress asks to stop at 30 %, the result is empty;
// at 70 %, it holds everything except the image data. imageEnd receives the offset just past the
// LZW data, so callers can split off the comments and trailer.
QByteArray gifinternal::writeImageBytes(const GifPicture& picture, GifFrameParams& params,
                                        const GifProgress& progress, size_t* imageEnd, bool* stopped,
                                        const GifQuantizerOptions& options)
{
    QByteArray out;
    *stopped = false;
    report(progress, 0);
    const IndexedFrame m = mapPicture(picture, params, options);
    if (!report(progress, 30)) {
        *stopped = true;
        return out;
    }
    // The version text is padded with spaces or cut to exactly 6 bytes.
    out.append(params.GifVersion.leftJustified(6, ' ', true));
    put16(out, m.width);
    put16(out, m.height);
    // The logical screen takes the frame's own size. The flags mark a global table (0x80) and put
    // bits − 1 in both the colour-resolution and table-size fields, so 8 bits gives 0xF7.
    put8(out, 0x80 | (m.bits - 1) << 4 | (m.bits - 1));
    put8(out, m.backgroundIndex);
    // Pixel aspect ratio 0: no aspect information.
    put8(out, 0);
    appendTable(out, m.table);
    appendGce(out, params, m.transparentIndex);
    // This frame uses the global table, so the descriptor sets only the interlace flag (bit 6).
    appendImageDescriptor(out, params, m, (params.GifInterlaced & 1) << 6);
    if (!report(progress, 70)) {
        *stopped = true;
        return out;
    }
    GifLzwEncode(out, m.height, m.width, m.bits, m.indices.data(), params.GifInterlaced);
    // Recorded before the comments and trailer are appended, so it marks the end of the image data
    // itself.
    if (imageEnd)
        *imageEnd = size_t(out.size());
    appendComments(out, params.GifComments);
    put8(out, 0x3B);
    return out;
}

// An empty picture fails before any output. A stopped encode still writes its partial bytes and
// then reports Stopped, and 100 % is reported only after a complete write.
bool GifWriteImage(QIODevice& stream, const GifPicture& picture, GifFrameParams& params, const GifProgress& progress,
                   GifResult* result, const GifOptions& options)
{
    if (picture.empty())
        return fail(result, GifErrorKind::EmptyPicture);
    bool stopped = false;
    const QByteArray bytes = writeImageBytes(picture, params, progress, nullptr, &stopped, options.quantizer);
    if (!writeToStream(stream, bytes, result))
        return false;
    if (stopped)
        return fail(result, GifErrorKind::Stopped);
    report(progress, 100);
    return true;
}

// Blocks for one further frame: the control extension, a descriptor flagging a local table of bits
// − 1 size, that table, then the LZW data. No trailer is written, so callers place these bytes
// before the file's tail.
void gifinternal::appendFrameBlocks(QByteArray& out, const GifFrameParams& params, const IndexedFrame& m)
{
    appendGce(out, params, m.transparentIndex);
    appendImageDescriptor(out, params, m, 0x80 | (params.GifInterlaced & 1) << 6 | (m.bits - 1));
    appendTable(out, m.table);
    GifLzwEncode(out, m.height, m.width, m.bits, m.indices.data(), params.GifInterlaced);
}

// Mapping may set params.GifTransparent, which is why params is taken by non-const reference.
void GifWriteFrameBlocks(QByteArray& out, const GifPicture& picture, GifFrameParams& params,
                         const GifOptions& options)
{
    appendFrameBlocks(out, params, mapPicture(picture, params, options.quantizer));
}
