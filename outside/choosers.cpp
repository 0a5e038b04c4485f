// The outside chooser and tool libraries: their cores and their windows.
#include "outside/choosers.h"

#include "banks/bank_scan.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"
#include "translations/failure_texts.h"
#include "translations/language_tables.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QSpinBox>

#include <cstring>

namespace outside {

namespace {

QString fileIn(const QString& folder, const char* name)
{
    return platform::findCaseInsensitive(folder + u'/' + QString::fromLatin1(name));
}

// The start of a record file read into `record` (what the file does not
// cover keeps its value): only a regular file within its record's limit is
// read, so a FIFO or a huge file in its place leaves the record as it was.
template <class Record>
void readRecordStart(const QString& path, Record& record)
{
    // The result is dropped: a missing or refused file leaves the record as the caller set it,
    // which is why every caller value-initialises its record first.
    platform::readFileStart(path, RecordFileLimit(qint64(sizeof record)), &record, qint64(sizeof record));
}

// The interface language of the settings record (the mannequin chooser
// gets none in the exchange record).
translations::Language settingsLanguage()
{
    // Value-initialised, so without a readable settings file LanguageFromStored gets 0.
    SettingsRecord settings{};
    readRecordStart(SettingsFilePath(), settings);
    return translations::LanguageFromStored(settings.LanguageId);
}

// The message `key` in `language`.
QString text(translations::Language language, std::string_view key)
{
    return translations::Message(key, language);
}

// The items of the main window's list `list` in `language`, without the
// blanks some languages put around them.
QStringList itemsOf(translations::Language language, std::string_view list)
{
    QStringList items = translations::Items(list, language);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

// A modal window with a title, a body and OK / Cancel.
struct ChooserWindow {
    QDialog dialog;
    QVBoxLayout* layout;
    // The layout is parented to the dialog, which owns it and every widget added later; all of
    // them go when the ChooserWindow does.
    explicit ChooserWindow(const QString& name, const QString& title)
    {
        dialog.setObjectName(name);
        dialog.setWindowTitle(title);
        layout = new QVBoxLayout(&dialog);
    }
    // Adds the OK / Cancel buttons and shows the window; true for OK.
    bool run(translations::Language language)
    {
        // The buttons are added last so they sit below whatever the caller put in the layout; run
        // is therefore called only once the body is built.
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        buttons->button(QDialogButtonBox::Ok)->setText(text(language, "outside.ok"));
        buttons->button(QDialogButtonBox::Cancel)->setText(text(language, "outside.cancel"));
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(buttons);
        return platform::showModal(dialog) == mrOk;
    }
};

// The framing window's picture of the framing.
constexpr QSize FramingPreviewSize(340, 440);

// A current row out of range leaves no row selected, so currentRow later reads -1.
QListWidget* listOf(QWidget* parent, const QString& name, const QStringList& items, int current)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->addItems(items);
    if (current >= 0 && current < items.size())
        list->setCurrentRow(current);
    return list;
}

} // namespace

// ---------------------------------------------------------------------------
// The exchange record

ChooserExchangeRecord readExchange(const QString& folder)
{
    // Value-initialised, so a missing exchange file gives a record of zeros.
    ChooserExchangeRecord record{};
    readRecordStart(fileIn(folder, ChooserExchangeFileName), record);
    return record;
}

bool writeExchange(const QString& folder, const ChooserExchangeRecord& record, platform::FileFailure* error)
{
    const QString path = fileIn(folder, ChooserExchangeFileName);
    const platform::WriteResult result =
        platform::writeFileAtomically(path, QByteArrayView(reinterpret_cast<const char*>(&record), sizeof record));
    // `error` is filled only on failure and only when given.
    if (!result && error)
        *error = result.failure;
    return result.ok();
}

// ---------------------------------------------------------------------------
// Fabric chooser

FabricChooser::FabricChooser(const QString& tissuFolder, const ChooserExchangeRecord& record)
    : folder_(tissuFolder), record_(record)
{
    // The listing must exist before the saved name is looked up. The saved path wins; failing
    // that, ChooserKind is used as an index when it falls within the list; otherwise nothing is
    // selected (-1).
    list();
    const int named = fabrics_.indexOf(SlotText(record.ChooserItemPath));
    current_ = named >= 0 ? named : (record.ChooserKind >= 0 && record.ChooserKind < fabrics_.size() ? record.ChooserKind : -1);
}

void FabricChooser::list()
{
    NameTable table(LargeNameTableSize);
    int32_t count = 0, running = 0;
    // prov.bmp is left out; count comes back as the number of names found, and only that many are
    // taken from the table.
    ListBankFolder(folder_, ListingRule{"*.bmp", {"prov.bmp", nullptr}}, table, count, running);
    fabrics_ = table.texts(count);
}

void FabricChooser::select(int index)
{
    current_ = index >= 0 && index < fabrics_.size() ? index : -1;
}

bool FabricChooser::importPicture(const QString& path, platform::FileFailure* error)
{
    platform::FileFailure readError;
    const QImage picture = platform::loadPicture(path, &readError);
    if (picture.isNull()) {
        if (error)
            *error = readError;
        return false;
    }
    // Finds the first free name tissuN.bmp counting from 1: with tissu1 and tissu2 present, the
    // picture is saved as tissu3.bmp.
    int n = 1;
    while (QFileInfo::exists(platform::findCaseInsensitive(folder_ + QStringLiteral("/tissu%1.bmp").arg(n))))
        ++n;
    const QString name = QStringLiteral("tissu%1.bmp").arg(n);
    if (!platform::saveBmp(picture, folder_ + u'/' + name, error))
        return false;
    // Listed again so that the new file appears, then selected by name; an index of -1 from
    // indexOf becomes no selection in select.
    list();
    select(int(fabrics_.indexOf(name)));
    return true;
}

ChooserExchangeRecord FabricChooser::accept() const
{
    ChooserExchangeRecord r = record_;
    // ChooserCode carries the chosen index, 0 when there is none; the item path is written only
    // with a choice, otherwise the received path stays.
    r.ChooserCode = current_ < 0 ? 0 : current_;
    if (current_ >= 0)
        SetSlot(r.ChooserItemPath, fabrics_[current_]);
    return r;
}

ChooserExchangeRecord FabricChooser::cancel() const
{
    ChooserExchangeRecord r = record_;
    // Cancel keeps every received field except ChooserCode, which becomes 0.
    r.ChooserCode = 0;
    return r;
}

// ---------------------------------------------------------------------------
// Accessory chooser

AccessoryChooser::AccessoryChooser(const QString& accessoriesFolder, const ChooserExchangeRecord& record)
    : folder_(accessoriesFolder), record_(record)
{
    // A type out of range falls back to 0; selectType lists that type's folder before select picks
    // an item within it.
    selectType(record.ChooserListIndex >= 0 && record.ChooserListIndex < AccessoryTypeCount ? record.ChooserListIndex
                                                                                              : 0);
    select(record.ChooserKind);
}

void AccessoryChooser::selectType(int type)
{
    // qBound keeps the folder index valid even for a type the combo box sends out of range, such
    // as -1.
    type_ = qBound(0, type, AccessoryTypeCount - 1);
    NameTable table(LargeNameTableSize);
    int32_t count = 0, running = 0;
    ListBankFolder(platform::findCaseInsensitive(folder_ + u'/' + AccessoryTypeFolder(type_)),
                   ListingRule{"*.bmp", {"prov.bmp", "temp.bmp"}}, table, count, running);
    accessories_ = table.texts(count);
    // A new type selects its first accessory, or none for an empty folder.
    current_ = accessories_.isEmpty() ? -1 : 0;
}

void AccessoryChooser::select(int index)
{
    // Unlike FabricChooser::select, an index out of range picks the first item whenever there is
    // one.
    current_ = index >= 0 && index < accessories_.size() ? index : (accessories_.isEmpty() ? -1 : 0);
}

ChooserExchangeRecord AccessoryChooser::accept() const
{
    ChooserExchangeRecord r = record_;
    // Accept writes the type, the item index and the type's folder name; the item path is written
    // only when an item is selected.
    r.ChooserListIndex = type_;
    r.ChooserKind = current_;
    SetSlot(r.ChooserFolderName, AccessoryTypeFolder(type_));
    if (current_ >= 0)
        SetSlot(r.ChooserItemPath, accessories_[current_]);
    return r;
}

ChooserExchangeRecord AccessoryChooser::cancel() const
{
    ChooserExchangeRecord r = record_;
    // Cancel marks the exchange with ChooserListIndex -1 and keeps the other fields.
    r.ChooserListIndex = -1;
    return r;
}

// ---------------------------------------------------------------------------
// Mannequin chooser

MannequinChooser::MannequinChooser(const QString& mannequinsFolder) : folder_(mannequinsFolder) {}

QStringList MannequinChooser::mannequins(int category) const
{
    static const char* const words[3] = {"Homme_", "Femme_", "Enfant_"};
    QStringList names;
    // Categories 0, 1 and 2 each keep the file names starting with their prefix; any other
    // category gives an empty list.
    if (category < 0 || category > 2)
        return names;
    for (const QString& name : platform::listFolder(folder_, QStringLiteral("*.bmp")))
        if (name.startsWith(QLatin1String(words[category])))
            names << name;
    return names;
}

bool MannequinChooser::accept(const QString& fileName, const QString& outputFolder, platform::FileFailure* error) const
{
    const QString path = platform::findCaseInsensitive(folder_ + u'/' + fileName);
    const QImage picture = platform::loadPicture(path, error);
    if (picture.isNull())
        return false;
    // The code is the number LeadingNumber reads after the first underscore; a name with no
    // underscore, or a code of 0 or less, is refused as NoNumberInName before anything is written.
    const qsizetype underscore = fileName.indexOf(u'_');
    const int code = underscore < 0 ? 0 : LeadingNumber(fileName.mid(underscore + 1));
    if (code <= 0) {
        if (error)
            *error = platform::FileFailure::of(platform::FailureKind::NoNumberInName, platform::FileAction::Read, path);
        return false;
    }
    // The full picture and a copy fitted within 40 × 56 with its proportions kept are both saved
    // before the exchange record is touched; the first save that does not succeed stops the
    // hand-over.
    if (!platform::saveBmp(picture, outputFolder + QStringLiteral("/Man.bmp"), error))
        return false;
    const QImage bust = picture.scaled(40, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!platform::saveBmp(bust, outputFolder + QStringLiteral("/bust_vetement.bmp"), error))
        return false;
    // Read, changed and written back, so fields this chooser does not own keep their values.
    ChooserExchangeRecord r = readExchange(outputFolder);
    r.ChooserCode = code;
    r.ChooserKind = 2;
    return writeExchange(outputFolder, r, error);
}

bool MannequinChooser::cancel(const QString& outputFolder) const
{
    // Also read and written back whole, with only ChooserCode set to 0.
    ChooserExchangeRecord r = readExchange(outputFolder);
    r.ChooserCode = 0;
    return writeExchange(outputFolder, r);
}

// ---------------------------------------------------------------------------
// Framing

namespace {

// The drawing laid over the picture in the framing window: faint enough
// that the picture shows through.
constexpr double FramingDrawingOpacity = 0.45;
// The page outside the frame, shaded; the frame's line.
const QColor FramingShade(0, 0, 0, 110);
const QColor FramingLine(230, 20, 20);
constexpr int FramingLineWidth = 2;

// The part of the page the framing keeps: the crop within the page, or the
// whole page for a crop that is empty or lies off it.
QRect keptPart(const Framing& framing, const QRect& page)
{
    // A crop of no area means the whole page; a crop overlapping the page is cut to it, and one
    // wholly off it gives an empty intersection, which also falls back to the page.
    const QRect crop = framing.crop.isEmpty() ? page : framing.crop.intersected(page);
    return crop.isEmpty() ? page : crop;
}

} // namespace

QImage framePicture(const QImage& picture, const QSize& drawing, const Framing& framing)
{
    // The page takes the drawing's size when that is valid and not empty, else the picture's; it
    // starts white, so whatever the placed picture does not cover stays white.
    QImage page(drawing.isValid() && !drawing.isEmpty() ? drawing : picture.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    if (!picture.isNull()) {
        // Scale is held to 10..400 percent: a 200 × 100 picture at 150 gives 300 × 150, drawn at
        // the offset, which may be negative or run off the page.
        const int percent = qBound(10, framing.scalePercent, 400);
        const QSize scaled = picture.size() * percent / 100;
        QPainter painter(&page);
        painter.drawImage(QRect(QPoint(framing.offsetX, framing.offsetY), scaled), picture);
    }
    const QRect crop = keptPart(framing, page.rect());
    // The page itself is returned when the crop keeps all of it, with no copy made.
    return crop == page.rect() ? page : page.copy(crop);
}

QImage framingPreview(const QImage& picture, const QImage& drawing, const Framing& framing, const QSize& room)
{
    Framing placing = framing;
    // Placed without a crop so that the whole page is shown and the frame is drawn over it
    // afterwards.
    placing.crop = QRect();
    QImage page = framePicture(picture, drawing.isNull() ? picture.size() : drawing.size(), placing);
    if (page.isNull() || room.isEmpty())
        return {};
    const QRect frame = keptPart(framing, page.rect());
    {
        QPainter painter(&page);
        if (!drawing.isNull()) {
            // Multiplied, white leaves the picture as it is; the lines darken it.
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            painter.setOpacity(FramingDrawingOpacity);
            painter.drawImage(0, 0, drawing);
            painter.setOpacity(1);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        // Every part of the page outside the frame is shaded; QRegion splits that remainder into
        // rectangles.
        for (const QRect& outside : QRegion(page.rect()).subtracted(frame))
            painter.fillRect(outside, FramingShade);
    }
    QImage shown = page.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The frame on the picture as shown, so that its line keeps its width.
    const double scale = double(shown.width()) / page.width();
    QPainter painter(&shown);
    painter.setPen(QPen(FramingLine, FramingLineWidth));
    const QRectF around(frame.x() * scale, frame.y() * scale, frame.width() * scale, frame.height() * scale);
    // A pen is drawn centred on its path, so insetting by half its width keeps the whole line
    // inside the frame.
    const double inset = FramingLineWidth / 2.0;
    painter.drawRect(around.adjusted(inset, inset, -inset, -inset));
    return shown;
}

// ---------------------------------------------------------------------------
// Gradient charts

std::pair<QRgb, QRgb> gradientRamp(int index)
{
    // Two end colours for each ramp.
    static const QRgb ends[GradientRampCount][2] = {
        {0x000000, 0xFFFFFF}, {0xFF0000, 0xFFFF00}, {0x0000FF, 0x00FFFF}, {0x008000, 0xFFFF00},
        {0x800080, 0xFF80FF}, {0x804000, 0xFFE0C0}, {0x000080, 0xFFFFFF}, {0xFF8000, 0xFFFFFF},
        {0x808080, 0xFFFFFF}, {0xC00000, 0xFFFFFF}, {0x004040, 0x80FFFF}, {0x400000, 0xFF8040},
        {0xFFC0CB, 0xFFFFFF}, {0x00FF00, 0x0000FF}, {0xFF00FF, 0x00FFFF}, {0x202020, 0xFFD700},
    };
    // An index out of range takes the nearest ramp: -3 gives ramp 0.
    const int k = qBound(0, index, GradientRampCount - 1);
    return {ends[k][0], ends[k][1]};
}

// ---------------------------------------------------------------------------
// Tool configuration

QStringList readProgramSlots(const QString& folder)
{
    // Value-initialised before reading, so slots the file does not reach give empty texts; exactly
    // ConfigurableProgramSlots entries come back.
    ProgInfRecord record{};
    readRecordStart(fileIn(folder, ProgInfFileName), record);
    QStringList programs;
    for (int k = 0; k < ConfigurableProgramSlots; ++k)
        programs << SlotText(record.ProgramSlots[k]);
    return programs;
}

bool writeProgramSlots(const QString& folder, const QStringList& programs, platform::FileFailure* error)
{
    ProgInfRecord record{};
    const QString path = fileIn(folder, ProgInfFileName);
    // The existing file is read first so that bytes outside the program slots keep their values in
    // the rewrite.
    readRecordStart(path, record);
    for (int k = 0; k < ConfigurableProgramSlots; ++k) {
        char* slot = record.ProgramSlots[k];
        const QByteArray bytes = k < programs.size() ? programs[k].toUtf8() : QByteArray();
        // Each slot is cleared whole before storing, so a shorter name leaves no tail of the old
        // one; slots past the list's end are written empty.
        std::memset(slot, 0, NameSlotSize);
        StoreInSlot(slot, NameSlotSize, bytes.constData(), bytes.size());
    }
    const platform::WriteResult result =
        platform::writeFileAtomically(path, QByteArrayView(reinterpret_cast<const char*>(&record), sizeof record));
    if (!result && error)
        *error = result.failure;
    return result.ok();
}

} // namespace outside

// ---------------------------------------------------------------------------
// The windows

using namespace outside;

void Donetissu()
{
    const QString root = platform::dataRootPath();
    const ChooserExchangeRecord record = readExchange(root);
    // The language is read from ChooserCode as received, before accept or cancel rewrites that
    // field.
    const translations::Language language = translations::LanguageFromStored(record.ChooserCode);
    FabricChooser chooser(platform::findCaseInsensitive(root + QStringLiteral("/Tissu")), record);
    ChooserWindow window(QStringLiteral("Donetissu"), text(language, "outside.fabrics.title"));
    QListWidget* list = listOf(&window.dialog, QStringLiteral("fabrics"), chooser.fabrics(), chooser.current());
    window.layout->addWidget(list);
    auto* import = new QPushButton(text(language, "outside.fabrics.import"), &window.dialog);
    import->setObjectName(QStringLiteral("import"));
    window.layout->addWidget(import);
    // The lambda captures locals by reference; they outlive it, since the dialog and its
    // connections end with this function after run returns.
    QObject::connect(import, &QPushButton::clicked, &window.dialog, [&] {
        platform::FileDialog dialog(platform::FileDialog::Mode::Open);
        dialog.filter = text(language, "outside.filter.pictures");
        if (!dialog.execute())
            return;
        platform::FileFailure error;
        if (!chooser.importPicture(dialog.fileName, &error)) {
            platform::messageBox(translations::FailureIn(error, language), QStringLiteral("Couturaline"),
                                 MB_OK | MB_ICONERROR);
            return;
        }
        // The list is refilled from the chooser's new listing and moved to the imported file.
        list->clear();
        list->addItems(chooser.fabrics());
        list->setCurrentRow(chooser.current());
    });
    const bool ok = window.run(language);
    // The row is read back only after the window closes, since moving through the list does not
    // update the chooser while it is open.
    chooser.select(list->currentRow());
    writeExchange(root, ok ? chooser.accept() : chooser.cancel());
}

void Doneaccessoires()
{
    const QString root = platform::dataRootPath();
    const ChooserExchangeRecord record = readExchange(root);
    const translations::Language language = translations::LanguageFromStored(record.ChooserCode);
    AccessoryChooser chooser(platform::findCaseInsensitive(root + QStringLiteral("/accessoires")), record);
    ChooserWindow window(QStringLiteral("Doneaccessoires"), text(language, "outside.accessories.title"));
    auto* types = new QComboBox(&window.dialog);
    types->setObjectName(QStringLiteral("types"));
    types->addItems(itemsOf(language, "ListBox5"));
    types->setCurrentIndex(chooser.type());
    QListWidget* list = listOf(&window.dialog, QStringLiteral("accessories"), chooser.accessories(), chooser.current());
    // A new type relists that type's folder and resets the list to its first item.
    QObject::connect(types, &QComboBox::currentIndexChanged, &window.dialog, [&](int type) {
        chooser.selectType(type);
        list->clear();
        list->addItems(chooser.accessories());
        list->setCurrentRow(chooser.current());
    });
    window.layout->addWidget(types);
    window.layout->addWidget(list);
    const bool ok = window.run(language);
    chooser.select(list->currentRow());
    writeExchange(root, ok ? chooser.accept() : chooser.cancel());
}

void Donemannequin()
{
    const QString output = platform::currentFolder();
    const translations::Language language = settingsLanguage();
    const QString folder = platform::findCaseInsensitive(platform::dataRootPath() + QStringLiteral("/Mannequins"));
    MannequinChooser chooser(folder);
    ChooserWindow window(QStringLiteral("Donemannequin"), text(language, "outside.mannequins.title"));
    auto* kinds = new QComboBox(&window.dialog);
    kinds->setObjectName(QStringLiteral("kinds"));
    kinds->addItems(itemsOf(language, "ComboBox3"));
    // The list opens on category 0 with its first mannequin selected.
    QListWidget* list = listOf(&window.dialog, QStringLiteral("mannequins"), chooser.mannequins(0), 0);
    // The figure of the mannequin selected, whole, beside the list.
    auto* preview = new QLabel(&window.dialog);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setFixedSize(260, 340);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setStyleSheet(QStringLiteral("background: white"));
    // Loads the selected file again on each call; with no selection or no readable picture the
    // preview is cleared, and the text shown is the one for no mannequin only when the list is
    // empty.
    auto showSelected = [&] {
        const QListWidgetItem* item = list->currentItem();
        const QImage picture =
            item ? platform::loadPicture(platform::findCaseInsensitive(folder + u'/' + item->text())) : QImage();
        if (picture.isNull()) {
            preview->setPixmap({});
            preview->setText(list->count() == 0
                                 ? text(language, "outside.mannequins.none")
                                 : QString());
            return;
        }
        // Scaled to the label less 8 pixels each way, proportions kept, so it fits inside the
        // label's frame.
        preview->setPixmap(QPixmap::fromImage(
            picture.scaled(preview->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    };
    QObject::connect(list, &QListWidget::currentRowChanged, &window.dialog, showSelected);
    // A double-click accepts the window just as OK does.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &window.dialog, &QDialog::accept);
    QObject::connect(kinds, &QComboBox::currentIndexChanged, &window.dialog, [&](int kind) {
        list->clear();
        list->addItems(chooser.mannequins(kind));
        list->setCurrentRow(0);
        showSelected();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addWidget(preview);
    window.layout->addWidget(kinds);
    window.layout->addLayout(row);
    // Fills the preview for the first mannequin before the window opens.
    showSelected();
    const bool ok = window.run(language);
    platform::FileFailure error;
    // Cancel, no selection or a hand-over that does not succeed all end in cancel, which writes
    // ChooserCode 0; an error box appears only after OK and only when accept recorded a failure.
    if (!ok || !list->currentItem() || !chooser.accept(list->currentItem()->text(), output, &error)) {
        if (ok && error.failed())
            platform::messageBox(text(language, "outside.mannequins.not_handed_over") +
                                     translations::FailureIn(error, language),
                                 QStringLiteral("Couturaline"), MB_OK | MB_ICONERROR);
        chooser.cancel(output);
    }
}

void Donecadrage()
{
    const QString folder = platform::currentFolder();
    // temp.bmp is the picture to frame and copy.bmp the drawing laid over it; either may be
    // missing, giving a null image.
    const QImage picture = platform::loadPicture(fileIn(folder, "temp.bmp"));
    const QImage drawing = platform::loadPicture(fileIn(folder, "copy.bmp"));
    const translations::Language language = settingsLanguage();
    ChooserWindow window(QStringLiteral("Donecadrage"), text(language, "outside.framing.title"));
    // The boxes on the left, the framing as it stands on the right.
    auto* body = new QHBoxLayout;
    auto* boxes = new QFormLayout;
    body->addLayout(boxes);
    // A spin box named `name`, captioned `caption`.
    auto spin = [&](const char* name, const QString& caption, int lo, int hi, int value) {
        auto* box = new QSpinBox(&window.dialog);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(lo, hi);
        box->setValue(value);
        boxes->addRow(caption, box);
        return box;
    };
    // The boxes start with the crop covering the whole drawing, or the whole picture when there is
    // no drawing.
    const QSize size = drawing.isNull() ? picture.size() : drawing.size();
    QSpinBox* x = spin("x", text(language, "outside.framing.left"), -20000, 20000, 0);
    QSpinBox* y = spin("y", text(language, "outside.framing.top"), -20000, 20000, 0);
    QSpinBox* scale = spin("scale", text(language, "outside.framing.scale"), 10, 400, 100);
    QSpinBox* width = spin("width", text(language, "outside.framing.width"), 0, 20000, size.width());
    QSpinBox* height = spin("height", text(language, "outside.framing.height"), 0, 20000, size.height());
    auto* preview = new QLabel(&window.dialog);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setFixedSize(FramingPreviewSize);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    body->addWidget(preview);
    window.layout->addLayout(body);

    // Reads the boxes into a Framing on each call; the crop always starts at the page's corner.
    const auto framing = [&] {
        Framing f;
        f.offsetX = x->value();
        f.offsetY = y->value();
        f.scalePercent = scale->value();
        f.crop = QRect(0, 0, width->value(), height->value());
        return f;
    };
    const auto showFraming = [&] {
        // Redrawn on each change of any box, into the label's contents rectangle.
        preview->setPixmap(QPixmap::fromImage(framingPreview(picture, drawing, framing(), preview->contentsRect().size())));
    };
    for (QSpinBox* box : {x, y, scale, width, height})
        QObject::connect(box, &QSpinBox::valueChanged, &window.dialog, showFraming);
    showFraming();
    // Cancel, or a missing picture, saves nothing; otherwise temp.bmp is replaced by the framed
    // page at the crop's size.
    if (!window.run(language) || picture.isNull())
        return;
    platform::saveBmp(framePicture(picture, size, framing()), fileIn(folder, "temp.bmp"));
}

void DoneExpert()
{
    const QString folder = platform::currentFolder();
    ChooserExchangeRecord record = readExchange(folder);
    const int received = record.ChooserCode;
    // Here the language comes from ChooserKind, while ChooserCode carries the ramp index in and
    // out.
    const translations::Language language = translations::LanguageFromStored(record.ChooserKind);
    ChooserWindow window(QStringLiteral("DoneExpert"), text(language, "outside.charts.title"));
    QStringList names;
    for (int k = 0; k < GradientRampCount; ++k)
        names << text(language, "outside.charts.item").arg(k + 1);
    QListWidget* list = listOf(&window.dialog, QStringLiteral("ramps"), names, received);
    window.layout->addWidget(list);
    const bool ok = window.run(language);
    // Cancel, or OK with no row selected, hands back the index received.
    record.ChooserCode = ok && list->currentRow() >= 0 ? list->currentRow() : received;
    writeExchange(folder, record);
}

void configure_outils()
{
    const QString folder = platform::currentFolder();
    QStringList programs = readProgramSlots(folder);
    const translations::Language language = settingsLanguage();
    ChooserWindow window(QStringLiteral("configure_outils"), text(language, "outside.tools.title"));
    QList<QLineEdit*> edits;
    for (int k = 0; k < ConfigurableProgramSlots; ++k) {
        // programs.value(k) gives an empty text for a slot the list lacks.
        auto* edit = new QLineEdit(programs.value(k), &window.dialog);
        edit->setObjectName(QStringLiteral("slot%1").arg(k));
        window.layout->addWidget(edit);
        edits << edit;
    }
    if (!window.run(language))
        return;
    // programs comes from readProgramSlots with ConfigurableProgramSlots entries, so every index
    // written here exists.
    for (int k = 0; k < ConfigurableProgramSlots; ++k)
        programs[k] = edits[k]->text();
    platform::FileFailure error;
    if (!writeProgramSlots(folder, programs, &error))
        platform::messageBox(translations::FailureIn(error, language), text(language, "outside.tools.error_title"),
                             MB_OK | MB_ICONERROR);
}
