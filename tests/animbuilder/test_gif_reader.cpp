// GIF reader, LZW decoder and frame composition; untrusted input.

#include "animbuilder/gif/giffilter.h"
#include "alloc_meter.h"
#include "gif_test_util.h"
#include "hostile_gifs.h"
#include "support/hostile_files.h"
#include "support/test_support.h"

#include <QDir>
#include <random>

using namespace giftest;

namespace {

const GifColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);

struct FrameSpec {
    int x, y, w, h;
    GifColor colour;
    int disposal;
    int delay = 0;
};

// An animation on a 20 x 20 screen made of flat patches.
QByteArray animation(const std::vector<FrameSpec>& specs)
{
    QByteArray gif;
    for (size_t i = 0; i < specs.size(); ++i) {
        const FrameSpec& s = specs[i];
        GifFrameParams p;
        p.GifImageIndex = int(i);
        p.GifXPos = s.x;
        p.GifYPos = s.y;
        p.GifDisposal = uint8_t(s.disposal);
        p.GifDelayTime = s.delay;
        const GifPicture pic = drawPicture(s.w, s.h, [&](int, int) { return s.colour; });
        if (i == 0)
            gif = writeGif(pic, p);
        else
            insertGif(gif, pic, p);
    }
    GifSetLoopExtension(gif, 0, 20, 20);
    return gif;
}

std::vector<GifFrame> loadAll(const QByteArray& gif, GifResult* result = nullptr)
{
    QByteArray copy = gif;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    std::vector<GifFrame> frames;
    GifStreamLoadAllFrames(buffer, frames, -1, false, {}, result);
    return frames;
}

bool opaqueAt(const GifPicture& p, int x, int y) { return p.mask.empty() || p.mask[size_t(y) * p.width + x] == 255; }

} // namespace

TEST(GifReader, DisposalMethodsComposeFrames)
{
    // Disposal 1 keeps frame 0 under the patch.
    auto frames = loadAll(animation({{0, 0, 20, 20, kRed, 1}, {5, 5, 10, 10, kGreen, 1}}));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].picture.width(), 20);
    EXPECT_EQ(frames[1].picture.pixel(0, 0), kRed);
    EXPECT_EQ(frames[1].picture.pixel(7, 7), kGreen);
    EXPECT_EQ(frames[1].params.GifDisposal, 2);

    // Disposal 2 clears frame 0's rectangle to transparent background.
    frames = loadAll(animation({{0, 0, 20, 20, kRed, 2}, {5, 5, 10, 10, kGreen, 1}}));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(opaqueAt(*frames[1].picture.whole(), 0, 0));
    EXPECT_TRUE(opaqueAt(*frames[1].picture.whole(), 7, 7));
    EXPECT_EQ(frames[1].picture.pixel(7, 7), kGreen);

    // Disposal 3 on frame 1 brings back the picture from before frame 1; two
    // restoring frames in a row both go back to the same picture.
    frames = loadAll(animation({{0, 0, 20, 20, kRed, 1},
                                {5, 5, 10, 10, kGreen, 3},
                                {0, 0, 4, 4, kBlue, 3},
                                {16, 16, 4, 4, kYellow, 1}}));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2].picture.pixel(7, 7), kRed);
    EXPECT_EQ(frames[2].picture.pixel(1, 1), kBlue);
    EXPECT_EQ(frames[3].picture.pixel(1, 1), kRed);
    EXPECT_EQ(frames[3].picture.pixel(7, 7), kRed);
    EXPECT_EQ(frames[3].picture.pixel(17, 17), kYellow);
}

TEST(GifReader, DisplayDelaysFollowTheLastGivenDelay)
{
    auto frames = loadAll(animation({{0, 0, 20, 20, kRed, 1, 0}, {0, 0, 2, 2, kBlue, 1, 20}, {0, 0, 2, 2, kRed, 1, 0}}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].DisplayDelay, 100);
    EXPECT_EQ(frames[1].DisplayDelay, 200);
    EXPECT_EQ(frames[2].DisplayDelay, 200);
}

TEST(GifReader, CompositedLoadWithAndWithoutCacheMatchesAllFramesLoad)
{
    qztest::TempHome home;
    const QByteArray gif = animation({{0, 0, 20, 20, kRed, 1}, {5, 5, 10, 10, kGreen, 3}, {2, 2, 3, 3, kBlue, 2},
                                      {10, 0, 5, 5, kYellow, 1}});
    const QString name = home.file("c.gif");
    ASSERT_TRUE(qztest::writeFile(name, gif));
    const auto all = loadAll(gif);
    for (const bool cached : {false, true}) {
        GifImageIO io;
        io.compositeCacheEnabled = cached;
        for (int i = 0; i < 4; ++i) {
            io.params.GifImageIndex = i;
            ASSERT_TRUE(io.GifFileLoad(name));
            ASSERT_EQ(io.params.GifImageCount, 4);
            const std::shared_ptr<const GifPicture> frame = all[size_t(i)].picture.whole();
            EXPECT_EQ(maxChannelError(io.picture, *frame), 0) << i;
            EXPECT_EQ(io.picture.mask, frame->mask) << i;
        }
    }
    GifImageIO raw;
    raw.params.GifRawLoad = 1;
    raw.params.GifImageIndex = 1;
    ASSERT_TRUE(raw.GifFileLoad(name));
    ASSERT_EQ(raw.params.GifImageCount, 4);
    EXPECT_EQ(raw.picture.width, 10);
    EXPECT_EQ(raw.params.GifXPos, 5);
    GifResult error;
    EXPECT_FALSE(raw.GifFileLoad(home.file("nothing.gif"), &error));
    EXPECT_EQ(error.kind, GifErrorKind::ReadFailed) << error;
}

TEST(GifReader, OneBitTableWhiteThenBlackReadsAs24Bit)
{
    GifPicture pic(2, 2, GifPixelFormat::Bit1);
    pic.scanLine(0)[0] = 0x40;
    GifFrameParams p;
    p.BitsPerSample = 1;
    QByteArray gif = writeGif(pic, p);
    gif.replace(13, 6, QByteArray::fromHex("ffffff000000"));
    const GifPicture back = readGif(gif);
    EXPECT_EQ(back.format, GifPixelFormat::Rgb24);
    EXPECT_EQ(back.pixel(0, 0), GifColor(255, 255, 255));
    EXPECT_EQ(back.pixel(1, 0), GifColor(0, 0, 0));
}

TEST(GifReader, DecodesStreamWithoutLeadingClearCode)
{
    // 2 x 1 image, code size 2: codes 1, 0, end at 3 bits, no clear code first.
    QByteArray gif = QByteArray("GIF89a") + QByteArray::fromHex("02000100800000" "000000ffffff"
                                                                "2c000000000200010000" "0202410100" "3b");
    const GifPicture back = readGif(gif);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.pixel(0, 0), GifColor(255, 255, 255));
    EXPECT_EQ(back.pixel(1, 0), GifColor(0, 0, 0));
}

// LZW data of minimum code size 1 (two colours), which some writers make
// and other readers take: codes of 2 bits after a clear, 3 from the first
// entry the table gets on.
TEST(GifReader, CodeSizeOneIsReadAsOtherReadersReadIt)
{
    // 6 x 1, pixels 0 1 0 1 0 1: clear, 0, 1 at 2 bits, then 4, 4 and the end at 3.
    const struct {
        int code, bits;
    } codes[] = {{2, 2}, {0, 2}, {1, 2}, {4, 3}, {4, 3}, {3, 3}};
    QByteArray data;
    uint32_t bits = 0;
    int count = 0;
    for (const auto& c : codes) {
        bits |= uint32_t(c.code) << count;
        count += c.bits;
    }
    for (; count > 0; count -= 8, bits >>= 8)
        data += char(bits & 0xFF);
    const QByteArray gif = hostilegifs::header(6, 1) + hostilegifs::descriptor(0, 0, 6, 1) + char(1)
                           + char(data.size()) + data + char(0) + char(0x3B);
    GifResult error;
    const GifPicture six = readGif(gif, 0, nullptr, &error);
    ASSERT_FALSE(six.empty()) << error;
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(six.pixel(x, 0), x % 2 ? GifColor(255, 255, 255) : GifColor()) << x;

    // A longer one, whose codes grow to 4 bits, kept for the fuzz target: its
    // pixels as ImageMagick reads them.
    const QByteArray fixture = qztest::readFile(qztest::sourceDir() + "/tests/fixtures/gif/code-size-one.gif");
    const GifPicture read = readGif(fixture, 0, nullptr, &error);
    ASSERT_EQ(read.width, 16) << error;
    ASSERT_EQ(read.height, 4);
    const char* expected = "0011001100111000100001011111101000101111111010101001100110101001";
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(read.pixel(i % 16, i / 16).r, expected[i] == '1' ? 255 : 0) << i;
}

TEST(GifReader, BadInputEndsWithClearErrors)
{
    const QByteArray good = writeGif(colourfulPicture(30, 20));
    struct Case {
        const char* what;
        QByteArray bytes;
        GifErrorKind kind;
    };
    QByteArray badCode = good;
    badCode[13 + 768 + 8 + 10 + 2] = char(0xFF); // first codes above the next free code
    badCode[13 + 768 + 8 + 10 + 3] = char(0xFF);
    QByteArray badSize = good;
    badSize[13 + 768 + 8 + 10] = 12; // minimum code size
    const QByteArray header = QByteArray("GIF89a") + QByteArray::fromHex("ffffffff000000");
    const std::vector<Case> cases = {
        {"empty", QByteArray(), GifErrorKind::NotGif},
        {"not a gif", QByteArray("PNG and more bytes here"), GifErrorKind::NotGif},
        {"short header", QByteArray("GIF89a\x01"), GifErrorKind::CutShort},
        {"short table", QByteArray("GIF89a") + QByteArray::fromHex("0100010080000000"), GifErrorKind::CutShort},
        {"huge image", header + QByteArray::fromHex("2cffffffffffffffff00080201000000"), GifErrorKind::TooLarge},
        {"little data", header + QByteArray::fromHex("2c00000000a00fa00f00080201000000"), GifErrorKind::CutShort},
        {"no image", header + QByteArray::fromHex("3b"), GifErrorKind::NoImage},
        {"invalid code", badCode, GifErrorKind::CorruptData},
        {"code size", badSize, GifErrorKind::CorruptData},
    };
    for (const Case& c : cases) {
        GifResult error;
        EXPECT_TRUE(readGif(c.bytes, 0, nullptr, &error).empty()) << c.what;
        EXPECT_EQ(error.kind, c.kind) << c.what << ": " << error;
        GifResult allError;
        EXPECT_TRUE(loadAll(c.bytes, &allError).empty()) << c.what;
        EXPECT_NE(allError.kind, GifErrorKind::None) << c.what;
    }
}

namespace {

bool samePicture(const GifPicture& a, const GifPicture& b)
{
    return maxChannelError(a, b) == 0 && a.mask == b.mask;
}

} // namespace

TEST(GifReader, CutFilesFailWithAReasonOrGiveTheirWholeImages)
{
    // Pictures in many colours, so that a pixel left out shows.
    const FrameSpec specs[] = {{0, 0, 20, 20, kRed, 1}, {5, 5, 10, 10, kGreen, 3}, {0, 0, 20, 20, kBlue, 2}};
    QByteArray gif;
    for (int i = 0; i < 3; ++i) {
        const FrameSpec& spec = specs[i];
        GifFrameParams p;
        p.GifImageIndex = i;
        p.GifXPos = spec.x;
        p.GifYPos = spec.y;
        p.GifDisposal = uint8_t(spec.disposal);
        const GifPicture picture = colourfulPicture(spec.w, spec.h, i * 3);
        if (i == 0)
            gif = writeGif(picture, p);
        else
            ASSERT_EQ(insertGif(gif, picture, p), i + 1);
    }
    ASSERT_TRUE(GifSetLoopExtension(gif, 0, 20, 20));
    ASSERT_EQ(imageCount(gif), 3);
    std::vector<GifPicture> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(readGif(gif, i));
        ASSERT_FALSE(images.back().empty()) << i;
    }
    const std::vector<GifFrame> whole = loadAll(gif);
    ASSERT_EQ(whole.size(), 3u);

    // A cut file gives each image it holds whole, pixel for pixel, and a
    // reason for every other; its multi-frame load gives the whole frames
    // before the cut and says that the file is cut short.
    int refusedReads = 0, partialLoads = 0;
    for (int len = 0; len < gif.size(); ++len) {
        const QByteArray cut = gif.left(len);
        for (int i = 0; i < 3; ++i) {
            GifResult error;
            const GifPicture picture = readGif(cut, i, nullptr, &error);
            if (picture.empty()) {
                EXPECT_NE(error.kind, GifErrorKind::None) << len << " " << i;
                ++refusedReads;
            } else {
                EXPECT_TRUE(samePicture(picture, images[size_t(i)])) << len << " " << i;
            }
        }
        GifResult error;
        const std::vector<GifFrame> frames = loadAll(cut, &error);
        ASSERT_LE(frames.size(), 3u);
        for (size_t k = 0; k < frames.size(); ++k)
            EXPECT_TRUE(samePicture(*frames[k].picture.whole(), *whole[k].picture.whole())) << len << " " << k;
        if (error.kind == GifErrorKind::None) {
            // Only a cut between two blocks reads as a shorter file.
            EXPECT_FALSE(frames.empty()) << len;
            EXPECT_EQ(int(frames.size()), imageCount(cut)) << len;
        } else if (!frames.empty()) {
            EXPECT_EQ(error.kind, GifErrorKind::CutShort) << len << ": " << error;
            ++partialLoads;
        }
    }
    EXPECT_GT(refusedReads, 0);
    EXPECT_GT(partialLoads, 0);
}

TEST(GifReader, DamagedFilesFailWithAReasonOrGiveEveryPixel)
{
    const QByteArray gif = animation({{0, 0, 20, 20, kRed, 1}, {5, 5, 10, 10, kGreen, 3}, {0, 0, 20, 20, kBlue, 2}});
    std::mt19937 rng(42);
    int refused = 0, read = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = gif;
        for (int k = 0; k < 4; ++k)
            damaged[int(6 + rng() % uint32_t(damaged.size() - 6))] = char(rng());
        for (int i = 0; i < 3; ++i) {
            GifFrameParams params;
            GifResult error;
            const GifPicture picture = readGif(damaged, i, &params, &error);
            if (picture.empty()) {
                EXPECT_NE(error.kind, GifErrorKind::None) << round << " " << i;
                ++refused;
            } else {
                EXPECT_EQ(picture.width, params.ImageWidth) << round << " " << i;
                EXPECT_EQ(picture.height, params.ImageHeight) << round << " " << i;
                ++read;
            }
        }
        GifResult error;
        const std::vector<GifFrame> frames = loadAll(damaged, &error);
        if (int(frames.size()) < imageCount(damaged)) {
            EXPECT_NE(error.kind, GifErrorKind::None) << round;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST(GifReader, CutShortImageDataIsAnErrorNotBlackPixels)
{
    // A 64 x 48 image whose LZW data stops half-way, in well-formed blocks.
    const QByteArray gif = writeGif(colourfulPicture(64, 48));
    const int codeSizeAt = 13 + 768 + 8 + 10;
    QByteArray data;
    for (int pos = codeSizeAt + 1; gif[pos] != 0; pos += uint8_t(gif[pos]) + 1)
        data += gif.mid(pos + 1, uint8_t(gif[pos]));
    QByteArray cut = gif.left(codeSizeAt + 1);
    data.truncate(data.size() / 2);
    for (qsizetype at = 0; at < data.size(); at += 254) {
        const QByteArray block = data.mid(at, 254);
        cut += char(block.size()) + block;
    }
    cut += QByteArray::fromHex("003b");

    GifResult error;
    EXPECT_TRUE(readGif(cut, 0, nullptr, &error).empty());
    EXPECT_EQ(error.kind, GifErrorKind::CutShort) << error;
    error = {};
    EXPECT_TRUE(loadAll(cut, &error).empty());
    EXPECT_EQ(error.kind, GifErrorKind::CutShort) << error;
    std::vector<uint8_t> indices(64 * 48);
    size_t pos = size_t(codeSizeAt);
    EXPECT_FALSE(GifLzwDecode(reinterpret_cast<const uint8_t*>(cut.constData()), size_t(cut.size()), pos, 48, 64,
                              false, indices.data(), false));
    EXPECT_EQ(pos, size_t(codeSizeAt)); // put back where it was

    // An end code before the last pixel is a cut as well.
    const QByteArray early = QByteArray("GIF89a") + QByteArray::fromHex("02000100800000" "000000ffffff"
                                                                        "2c000000000200010000" "02024c0100" "3b");
    error = {};
    EXPECT_TRUE(readGif(early, 0, nullptr, &error).empty());
    EXPECT_EQ(error.kind, GifErrorKind::CutShort) << error;
}

namespace {

// A screen of side x side pixels with `frames` images of one pixel, each
// with the given disposal: 19 bytes of header and 23 a frame.
QByteArray tinyFramesOnHugeScreen(int side, int frames, int disposal)
{
    QByteArray gif("GIF89a");
    gif += char(side & 0xFF);
    gif += char(side >> 8);
    gif += char(side & 0xFF);
    gif += char(side >> 8);
    gif += QByteArray::fromHex("800000" "000000ffffff");
    for (int i = 0; i < frames; ++i) {
        gif += QByteArray::fromHex("21f904") + char(disposal << 2) + QByteArray::fromHex("00000000");
        gif += QByteArray::fromHex("2c00000000010001" "0000" "02024c0100");
    }
    return gif + char(0x3B);
}

} // namespace

TEST(GifReader, SmallHostileFilesCostLittleToReadOrRefuse)
{
    struct Case {
        QString what;
        QByteArray bytes;
        GifErrorKind refusal; // None: the file may be read
    };
    std::vector<Case> cases = {
        {"112 bytes, 5792 x 5792 screen, restore previous", tinyFramesOnHugeScreen(5792, 4, 3), GifErrorKind::OverBudget},
        {"5792 x 5792 screen, four frames kept", tinyFramesOnHugeScreen(5792, 4, 1), GifErrorKind::OverBudget},
        {"40 frames on a 2000 x 2000 screen", tinyFramesOnHugeScreen(2000, 40, 3), GifErrorKind::OverBudget},
        {"one image of 5792 x 5792 in 5 bytes",
         QByteArray("GIF89a") + QByteArray::fromHex("a016a016800000" "000000ffffff" "2c00000000a016a01600" "02024c0100" "3b"),
         GifErrorKind::CutShort},
    };
    ASSERT_EQ(cases[0].bytes.size(), 112);
    // Files kept from fuzzing, which once took seconds each.
    const QDir dir(qztest::sourceDir() + "/tests/fixtures/gif");
    const QStringList files = dir.entryList({"*.gif", "crash-*", "timeout-*", "oom-*"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << "no fixture in " << dir.path().toStdString();
    for (const QString& f : files)
        cases.push_back({f, qztest::readFile(dir.filePath(f)), GifErrorKind::None});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        ASSERT_FALSE(c.bytes.isEmpty());
        ASSERT_LT(c.bytes.size(), 1024);
        const int64_t budget = GifWorkBudget(c.bytes.size());
        EXPECT_EQ(budget, int64_t(1) << 24); // about 80 MB of pictures at most
        const allocmeter::Meter meter;
        GifResult error;
        const std::vector<GifFrame> frames = loadAll(c.bytes, &error);
        EXPECT_LE(error.readWork, budget);
        if (c.refusal != GifErrorKind::None) {
            EXPECT_EQ(error.kind, c.refusal) << error;
        }
        for (const int i : {0, 3}) {
            GifImageIO io;
            io.params.GifImageIndex = i;
            QBuffer buffer;
            buffer.setData(c.bytes);
            buffer.open(QIODevice::ReadOnly);
            GifResult ioRead;
            const bool read = io.GifStreamLoad(buffer, &ioRead);
            EXPECT_LE(ioRead.readWork, budget) << i;
            if (c.refusal != GifErrorKind::None && i == 3) {
                EXPECT_FALSE(read);
            }
        }
        // Memory, by count of the bytes handed out: under 256 MB at any
        // time, and little enough in all to take well under a second.
        EXPECT_LT(meter.peakBytes(), int64_t(256) << 20);
        EXPECT_LT(meter.totalBytes(), int64_t(512) << 20);
    }
}

namespace {

// A GIF of `frames` images of side x side pixels, every one a single colour
// in as few LZW bytes as the coder makes: about 11.6 KB an image of 4096 x
// 4096.
QByteArray flatFramesOfSide(int side, int frames)
{
    QByteArray gif("GIF89a");
    for (int i = 0; i < 2; ++i) {
        gif += char(side & 0xFF);
        gif += char(side >> 8);
    }
    gif += QByteArray::fromHex("800000" "000000ffffff");
    QByteArray image = QByteArray::fromHex("2c00000000");
    for (int i = 0; i < 2; ++i) {
        image += char(side & 0xFF);
        image += char(side >> 8);
    }
    image += char(0);
    const std::vector<uint8_t> indices(size_t(side) * side, 0);
    GifLzwEncode(image, side, side, 1, indices.data(), false);
    for (int i = 0; i < frames; ++i)
        gif += image;
    return gif + char(0x3B);
}

} // namespace

// Small files that ask for gigabytes: refused from their headers, before a
// pixel is decoded, by every reading path; what a path may still read (the
// first frame alone) stays within the bounds too.
TEST(GifReader, SmallFilesThatAskForGigabytesAreRefusedFromTheirHeaders)
{
    const struct {
        const char* what;
        QByteArray bytes;
        qsizetype size;
    } bombs[] = {
        {"3,000 frames of 1 x 1 on a 4000 x 4000 screen", tinyFramesOnHugeScreen(4000, 3000, 1), 69020},
        {"50 frames of 4096 x 4096", flatFramesOfSide(4096, 50), 0},
    };
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.what);
        if (bomb.size > 0) {
            ASSERT_EQ(bomb.bytes.size(), bomb.size);
        }
        ASSERT_LT(bomb.bytes.size(), 1000000);
        qztest::TempHome home;
        const QString name = home.file("bomb.gif");
        ASSERT_TRUE(qztest::writeFile(name, bomb.bytes));

        const allocmeter::Meter meter;
        GifResult loadError, fileError, optimiseError;
        std::vector<GifFrame> loaded, fromFile;
        int64_t loadWork = -1;
        QByteArray optimised;
        qztest::expectCheap(qztest::measureWork([&] {
            loaded = loadAll(bomb.bytes, &loadError);
            loadWork = loadError.readWork;
            GifFileLoadAllFrames(name, fromFile, -1, false, {}, &fileError);
            GifOptimize(bomb.bytes, optimised, &optimiseError);
        }));
        // The first frame alone, composed on its screen, may be read, within
        // the memory of a small file.
        GifImageIO io;
        io.params.GifImageIndex = 0;
        io.GifFileLoad(name);
        EXPECT_LT(meter.peakBytes(), int64_t(256) << 20);
        EXPECT_TRUE(loaded.empty());
        EXPECT_TRUE(fromFile.empty());
        EXPECT_EQ(loadWork, 0); // nothing decoded before the refusal
        for (const GifResult& error : {loadError, fileError, optimiseError})
            EXPECT_EQ(error.kind, GifErrorKind::OverBudget) << error;
    }
}

TEST(GifReader, AnAnimationOfDrawingsIsWithinTheBudgetsOfItsFile)
{
    // Sixty frames of 827 x 1170 that differ in a patch of a few colours, as
    // the optimiser writes a scenario: a file under 1 MB whose frames are
    // kept whole.
    const GifColor white(255, 255, 255), colours[] = {kRed, kGreen, kBlue, kYellow};
    std::vector<GifFrame> frames(60);
    for (int i = 0; i < 60; ++i) {
        frames[size_t(i)].picture = drawPicture(827, 1170, [&](int x, int y) {
            const uint32_t noise = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ uint32_t(i) * 83492791u;
            return x >= 13 * i && x < 13 * i + 60 && y < 60 ? colours[(noise >> 7) % 4] : white;
        });
        frames[size_t(i)].params.GifDelayTime = 10;
    }
    QByteArray plain, gif;
    ASSERT_TRUE(GifEncodeAllFrames(frames, false, plain));
    ASSERT_TRUE(GifOptimize(plain, gif));
    frames.clear();
    ASSERT_LT(gif.size(), 1000000);
    const allocmeter::Meter meter;
    GifResult error;
    const std::vector<GifFrame> loaded = loadAll(gif, &error);
    ASSERT_EQ(loaded.size(), 60u) << error;
    EXPECT_GT(error.readWork, int64_t(60) * 827 * 1170); // every frame decoded and composed
    EXPECT_LE(error.readWork, GifWorkBudget(gif.size()));
    EXPECT_NE(loaded[59].picture.pixel(59 * 13 + 2, 5), white);
    EXPECT_EQ(loaded[59].picture.pixel(58 * 13 + 2, 5), white);
    EXPECT_EQ(loaded[58].picture.pixel(58 * 13 + 2, 70), white);
    EXPECT_LT(meter.peakBytes(), int64_t(256) << 20);
}

// Hostile files under 1 MB, each through every reading path: read or
// refused from its headers, within 256 MB at any time, and little enough in
// all to take well under a second.
TEST(GifReader, HostileFilesAreReadOrRefusedWithinTheBudgetOfASmallFile)
{
    for (const hostilegifs::Hostile& hostile : hostilegifs::table()) {
        SCOPED_TRACE(hostile.name.toStdString());
        const QByteArray& bytes = hostile.bytes;
        ASSERT_LT(bytes.size(), 1000000);
        const int64_t budget = GifWorkBudget(bytes.size());
        const allocmeter::Meter meter;
        GifResult load;
        const std::vector<GifFrame> frames = loadAll(bytes, &load);
        EXPECT_EQ(load.kind, hostile.refusal) << load;
        EXPECT_LE(load.readWork, budget);
        for (const int i : {0, 3}) {
            GifResult one;
            readGif(bytes, i, nullptr, &one);
            EXPECT_LE(one.readWork, budget) << i;
            GifImageIO io;
            io.params.GifImageIndex = i;
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            GifResult composed;
            io.GifStreamLoad(buffer, &composed);
            EXPECT_LE(composed.readWork, budget) << i;
        }
        QByteArray optimised;
        GifResult optimise;
        GifOptimize(bytes, optimised, &optimise);
        EXPECT_LE(optimise.readWork, GifOptimiserWorkBudget(bytes.size()));
        EXPECT_LT(meter.peakBytes(), int64_t(256) << 20);
        EXPECT_LT(meter.totalBytes(), int64_t(512) << 20);
    }
}

// A long animation of small changes (380 frames of 472 x 298, under 400 KB)
// opens: its frames cost what they change, not 380 screens, and each is the
// picture the composition shows at it.
TEST(GifReader, ALongAnimationOfSmallChangesOpens)
{
    const QByteArray gif = hostilegifs::smallChangesAnimation(380, 472, 298);
    ASSERT_LT(gif.size(), 400000) << gif.size();
    const int64_t screens = int64_t(380) * 472 * 298 * 3;
    const allocmeter::Meter meter;
    GifResult error;
    const std::vector<GifFrame> frames = loadAll(gif, &error);
    ASSERT_EQ(frames.size(), 380u) << error;
    EXPECT_LT(meter.peakBytes(), screens / 10);
    EXPECT_LE(error.readWork, GifWorkBudget(gif.size()));
    for (const int i : {0, 1, 2, 190, 379}) {
        GifImageIO io;
        io.params.GifImageIndex = i;
        QBuffer buffer;
        buffer.setData(gif);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(io.GifStreamLoad(buffer)) << i;
        const std::shared_ptr<const GifPicture> frame = frames[size_t(i)].picture.whole();
        EXPECT_EQ(maxChannelError(io.picture, *frame), 0) << i;
        EXPECT_EQ(io.picture.mask, frame->mask) << i;
    }
}

TEST(GifReader, StreamReadLeavesPositionAfterTrailer)
{
    QByteArray two = writeGif(colourfulPicture(8, 8, 0)) ;
    const int firstSize = int(two.size());
    two += writeGif(colourfulPicture(8, 8, 9));
    QBuffer buffer(&two);
    buffer.open(QIODevice::ReadOnly);
    GifPicture pic;
    GifFrameParams params;
    int count = 0;
    ASSERT_TRUE(GifReadFrame(buffer, pic, count, false, false, {}, params));
    EXPECT_EQ(buffer.pos(), firstSize);
    ASSERT_TRUE(GifReadFrame(buffer, pic, count, false, false, {}, params));
    EXPECT_EQ(maxChannelError(pic, colourfulPicture(8, 8, 9)), 0);
}
