#pragma once
// The four state records kept between sessions, as raw little-endian images
// of fixed size (no header, no version), and the helpers that read and write
// them: the settings record (para_windows_2.bin), the launch table
// (prog.inf), the chooser exchange record (donnees.inf) and the window-layout
// record (stat7.fig). Bytes this program does not use are kept in the
// in-memory records and written back unchanged.

#include "platform/name_slot.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"
#include "projects/page_formats.h"
#include "translations/language.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the state records are raw little-endian images of these structs");

#pragma pack(push, 1)

// para_windows_2.bin, in memory `Settings`.
struct SettingsRecord {
    int32_t LanguageId;
    uint8_t Unused4[420];
    int32_t RecentRingIndex;      // write index 0..14 of the recent-project ring
    int32_t RecentProjectSlot;    // recent-project slot in use, 0..14
    NameSlot RecentProjects[15];
    uint8_t Unused4332[3904];
    // Settings of the collection manager (connection tables). Opaque to this
    // program: never parsed, shown or logged, only carried through.
    uint8_t CollectionModuleA[12488];
    int32_t WindowWasMaximised;
    uint8_t CollectionModuleB[7800];
};

// prog.inf, in memory `ProgInf`.
struct ProgInfRecord {
    // Slots 0..8: command lines that replace a launcher's default program;
    // slot 9: the command line last started; slot 10: a second copy of it.
    NameSlot ProgramSlots[11];
    int32_t SavedMannequinNumber;
    int32_t SavedMannequinKind;
    uint8_t Unused2868[4];
};

// donnees.inf, in memory `ChooserExchange`.
struct ChooserExchangeRecord {
    int32_t ChooserCode;
    int32_t ChooserKind;
    int32_t ChooserListIndex;
    uint8_t Unused12[8];
    NameSlot ChooserFolderName;
    NameSlot ChooserItemPath;
    uint8_t Unused540[4];
};

// stat7.fig, in memory `WindowLayout`.
struct WindowLayoutRecord {
    uint8_t Unused0;
    uint8_t PanelVisible[5];     // Panel13, sPanel12, sPanel15, sPanel59, sPanel10
    uint8_t Unused6[54];
    int32_t PanelLeft[5];        // kept only while the panel is visible
    uint8_t Unused80[60];
    int32_t PanelTop[5];
    uint8_t Unused160[8];
    uint8_t ModeMenu;            // "Mode Menu" checked
    uint8_t Unused169;           // always written 0
    uint8_t ModeMenuImages;      // "Mode Menu/Images" checked
    uint8_t Unused171;
    int32_t CollectionIndex;     // item index of ListBox3
    int32_t WorkYear;            // 2000 or less means none
    int32_t BrowserTab;          // 0 Homme, 1 Femme, 2 Enfant, 3 Sans Modele
    NameSlot CollectionName;     // text of the selected ListBox3 item
    uint8_t UsePageFormat;       // CheckBox17 checked
    uint8_t Unused445[3];
    int32_t PageFormatChoice;
    int32_t PageWidth;
    int32_t PageHeight;
};

#pragma pack(pop)

static_assert(sizeof(SettingsRecord) == 28528);
static_assert(offsetof(SettingsRecord, LanguageId) == 0);
static_assert(offsetof(SettingsRecord, Unused4) == 4);
static_assert(offsetof(SettingsRecord, RecentRingIndex) == 424);
static_assert(offsetof(SettingsRecord, RecentProjectSlot) == 428);
static_assert(offsetof(SettingsRecord, RecentProjects) == 432);
static_assert(offsetof(SettingsRecord, Unused4332) == 4332);
static_assert(offsetof(SettingsRecord, CollectionModuleA) == 8236);
static_assert(offsetof(SettingsRecord, WindowWasMaximised) == 20724);
static_assert(offsetof(SettingsRecord, CollectionModuleB) == 20728);

static_assert(sizeof(ProgInfRecord) == 2872);
static_assert(offsetof(ProgInfRecord, ProgramSlots) == 0);
static_assert(offsetof(ProgInfRecord, SavedMannequinNumber) == 2860);
static_assert(offsetof(ProgInfRecord, SavedMannequinKind) == 2864);
static_assert(offsetof(ProgInfRecord, Unused2868) == 2868);

static_assert(sizeof(ChooserExchangeRecord) == 544);
static_assert(offsetof(ChooserExchangeRecord, ChooserCode) == 0);
static_assert(offsetof(ChooserExchangeRecord, ChooserKind) == 4);
static_assert(offsetof(ChooserExchangeRecord, ChooserListIndex) == 8);
static_assert(offsetof(ChooserExchangeRecord, Unused12) == 12);
static_assert(offsetof(ChooserExchangeRecord, ChooserFolderName) == 20);
static_assert(offsetof(ChooserExchangeRecord, ChooserItemPath) == 280);
static_assert(offsetof(ChooserExchangeRecord, Unused540) == 540);

static_assert(sizeof(WindowLayoutRecord) == 460);
static_assert(offsetof(WindowLayoutRecord, Unused0) == 0);
static_assert(offsetof(WindowLayoutRecord, PanelVisible) == 1);
static_assert(offsetof(WindowLayoutRecord, Unused6) == 6);
static_assert(offsetof(WindowLayoutRecord, PanelLeft) == 60);
static_assert(offsetof(WindowLayoutRecord, Unused80) == 80);
static_assert(offsetof(WindowLayoutRecord, PanelTop) == 140);
static_assert(offsetof(WindowLayoutRecord, Unused160) == 160);
static_assert(offsetof(WindowLayoutRecord, ModeMenu) == 168);
static_assert(offsetof(WindowLayoutRecord, Unused169) == 169);
static_assert(offsetof(WindowLayoutRecord, ModeMenuImages) == 170);
static_assert(offsetof(WindowLayoutRecord, Unused171) == 171);
static_assert(offsetof(WindowLayoutRecord, CollectionIndex) == 172);
static_assert(offsetof(WindowLayoutRecord, WorkYear) == 176);
static_assert(offsetof(WindowLayoutRecord, BrowserTab) == 180);
static_assert(offsetof(WindowLayoutRecord, CollectionName) == 184);
static_assert(offsetof(WindowLayoutRecord, UsePageFormat) == 444);
static_assert(offsetof(WindowLayoutRecord, Unused445) == 445);
static_assert(offsetof(WindowLayoutRecord, PageFormatChoice) == 448);
static_assert(offsetof(WindowLayoutRecord, PageWidth) == 452);
static_assert(offsetof(WindowLayoutRecord, PageHeight) == 456);

// ---------------------------------------------------------------------------
// Record files

inline constexpr char SettingsFileName[] = "para_windows_2.bin";
inline constexpr char ProgInfFileName[] = "prog.inf";
inline constexpr char ChooserExchangeFileName[] = "donnees.inf";
inline constexpr char WindowLayoutFileName[] = "stat7.fig";

// HOMEPATH (or HOME) + "/Documents/para_windows_2.bin", whatever the case of
// the existing folder and file names.
QString SettingsFilePath();

using platform::RecordFileLimit;

// Reads up to `size` bytes from the start of the file into `record`. A
// missing file is created empty; bytes the file does not cover keep their
// value; a longer file is read from its start. Only a regular file within
// RecordFileLimit is read: anything else (a FIFO, a device, a folder, a
// file of gigabytes) is refused without being read, and never blocks.
// Returns the number of bytes read, or -1 when the file could not be read
// (then `refusal`, when given, says why, unless the file was missing and
// could not be created). `access` is that of a file the reader creates.
qsizetype ReadRecordFile(const QString& path, void* record, qsizetype size,
                         platform::NewFileAccess access = platform::NewFileAccess::Usual,
                         platform::FileFailure* refusal = nullptr);
// Replaces the file's content by the `size` bytes of `record`, through the
// one write path: nothing is written when the file already holds exactly
// these bytes, and a failed write leaves the file as it was and says why.
platform::WriteResult WriteRecordFile(const QString& path, const void* record, qsizetype size,
                                      platform::NewFileAccess access = platform::NewFileAccess::Usual);

// Failed record writes are told in one box, in the interface language,
// when the outermost batch ends (the close writes three records in one):
// every record the session could not write and no later write of the same
// file made, each file once with its last reason. A write that fails
// outside a batch (a language switch writes the settings) is told so by the
// close, unless the close writes the file; nothing is told at once.
class RecordWriteBatch {
public:
    RecordWriteBatch();
    ~RecordWriteBatch();
    RecordWriteBatch(const RecordWriteBatch&) = delete;
    RecordWriteBatch& operator=(const RecordWriteBatch&) = delete;
};
// Notes that the record file named by `failure` could not be written, and
// why, or that the record file `path` was written (which takes back an
// earlier failure).
void ReportRecordWriteFailure(const platform::FileFailure& failure);
void NoteRecordWritten(const QString& path);

// Tells in one box, in the interface language, that the files or folders of
// `failures` (one line each: "Impossible de lire "stat7.fig" : ce n'est pas
// un fichier ordinaire") were left out because they were refused or could
// not be read: the records, the project record, the memo pictures, the
// folders of a project or a bank. Nothing for an empty list. While a batch
// of reads lasts (the start), the failures are gathered, each once, and told
// in one box when the outermost batch ends.
void TellUnreadFiles(const QList<platform::FileFailure>& failures);
class UnreadFilesBatch {
public:
    UnreadFilesBatch();
    ~UnreadFilesBatch();
    UnreadFilesBatch(const UnreadFilesBatch&) = delete;
    UnreadFilesBatch& operator=(const UnreadFilesBatch&) = delete;
};

// ---------------------------------------------------------------------------
// Ranges of the values read

// Every value of a record that indexes, sizes or counts something is brought
// within its range as the record is read; a value out of its range takes its
// start value, which the next write stores. Only values the file covered
// (its first `bytesRead` bytes) are checked: the others keep the value the
// program gave them.
//  - settings: LanguageId 0..4 (else 0, French); RecentRingIndex and
//    RecentProjectSlot 0..14 (else 0);
//  - launch table: SavedMannequinKind 0..2 (else 0);
//  - exchange record: ChooserListIndex -1..11 (else -1, nothing chosen);
//    ChooserKind -1 or more and ChooserCode 0 or more (else 0); their upper
//    bounds are those of the lists their users select in;
//  - window layout: CollectionIndex -1 or more (else -1, none), BrowserTab
//    0..3 (else 0), PageFormatChoice 0..5 (else 0), and the page size within
//    the page cap (else the A4 page, 827 x 1170, choice "A4").
void CheckRecordRanges(SettingsRecord& record, qsizetype bytesRead = sizeof(SettingsRecord));
void CheckRecordRanges(ProgInfRecord& record, qsizetype bytesRead = sizeof(ProgInfRecord));
void CheckRecordRanges(ChooserExchangeRecord& record, qsizetype bytesRead = sizeof(ChooserExchangeRecord));
void CheckRecordRanges(WindowLayoutRecord& record, qsizetype bytesRead = sizeof(WindowLayoutRecord));

using translations::LanguageCount;
inline constexpr int RecentProjectCount = 15;
inline constexpr int MannequinKindCount = 3;
inline constexpr int AccessoryTypeCount = 12;
inline constexpr int BrowserTabCount = 4;

// Settings record: the interface language (stored as its number),
// WindowWasMaximised and RecentProjectPaths are copied out of / into the
// record; the rest stays in the record.
void ReadSettings();
// The interface language the settings record holds, read without making the
// record when it is missing (then the start value).
translations::Language SavedLanguage();
void WriteSettings();
// Launch table of the current folder; the reader refills ProgramOverrides,
// the writer first copies LaunchCommand into slots 9 and 10.
void ReadProgInf();
void WriteProgInf();
// Chooser exchange record of the current folder.
void ReadChooserExchange();
void WriteChooserExchange();

// ProgramOverrides elements 0..7 := slots 0..7, element 8 := slot 9,
// element 9 := slot 10 and element 10 := slot 8 (the launchers index the
// elements by number).
void FillProgramOverrides();

// A launch-table element overrides a launcher's default program when it
// holds at least this many characters.
inline constexpr int MinOverrideLength = 5;
// LaunchCommand := the text of ProgramOverrides[element] when it is long
// enough, otherwise `defaultProgram`; then slot 9 of ProgInf := LaunchCommand.
void SelectLaunchCommand(int element, const char* defaultProgram);

// ---------------------------------------------------------------------------
// Folders and programs

// Fills `buffer` (of `size` bytes) with the current folder ('/' separators,
// cut to fit like a name slot) and returns it.
char* FillCurrentFolderPath(char* buffer, int size);
template <std::size_t N>
char* GetCurrentFolderPath(char (&buffer)[N])
{
    return FillCurrentFolderPath(buffer, int(N));
}
// The same, used to fill InstallFolder.
template <std::size_t N>
char* StoreInstallFolderPath(char (&buffer)[N])
{
    return FillCurrentFolderPath(buffer, int(N));
}

// Starts a program by its command line, without waiting; a null command
// line does nothing.
void RunCommandLine(const char* commandLine);
// RunCommandLine(LaunchCommand).
void RunProgInfCommand();

// ---------------------------------------------------------------------------
// Window layout

// What the layout record needs of the main window. Panels are numbered 0..4
// in the record's order: Panel13, sPanel12, sPanel15, sPanel59, sPanel10.
class WindowLayoutTarget {
public:
    virtual ~WindowLayoutTarget() = default;

    virtual bool panelVisible(int panel) const = 0;
    virtual int panelLeft(int panel) const = 0;
    virtual int panelTop(int panel) const = 0;
    // Left, Top, then Visible := true.
    virtual void showPanelAt(int panel, int left, int top) = 0;

    // ListBox3: item index (-1 when none is selected), selecting item 0, and
    // the text of the selected item (empty when none).
    virtual int collectionItemIndex() const = 0;
    virtual void selectFirstCollectionItem() = 0;
    virtual QString selectedCollectionText() const = 0;
    // Text of the selected ComboBox7 item, empty when none.
    virtual QString selectedYearText() const = 0;
    // Active tab of PageControl15: 0..3 for TabSheet18..TabSheet21, -1 for
    // any other.
    virtual int activeBrowserTab() const = 0;

    virtual bool modeMenuChecked() const = 0;
    virtual bool modeMenuImagesChecked() const = 0;
    virtual void applyModeMenu() = 0;          // ModeMenu1Click
    virtual void applyModeMenuImages() = 0;    // ModeMenuImages1Click

    virtual bool pageFormatRemembered() const = 0;      // CheckBox17 checked
    virtual void setPageFormatRemembered(bool on) = 0;
    virtual void checkMannequinFormat() = 0;            // RadioButton10 checked
};

inline constexpr int FloatingPanelCount = 5;

// The number a text starts with (leading blanks and a sign allowed), 0 when
// it starts with none.
int LeadingNumber(const QString& text);

// Fills WindowLayout from the window and writes stat7.fig into the current
// folder. A hidden panel keeps the position already in the record.
void SaveWindowLayout(WindowLayoutTarget& window);
// Reads stat7.fig of the current folder into WindowLayout and applies the
// display mode, the floating panels and the page size.
void RestoreWindowLayout(WindowLayoutTarget& window);
