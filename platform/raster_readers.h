#pragma once
// The program's own readers of the two plain raster formats, TGA (Targa)
// and PCX: their pictures reach the size of a scanned page (an A4 page
// at 600 dpi is 4960 x 7016), which ImageMagick's pixel cache, at 8 bytes a
// pixel and under the system's memory policy, cannot always hold. Each
// reader tells the declared size from the header alone, so that the budget
// is checked before anything is decoded, and then decodes straight
// into 32-bit RGB pixels, holding nothing more than the file and one row.
// Transparent pixels are laid over white, as every reader of the program
// does.

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace platform::rasters {

// The little-endian numbers of 16 and 32 bits at `at` of a file's bytes,
// which the caller checked are there (the headers of BMP, TGA and PCX).
inline quint16 le16At(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

inline quint32 le32At(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// What a header declares; `known` is false when the bytes are not such a
// file (or its header is cut short or inconsistent).
struct RasterHeader {
    bool known = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

RasterHeader tgaHeader(const QByteArray& bytes);
RasterHeader pcxHeader(const QByteArray& bytes);

// Whether the bytes begin as a PCX file: its maker byte, a known version,
// encoding, depth and planes (TGA has no such signature: it is told by its
// file name).
bool looksLikePcx(const QByteArray& bytes);

// Decodes the picture into `out`, which must be a 32-bit RGB picture of the
// size the header declares; false when the data is damaged or cut short.
bool decodeTga(const QByteArray& bytes, QImage& out);
bool decodePcx(const QByteArray& bytes, QImage& out);

} // namespace platform::rasters
