// Every picture reader of the platform against the hostile pictures: each
// is refused for the right cause within 1 s and 256 MB; the A4 scan opens
// whatever the reader, within 256 MB (its time is bench_picture_refusal's).
#include "platform/picture_budget.h"
#include "platform/picture_files.h"
#include "support/hostile_pictures.h"
#include "support/test_support.h"
#include "tests/platform/picture_fixtures.h"

#include "platform/bitmap.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using qztest::HostilePicture;
using qztest::PictureVerdict;

// A reader: the picture it made of `path` (null when refused) and its
// failure.
struct Reader {
    const char* name;
    std::function<QImage(const QString& path, const HostilePicture& picture, platform::FileFailure& error)> read;
};

const Reader readers[] = {
    {"loadPicture", [](const QString& path, const HostilePicture&, platform::FileFailure& error) {
         return platform::loadPicture(path, &error);
     }},
    {"loadPictureScaled", [](const QString& path, const HostilePicture&, platform::FileFailure& error) {
         return platform::loadPictureScaled(path, QSize(130, 190), &error);
     }},
    {"the image object", [](const QString& path, const HostilePicture& picture, platform::FileFailure& error) {
         platform::PictureImage image;
         const bool loaded = image.Load(path, picture.format);
         error = image.GetLastError();
         return loaded ? image.MakeBitmap() : QImage();
     }},
};

// What `reader` makes of the file at `path`, checked to cost no more than
// the picture's verdict allows and to be refused for its cause, if any.
QImage readCheaply(const Reader& reader, const QString& path, const HostilePicture& picture)
{
    QImage image;
    platform::FileFailure error;
    qztest::expectReadCheap(qztest::measureRead([&] { image = reader.read(path, picture, error); }), picture);
    EXPECT_TRUE(qztest::refusedAs(error, picture));
    return image;
}

bool isScaled(const Reader& reader)
{
    return QLatin1String(reader.name) == QLatin1String("loadPictureScaled");
}

} // namespace

TEST(PictureReaders, EveryReaderRefusesEachHostilePictureCheaplyAndOpensTheA4Scan)
{
    qztest::TempHome home;
    for (const HostilePicture& picture : qztest::hostilePictures()) {
        const QString path = home.file(QLatin1String(picture.name));
        ASSERT_TRUE(picture.put(path)) << picture.what;
        // A file under 1 MB, but the sparse one.
        if (picture.verdict != PictureVerdict::FileTooLarge) {
            EXPECT_LT(QFileInfo(path).size(), 1'000'000) << picture.what;
        }
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(picture.what) + ", " + reader.name);
            const QImage image = readCheaply(reader, path, picture);
            if (picture.verdict == PictureVerdict::Opens) {
                EXPECT_EQ(image.size(), isScaled(reader) ? QSize(130, 190) : picture.size);
                EXPECT_EQ(image.format(), QImage::Format_RGB32);
            } else {
                EXPECT_TRUE(image.isNull());
            }
        }
        QFile::remove(path);
    }
}

namespace {

// The first pixel that differs between two pictures by more than
// `tolerance` in a channel, as a trace; empty when they are the same size
// with the same pixels (as 32-bit RGB).
std::string firstDifference(const QImage& expected, const QImage& actual, int tolerance = 0)
{
    if (expected.size() != actual.size())
        return "size " + std::to_string(actual.width()) + " x " + std::to_string(actual.height());
    const QImage a = expected.convertToFormat(QImage::Format_RGB32), b = actual.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(p[x]) - qRed(q[x])) > tolerance || std::abs(qGreen(p[x]) - qGreen(q[x])) > tolerance
                || std::abs(qBlue(p[x]) - qBlue(q[x])) > tolerance)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": "
                    + QColor(p[x]).name().toStdString() + " expected, " + QColor(q[x]).name().toStdString();
    }
    return {};
}

} // namespace

TEST(PictureReaders, TheA4ScanOpensAsATgaAndAPcxThroughEveryReaderWithItsPixels)
{
    qztest::TempHome home;
    QImage page = platform::newWhitePicture(4960, 7016);
    qztest::pictures::drawColourScan(page);
    const struct {
        const char* name;
        platform::PictureFormat format;
        QByteArray bytes;
    } files[] = {
        {"scan_a4.tga", platform::PictureFormat::Tga, qztest::pictures::runLengthTga(page)},
        {"scan_a4.pcx", platform::PictureFormat::Pcx, qztest::pictures::colourPcx(page)},
    };
    for (const auto& file : files) {
        const HostilePicture picture{file.name, file.name, file.format, PictureVerdict::Opens, page.size(), {}};
        const QString path = home.file(QLatin1String(file.name));
        ASSERT_TRUE(qztest::writeFile(path, file.bytes));
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(file.name) + ", " + reader.name);
            const QImage image = readCheaply(reader, path, picture);
            if (isScaled(reader))
                EXPECT_EQ(image.size(), QSize(130, 190));
            else
                EXPECT_EQ(firstDifference(page, image), "");
        }
        QFile::remove(path);
    }
}

// TGA and PCX files as ImageMagick's command writes them, in each kind of
// pixels, read the same as the command reads them.
TEST(PictureReaders, TgaAndPcxOfEveryKindReadAsThePeerToolReadsThem)
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick's convert is missing";
    qztest::TempHome home;
    QImage drawing(61, 37, QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(0, 0, 30, 37, QColor(200, 30, 60));
        painter.fillRect(30, 0, 31, 18, QColor(30, 90, 200, 128));
        painter.setBrush(QColor(240, 180, 20));
        painter.drawEllipse(QPointF(35, 20), 18, 12);
    }
    const QString source = home.file("source.png");
    ASSERT_TRUE(drawing.save(source, "PNG"));
    const struct {
        const char* name;
        QStringList options;
    } kinds[] = {
        {"true.tga", {"-background", "white", "-flatten", "-type", "TrueColor", "-compress", "None", "-orient", "TopLeft"}},
        {"rle.tga", {"-background", "white", "-flatten", "-type", "TrueColor", "-compress", "RLE", "-orient", "TopLeft"}},
        {"alpha.tga", {"-type", "TrueColorAlpha", "-compress", "RLE", "-orient", "TopLeft"}},
        {"palette.tga", {"-background", "white", "-flatten", "-type", "Palette", "-orient", "TopLeft"}},
        {"grey.tga", {"-background", "white", "-flatten", "-type", "Grayscale", "-compress", "RLE", "-orient", "TopLeft"}},
        // Rows from the bottom, as most TGA files hold them.
        {"bottom.tga", {"-background", "white", "-flatten", "-type", "TrueColor", "-flip", "-orient", "BottomLeft"}},
        {"true.pcx", {"-background", "white", "-flatten", "-type", "TrueColor"}},
        {"alpha.pcx", {"-type", "TrueColorAlpha"}},
        {"palette.pcx", {"-background", "white", "-flatten", "-type", "Palette"}},
        {"mono.pcx", {"-background", "white", "-flatten", "-type", "Bilevel"}},
        {"sixteen.pcx", {"-background", "white", "-flatten", "-colors", "16", "-type", "Palette"}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QString file = home.file(QLatin1String(kind.name)), seen = file + QStringLiteral(".png");
        ASSERT_EQ(QProcess::execute(convert, QStringList{source} + kind.options + QStringList{file}), 0);
        // What the tool reads of it, upright (the tool keeps a TGA's rows in
        // the file's order and names their origin) and laid over white.
        ASSERT_EQ(QProcess::execute(convert, {file, "-auto-orient", "-background", "white", "-flatten", seen}), 0);
        QImage expected(seen);
        ASSERT_FALSE(expected.isNull());
        const platform::PictureFormat format = QByteArray(kind.name).endsWith(".tga")
            ? platform::PictureFormat::Tga : platform::PictureFormat::Pcx;
        platform::FileFailure error;
        // Colours laid over white may round apart by one.
        EXPECT_EQ(firstDifference(expected, platform::loadPicture(file, &error), 1), "") << error;
        platform::PictureImage image;
        EXPECT_TRUE(image.Load(file, format)) << image.GetLastError();
        EXPECT_EQ(firstDifference(expected, image.MakeBitmap(), 1), "");
    }
}

TEST(PictureReaders, TheFileLimitFollowsFromThePictureBudget)
{
    // The largest picture of the budget in 32-bit pixels, with room for
    // headers: no picture file needs more; a sparse file of 520 MB is
    // beyond it.
    EXPECT_GE(platform::kPictureFileMaxBytes, platform::kPictureMaxPixels * 4);
    EXPECT_LE(platform::kPictureFileMaxBytes, platform::kPictureMaxPixels * 4 + (qint64(32) << 20));
    EXPECT_LT(platform::kPictureFileMaxBytes, 520'000'000);
}
