// GIF writer and LZW encoder.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/neurquant.h"
#include "gif_test_util.h"

#include <QImage>
#include <QImageReader>
#include <random>

using namespace giftest;

namespace {

// Each value keeps only its low 8 bits through uint8_t, so 255 and -1 would both give the byte
// 0xFF.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(uint8_t(v)));
    return out;
}

// Reads an image's LZW code stream with the decoder's width rules and returns
// (code, width) pairs, so that the clear codes and widths can be checked.
std::vector<std::pair<int, int>> lzwCodes(const QByteArray& gif)
{
    const BlockWalk walk = walkBlocks(gif);
    const auto* d = reinterpret_cast<const uint8_t*>(gif.constData());
    size_t pos = walk.afterTable;
    // An extension is skipped as its introducer and label (2 bytes), then sub-blocks of one size
    // byte plus that many data bytes, up to the zero-length terminator.
    while (d[pos] == 0x21) { // extensions before the image
        pos += 2;
        while (d[pos])
            pos += size_t(d[pos]) + 1;
        ++pos;
    }
    EXPECT_EQ(d[pos], 0x2C);
    // The LZW minimum code size is the byte right after the 10-byte image descriptor; the data
    // sub-blocks follow it.
    const int minSize = d[pos + 10];
    pos += 11;
    std::vector<uint8_t> data;
    // The data sub-blocks are joined into one byte run, since LZW codes may cross sub-block
    // boundaries.
    while (d[pos]) {
        data.insert(data.end(), d + pos + 1, d + pos + 1 + d[pos]);
        pos += d[pos] + 1;
    }
    std::vector<std::pair<int, int>> codes;
    // For minimum code size 8 the clear code is 256, the end code 257, the first free entry 258,
    // and codes start 9 bits wide.
    const int clear = 1 << minSize;
    int width = minSize + 1, next = clear + 2;
    bool afterClear = true;
    size_t bit = 0;
    // Codes are packed least significant bit first; a partial code in the last bits is not read.
    while (bit + size_t(width) <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        codes.emplace_back(code, width);
        if (code == clear) {
            width = minSize + 1;
            next = clear + 2;
            afterClear = true;
            continue;
        }
        if (code == clear + 1)
            break;
        // The code right after a clear adds no table entry; each later code adds one, and the
        // width grows by one when the next entry reaches 1 << width, up to 12 bits (for minimum
        // size 8, 10 bits from entry 512 on).
        if (!afterClear && next < 4096) {
            ++next;
            if (next == (1 << width) && width < 12)
                ++width;
        }
        afterClear = false;
    }
    return codes;
}

} // namespace

TEST(GifWriter, TwoByTwoOneBitFileHasExactBytes)
{
    GifPicture pic(2, 2, GifPixelFormat::Bit1);
    pic.scanLine(0)[0] = 0x40; // black, white
    pic.scanLine(1)[0] = 0x80; // white, black
    GifFrameParams params;
    params.BitsPerSample = 1;
    // The file ends with an empty comment extension (0x21 0xFE 0x00) and the trailer 0x3B; the
    // screen flags 0x80 mean a global table of 2 entries.
    const QByteArray expected = QByteArray("GIF89a") + bytesOf({
        0x02, 0x00, 0x02, 0x00, 0x80, 0x00, 0x00,             // screen 2 x 2, 2-entry table
        0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,                   // black, white
        0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,       // graphic control
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00,
        0x02, 0x03, 0x44, 0x02, 0x05, 0x00,                   // code size 2; clear 0 1 1 (3 bits) 0 end (4 bits)
        0x21, 0xFE, 0x00, 0x3B});
    // Hex strings are compared so that a failure prints the differing bytes.
    EXPECT_EQ(writeGif(pic, params).toHex(' '), expected.toHex(' '));

    const GifPicture back = readGif(expected);
    ASSERT_EQ(back.format, GifPixelFormat::Bit1);
    EXPECT_EQ(back.pixel(0, 0), GifColor(0, 0, 0));
    EXPECT_EQ(back.pixel(1, 0), GifColor(255, 255, 255));
    EXPECT_EQ(back.pixel(0, 1), GifColor(255, 255, 255));
    EXPECT_EQ(back.pixel(1, 1), GifColor(0, 0, 0));
}

// Colours are met row by row: row 0 starts blue then turns green, and only row 2 is red, so the
// table is blue, green, red.
TEST(GifWriter, FewColoursAreWrittenExactlyInFirstMetOrder)
{
    const GifColor red(250, 10, 10), green(10, 250, 10), blue(10, 10, 250);
    const GifPicture pic = drawPicture(6, 3, [&](int x, int y) { return y == 2 ? red : (x < 3 ? blue : green); });
    const QByteArray gif = writeGif(pic);
    // Global table: blue first (met first), then green, then red.
    EXPECT_EQ(gif.mid(13, 9), bytesOf({10, 10, 250, 10, 250, 10, 250, 10, 10}));
    EXPECT_EQ(maxChannelError(readGif(gif), pic), 0);
}

TEST(GifWriter, MaskGives255ColoursAndTransparentIndex255)
{
    GifPicture pic = colourfulPicture(64, 64); // far more than 255 colours
    pic.mask.assign(size_t(64) * 64, 255);
    for (int i = 0; i < 64; ++i)
        pic.mask[size_t(i) * 64 + i] = 0;
    const QByteArray gif = writeGif(pic);
    // 0xF7 sets the global table flag, colour resolution 7 and size field 7, so the table has
    // 2^(7+1) = 256 entries.
    EXPECT_EQ(uint8_t(gif[10]), 0xF7); // 256-entry table
    // The graphic control extension follows 13 header bytes and the 768-byte table (256 × 3); its
    // byte +3 holds the transparency flag in bit 0 and byte +6 the transparent index.
    const int gce = 13 + 768;
    ASSERT_EQ(gif.mid(gce, 3), bytesOf({0x21, 0xF9, 0x04}));
    EXPECT_EQ(uint8_t(gif[gce + 3]) & 1, 1);
    EXPECT_EQ(uint8_t(gif[gce + 6]), 255);

    GifFrameParams read;
    const GifPicture back = readGif(gif, 0, &read);
    ASSERT_EQ(back.mask.size(), pic.mask.size());
    EXPECT_EQ(back.mask, pic.mask);
    EXPECT_EQ(read.GifTransparent, 1);
}

TEST(GifWriter, FullStringTableEmitsClearAndGoesBackToInitialWidth)
{
    // A fixed seed keeps the noise reproducible; the masks keep 3, 3 and 2 high bits, at most 8 ×
    // 8 × 4 = 256 colours, and the random pixels keep strings from repeating so the 4096-entry
    // string table fills.
    std::mt19937 rng(7);
    const GifPicture noise = drawPicture(120, 120, [&](int, int) {
        return GifColor(uint8_t(rng() & 0xE0), uint8_t(rng() & 0xE0), uint8_t(rng() & 0xC0));
    });
    const QByteArray gif = writeGif(noise);
    const auto codes = lzwCodes(gif);
    ASSERT_GT(codes.size(), 5000u);
    EXPECT_EQ(codes.front(), std::make_pair(256, 9));
    size_t clears = 0;
    // Every clear after the first must come at width 12, when the table is full, and the code
    // after it must be back at 9 bits.
    for (size_t i = 1; i + 1 < codes.size(); ++i)
        if (codes[i].first == 256) {
            ++clears;
            EXPECT_EQ(codes[i].second, 12);
            EXPECT_EQ(codes[i + 1].second, 9);
        }
    EXPECT_GT(clears, 0u);
    EXPECT_EQ(codes.back().first, 257);
    // Our reader and Qt's decode the same pixels.
    const GifPicture ours = readGif(gif);
    QImage qt = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(maxChannelError(ours, GifPicture::fromImage(qt)), 0);
}

TEST(GifWriter, SubBlocksAndCommentsAreWellFormed)
{
    GifFrameParams params;
    params.GifComments = {QByteArray(600, 'a'), QByteArray(), QByteArray(256, 'b'), "short"};
    const QByteArray gif = writeGif(colourfulPicture(200, 150), params);
    const BlockWalk walk = walkBlocks(gif);
    ASSERT_FALSE(walk.subBlockSizes.empty());
    // Every sub-block that walkBlocks finds, image data and comments alike, must hold at most 254
    // bytes.
    for (size_t s : walk.subBlockSizes)
        EXPECT_LE(s, 254u);
    EXPECT_TRUE(walk.trailer);
    // All the comments go into one comment extension after the image.
    EXPECT_EQ(walk.labels, (std::vector<int>{0xF9, 0x2C, 0xFE}));

    GifFrameParams read;
    readGif(gif, 0, &read);
    // 600 bytes as 255 + 255 + 90, the empty line dropped, 256 as 255 + 1.
    ASSERT_EQ(read.GifComments.size(), 6);
    EXPECT_EQ(read.GifComments[0].size(), 255);
    EXPECT_EQ(read.GifComments[2].size(), 90);
    EXPECT_EQ(read.GifComments[4], QByteArray(1, 'b'));
    EXPECT_EQ(read.GifComments[5], "short");
}

TEST(GifWriter, EmptyCommentListStillEndsWithCommentAndTrailer)
{
    const QByteArray gif = writeGif(colourfulPicture(10, 10));
    // Even with no comments, an empty comment extension precedes the trailer.
    EXPECT_TRUE(gif.endsWith(bytesOf({0x21, 0xFE, 0x00, 0x3B})));
}

TEST(GifWriter, ColourMissingFromExactPaletteIsWrittenAs255)
{
    const GifPicture pic = drawPicture(4, 4, [](int x, int) { return x < 2 ? GifColor(1, 2, 3) : GifColor(4, 5, 6); });
    GifFrameParams params;
    params.GifBackground = GifColor(9, 9, 9);
    params.GifTransparentColor = GifColor(4, 5, 6);
    const QByteArray gif = writeGif(pic, params);
    // The palette holds only the two colours drawn, so the background (9, 9, 9) is not found; its
    // index -1 is written as the byte 255.
    EXPECT_EQ(uint8_t(gif[11]), 255);          // background index: -1
    const int gce = 13 + 768;
    // The table still has 256 entries, so the extension sits at 13 + 768; (4, 5, 6) is met second
    // in the scan, giving index 1.
    EXPECT_EQ(uint8_t(gif[gce + 6]), 1);       // transparent colour found at index 1
}

TEST(GifWriter, InterlacedAndPlainDecodeAlike)
{
    // With 29 rows the four interlace passes hold 4, 4, 7 and 14 rows (every 8th from 0, every 8th
    // from 4, every 4th from 2, every 2nd from 1).
    const GifPicture pic = colourfulPicture(37, 29);
    GifFrameParams interlaced;
    interlaced.GifInterlaced = 1;
    const QByteArray a = writeGif(pic), b = writeGif(pic, interlaced);
    EXPECT_NE(a, b);
    GifFrameParams read;
    const GifPicture pa = readGif(a), pb = readGif(b, 0, &read);
    EXPECT_EQ(read.GifInterlaced, 1);
    EXPECT_EQ(maxChannelError(pa, pb), 0);
    QImage qt = QImage::fromData(b, "GIF").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(maxChannelError(pb, GifPicture::fromImage(qt)), 0);
}

TEST(GifWriter, ProgressStopsLeavePartialOutput)
{
    const GifPicture pic = colourfulPicture(20, 20);
    for (const int stopAt : {30, 70}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        GifFrameParams params;
        std::vector<int> seen;
        GifResult error;
        // A callback returning false stops the write; the error is Stopped and the last progress
        // value seen is the one that stopped it.
        EXPECT_FALSE(GifWriteImage(buffer, pic, params, [&](int p) { seen.push_back(p); return p != stopAt; }, &error));
        EXPECT_EQ(error.kind, GifErrorKind::Stopped);
        EXPECT_EQ(seen.back(), stopAt);
        // A stop at 30 leaves no bytes; a stop at 70 leaves 13 + 768 + 8 + 10 = 799 bytes,
        // everything before the pixel data.
        if (stopAt == 30)
            EXPECT_TRUE(bytes.isEmpty());
        else
            EXPECT_EQ(bytes.size(), 13 + 768 + 8 + 10); // headers, table, graphic control, descriptor
    }
}

TEST(GifWriter, GreyPictureUsesRampAndWriteErrorsAreReported)
{
    // With v = x × 16 + y the 256 pixels take each grey level once, so table entry i must start
    // with the byte i.
    const GifPicture grey = drawPicture(16, 16, [](int x, int y) { auto v = uint8_t(x * 16 + y); return GifColor(v, v, v); });
    const QByteArray gif = writeGif(grey);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(uint8_t(gif[13 + 3 * i]), i);
    EXPECT_EQ(maxChannelError(readGif(gif), grey), 0);

    // A buffer opened read-only refuses writes, which must come back as WriteFailed rather than as
    // success.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    GifFrameParams params;
    GifResult error;
    EXPECT_FALSE(GifWriteImage(readOnly, grey, params, {}, &error));
    EXPECT_EQ(error.kind, GifErrorKind::WriteFailed) << error;
}
