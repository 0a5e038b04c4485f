// The one read path: only regular files within their kind's size are read,
// and the picture readers refuse anything else at once, with a message.

#include "platform/picture_budget.h"
#include "platform/picture_files.h"
#include "platform/safe_read.h"
#include "support/hostile_files.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cerrno>

using platform::ReadResult;
using qztest::HostileFile;

namespace {

// The failure each hostile file is refused with.
platform::FailureKind refusalOf(HostileFile kind)
{
    // Only the sparse huge file is refused for its size. Every other hostile kind is refused as
    // not a regular file.
    return kind == HostileFile::SparseHuge ? platform::FailureKind::FileTooLarge : platform::FailureKind::NotRegularFile;
}

} // namespace

TEST(SafeRead, ReadsRegularFilesWholeOrTheirStartWithinTheirLimit)
{
    qztest::TempHome home;
    const QString path = home.file("record.bin");
    ASSERT_TRUE(qztest::writeFile(path, "0123456789"));
    QByteArray bytes;
    // The limit equals the file's size, so a ten-byte file is read whole with a limit of 10.
    ReadResult read = platform::readFileWhole(path, 10, bytes);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(bytes, QByteArray("0123456789"));
    EXPECT_EQ(read.bytesRead, 10);

    // A symbolic link to a regular file is followed.
    const QString link = home.file("link.bin");
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(platform::readFileWhole(link, 10, bytes).ok());
    EXPECT_EQ(bytes, QByteArray("0123456789"));

    // One byte over the limit: refused, nothing given.
    read = platform::readFileWhole(path, 9, bytes);
    EXPECT_EQ(read.outcome, ReadResult::Outcome::Refused);
    EXPECT_EQ(read.failure, platform::FileFailure::of(platform::FailureKind::FileTooLarge, platform::FileAction::Read,
                                                      path, 10, 9));
    EXPECT_TRUE(bytes.isEmpty());

    // The start of a file: what it covers, the rest of the buffer untouched.
    char start[4] = {'a', 'b', 'c', 'd'};
    // The buffer holds 3 bytes although the file's limit is 10, so only the first three of the
    // four characters change: "abcd" becomes "012d".
    read = platform::readFileStart(path, 10, start, 3);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.bytesRead, 3);
    EXPECT_EQ(QByteArray(start, 4), QByteArray("012d"));
    char longer[16] = {};
    std::fill(std::begin(longer), std::end(longer), 'x');
    // A 16-byte buffer gets the file's 10 bytes, and its last 6 keep their 'x'.
    EXPECT_EQ(platform::readFileStart(path, 10, longer, 16).bytesRead, 10);
    EXPECT_EQ(QByteArray(longer, 16), QByteArray("0123456789xxxxxx"));

    // Missing, and a folder in a file's place.
    read = platform::readFileWhole(home.file("nothing.bin"), 10, bytes);
    EXPECT_TRUE(read.missing());
    // A missing file fails at the open step with ENOENT, while the refusals are reported at the
    // read step.
    EXPECT_EQ(read.failure, platform::FileFailure::system(ENOENT, platform::FileAction::Open, home.file("nothing.bin")));
    // A missing parent folder also counts as missing.
    EXPECT_TRUE(platform::readFileWhole(home.file("nothing/at/all.bin"), 10, bytes).missing());
    ASSERT_TRUE(QDir().mkpath(home.file("folder.bin")));
    // A folder under a file's name is refused as not a regular file, at the read step.
    read = platform::readFileWhole(home.file("folder.bin"), 10, bytes);
    EXPECT_EQ(read.outcome, ReadResult::Outcome::Refused);
    EXPECT_EQ(read.failure, platform::FileFailure::of(platform::FailureKind::NotRegularFile, platform::FileAction::Read,
                                                      home.file("folder.bin")));
}

TEST(SafeRead, HostileFilesAreRefusedAtOnceWithoutBlockingOrReading)
{
    qztest::TempHome home;
    const QString path = home.file("stat7.fig");
    // Each hostile kind is tried in turn at the same path.
    for (const HostileFile kind : qztest::HostileFiles) {
        SCOPED_TRACE(qztest::hostileFileName(kind));
        ASSERT_TRUE(qztest::putHostileFile(path, kind));
        QByteArray bytes;
        char record[460] = {};
        ReadResult whole, start;
        // Both reads run inside measureWork, and expectCheap judges the work measured, as refusal
        // must come without blocking or reading.
        qztest::expectCheap(qztest::measureWork([&] {
            whole = platform::readFileWhole(path, platform::kPictureFileMaxBytes, bytes);
            start = platform::readFileStart(path, 920, record, sizeof record);
        }));
        for (const ReadResult& read : {whole, start}) {
            EXPECT_EQ(read.outcome, ReadResult::Outcome::Refused);
            EXPECT_EQ(read.failure.kind, refusalOf(kind)) << read.failure;
            EXPECT_EQ(read.failure.path, path);
            // Neither the whole read nor the start read takes a byte from a refused file.
            EXPECT_EQ(read.bytesRead, 0);
        }
        EXPECT_TRUE(bytes.isEmpty());
    }
}

// A memo and a scenario background in place of hostile files: both picture
// readers (Qt's and the image object's) refuse them at once and say why.
TEST(SafeRead, PictureReadersRefuseHostileFilesAtOnceWithAMessage)
{
    qztest::TempHome home;
    // Two kinds of picture file are tried, a memo and a background, each in its own folder.
    for (const QString& name : {QStringLiteral("robe/memo0.jpg"), QStringLiteral("canvas/fond.jpg")}) {
        const QString path = home.file(name);
        for (const HostileFile kind : qztest::HostileFiles) {
            SCOPED_TRACE(name.toStdString() + ", " + qztest::hostileFileName(kind));
            ASSERT_TRUE(qztest::putHostileFile(path, kind));
            QImage picture, scaled;
            platform::FileFailure error, scaledError;
            platform::PictureImage codec;
            // loaded starts true, so only a refusal turns it false.
            bool loaded = true;
            qztest::expectCheap(qztest::measureWork([&] {
                picture = platform::loadPicture(path, &error);
                // The scaled loader is asked for 40 x 30 and must also refuse before decoding
                // anything.
                scaled = platform::loadPictureScaled(path, QSize(40, 30), &scaledError);
                loaded = codec.Load(path, platform::PictureFormat::Jpeg);
            }));
            EXPECT_TRUE(picture.isNull());
            EXPECT_TRUE(scaled.isNull());
            EXPECT_FALSE(loaded);
            // All three readers report the same refusal kind, the read step and the path they were
            // given.
            for (const platform::FileFailure& failure : {error, scaledError, codec.GetLastError()}) {
                EXPECT_EQ(failure.kind, refusalOf(kind)) << failure;
                EXPECT_EQ(failure.action, platform::FileAction::Read);
                EXPECT_EQ(failure.path, path);
            }
        }
    }
}

TEST(SafeRead, APictureFileWithinItsLimitIsStillRead)
{
    qztest::TempHome home;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(qRgb(200, 10, 10));
    const QString path = home.file("memo0.jpg");
    // A real 30 x 20 JPEG, far below the byte limit, must still load through both readers.
    ASSERT_TRUE(platform::saveJpeg(image, path, 100));
    // Through a symbolic link too.
    const QString link = home.file("memo1.jpg");
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString& file : {path, link}) {
        platform::FileFailure error;
        const QImage read = platform::loadPicture(file, &error);
        ASSERT_FALSE(read.isNull()) << error;
        EXPECT_EQ(read.size(), QSize(30, 20));
        platform::PictureImage codec;
        EXPECT_TRUE(codec.Load(file, platform::PictureFormat::Jpeg)) << codec.GetLastError();
    }
    EXPECT_GT(platform::kPictureFileMaxBytes, platform::kPictureMaxPixels * 4);
}
