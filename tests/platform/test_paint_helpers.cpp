// The global thread pool held to one thread while the main window is built
// and first painted, and given back its count afterwards.
#include "platform/paint_helpers.h"

#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// A fill tall enough for Qt to share it among the pool's threads.
QImage filledPicture()
{
    QImage picture(300, 900, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(QRect(10, 20, 200, 800), QColor(12, 34, 56));
    painter.end();
    return picture;
}

bool filledAsDrawn(const QImage& picture)
{
    const QRgb inside = qRgb(12, 34, 56);
    const QRgb outside = qRgb(255, 255, 255);
    return picture.pixel(10, 20) == inside && picture.pixel(209, 819) == inside &&
           picture.pixel(9, 20) == outside && picture.pixel(210, 819) == outside &&
           picture.pixel(10, 820) == outside && picture.pixel(100, 19) == outside;
}

TEST(PaintHelpers, HeldToOneThreadUntilReleasedThenBackToTheirCount)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int usual = pool->maxThreadCount();
    ASSERT_GT(usual, 0);

    platform::holdPaintHelpers();
    EXPECT_EQ(pool->maxThreadCount(), 1);
    EXPECT_LE(pool->activeThreadCount(), 1);
    // A second hold keeps the count to give back.
    platform::holdPaintHelpers();
    EXPECT_TRUE(filledAsDrawn(filledPicture()));
    EXPECT_LE(pool->activeThreadCount(), 1);

    platform::releasePaintHelpers();
    EXPECT_EQ(pool->maxThreadCount(), usual);
    // A release with nothing held leaves the count alone.
    pool->setMaxThreadCount(usual + 1);
    platform::releasePaintHelpers();
    EXPECT_EQ(pool->maxThreadCount(), usual + 1);
    pool->setMaxThreadCount(usual);
    EXPECT_TRUE(filledAsDrawn(filledPicture()));
}

} // namespace
