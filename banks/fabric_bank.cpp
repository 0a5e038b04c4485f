// The fabric bank: the preview and its browsing, the pick that arms the
// fabric fill, the fabric chooser, and the ten "Mémo Tissue" buttons of the
// fabrics picked last.
#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "outside/choosers.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "translations/message_boxes.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The cursor id that the pick and the memo buttons set both through SetDrawingCursor and in
// Canvas.CurrentCursorId, so that the two always name the same cursor.
constexpr int FabricCursor = 15;
// Side of the square taken from the top-left corner of the fabric picture; only this 8x8 corner
// reaches the pattern the brush tiles, whatever the fabric picture's size.
constexpr int PatternSize = 8;
// Side of the bitmap drawn as the glyph of a "Mémo Tissue" button.
constexpr int SwatchSize = 52;

QString tissuFolder()
{
    return BankPath(QStringLiteral("Tissu"));
}

// Resolved again on each call, so a lookup made after prov.bmp is written finds the file as it now
// stands on disk.
QString provFile()
{
    return platform::findCaseInsensitive(tissuFolder() + QStringLiteral("/prov.bmp"));
}

// A name the chooser wrote is taken only as a bare file name.
bool isBareName(const QByteArray& name)
{
    // Rejects an empty name, "." and "..", and any name with either path separator, so that a name
    // joined to the fabric folder names a file directly inside that folder.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

} // namespace

// ---------------------------------------------------------------------------
// The pattern

void TForm1::BuildFabricPattern(const QString& fabricFile, ProvSave save)
{
    // The brush is handed an empty bitmap before the pattern images are rebuilt, so it holds no
    // pattern of the previous fabric while they change.
    FabricBrush.SetBitmap(std::make_shared<TBitmap>());
    RecreateWorkImage(FabricPatternImage, PatternSize, PatternSize);
    delete FabricPictureImage;
    FabricPictureImage = NewWorkImage(0, 0, false);
    // A missing fabric file gives a white pattern.
    const QImage picture = banks::readPicture(platform::findCaseInsensitive(tissuFolder() + u'/' + fabricFile));
    if (!picture.isNull())
        FabricPictureImage->setPicture(picture);
    // Only the 8x8 top-left corner is copied; with an empty fabric picture the pattern keeps the
    // content of the freshly made image.
    FabricPatternImage->Canvas().CopyRect(Rect(0, 0, PatternSize, PatternSize), FabricPictureImage->Picture(),
                                          Rect(0, 0, PatternSize, PatternSize));

    // The write path is the plain one, while the presence test and the removal use the
    // case-insensitive lookup. Replace removes any prov.bmp and writes a new one; Always writes
    // over it; WhenPresent writes only when one exists already. For example, WhenPresent on a
    // start with no prov.bmp writes nothing, and the brush falls back on the pattern below.
    const QString prov = tissuFolder() + QStringLiteral("/prov.bmp");
    // Tested once, before any removal, so with Replace the removal and the write both follow from
    // this one test.
    const bool present = QFileInfo(provFile()).isFile();
    if (save == ProvSave::Replace && present)
        QFile::remove(provFile());
    if (save != ProvSave::WhenPresent || present)
        platform::saveBmp(FabricPatternImage->Picture().image(), prov);

    // The brush takes prov.bmp; before the first one exists (a first start)
    // it takes the pattern itself, so that the preview shows the fabric.
    const QImage kept = banks::readPicture(provFile());
    FabricBrush.SetBitmap(std::make_shared<TBitmap>(kept.isNull() ? FabricPatternImage->Picture() : TBitmap(kept)));
}

// Whites the preview's picture through banks::fillWhite with `right` and 125 as the extent; the
// callers pass 147 or 145.
void TForm1::ClearFabricPreview(int right)
{
    banks::fillWhite(Image3->Picture(), right, 125);
}

// Fills the preview's white from (from, from) with the pattern of `brush`.
static void showPatternInPreview(TImage* preview, int from, const TBrush& brush)
{
    TCanvas& canvas = preview->Canvas();
    canvas.Brush = brush;
    // The fill spreads over pixels of the colour found at (5, 5), not at the seed, so it paints
    // only when (from, from) lies in that same colour area, such as the white just left by
    // ClearFabricPreview.
    canvas.FloodFill(from, from, canvas.GetPixel(5, 5), fsSurface);
    preview->Refresh();
}

void TForm1::ShowFabricPatternInPreview(int from)
{
    showPatternInPreview(Image3, from, FabricBrush);
}

// Shape3 ("Tissu actif") shows the pattern's colour.
static void showActiveFabric(TShape* shape, const TBrush& brush)
{
    // The shape takes the top-left pixel of the brush's bitmap; with no bitmap or an empty one it
    // keeps its colour.
    if (brush.Bitmap() && !brush.Bitmap()->Empty())
        shape->setBrushColor(brush.Bitmap()->Canvas().GetPixel(0, 0));
}

// ---------------------------------------------------------------------------
// The pick

void TForm1::Image3MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    // The preview shifts by one pixel while pressed; Image3MouseUp puts it back at (4, 4).
    Image3->move(5, 5);
    // With an empty bank the press only gives the message: no tool, cursor or pattern changes.
    if (Banks.FabricCount == 0) {
        translations::ShowMessageBox("banks.no_fabric", "memos.title");
        return;
    }
    platform::setCurrentFolder(tissuFolder());
    Edit1->setText(Banks.CurrentFabricFile);
    // The name slot takes Edit1's text just set, so the picked name follows the fabric last
    // browsed.
    SetSlot(Banks.CurrentFabricName, Edit1->text());

    SetDrawingCursor(FabricCursor);
    Canvas.CurrentCursorId = FabricCursor;
    selectTool(tool::FabricFill);
    CheckBox7->setChecked(false);

    // The pattern is built from the name slot and prov.bmp is always rewritten.
    BuildFabricPattern(SlotText(Banks.CurrentFabricName), ProvSave::Always);
    showActiveFabric(Shape3, FabricBrush);

    // A name already in the recent ring stops here, so picking the same fabric twice adds no memo
    // button.
    const QByteArray name = SlotBytes(Banks.CurrentFabricName);
    for (const NameSlot& recent : Banks.RecentFabricNames)
        if (SlotBytes(recent) == name)
            return;
    // The ring index wraps modulo FabricSlotCount; with ten slots, index 9 goes to 0.
    Banks.RecentFabricIndex = (Banks.RecentFabricIndex + 1) % FabricSlotCount;
    SetSlot(Banks.RecentFabricNames[Banks.RecentFabricIndex], name);
    // The counter names the memo slot to fill; PushRecentFabricName then advances it and draws the
    // glyph for counter minus one. For example, counter 3 puts the name in slot 3, the push makes
    // it 4 and draws slot 3, so name and glyph land on the same button.
    if (Banks.FabricSlotCounter >= FabricSlotCount)
        Banks.FabricSlotCounter = 0;
    SetSlot(Banks.FabricSlotNames[Banks.FabricSlotCounter], name);
    PushRecentFabricName();
}

void TForm1::Image3MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    Image3->move(4, 4);
}

void TForm1::AccsbanquedesTissus1Click()
{
    SetDrawingCursor(FabricCursor);
    selectTool(tool::FabricFill);
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
}

// ---------------------------------------------------------------------------
// The "Mémo Tissue" buttons

TSpeedButton* TForm1::FabricSlotButton(int slot) const
{
    // Slots are 0-based in the order of the Click handlers below; any slot out of range gives
    // nullptr.
    TSpeedButton* const buttons[FabricSlotCount] = {SpeedButton52,  SpeedButton53,  SpeedButton54,  SpeedButton55,
                                                    SpeedButton5601, SpeedButton57, sSpeedButton58, sSpeedButton59,
                                                    sSpeedButton60, sSpeedButton61};
    return slot >= 0 && slot < FabricSlotCount ? buttons[slot] : nullptr;
}

void TForm1::PushRecentFabricName()
{
    // The counter holds the one-based number of the slot just filled: past FabricSlotCount it
    // wraps to 1, so counter minus one always stays within 0 to FabricSlotCount - 1.
    Banks.FabricSlotCounter = Banks.FabricSlotCounter + 1;
    if (Banks.FabricSlotCounter > FabricSlotCount)
        Banks.FabricSlotCounter = 1;
    TBitmap swatch(SwatchSize, SwatchSize);
    TCanvas& canvas = swatch.Canvas();
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 57, 57));
    canvas.FrameRect(Rect(1, 1, 51, 51));
    canvas.Brush = FabricBrush;
    // The fill spreads from (10, 10) over the colour found there, painting the white inside of the
    // swatch with the fabric brush.
    canvas.FloodFill(10, 10, canvas.GetPixel(10, 10), fsSurface);
    // The swatch is drawn apart: the selection's scratch picture keeps the
    // frame the placements start from. The button shows it once the fabric
    // pane is built; its tool tip keeps saying what the button does, never
    // the fabric's file name.
    whenFormWired(FormId::sPanel23, [this, slot = Banks.FabricSlotCounter - 1, swatch] {
        // Slot and swatch are captured by value now, so a later push cannot change what this
        // deferred call shows.
        FabricSlotButton(slot)->setGlyph(swatch);
    });
}

void TForm1::TakeFabricSlot(int slot)
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    // An out-of-range slot or a slot whose name is empty does nothing further; the recent ring and
    // Edit1 are left as they are.
    if (slot < 0 || slot >= FabricSlotCount || Banks.FabricSlotNames[slot][0] == '\0')
        return;
    platform::setCurrentFolder(tissuFolder());
    BuildFabricPattern(SlotText(Banks.FabricSlotNames[slot]), ProvSave::Always);
    SetDrawingCursor(FabricCursor);
    Canvas.CurrentCursorId = FabricCursor;
    selectTool(tool::FabricFill);
    showActiveFabric(Shape3, FabricBrush);
    EnterDataRoot();
}

// Each handler passes its button's 0-based slot, in the same order as FabricSlotButton's array.
void TForm1::SpeedButton52Click() { TakeFabricSlot(0); }
void TForm1::SpeedButton53Click() { TakeFabricSlot(1); }
void TForm1::SpeedButton54Click() { TakeFabricSlot(2); }
void TForm1::SpeedButton55Click() { TakeFabricSlot(3); }
void TForm1::SpeedButton5601Click() { TakeFabricSlot(4); }
void TForm1::SpeedButton57Click() { TakeFabricSlot(5); }
void TForm1::sSpeedButton58Click() { TakeFabricSlot(6); }
void TForm1::sSpeedButton59Click() { TakeFabricSlot(7); }
void TForm1::sSpeedButton60Click() { TakeFabricSlot(8); }
void TForm1::sSpeedButton61Click() { TakeFabricSlot(9); }

// ---------------------------------------------------------------------------
// Browsing

void TForm1::UpDown1Click()
{
    const int p = UpDown1->Position();
    // Out-of-range positions are clamped and the handler stops without redrawing. For example,
    // with 12 fabrics, position 13 becomes 12, and position -1 becomes 0.
    if (p > Banks.FabricCount) {
        UpDown1->setPosition(Banks.FabricCount);
        return;
    }
    if (p < 0) {
        UpDown1->setPosition(0);
        return;
    }
    // With fabrics listed but no row chosen, the first row and position 0 are chosen before going
    // on.
    if (Banks.FabricCount > 0 && ListBox1->currentRow() < 0) {
        ListBox1->setCurrentRow(0);
        UpDown1->setPosition(0);
    }
    // An empty list stops here, before currentItem() is read.
    if (ListBox1->currentRow() < 0)
        return;
    // At a position equal to FabricCount the row is left where it is, while the label still shows
    // the position plus one.
    if (p < Banks.FabricCount && p < ListBox1->count())
        ListBox1->setCurrentRow(p);
    Banks.CurrentFabricFile = ListBox1->currentItem()->text();
    Label14->setText(QString::number(p + 1));

    platform::setCurrentFolder(tissuFolder());
    ClearFabricPreview(147);
    // Replace removes prov.bmp and writes it anew from this fabric's pattern.
    BuildFabricPattern(Banks.CurrentFabricFile, ProvSave::Replace);
    ShowFabricPatternInPreview(1);
    Edit1->setText(ListBox1->currentItem()->text());
    EnterDataRoot();
}

// ---------------------------------------------------------------------------
// The fabric chooser

void TForm1::SpeedButton30Click()
{
    // Pending overlays and text are committed before the chooser runs.
    CommitPendingOverlays();
    Canvas.FormFrameShown = false;
    CommitAndRedrawText();

    EnterDataRoot();
    ChooserExchangeRecord& record = Shell.ChooserExchange;
    // The record goes out with the current fabric name, the stored language in ChooserCode and the
    // browse position in ChooserKind, and it is written before Donetissu runs.
    CopySlot(record.ChooserItemPath, Banks.CurrentFabricName);
    record.ChooserCode = translations::StoredLanguage(Shell.LanguageId);
    record.ChooserKind = UpDown1->Position();
    WriteChooserExchange();

    platform::setCurrentFolder(QString::fromUtf8(Shell.InstallFolder));
    Donetissu();

    Banks.ScratchCount = 0;
    EnterDataRoot();
    // The record is read back after Donetissu; its item is kept only when it is a bare file name,
    // otherwise the current fabric name stays.
    ReadChooserExchange();
    const QByteArray item = SlotBytes(record.ChooserItemPath);
    if (isBareName(item))
        SetSlot(Banks.CurrentFabricName, item);

    ListFabricBank();
    // The count label shows FabricCount plus one.
    Label15->setText(QString::number(Banks.FabricCount + 1));
    ListBox1->clear();
    ListBox1->addItems(Banks.FabricNames.texts(Banks.FabricCount));

    // ChooserCode is read back as a row of the new listing; row 0 is also left unchosen. For
    // example, with 5 rows, 4 is chosen and 5 is not.
    const int c = record.ChooserCode;
    // A position beyond the new listing chooses nothing.
    if (c <= 0 || c >= ListBox1->count())
        return;
    UpDown1->setPosition(c);
    // The label shows the position itself here, where UpDown1Click shows it plus one.
    Label14->setText(QString::number(UpDown1->Position()));
    ListBox1->setCurrentRow(c);
    Banks.CurrentFabricFile = ListBox1->currentItem()->text();

    platform::setCurrentFolder(tissuFolder());
    ClearFabricPreview(145);
    BuildFabricPattern(Banks.CurrentFabricFile, ProvSave::Always);
    ShowFabricPatternInPreview(2);
    EnterDataRoot();
}

// ---------------------------------------------------------------------------
// After a fabric listing

void TForm1::SelectFirstFabric()
{
    // The fabric pane shows the listing as it stands now once the pane is
    // built.
    whenFormWired(FormId::sPanel23, [this, count = Banks.FabricCount] {
        // The count is captured now, so the label shows the listing of this call even if the pane
        // is built later.
        Label15->setText(QString::number(count + 1));
        ListBox1->clear();
        ClearFabricPreview(147);
        Image3->Refresh();
        Shape3->setBrushColor(clWhite);
    });
    // With an empty bank only the first four memo buttons get a blank 60x60 glyph, and the slot
    // counter returns to 0.
    if (Banks.FabricCount <= 0) {
        whenFormWired(FormId::sPanel23, [this] {
            const TBitmap blank(60, 60);
            for (TSpeedButton* button : {SpeedButton52, SpeedButton53, SpeedButton54, SpeedButton55})
                button->setGlyph(blank);
        });
        Banks.FabricSlotCounter = 0;
        return;
    }
    whenFormWired(FormId::sPanel23,
                  [this, names = Banks.FabricNames.texts(Banks.FabricCount)] { ListBox1->addItems(names); });
    // The first fabric becomes the current file, the current name and entry 0 of the recent ring.
    const QByteArray first = Banks.FabricNames.bytes(0);
    Banks.CurrentFabricFile = QString::fromUtf8(first);
    SetSlot(Banks.CurrentFabricName, first);
    SetSlot(Banks.RecentFabricNames[0], first);
    Banks.RecentFabricIndex = 1;

    platform::setCurrentFolder(tissuFolder());
    // WhenPresent leaves a missing prov.bmp unwritten, so on a first start the brush takes the
    // pattern itself.
    BuildFabricPattern(Banks.CurrentFabricFile, ProvSave::WhenPresent);
    // The brush is copied as it stands after the build.
    whenFormWired(FormId::sPanel23, [this, brush = FabricBrush] {
        showPatternInPreview(Image3, 1, brush);
        showActiveFabric(Shape3, brush);
    });

    // The first name also fills ring entry 2 and memo slot 0; the push makes the counter 1 and
    // draws slot 0's glyph. Since the name now stands in the ring, picking this fabric later adds
    // no memo.
    Banks.RecentFabricIndex = 2;
    SetSlot(Banks.RecentFabricNames[2], first);
    Banks.FabricSlotCounter = 0;
    SetSlot(Banks.FabricSlotNames[0], first);
    PushRecentFabricName();

    // Edit1 is set at once, not deferred with the pane's widgets.
    Edit1->setText(SlotText(Banks.FabricSlotNames[0]));
    whenFormWired(FormId::sPanel23, [this] {
        ListBox1->setCurrentRow(0);
        UpDown1->setPosition(0);
        Label14->setText(QStringLiteral("1"));
    });
    EnterDataRoot();
}
