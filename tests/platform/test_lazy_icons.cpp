#include "platform/lazy_icons.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A 16 x 16 PNG: red, with a blue top-left pixel.
QString writeGlyph(const QTemporaryDir& dir, const QString& name)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.setPixel(0, 0, qRgb(0, 0, 255));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The icons of a file: as Qt makes them, and made directly as the windows do.
const struct IconMaker {
    const char* name;
    QIcon (*make)(const QString&);
} iconMakers[] = {
    {"QIcon", [](const QString& path) { return QIcon(path); }},
    {"lazyIcon", [](const QString& path) { return platform::lazyIcon(path); }},
};

TEST(LazyIcons, AFileIsDecodedOnlyWhenFirstDrawn)
{
    QTemporaryDir dir;
    for (const IconMaker& maker : iconMakers) {
        SCOPED_TRACE(maker.name);
        const QString path = writeGlyph(dir, QStringLiteral("%1.png").arg(maker.name));
        const int before = platform::lazyIconFilesDecoded();

        QIcon icon = maker.make(path);
        QToolButton hidden;
        hidden.setIcon(icon);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(platform::lazyIconFilesDecoded(), before) << "made and set, never drawn";

        const QImage drawn = icon.pixmap(16, 16).toImage();
        EXPECT_EQ(platform::lazyIconFilesDecoded(), before + 1);
        EXPECT_EQ(drawn.size(), QSize(16, 16));
        EXPECT_EQ(drawn.pixel(0, 0), qRgb(0, 0, 255));
        EXPECT_EQ(drawn.pixel(8, 8), qRgb(255, 0, 0));
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
        icon.pixmap(16, 16);
        EXPECT_EQ(platform::lazyIconFilesDecoded(), before + 1) << "decoded once for its icon";
    }
}

TEST(LazyIcons, TheProgramsOwnGlyphIsDecodedOnceForAllItsIcons)
{
    const QString glyph = QStringLiteral(":/platform/cursors/AER1.png");
    const QImage expected(glyph);
    ASSERT_FALSE(expected.isNull());
    const int before = platform::lazyIconFilesDecoded();
    QIcon first(glyph);
    QIcon second;
    second.addFile(glyph);
    const QPixmap a = first.pixmap(expected.size());
    const QPixmap b = second.pixmap(expected.size());
    EXPECT_EQ(platform::lazyIconFilesDecoded(), before + 1);
    EXPECT_EQ(a.toImage().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(a.cacheKey(), b.cacheKey()) << "one shared pixmap";
}

TEST(LazyIcons, AGlyphIsSmoothedOnceForEachSizeItIsShownAt)
{
    const QString glyph = QStringLiteral(":/platform/cursors/AER1.png");
    const QSize drawn = QImage(glyph).size();
    ASSERT_GT(drawn.width(), 11);
    const int before = platform::lazyGlyphsSmoothed();
    QIcon first = platform::lazyIcon(glyph);
    QIcon second = platform::lazyIcon(glyph);
    // Each look of both icons at one size comes from one small picture.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        for (const QIcon* icon : {&first, &second})
            EXPECT_EQ(icon->pixmap(QSize(11, 11), mode).size(), QSize(11, 11));
    EXPECT_EQ(platform::lazyGlyphsSmoothed(), before + 1);
    EXPECT_EQ(first.pixmap(QSize(11, 11)).cacheKey(), second.pixmap(QSize(11, 11)).cacheKey());
    first.pixmap(QSize(9, 9), QIcon::Disabled);
    EXPECT_EQ(platform::lazyGlyphsSmoothed(), before + 2) << "a second size";
    // At its own size and larger the glyph is not smoothed.
    first.pixmap(drawn);
    first.pixmap(drawn * 2, QIcon::Disabled);
    EXPECT_EQ(platform::lazyGlyphsSmoothed(), before + 2);
    // An icon given a picture of its own chooses among its pictures as
    // Qt's icon does, without the glyph's small pictures.
    QIcon mixed = platform::lazyIcon(glyph);
    QPixmap own(10, 10);
    own.fill(Qt::green);
    mixed.addPixmap(own);
    EXPECT_EQ(mixed.pixmap(QSize(10, 10)).toImage().pixel(5, 5), qRgb(0, 255, 0));
    mixed.pixmap(QSize(7, 7), QIcon::Disabled);
    EXPECT_EQ(platform::lazyGlyphsSmoothed(), before + 2);
}

TEST(LazyIcons, KeepTheLooksOfPixmapIcons)
{
    QTemporaryDir dir;
    const QString path = writeGlyph(dir, QStringLiteral("looks.png"));
    QIcon icon(path);

    // The disabled look is made from the picture, as for any icon.
    const QImage normal = icon.pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(16, 16, QIcon::Disabled).toImage();
    ASSERT_FALSE(disabled.isNull());
    EXPECT_NE(disabled, normal);

    // Painting into a larger square centres the glyph without scaling it up.
    QImage target(32, 32, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        icon.paint(&painter, QRect(0, 0, 32, 32));
    }
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(16, 16), qRgb(255, 0, 0));

    // A second state added later is kept beside the first.
    const QString other = writeGlyph(dir, QStringLiteral("other.png"));
    icon.addFile(other, QSize(), QIcon::Normal, QIcon::On);
    EXPECT_FALSE(icon.pixmap(16, 16, QIcon::Normal, QIcon::On).isNull());
}

TEST(LazyIcons, MissingAndBrokenFilesGiveEmptyIcons)
{
    QTemporaryDir dir;
    for (const IconMaker& maker : iconMakers) {
        SCOPED_TRACE(maker.name);
        const QIcon missing = maker.make(dir.filePath(QStringLiteral("none.png")));
        EXPECT_TRUE(missing.isNull());
        EXPECT_TRUE(missing.pixmap(16, 16).isNull());
    }

    const QString brokenPath = dir.filePath(QStringLiteral("broken.png"));
    QFile broken(brokenPath);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QIcon icon(brokenPath);
    EXPECT_TRUE(icon.pixmap(16, 16).isNull());
    EXPECT_TRUE(icon.availableSizes().isEmpty());
    QImage target(16, 16, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    icon.paint(&painter, target.rect());
    EXPECT_EQ(target.pixel(4, 4), qRgb(255, 255, 255));
}

TEST(ProgramPng, ReadsPngFilesOnly)
{
    QTemporaryDir dir;
    const QImage png(platform::readPng(writeGlyph(dir, QStringLiteral("read.png"))).toImage());
    EXPECT_EQ(png.size(), QSize(16, 16));
    EXPECT_EQ(png.pixel(0, 0), qRgb(0, 0, 255));

    // A JPEG under a PNG name, and a missing file, give nothing.
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::green);
    const QString disguised = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(disguised, "JPEG"));
    EXPECT_TRUE(platform::readPng(disguised).isNull());
    EXPECT_TRUE(platform::readPng(dir.filePath(QStringLiteral("none.png"))).isNull());
}

} // namespace

TEST(LazyIcons, GlyphIconsDrawAsQtsOwnIcons)
{
    const QString folder = QStringLiteral(":/platform/cursors");
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_GT(names.size(), 2);
    // Smaller, larger, the picture's shape changed, one side only smaller.
    const QList<QSize> drawnSizes{QSize(24, 24), QSize(16, 16), QSize(64, 64), QSize(20, 12), QSize(40, 22)};

    // Every glyph at every size, in every look, is what Qt's own icon of the
    // decoded picture gives, to the pixel and the pixel format.
    for (const QString& name : names) {
        const QString glyph = folder + QLatin1Char('/') + name;
        QIcon reference;
        reference.addPixmap(platform::readPng(glyph));
        const QIcon icon = platform::lazyIcon(glyph);
        for (const QSize& size : drawnSizes) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                const QImage want = reference.pixmap(size, mode).toImage();
                const QImage got = icon.pixmap(size, mode).toImage();
                EXPECT_EQ(got.format(), want.format()) << name.toStdString();
                EXPECT_EQ(got, want) << name.toStdString() << " at " << size.width() << "x" << size.height()
                                     << " mode " << mode;
            }
        }
    }

    // A glyph's icon given a picture of its own at a drawn size, before or
    // after it was first drawn, draws that picture as Qt's icon does.
    const QString glyph = folder + QLatin1Char('/') + names.last();
    QPixmap own(24, 24);
    own.fill(Qt::green);
    QIcon reference;
    reference.addPixmap(platform::readPng(glyph));
    reference.addPixmap(own);
    QIcon drawnFirst = platform::lazyIcon(glyph);
    drawnFirst.pixmap(24, 24);
    drawnFirst.addPixmap(own);
    QIcon givenFirst = platform::lazyIcon(glyph);
    givenFirst.addPixmap(own);
    for (const QIcon& icon : {drawnFirst, givenFirst})
        EXPECT_EQ(icon.pixmap(24, 24).toImage(), reference.pixmap(24, 24).toImage());
}
