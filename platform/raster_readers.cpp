#include "platform/raster_readers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform::rasters {

namespace {

int byteAt(const QByteArray& bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// A pixel of `alpha` over white, as 32-bit RGB.
QRgb overWhite(int red, int green, int blue, int alpha)
{
    if (alpha >= 255)
        return qRgb(red, green, blue);
    const int clear = 255 - alpha;
    return qRgb((red * alpha + 255 * clear + 127) / 255, (green * alpha + 255 * clear + 127) / 255,
                (blue * alpha + 255 * clear + 127) / 255);
}

// A 5-bit channel widened to 8 bits.
int widen5(int value)
{
    return (value << 3) | (value >> 2);
}

// ---- TGA ---------------------------------------------------------------------

// The header's fields (18 bytes, then the picture's identifier, the colour
// map and the pixels).
struct Tga {
    int idLength = 0, mapType = 0, type = 0;
    int mapFirst = 0, mapLength = 0, mapEntryBits = 0;
    int width = 0, height = 0, depth = 0, descriptor = 0;
    qsizetype mapAt = 0, pixelsAt = 0;

    bool runLength() const { return type >= 9; }
    int kind() const { return type & 7; } // 1 colour-mapped, 2 true colour, 3 grey
    int pixelBytes() const { return (depth + 7) / 8; }
    int mapEntryBytes() const { return (mapEntryBits + 7) / 8; }
    bool topDown() const { return descriptor & 0x20; }
    bool rightToLeft() const { return descriptor & 0x10; }
    int alphaBits() const { return descriptor & 0x0f; }
};

bool readTga(const QByteArray& bytes, Tga& t)
{
    constexpr qsizetype kHeaderBytes = 18;
    if (bytes.size() < kHeaderBytes)
        return false;
    t.idLength = byteAt(bytes, 0);
    t.mapType = byteAt(bytes, 1);
    t.type = byteAt(bytes, 2);
    t.mapFirst = le16At(bytes, 3);
    t.mapLength = le16At(bytes, 5);
    t.mapEntryBits = byteAt(bytes, 7);
    t.width = le16At(bytes, 12);
    t.height = le16At(bytes, 14);
    t.depth = byteAt(bytes, 16);
    t.descriptor = byteAt(bytes, 17);
    if (t.type != 1 && t.type != 2 && t.type != 3 && t.type != 9 && t.type != 10 && t.type != 11)
        return false;
    if (t.mapType > 1 || t.width == 0 || t.height == 0)
        return false;
    switch (t.kind()) {
    case 1:
        if (t.mapType != 1 || (t.depth != 8 && t.depth != 16) || t.mapLength == 0)
            return false;
        if (t.mapEntryBits != 15 && t.mapEntryBits != 16 && t.mapEntryBits != 24 && t.mapEntryBits != 32)
            return false;
        break;
    case 2:
        if (t.depth != 15 && t.depth != 16 && t.depth != 24 && t.depth != 32)
            return false;
        break;
    default:
        if (t.depth != 8 && t.depth != 16)
            return false;
        break;
    }
    t.mapAt = kHeaderBytes + t.idLength;
    // A map in a picture that does not use it is passed over all the same.
    const qsizetype mapBytes =
        t.mapType == 1 ? qsizetype(t.mapLength) * ((t.mapEntryBits + 7) / 8) : 0;
    t.pixelsAt = t.mapAt + mapBytes;
    return t.pixelsAt <= bytes.size();
}

// A colour of 15 or 16 bits (5 bits a channel, the top bit unused).
QRgb tga16(int value)
{
    return qRgb(widen5((value >> 10) & 31), widen5((value >> 5) & 31), widen5(value & 31));
}

// A true colour or colour-map entry of `bytes` bytes at `p`.
QRgb tgaColour(const unsigned char* p, int bytes, bool alpha)
{
    switch (bytes) {
    case 2: return tga16(p[0] | (p[1] << 8));
    case 3: return qRgb(p[2], p[1], p[0]);
    default: return overWhite(p[2], p[1], p[0], alpha ? p[3] : 255);
    }
}

// ---- PCX ---------------------------------------------------------------------

struct Pcx {
    int version = 0, encoding = 0, bits = 0, planes = 0, lineBytes = 0;
    int width = 0, height = 0;
};

constexpr qsizetype kPcxHeaderBytes = 128;
constexpr int kPcxMaker = 0x0a;
// The 256 colours' palette at the end of the file, after its marker.
constexpr qsizetype kPcxPaletteBytes = 768;
constexpr int kPcxPaletteMarker = 0x0c;

bool readPcx(const QByteArray& bytes, Pcx& p)
{
    if (bytes.size() < kPcxHeaderBytes || byteAt(bytes, 0) != kPcxMaker)
        return false;
    p.version = byteAt(bytes, 1);
    p.encoding = byteAt(bytes, 2);
    p.bits = byteAt(bytes, 3);
    p.planes = byteAt(bytes, 65);
    p.lineBytes = le16At(bytes, 66);
    const int xMin = le16At(bytes, 4), yMin = le16At(bytes, 6), xMax = le16At(bytes, 8), yMax = le16At(bytes, 10);
    if (p.version > 5 || p.version == 1 || p.encoding > 1 || xMax < xMin || yMax < yMin)
        return false;
    p.width = xMax - xMin + 1;
    p.height = yMax - yMin + 1;
    const bool known = (p.bits == 1 && p.planes >= 1 && p.planes <= 4)
        || ((p.bits == 2 || p.bits == 4) && p.planes == 1) || (p.bits == 8 && (p.planes == 1 || p.planes == 3 || p.planes == 4));
    if (!known)
        return false;
    // A row of a plane holds at least its pixels, and any padding it has is
    // a few bytes (rows of an even count of bytes).
    const int least = (p.width * p.bits + 7) / 8;
    return p.lineBytes >= least && p.lineBytes <= 2 * least + 8;
}

// The run-length data of a PCX file, decoded as it is asked for: runs may
// go on from one row, or plane, to the next.
class PcxRuns {
public:
    PcxRuns(const QByteArray& bytes, bool encoded) : bytes_(bytes), encoded_(encoded), at_(kPcxHeaderBytes) {}

    // The next `count` bytes into `out`; false when the data ends first.
    bool take(unsigned char* out, int count)
    {
        while (count > 0) {
            if (run_ == 0) {
                if (at_ >= bytes_.size())
                    return false;
                const int code = byteAt(bytes_, at_++);
                if (encoded_ && (code & 0xc0) == 0xc0) {
                    if (at_ >= bytes_.size())
                        return false;
                    run_ = code & 0x3f;
                    value_ = static_cast<unsigned char>(byteAt(bytes_, at_++));
                    continue;
                }
                *out++ = static_cast<unsigned char>(code);
                --count;
                continue;
            }
            const int n = run_ < count ? run_ : count;
            std::fill_n(out, n, value_);
            out += n;
            count -= n;
            run_ -= n;
        }
        return true;
    }

private:
    const QByteArray& bytes_;
    bool encoded_;
    qsizetype at_;
    int run_ = 0;
    unsigned char value_ = 0;
};

} // namespace

RasterHeader tgaHeader(const QByteArray& bytes)
{
    Tga t;
    if (!readTga(bytes, t))
        return {};
    return {true, t.width, t.height};
}

RasterHeader pcxHeader(const QByteArray& bytes)
{
    Pcx p;
    if (!readPcx(bytes, p))
        return {};
    return {true, p.width, p.height};
}

bool looksLikePcx(const QByteArray& bytes)
{
    Pcx p;
    return readPcx(bytes, p);
}

bool decodeTga(const QByteArray& bytes, QImage& out)
{
    Tga t;
    if (!readTga(bytes, t) || out.width() != t.width || out.height() != t.height
        || out.format() != QImage::Format_RGB32)
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();

    // The colours of the map, by index; an index outside it is black.
    std::vector<QRgb> map;
    if (t.kind() == 1) {
        map.assign(size_t(1) << (8 * t.pixelBytes()), 0);
        const int entry = t.mapEntryBytes();
        for (int i = 0; i < t.mapLength && t.mapFirst + i < int(map.size()); ++i)
            map[size_t(t.mapFirst + i)] = tgaColour(data + t.mapAt + qsizetype(i) * entry, entry, true);
    }
    const int bytesPerPixel = t.pixelBytes();
    const bool alpha = t.alphaBits() > 0;
    auto colourOf = [&](const unsigned char* p) -> QRgb {
        switch (t.kind()) {
        case 1: return map[bytesPerPixel == 1 ? p[0] : (p[0] | (p[1] << 8))];
        case 2: return tgaColour(p, bytesPerPixel, alpha);
        default: return overWhite(p[0], p[0], p[0], bytesPerPixel == 2 && alpha ? p[1] : 255);
        }
    };

    qsizetype at = t.pixelsAt;
    int runLeft = 0;     // pixels left in the current packet
    bool repeated = false;
    QRgb runColour = 0;
    for (int row = 0; row < t.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(t.topDown() ? row : t.height - 1 - row));
        for (int column = 0; column < t.width; ++column) {
            QRgb colour;
            if (t.runLength()) {
                if (runLeft == 0) {
                    if (at >= size)
                        return false;
                    const int code = data[at++];
                    runLeft = (code & 0x7f) + 1;
                    repeated = code & 0x80;
                    if (repeated) {
                        if (size - at < bytesPerPixel)
                            return false;
                        runColour = colourOf(data + at);
                        at += bytesPerPixel;
                    }
                }
                if (repeated) {
                    colour = runColour;
                } else {
                    if (size - at < bytesPerPixel)
                        return false;
                    colour = colourOf(data + at);
                    at += bytesPerPixel;
                }
                --runLeft;
            } else {
                if (size - at < bytesPerPixel)
                    return false;
                colour = colourOf(data + at);
                at += bytesPerPixel;
            }
            line[t.rightToLeft() ? t.width - 1 - column : column] = colour;
        }
    }
    return true;
}

bool decodePcx(const QByteArray& bytes, QImage& out)
{
    Pcx p;
    if (!readPcx(bytes, p) || out.width() != p.width || out.height() != p.height
        || out.format() != QImage::Format_RGB32)
        return false;

    // The palette: 16 colours in the header, or 256 at the end of the file
    // for 8 bits a pixel (grey levels when it has none); one bit a pixel on
    // a single plane is black and white.
    std::array<QRgb, 256> palette{};
    if (p.bits == 8 && p.planes == 1) {
        const qsizetype at = bytes.size() - kPcxPaletteBytes;
        const bool present = at - 1 >= kPcxHeaderBytes && byteAt(bytes, at - 1) == kPcxPaletteMarker;
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = present
                ? qRgb(byteAt(bytes, at + 3 * i), byteAt(bytes, at + 3 * i + 1), byteAt(bytes, at + 3 * i + 2))
                : qRgb(i, i, i);
    } else if (p.bits == 1 && p.planes == 1) {
        palette[0] = qRgb(0, 0, 0);
        palette[1] = qRgb(255, 255, 255);
    } else {
        for (int i = 0; i < 16; ++i)
            palette[size_t(i)] = qRgb(byteAt(bytes, 16 + 3 * i), byteAt(bytes, 17 + 3 * i), byteAt(bytes, 18 + 3 * i));
    }

    // One row of every plane.
    QByteArray rowBytes(qsizetype(p.lineBytes) * p.planes, Qt::Uninitialized);
    auto* row = reinterpret_cast<unsigned char*>(rowBytes.data());
    PcxRuns runs(bytes, p.encoding == 1);
    for (int y = 0; y < p.height; ++y) {
        if (!runs.take(row, int(rowBytes.size())))
            return false;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const unsigned char* plane0 = row;
        if (p.bits == 8) {
            if (p.planes == 1) {
                for (int x = 0; x < p.width; ++x)
                    line[x] = palette[plane0[x]];
            } else {
                const unsigned char* green = row + p.lineBytes;
                const unsigned char* blue = green + p.lineBytes;
                const unsigned char* alpha = p.planes == 4 ? blue + p.lineBytes : nullptr;
                for (int x = 0; x < p.width; ++x)
                    line[x] = overWhite(plane0[x], green[x], blue[x], alpha ? alpha[x] : 255);
            }
            continue;
        }
        // Pixels of 1, 2 or 4 bits, most significant first; planes give the
        // index's bits from the lowest.
        const int perByte = 8 / p.bits, mask = (1 << p.bits) - 1;
        for (int x = 0; x < p.width; ++x) {
            const int shift = 8 - p.bits * (x % perByte + 1);
            int index = 0;
            for (int k = 0; k < p.planes; ++k)
                index |= ((row[qsizetype(k) * p.lineBytes + x / perByte] >> shift) & mask) << k;
            line[x] = palette[size_t(index)];
        }
    }
    return true;
}

} // namespace platform::rasters
