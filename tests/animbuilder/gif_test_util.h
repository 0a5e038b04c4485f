#pragma once
// Helpers of the GIF tests: pictures drawn for the tests, byte walks, outside tools.

#include "animbuilder/gif/giffilter.h"
#include "support/qt_printers.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <ostream>
#include <gtest/gtest.h>

// A failure in the tests' messages: its kind by number and the file's
// failure behind it.
inline std::ostream& operator<<(std::ostream& os, const GifResult& result)
{
    os << "GIF failure " << static_cast<int>(result.kind);
    if (result.file.failed())
        os << ", " << result.file;
    return os;
}

namespace giftest {

// A 24-bit picture whose colour at (x, y) is f(x, y) as (r, g, b).
template <typename F>
GifPicture drawPicture(int w, int h, F f)
{
    GifPicture p(w, h, GifPixelFormat::Rgb24);
    for (int y = 0; y < h; ++y) {
        uint8_t* px = p.scanLine(y);
        for (int x = 0; x < w; ++x, px += 3) {
            const GifColor c = f(x, y);
            px[0] = c.b;
            px[1] = c.g;
            px[2] = c.r;
        }
    }
    return p;
}

// A colourful picture: gradients, rings and a little noise; frame moves a disc.
inline GifPicture colourfulPicture(int w, int h, int frame = 0, uint32_t seed = 1)
{
    return drawPicture(w, h, [&](int x, int y) {
        uint32_t n = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ seed * 83492791u;
        n = (n ^ (n >> 13)) * 1274126177u;
        const int noise = int(n >> 28) - 8;
        const double cx = w * (0.3 + 0.02 * frame), cy = h * 0.4;
        const double d = std::hypot(x - cx, y - cy);
        if (d < w * 0.15)
            return GifColor(uint8_t(200 + int(d) % 50), uint8_t(40 + frame * 3), uint8_t(60));
        const int r = std::clamp(x * 255 / std::max(1, w - 1) + noise, 0, 255);
        const int g = std::clamp(y * 255 / std::max(1, h - 1) + noise, 0, 255);
        const int b = std::clamp(int(128 + 120 * std::sin(d / 9.0)) + noise, 0, 255);
        return GifColor(uint8_t(r), uint8_t(g), uint8_t(b));
    });
}

// A drawing-like picture of flat cells in at most 216 colours, which GIF keeps exactly.
inline GifPicture flatColourPicture(int w, int h, uint32_t seed = 1)
{
    return drawPicture(w, h, [&](int x, int y) {
        const uint32_t cell = (uint32_t(x / 9) * 7 + uint32_t(y / 7) * 13 + seed) % 216;
        return GifColor(uint8_t(cell % 6 * 51), uint8_t(cell / 6 % 6 * 51), uint8_t(cell / 36 * 51));
    });
}

inline QByteArray writeGif(const GifPicture& pic, GifFrameParams params = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    GifWriteImage(buffer, pic, params);
    return bytes;
}

// The number of images after the insertion, 0 when it failed.
inline int insertGif(QByteArray& gif, const GifPicture& pic, GifFrameParams params)
{
    QBuffer buffer(&gif);
    buffer.open(QIODevice::ReadWrite);
    int count = 0;
    return GifInsertFrame(buffer, pic, params, {}, &count) ? count : 0;
}

// The number of images of a GIF, 0 when it is none.
template <typename Source>
int imageCount(const Source& gifOrFileName)
{
    int count = -1;
    return GifFrameCount(gifOrFileName, count) ? count : 0;
}

inline GifPicture readGif(const QByteArray& gif, int index = 0, GifFrameParams* out = nullptr,
                          GifResult* result = nullptr)
{
    GifPicture pic;
    GifFrameParams params;
    params.GifImageIndex = index;
    int count = 0;
    if (!GifReadFrame(gif, pic, count, false, false, {}, params, result))
        return {};
    if (out)
        *out = params;
    return pic;
}

// Largest difference of one channel between two pictures of the same size (-1 when sizes differ).
inline int maxChannelError(const GifPicture& a, const GifPicture& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int worst = 0;
    if (a.format == GifPixelFormat::Rgb24 && b.format == GifPixelFormat::Rgb24) {
        for (size_t i = 0; i < a.pixels.size(); ++i)
            worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
        return worst;
    }
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const GifColor p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

// Pixels that differ (both transparent counts as equal; opacity must agree).
inline int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int bad = 0;
    for (int r = 0; r < x.height(); ++r) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            const bool pa = qAlpha(p[c]) > 127, qa = qAlpha(q[c]) > 127;
            if (pa != qa || (pa && (p[c] & 0xFFFFFF) != (q[c] & 0xFFFFFF)))
                ++bad;
        }
    }
    return bad;
}

// The frames of a GIF as our reader composes them.
inline std::vector<QImage> composedFrames(const QByteArray& gif)
{
    QByteArray bytes = gif;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<GifFrame> frames;
    GifResult error;
    EXPECT_TRUE(GifStreamLoadAllFrames(buffer, frames, -1, false, {}, &error)) << error;
    std::vector<QImage> out;
    for (const GifFrame& f : frames)
        out.push_back(f.picture.whole()->toImage());
    return out;
}

// Every frame alike, pixel for pixel (see differingPixels).
inline void expectSameFrames(const std::vector<QImage>& ours, const std::vector<QImage>& theirs, const char* who)
{
    ASSERT_EQ(ours.size(), theirs.size()) << who;
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_EQ(differingPixels(ours[i], theirs[i]), 0) << who << " frame " << i;
}

// Offsets of the blocks of a GIF: the byte after the global colour table, and
// the sizes of every data sub-block of every image.
struct BlockWalk {
    size_t afterTable = 0;
    std::vector<int> labels;          // extension labels and 0x2C, in file order
    std::vector<size_t> subBlockSizes; // image data sub-blocks
    std::vector<QByteArray> applicationIds;
    bool trailer = false;
};

inline BlockWalk walkBlocks(const QByteArray& gif)
{
    BlockWalk w;
    const auto* d = reinterpret_cast<const uint8_t*>(gif.constData());
    const size_t n = size_t(gif.size());
    size_t pos = 13 + ((d[10] & 0x80) ? size_t(3) * (2u << (d[10] & 7)) : 0);
    w.afterTable = pos;
    auto skip = [&](bool record) {
        while (pos < n && d[pos]) {
            if (record)
                w.subBlockSizes.push_back(d[pos]);
            pos += size_t(d[pos]) + 1;
        }
        ++pos;
    };
    while (pos < n) {
        const uint8_t b = d[pos++];
        if (b == 0x21) {
            const uint8_t label = d[pos++];
            w.labels.push_back(label);
            if (label == 0xFF)
                w.applicationIds.push_back(gif.mid(qsizetype(pos) + 1, d[pos]));
            skip(false);
        } else if (b == 0x2C) {
            w.labels.push_back(0x2C);
            const uint8_t packed = d[pos + 8];
            pos += 9 + ((packed & 0x80) ? size_t(3) * (2u << (packed & 7)) : 0) + 1;
            skip(true);
        } else if (b == 0x3B) {
            w.trailer = true;
            break;
        }
    }
    return w;
}

// Outside programs, started without a shell.
inline bool haveTool(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

inline bool runTool(const QString& program, const QStringList& args, QByteArray* output = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace giftest
