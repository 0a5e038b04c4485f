// The program reads and writes its JPEG drawings with libjpeg-turbo itself;
// the files and pixels must stay those of Qt's JPEG writer and reader.
#include "platform/picture_files.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A drawing with sharp edges, a gradient and a little noise, so that every
// part of the encoder (subsampling, quantisation, edges of odd sizes) shows.
QImage drawing(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(30, 80, 200));
    gradient.setColorAt(1, QColor(240, 220, 120));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(QColor(190, 40, 70));
    painter.drawEllipse(QRect(width / 5, height / 6, width / 2, height / 3));
    // The painter is ended before setPixel writes the noise straight into the image.
    painter.end();
    QRandomGenerator random(seed);
    // A twentieth of the pixel count gets random colours, 1500 pixels for 200 by 150, and the OR
    // sets alpha to 255 so each stays opaque; the seed makes a case draw the same picture on every
    // run.
    for (int k = 0; k < width * height / 20; ++k)
        image.setPixel(random.bounded(width), random.bounded(height), random.generate() | 0xFF000000u);
    return image;
}

// Qt's JPEG writer gives the reference bytes that saveJpeg must match byte for byte; progressive
// switches the writer to a progressive scan.
QByteArray qtJpegBytes(const QImage& image, int quality, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The writer is bound to a QBuffer, so the encoded bytes stay in memory.
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// What the program read before it decoded JPEG itself.
QImage qtRead(const QString& path, const QSize& scaledSize = QSize())
{
    QImageReader reader(path);
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize);
    // Converting to RGB32 puts Qt's result in the format that expectSamePicture requires of the
    // program's decoder, grey files included.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

void expectSamePicture(const QImage& expected, const QImage& actual, const std::string& what)
{
    // Besides the pixels, resolution, colour space and text entries must match, since the writer
    // stores them and the reader brings them back.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    EXPECT_EQ(actual.format(), QImage::Format_RGB32) << what;
    EXPECT_EQ(actual.dotsPerMeterX(), expected.dotsPerMeterX()) << what;
    EXPECT_EQ(actual.dotsPerMeterY(), expected.dotsPerMeterY()) << what;
    EXPECT_EQ(actual.colorSpace(), expected.colorSpace()) << what;
    EXPECT_EQ(actual.textKeys(), expected.textKeys()) << what;
    for (const QString& key : expected.textKeys())
        EXPECT_EQ(actual.text(key), expected.text(key)) << what;
    // Rows are compared as raw bytes, width times 4 for RGB32, and the first row that differs ends
    // the check with a single failure.
    for (int y = 0; y < expected.height(); ++y)
        if (std::memcmp(actual.constScanLine(y), expected.constScanLine(y), size_t(expected.width()) * 4) != 0) {
            ADD_FAILURE() << what << ": row " << y << " differs";
            return;
        }
}

} // namespace

TEST(JpegFiles, WrittenBytesAreThoseOfQtsWriter)
{
    qztest::TempHome home;
    const struct {
        int width, height, quality, dotsPerMeter;
    } cases[] = {
        {200, 150, 100, 0},   {333, 201, 90, 0},   {17, 9, 100, 0},     {1, 1, 100, 0},
        {64, 48, 5, 0},       {120, 80, -1, 0},    {120, 80, 100, 3779}, {120, 80, 100, 11811},
        {120, 80, 100, 2835}, {120, 80, 100, 10000}, {120, 80, 100, 5000}, {120, 80, 100, 3937},
    };
    // Quality -1 asks Qt for its default and 5 is the coarsest tested; the dots-per-metre cases
    // vary the resolution stored in the file, and sizes such as 17 by 9 and 1 by 1 fill no whole 8
    // by 8 block.
    int seed = 0;
    for (const auto& c : cases) {
        QImage image = drawing(c.width, c.height, quint32(++seed));
        // Resolution is only set when a case gives one; 0 leaves the image's own default.
        if (c.dotsPerMeter > 0) {
            image.setDotsPerMeterX(c.dotsPerMeter);
            image.setDotsPerMeterY(c.dotsPerMeter);
        }
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " q"
            + std::to_string(c.quality) + " dpm " + std::to_string(c.dotsPerMeter);
        const QString path = home.file("d.jpg");
        platform::FileFailure error;
        // The error is streamed into the failure message, so a refused save shows why.
        ASSERT_TRUE(platform::saveJpeg(image, path, c.quality, &error)) << what << error;
        EXPECT_TRUE(qztest::readFile(path) == qtJpegBytes(image, c.quality)) << what;
    }
    // A picture with texts or a colour space keeps them, as Qt's writer
    // stores them.
    QImage described = drawing(40, 30, 99);
    // Both pictures are written at quality 100, and the Description text and the sRGB space must
    // land in the same bytes as Qt writes.
    described.setText(QStringLiteral("Description"), QStringLiteral("robe du soir"));
    QImage profiled = drawing(40, 30, 98);
    profiled.setColorSpace(QColorSpace(QColorSpace::SRgb));
    for (const QImage& picture : {described, profiled}) {
        ASSERT_TRUE(platform::saveJpeg(picture, home.file("t.jpg"), 100));
        EXPECT_TRUE(qztest::readFile(home.file("t.jpg")) == qtJpegBytes(picture, 100));
    }
}

TEST(JpegFiles, DecodedPicturesAreThoseOfQtsReader)
{
    qztest::TempHome home;
    QImage described = drawing(90, 70, 7);
    described.setText(QStringLiteral("Description"), QStringLiteral("robe"));
    QImage grey = drawing(90, 70, 8).convertToFormat(QImage::Format_Grayscale8);
    QImage profiled = drawing(90, 70, 10);
    profiled.setColorSpace(QColorSpace(QColorSpace::SRgb));
    QImage dense = drawing(300, 200, 9);
    dense.setDotsPerMeterX(11811);
    dense.setDotsPerMeterY(11811);
    // The thumbnail and odd-scale cases shrink while reading, grown enlarges 40 by 30 to 90 by 70,
    // and the rest read at full size because an empty QSize is not valid.
    const struct {
        const char* name;
        QByteArray bytes;
        QSize scaledSize;
    } cases[] = {
        {"page q100", qtJpegBytes(drawing(827, 1170, 1), 100), {}},
        {"thumbnail", qtJpegBytes(drawing(827, 1170, 1), 100), {250, 343}},
        {"odd size q90", qtJpegBytes(drawing(333, 201, 2), 90), {}},
        {"odd scale", qtJpegBytes(drawing(333, 201, 2), 90), {101, 77}},
        {"grown", qtJpegBytes(drawing(40, 30, 3), 100), {90, 70}},
        {"progressive", qtJpegBytes(drawing(160, 120, 4), 75, true), {}},
        {"300 dpi", qtJpegBytes(dense, 100), {}},
        {"comment", qtJpegBytes(described, 100), {}},
        {"colour profile", qtJpegBytes(profiled, 100), {}},
        {"grey", qtJpegBytes(grey, 100), {}},
    };
    for (const auto& c : cases) {
        const QString path = home.file("d.jpg");
        ASSERT_TRUE(qztest::writeFile(path, c.bytes)) << c.name;
        platform::FileFailure error;
        const QImage read = platform::loadPictureScaled(path, c.scaledSize, &error);
        EXPECT_FALSE(error.failed()) << c.name << error;
        // Qt's reader reads the same file at the same requested size, giving the reference
        // picture.
        expectSamePicture(qtRead(path, c.scaledSize), read, c.name);
    }
}

TEST(JpegFiles, DamagedDataReadsAsWithQtsReader)
{
    qztest::TempHome home;
    // One undamaged file at quality 100 is the base of every damaged variant.
    const QByteArray whole = qtJpegBytes(drawing(120, 90, 5), 100);
    // These are the offsets of the frame header and of the scan header, and the scan has to come
    // after the frame.
    const qsizetype frame = whole.indexOf("\xFF\xC0");
    const qsizetype scan = whole.indexOf("\xFF\xDA");
    ASSERT_GT(frame, 0);
    ASSERT_GT(scan, frame);
    // The scan's data broken up by stray markers: libjpeg stops at one it
    // does not know.
    QByteArray scrambled = whole;
    // Every seventh byte, from 20 past the scan header to 40 before the end, becomes 0xFF.
    for (qsizetype k = scan + 20; k < scrambled.size() - 40; k += 7)
        scrambled[k] = char(0xFF);
    // The scan's data ends halfway, before the end marker: libjpeg warns and
    // fills the rest.
    const QByteArray halfScan = whole.left(scan + (whole.size() - scan) / 2) + QByteArray("\xFF\xD9", 2);
    // The first component names a quantisation table the file never defines:
    // libjpeg stops when decoding starts.
    QByteArray undefinedTable = whole;
    undefinedTable[frame + 12] = char(3);
    // whole.left(scan) keeps every header before the scan and no image data at all.
    const struct {
        const char* name;
        QByteArray bytes;
        bool refused;
    } cases[] = {
        {"scrambled", scrambled, true},
        {"half a scan", halfScan, false},
        {"undefined table", undefinedTable, true},
        {"header only", whole.left(scan), true},
    };
    // Three cases are refused with DamagedPicture and a null image; half a scan still decodes and
    // must match Qt's filled-in result.
    for (const auto& c : cases) {
        const QString path = home.file("d.jpg");
        ASSERT_TRUE(qztest::writeFile(path, c.bytes)) << c.name;
        platform::FileFailure error;
        // loadPicture is the unscaled read, so it is compared with qtRead at full size.
        const QImage read = platform::loadPicture(path, &error);
        if (c.refused) {
            EXPECT_TRUE(read.isNull()) << c.name;
            EXPECT_EQ(error.kind, platform::FailureKind::DamagedPicture) << c.name << error;
        } else {
            EXPECT_FALSE(error.failed()) << c.name << error;
            expectSamePicture(qtRead(path), read, c.name);
        }
    }
}
