// The banks filled at start-up, and listed again after the examples
// cleaner: the listings, their caps, the list boxes and counters, and the
// first item each pane shows.
#include "banks/bank_pictures.h"
#include "banks/bank_rules.h"
#include "banks/bank_scan.h"
#include "banks/starter_pictures.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

QStringList withoutExtensions(const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        shown << name.left(std::max<qsizetype>(0, name.size() - 4));
    return shown;
}

} // namespace

void TForm1::FillBanksAtStartUp()
{
    if (Shell.DataRootCreated == 1)
        WriteStarterPictures(DataRootFolder());

    // Fabrics.
    Banks.ScratchCount = 0;
    ListFabricBank();
    ApplyBankCap(BankCap::Fabrics, Banks.FabricCount);
    SelectFirstFabric();

    // Themes: the bitmaps of the data root.
    Banks.ListedCount = 0;
    ::ListFolderBitmaps(DataRootFolder());
    ApplyBankCap(BankCap::Themes, Banks.BmpFileCount);
    ListBox4->clear();
    if (Banks.ListedCount > 0)
        ListBox4->addItems(Banks.BmpFileNames.texts(Banks.BmpFileCount));

    // Accessories.
    Banks.ListedCount = 0;
    ListAccessoryBank(Shell.LanguageId, AccessoryCategory);
    ApplyBankCap(BankCap::Accessories, Banks.AccessoryCount);
    Label16->setText(QString::number(Banks.AccessoryCount));
    ListBox2->clear();
    if (Banks.ListedCount > 0)
        ListBox2->addItems(Banks.AccessoryNames.texts(Banks.AccessoryCount));
    if (Banks.AccessoryCount > 0) {
        Banks.SelectedItemFile = Banks.AccessoryNames.text(0);
        Label46->setText(banks::withoutExtension(Banks.SelectedItemFile));
        SeedFirstAccessorySlot(SlotSeed::StartUp);
        ListBox2->clear();
        ListBox2->setCurrentRow(-1);
        ListBox5->setCurrentRow(-1);
    }
    EnterDataRoot();

    // Shape objects.
    Banks.ListedCount = 0;
    ::ListFolderJpegs(BankPath(QStringLiteral("Formes")));
    ApplyBankCap(BankCap::Shapes, Banks.JpegCount);
    ListBox7->clear();
    if (Banks.JpegCount > 0) {
        ListBox7->addItems(Banks.JpegNames.texts(Banks.JpegCount));
        Label94->setText(QStringLiteral("[%1]").arg(Banks.JpegCount));
        RecreateWorkImage(TransferSourceImage, 150, 110);
        Banks.SelectedItemFile = DataRootFolder() + QStringLiteral("/Formes/") + Banks.JpegNames.text(0);
        const QImage picture = banks::readPicture(BankPath(QStringLiteral("Formes/") + Banks.JpegNames.text(0)));
        if (!picture.isNull()) {
            Image111254->setPicture(picture);
            Image111254->Refresh();
            TransferSourceImage->setPicture(picture);
        }
        ListBox7->setCurrentRow(0);
    }

    // Scrapbook pictures.
    Banks.ListedCount = 0;
    ListScrapbookBank(BankPath(QStringLiteral("scrapbooking")));
    ApplyBankCap(BankCap::Scrapbooks, Banks.ScrapbookCount);
    ListBox70->clear();
    if (Banks.ScrapbookCount > 0) {
        ListBox70->addItems(Banks.ScrapbookNames.texts(Banks.ScrapbookCount));
        Label173->setText(QStringLiteral("[%1]").arg(Banks.ScrapbookCount));
        RecreateWorkImage(TransferSourceImage, Canvas.DrawingWidth, Canvas.DrawingHeight);
        Banks.SelectedItemFile = DataRootFolder() + QStringLiteral("/scrapbooking/") + Banks.ScrapbookNames.text(0);
        const QImage picture =
            banks::readPicture(BankPath(QStringLiteral("scrapbooking/") + Banks.ScrapbookNames.text(0)));
        if (!picture.isNull()) {
            Image_ceapbooking->setPicture(picture);
            Image_ceapbooking->Refresh();
            TransferSourceImage->setPicture(picture);
        }
        ListBox70->setCurrentRow(0);
    }
    EnterDataRoot();

    // Mannequins.
    ListMannequinBank();
    ShowMannequinBankCounts();
}

void TForm1::ShowMannequinBankCounts()
{
    Label22->setText(QString::number(Banks.MannequinCount));
    if (ComboBox3->count() > 0)
        ComboBox3->setCurrentIndex(0);
    Label19->setText(QString::number(Banks.FolderFileCount));
    for (int32_t& count : Banks.MannequinKindCounts)
        count = 0;
    CountMannequinsByCategory();
}

void TForm1::ListCollectionDrawingsIntoComboBox2()
{
    QString folder = BankPath(QStringLiteral("Images"));
    if (!Shell.WorkYear.isEmpty())
        folder = platform::findCaseInsensitive(folder + u'/' + Shell.WorkYear);
    if (ComboBox5->currentIndex() > 0)
        folder = platform::findCaseInsensitive(folder + u'/' + ComboBox5->currentText());
    platform::setCurrentFolder(folder);
    ListCollectionDrawings(folder);
    Label68->setText(QString::number(Banks.DrawingCount));
    if (Banks.DrawingCount > 0) {
        ComboBox2->clear();
        ComboBox2->addItems(withoutExtensions(Banks.DrawingNames.texts(Banks.DrawingCount)));
        ComboBox2->setCurrentIndex(0);
    }
}

void TForm1::ListFolderJpegs()
{
    Banks.ListedCount = 0;
    ::ListFolderJpegs(platform::currentFolder());
}

void TForm1::FillCanvasBankAtStartUp()
{
    Banks.ListedCount = 0;
    ListCanvasBank(BankPath(QStringLiteral("Canvas")));
    ApplyBankCap(BankCap::Canvases, Banks.CanvasCount);
    SelectFirstCanvas(true);
}

void TForm1::Nettoyer1Click()
{
    OpenExamplesCleaner();
    ReloadProjectBrowser();

    Banks.ScratchCount = 0;
    ListFabricBank();
    ApplyBankCap(BankCap::Fabrics, Banks.FabricCount);
    SelectFirstFabric();

    Banks.ListedCount = 0;
    ListCanvasBank(BankPath(QStringLiteral("Canvas")));
    SelectFirstCanvas(false);

    Banks.ListedCount = 0;
    ListAccessoryBank(Shell.LanguageId, AccessoryCategory);
    ApplyBankCap(BankCap::Accessories, Banks.AccessoryCount);
    Label16->setText(QString::number(Banks.AccessoryCount));
    ListBox2->clear();
    banks::fillWhite(Image4->Picture(), 120, 120);
    ListBox2->addItems(Banks.AccessoryNames.texts(Banks.AccessoryCount));
    if (Banks.AccessoryCount > 0) {
        SetAccessoryFolderForType();
        Banks.SelectedItemFile = Banks.AccessoryNames.text(0);
        Label46->setText(banks::withoutExtension(Banks.SelectedItemFile));
        SeedFirstAccessorySlot(SlotSeed::Filter);
        PreviewAccessory(Banks.SelectedItemFile);
        ListBox2->setCurrentRow(0);
    }
    EnterDataRoot();

    ListMannequinBank();
    CountFolderFiles(DataRootFolder());
    ShowMannequinBankCounts();
}

void TForm1::ConnectBanks()
{
    // Presses and releases on the previews, and releases on the transfer
    // track bars, carry arguments or have no signal in the control table.
    connect(Image3, &TImage::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        Image3MouseDown(b, s, x, y);
    });
    connect(Image3, &TImage::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        Image3MouseUp(b, s, x, y);
    });
    connect(Image110, &TImage::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        Image110MouseDown(b, s, x, y);
    });
    connect(Image110, &TImage::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        Image110MouseUp(b, s, x, y);
    });
    for (TTrackBar* bar : {sTrackBar2, sTrackBar3, sTrackBar4})
        connect(bar, &QSlider::sliderReleased, this, &TForm1::TransferTrackBarMouseUp);
    ConnectPictureBanks();

    // The ranges of the bank controls, which the form leaves at their
    // defaults: the fabric and canvas numbers, and the transfer offsets
    // (horizontal, then the two vertical bars).
    const QSignalBlocker blockFabrics(UpDown1), blockCanvases(UpDown30);
    UpDown1->setMin(0);
    UpDown1->setMax(500);
    UpDown30->setMin(0);
    UpDown30->setMax(200);
    for (TTrackBar* bar : {sTrackBar2, sTrackBar3, sTrackBar4}) {
        const QSignalBlocker block(bar);
        bar->setMin(-800);
        bar->setMax(800);
        bar->setOrientation(bar == sTrackBar2 ? Qt::Horizontal : Qt::Vertical);
    }
}
