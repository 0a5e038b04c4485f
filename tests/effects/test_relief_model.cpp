// The relief's outline scan and rendering against a plain model of their
// rules that reads and writes one pixel at a time, on random drawings: the
// row bounds, the colour table, the counter and every output pixel must be
// the same, bit for bit.
#include "effects/relief.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace reliefmodel {

// The page's colour at (x, y); outside the page white.
QRgb colourAt(const QImage& page, int x, int y)
{
    if (x < 0 || y < 0 || x >= page.width() || y >= page.height())
        return WhitePixel;
    return reinterpret_cast<const QRgb*>(page.constScanLine(y))[x] | 0xFF000000u;
}

bool inTable(const std::vector<std::int32_t>& table, int y) { return y >= 0 && y < int(table.size()); }

struct ScanResult {
    bool complete = true;
    std::vector<std::int32_t> left, right;
    std::vector<TColor> colours;
    std::int32_t samples = 0;
    int rows = 0;
    bool operator==(const ScanResult&) const = default;
};

// The outline scan as its rules read, pixel by pixel.
ScanResult scan(const QImage& page, const ReliefScan& band, ScanResult r)
{
    // Whether the pixel is a candidate; when it is, runs the table's steps
    // and tells whether it matched. False in `go` ends the scan.
    auto candidate = [&](QRgb p, bool storeColours, bool& go) {
        go = true;
        if (p == WhitePixel || p == toQRgb(ZoneMarkColour))
            return false;
        if (storeColours && reliefColourEntry(r.samples) >= 0)
            r.colours[reliefColourEntry(r.samples)] = fromQRgb(p);
        if (r.samples > ReliefSampleLimit) {
            go = false;
            return false;
        }
        for (TColor c : r.colours)
            if (toQRgb(c) == p) {
                ++r.samples;
                return true;
            }
        return false;
    };
    // Row `y` from column `from` by `step` while `more` holds; false when
    // the scan ended in it.
    auto scanRow = [&](std::vector<std::int32_t>& table, int y, int from, int step, auto more, bool storeColours) {
        for (int x = from; inTable(table, y) && y >= 0 && y < page.height() && more(x); x += step) {
            bool go = true;
            const bool found = candidate(colourAt(page, x, y), storeColours, go);
            if (!go)
                return false;
            if (found) {
                table[std::size_t(y)] = x;
                break;
            }
        }
        return true;
    };
    r.complete = false;
    for (int y = band.top - 5; y <= band.bottom + 4; ++y, ++r.rows)
        if (!scanRow(r.left, y, 5, 1, [&](int x) { return x < band.leftScanWidth && x < page.width(); }, true))
            return r;
    for (int y = band.top; y <= band.bottom - 1; ++y, ++r.rows)
        if (!scanRow(r.right, y, std::min(band.drawingWidth - 5, page.width() - 1), -1, [](int x) { return x >= 6; },
                     false))
            return r;
    r.complete = true;
    return r;
}

// A written place: (x - dx + dxOffset, y + dySign x dy + dyOffset).
struct Place {
    int dxOffset, dySign, dyOffset;
};

// The places of the rendering's tables, by rendering, half and pass.
std::vector<Place> places(const ReliefRender& r, bool upper)
{
    const bool raised = r.upDown > 0;
    if (r.rulerBars)
        return upper ? std::vector<Place>{{-1, -1, 1}, {0, -1, 0}} : std::vector<Place>{{-1, -1, 1}, {0, 1, 0}};
    if (r.pass == ReliefPass::Leftward)
        return upper ? std::vector<Place>{{-1, -1, 1}, {0, -1, 0}}
                     : std::vector<Place>{{-1, -1, -1}, {-1, -1, 1}, {0, 1, 0}};
    if (r.pass == ReliefPass::UpAndDown && upper)
        return raised ? std::vector<Place>{{0, -1, 1}, {0, -1, 0}} : std::vector<Place>{{0, 1, -1}, {-1, 1, 0}};
    if (upper)
        return raised ? std::vector<Place>{{-1, -1, 1}, {0, -1, 0}} : std::vector<Place>{{-1, 1, -1}, {0, 1, 0}};
    return raised ? std::vector<Place>{{-1, -1, -1}, {-1, -1, 1}, {0, 1, 0}}
                  : std::vector<Place>{{-1, 1, -1}, {-1, 1, 1}, {0, 1, 0}};
}

// The rendering as its rules read, pixel by pixel.
QImage render(const QImage& page, const std::vector<std::int32_t>& left, const std::vector<std::int32_t>& right,
              const ReliefRender& r, int& rows)
{
    QImage out = r.rulerBars ? page.copy() : QImage(page.size(), QImage::Format_RGB32);
    if (!r.rulerBars)
        out.fill(WhitePixel);
    auto put = [&](double x, double y, QRgb colour) {
        if (x > -1.0 && x < out.width() && y > -1.0 && y < out.height())
            out.setPixel(int(x), int(y), colour);
    };
    if (r.rulerBars && r.erase)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = 0; x < out.width(); ++x)
                put(x, y, WhitePixel);
    const bool signedStep = r.rulerBars || r.pass == ReliefPass::Leftward;
    const double a = (signedStep ? r.upDown : std::abs(r.upDown)) * 0.01;
    const double b = r.leftward * 0.02;
    const int mid = r.top + (r.bottom - r.top) / 2;
    float dy = 0, dx = 0;
    auto row = [&](int y, const std::vector<Place>& at) {
        ++rows;
        if (!inTable(left, y) || !inTable(right, y))
            return;
        const int L = left[y], R = right[y], C = L + (R - L) / 2;
        for (int x = L; x < R; ++x) {
            const QRgb colour = colourAt(page, x, y);
            if (!r.rulerBars && r.zoneMarkBrush) {
                put(x, y, colour);
                continue;
            }
            // The middle pixel of a row of odd width is the top of the
            // tent: the accumulators stay there.
            if (x != C || (R - L) % 2 == 0) {
                dy = x < C ? float(double(dy) + a) : float(double(dy) - a);
                dx = x < C ? float(double(dx) + b) : float(double(dx) - b);
            }
            if (r.rulerBars && !(r.left < x && x < r.right)) {
                put(x, y, colour);
                continue;
            }
            for (const Place& p : at)
                put(double(x) - double(dx) + p.dxOffset, double(y) + p.dySign * double(dy) + p.dyOffset, colour);
        }
    };
    for (int y = mid + 10; y >= r.top + 1; --y)
        row(y, places(r, true));
    dy = 0;
    if (!r.rulerBars)
        dx = 0;
    for (int y = mid - 10; y <= r.bottom - 1; ++y)
        row(y, places(r, false));
    return out;
}

// A drawing of random blocks: a few outline colours, fills, white gaps, the
// zone mark and colours a single step from white, with a random alpha byte
// that every reader must ignore.
QImage drawing(std::mt19937& random, int w, int h)
{
    const QRgb inks[] = {qRgb(0, 0, 0),       qRgb(200, 30, 30),  qRgb(30, 30, 200), toQRgb(ZoneMarkColour),
                         qRgb(120, 200, 90),  WhitePixel,         qRgb(255, 255, 254), qRgb(254, 255, 255),
                         qRgb(255, 254, 255)};
    QImage page(w, h, QImage::Format_RGB32);
    page.fill(WhitePixel);
    for (int block = 0; block < 12; ++block) {
        const int x0 = int(random() % unsigned(w)), y0 = int(random() % unsigned(h));
        const int x1 = std::min(w, x0 + 1 + int(random() % unsigned(w))), y1 = std::min(h, y0 + 1 + int(random() % 40));
        const QRgb ink = inks[random() % std::size(inks)];
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                reinterpret_cast<QRgb*>(page.scanLine(y))[x] =
                    (ink & 0x00FFFFFFu) | (random() % 3 == 0 ? 0u : 0xFF000000u);
    }
    // Single pixels of graded colours, so that later scans meet colours
    // outside the table.
    for (int n = 0; n < w * h / 50; ++n)
        page.setPixel(int(random() % unsigned(w)), int(random() % unsigned(h)), qRgb(int(random() % 256), 90, 40));
    return page;
}

} // namespace reliefmodel

TEST(ReliefModel, TheScanFindsTheModelsBoundsColoursAndCount)
{
    std::mt19937 random(21);
    const std::int32_t startCounts[] = {0, 3, 11, 20, 25, ReliefSampleLimit - 40, ReliefSampleLimit + 1};
    for (int round = 0; round < 60; ++round) {
        const int w = 8 + int(random() % 200), h = 8 + int(random() % 120);
        QImage page = reliefmodel::drawing(random, w, h);
        // Rows with one outline pixel, near the right side: the right scan
        // meets it first, the left scan last.
        for (int n = 0; n < 4; ++n) {
            const int y = int(random() % unsigned(h));
            std::fill_n(reinterpret_cast<QRgb*>(page.scanLine(y)), w, WhitePixel);
            page.setPixel(std::max(0, w - 1 - int(random() % 8)), y, qRgb(0, 0, 0));
        }
        ReliefScan band;
        band.top = int(random() % unsigned(h + 10)) - 8;
        band.bottom = band.top + int(random() % unsigned(h));
        band.drawingWidth = random() % 4 == 0 ? w + 30 : w - int(random() % 6);
        band.leftScanWidth = random() % 2 ? band.drawingWidth : band.drawingWidth / 2;

        reliefmodel::ScanResult start;
        start.left.assign(random() % 3 == 0 ? std::size_t(h / 2) : std::size_t(h + 20), -7);
        start.right.assign(random() % 3 == 0 ? std::size_t(h / 3) : std::size_t(h + 20), -9);
        start.colours.assign(ReliefColourTableSize, 0);
        for (int k = 1; k <= 10; ++k)
            if (random() % 3 == 0)
                start.colours[std::size_t(k)] = fromQRgb(qRgb(200, 30, 30));
        start.samples = startCounts[random() % std::size(startCounts)];

        const reliefmodel::ScanResult expected = reliefmodel::scan(page, band, start);
        reliefmodel::ScanResult found = start;
        TColor colours[ReliefColourTableSize];
        std::copy(start.colours.begin(), start.colours.end(), colours);
        found.complete = scanReliefOutline(page, band, colours, found.samples,
                                           {found.left.data(), int(found.left.size())},
                                           {found.right.data(), int(found.right.size())}, [&] { ++found.rows; });
        found.colours.assign(colours, colours + ReliefColourTableSize);
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

TEST(ReliefModel, EveryRenderingWritesTheModelsPixels)
{
    // Random bounds (odd and even widths, rows without width, bounds off
    // the page), bands reaching off the page, every pass with and without
    // bars, large steps whose accumulators carry far across rows.
    std::mt19937 random(6106);
    for (int round = 0; round < 250; ++round) {
        // A few wide pages: long rows carry the accumulators through many
        // powers of two.
        const bool wide = round % 25 == 0;
        const int w = wide ? 2000 + int(random() % 600) : 20 + int(random() % 300);
        const int h = wide ? 60 + int(random() % 40) : 20 + int(random() % 160);
        const QImage page = reliefmodel::drawing(random, w, h);
        std::vector<std::int32_t> left(std::size_t(h + int(random() % 40)) - 10),
            right(random() % 4 == 0 ? std::size_t(h / 2) : left.size());
        // Some pages with bounds at the sides, whose places fall just off.
        const bool sides = round % 4 == 1;
        for (std::size_t y = 0; y < left.size(); ++y) {
            left[y] = sides ? int(random() % 3) : int(random() % unsigned(w + 20)) - 10;
            if (y < right.size())
                right[y] = sides ? w - int(random() % 3)
                                 : random() % 5 == 0 ? left[y] - 3 : left[y] + int(random() % unsigned(w));
        }
        // Some pages whose rows come in runs of one width, as a garment's
        // do, some moved a column or two from the row before: the rows
        // of a run step through the same accumulators.
        if (round % 4 == 2) {
            for (std::size_t y = 0; y < right.size();) {
                const int width = int(random() % unsigned(w));
                int from = int(random() % unsigned(w + 20)) - 10;
                for (const std::size_t end = std::min(right.size(), y + 1 + random() % 40); y < end; ++y) {
                    if (random() % 4 == 0)
                        from += int(random() % 5) - 2;
                    left[y] = from;
                    right[y] = from + width;
                }
            }
        }
        ReliefRender render;
        render.pass = ReliefPass(random() % 3);
        render.rulerBars = random() % 3 == 0;
        render.erase = random() % 2;
        render.zoneMarkBrush = random() % 6 == 0;
        render.top = int(random() % unsigned(h)) - 15;
        render.bottom = render.top + int(random() % unsigned(h + 30));
        render.left = int(random() % unsigned(w)) - 5;
        render.right = render.left + int(random() % unsigned(w));
        render.upDown = int(random() % 17) - 6;
        render.leftward = int(random() % 10);

        int expectedRows = 0, rows = 0;
        const QImage expected = reliefmodel::render(page, left, right, render, expectedRows);
        QImage out;
        renderRelief(page, out, {left.data(), int(left.size())}, {right.data(), int(right.size())}, render,
                     [&] { ++rows; });
        ASSERT_EQ(rows, expectedRows) << "round " << round;
        ASSERT_EQ(out.size(), expected.size()) << "round " << round;
        for (int y = 0; y < h; ++y)
            ASSERT_EQ(std::memcmp(out.constScanLine(y), expected.constScanLine(y), std::size_t(w) * 4), 0)
                << "round " << round << ", row " << y;
    }
}
