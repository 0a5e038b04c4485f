#pragma once
// GIF files that cost far more than their size to read, made here byte by
// byte, and an ordinary long animation beside them; shared by the reader's
// tests, Flipreel's tests and the GIF benchmark. Every hostile file is under
// 1 MB, so each must be read or refused within a second and 256 MB.

#include "animbuilder/gif/giffilter.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace hostilegifs {

inline void put16(QByteArray& out, int v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// A header: screen of width x height, a global table of black and white.
inline QByteArray header(int width, int height)
{
    QByteArray gif("GIF89a");
    put16(gif, width);
    put16(gif, height);
    return gif + QByteArray::fromHex("800000" "000000ffffff");
}

// An image descriptor of width x height at (x, y), without a local table.
inline QByteArray descriptor(int x, int y, int width, int height)
{
    QByteArray image = QByteArray::fromHex("2c");
    put16(image, x);
    put16(image, y);
    put16(image, width);
    put16(image, height);
    return image + char(0);
}

// One image of width x height, every pixel black, in as few LZW bytes as
// the coder makes.
inline QByteArray flatImage(int width, int height)
{
    QByteArray image = descriptor(0, 0, width, height);
    const std::vector<uint8_t> indices(size_t(width) * size_t(height), 0);
    GifLzwEncode(image, height, width, 1, indices.data(), false);
    return image;
}

// One 7000 x 7000 frame in 33 KB: 49 million pixels to decode, 196 MB.
inline QByteArray oneHugeFrame()
{
    return header(7000, 7000) + flatImage(7000, 7000) + char(0x3B);
}

// 2 KB: three one-pixel frames composed on a 2056 x 2048 screen (a
// transparent colour, kept on screen), then an empty image, which the
// headers tell before anything is decoded. Padded to 2 KB with a comment,
// whose bytes raise the file's budget.
inline QByteArray framesThenAnEmptyImage()
{
    QByteArray gif = header(2056, 2048);
    for (int i = 0; i < 3; ++i)
        gif += QByteArray::fromHex("21f904" "05" "0000" "01" "00") + descriptor(i, i, 1, 1) + QByteArray::fromHex("02024c0100");
    gif += descriptor(0, 0, 0, 0) + QByteArray::fromHex("02024c0100");
    gif += QByteArray::fromHex("21fe");
    while (gif.size() < 2048 - 260) {
        gif += char(255);
        gif += QByteArray(255, 'x');
    }
    return gif + char(0) + char(0x3B);
}

// 69 KB: 3,000 one-pixel frames on a 4000 x 4000 screen, each kept on
// screen: 48 billion pixels of frames to show.
inline QByteArray manyFramesOnAHugeScreen()
{
    QByteArray gif = header(4000, 4000);
    for (int i = 0; i < 3000; ++i)
        gif += QByteArray::fromHex("21f904" "04" "0000" "00" "00") + descriptor(0, 0, 1, 1) + QByteArray::fromHex("02024c0100");
    return gif + char(0x3B);
}

struct Hostile {
    QString name;
    QByteArray bytes;
    GifErrorKind refusal; // of the multi-frame load
};

// The table of hostile files.
inline std::vector<Hostile> table()
{
    return {
        {"one 7000 x 7000 frame", oneHugeFrame(), GifErrorKind::OverBudget},
        {"three frames on 2056 x 2048, then an empty image", framesThenAnEmptyImage(), GifErrorKind::EmptyPicture},
        {"3,000 frames on 4000 x 4000", manyFramesOnAHugeScreen(), GifErrorKind::OverBudget},
    };
}

// An ordinary long animation as a browser or an editor saves it: `frames`
// frames on a width x height screen, the first whole with a transparent
// colour, each further one a small rectangle of a few colours that moves
// across the screen and stays (disposal 1): under 400 KB for 380 frames of
// 472 x 298.
inline QByteArray smallChangesAnimation(int frames, int width, int height)
{
    std::vector<GifFrame> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const int w = i == 0 ? width : 32, h = i == 0 ? height : 24;
        GifPicture picture(w, h, GifPixelFormat::Rgb24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* px = picture.scanLine(y) + 3 * x;
                const uint32_t n = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ uint32_t(i) * 83492791u;
                px[0] = uint8_t(60 * ((n >> 9) % 4));
                px[1] = uint8_t(i * 7 + 90 * ((n >> 13) % 2));
                px[2] = uint8_t(200 - 80 * ((n >> 17) % 2));
            }
        if (i == 0) { // a transparent corner: the screen is not surely opaque
            picture.mask.assign(size_t(w) * size_t(h), 255);
            for (int y = 0; y < 10; ++y)
                std::fill_n(picture.mask.begin() + y * w, 10, uint8_t(0));
        }
        GifFrame& frame = out[size_t(i)];
        frame.params.GifDelayTime = 4;
        frame.params.BitsPerSample = 4; // sixteen colours a frame
        frame.params.GifDisposal = 1;
        frame.params.GifXPos = i == 0 ? 0 : (i * 37) % (width - w);
        frame.params.GifYPos = i == 0 ? 0 : (i * 23) % (height - h);
        frame.picture = std::move(picture);
    }
    QByteArray gif;
    GifEncodeAllFrames(out, false, gif);
    return gif;
}

} // namespace hostilegifs
