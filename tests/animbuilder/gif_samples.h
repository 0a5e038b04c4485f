#pragma once
// Sample pictures shared by the GIF tests and the GIF benchmark.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/neurquant.h"
#include "animbuilder/gif/neurquant_network.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace gifsamples {

// A garment drawing on a shaded page; the skirt swings and its print shifts
// from frame to frame. The drawing is made for 827 x 1170 and scaled to size.
inline QImage drawFrame(int i, QSize size = QSize(827, 1170))
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.scale(size.width() / 827.0, size.height() / 1170.0);
    QLinearGradient page(0, 0, 0, 1170);
    page.setColorAt(0, QColor(250, 246, 236));
    page.setColorAt(1, QColor(214, 222, 238));
    p.fillRect(QRect(0, 0, 827, 1170), page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 40, 30), 3));
    p.setBrush(QColor(236, 200, 170));
    p.drawEllipse(QPointF(413, 160), 60, 75);
    QLinearGradient cloth(200, 300, 630, 1000);
    cloth.setColorAt(0, QColor::fromHsv((i * 6) % 360, 180, 230));
    cloth.setColorAt(1, QColor::fromHsv((i * 6 + 120) % 360, 200, 140));
    p.setBrush(cloth);
    const double swing = 60 * std::sin(i * 0.21);
    p.drawPolygon(QPolygonF({QPointF(330, 260), QPointF(496, 260), QPointF(560 + swing, 980),
                             QPointF(266 + swing, 980)}));
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 12; ++k) {
        p.setBrush(QColor::fromHsv((k * 30 + i * 4) % 360, 160, 250));
        p.drawEllipse(QPointF(330 + (k % 4) * 55 + swing * k / 12.0, 420 + (k / 4) * 170), 18, 18);
    }
    return img;
}

// Frames of drawFrame with the given delay, as Flipreel saves them.
inline std::vector<GifFrame> pageFrames(int count, QSize size = QSize(827, 1170), int delay = 10)
{
    std::vector<GifFrame> frames(size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        frames[size_t(i)].picture = GifPicture::fromImage(drawFrame(i, size));
        frames[size_t(i)].params.GifDelayTime = delay;
    }
    return frames;
}

// The sum of f(difference) over every channel of every pixel of two 24-bit
// pictures of the same size.
template <typename F>
double sumOverChannels(const GifPicture& a, const GifPicture& b, F f)
{
    double total = 0;
    for (int y = 0; y < a.height; ++y) {
        const uint8_t* p = a.scanLine(y);
        const uint8_t* q = b.scanLine(y);
        for (int x = 0; x < a.width * 3; ++x)
            total += f(double(p[x]) - double(q[x]));
    }
    return total;
}

// Mean colour error (sum of the three channel differences) of mapping every
// pixel through the quantizer.
inline double meanMappingError(const GifPicture& pic, int n, const GifQuantizerOptions& options = {})
{
    std::vector<GifColor> palette;
    TIEQuantizer q(pic, n, palette, options);
    double total = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const GifColor c = pic.pixel(x, y);
            const GifColor m = palette[size_t(q.ColorIndex(c))];
            total += std::abs(c.r - m.r) + std::abs(c.g - m.g) + std::abs(c.b - m.b);
        }
    return total / (double(pic.width) * pic.height);
}

// The NeuQuant contest as a plain loop over the neurons, one at a time: the
// reference of the vector contest of the learning network.
struct PlainContest {
    std::vector<int> b, g, r, freq, bias;

    // The real neurons of a learning network.
    explicit PlainContest(const neuquant::LearningNetwork& net)
        : b(net.b.begin(), net.b.begin() + net.n), g(net.g.begin(), net.g.begin() + net.n),
          r(net.r.begin(), net.r.begin() + net.n), freq(net.freq.begin(), net.freq.begin() + net.n),
          bias(net.bias.begin(), net.bias.begin() + net.n)
    {
    }

    // The contest for one sample: see neuquant::contest.
    int contest(int cb, int cg, int cr, bool unsignedShift)
    {
        int bestd = std::numeric_limits<int>::max(), bestbiasd = bestd, bestpos = 0, bestbiaspos = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const int dist = std::abs(b[i] - cb) + std::abs(g[i] - cg) + std::abs(r[i] - cr);
            if (dist < bestd) {
                bestd = dist;
                bestpos = int(i);
            }
            const int shifted = unsignedShift ? int(uint32_t(bias[i]) >> 12) : bias[i] >> 12;
            if (dist - shifted < bestbiasd) {
                bestbiasd = dist - shifted;
                bestbiaspos = int(i);
            }
            const int betafreq = freq[i] >> 10;
            freq[i] -= betafreq;
            bias[i] += betafreq << 10;
        }
        freq[size_t(bestpos)] += 64;
        bias[size_t(bestpos)] -= 65536;
        return bestbiaspos;
    }
};

} // namespace gifsamples
