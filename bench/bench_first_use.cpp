// What a designer feels the first time an action runs, and every time
// after: each case runs in a process of its own, started afresh (the
// benchmark starts itself again with `--case <name>`), so that its first use
// finds the program as a new session does. Every figure stands beside a copy
// of the same pixels into a page that exists, timed in the same process,
// round after round; each line gives the first use and the median of the
// later ones, and their ratios to that copy, with the machine's load when
// the case began. Beside them: the page buffers each use asked of the
// system and the fresh memory they hold (the first use's, and the most a
// later one asked), and, measured once at the end of the case, the same
// copy into a buffer the pixel pool has just asked of the system.
//
// The cases, on the default page (827 x 1170) and on A4 and A3 pages
// at 300 dpi made as a user makes them ("Nouveau projet", a garment, the
// format, 300 DPI, "Créer"):
// - pen_down: strokes of the pencil at zoom 1 and at the page's highest
//   zoom, from the press to the end of the drawing's paint after the first
//   segment: the first ten strokes, each of which keeps a page more in the
//   page history's ring of ten, and (_ring_full) the strokes after them;
// - zoom: every step of the zoom buttons up to the page's highest level and
//   down again, each to the end of the drawing's paint, beside a copy of the
//   page at the step's zoom; also with twenty memos open;
// - view45: the 45 degree view of a drawn page, to the end of the paint;
// - pattern_fill: a fill with a fabric pattern of the whole white page, to
//   the end of the paint;
// - first_touch: what memory never touched costs on the machine, whatever
//   the program does: in a process that has made no window, the page at
//   each zoom level copied into a buffer the pool asks of the system (the
//   first use), then into that buffer again (the later ones). No use that
//   needs memory the program never had can beat its first figure.
//
// Run on the platform QT_QPA_PLATFORM names, else offscreen on a screen
// of 1600 x 1000; under Xvfb (QT_QPA_PLATFORM=xcb) the window takes the
// screen's size when it is smaller. Options: --runs N (processes a
// case, 3), --filter TEXT (the cases whose name holds it).
#include "bench/bench_events.h"
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "bench/bench_paint_clock.h"
#include "bench/bench_pictures.h"

#include "canvas/canvas_state.h"
#include "canvas/freehand.h"
#include "canvas/tool_codes.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/TForm1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr QSize DefaultPage(827, 1170);
constexpr int PageHistorySlots = 10;
constexpr int PenDownStrokes = PageHistorySlots + 6;
constexpr int StrokeSegments = 40;
constexpr int ZoomRounds = 5;
constexpr int ViewRounds = 4;
constexpr int FillRounds = 6;
constexpr int MemosOpen = 20;
constexpr int DefaultRuns = 3;

enum class Page { Default, A4, A3 };

// The page's size as a user makes it.
QSize userPageSize(Page page)
{
    return page == Page::A3 ? QSize(3496, 4946) : page == Page::A4 ? QSize(2480, 3508) : DefaultPage;
}

const char* pageName(Page page)
{
    switch (page) {
    case Page::A4: return "a4";
    case Page::A3: return "a3";
    default: return "default";
    }
}

// The machine's load over the last minute, as `uptime` gives it.
double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readLine().split(' ').value(0).toDouble();
}

// The page buffers the pixel pool has asked of the system so far.
qint64 freshBuffers()
{
    return platform::pixelPoolStats().freshBuffers;
}

// The bytes of fresh memory the pixel pool has asked of the system so far.
qint64 freshBytes()
{
    return platform::pixelPoolStats().freshBytes;
}

int fault(const QString& why)
{
    std::printf("fault %s\n", qPrintable(why));
    std::fflush(stdout);
    return 1;
}

// The pixels of row `y` of `page` that are not white.
int markedPixelsInRow(const QImage& page, int y)
{
    int marked = 0;
    for (int x = 0; x < page.width(); ++x)
        marked += page.pixel(x, y) != qRgb(255, 255, 255);
    return marked;
}

// A copy of a picture of `size` into a page that exists: both written once
// before, so that the copy touches no fresh memory, and both outside the
// pixel pool, so that the yardstick takes none of the buffers the program
// would reuse.
class CopyFloor {
public:
    explicit CopyFloor(QSize size)
        : from_(benchGarmentDrawing(size.width(), size.height(), -1, false)), to_(size, QImage::Format_RGB32)
    {
        to_.fill(0);
    }
    // One copy, timed; the times are kept.
    void run()
    {
        Clock clock;
        clock.start();
        std::memcpy(to_.bits(), from_.constBits(), size_t(from_.sizeInBytes()));
        times_.push_back(clock.wallMs());
    }
    double medianMs() const { return median(times_); }
    // The same copy into a buffer the pixel pool asks of the system (its
    // kept buffers given back first), timed; negative when the pool made
    // none. Run last: it changes what the pool keeps.
    double freshCopyMs() const
    {
        platform::trimPixelPool();
        const qint64 before = freshBuffers();
        Clock clock;
        clock.start();
        QImage fresh = platform::newPicture(from_.width(), from_.height());
        if (fresh.isNull() || fresh.bytesPerLine() != from_.bytesPerLine())
            return -1;
        std::memcpy(fresh.bits(), from_.constBits(), size_t(from_.sizeInBytes()));
        const double ms = clock.wallMs();
        return freshBuffers() == before + 1 ? ms : -1;
    }

private:
    QImage from_;
    QImage to_;
    std::vector<double> times_;
};

// The times of one action and the page buffers each use asked of the
// system: the first use and the later ones.
struct Uses {
    std::vector<double> times;
    std::vector<qint64> buffers;
    std::vector<qint64> bytes;   // of fresh memory
    qint64 buffersBefore = 0;
    qint64 bytesBefore = 0;
    void start()
    {
        buffersBefore = freshBuffers();
        bytesBefore = freshBytes();
    }
    void done(double ms)
    {
        times.push_back(ms);
        buffers.push_back(freshBuffers() - buffersBefore);
        bytes.push_back(freshBytes() - bytesBefore);
    }
    double first() const { return times.empty() ? 0 : times.front(); }
    double laterMedian() const
    {
        return times.size() < 2 ? first() : median(std::vector<double>(times.begin() + 1, times.end()));
    }
    qint64 laterBuffersMost() const
    {
        return buffers.size() < 2 ? 0 : *std::max_element(buffers.begin() + 1, buffers.end());
    }
    qint64 laterBytesMost() const { return bytes.size() < 2 ? 0 : *std::max_element(bytes.begin() + 1, bytes.end()); }
    // The uses from `begin` up to `end`.
    Uses slice(size_t begin, size_t end) const
    {
        Uses part;
        for (size_t k = begin; k < end && k < times.size(); ++k) {
            part.times.push_back(times[k]);
            part.buffers.push_back(buffers[k]);
            part.bytes.push_back(bytes[k]);
        }
        return part;
    }
};

// What a case prints for its parent: one line a figure,
// "figure <name> <first ms> <median ms> <copy ms> <fresh copy ms> <first
// buffers> <later buffers at most> <first fresh bytes> <later fresh bytes at
// most>", a "note" or a "fault <why>".
void report(const std::string& name, const Uses& uses, double copyMs, double freshCopyMs)
{
    std::printf("figure %s %.3f %.3f %.3f %.3f %lld %lld %lld %lld\n", name.c_str(), uses.first(), uses.laterMedian(),
                copyMs, freshCopyMs, uses.buffers.empty() ? 0LL : (long long)uses.buffers.front(),
                (long long)uses.laterBuffersMost(), uses.bytes.empty() ? 0LL : (long long)uses.bytes.front(),
                (long long)uses.laterBytesMost());
    std::fflush(stdout);
}

// The main window of a fresh start with the page the case names, made as a
// user makes it.
struct CaseWindow {
    BenchMainWindow window;
    TForm1* form = window.form.get();

    explicit CaseWindow(Page page)
    {
        if (page != Page::Default) {
            form->sSpeedButton47->Click();
            form->RadioButton3->click();
            (page == Page::A3 ? form->RadioButton8 : form->RadioButton7)->click();
            form->ComboBox8->setCurrentIndex(0);
            form->SpeedButton23->Click();
        }
        QCoreApplication::processEvents();
    }
    QSize pageSize() const { return {Canvas.DrawingWidth, Canvas.DrawingHeight}; }
    QSize drawingSize() const { return form->Image1->Picture().image().size(); }
    QString pageFault(Page page) const
    {
        const QSize expected = userPageSize(page);
        if (drawingSize() != expected || pageSize() != expected)
            return QStringLiteral("the page is %1 x %2").arg(drawingSize().width()).arg(drawingSize().height());
        return {};
    }
    // Clicks a zoom button and waits for the drawing's paint; the time to
    // its end, or a negative time when it did not paint.
    double zoomStep(int delta, PaintClock& clock, Uses* uses = nullptr)
    {
        clock.start();
        if (uses)
            uses->start();
        (delta > 0 ? form->sSpeedButton126_zoomplus : form->sSpeedButton129zoommoins)->Click();
        QCoreApplication::processEvents();
        if (uses && clock.painted())
            uses->done(clock.wallMs());
        return clock.painted() ? clock.wallMs() : -1;
    }
    // The page drawn as a garment, as an opened drawing lies.
    void drawGarment(int variant = -1)
    {
        const TBitmap drawing(benchGarmentDrawing(pageSize().width(), pageSize().height(), variant));
        form->Image1->setPicture(drawing);
        form->FullSizeImage->setPicture(drawing);
        form->Image1->Refresh();
        QCoreApplication::processEvents();
    }
};

// ---------------------------------------------------------------------------
// The cases

int penDownCase(Page page, bool zoomed)
{
    CaseWindow w(page);
    if (const QString why = w.pageFault(page); !why.isEmpty())
        return fault(why);
    const int zoom = zoomed ? w.form->ZoomLevelLimit() : 1;
    PaintClock clock(w.form->Image1);
    for (int z = 1; z < zoom; ++z)
        w.zoomStep(+1, clock);
    if (Canvas.ZoomFactor != zoom || w.drawingSize() != w.pageSize() * zoom)
        return fault(QStringLiteral("zoom %1 not reached").arg(zoom));
    w.form->Diamtre2mm1Click();
    // The tool's button and panes are painted before the pen comes down, as
    // the designer's click on the tool finds them.
    QCoreApplication::processEvents();
    TImage* image = w.form->Image1;
    const QSize size = w.drawingSize();
    CopyFloor floor(size);
    Uses penDowns;
    int lastY = 0;
    for (int stroke = 0; stroke < PenDownStrokes; ++stroke) {
        floor.run();
        const int y = 20 + (stroke * 37) % std::max(1, size.height() - 240);
        lastY = y;
        clock.start();
        penDowns.start();
        send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(10, y));
        QCoreApplication::processEvents();
        send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(30, y + 200));
        QCoreApplication::processEvents();
        if (!clock.painted())
            return fault(QStringLiteral("the drawing was not painted after the pen-down"));
        penDowns.done(clock.wallMs());
        for (int k = 2; k <= StrokeSegments; ++k)
            send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
                 QPoint(10 + k * (size.width() - 20) / StrokeSegments, y + (k % 2 ? 200 : 0)));
        send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(size.width() - 10, y));
        QCoreApplication::processEvents();
    }
    // Each segment of the last stroke's zigzag crosses the row halfway down
    // it.
    if (markedPixelsInRow(image->Picture().image(), lastY + 100) < StrokeSegments / 2)
        return fault(QStringLiteral("the strokes left no mark"));
    const double freshCopy = floor.freshCopyMs();
    const std::string name = std::string("pen_down_") + pageName(page) + "_zoom" + std::to_string(zoom);
    report(name, penDowns.slice(0, PageHistorySlots), floor.medianMs(), freshCopy);
    report(name + "_ring_full", penDowns.slice(PageHistorySlots, penDowns.times.size()), floor.medianMs(), freshCopy);
    return 0;
}

int zoomCase(Page page, bool withMemos)
{
    CaseWindow w(page);
    if (const QString why = w.pageFault(page); !why.isEmpty())
        return fault(why);
    if (withMemos) {
        w.drawGarment();
        w.form->StoreBaseMemo();
        for (int k = 1; k <= MemosOpen; ++k) {
            w.form->Image10->setPicture(benchGarmentDrawing(w.pageSize().width(), w.pageSize().height(), k));
            w.form->SaveMemoImage();
        }
        if (w.form->CheckListBox6->count() - 1 != MemosOpen)
            return fault(QStringLiteral("%1 memos open").arg(w.form->CheckListBox6->count() - 1));
        QCoreApplication::processEvents();
    }
    const int limit = w.form->ZoomLevelLimit();
    if (limit < 2) {
        std::printf("note the %s page has no zoom level above 1\n", pageName(page));
        return 0;
    }
    struct Step {
        int from, to;
        Uses uses;
        std::unique_ptr<CopyFloor> floor;
    };
    std::vector<Step> steps;
    for (int z = 1; z < limit; ++z)
        steps.push_back({z, z + 1, {}, std::make_unique<CopyFloor>(w.pageSize() * (z + 1))});
    for (int z = limit; z > 1; --z)
        steps.push_back({z, z - 1, {}, std::make_unique<CopyFloor>(w.pageSize() * (z - 1))});
    PaintClock clock(w.form->Image1);
    for (int round = 0; round < ZoomRounds; ++round) {
        for (Step& step : steps) {
            step.floor->run();
            if (w.zoomStep(step.to > step.from ? +1 : -1, clock, &step.uses) < 0)
                return fault(QStringLiteral("the drawing was not painted after a zoom step"));
            if (Canvas.ZoomFactor != step.to || w.drawingSize() != w.pageSize() * step.to)
                return fault(QStringLiteral("a zoom step did not reach zoom %1").arg(step.to));
        }
    }
    // The copies into fresh memory, one a zoom level.
    std::map<int, double> freshCopies;
    for (const Step& step : steps)
        if (!freshCopies.count(step.to))
            freshCopies[step.to] = step.floor->freshCopyMs();
    for (const Step& step : steps)
        report(std::string("zoom_") + pageName(page) + (withMemos ? "_20_memos" : "") + "_" + std::to_string(step.from)
                   + "_to_" + std::to_string(step.to),
               step.uses, step.floor->medianMs(), freshCopies[step.to]);
    return 0;
}

int viewCase(Page page)
{
    CaseWindow w(page);
    if (const QString why = w.pageFault(page); !why.isEmpty())
        return fault(why);
    const QSize size = w.pageSize();
    const TBitmap drawing(benchGarmentDrawing(size.width(), size.height()));
    CopyFloor floor(size);
    PaintClock clock(w.form->Image1);
    Uses views;
    for (int round = 0; round < ViewRounds; ++round) {
        w.form->Image1->setPicture(drawing);
        QCoreApplication::processEvents();
        floor.run();
        clock.start();
        views.start();
        w.form->sSpeedButton10Click();
        QCoreApplication::processEvents();
        if (!clock.painted())
            return fault(QStringLiteral("the drawing was not painted after the view"));
        views.done(clock.wallMs());
        if (w.form->Image1->Picture().image().constBits() == drawing.image().constBits())
            return fault(QStringLiteral("the view did not replace the page"));
    }
    report(std::string("view45_") + pageName(page), views, floor.medianMs(), floor.freshCopyMs());
    return 0;
}

int patternFillCase(Page page)
{
    CaseWindow w(page);
    if (const QString why = w.pageFault(page); !why.isEmpty())
        return fault(why);
    const QSize size = w.pageSize();
    // Two fabrics of one colour each, so that every fill covers the page
    // the fill before left in the other colour, through the pattern's path.
    const TColor colours[2] = {RGB(0xC0, 0x20, 0x40), clWhite};
    std::shared_ptr<TBitmap> fabrics[2];
    for (int k = 0; k < 2; ++k) {
        fabrics[k] = std::make_shared<TBitmap>(8, 8);
        fabrics[k]->Canvas().Brush.SetColor(colours[k]);
        fabrics[k]->Canvas().FillRect(Rect(0, 0, 8, 8));
    }
    w.form->AccsbanquedesTissus1Click();
    QCoreApplication::processEvents();
    CopyFloor floor(size);
    PaintClock clock(w.form->Image1);
    Uses fills;
    TImage* image = w.form->Image1;
    const QPoint at(size.width() / 2, size.height() / 2);
    for (int round = 0; round < FillRounds; ++round) {
        w.form->FabricBrush.SetBitmap(fabrics[round % 2]);
        floor.run();
        clock.start();
        fills.start();
        send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        QCoreApplication::processEvents();
        if (!clock.painted())
            return fault(QStringLiteral("the drawing was not painted after the fill"));
        fills.done(clock.wallMs());
        send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
        QCoreApplication::processEvents();
        const QImage& filled = image->Picture().image();
        if (filled.pixel(0, 0) != toQRgb(colours[round % 2])
            || filled.pixel(size.width() - 1, size.height() - 1) != toQRgb(colours[round % 2]))
            return fault(QStringLiteral("the fill did not cover the page"));
    }
    report(std::string("pattern_fill_") + pageName(page), fills, floor.medianMs(), floor.freshCopyMs());
    return 0;
}

// What memory never touched costs on this machine, whatever the program
// does: in a process that has made no window, the page at a zoom level
// copied into a buffer the pixel pool asks of the system (the memory's
// first write), then again into that buffer round after round, beside the
// copy into a page that exists.
int firstTouchCase(Page page, int zoom)
{
    const QSize size = userPageSize(page) * zoom;
    CopyFloor floor(size);
    const QImage from = benchGarmentDrawing(size.width(), size.height(), -1, false);
    Uses writes;
    QImage into;
    for (int round = 0; round < ZoomRounds; ++round) {
        floor.run();
        writes.start();
        Clock clock;
        clock.start();
        if (into.isNull())
            into = platform::newPicture(size.width(), size.height());
        if (into.isNull() || into.bytesPerLine() != from.bytesPerLine())
            return fault(QStringLiteral("no buffer for the page"));
        std::memcpy(into.bits(), from.constBits(), size_t(from.sizeInBytes()));
        writes.done(clock.wallMs());
    }
    report(std::string("first_touch_") + pageName(page) + "_zoom" + std::to_string(zoom), writes, floor.medianMs(),
           writes.first());
    return 0;
}

const std::map<std::string, std::function<int()>>& cases()
{
    static const std::map<std::string, std::function<int()>> all = [] {
        std::map<std::string, std::function<int()>> made;
        for (Page page : {Page::Default, Page::A4, Page::A3}) {
            const std::string name = pageName(page);
            made["pen_down_" + name + "_zoom1"] = [page] { return penDownCase(page, false); };
            if (page != Page::A3)   // an A3 page at 300 dpi has no zoom level above 1
                made["pen_down_" + name + "_zoomed"] = [page] { return penDownCase(page, true); };
            made["zoom_" + name] = [page] { return zoomCase(page, false); };
            made["zoom_" + name + "_20_memos"] = [page] { return zoomCase(page, true); };
            made["view45_" + name] = [page] { return viewCase(page); };
            made["pattern_fill_" + name] = [page] { return patternFillCase(page); };
            const QSize size = userPageSize(page);
            for (int zoom = 1; zoom <= canvas::MaxZoomLevelFor(size.width(), size.height()); ++zoom)
                made["first_touch_" + name + "_zoom" + std::to_string(zoom)] = [page, zoom] {
                    return firstTouchCase(page, zoom);
                };
        }
        return made;
    }();
    return all;
}

// ---------------------------------------------------------------------------
// The parent: each case in fresh processes, the ranges over them

struct Range {
    double low = 0, high = 0;
    bool any = false;
    void add(double value)
    {
        low = any ? std::min(low, value) : value;
        high = any ? std::max(high, value) : value;
        any = true;
    }
    QString text(int decimals) const
    {
        return low == high ? QString::number(low, 'f', decimals)
                           : QStringLiteral("%1-%2").arg(low, 0, 'f', decimals).arg(high, 0, 'f', decimals);
    }
};

struct Figure {
    Range firstMs, firstRatio, medianMs, medianRatio, copyMs, freshCopyMs, firstBuffers, laterBuffers, firstMiB,
        laterMiB, load;
};

int runCases(const QString& self, int runs, const QString& filter)
{
    std::printf("platform: %s\n", qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"))));
    std::printf("%-34s %-26s %-26s %-10s %-13s %-9s %-10s %s\n", "case", "first ms (x copy)",
                "later median ms (x copy)", "copy ms", "fresh copy ms", "buffers", "fresh MiB", "load");
    for (const auto& [name, run] : cases()) {
        if (!filter.isEmpty() && !QString::fromStdString(name).contains(filter))
            continue;
        std::map<std::string, Figure> figures;
        std::vector<std::string> order;
        for (int k = 0; k < runs; ++k) {
            const double load = loadAverage();
            QProcess child;
            child.start(self, {QStringLiteral("--case"), QString::fromStdString(name)});
            child.waitForFinished(-1);
            const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
            for (const QByteArray& line : lines) {
                const QList<QByteArray> words = line.split(' ');
                if (words.value(0) == "fault" || (words.value(0) == "note" && k == 0)) {
                    std::printf("%-34s %s\n", name.c_str(), line.constData());
                    continue;
                }
                if (words.size() != 10 || words[0] != "figure")
                    continue;
                const std::string figureName = words[1].toStdString();
                if (!figures.count(figureName))
                    order.push_back(figureName);
                Figure& f = figures[figureName];
                const double first = words[2].toDouble(), later = words[3].toDouble(), copy = words[4].toDouble();
                f.firstMs.add(first);
                f.medianMs.add(later);
                f.copyMs.add(copy);
                f.firstRatio.add(copy > 0 ? first / copy : 0);
                f.medianRatio.add(copy > 0 ? later / copy : 0);
                f.freshCopyMs.add(words[5].toDouble());
                f.firstBuffers.add(words[6].toDouble());
                f.laterBuffers.add(words[7].toDouble());
                f.firstMiB.add(words[8].toDouble() / (1 << 20));
                f.laterMiB.add(words[9].toDouble() / (1 << 20));
                f.load.add(load);
            }
            if (child.exitStatus() != QProcess::NormalExit)
                std::printf("%-34s the case's process ended abnormally\n", name.c_str());
        }
        for (const std::string& figureName : order) {
            const Figure& f = figures[figureName];
            std::printf("%-34s %-26s %-26s %-10s %-13s %-9s %-10s %s\n", figureName.c_str(),
                        qPrintable(QStringLiteral("%1 (%2x)").arg(f.firstMs.text(1), f.firstRatio.text(1))),
                        qPrintable(QStringLiteral("%1 (%2x)").arg(f.medianMs.text(1), f.medianRatio.text(1))),
                        qPrintable(f.copyMs.text(1)), qPrintable(f.freshCopyMs.text(1)),
                        qPrintable(QStringLiteral("%1/%2").arg(f.firstBuffers.text(0), f.laterBuffers.text(0))),
                        qPrintable(QStringLiteral("%1/%2").arg(f.firstMiB.text(0), f.laterMiB.text(0))),
                        qPrintable(f.load.text(1)));
        }
        std::fflush(stdout);
    }
    return 0;
}

QString optionValue(int argc, char** argv, const char* option)
{
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], option) == 0)
            return QString::fromLocal8Bit(argv[k + 1]);
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    const QString caseName = optionValue(argc, argv, "--case");
    if (caseName.isEmpty()) {
        const QString self = QString::fromLocal8Bit(argv[0]);
        const int runs = std::max(1, optionValue(argc, argv, "--runs").toInt());
        const QString runsText = optionValue(argc, argv, "--runs");
        return runCases(self, runsText.isEmpty() ? DefaultRuns : runs, optionValue(argc, argv, "--filter"));
    }
    const auto found = cases().find(caseName.toStdString());
    if (found == cases().end())
        return fault(QStringLiteral("no case %1").arg(caseName));
    return runInBenchApplication(argc, argv, [&found](int&, char**) { return found->second(); });
}
