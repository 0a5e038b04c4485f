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
    readRecord(SettingsFilePath(), Settings);
    LanguageId = Settings.LanguageId;
    WindowWasMaximised = Settings.WindowWasMaximised;
    for (int k = 0; k < 15; ++k)
        CopySlot(RecentProjectPaths[k], Settings.RecentProjects[k]);
}

void WriteSettings()
{
    Settings.LanguageId = LanguageId;
    Settings.WindowWasMaximised = WindowWasMaximised;
    for (int k = 0; k < 15; ++k)
        CopySlot(Settings.RecentProjects[k], RecentProjectPaths[k]);
    writeRecord(SettingsFilePath(), Settings);
}

void FillProgramOverrides()
{
    for (int e = 0; e < 8; ++e)
        CopySlot(ProgramOverrides[e], ProgInf.ProgramSlots[e]);
    CopySlot(ProgramOverrides[8], ProgInf.ProgramSlots[9]);
    CopySlot(ProgramOverrides[9], ProgInf.ProgramSlots[10]);
    CopySlot(ProgramOverrides[10], ProgInf.ProgramSlots[8]);
}

void ReadProgInf()
{
    readRecord(currentFolderFile(ProgInfFileName), ProgInf);
    FillProgramOverrides();
}

void WriteProgInf()
{
    CopySlot(ProgInf.ProgramSlots[9], LaunchCommand);
    CopySlot(ProgInf.ProgramSlots[10], LaunchCommand);
    writeRecord(currentFolderFile(ProgInfFileName), ProgInf);
}

void ReadChooserExchange()
{
    readRecord(currentFolderFile(ChooserExchangeFileName), ChooserExchange);
}

void WriteChooserExchange()
{
    writeRecord(currentFolderFile(ChooserExchangeFileName), ChooserExchange);
}

void SelectLaunchCommand(int element, const char* defaultProgram)
{
    if (element >= 0 && element < 11 && SlotCharacterCount(ProgramOverrides[element]) >= MinOverrideLength)
        CopySlot(LaunchCommand, ProgramOverrides[element]);
    else
        SetSlot(LaunchCommand, defaultProgram);
    CopySlot(ProgInf.ProgramSlots[9], LaunchCommand);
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
    RunCommandLine(LaunchCommand);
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
            WindowLayout.PanelVisible[i] = 1;
            WindowLayout.PanelLeft[i] = window.panelLeft(i);
            WindowLayout.PanelTop[i] = window.panelTop(i);
        } else {
            WindowLayout.PanelVisible[i] = 0;
        }
    }
    WindowLayout.CollectionIndex = window.collectionItemIndex();
    WindowLayout.WorkYear = LeadingNumber(window.selectedYearText());
    if (window.collectionItemIndex() < 0)
        window.selectFirstCollectionItem();
    SetSlot(WindowLayout.CollectionName, window.selectedCollectionText());
    const int tab = window.activeBrowserTab();
    if (tab >= 0 && tab <= 3)
        WindowLayout.BrowserTab = tab;
    WindowLayout.ModeMenu = 0;
    WindowLayout.Unused169 = 0;
    WindowLayout.ModeMenuImages = 0;
    if (window.modeMenuImagesChecked())
        WindowLayout.ModeMenuImages = 1;
    if (window.modeMenuChecked())
        WindowLayout.ModeMenu = 1;
    WindowLayout.UsePageFormat = window.pageFormatRemembered() ? 1 : 0;
    WindowLayout.PageHeight = DrawingHeight;
    WindowLayout.PageWidth = DrawingWidth;
    WindowLayout.PageFormatChoice = PageFormatChoice;
    writeRecord(currentFolderFile(WindowLayoutFileName), WindowLayout);
}

void RestoreWindowLayout(WindowLayoutTarget& window)
{
    readRecord(currentFolderFile(WindowLayoutFileName), WindowLayout);
    if (WindowLayout.ModeMenuImages)
        window.applyModeMenuImages();
    if (WindowLayout.ModeMenu)
        window.applyModeMenu();
    for (int i = 0; i < FloatingPanelCount; ++i)
        if (WindowLayout.PanelVisible[i])
            window.showPanelAt(i, WindowLayout.PanelLeft[i], WindowLayout.PanelTop[i]);
    window.setPageFormatRemembered(true);
    if (WindowLayout.UsePageFormat == 1) {
        DrawingHeight = WindowLayout.PageHeight;
        DrawingWidth = WindowLayout.PageWidth;
    } else {
        DrawingWidth = 470;
        DrawingHeight = 650;
        window.checkMannequinFormat();
    }
}
