#include "support/hostile_pictures.h"

#include "platform/bitmap.h"
#include "platform/picture_budget.h"
#include "support/test_support.h"
#include "tests/platform/picture_fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace qztest {

namespace {

namespace fx = qztest::pictures;

constexpr int kBombSide = 8192;
constexpr qint64 kSparsePictureBytes = 520'000'000;
constexpr int kHugeSide = 60000;
const QSize kA4At600Dpi(4960, 7016);
// What a read of a file under 1 MB may take at most.
constexpr qint64 kCheapReadBytes = qint64(256) << 20;

// A bitmap's headers at the start of a sparse file of `size` bytes.
bool putSparseBitmap(const QString& path, qint64 size)
{
    if (!writeFile(path, fx::rle8Bmp(16, 16)))
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool sized = ::ftruncate(fd, size) == 0;
    ::close(fd);
    return sized;
}

// A colour JPEG, quality 90, of a drawing with noise in it.
QByteArray colourJpeg(int width, int height)
{
    QImage drawing(width, height, QImage::Format_RGB32);
    quint32 state = 52;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(drawing.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = qRgb(x * 255 / width, y * 255 / height, int(state >> 24));
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawing.jpg"));
    return platform::saveJpeg(drawing, path, 90) ? readFile(path) : QByteArray();
}

// A PNG whose header declares width x height, followed by the start of its
// data only: a reader that checks the size refuses it before anything else.
QByteArray declaredPng(int width, int height)
{
    const QByteArray header = fx::be32(quint32(width)) + fx::be32(quint32(height))
        + QByteArray("\x08\x02\x00\x00\x00", 5);
    const QByteArray zlib = qCompress(QByteArray(4096, '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + fx::pngChunk("IHDR", header) + fx::pngChunk("IDAT", zlib)
        + fx::pngChunk("IEND", {});
}

// An A4 page scanned at 600 dpi in colour: a white sheet with a drawing in
// colours on it, as a JPEG of quality 90. Made once: the page takes 139 MB.
const QByteArray& a4Scan()
{
    static const QByteArray bytes = [] {
        QImage page = platform::newWhitePicture(kA4At600Dpi.width(), kA4At600Dpi.height());
        fx::drawColourScan(page);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scan.jpg"));
        return platform::saveJpeg(page, path, 90) ? readFile(path) : QByteArray();
    }();
    return bytes;
}

std::function<bool(const QString&)> bytesOf(std::function<QByteArray()> make)
{
    return [make](const QString& path) {
        const QByteArray bytes = make();
        return !bytes.isEmpty() && writeFile(path, bytes);
    };
}

} // namespace

const std::vector<HostilePicture>& hostilePictures()
{
    using platform::PictureFormat;
    static const std::vector<HostilePicture> rows = {
        {"a run-length bitmap of 1 KB declaring 8192 x 8192", "bombe.bmp", PictureFormat::Bmp,
         PictureVerdict::TooLarge, QSize(kBombSide, kBombSide), bytesOf([] { return fx::rle8Bomb(kBombSide); })},
        {"a sparse file of 520 MB", "creux.bmp", PictureFormat::Bmp, PictureVerdict::FileTooLarge, QSize(),
         [](const QString& path) { return putSparseBitmap(path, kSparsePictureBytes); }},
        {"a JPEG cut short", "coupe.jpg", PictureFormat::Jpeg, PictureVerdict::Damaged, QSize(),
         bytesOf([] {
             const QByteArray whole = colourJpeg(640, 480);
             return whole.left(whole.size() * 6 / 10);
         })},
        {"a PNG declaring 60000 x 60000", "immense.png", PictureFormat::Png, PictureVerdict::TooLarge,
         QSize(kHugeSide, kHugeSide), bytesOf([] { return declaredPng(kHugeSide, kHugeSide); })},
        {"a black-and-white PNG of 8192 x 8192 in a few kilobytes", "aplat.png", PictureFormat::Png,
         PictureVerdict::TooLarge, QSize(kBombSide, kBombSide), bytesOf([] { return fx::flatPng(kBombSide, kBombSide); })},
        {"an A4 page scanned at 600 dpi in colour", "scan_a4.jpg", PictureFormat::Jpeg, PictureVerdict::Opens,
         kA4At600Dpi, bytesOf([] { return a4Scan(); })},
    };
    return rows;
}

testing::AssertionResult refusedAs(const platform::FileFailure& error, const HostilePicture& picture)
{
    const QString name = QLatin1String(picture.name);
    platform::FileFailure expected;
    switch (picture.verdict) {
    case PictureVerdict::Opens:
        if (!error.failed())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "not opened: " << error;
    case PictureVerdict::TooLarge:
        expected = platform::pictureTooLarge(name, picture.size.width(), picture.size.height());
        break;
    case PictureVerdict::Damaged: expected = platform::pictureDamaged(name); break;
    case PictureVerdict::FileTooLarge:
        expected = platform::FileFailure::of(platform::FailureKind::FileTooLarge, platform::FileAction::Read, name);
        break;
    }
    // The kind, the step, the file and, for a picture too large, its size;
    // the sizes of a file too large are the system's.
    const bool sizes = picture.verdict != PictureVerdict::FileTooLarge;
    if (error.kind == expected.kind && error.action == expected.action && QFileInfo(error.path).fileName() == name
        && (!sizes || (error.first == expected.first && error.second == expected.second)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "refused as " << error << ", not as " << expected;
}

WorkCost measureRead(const std::function<void()>& work)
{
    platform::trimPixelPool();
    return measureWork(work);
}

void expectReadCheap(const WorkCost& cost, const HostilePicture& picture)
{
    if (picture.verdict != PictureVerdict::Opens) {
        expectCheap(cost);
        return;
    }
    EXPECT_LT(cost.peakGrowthBytes, kCheapReadBytes);
}

} // namespace qztest
