// Every picture reader of the platform against the hostile pictures: each
// is refused for the right cause within 1 s and 256 MB; the A4 scan opens
// whatever the reader, within 256 MB (its time is bench_picture_refusal's).
#include "platform/picture_budget.h"
#include "platform/picture_files.h"
#include "support/hostile_pictures.h"
#include "support/test_support.h"

#include <QFileInfo>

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

} // namespace

TEST(PictureReaders, EveryReaderRefusesEachHostilePictureCheaplyAndOpensTheA4Scan)
{
    qztest::TempHome home;
    for (const HostilePicture& picture : qztest::hostilePictures()) {
        const QString path = home.file(QLatin1String(picture.name));
        ASSERT_TRUE(picture.put(path)) << picture.what;
        // A file under 1 MB, but the sparse one.
        if (picture.verdict != PictureVerdict::FileTooLarge)
            EXPECT_LT(QFileInfo(path).size(), 1'000'000) << picture.what;
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(picture.what) + ", " + reader.name);
            QImage image;
            platform::FileFailure error;
            qztest::expectReadCheap(qztest::measureRead([&] { image = reader.read(path, picture, error); }), picture);
            EXPECT_TRUE(qztest::refusedAs(error, picture));
            if (picture.verdict == PictureVerdict::Opens) {
                const bool scaled = QLatin1String(reader.name) == QLatin1String("loadPictureScaled");
                EXPECT_EQ(image.size(), scaled ? QSize(130, 190) : picture.size);
                EXPECT_EQ(image.format(), QImage::Format_RGB32);
            } else {
                EXPECT_TRUE(image.isNull());
            }
        }
        QFile::remove(path);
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
