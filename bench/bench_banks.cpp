// The banks at start-up and the zone transfer, each beside its floor in the
// same run:
//  - a data root with 600 fabrics, 500 accessories (Boutons, English
//    interface) and 500 shape objects: the three listers, and the whole
//    start-up filling of the banks (boxes answered by a responder), beside a
//    plain sorted listing of the same three folders. Targets: listers
//    within 2 times the plain listing, the filling within 10 times.
//  - the transfer into marked zones over an A4 page at 300 dpi (2480 x 3508)
//    whose upper half is marked, beside a plain copy of the page. Target:
//    within 3 times the copy.
#include "banks/bank_scan.h"
#include "banks/canvas_transfer.h"
#include "bench/bench_home.h"
#include "bench/bench_main.h"
#include "platform/message_box.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using translations::Language;

namespace {

constexpr int kFabrics = 600;
constexpr int kAccessories = 500;
constexpr int kShapes = 500;

// Why the banks as listed last do not hold the counts given (empty when
// they do).
QString bankCountsFault(int fabrics, int accessories, int shapes)
{
    if (Banks.FabricCount != fabrics || Banks.AccessoryCount != accessories || Banks.JpegCount != shapes)
        return QStringLiteral("listed %1 fabrics, %2 accessories and %3 shapes, not %4, %5 and %6")
            .arg(Banks.FabricCount)
            .arg(Banks.AccessoryCount)
            .arg(Banks.JpegCount)
            .arg(fabrics)
            .arg(accessories)
            .arg(shapes);
    return {};
}

// One prepared data root and a started window over it, for every banks
// benchmark of the run.
struct BankRoot {
    BenchHome home;
    QString root;
    std::unique_ptr<TForm1> form;
    platform::MessageBoxResponder previous;

    BankRoot()
    {
        root = home.path() + QStringLiteral("/Documents/Couturaline");
        QDir().mkpath(root + QStringLiteral("/Images/%1/Printemps").arg(QDate::currentDate().year()));
        QImage tiny(8, 8, QImage::Format_RGB32);
        tiny.fill(0x336699);
        const auto fill = [&](const QString& folder, int n, const char* pattern) {
            QDir().mkpath(root + u'/' + folder);
            for (int k = 0; k < n; ++k)
                tiny.save(root + u'/' + folder + u'/' + QString::asprintf(pattern, k));
        };
        fill(QStringLiteral("Tissu"), kFabrics, "tissu%04d.bmp");
        fill(QStringLiteral("accessoires/Boutons"), kAccessories, "bouton%04d_0.bmp");
        fill(QStringLiteral("Formes"), kShapes, "objet%04d.jpg");
        previous = platform::setMessageBoxResponder([](const platform::MessageBoxRequest&) { return IDOK; });
        form.reset(TForm1::StartUp());
        setInterfaceLanguage(Language::English);
        form->AccessoryCategory = 0;
    }
    ~BankRoot()
    {
        form.reset();
        platform::setMessageBoxResponder(previous);
    }
};

// Made by the first benchmark that needs it, ended before the application.
std::unique_ptr<BankRoot> sharedRoot;

BankRoot& bankRoot()
{
    if (!sharedRoot)
        sharedRoot = std::make_unique<BankRoot>();
    return *sharedRoot;
}

void BM_PlainListingOfTheThreeFolders(benchmark::State& state)
{
    const QString root = bankRoot().root;
    int names = 0;
    for (auto _ : state) {
        names = 0;
        for (const char* folder : {"Tissu", "accessoires/Boutons", "Formes"})
            names += int(QDir(root + u'/' + QLatin1String(folder)).entryList(QDir::Files, QDir::Name).size());
        benchmark::DoNotOptimize(names);
    }
    if (names != kFabrics + kAccessories + kShapes)
        state.SkipWithError("the listing did not find every prepared picture");
}
BENCHMARK(BM_PlainListingOfTheThreeFolders)->Unit(benchmark::kMillisecond);

void BM_ListersOfTheThreeBanks(benchmark::State& state)
{
    const QString root = bankRoot().root;
    for (auto _ : state) {
        Banks.ScratchCount = 0;
        ListFabricBank();
        Banks.ListedCount = 0;
        ListAccessoryBank(Language::English, 0);
        Banks.ListedCount = 0;
        ListFolderJpegs(root + QStringLiteral("/Formes"));
        benchmark::DoNotOptimize(Banks.FabricCount + Banks.AccessoryCount + Banks.JpegCount);
    }
    refuse(state, bankCountsFault(kFabrics, kAccessories, kShapes));
    state.counters["fabrics"] = Banks.FabricCount;
    state.counters["accessories"] = Banks.AccessoryCount;
    state.counters["shapes"] = Banks.JpegCount;
}
BENCHMARK(BM_ListersOfTheThreeBanks)->Unit(benchmark::kMillisecond);

void BM_WholeStartUpFillingOfTheBanks(benchmark::State& state)
{
    BankRoot& root = bankRoot();
    TForm1* form = root.form.get();
    for (auto _ : state)
        form->FillBanksAtStartUp();
    // The filling cuts the fabrics (over 500) and the shapes (over 498) to
    // the 499 their panes show, each with its box.
    if (!refuse(state, bankCountsFault(499, kAccessories, 499)) && root.home.dialogsCancelled() > 0)
        state.SkipWithError("a file dialog was opened");
}
BENCHMARK(BM_WholeStartUpFillingOfTheBanks)->Unit(benchmark::kMillisecond);

// The A4 page at 300 dpi, its upper half marked, and a picture to transfer.
struct TransferPages {
    QImage page{2480, 3508, QImage::Format_RGB32};
    QImage overlay{2480, 3508, QImage::Format_RGB32};
    TransferPages()
    {
        page.fill(Qt::white);
        for (int y = 0; y < page.height() / 2; ++y) {
            auto* row = reinterpret_cast<QRgb*>(page.scanLine(y));
            for (int x = 0; x < page.width(); ++x)
                row[x] = (x / 64) % 8 == 7 ? 0xFF000000 : (0xFF000000 | ZoneMarkerColour);
        }
        for (int y = 0; y < overlay.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(overlay.scanLine(y));
            for (int x = 0; x < overlay.width(); ++x)
                row[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
        }
    }
    // Whether `work` took the overlay inside a marked zone of the upper half
    // and kept the white lower half.
    bool transferred(const QImage& work) const
    {
        const QPoint marked(10, 10), white(10, page.height() - 10);
        return work.pixel(marked) == overlay.pixel(marked) && work.pixel(white) == page.pixel(white);
    }
};

void BM_PlainCopyOfThePage(benchmark::State& state)
{
    TransferPages pages;
    for (auto _ : state) {
        state.PauseTiming();
        QImage work = pages.page.copy();
        state.ResumeTiming();
        for (int y = 0; y < work.height(); ++y)
            std::memcpy(work.scanLine(y), pages.overlay.constScanLine(y), size_t(work.bytesPerLine()));
        benchmark::DoNotOptimize(work.constBits());
    }
}
BENCHMARK(BM_PlainCopyOfThePage)->Unit(benchmark::kMillisecond);

void BM_TransferIntoMarkedZonesWithRecouvrement(benchmark::State& state)
{
    TransferPages pages;
    bool transferred = false;
    for (auto _ : state) {
        state.PauseTiming();
        QImage work = pages.page.copy();
        state.ResumeTiming();
        TransferIntoMarkedZones(work, pages.overlay, true);
        benchmark::DoNotOptimize(work.constBits());
        state.PauseTiming();
        transferred = pages.transferred(work);
        state.ResumeTiming();
    }
    if (!transferred)
        state.SkipWithError("the transfer did not fill the marked zones alone");
}
BENCHMARK(BM_TransferIntoMarkedZonesWithRecouvrement)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] { sharedRoot.reset(); });
}
