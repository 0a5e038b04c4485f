#pragma once
// Shared state of the banks: the name tables that the folder scans fill,
// their counts, and the fabric and accessory rings, with their start values.
// A reset is `Banks = BanksState{};`.

#include "platform/name_slot.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// A fixed table of name slots: bare file or folder names in the order the
// listing gave them. Its capacity never changes; only the leading entries
// that the table's count names are valid. An entry never written is empty;
// the table holds the slots up to the last one written, so a table nothing
// is listed into holds none.
class NameTable {
public:
    explicit NameTable(int capacity);

    int capacity() const { return capacity_; }
    // Entry `index` (0 <= index < capacity()).
    const char* slot(int index) const;
    // The text of entry `index`; empty outside the table.
    QString text(int index) const;
    QByteArray bytes(int index) const;
    // Stores `bytes` in entry `index` (cut like every name slot).
    void set(int index, const QByteArray& bytes);
    // The first `count` names as texts (count is brought within the table).
    QStringList texts(int count) const;
    // Empties the first `count` entries, as a listing does before it fills
    // them (entries never written are empty already and stay untouched).
    void emptyLeading(int count);

private:
    using Slot = std::array<char, NameSlotSize>;

    int capacity_ = 0;
    // The entries up to the last one written; those past it are empty.
    std::vector<Slot> slots_;
};

// Capacities of the name tables.
inline constexpr int LargeNameTableSize = 4000;
inline constexpr int SmallNameTableSize = 500;
inline constexpr int UserFolderTableSize = 1000;
// Number of leading entries a listing empties, whatever the table's size.
inline constexpr int ListingClearedEntries = 500;
// The ten "Mémo Tissue" buttons and the ring of fabrics already pushed.
inline constexpr int FabricSlotCount = 10;
// The slots of the last-five-accessories window.
inline constexpr int AccessorySlotCount = 5;

struct BanksState {
    // ---- name tables and their counts
    NameTable FabricNames{LargeNameTableSize};
    int32_t FabricCount = 0;
    NameTable CanvasNames{LargeNameTableSize};
    int32_t CanvasCount = 0;
    NameTable AccessoryNames{LargeNameTableSize};
    int32_t AccessoryCount = 0;
    NameTable BmpFileNames{LargeNameTableSize};
    int32_t BmpFileCount = 0;
    NameTable DrawingNames{LargeNameTableSize};
    int32_t DrawingCount = 0;
    NameTable MannequinNames{LargeNameTableSize};
    int32_t MannequinCount = 0;
    // One table for the shape objects (and models) and the GIF scenario
    // folder: listing one replaces the other's names.
    NameTable JpegNames{SmallNameTableSize};
    int32_t JpegCount = 0;
    int32_t GifFolderImageCount = 0;
    NameTable ScrapbookNames{SmallNameTableSize};
    int32_t ScrapbookCount = 0;
    NameTable ModelNames{SmallNameTableSize};
    int32_t ModelCount = 0;
    NameTable OldBackupNames{SmallNameTableSize};
    int32_t OldBackupCount = 0;
    NameTable UserFolderNames{UserFolderTableSize};
    int32_t UserFolderCount = 0;
    int32_t FolderFileCount = 0;
    // The running counts: most listers count in ListedCount, the fabric and
    // user-folder listers in ScratchCount.
    int32_t ListedCount = 0;
    int32_t ScratchCount = 0;
    // Mannequins of the bank by kind: [0] Homme, [1] Femme, [2] Enfant.
    // Apart from the project browser's drawing counts (Shell.CategoryCounts).
    int32_t MannequinKindCounts[3] = {};

    // ---- fabrics
    // The fabric shown in the preview (the browse selection), relative to
    // Tissu; empty until the first listing.
    QString CurrentFabricFile;
    // The fabric picked last or returned by the chooser.
    NameSlot CurrentFabricName = "intero.bmp";
    // Fabrics already pushed to the buttons, and the ring's last index.
    NameSlot RecentFabricNames[FabricSlotCount] = {};
    int32_t RecentFabricIndex = 0;
    // The fabric behind each "Mémo Tissue" button, and the last button used.
    NameSlot FabricSlotNames[FabricSlotCount] = {};
    int32_t FabricSlotCounter = 0;

    // ---- items and the transfer picture
    // Path or name of the bank item selected last and of the item applied
    // last (shared by the bank panes).
    QString SelectedItemFile;
    QString LastAppliedItemFile;
    // The picture chosen last with "Sélection" (kept by the chooser).
    QString PreviousPictureFileName;
    // The transfer picture: its name and size, as the canvas viewer shows
    // them, and whether one was chosen with "Sélection".
    NameSlot TransferPictureName = {};
    int32_t TransferPictureWidth = 0;
    int32_t TransferPictureHeight = 0;
    bool TransferImageChosen = false;
    // Unset while the canvas preview shows the canvas.
    bool CanvasPreviewToggled = false;

    // ---- accessories
    // Folder of the accessory type below "accessoires".
    QString AccessoryFolder;
    // The accessory listed first or applied last (what the chooser gets).
    NameSlot CurrentAccessoryName = {};
    // How many names the last type click or filter refresh listed.
    int32_t ShownAccessoryCount = 0;
    // The last five different accessories applied, and the entry written
    // last (0..4).
    NameSlot RecentAccessoryNames[AccessorySlotCount] = {};
    int32_t RecentAccessoryIndex = 0;
    // The slot of the last-five window filled last (1..5; 0 before any).
    int32_t LastAccessorySlot = 0;
};

extern BanksState Banks;
