#include "shell/state_records.h"

#include "shell/Qz6.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <QFile>

#include <cstring>

// ---------------------------------------------------------------------------
// Name slots

static bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void StoreInSlot(char* slot, int slotSize, const char* text, qsizetype length)
{
    if (slotSize <= 0)
        return;
    qsizetype kept = length < 0 ? 0 : length;
    if (kept > slotSize - 1) {
        kept = slotSize - 1;
        // text[kept] is the first byte left out: when it continues a
        // character, that character is left out whole.
        while (kept > 0 && isUtf8Continuation(text[kept]))
            --kept;
    }
    if (kept > 0)
        std::memmove(slot, text, size_t(kept));
    slot[kept] = '\0';
}

QByteArray SlotBytes(const char* slot, int slotSize)
{
    const void* zero = std::memchr(slot, 0, size_t(slotSize));
    const qsizetype length = zero ? static_cast<const char*>(zero) - slot : slotSize;
    return QByteArray(slot, length);
}

int SlotCharacterCount(const char* slot, int slotSize)
{
    int count = 0;
    for (char byte : SlotBytes(slot, slotSize))
        if (!isUtf8Continuation(byte))
            ++count;
    return count;
}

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

qsizetype ReadRecordFile(const QString& path, void* record, qsizetype size)
{
    QFile file(path);
    // Opening for writing creates a missing file empty; a file we may only
    // read is still read.
    if (!file.open(QIODevice::ReadWrite) && !file.open(QIODevice::ReadOnly))
        return -1;
    return file.read(static_cast<char*>(record), size);
}

bool WriteRecordFile(const QString& path, const void* record, qsizetype size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(static_cast<const char*>(record), size) == size;
}

template <typename Record>
static void readRecord(const QString& path, Record& record)
{
    ReadRecordFile(path, &record, qsizetype(sizeof(Record)));
}

template <typename Record>
static void writeRecord(const QString& path, const Record& record)
{
    WriteRecordFile(path, &record, qsizetype(sizeof(Record)));
}

void ReadSettings()
{
    readRecord(SettingsFilePath(), Shell.Settings);
    Shell.LanguageId = Shell.Settings.LanguageId;
    Shell.WindowWasMaximised = Shell.Settings.WindowWasMaximised;
    for (int k = 0; k < 15; ++k)
        CopySlot(Shell.RecentProjectPaths[k], Shell.Settings.RecentProjects[k]);
}

void WriteSettings()
{
    Shell.Settings.LanguageId = Shell.LanguageId;
    Shell.Settings.WindowWasMaximised = Shell.WindowWasMaximised;
    for (int k = 0; k < 15; ++k)
        CopySlot(Shell.Settings.RecentProjects[k], Shell.RecentProjectPaths[k]);
    writeRecord(SettingsFilePath(), Shell.Settings);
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
