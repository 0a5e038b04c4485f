// Start-up work done ahead: the thread, and the PNG decoding that runs
// before the application object exists.
#include "platform/work_ahead.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    return bytes;
}

// Every pixel different, alpha too where the format has it.
QImage patterned(QImage::Format format)
{
    QImage picture(37, 23, format);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) & 0xff, 40 + x + y * 5));
    return picture;
}

TEST(WorkAhead, WaitReturnsOnceTheWorkIsDone)
{
    std::atomic<int> done{0};
    platform::WorkAhead work([&done] { done = 1; });
    work.wait();
    EXPECT_EQ(done, 1);
    work.wait();   // a second wait returns at once
}

// The window thread goes on as soon as the work is done: the thread's own
// end (its stack given back) is not waited for.
TEST(WorkAhead, WaitDoesNotWaitForTheThreadToEnd)
{
    std::atomic<bool> threadMayEnd{false};
    struct HeldEnd {
        std::atomic<bool>* mayEnd = nullptr;
        ~HeldEnd()
        {
            while (mayEnd && !mayEnd->load())
                std::this_thread::yield();
        }
    };
    std::atomic<int> done{0};
    {
        platform::WorkAhead work([&] {
            static thread_local HeldEnd end;
            end.mayEnd = &threadMayEnd;
            done = 1;
        });
        auto waited = std::async(std::launch::async, [&work] { work.wait(); });
        const bool returned = waited.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        threadMayEnd = true;
        EXPECT_TRUE(returned);
        EXPECT_EQ(done, 1);
    }   // the destructor waits for the thread to end
}

TEST(WorkAhead, PlainPngIsDecodedAsQtsReaderDoes)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        const QByteArray bytes = pngOf(patterned(format));
        const QImage expected = QImage::fromData(bytes, "PNG");
        ASSERT_FALSE(expected.isNull());
        const QImage decoded = platform::decodePlainPng(bytes);
        EXPECT_EQ(decoded.format(), expected.format()) << format;
        EXPECT_EQ(decoded, expected) << format;
    }
}

TEST(WorkAhead, OtherPngsAreLeftToQtsReader)
{
    QImage grey(9, 5, QImage::Format_Grayscale8);
    grey.fill(90);
    QImage indexed(9, 5, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50)});
    indexed.fill(1);
    QImage deep(9, 5, QImage::Format_RGBA64);
    deep.fill(Qt::red);
    QByteArray cut = pngOf(patterned(QImage::Format_RGB32));
    cut.chop(cut.size() / 2);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"grey", pngOf(grey)},
        {"palette", pngOf(indexed)},
        {"16 bits a channel", pngOf(deep)},
        {"cut short", cut},
        {"not a PNG", QByteArray("GIF89a not a picture")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(platform::decodePlainPng(c.bytes).isNull()) << c.what;
}

} // namespace
