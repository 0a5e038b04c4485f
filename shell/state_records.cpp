#include "shell/state_records.h"

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/safe_read.h"
#include "shell/shell_state.h"
#include "translations/failure_texts.h"
#include "translations/keyed_box.h"
#include "translations/language_tables.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Record files

// A file of `folder`, the folder and the file found whatever the case of
// their names (a file that does not exist yet goes into the existing folder).
static QString fileInFolder(const QString& folder, const char* name)
{
    return platform::findCaseInsensitive(platform::findCaseInsensitive(folder) + QLatin1Char('/')
                                         + QLatin1String(name));
}

static QString currentFolderFile(const char* name)
{
    return fileInFolder(platform::currentFolder(), name);
}

QString SettingsFilePath()
{
    const QString documents = platform::documentsPath();
    if (documents.isEmpty())
        return {};   // no home folder: nothing is read or written
    return fileInFolder(documents, SettingsFileName);
}

qsizetype ReadRecordFile(const QString& path, void* record, qsizetype size, platform::NewFileAccess access,
                         platform::FileFailure* refusal)
{
    if (path.isEmpty())
        return -1;
    const platform::ReadResult read = platform::readFileStart(path, RecordFileLimit(size), record, size);
    if (read.missing()) {
        // A missing file is created empty (in an existing folder only).
        return platform::writeFileAtomically(path, {}, access).ok() ? 0 : -1;
    }
    if (!read) {
        if (refusal)
            *refusal = read.failure;
        return -1;
    }
    return read.bytesRead;
}

// Whether the file holds exactly `bytes` (a file that is not a regular file
// of that size holds nothing, and is not opened).
static bool fileHolds(const QString& path, QByteArrayView bytes)
{
    QByteArray held;
    return platform::readFileWhole(path, bytes.size(), held).ok() && held == bytes;
}

platform::WriteResult WriteRecordFile(const QString& path, const void* record, qsizetype size,
                                      platform::NewFileAccess access)
{
    const QByteArrayView bytes(static_cast<const char*>(record), size);
    // A record that has not changed is not written again, so that a kill or
    // a full disk cannot touch a file that had nothing new to hold.
    if (fileHolds(path, bytes))
        return {};
    return platform::writeFileAtomically(path, bytes, access);
}

// ---------------------------------------------------------------------------
// Failed writes

namespace {

int g_batchDepth = 0;
// The session's failed writes, each file once with its last failure, in the
// order they first failed, until a write of the file succeeds.
std::vector<platform::FileFailure> g_failedWrites;

auto failedWriteOf(const QString& path)
{
    return std::find_if(g_failedWrites.begin(), g_failedWrites.end(),
                        [&](const platform::FileFailure& failed) { return failed.path == path; });
}

// The warning box of the message `key`, whose %1 takes the lines; nothing
// for no line.
void tellLines(const char* key, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    translations::ShowKeyedBox(key, translations::Message(key).arg(lines.join(QLatin1Char('\n'))),
                               MB_OK | MB_ICONWARNING);
}

int g_unreadDepth = 0;
// The files left out while a batch of reads lasts, each once.
QList<platform::FileFailure> g_unreadFiles;

// The lines of the files left out: what could not be done to which file,
// and why, in the interface language.
QStringList unreadLines(const QList<platform::FileFailure>& failures)
{
    QStringList lines;
    for (const platform::FileFailure& failure : failures)
        lines << translations::Failure(failure);
    return lines;
}

} // namespace

RecordWriteBatch::RecordWriteBatch()
{
    ++g_batchDepth;
}

RecordWriteBatch::~RecordWriteBatch()
{
    if (--g_batchDepth > 0)
        return;
    // Every write the session could not make and no later write made, each
    // file with why, in the interface language.
    QStringList failures;
    for (const platform::FileFailure& failed : std::exchange(g_failedWrites, {}))
        failures << QStringLiteral("%1: %2").arg(QFileInfo(failed.path).fileName(), translations::FailureReason(failed));
    // Nothing is shown while an exception leaves the batch.
    if (std::uncaught_exceptions() == 0)
        tellLines("shell.settings_not_saved", failures);
}

void ReportRecordWriteFailure(const platform::FileFailure& failure)
{
    if (const auto failed = failedWriteOf(failure.path); failed != g_failedWrites.end())
        *failed = failure;
    else
        g_failedWrites.push_back(failure);
}

void NoteRecordWritten(const QString& path)
{
    if (const auto failed = failedWriteOf(path); failed != g_failedWrites.end())
        g_failedWrites.erase(failed);
}

UnreadFilesBatch::UnreadFilesBatch()
{
    ++g_unreadDepth;
}

UnreadFilesBatch::~UnreadFilesBatch()
{
    if (--g_unreadDepth > 0)
        return;
    const QList<platform::FileFailure> unread = std::exchange(g_unreadFiles, {});
    if (std::uncaught_exceptions() == 0)
        tellLines("shell.files_not_read", unreadLines(unread));
}

// Files the program left out because it could not read them, told in the
// interface language: at once, or when the batch of reads ends.
void TellUnreadFiles(const QList<platform::FileFailure>& failures)
{
    if (g_unreadDepth == 0) {
        tellLines("shell.files_not_read", unreadLines(failures));
        return;
    }
    for (const platform::FileFailure& failure : failures)
        if (!g_unreadFiles.contains(failure))
            g_unreadFiles << failure;
}

// Reads a record; a file that is there and cannot be read (not a regular
// file, far longer than its record, unreadable) keeps the record in memory
// as it was and is told. `tell` false reads without telling (a look at the
// saved language before the window exists).
template <typename Record>
static void readRecord(const QString& path, Record& record,
                       platform::NewFileAccess access = platform::NewFileAccess::Usual, bool tell = true)
{
    platform::FileFailure refusal;
    const qsizetype read = ReadRecordFile(path, &record, qsizetype(sizeof(Record)), access, &refusal);
    if (read > 0)
        CheckRecordRanges(record, read);
    if (tell && refusal.failed())
        TellUnreadFiles({refusal});
}

// Writes a record; without a file (no home folder) nothing is written.
template <typename Record>
static void writeRecord(const QString& path, const Record& record,
                        platform::NewFileAccess access = platform::NewFileAccess::Usual)
{
    if (path.isEmpty())
        return;
    const platform::WriteResult written = WriteRecordFile(path, &record, qsizetype(sizeof(Record)), access);
    if (written.ok())
        NoteRecordWritten(path);
    else
        ReportRecordWriteFailure(written.failure);
}

// ---------------------------------------------------------------------------
// Ranges of the values read

namespace {

// Range checks of the values a read covered.
template <typename Record>
class RangeCheck {
public:
    RangeCheck(Record& record, qsizetype bytesRead) : record_(record), bytesRead_(bytesRead) {}

    // Whether the read covered the field.
    bool covered(const int32_t& field) const
    {
        const auto offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&record_);
        return offset + qsizetype(sizeof field) <= bytesRead_;
    }

    void within(int32_t& field, int32_t lowest, int32_t highest, int32_t startValue) const
    {
        if (covered(field) && (field < lowest || field > highest))
            field = startValue;
    }

private:
    Record& record_;
    qsizetype bytesRead_;
};

} // namespace

void CheckRecordRanges(SettingsRecord& record, qsizetype bytesRead)
{
    const RangeCheck check(record, bytesRead);
    check.within(record.LanguageId, 0, LanguageCount - 1, 0);
    check.within(record.RecentRingIndex, 0, RecentProjectCount - 1, 0);
    check.within(record.RecentProjectSlot, 0, RecentProjectCount - 1, 0);
}

void CheckRecordRanges(ProgInfRecord& record, qsizetype bytesRead)
{
    RangeCheck(record, bytesRead).within(record.SavedMannequinKind, 0, MannequinKindCount - 1, 0);
}

void CheckRecordRanges(ChooserExchangeRecord& record, qsizetype bytesRead)
{
    const RangeCheck check(record, bytesRead);
    check.within(record.ChooserListIndex, -1, AccessoryTypeCount - 1, -1);
    check.within(record.ChooserKind, -1, INT32_MAX, 0);
    check.within(record.ChooserCode, 0, INT32_MAX, 0);
}

void CheckRecordRanges(WindowLayoutRecord& record, qsizetype bytesRead)
{
    const RangeCheck check(record, bytesRead);
    check.within(record.CollectionIndex, -1, INT32_MAX, -1);
    check.within(record.BrowserTab, 0, BrowserTabCount - 1, 0);
    check.within(record.PageFormatChoice, 0, PageFormatChoiceCount, 0);
    if ((check.covered(record.PageWidth) || check.covered(record.PageHeight))
        && !PageSizeWithinCap(record.PageWidth, record.PageHeight)) {
        record.PageWidth = DefaultPageWidth;
        record.PageHeight = DefaultPageHeight;
        record.PageFormatChoice = DefaultPageFormatChoice;
    }
}

void ReadSettings()
{
    // The record carries the collection manager's connection passwords: a
    // new file is readable by its owner only.
    readRecord(SettingsFilePath(), Shell.Settings, platform::NewFileAccess::Private);
    setInterfaceLanguage(translations::LanguageFromStored(Shell.Settings.LanguageId));
    Shell.WindowWasMaximised = Shell.Settings.WindowWasMaximised != 0;
    for (int k = 0; k < 15; ++k)
        CopySlot(Shell.RecentProjectPaths[k], Shell.Settings.RecentProjects[k]);
}

translations::Language SavedLanguage()
{
    SettingsRecord record = Shell.Settings;
    const QString path = SettingsFilePath();
    if (!path.isEmpty() && QFileInfo::exists(path))
        readRecord(path, record, platform::NewFileAccess::Usual, false);
    return translations::LanguageFromStored(record.LanguageId);
}

void WriteSettings()
{
    Shell.Settings.LanguageId = translations::StoredLanguage(Shell.LanguageId);
    Shell.Settings.WindowWasMaximised = Shell.WindowWasMaximised ? 1 : 0;
    for (int k = 0; k < 15; ++k)
        CopySlot(Shell.Settings.RecentProjects[k], Shell.RecentProjectPaths[k]);
    writeRecord(SettingsFilePath(), Shell.Settings, platform::NewFileAccess::Private);
}

void FillProgramOverrides()
{
    for (int e = 0; e < 8; ++e)
        CopySlot(Shell.ProgramOverrides[e], Shell.ProgInf.ProgramSlots[e]);
    CopySlot(Shell.ProgramOverrides[8], Shell.ProgInf.ProgramSlots[9]);
    CopySlot(Shell.ProgramOverrides[9], Shell.ProgInf.ProgramSlots[10]);
    CopySlot(Shell.ProgramOverrides[10], Shell.ProgInf.ProgramSlots[8]);
}

void ReadProgInf()
{
    readRecord(currentFolderFile(ProgInfFileName), Shell.ProgInf);
    FillProgramOverrides();
}

void WriteProgInf()
{
    CopySlot(Shell.ProgInf.ProgramSlots[9], Shell.LaunchCommand);
    CopySlot(Shell.ProgInf.ProgramSlots[10], Shell.LaunchCommand);
    writeRecord(currentFolderFile(ProgInfFileName), Shell.ProgInf);
}

void ReadChooserExchange()
{
    readRecord(currentFolderFile(ChooserExchangeFileName), Shell.ChooserExchange);
}

void WriteChooserExchange()
{
    writeRecord(currentFolderFile(ChooserExchangeFileName), Shell.ChooserExchange);
}

void SelectLaunchCommand(int element, const char* defaultProgram)
{
    if (element >= 0 && element < 11 && SlotCharacterCount(Shell.ProgramOverrides[element]) >= MinOverrideLength)
        CopySlot(Shell.LaunchCommand, Shell.ProgramOverrides[element]);
    else
        SetSlot(Shell.LaunchCommand, defaultProgram);
    CopySlot(Shell.ProgInf.ProgramSlots[9], Shell.LaunchCommand);
}

// ---------------------------------------------------------------------------
// Folders and programs

char* FillCurrentFolderPath(char* buffer, int size)
{
    const QByteArray path = platform::currentFolder().toUtf8();
    StoreInSlot(buffer, size, path.constData(), path.size());
    return buffer;
}

void RunCommandLine(const char* commandLine)
{
    if (commandLine)
        platform::startProgram(QString::fromUtf8(commandLine));
}

void RunProgInfCommand()
{
    RunCommandLine(Shell.LaunchCommand);
}

// ---------------------------------------------------------------------------
// Window layout

int LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > INT32_MAX)
            return 0;   // not a number that fits the record
    }
    return int(negative ? -value : value);
}

void SaveWindowLayout(WindowLayoutTarget& window)
{
    for (int i = 0; i < FloatingPanelCount; ++i) {
        if (window.panelVisible(i)) {
            Shell.WindowLayout.PanelVisible[i] = 1;
            Shell.WindowLayout.PanelLeft[i] = window.panelLeft(i);
            Shell.WindowLayout.PanelTop[i] = window.panelTop(i);
        } else {
            Shell.WindowLayout.PanelVisible[i] = 0;
        }
    }
    Shell.WindowLayout.CollectionIndex = window.collectionItemIndex();
    Shell.WindowLayout.WorkYear = LeadingNumber(window.selectedYearText());
    if (window.collectionItemIndex() < 0)
        window.selectFirstCollectionItem();
    SetSlot(Shell.WindowLayout.CollectionName, window.selectedCollectionText());
    const int tab = window.activeBrowserTab();
    if (tab >= 0 && tab <= 3)
        Shell.WindowLayout.BrowserTab = tab;
    Shell.WindowLayout.ModeMenu = 0;
    Shell.WindowLayout.Unused169 = 0;
    Shell.WindowLayout.ModeMenuImages = 0;
    if (window.modeMenuImagesChecked())
        Shell.WindowLayout.ModeMenuImages = 1;
    if (window.modeMenuChecked())
        Shell.WindowLayout.ModeMenu = 1;
    Shell.WindowLayout.UsePageFormat = window.pageFormatRemembered() ? 1 : 0;
    Shell.WindowLayout.PageHeight = Canvas.DrawingHeight;
    Shell.WindowLayout.PageWidth = Canvas.DrawingWidth;
    Shell.WindowLayout.PageFormatChoice = Shell.PageFormatChoice;
    writeRecord(currentFolderFile(WindowLayoutFileName), Shell.WindowLayout);
}

void RestoreWindowLayout(WindowLayoutTarget& window)
{
    readRecord(currentFolderFile(WindowLayoutFileName), Shell.WindowLayout);
    if (Shell.WindowLayout.ModeMenuImages)
        window.applyModeMenuImages();
    if (Shell.WindowLayout.ModeMenu)
        window.applyModeMenu();
    for (int i = 0; i < FloatingPanelCount; ++i)
        if (Shell.WindowLayout.PanelVisible[i])
            window.showPanelAt(i, Shell.WindowLayout.PanelLeft[i], Shell.WindowLayout.PanelTop[i]);
    window.setPageFormatRemembered(true);
    if (Shell.WindowLayout.UsePageFormat == 1) {
        Canvas.DrawingHeight = Shell.WindowLayout.PageHeight;
        Canvas.DrawingWidth = Shell.WindowLayout.PageWidth;
    } else {
        Canvas.DrawingWidth = 470;
        Canvas.DrawingHeight = 650;
        window.checkMannequinFormat();
    }
}
