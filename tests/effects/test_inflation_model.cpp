// The zone inflation against a plain model of its rules that moves one
// pixel at a time, on random zones, pages and settings: every output pixel
// and the count of rows and columns must be the same, bit for bit.
#include "effects/effect_state.h"
#include "effects/inflation.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <random>
#include <vector>

namespace inflationmodel {

float added(float total, double increment)
{
    return static_cast<float>(static_cast<double>(total) + increment);
}

// Writes `colour` at the truncated place when it lies on the page.
void put(QImage& out, double x, double y, QRgb colour)
{
    if (!(x > -1e9 && x < 1e9 && y > -1e9 && y < 1e9))
        return;
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    if (px >= 0 && py >= 0 && px < out.width() && py < out.height())
        reinterpret_cast<QRgb*>(out.scanLine(py))[px] = colour;
}

// The pass as its rules read, column by column.
std::int64_t inflate(const QImage& work, QImage& out, const std::vector<std::int32_t>& leftX,
                     const std::vector<std::int32_t>& rightX, int firstRow, int lastRow, const InflationSettings& s,
                     int& rows)
{
    const auto horizontal = inflationHorizontalProfile(s);
    const auto vertical = inflationVerticalProfile(s);
    const double damping = s.damping == 0 ? 1.0 : s.damping;
    std::int64_t columns = 0;
    for (int row = lastRow; row > firstRow; --row) {
        ++rows;
        if (row < 0 || row >= TraceTableSize)
            continue;
        const int L = leftX[std::size_t(row)], R = rightX[std::size_t(row)];
        if (R <= L || L < 0 || R > std::max(840, work.width()))
            continue;
        const double W = double(R) - double(L);
        auto within = [&](const InflationProfileEntry& e, int x) { return x > L + e.low * W && x < L + e.high * W; };
        float dx = 0, dy = 0;
        for (int x = L; x < R; ++x) {
            for (const InflationProfileEntry& e : vertical)
                if (within(e, x)) {
                    dy = added(dy, e.increment);
                    if (e.ramp)
                        dy = added(dy, 0.03 * (x - L));
                }
            for (const InflationProfileEntry& e : horizontal)
                if (within(e, x))
                    dx = added(dx, e.increment * s.depth);
            if (double(x) - dx - 1 > R)
                dx = 0;
            dy = s.oblique ? static_cast<float>(double(dy) - double(dy) / damping * 0.1) : 0.0f;
            if (row >= work.height() || x >= work.width())
                continue;
            const QRgb colour = work.pixel(x, row);
            for (int k = -1; k <= 1; ++k)
                put(out, double(x) - dx + k, row + double(dy) + k, colour);
        }
        columns += R - L;
    }
    return columns;
}

QImage drawing(std::mt19937& random, int w, int h)
{
    QImage page(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            page.setPixel(x, y, qRgb(int(random() % 256), x & 0xFF, y & 0xFF));
    return page;
}

} // namespace inflationmodel

TEST(InflationModel, EveryPassWritesTheModelsPixels)
{
    // Random outlines: smooth zones whose rows change width a little, zones
    // with straight sides whose rows share their bounds over long runs, rows
    // without width, bounds off the page and past the scanned columns;
    // ranges reaching off the tables; output pages smaller and larger than
    // the work picture, or the work picture itself; every projection,
    // side and profile with large and odd depths and dampings.
    std::mt19937 random(6104);
    for (int round = 0; round < 300; ++round) {
        const bool wide = round % 15 == 0 || round % 15 == 8;
        const int w = wide ? 1500 + int(random() % 1000) : 10 + int(random() % 250);
        const int h = wide ? 40 + int(random() % 40) : 8 + int(random() % 150);
        const QImage work = inflationmodel::drawing(random, w, h);
        std::vector<std::int32_t> left(TraceTableSize, 0), right(TraceTableSize, 0);
        const bool straight = round % 3 == 2;
        int L = int(random() % unsigned(w)), R = L + int(random() % unsigned(w));
        for (int y = 0; y < h + 20; ++y) {
            if (!straight || random() % 12 == 0) {
                L = std::max(0, L + int(random() % 7) - 3);
                R = R + int(random() % 7) - 3;
            }
            left[std::size_t(y)] = random() % 40 == 0 ? -int(random() % 5) - 1 : L;
            right[std::size_t(y)] = random() % 40 == 0 ? L - int(random() % 3) : random() % 60 == 0 ? 900 + w : R;
        }
        InflationSettings s;
        s.variant = random() % 2 ? InflationVariant::Group : InflationVariant::Single;
        const int depths[] = {0, 1, 3, 9, 13, 15, 40, 300};
        s.depth = depths[random() % std::size(depths)];
        s.leftSide = random() % 2;
        s.attenuate = random() % 2;
        s.oblique = random() % 3 != 0;
        const int dampings[] = {0, 1, 2, 7, 9, 10, 33};
        s.damping = dampings[random() % std::size(dampings)];
        const int lastRow = int(random() % unsigned(h + 30)) - 10;
        const int firstRow = random() % 8 == 0 ? lastRow + 2 : lastRow - int(random() % unsigned(h + 20));
        const int outKind = int(random() % 5);

        QImage expected = outKind == 0 ? work.copy() : inflationmodel::drawing(random, w + int(random() % 9) - 4,
                                                                               h + int(random() % 9) - 4);
        QImage found = expected.copy();
        int expectedRows = 0, rows = 0;
        std::int64_t expectedColumns = 0, columns = 0;
        if (outKind == 0) {
            // In place: later rows read what earlier ones wrote.
            expectedColumns = inflationmodel::inflate(expected, expected, left, right, firstRow, lastRow, s,
                                                      expectedRows);
            columns = inflateZone(found, found, left.data(), right.data(), firstRow, lastRow, s, [&] { ++rows; });
        } else {
            expectedColumns = inflationmodel::inflate(work, expected, left, right, firstRow, lastRow, s, expectedRows);
            columns = inflateZone(work, found, left.data(), right.data(), firstRow, lastRow, s, [&] { ++rows; });
        }
        ASSERT_EQ(rows, expectedRows) << "round " << round;
        ASSERT_EQ(columns, expectedColumns) << "round " << round;
        for (int y = 0; y < expected.height(); ++y)
            ASSERT_EQ(std::memcmp(found.constScanLine(y), expected.constScanLine(y), std::size_t(expected.width()) * 4),
                      0)
                << "round " << round << ", row " << y;
    }
}

TEST(InflationModel, LongRunsOfRowsSharingTheirBoundsWriteTheModelsPixels)
{
    // Zones with straight sides whose rows share their bounds over long
    // runs, on odd page sizes: the oblique shifts send the columns of a row
    // hundreds of rows apart, up off the page and just above its first row,
    // and many columns onto one place; the runs reach past the work
    // picture's last row and past its right side, and the output page is
    // smaller or larger than the work picture.
    struct Page {
        int width, height, outWidth, outHeight;
    };
    const Page pages[] = {{257, 301, 257, 301}, {613, 197, 611, 203}, {1201, 233, 1207, 229},
                          {96, 700, 101, 640},  {2047, 61, 2047, 67}, {331, 419, 300, 450}};
    std::mt19937 random(4311);
    for (int round = 0; round < 48; ++round) {
        const Page& page = pages[std::size_t(round) % std::size(pages)];
        const QImage work = inflationmodel::drawing(random, page.width, page.height);
        std::vector<std::int32_t> left(TraceTableSize, 0), right(TraceTableSize, 0);
        const bool wholePage = round % 4 == 0;
        for (int y = 0; y < page.height + 40;) {
            const int runLength = 24 + int(random() % 150);
            const int L = wholePage ? 0 : int(random() % unsigned(page.width / 2));
            const int R = wholePage ? page.width : L + 1 + int(random() % unsigned(page.width + 30));
            for (int k = 0; k < runLength && y < page.height + 40; ++k, ++y) {
                left[std::size_t(y)] = L;
                right[std::size_t(y)] = R;
            }
        }
        InflationSettings s;
        s.variant = round % 3 == 1 ? InflationVariant::Group : InflationVariant::Single;
        const int depths[] = {1, 3, 9, 13, 40};
        s.depth = depths[random() % std::size(depths)];
        s.leftSide = random() % 2;
        s.attenuate = random() % 2;
        s.oblique = round % 6 != 5;
        const int dampings[] = {0, 2, 7, 9, 33};
        s.damping = dampings[random() % std::size(dampings)];
        const int firstRow = round % 2 == 0 ? -1 : int(random() % 20);
        const int lastRow = round % 3 == 0 ? page.height + 30 : page.height - 1 - int(random() % 20);

        QImage expected = inflationmodel::drawing(random, page.outWidth, page.outHeight);
        QImage found = expected.copy();
        int expectedRows = 0, rows = 0;
        const std::int64_t expectedColumns =
            inflationmodel::inflate(work, expected, left, right, firstRow, lastRow, s, expectedRows);
        const std::int64_t columns =
            inflateZone(work, found, left.data(), right.data(), firstRow, lastRow, s, [&] { ++rows; });
        ASSERT_EQ(rows, expectedRows) << "round " << round;
        ASSERT_EQ(columns, expectedColumns) << "round " << round;
        for (int y = 0; y < expected.height(); ++y)
            ASSERT_EQ(std::memcmp(found.constScanLine(y), expected.constScanLine(y), std::size_t(expected.width()) * 4),
                      0)
                << "round " << round << ", row " << y;
    }
}
