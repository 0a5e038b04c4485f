// The banks filled at start-up, and listed again after the examples
// cleaner: the listings, their caps, the list boxes and counters, and the
// first item each pane shows.
#include "banks/bank_pictures.h"
#include "banks/bank_rules.h"
#include "banks/bank_scan.h"
#include "banks/starter_pictures.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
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

// The first `count` names of a listing that listed any.
QStringList listedTexts(const NameTable& names, int32_t count)
{
    return Banks.ListedCount > 0 ? names.texts(count) : QStringList();
}

// A picture bank's list with its names, its count in brackets and its first
// picture in the preview, the first name selected; an empty bank leaves the
// list empty and the rest as it stands.
void showFirstItem(QListWidget* list, QLabel* counter, TImage* preview, int32_t count, const QStringList& names,
                   const QImage& first)
{
    list->clear();
    if (count <= 0)
        return;
    list->addItems(names);
    counter->setText(QStringLiteral("[%1]").arg(count));
    if (!first.isNull()) {
        // Stretched, as every selection shows it: at its own size the
        // preview would show only the picture's top-left corner.
        preview->setPicture(first);
        preview->setStretch(true);
        preview->Refresh();
    }
    list->setCurrentRow(0);
}

} // namespace

void TForm1::FillBanksAtStartUp()
{
    // Each bank's pane shows the listing, as it stands now, once the pane is
    // built. The banks whose examples could not be copied are named in one
    // box.
    if (Shell.DataRootCreated) {
        const StarterCopy copy = WriteStarterPictures(DataRootFolder());
        if (!copy.failed.isEmpty()) {
            const StarterFailureBox box = StarterCopyFailureBox(copy.failed, Shell.LanguageId);
            platform::messageBox(box.text, box.title, MB_OK | MB_ICONWARNING);
        }
    }

    // Fabrics.
    Banks.ScratchCount = 0;
    ListFabricBank();
    ApplyBankCap(BankCap::Fabrics, Banks.FabricCount);
    SelectFirstFabric();

    // Themes: the bitmaps of the data root.
    Banks.ListedCount = 0;
    ::ListFolderBitmaps(DataRootFolder());
    ApplyBankCap(BankCap::Themes, Banks.BmpFileCount);
    whenFormWired(FormId::sPanel24, [this, themes = listedTexts(Banks.BmpFileNames, Banks.BmpFileCount)] {
        ListBox4->clear();
        ListBox4->addItems(themes);
    });

    // Accessories.
    Banks.ListedCount = 0;
    ListAccessoryBank(Shell.LanguageId, AccessoryCategory);
    ApplyBankCap(BankCap::Accessories, Banks.AccessoryCount);
    whenFormWired(FormId::sPanel22, [this, count = Banks.AccessoryCount,
                                     names = listedTexts(Banks.AccessoryNames, Banks.AccessoryCount)] {
        Label16->setText(QString::number(count));
        ListBox2->clear();
        ListBox2->addItems(names);
    });
    if (Banks.AccessoryCount > 0) {
        Banks.SelectedItemFile = Banks.AccessoryNames.text(0);
        whenFormWired(FormId::sPanel22, [this, shown = banks::withoutExtension(Banks.SelectedItemFile)] {
            Label46->setText(shown);
        });
        SeedFirstAccessorySlot(SlotSeed::StartUp);
        whenFormWired(FormId::sPanel22, [this] {
            ListBox2->clear();
            ListBox2->setCurrentRow(-1);
            ListBox5->setCurrentRow(-1);
        });
    }
    EnterDataRoot();

    // Shape objects.
    Banks.ListedCount = 0;
    ::ListFolderJpegs(BankPath(QStringLiteral("Formes")));
    ApplyBankCap(BankCap::Shapes, Banks.JpegCount);
    const QImage firstShape =
        TakeFirstBankPicture(QStringLiteral("Formes"), Banks.JpegNames, Banks.JpegCount, 150, 110);
    whenFormWired(FormId::sPanel26, [this, count = Banks.JpegCount,
                                     names = listedTexts(Banks.JpegNames, Banks.JpegCount), firstShape] {
        showFirstItem(ListBox7, Label94, Image111254, count, names, firstShape);
    });

    // Scrapbook pictures.
    Banks.ListedCount = 0;
    ListScrapbookBank(BankPath(QStringLiteral("scrapbooking")));
    ApplyBankCap(BankCap::Scrapbooks, Banks.ScrapbookCount);
    const QImage firstScrapbook = TakeFirstBankPicture(QStringLiteral("scrapbooking"), Banks.ScrapbookNames,
                                                       Banks.ScrapbookCount, Canvas.DrawingWidth, Canvas.DrawingHeight);
    whenFormWired(FormId::sPanel71, [this, count = Banks.ScrapbookCount,
                                     names = listedTexts(Banks.ScrapbookNames, Banks.ScrapbookCount), firstScrapbook] {
        showFirstItem(ListBox70, Label173, Image_ceapbooking, count, names, firstScrapbook);
    });
    EnterDataRoot();

    // Mannequins.
    ListMannequinBank();
    ShowMannequinBankCounts();
}

QImage TForm1::TakeFirstBankPicture(const QString& folder, const NameTable& names, int32_t count, int width,
                                    int height)
{
    if (count <= 0)
        return {};
    RecreateWorkImage(TransferSourceImage, width, height);
    Banks.SelectedItemFile = DataRootFolder() + u'/' + folder + u'/' + names.text(0);
    const QImage picture = banks::readPicture(BankPath(folder + u'/' + names.text(0)));
    if (!picture.isNull())
        TransferSourceImage->setPicture(picture);
    return picture;
}

void TForm1::ShowMannequinBankCounts()
{
    // The new-project page shows the counts as they are now. Its kind list
    // goes to the first kind, and that change tells the first kind's count
    // as it stood before this listing, which shows nothing while none was
    // counted: the page then takes the counts, the change kept quiet, once
    // it is built; otherwise it takes them now.
    const bool quietChange = Banks.MannequinKindCounts[0] == 0;
    const auto show = [this, quietChange, mannequins = Banks.MannequinCount, files = Banks.FolderFileCount] {
        Label22->setText(QString::number(mannequins));
        if (ComboBox3->count() > 0) {
            const QSignalBlocker quiet(quietChange ? ComboBox3.get() : nullptr);
            ComboBox3->setCurrentIndex(0);
        }
        Label19->setText(QString::number(files));
    };
    if (quietChange)
        whenFormWired(FormId::PageControl3, show);
    else
        show();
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
    // The releases on the transfer track bars have no signal in the control
    // table: the slider's release stands for them. Each pane takes its
    // connections and the ranges of its controls, which the form leaves at
    // their defaults, when it is built.
    whenFormWired(FormId::sPanel24, [this] {
        for (TTrackBar* bar : {sTrackBar2, sTrackBar3, sTrackBar4})
            connect(bar, &QSlider::sliderReleased, this, &TForm1::TransferTrackBarMouseUp);
    });
    ConnectPictureBanks();

    // The fabric number.
    whenFormWired(FormId::sPanel23, [this] {
        const QSignalBlocker blockFabrics(UpDown1);
        UpDown1->setMin(0);
        UpDown1->setMax(500);
    });
    // The canvas number and the transfer offsets (horizontal, then the two
    // vertical bars).
    whenFormWired(FormId::sPanel24, [this] {
        const QSignalBlocker blockCanvases(UpDown30);
        UpDown30->setMin(0);
        UpDown30->setMax(200);
        for (TTrackBar* bar : {sTrackBar2, sTrackBar3, sTrackBar4}) {
            const QSignalBlocker block(bar);
            bar->setMin(-800);
            bar->setMax(800);
            bar->setOrientation(bar == sTrackBar2 ? Qt::Horizontal : Qt::Vertical);
        }
    });
}
