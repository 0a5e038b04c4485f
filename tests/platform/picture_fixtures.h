#pragma once
// Picture files made on the spot, small on disk whatever size they declare:
// valid pictures of one flat colour in the formats the readers meet (PNG,
// baseline and progressive JPEG, TIFF, run-length BMP), written without ever
// holding their pixels in memory. Shared by the picture tests and the
// picture benchmark.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtEndian>

#include <tiffio.h>

#include <array>
#include <cstdint>

namespace qztest::pictures {

// The bytes of an integer in either order.
template <typename T>
QByteArray bigEndian(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToBigEndian<T>(value, bytes.data());
    return bytes;
}

template <typename T>
QByteArray littleEndian(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}

inline QByteArray be16(int value) { return bigEndian(quint16(value)); }
inline QByteArray be32(quint32 value) { return bigEndian(value); }
inline QByteArray le16(int value) { return littleEndian(quint16(value)); }
inline QByteArray le32(quint32 value) { return littleEndian(value); }

inline quint32 crc32(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    return be32(quint32(data.size())) + typed + be32(crc32(typed));
}

// A black-and-white PNG, all black (rows of one bit per pixel, compressed).
inline QByteArray flatPng(int width, int height)
{
    const QByteArray header = be32(quint32(width)) + be32(quint32(height)) + QByteArray("\x01\x00\x00\x00\x00", 5);
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    const QByteArray zlib = qCompress(rows, 9).mid(4);   // without Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib)
        + pngChunk("IEND", {});
}

// The markers of a grey JPEG up to its scan: flat quantisation, one
// one-bit Huffman code per table (DC difference 0, end of block), so that
// every 8 x 8 block takes two zero bits. `frameMarker` is 0xC0 (baseline) or
// 0xC2 (progressive).
inline QByteArray jpegHeader(int width, int height, int frameMarker, int spectralEnd)
{
    QByteArray bytes("\xFF\xD8", 2);
    bytes += QByteArray("\xFF\xDB", 2) + be16(67) + QByteArray(1, '\0') + QByteArray(64, '\1');
    bytes += QByteArray("\xFF", 1) + char(frameMarker) + be16(11) + QByteArray(1, '\x08') + be16(height)
        + be16(width) + QByteArray("\x01\x01\x11\x00", 4);
    const QByteArray oneCode = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
    bytes += QByteArray("\xFF\xC4", 2) + be16(20) + QByteArray(1, '\x00') + oneCode;
    bytes += QByteArray("\xFF\xC4", 2) + be16(20) + QByteArray(1, '\x10') + oneCode;
    bytes += QByteArray("\xFF\xDA", 2) + be16(8) + QByteArray("\x01\x01\x00\x00", 4) + char(spectralEnd)
        + QByteArray(1, '\0');
    return bytes;
}

// A valid baseline grey JPEG, all mid-grey.
inline QByteArray flatJpeg(int width, int height)
{
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    const qint64 bits = blocks * 2;
    QByteArray scan(qsizetype(bits / 8), '\0');
    if (bits % 8)
        scan += char(0xFF >> (bits % 8));   // the last byte padded with one bits
    return jpegHeader(width, height, 0xC0, 63) + scan + QByteArray("\xFF\xD9", 2);
}

// A progressive JPEG of `size` bytes declaring width x height: its first
// scan runs on to the end marker.
inline QByteArray progressiveJpeg(int width, int height, qsizetype size)
{
    QByteArray bytes = jpegHeader(width, height, 0xC2, 0);
    bytes += QByteArray(qMax<qsizetype>(0, size - bytes.size() - 2), '\0');
    return bytes + QByteArray("\xFF\xD9", 2);
}

// A run-length (RLE8) Windows bitmap: row y has runs of `runLength` pixels
// whose palette index steps through `colours` entries; the last row code is
// the end of the bitmap.
inline QByteArray rle8Bmp(int width, int height, int runLength = 255, int colours = 2)
{
    QByteArray data;
    for (int y = 0; y < height; ++y) {
        int index = y % colours;
        for (int x = 0; x < width; x += runLength) {
            data += char(qMin(runLength, width - x));
            data += char(index);
            index = (index + 1) % colours;
        }
        data += QByteArray(1, '\0') + char(y == height - 1 ? 1 : 0);
    }
    QByteArray palette;
    for (int k = 0; k < colours; ++k)
        palette += le32(k % 2 ? 0x00FFFFFFu : quint32(k * 0x00102030u));
    const int offset = 14 + 40 + int(palette.size());
    QByteArray info = le32(40) + le32(quint32(width)) + le32(quint32(height)) + le16(1) + le16(8) + le32(1)
        + le32(quint32(data.size())) + le32(2835) + le32(2835) + le32(quint32(colours)) + le32(0);
    return QByteArray("BM", 2) + le32(quint32(offset + data.size())) + le32(0) + le32(quint32(offset)) + info
        + palette + data;
}

// A run-length (RLE8) bitmap declaring side x side whose data paints a few
// hundred rows and then ends the bitmap: about 1 KB, the rest of the
// picture being the background a reader fills.
inline QByteArray rle8Bomb(int side)
{
    constexpr int paintedRows = 252;
    QByteArray data;
    for (int y = 0; y < paintedRows; ++y)
        data += QByteArray("\xFF\x01\x00\x00", 4);   // 255 pixels of colour 1, end of the row
    data += QByteArray("\x00\x01", 2);                // end of the bitmap
    const QByteArray palette = le32(0x00000000u) + le32(0x00FFFFFFu);
    const int offset = 14 + 40 + int(palette.size());
    const QByteArray info = le32(40) + le32(quint32(side)) + le32(quint32(side)) + le16(1) + le16(8) + le32(1)
        + le32(quint32(data.size())) + le32(2835) + le32(2835) + le32(2) + le32(0);
    return QByteArray("BM", 2) + le32(quint32(offset + data.size())) + le32(0) + le32(quint32(offset)) + info
        + palette + data;
}

// A page scanned in colour: white, with a dozen coloured ellipses drawn
// on it, painted into `page` (32-bit RGB, white).
inline void drawColourScan(QImage& page)
{
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(200, 30, 60), QColor(30, 90, 200), QColor(40, 160, 70), QColor(240, 180, 20)};
    const double sx = page.width() / 4960.0, sy = page.height() / 7016.0;
    for (int k = 0; k < 12; ++k) {
        painter.setPen(QPen(colours[k % 4], 12 * sx));
        painter.setBrush(QBrush(colours[(k + 1) % 4]));
        painter.drawEllipse(QPointF((900 + (k % 4) * 1100) * sx, (1200 + (k / 4) * 2200) * sy), (420 + k * 9) * sx,
                            (760 - k * 7) * sy);
    }
}

// A black-and-white TIFF (PackBits rows), written row by row to `path`.
inline bool writeFlatTiff(const QString& path, int width, int height)
{
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, quint32(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, quint32(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 256);
    QByteArray row((width + 7) / 8, '\0');
    bool ok = true;
    for (int y = 0; y < height && ok; ++y)
        ok = TIFFWriteScanline(tiff, row.data(), quint32(y), 0) == 1;
    TIFFClose(tiff);
    return ok;
}

} // namespace qztest::pictures
