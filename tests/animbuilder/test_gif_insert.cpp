// Frame inserter, loop block and the multi-frame save.

#include "animbuilder/gif/giffilter.h"
#include "gif_test_util.h"
#include "support/test_support.h"

using namespace giftest;

namespace {

// Every pixel gets the colour c; the lambda ignores its coordinates and reads c by reference,
// which lives for the whole call.
GifPicture flat(int w, int h, GifColor c)
{
    return drawPicture(w, h, [&](int, int) { return c; });
}

// The 19 bytes that GifSetLoopExtension writes right after the global colour table for a loop
// count of 0; the test below finds the loop count's low byte 16 bytes in.
const QByteArray kLoopBlock = QByteArray::fromHex("21ff0b4e45545343415045322e300301000000");

} // namespace

TEST(GifInsert, FramesLandInIndexOrderWithOwnTablesBeforeComment)
{
    GifFrameParams p0;
    p0.GifComments = {"made here"};
    QByteArray gif = writeGif(flat(8, 8, GifColor(255, 0, 0)), p0);
    GifFrameParams p;
    p.GifImageIndex = 1;
    p.GifDelayTime = 7;
    // insertGif returns the image count after the insertion, so 2 means the green frame joined the
    // one red frame.
    EXPECT_EQ(insertGif(gif, flat(8, 8, GifColor(0, 255, 0)), p), 2);
    p.GifImageIndex = 2;
    EXPECT_EQ(insertGif(gif, flat(8, 8, GifColor(0, 0, 255)), p), 3);
    // Index 0 goes before the first image's graphic control extension.
    p.GifImageIndex = 0;
    EXPECT_EQ(insertGif(gif, flat(8, 8, GifColor(9, 9, 9)), p), 4);

    const BlockWalk walk = walkBlocks(gif);
    // Each image keeps its own graphic control extension just before it, and the comment block
    // stays last even though images 1 and 2 were inserted after it was written.
    EXPECT_EQ(walk.labels, (std::vector<int>{0xF9, 0x2C, 0xF9, 0x2C, 0xF9, 0x2C, 0xF9, 0x2C, 0xFE}));
    EXPECT_TRUE(walk.trailer);
    const std::vector<GifColor> expected = {GifColor(9, 9, 9), GifColor(255, 0, 0), GifColor(0, 255, 0),
                                            GifColor(0, 0, 255)};
    for (int i = 0; i < 4; ++i) {
        GifFrameParams read;
        const GifPicture pic = readGif(gif, i, &read);
        ASSERT_FALSE(pic.empty()) << i;
        EXPECT_EQ(pic.pixel(3, 3), expected[size_t(i)]) << i;
        EXPECT_EQ(read.GifImageCount, 4);
        // Frames 2 and 3 are the green and blue images inserted with delay 7; frame 1 is the red
        // original, written without a delay.
        if (i >= 2) {
            EXPECT_EQ(read.GifDelayTime, 7);
        }
    }
    // Inserted images carry a local colour table.
    const auto* d = reinterpret_cast<const uint8_t*>(gif.constData());
    // Looks for an 8 x 8 descriptor at (0, 0) from offset 30 on; the packed byte sits 9 bytes
    // after the 0x2C (1 + four 16-bit fields), and its top bit flags a local table.
    const int second = int(gif.indexOf(QByteArray::fromHex("2c00000000080008"), 30));
    ASSERT_GT(second, 0);
    EXPECT_EQ(d[second + 9] & 0x80, 0x80);
}

TEST(GifInsert, NonGifStreamIsLeftUntouched)
{
    QByteArray junk("not a gif at all, but long enough");
    const QByteArray before = junk;
    GifFrameParams p;
    // Zero means the insertion failed, and the buffer must come out byte for byte as it went in.
    EXPECT_EQ(insertGif(junk, flat(2, 2, GifColor()), p), 0);
    EXPECT_EQ(junk, before);
    EXPECT_EQ(imageCount(junk), 0);
}

TEST(GifInsert, Gif87aComesOutAs89aAndStrayBytesAreDropped)
{
    QByteArray gif = writeGif(flat(4, 4, GifColor(1, 2, 3)));
    // Byte 4 is the '9' of "GIF89a", so the header now reads GIF87a; the two inserted bytes land
    // just before the final 0x3B trailer.
    gif[4] = '7';
    gif.insert(gif.size() - 1, "\x55\x66", 2); // junk before the trailer
    GifFrameParams p;
    p.GifImageIndex = 1;
    EXPECT_EQ(insertGif(gif, flat(4, 4, GifColor(3, 2, 1)), p), 2);
    EXPECT_TRUE(gif.startsWith("GIF89a"));
    EXPECT_EQ(gif.indexOf("\x55\x66"), -1);
    EXPECT_EQ(imageCount(gif), 2);
}

TEST(GifInsert, LoopBlockIsIdempotentAndKeepsOtherApplicationBlocks)
{
    QByteArray gif = writeGif(flat(20, 10, GifColor(5, 5, 5)));
    const int tableEnd = int(walkBlocks(gif).afterTable);
    // Another application extension right after the table, and a near-miss name.
    const QByteArray other = QByteArray::fromHex("21ff0b") + "NETSCAPE2.1" + QByteArray::fromHex("0301020000");
    gif.insert(tableEnd, other);
    // A second identical call must not add a second block: one loop block ends up at the table's
    // end, and the other application block is pushed 19 bytes further on.
    ASSERT_TRUE(GifSetLoopExtension(gif, 0, 5, 5));
    ASSERT_TRUE(GifSetLoopExtension(gif, 0, 5, 5));
    EXPECT_EQ(gif.mid(tableEnd, 19), kLoopBlock);
    EXPECT_EQ(gif.mid(tableEnd + 19, other.size()), other);
    EXPECT_EQ(gif.count(QByteArray("NETSCAPE2.0")), 1);
    // Smaller minimum sizes leave the screen alone; larger ones grow it.
    EXPECT_EQ(uint8_t(gif[6]), 20);
    EXPECT_EQ(uint8_t(gif[8]), 10);
    ASSERT_TRUE(GifSetLoopExtension(gif, 3, 300, 12));
    // 300 is 0x012C, more than one byte, so both bytes are joined: 0x2C | 0x01 << 8 = 300.
    EXPECT_EQ(uint8_t(gif[6]) | uint8_t(gif[7]) << 8, 300);
    EXPECT_EQ(uint8_t(gif[8]), 12);
    EXPECT_EQ(gif.count(QByteArray("NETSCAPE2.0")), 1);
    EXPECT_EQ(uint8_t(gif[tableEnd + 16]), 3);
    EXPECT_EQ(imageCount(gif), 1);

    QByteArray notGif("GIT89a............");
    // The signature is wrong in its third letter, so the call refuses the data.
    EXPECT_FALSE(GifSetLoopExtension(notGif, 0, 0, 0));
}

TEST(GifInsert, FileInsertGrowsScreenAndAddsLoopBlock)
{
    qztest::TempHome home;
    const QString name = home.file("grow.gif");
    GifImageIO io;
    io.picture = flat(120, 100, GifColor(10, 20, 30));
    ASSERT_TRUE(io.GifFileSave(name));
    EXPECT_EQ(imageCount(name), 1);

    io.picture = flat(100, 80, GifColor(90, 80, 70));
    io.params = GifFrameParams();
    io.params.GifImageIndex = 1;
    io.params.GifXPos = 50;
    io.params.GifYPos = 40;
    io.params.GifScreenWidth = 120;
    io.params.GifScreenHeight = 100;
    // The new frame reaches 50 + 100 = 150 across and 40 + 80 = 120 down, past the 120 x 100
    // screen, so the screen must grow to 150 x 120.
    ASSERT_TRUE(io.GifFileInsertFrame(name));
    EXPECT_EQ(io.params.GifImageCount, 2);
    const QByteArray gif = qztest::readFile(name);
    EXPECT_EQ(uint8_t(gif[6]) | uint8_t(gif[7]) << 8, 150);
    EXPECT_EQ(uint8_t(gif[8]) | uint8_t(gif[9]) << 8, 120);
    EXPECT_EQ(gif.mid(int(walkBlocks(gif).afterTable), 19), kLoopBlock);
    EXPECT_EQ(imageCount(name), 2);
    EXPECT_EQ(imageCount(home.file("missing.gif")), 0);
}

TEST(GifInsert, AllFramesSaveMatchesFrameByFrameInsertion)
{
    qztest::TempHome home;
    std::vector<GifFrame> frames(3);
    for (int i = 0; i < 3; ++i) {
        frames[size_t(i)].picture = colourfulPicture(60, 40, i * 4);
        frames[size_t(i)].params.GifDelayTime = 12;
    }
    GifPicture opaque = colourfulPicture(60, 40, 4);
    // A mask that is 255 everywhere carries no transparency, so the frame must encode like the
    // plain picture built in the loop below.
    opaque.mask.assign(size_t(60) * 40, 255); // entirely opaque: dropped
    frames[1].picture = std::move(opaque);
    const QString name = home.file("anim.gif");
    ASSERT_TRUE(GifFileSaveAllFrames(name, frames, false));

    // The same frames through the writer, the inserter and the loop block one by one.
    QByteArray expected = writeGif(colourfulPicture(60, 40, 0), frames[0].params);
    for (int i = 1; i < 3; ++i) {
        GifFrameParams p = frames[size_t(i)].params;
        p.GifImageIndex = i;
        insertGif(expected, colourfulPicture(60, 40, i * 4), p);
    }
    ASSERT_TRUE(GifSetLoopExtension(expected, 0, 0, 0));
    // The one-call save must give exactly the bytes of writeGif, insertGif and GifSetLoopExtension
    // applied in turn.
    EXPECT_EQ(qztest::readFile(name), expected);
    // The save writes each frame's position in the file back into its GifImageIndex.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frames[size_t(i)].params.GifImageIndex, i);

    const BlockWalk walk = walkBlocks(expected);
    EXPECT_EQ(walk.labels, (std::vector<int>{0xFF, 0xF9, 0x2C, 0xF9, 0x2C, 0xF9, 0x2C, 0xFE}));

    // Selected frames only.
    frames[1].selected = true;
    // Only frame 1 is selected, so only one image is written.
    ASSERT_TRUE(GifFileSaveAllFrames(name, frames, true));
    EXPECT_EQ(imageCount(name), 1);
    // A folder that does not exist is an error.
    GifResult error;
    EXPECT_FALSE(GifFileSaveAllFrames(home.file("no/such/folder/a.gif"), frames, false, {}, &error));
    EXPECT_EQ(error.kind, GifErrorKind::WriteFailed) << error;

    // No frame, or an empty one, gives no file at all (a 0 x 0 image is a
    // GIF that no decoder accepts).
    const QByteArray before = qztest::readFile(name);
    std::vector<GifFrame> none;
    EXPECT_FALSE(GifFileSaveAllFrames(name, none, false, {}, &error));
    EXPECT_EQ(error.kind, GifErrorKind::NoImage);
    // An empty picture among otherwise good frames fails the whole save with EmptyPicture, not
    // NoImage.
    frames[2].picture = GifPicture();
    EXPECT_FALSE(GifFileSaveAllFrames(name, frames, false, {}, &error));
    EXPECT_EQ(error.kind, GifErrorKind::EmptyPicture);
    EXPECT_EQ(qztest::readFile(name), before);
}
