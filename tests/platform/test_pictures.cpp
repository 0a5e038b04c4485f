/*
 * Tests the project's picture readers and writers: the image object PictureImage, which loads,
 * saves and turns a picture into a 32-bit bitmap, and the Qt-based loadPicture, saveJpeg and
 * saveBmp. Round trips write a known picture, read it back and compare pixels channel by channel
 * within a tolerance set per format. Failure tests require each refusal to return a FileFailure
 * that names the path and, where the cause is fixed, its kind, and require a failed save to leave
 * the earlier file as it was. The budget section builds pictures beyond the pixel budget and files
 * cut short, and requires both reader families to refuse each one with an equal failure.
 */
#include "platform/bitmap.h"
#include "platform/picture_budget.h"
#include "platform/picture_files.h"
#include "platform/safe_write.h"
#include "support/test_support.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

using platform::PictureFormat;
using platform::PictureImage;

namespace {

// Builds a path into the source tree's picture fixtures without checking that the file exists, so
// a missing fixture shows up as a load failure in the test that uses it.
QString fixture(const QString& name)
{
    return qztest::sourceDir() + "/tests/fixtures/pictures/" + name;
}

// A small picture of flat colour blocks (8 x 8 aligned, few colours), so that
// palette formats keep it exactly and JPEG keeps it closely.
QImage blocks(int width = 48, int height = 32)
{
    // The index (x/8 + (y/8)*3) % 6 gives each 8 x 8 block one colour. For example, pixel (9, 17)
    // lies in block column 1, row 2, so (1 + 6) % 6 = 1 picks the red. Side by side the index
    // steps by 1 and up or down by 3, so neighbouring blocks never share a colour.
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(200, 30, 40), qRgb(20, 160, 60),
                            qRgb(30, 60, 210), qRgb(0, 0, 0), qRgb(250, 200, 20)};
    // RGB32 is the format the readers must return, so expectSamePixels can compare this picture
    // directly against what is read back.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[((x / 8) + (y / 8) * 3) % 6]);
    return image;
}

// Black and white only, for the one-bit format.
QImage blackAndWhite()
{
    // Cells are 4 wide and 3 tall, and the parity of x/4 + y/3 alternates them like a
    // checkerboard: (0, 0) gives 0, white, and (5, 0) gives 1, black. With only pure black and
    // pure white, a one-bit format can keep it exactly.
    QImage image(40, 24, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ((x / 4 + y / 3) % 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// Adds the absolute red, green and blue differences of every pixel and divides by three times the
// pixel count, giving the mean error per channel on the 0 to 255 scale. Alpha is ignored, and b is
// read at a's coordinates, so callers pass pictures of equal size.
double meanChannelDifference(const QImage& a, const QImage& b)
{
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return double(total) / (3.0 * a.width() * a.height());
}

// Gives the largest single channel difference over all pixels. A result of 0 means the RGB values
// are identical; this is the stricter check used for tolerances.
int maxChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// In gtest an ASSERT inside a void helper returns only from the helper. A null or wrongly sized
// picture therefore skips the pixel comparison (which would read out of range), and the calling
// test goes on with its next case.
void expectSamePixels(const QImage& expected, const QImage& actual, int tolerance, const char* what)
{
    ASSERT_FALSE(actual.isNull()) << what;
    ASSERT_EQ(actual.size(), expected.size()) << what;
    EXPECT_EQ(actual.format(), QImage::Format_RGB32) << what;
    EXPECT_LE(maxChannelDifference(expected, actual), tolerance) << what;
}

} // namespace

// Format letters map case-insensitively, with several aliases per format ("jpg", "jpe", "jpeg",
// "jfi"; "emf" to Wmf). Anything else gives Unknown, including an empty string, a prefix such as
// "pn" and a string holding a slash. Wmf and Unknown are not writable, while Pcx is.
TEST(PictureFormats, LettersNameTheFormat)
{
    const struct {
        const char* letters;
        PictureFormat format;
    } cases[] = {
        {"bmp", PictureFormat::Bmp},   {"BMP", PictureFormat::Bmp},  {"jpg", PictureFormat::Jpeg},
        {"jpe", PictureFormat::Jpeg},  {"jpeg", PictureFormat::Jpeg}, {"jfi", PictureFormat::Jpeg},
        {"gif", PictureFormat::Gif},   {"png", PictureFormat::Png},  {"ico", PictureFormat::Ico},
        {"cur", PictureFormat::Ico},   {"tif", PictureFormat::Tiff}, {"tiff", PictureFormat::Tiff},
        {"tga", PictureFormat::Tga},   {"pcx", PictureFormat::Pcx},  {"wbm", PictureFormat::Wbmp},
        {"wmf", PictureFormat::Wmf},   {"emf", PictureFormat::Wmf},  {"doc", PictureFormat::Unknown},
        {"pn", PictureFormat::Unknown}, {"", PictureFormat::Unknown}, {"b/d", PictureFormat::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureImage::GetTypeIdFromName(QString::fromLatin1(c.letters)), c.format) << c.letters;
    EXPECT_FALSE(platform::canWriteFormat(PictureFormat::Wmf));
    EXPECT_FALSE(platform::canWriteFormat(PictureFormat::Unknown));
    EXPECT_TRUE(platform::canWriteFormat(PictureFormat::Pcx));
}

// The letters come from the first dot in the whole path, not from the file name's last dot. They
// are lowercased and cut to three: "/home/anne.marie/dessin.png" gives "mar" and "photo.jpeg"
// gives "jpe". A path with no dot gives an empty string, and shorter endings stay as they are.
TEST(PictureFormats, LettersAfterTheFirstDotOfTheWholePath)
{
    EXPECT_EQ(platform::lettersAfterFirstDot("/home/anne/dessin.PNG"), "png");
    EXPECT_EQ(platform::lettersAfterFirstDot("/home/anne.marie/dessin.png"), "mar");
    EXPECT_EQ(platform::lettersAfterFirstDot("photo.jpeg"), "jpe");
    EXPECT_EQ(platform::lettersAfterFirstDot("/home/anne/dessin"), "");
    EXPECT_EQ(platform::lettersAfterFirstDot("x.p"), "p");
}

// Each writable format is saved from a bitmap, then loaded into a fresh object and compared.
// Because blocks() uses six flat colours, palette and lossless formats must come back exact. WBMP
// gets the black-and-white picture, and JPEG, being lossy, may differ by up to 24 per channel.
TEST(PictureImage, EveryWritableFormatRoundTrips)
{
    qztest::TempHome home;
    const struct {
        PictureFormat format;
        const char* file;
        QImage picture;
        int tolerance;
    } cases[] = {
        {PictureFormat::Bmp, "a.bmp", blocks(), 0},   {PictureFormat::Png, "a.png", blocks(), 0},
        {PictureFormat::Gif, "a.gif", blocks(), 0},   {PictureFormat::Tiff, "a.tif", blocks(), 0},
        {PictureFormat::Tga, "a.tga", blocks(), 0},   {PictureFormat::Pcx, "a.pcx", blocks(), 0},
        {PictureFormat::Ico, "a.ico", blocks(), 0},   {PictureFormat::Wbmp, "a.wbm", blackAndWhite(), 0},
        {PictureFormat::Jpeg, "a.jpe", blocks(), 24},
    };
    for (const auto& c : cases) {
        const QString path = home.file(c.file);
        PictureImage writer;
        ASSERT_TRUE(writer.CreateFromBitmap(c.picture)) << c.file;
        ASSERT_TRUE(writer.Save(path, c.format)) << c.file << ": " << writer.GetLastError();
        // A successful Save leaves no failure recorded, so GetLastError after a save reflects only
        // that save.
        EXPECT_FALSE(writer.GetLastError().failed());

        // A separate reader object, so the pixels compared can only come from the file on disk.
        PictureImage reader;
        ASSERT_TRUE(reader.Load(path, c.format)) << c.file << ": " << reader.GetLastError();
        EXPECT_EQ(reader.GetWidth(), c.picture.width()) << c.file;
        EXPECT_EQ(reader.GetHeight(), c.picture.height()) << c.file;
        expectSamePixels(c.picture, reader.MakeBitmap(), c.tolerance, c.file);
    }
}

// CreateFromBitmap also takes a TBitmap. The PNG saved from it must open through Qt's loadPicture
// with exact pixels and with no failure recorded.
TEST(PictureImage, TakesATBitmapAndItsFilesOpenInQtToo)
{
    qztest::TempHome home;
    TBitmap bitmap(blocks(64, 40));
    PictureImage image;
    ASSERT_TRUE(image.CreateFromBitmap(bitmap));
    ASSERT_TRUE(image.Save(home.file("b.png"), PictureFormat::Png));
    platform::FileFailure error;
    expectSamePixels(bitmap.image(), platform::loadPicture(home.file("b.png"), &error), 0, "png through Qt");
    EXPECT_FALSE(error.failed());
}

// The picture is fully transparent except for one opaque red pixel. MakeBitmap must lay alpha over
// white, so transparent pixels become white and the opaque one keeps its colour.
TEST(PictureImage, TransparentPixelsComeOutWhite)
{
    qztest::TempHome home;
    QImage argb(10, 10, QImage::Format_ARGB32);
    argb.fill(Qt::transparent);
    argb.setPixel(5, 5, qRgba(200, 0, 0, 255));
    ASSERT_TRUE(argb.save(home.file("t.png"), "PNG"));

    PictureImage image;
    ASSERT_TRUE(image.Load(home.file("t.png"), PictureFormat::Png));
    const QImage bitmap = image.MakeBitmap();
    ASSERT_EQ(bitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bitmap.pixel(5, 5), qRgb(200, 0, 0));
    // Qt's reader lays transparency over white the same way.
    EXPECT_EQ(platform::loadPicture(home.file("t.png")).pixel(0, 0), qRgb(255, 255, 255));
}

// The WMF fixture is expected to draw a blue rectangle across its centre, so the middle pixel must
// be strongly blue. Saving as WMF must fail with WmfReadOnly and must create no file.
TEST(PictureImage, ReadsAMetafileButDoesNotWriteOne)
{
    qztest::TempHome home;
    PictureImage image;
    ASSERT_TRUE(image.Load(fixture("rectangle.wmf"), PictureFormat::Wmf)) << image.GetLastError();
    const QImage bitmap = image.MakeBitmap();
    ASSERT_FALSE(bitmap.isNull());
    const QRgb centre = bitmap.pixel(bitmap.width() / 2, bitmap.height() / 2);
    EXPECT_LT(qRed(centre), 40);
    EXPECT_LT(qGreen(centre), 40);
    EXPECT_GT(qBlue(centre), 200);

    EXPECT_FALSE(image.Save(home.file("copy.wmf"), PictureFormat::Wmf));
    EXPECT_EQ(image.GetLastError().kind, platform::FailureKind::WmfReadOnly);
    EXPECT_FALSE(QFile::exists(home.file("copy.wmf")));
}

// The object holds a valid picture before each load, so these checks prove that a failed Load
// discards it. Kinds are checked only where the cause is fixed: a declared size beyond the budget,
// a missing file, a zero-length file and an unknown format. Reading a file as the wrong format
// only has to fail.
TEST(PictureImage, BadFilesFailCleanlyWithAReason)
{
    qztest::TempHome home;
    ASSERT_TRUE(qztest::writeFile(home.file("empty.png"), QByteArray()));
    // Each failure names the file; some say what kind of failure it is.
    using platform::FailureKind;
    const struct {
        QString path;
        PictureFormat format;
        std::optional<FailureKind> kind;
    } cases[] = {
        {fixture("truncated.png"), PictureFormat::Png, {}},
        {fixture("not_a_picture.png"), PictureFormat::Png, {}},
        {fixture("huge_declared.bmp"), PictureFormat::Bmp, FailureKind::PictureTooLarge},
        {fixture("huge_declared.tif"), PictureFormat::Tiff, FailureKind::PictureTooLarge},
        {fixture("truncated.png"), PictureFormat::Jpeg, {}},
        {fixture("not_a_picture.png"), PictureFormat::Tga, {}},
        {home.file("missing.png"), PictureFormat::Png, FailureKind::System},
        {home.file("empty.png"), PictureFormat::Png, FailureKind::EmptyFile},
        {fixture("truncated.png"), PictureFormat::Unknown, FailureKind::UnknownFormat},
    };
    for (const auto& c : cases) {
        PictureImage image;
        // A previous picture does not survive a failed load.
        ASSERT_TRUE(image.CreateFromBitmap(blocks()));
        // Reading as the wrong format (a PNG read as JPEG or TGA) must fail just like a damaged
        // file does.
        EXPECT_FALSE(image.Load(c.path, c.format)) << c.path.toStdString();
        EXPECT_FALSE(image.IsValid());
        EXPECT_TRUE(image.MakeBitmap().isNull());
        EXPECT_TRUE(image.GetLastError().failed()) << c.path.toStdString();
        EXPECT_EQ(image.GetLastError().path, c.path);
        if (c.kind)
            EXPECT_EQ(image.GetLastError().kind, *c.kind) << c.path.toStdString() << " -> " << image.GetLastError();
    }
}

// Save must fail without touching the existing file in each of these cases: with no picture loaded
// (NoPicture), at 300 x 300, which is too large for an icon, into a missing folder (whose path the
// failure names), and in an Unknown format.
TEST(PictureImage, AFailedSaveLeavesTheOldFileAlone)
{
    qztest::TempHome home;
    const QString path = home.file("icon.ico");
    ASSERT_TRUE(qztest::writeFile(path, "previous"));

    PictureImage image;
    EXPECT_FALSE(image.Save(path, PictureFormat::Png)); // nothing to save yet
    EXPECT_EQ(image.GetLastError().kind, platform::FailureKind::NoPicture);

    ASSERT_TRUE(image.CreateFromBitmap(blocks(300, 300))); // too large for an icon
    EXPECT_FALSE(image.Save(path, PictureFormat::Ico));
    EXPECT_TRUE(image.GetLastError().failed());
    EXPECT_EQ(qztest::readFile(path), QByteArray("previous"));

    EXPECT_FALSE(image.Save(home.file("no/such/folder/x.png"), PictureFormat::Png));
    EXPECT_EQ(image.GetLastError().path, home.file("no/such/folder/x.png"));
    EXPECT_FALSE(image.Save(home.file("x.doc"), PictureFormat::Unknown));
}

TEST(QtPictures, JpegAndBmpRoundTrip)
{
    qztest::TempHome home;
    // A drawing: white page, black outline, coloured fill.
    QImage drawing(200, 150, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        QPainter painter(&drawing);
        painter.setPen(QPen(Qt::black, 3));
        painter.setBrush(QColor(180, 40, 90));
        // The rectangle covers 40 to 140 across and 30 to 110 down, so the 20 x 20 square sampled
        // at (60, 50) lies in flat fill, away from the 3-pixel outline.
        painter.drawRect(40, 30, 100, 80);
    }
    platform::FileFailure error;
    ASSERT_TRUE(platform::saveJpeg(drawing, home.file("d.jpg"), 100, &error)) << error;
    const QImage back = platform::loadPicture(home.file("d.jpg"), &error);
    ASSERT_EQ(back.size(), drawing.size()) << error;
    EXPECT_EQ(back.format(), QImage::Format_RGB32);
    // Quality 100: flat areas nearly exact, only colour edges blur a little.
    EXPECT_LE(maxChannelDifference(drawing.copy(60, 50, 20, 20), back.copy(60, 50, 20, 20)), 3);
    // Over the whole drawing, including the blurred edges, the mean error must stay under 1.5 per
    // channel.
    EXPECT_LT(meanChannelDifference(drawing, back), 1.5);
    // A low quality really is coarser.
    ASSERT_TRUE(platform::saveJpeg(drawing, home.file("low.jpg"), 5, &error));
    // At quality 5 the file must come out smaller than at quality 100, which shows that the
    // quality argument reaches the encoder.
    EXPECT_LT(QFile(home.file("low.jpg")).size(), QFile(home.file("d.jpg")).size());

    ASSERT_TRUE(platform::saveBmp(drawing, home.file("d.bmp"), &error)) << error;
    expectSamePixels(drawing, platform::loadPicture(home.file("d.bmp")), 0, "bmp");
    // The project's own BMP files open through the image object as well.
    PictureImage image;
    ASSERT_TRUE(image.Load(home.file("d.bmp"), PictureFormat::Bmp));
    expectSamePixels(drawing, image.MakeBitmap(), 0, "bmp through the image object");
}

// The failure tests repeated for Qt's reader. Files cut to a third (BMP) and to two thirds (JPEG)
// of their bytes must report DamagedPicture, and a missing file must report System. The other
// fixtures only have to fail while naming their path.
TEST(QtPictures, BadFilesFailCleanlyWithAReason)
{
    qztest::TempHome home;
    ASSERT_TRUE(platform::saveBmp(blocks(), home.file("whole.bmp")));
    const QByteArray whole = qztest::readFile(home.file("whole.bmp"));
    // Keeping the first third preserves the header but leaves the pixel rows short, so the file is
    // damaged rather than unrecognisable.
    ASSERT_TRUE(qztest::writeFile(home.file("cut.bmp"), whole.left(whole.size() / 3)));
    ASSERT_TRUE(platform::saveJpeg(blocks(), home.file("whole.jpg"), 100));
    const QByteArray jpeg = qztest::readFile(home.file("whole.jpg"));
    ASSERT_TRUE(qztest::writeFile(home.file("cut.jpg"), jpeg.left(jpeg.size() * 2 / 3)));

    // Each failure names the file; some say what kind of failure it is.
    using platform::FailureKind;
    const struct {
        QString path;
        std::optional<FailureKind> kind;
    } cases[] = {
        {fixture("huge_declared.bmp"), {}},
        {fixture("huge_declared.tif"), {}},
        {fixture("not_a_picture.png"), {}},
        {fixture("truncated.png"), {}},
        {home.file("cut.bmp"), FailureKind::DamagedPicture},
        {home.file("cut.jpg"), FailureKind::DamagedPicture},
        {home.file("missing.jpg"), FailureKind::System},
    };
    for (const auto& c : cases) {
        platform::FileFailure error;
        EXPECT_TRUE(platform::loadPicture(c.path, &error).isNull()) << c.path.toStdString();
        EXPECT_TRUE(error.failed()) << c.path.toStdString();
        EXPECT_EQ(error.path, c.path);
        if (c.kind)
            EXPECT_EQ(error.kind, *c.kind) << c.path.toStdString() << " -> " << error;
    }
}

// A null QImage is refused as EmptyPicture and the existing file keeps its content. saveBmp into a
// missing folder must name the full target path.
TEST(QtPictures, AFailedWriteKeepsTheOldFile)
{
    qztest::TempHome home;
    const QString path = home.file("dessin.jpg");
    ASSERT_TRUE(qztest::writeFile(path, "previous drawing"));
    platform::FileFailure error;
    EXPECT_FALSE(platform::saveJpeg(QImage(), path, 100, &error));
    EXPECT_EQ(error.kind, platform::FailureKind::EmptyPicture);
    EXPECT_EQ(qztest::readFile(path), QByteArray("previous drawing"));
    EXPECT_FALSE(platform::saveBmp(blocks(), home.file("missing/folder/d.bmp"), &error));
    EXPECT_EQ(error.path, home.file("missing/folder/d.bmp"));
}

TEST(QtPictures, QtReadsDamagedTiffAfterTheImageObjectUsedTiff)
{
    // Both sides use the same TIFF library; a report from Qt's side must not
    // reach the image object's error handling once that has finished.
    qztest::TempHome home;
    PictureImage image;
    ASSERT_TRUE(image.CreateFromBitmap(blocks()));
    ASSERT_TRUE(image.Save(home.file("good.tif"), PictureFormat::Tiff));
    ASSERT_TRUE(image.Load(home.file("good.tif"), PictureFormat::Tiff));
    // This failed load runs the image object's TIFF error path; the Qt reads that follow must
    // neither disturb it nor be disturbed by it.
    EXPECT_FALSE(image.Load(fixture("huge_declared.tif"), PictureFormat::Tiff));

    platform::FileFailure error;
    EXPECT_TRUE(platform::loadPicture(fixture("huge_declared.tif"), &error).isNull());
    EXPECT_TRUE(error.failed());
    expectSamePixels(blocks(), platform::loadPicture(home.file("good.tif")), 0, "tiff through Qt");
    // And the image object still reports its own TIFF errors afterwards.
    EXPECT_FALSE(image.Load(fixture("huge_declared.tif"), PictureFormat::Tiff));
    // After Qt has read and refused TIFF files, the image object must still turn its own oversized
    // TIFF into PictureTooLarge.
    EXPECT_EQ(image.GetLastError().kind, platform::FailureKind::PictureTooLarge);
}

// ---------------------------------------------------------------------------
// The picture budget and the two refusals

namespace {

// Four colours scattered pixel by pixel, so that compressed data is not
// trivially small.
QImage paletteNoise(int width, int height)
{
    // A deterministic generator makes the same picture on every run. Each pixel advances a linear
    // congruential step that wraps modulo 2^32 in unsigned arithmetic, and state >> 30 keeps the
    // top two bits, an index from 0 to 3 into the four colours.
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(200, 30, 40), qRgb(20, 160, 60)};
    quint32 state = 2024;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, colours[state >> 30]);
        }
    return image;
}

// The two causes every reader must agree on: a declared size beyond the budget, and a file cut
// short.
enum class Cause { TooLarge, Damaged };

// One refusal case: the file name relative to the home folder, the format passed to the image
// object, and the expected cause. The width and height are used only for TooLarge, where the
// expected message carries the declared size.
struct Refusal {
    QString file;
    PictureFormat format;
    Cause cause;
    int width = 0, height = 0; // the declared size of a picture too large
};

// Builds the expected failure with the same constructors the readers use. EXPECT_EQ then compares
// the whole failure, path and declared size included, not just its kind.
platform::FileFailure expectedFailure(const Refusal& r, const QString& path)
{
    return r.cause == Cause::TooLarge ? platform::pictureTooLarge(path, r.width, r.height)
                                      : platform::pictureDamaged(path);
}

} // namespace

TEST(PictureBudget, EveryReaderRefusesTheSameCauseInTheSameWordsWhateverTheFormat)
{
    namespace fx = qztest::pictures;
    qztest::TempHome home;
    std::vector<Refusal> cases;
    // Valid pictures beyond the budget, small on disk.
    for (const QSize size : {QSize(11000, 11000), QSize(16000, 8000)}) {
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        ASSERT_TRUE(qztest::writeFile(home.file("big" + tag + ".png"), fx::flatPng(size.width(), size.height())));
        ASSERT_TRUE(qztest::writeFile(home.file("big" + tag + ".jpg"), fx::flatJpeg(size.width(), size.height())));
        ASSERT_TRUE(qztest::writeFile(home.file("big" + tag + ".bmp"), fx::rle8Bmp(size.width(), size.height())));
        ASSERT_TRUE(fx::writeFlatTiff(home.file("big" + tag + ".tif"), size.width(), size.height()));
        for (const auto& [suffix, format] : {std::pair{".png", PictureFormat::Png}, std::pair{".jpg", PictureFormat::Jpeg},
                                             std::pair{".bmp", PictureFormat::Bmp}, std::pair{".tif", PictureFormat::Tiff}})
            cases.push_back({"big" + tag + suffix, format, Cause::TooLarge, size.width(), size.height()});
    }
    // A progressive JPEG declaring 16000 x 8000 in under 2000 bytes. The ASSERT_LT makes sure that
    // only the declared size, and not the file's size, can explain the refusal.
    const QByteArray progressive = fx::progressiveJpeg(16000, 8000, 1900);
    ASSERT_LT(progressive.size(), 2000);
    ASSERT_TRUE(qztest::writeFile(home.file("progressive.jpg"), progressive));
    cases.push_back({"progressive.jpg", PictureFormat::Jpeg, Cause::TooLarge, 16000, 8000});

    // Cut-short files: a GIF at 25 to 50 %, a run-length BMP at 50 and 90 %,
    // and the other formats half-way.
    PictureImage writer;
    // A 160 x 120 noise picture saved as GIF, PNG and TIFF by the image object. The BMP comes from
    // the run-length helper and the JPEG from Qt at quality 90, so every format has an intact
    // source to cut.
    ASSERT_TRUE(writer.CreateFromBitmap(paletteNoise(160, 120)));
    for (const auto& [name, format] : {std::pair{"whole.gif", PictureFormat::Gif}, std::pair{"whole.png", PictureFormat::Png},
                                       std::pair{"whole.tif", PictureFormat::Tiff}})
        ASSERT_TRUE(writer.Save(home.file(name), format)) << name;
    ASSERT_TRUE(qztest::writeFile(home.file("whole.bmp"), fx::rle8Bmp(160, 120, 5, 4)));
    ASSERT_TRUE(platform::saveJpeg(paletteNoise(160, 120), home.file("whole.jpg"), 90));
    const struct {
        const char* whole;
        PictureFormat format;
        std::vector<int> percents;
    } cuts[] = {
        {"whole.gif", PictureFormat::Gif, {25, 35, 50}}, {"whole.bmp", PictureFormat::Bmp, {50, 90}},
        {"whole.png", PictureFormat::Png, {50}},         {"whole.tif", PictureFormat::Tiff, {50}},
        {"whole.jpg", PictureFormat::Jpeg, {50}},
    };
    for (const auto& cut : cuts) {
        const QByteArray whole = qztest::readFile(home.file(cut.whole));
        // At over 500 bytes, even a 25 % cut keeps more than 125 bytes, so the cut files are
        // damaged data rather than bare headers.
        ASSERT_GT(whole.size(), 500) << cut.whole;
        for (int percent : cut.percents) {
            // Names such as "cut50_whole.png" keep the percentage and the source visible in
            // failure messages.
            const QString name = QStringLiteral("cut%1_%2").arg(percent).arg(QLatin1String(cut.whole));
            ASSERT_TRUE(qztest::writeFile(home.file(name), whole.left(whole.size() * percent / 100)));
            cases.push_back({name, cut.format, Cause::Damaged});
        }
    }

    // Each case goes through both readers. Qt's must return a null picture, and the image object's
    // Load must return false, with a failure equal to the expected one.
    for (const Refusal& c : cases) {
        const QString path = home.file(c.file);
        const platform::FileFailure expected = expectedFailure(c, path);
        platform::FileFailure qtError;
        EXPECT_TRUE(platform::loadPicture(path, &qtError).isNull()) << c.file.toStdString();
        EXPECT_EQ(qtError, expected) << "Qt's reader, " << c.file.toStdString();
        PictureImage image;
        EXPECT_FALSE(image.Load(path, c.format)) << c.file.toStdString();
        EXPECT_EQ(image.GetLastError(), expected) << "the image object, " << c.file.toStdString();
    }

    // The intact files they were cut from read whole in both readers.
    for (const auto& cut : cuts) {
        // The uncut sources must open at 160 x 120 in both readers. Pixels are compared exactly
        // between the two, except for JPEG, which is only required to open.
        const QString path = home.file(cut.whole);
        platform::FileFailure error;
        const QImage viaQt = platform::loadPicture(path, &error);
        EXPECT_EQ(viaQt.size(), QSize(160, 120)) << cut.whole << ": " << error;
        PictureImage image;
        EXPECT_TRUE(image.Load(path, cut.format)) << cut.whole << ": " << image.GetLastError();
        if (cut.format != PictureFormat::Jpeg)
            expectSamePixels(viaQt, image.MakeBitmap(), 0, cut.whole);
    }
}

TEST(PictureBudget, APictureWithinTheBudgetButBeyondQtsUsualLimitOpens)
{
    // 6000 x 6000 is beyond the 128 MB Qt allows by default as 32-bit pixels,
    // well within the budget.
    qztest::TempHome home;
    // 6000 x 6000 is 36 million pixels, 144 000 000 bytes at 4 bytes each. That is above the 128
    // MB the test comment gives as Qt's default, yet within the budget, so loadPicture must still
    // return the whole picture.
    ASSERT_TRUE(platform::pictureWithinBudget(6000, 6000));
    ASSERT_TRUE(qztest::writeFile(home.file("scan.png"), qztest::pictures::flatPng(6000, 6000)));
    platform::FileFailure error;
    const QImage image = platform::loadPicture(home.file("scan.png"), &error);
    EXPECT_EQ(image.size(), QSize(6000, 6000)) << error;
    EXPECT_FALSE(error.failed());
}

TEST(PictureBudget, BudgetBoundsSidesAndPixels)
{
    // The cases show sides up to 32767 and pixels up to 8192 x 8192. 8193 x 8192 fails on the
    // count, 32768 x 1 on a side, and zero or negative sides always fail. 46341 squared is 2 147
    // 488 281, just above 2^31 - 1, and taking 64-bit arguments lets such products be passed as
    // they are.
    const struct {
        std::int64_t width, height;
        bool within;
    } cases[] = {
        {3496, 4946, true},   {4960, 7016, true},  {8192, 8192, true},   {8193, 8192, false},
        {32767, 2048, true},  {32768, 1, false},   {1, 32768, false},    {0, 10, false},
        {10, -5, false},      {46341, 46341, false}, {11000, 11000, false}, {16000, 8000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::pictureWithinBudget(c.width, c.height), c.within) << c.width << " x " << c.height;
}

TEST(PictureBudget, AReadMayCostWhatItsFileIsWorth)
{
    // Affordability weighs the decoded size against the file size. The same 8192 x 8192 picture is
    // refused from a file of 1080 bytes, even straight into 32-bit pixels, but accepted from 3 MB.
    // 6000 x 6000 is accepted from 50 KB, and nothing beyond the budget is accepted from any file
    // size.
    const struct {
        qint64 width, height, fileBytes, decoderBytes;
        bool affordable;
    } cases[] = {
        {4960, 7016, 436'000, 0, true},             // the A4 scan at 600 dpi, a JPEG of 436 KB
        {8192, 8192, 1080, 8192 * 8192, false},     // a run-length bitmap of 1 KB, through 8-bit pixels
        {8192, 8192, 1080, 0, false},               // even straight into 32-bit pixels
        {8192, 8192, 3'000'000, 8192 * 8192, true}, // the same picture from a file of 3 MB
        {6000, 6000, 50'000, 0, true},              // 144 MB of pixels from any file
        {8192, 8192, 200'000'000, 0, true},         // a large file reads its large picture
        {11000, 11000, 400'000'000, 0, false},      // never beyond the budget
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::pictureReadAffordable(c.width, c.height, c.fileBytes, c.decoderBytes), c.affordable)
            << c.width << " x " << c.height << " from " << c.fileBytes << " bytes";
        // Whatever a file under 1 MB is allowed fits in 256 MB.
        if (c.fileBytes < 1'000'000 && c.affordable)
            EXPECT_LT(platform::pictureReadCost(c.width, c.height, c.fileBytes, c.decoderBytes), qint64(256) << 20);
    }
    // The read budget is flat for files up to 1 MB (0 and 1 000 000 bytes give the same value) and
    // stays below 256 MB there. It is equal at 2^40 and 2^50 bytes, so it levels off for very
    // large files.
    EXPECT_EQ(platform::pictureReadBudget(0), platform::pictureReadBudget(1'000'000));
    EXPECT_LT(platform::pictureReadBudget(1'000'000), qint64(256) << 20);
    EXPECT_EQ(platform::pictureReadBudget(qint64(1) << 40), platform::pictureReadBudget(qint64(1) << 50));
}

TEST(PictureBudget, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    qztest::TempHome home;
    // Its destructor clears the injected fault even when an ASSERT leaves the test early, so later
    // tests write normally.
    struct Reset {
        ~Reset() { platform::setWriteFault(platform::WriteFault::None); }
    } reset;
    const QString path = home.file("dessin.png");
    ASSERT_TRUE(qztest::writeFile(path, "previous drawing"));
    // Every write now fails at the flush, and each save must report ENOSPC as a Write failure on
    // the target path.
    platform::setWriteFault(platform::WriteFault::FlushFails);
    const platform::FileFailure expected =
        platform::FileFailure::system(ENOSPC, platform::FileAction::Write, path);

    PictureImage image;
    ASSERT_TRUE(image.CreateFromBitmap(blocks()));
    EXPECT_FALSE(image.Save(path, PictureFormat::Png));
    EXPECT_EQ(image.GetLastError(), expected);
    platform::FileFailure error;
    EXPECT_FALSE(platform::saveBmp(blocks(), path, &error));
    EXPECT_EQ(error, expected);
    EXPECT_FALSE(platform::saveJpeg(blocks(), path, 100, &error));
    EXPECT_EQ(error, expected);
    // The earlier content survives all three failed saves.
    EXPECT_EQ(qztest::readFile(path), QByteArray("previous drawing"));
    // Hidden files are listed too, so any file left beside the target, such as a temporary with a
    // leading dot, would fail this check.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"dessin.png"});
}
