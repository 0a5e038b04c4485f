// The state records: layouts, readers and writers, the launch-table order,
// the window-layout save and restore, and the folder and launch primitives.

#include "shell/shell_state.h"
#include "shell/state_records.h"
#include "platform/process.h"
#include "support/hostile_files.h"
#include "support/scripted_boxes.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <random>

using translations::Language;

namespace {

// Reads a native-endian 32-bit value at a byte offset. Going through memcpy means the offset need
// not be aligned, and the file checks can look at fields such as 20724 directly. The offset plus
// four must lie within bytes.
int32_t int32At(const QByteArray& bytes, int offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// Reads the text slot that starts at offset, as SlotBytes sees it. The record files hold these
// slots 260 bytes apart, so a caller passes a slot's start, such as 432 + 260 * k.
QByteArray slotAt(const QByteArray& bytes, int offset)
{
    return SlotBytes(bytes.constData() + offset);
}

// Keeps only the low byte of each draw. Because the fixture seeds rng with 20240, every run builds
// the same "random" records and files, so a failure can be repeated.
QByteArray randomBytes(std::mt19937& rng, qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(rng() & 0xFF);
    return bytes;
}

// Puts a zero-terminated printable text at `offset`, leaving the bytes after
// the terminator random.
void putText(QByteArray& bytes, int offset, const QByteArray& text)
{
    // Copies the text without its terminator and then writes one '\0' at offset + size. The text
    // plus one byte must fit in the array, and the bytes beyond the terminator keep their random
    // values.
    std::memcpy(bytes.data() + offset, text.constData(), size_t(text.size()));
    bytes[offset + text.size()] = '\0';
}

// Counterpart of int32At. It writes the value in native byte order at any offset, aligned or not.
void putInt32(QByteArray& bytes, int offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

template <typename Record>
QByteArray memoryOf(const Record& record)
{
    // Takes the record's raw bytes, padding included. The round-trip tests compare this snapshot
    // byte for byte with a file image.
    return QByteArray(reinterpret_cast<const char*>(&record), qsizetype(sizeof record));
}

template <typename Record>
void setMemory(Record& record, const QByteArray& bytes)
{
    // The sizes must match exactly, so an image of the wrong length is never partly copied over a
    // record.
    ASSERT_EQ(bytes.size(), qsizetype(sizeof record));
    std::memcpy(static_cast<void*>(&record), bytes.constData(), sizeof record);
}

// A main window as far as the layout record sees it.
struct FakeWindow : WindowLayoutTarget {
    // One floating panel as the layout record sees it. A default panel is hidden at 0,0, so it is
    // shown only when a restore calls showPanelAt.
    struct Panel {
        bool visible = false;
        int left = 0;
        int top = 0;
    } panels[FloatingPanelCount];
    // The collection list's item texts. collectionIndex -1 means that no item is selected.
    QStringList collections;
    int collectionIndex = -1;
    QString year;
    int tab = -1;
    bool modeMenu = false;
    bool modeMenuImages = false;
    bool formatRemembered = false;
    bool mannequinFormat = false;
    // Logs every call that changes the window, in order, so a test can check both which calls a
    // restore made and their sequence.
    QStringList calls;

    bool panelVisible(int p) const override { return panels[p].visible; }
    int panelLeft(int p) const override { return panels[p].left; }
    int panelTop(int p) const override { return panels[p].top; }
    // Showing a panel both makes it visible and moves it, and logs "show" with the panel number,
    // for example "show1".
    void showPanelAt(int p, int left, int top) override
    {
        panels[p] = {true, left, top};
        calls << QStringLiteral("show%1").arg(p);
    }
    int collectionItemIndex() const override { return collectionIndex; }
    // The call is logged even when the list is empty, but the index moves to 0 only if there is an
    // item. An empty list keeps -1, so selectedCollectionText gives an empty text.
    void selectFirstCollectionItem() override
    {
        calls << QStringLiteral("select0");
        if (!collections.isEmpty())
            collectionIndex = 0;
    }
    QString selectedCollectionText() const override
    {
        // Any index outside the list, including -1, gives an empty text instead of reading past
        // the list.
        return collectionIndex >= 0 && collectionIndex < collections.size() ? collections[collectionIndex] : QString();
    }
    QString selectedYearText() const override { return year; }
    int activeBrowserTab() const override { return tab; }
    bool modeMenuChecked() const override { return modeMenu; }
    bool modeMenuImagesChecked() const override { return modeMenuImages; }
    // Sets the mode and logs the name of the menu handler, so the order of the two mode calls can
    // be checked.
    void applyModeMenu() override
    {
        modeMenu = true;
        calls << QStringLiteral("ModeMenu1Click");
    }
    void applyModeMenuImages() override
    {
        modeMenuImages = true;
        calls << QStringLiteral("ModeMenuImages1Click");
    }
    bool pageFormatRemembered() const override { return formatRemembered; }
    void setPageFormatRemembered(bool on) override { formatRemembered = on; }
    // Stands for choosing the mannequin page format. A restore calls it only when the record does
    // not ask to remember the page size.
    void checkMannequinFormat() override
    {
        mannequinFormat = true;
        calls << QStringLiteral("RadioButton10");
    }
};

// Every test runs in a fresh home folder (also the current folder, standing
// for the data root) with a Documents folder and zeroed globals.
class StateRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh home with a Documents folder. A missing file, or a file left by
        // an earlier test, therefore never shapes a read.
        ASSERT_TRUE(QDir().mkpath(home.file("Documents")));
        // Zeroes every shared record and buffer, so that what a read leaves in memory comes only
        // from the file or from the test itself.
        Shell.Settings = {};
        Shell.ProgInf = {};
        Shell.ChooserExchange = {};
        Shell.WindowLayout = {};
        std::memset(Shell.ProgramOverrides, 0, sizeof Shell.ProgramOverrides);
        std::memset(Shell.LaunchCommand, 0, sizeof Shell.LaunchCommand);
        std::memset(Shell.RecentProjectPaths, 0, sizeof Shell.RecentProjectPaths);
        setInterfaceLanguage(Language::French);
        Shell.WindowWasMaximised = false;
        // A drawing size of 470 x 650 is the value that a restore without the format flag must
        // leave in place.
        Canvas.DrawingWidth = 470;
        Canvas.DrawingHeight = 650;
        Shell.PageFormatChoice = 0;
    }

    qztest::TempHome home;
    // A fixed seed, so every test sees the same sequence of random memory and images.
    std::mt19937 rng{20240};
};

// One row per record: its memory, its file and its reader and writer, and a
// file image whose text fields are terminated (the readers copy texts out of
// the record and the writers copy them back).
struct RecordCase {
    // Must equal the record names used by BadValue, because the out-of-range test picks its case
    // by comparing these strings.
    const char* name;
    // Both the in-memory record size and the full file length: 28528, 2872, 544 or 460 bytes.
    qsizetype size;
    std::function<QByteArray()> memory;
    std::function<void(const QByteArray&)> setMemory;
    std::function<QString(const qztest::TempHome&)> path;
    std::function<void()> read;
    std::function<void()> write;
    // Builds a valid file image. It may also set program or window state that the write reads
    // back, so it must be called before read and write.
    std::function<QByteArray(std::mt19937&)> image;
};

// The window used by the window-layout case. Its image lambda resets and fills it, so read and
// write work on the window that the latest image prepared.
FakeWindow layoutWindow;

std::vector<RecordCase> recordCases()
{
    // A new list on each call, because the image lambdas set shared state each time they run.
    return {
        {"settings", 28528, [] { return memoryOf(Shell.Settings); }, [](const QByteArray& b) { setMemory(Shell.Settings, b); },
         [](const qztest::TempHome& h) { return h.file("Documents/para_windows_2.bin"); }, ReadSettings, WriteSettings,
         [](std::mt19937& rng) {
             QByteArray b = randomBytes(rng, 28528);
             // The language number at offset 0. A value of 2 is within the range that reads keep.
             putInt32(b, 0, 2);
             putInt32(b, 424, 7);    // the ring's indices within 0..14
             putInt32(b, 428, 14);
             // The maximised flag. It is stored as 1 because writes store 1 or 0, so any other
             // non-zero number would not come back unchanged.
             putInt32(b, 20724, 1);
             // Fifteen 260-byte path slots, from offset 432 up to 432 + 260 * 15 = 4332.
             for (int k = 0; k < 15; ++k)
                 putText(b, 432 + 260 * k, QStringLiteral("/home/ana/Documents/Couturaline/Images/2024/été/robe_%1.jpg")
                                               .arg(k).toUtf8());
             // Slot 3 is emptied, so an empty entry in the ring must round-trip as well.
             putText(b, 432 + 260 * 3, "");
             return b;
         }},
        {"launch table", 2872, [] { return memoryOf(Shell.ProgInf); }, [](const QByteArray& b) { setMemory(Shell.ProgInf, b); },
         [](const qztest::TempHome& h) { return h.file("prog.inf"); }, ReadProgInf, WriteProgInf,
         [](std::mt19937& rng) {
             QByteArray b = randomBytes(rng, 2872);
             // Slots 0 to 8: odd slots hold a command and even slots are empty, so both filled and
             // empty slots are checked.
             for (int k = 0; k < 9; ++k)
                 putText(b, 260 * k, k % 2 ? QByteArray("myprog --slot ") + QByteArray::number(k) : QByteArray());
             // Slots 9 and 10 are rewritten from LaunchCommand at every write.
             putText(b, 260 * 9, "fabricmaker.exe");
             putText(b, 260 * 10, "fabricmaker.exe");
             // Must match slots 9 and 10. Otherwise the write replaces them and the written file
             // differs from the image.
             SetSlot(Shell.LaunchCommand, "fabricmaker.exe");
             putInt32(b, 2864, 2);   // a mannequin kind
             return b;
         }},
        {"exchange", 544, [] { return memoryOf(Shell.ChooserExchange); },
         [](const QByteArray& b) { setMemory(Shell.ChooserExchange, b); },
         [](const qztest::TempHome& h) { return h.file("donnees.inf"); }, ReadChooserExchange, WriteChooserExchange,
         [](std::mt19937& rng) {
             QByteArray b = randomBytes(rng, 544);
             // An index from 0 to 499. Negative indices read as 0, so the range here stays clear
             // of them.
             putInt32(b, 0, int32_t(rng() % 500));   // a chosen index
             putInt32(b, 4, 2);                      // a kind
             // 11 is the highest accessory type that reads keep. The table below shows that 12
             // reads as -1.
             putInt32(b, 8, 11);                     // the last accessory type
             return b;
         }},
        {"window layout", 460, [] { return memoryOf(Shell.WindowLayout); },
         [](const QByteArray& b) { setMemory(Shell.WindowLayout, b); },
         [](const qztest::TempHome& h) { return h.file("stat7.fig"); },
         [] { RestoreWindowLayout(layoutWindow); }, [] { SaveWindowLayout(layoutWindow); },
         [](std::mt19937& rng) {
             // The window shows what the record holds (the constructor applies
             // the collection, the year and the tab), so saving it gives the
             // record back.
             QByteArray b = randomBytes(rng, 460);
             // One visibility byte per panel, at bytes 1 to 5. The restore shows panels 0, 2 and 3
             // at their stored positions, so the save writes the same flags and positions back.
             const uint8_t flags[5] = {1, 0, 1, 1, 0};
             for (int i = 0; i < 5; ++i)
                 b[1 + i] = char(flags[i]);
             // Byte 168 is the menu mode and byte 170 the images mode. Byte 169 stays 0 because
             // the save always writes 0 there.
             b[168] = 1;
             b[169] = 0;
             b[170] = 0;
             // The collection index, which matches the window's selected item 2 set below.
             putInt32(b, 172, 2);
             // The year 2023, which matches the window's year text, because the save stores the
             // leading number of that text.
             putInt32(b, 176, 2023);
             // The browser tab, which matches the window's tab 1.
             putInt32(b, 180, 1);
             // The collection name, which matches the window's item 2.
             putText(b, 184, "Hiver féerique");
             // Byte 444 says to remember the page size, so the restore applies 1200 x 900 and the
             // save writes it back.
             b[444] = 1;
             putInt32(b, 448, 5);
             putInt32(b, 452, 1200);
             putInt32(b, 456, 900);
             // Starts from a new window, so panels shown by an earlier restore do not add to this
             // one.
             layoutWindow = FakeWindow();
             layoutWindow.collections = {"Utilisateur", "Printemps", "Hiver féerique"};
             layoutWindow.collectionIndex = 2;
             layoutWindow.year = QStringLiteral("2023");
             layoutWindow.tab = 1;
             // The save takes the format choice from the program, not from the record, so the
             // program must hold the same 5.
             Shell.PageFormatChoice = 5;
             return b;
         }},
    };
}

TEST_F(StateRecords, EveryRecordRoundTripsByteForByteOverSeveralCycles)
{
    // For every record, write the image, then read it and write it back three times.
    for (const RecordCase& rc : recordCases()) {
        SCOPED_TRACE(rc.name);
        const QByteArray image = rc.image(rng);
        ASSERT_EQ(image.size(), rc.size);
        ASSERT_TRUE(qztest::writeFile(rc.path(home), image));
        // Several cycles, so a write that changed any byte would show up at the next read.
        for (int cycle = 0; cycle < 3; ++cycle) {
            rc.setMemory(randomBytes(rng, rc.size));   // the reader must replace all of it
            rc.read();
            EXPECT_EQ(rc.memory(), image) << "cycle " << cycle;
            rc.write();
            EXPECT_EQ(qztest::readFile(rc.path(home)), image) << "cycle " << cycle;
        }
    }
}

TEST_F(StateRecords, MissingFileIsCreatedEmptyAndMemoryIsKept)
{
    for (const RecordCase& rc : recordCases()) {
        // A fresh home has no record file, so the read finds nothing.
        SCOPED_TRACE(rc.name);
        const QByteArray before = randomBytes(rng, rc.size);
        rc.setMemory(before);
        rc.read();
        EXPECT_TRUE(QFile::exists(rc.path(home)));
        // The read creates the file, and leaves it empty.
        EXPECT_EQ(QFileInfo(rc.path(home)).size(), 0);
        // A missing file leaves memory as it was; nothing is zeroed or defaulted.
        EXPECT_EQ(rc.memory(), before);
    }
}

TEST_F(StateRecords, LongFileIsReadFromItsStartAndShortFileLeavesTheTail)
{
    for (const RecordCase& rc : recordCases()) {
        SCOPED_TRACE(rc.name);
        const QByteArray memory = randomBytes(rng, rc.size);
        const QByteArray file = rc.image(rng);

        // Long: a record followed by extra bytes; the next write leaves one record.
        ASSERT_TRUE(qztest::writeFile(rc.path(home), file + QByteArray(77, 'x')));
        rc.setMemory(memory);
        rc.read();
        EXPECT_EQ(rc.memory(), file);
        rc.write();
        // The write replaces the whole file, so the extra tail is gone.
        EXPECT_EQ(qztest::readFile(rc.path(home)), file);

        // Short: the file covers only the first 100 bytes.
        ASSERT_TRUE(qztest::writeFile(rc.path(home), file.left(100)));
        rc.setMemory(memory);
        rc.read();
        // Only the 100 bytes present replace memory. The rest of the record keeps the values it
        // had before the read.
        EXPECT_EQ(rc.memory().left(100), file.left(100));
        EXPECT_EQ(rc.memory().mid(100), memory.mid(100));
    }
}

TEST_F(StateRecords, SettingsCarryLanguageMaximisedFlagAndRecentRing)
{
    setInterfaceLanguage(Language::German);
    Shell.WindowWasMaximised = true;
    // Fills all fifteen ring slots, so every slot's offset, 432 + 260 * k, is checked.
    for (int k = 0; k < 15; ++k)
        SetSlot(Shell.RecentProjectPaths[k], QStringLiteral("/données/Images/2024/Col/projet_%1.jpg").arg(k));
    WriteSettings();

    const QByteArray file = qztest::readFile(home.file("Documents/para_windows_2.bin"));
    ASSERT_EQ(file.size(), 28528);
    EXPECT_EQ(int32At(file, 0), 3);   // German, as the record numbers it
    EXPECT_EQ(int32At(file, 20724), 1);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(QString::fromUtf8(slotAt(file, 432 + 260 * k)),
                  QStringLiteral("/données/Images/2024/Col/projet_%1.jpg").arg(k));

    // Sets every carried value to something else, so the read must bring each one back.
    setInterfaceLanguage(Language::French);
    Shell.WindowWasMaximised = false;
    std::memset(Shell.RecentProjectPaths, 0, sizeof Shell.RecentProjectPaths);
    ReadSettings();
    EXPECT_EQ(Shell.LanguageId, Language::German);
    EXPECT_TRUE(Shell.WindowWasMaximised);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(SlotText(Shell.RecentProjectPaths[k]), QStringLiteral("/données/Images/2024/Col/projet_%1.jpg").arg(k));
}

// The maximised flag is a bool in memory and a 32-bit number in the
// record: any number but 0 reads as set, and the write stores 1 or 0.
TEST_F(StateRecords, MaximisedFlagIsReadFromAnyNonZeroNumberAndWrittenAsOneOrZero)
{
    const QString path = home.file("Documents/para_windows_2.bin");
    const struct {
        int32_t stored;
        bool maximised;
    } cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QByteArray settings(sizeof(SettingsRecord), '\0');
        putInt32(settings, 20724, c.stored);
        ASSERT_TRUE(qztest::writeFile(path, settings));
        // Starts from the opposite value, so the read must set the flag itself.
        Shell.WindowWasMaximised = !c.maximised;
        ReadSettings();
        EXPECT_EQ(Shell.WindowWasMaximised, c.maximised);
        WriteSettings();
        // Stored 2 and -1 both read as set, and are then written back as 1.
        EXPECT_EQ(int32At(qztest::readFile(path), 20724), c.maximised ? 1 : 0);
    }
}

TEST_F(StateRecords, SavedLanguageIsReadWithoutMakingTheRecord)
{
    const QString path = home.file("Documents/para_windows_2.bin");
    // No record: the start value, and no record made.
    Shell.Settings.LanguageId = translations::StoredLanguage(translations::Language::Italian);
    // With no record file, the value in memory decides.
    EXPECT_EQ(SavedLanguage(), Language::Italian);
    EXPECT_FALSE(QFileInfo::exists(path));
    // A record's language (the number the record stores for Spanish), and
    // numbers out of range read as French.
    const std::pair<int32_t, Language> saved[] = {{4, Language::Spanish}, {7, Language::French}, {-1, Language::French}};
    for (const auto& [stored, language] : saved) {
        SCOPED_TRACE(stored);
        QByteArray settings(sizeof(SettingsRecord), '\0');
        // Only the language field is set; all the other bytes are zero.
        putInt32(settings, 0, stored);
        ASSERT_TRUE(qztest::writeFile(path, settings));
        EXPECT_EQ(SavedLanguage(), language);
    }
}

TEST_F(StateRecords, SettingsFileIsFoundWhateverTheCaseOfItsFolder)
{
    // The folder is empty, because nothing has written to it yet, so rmdir succeeds.
    ASSERT_TRUE(QDir().rmdir(home.file("Documents")));
    ASSERT_TRUE(QDir().mkpath(home.file("documents")));
    setInterfaceLanguage(Language::Spanish);
    WriteSettings();
    EXPECT_EQ(QFileInfo(home.file("documents/para_windows_2.bin")).size(), 28528);
    // The write uses the existing lowercase folder and does not make a "Documents" folder beside
    // it.
    EXPECT_FALSE(QFileInfo::exists(home.file("Documents")));
}

TEST_F(StateRecords, SettingsWithoutAHomeFolderTouchNothing)
{
    // With neither variable set, there is no settings path, so reads and writes leave the disk
    // alone.
    qunsetenv("HOME");
    qunsetenv("HOMEPATH");
    EXPECT_TRUE(SettingsFilePath().isEmpty());
    setInterfaceLanguage(Language::Italian);
    WriteSettings();
    Shell.Settings.LanguageId = translations::StoredLanguage(translations::Language::Spanish);
    ReadSettings();
    // The read left memory as it was, so the language comes from the record value set just before.
    EXPECT_EQ(Shell.LanguageId, Language::Spanish);   // the record in memory, nothing read
    EXPECT_FALSE(QFileInfo::exists("/Documents/para_windows_2.bin"));
    EXPECT_FALSE(QFileInfo::exists(home.file("Documents/para_windows_2.bin")));
}

TEST_F(StateRecords, ProgramOverridesFollowTheLaunchersOrder)
{
    // Gives all eleven launch-table slots distinct texts, so each element's source slot can be
    // told apart.
    for (int k = 0; k < 11; ++k)
        SetSlot(Shell.ProgInf.ProgramSlots[k], QByteArray("slot") + QByteArray::number(k));
    // Written directly, because WriteProgInf would replace slots 9 and 10 with LaunchCommand.
    WriteRecordFile(home.file("prog.inf"), &Shell.ProgInf, sizeof Shell.ProgInf);
    Shell.ProgInf = {};
    ReadProgInf();
    // The overrides take slots 0 to 7, then 9 and 10, and finally slot 8.
    const char* expected[11] = {"slot0", "slot1", "slot2", "slot3", "slot4", "slot5",
                                "slot6", "slot7", "slot9", "slot10", "slot8"};
    for (int e = 0; e < 11; ++e)
        EXPECT_EQ(SlotBytes(Shell.ProgramOverrides[e]), QByteArray(expected[e])) << "element " << e;
}

TEST_F(StateRecords, LaunchSlotOverridesTheDefaultFromFiveCharacters)
{
    // A slot overrides the default only from five characters up. Characters are counted, not
    // bytes: "éééé" is eight bytes but only four characters.
    struct Case {
        const char* slot;
        const char* expected;
    } cases[] = {
        {"", "fabricmaker.exe"},
        {"abcd", "fabricmaker.exe"},
        {"abcde", "abcde"},
        {"éééé", "fabricmaker.exe"},   // four characters in eight bytes
        {"ééééé", "ééééé"},
        {"/opt/tissus/fab --grand", "/opt/tissus/fab --grand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        SetSlot(Shell.ProgramOverrides[2], c.slot);
        SelectLaunchCommand(2, "fabricmaker.exe");
        EXPECT_EQ(SlotBytes(Shell.LaunchCommand), QByteArray(c.expected));
        // The chosen command also goes into launch-table slot 9.
        EXPECT_EQ(SlotBytes(Shell.ProgInf.ProgramSlots[9]), QByteArray(c.expected));
    }

    // Element 10 is launch-table slot 8 (the accessory maker).
    SetSlot(Shell.ProgInf.ProgramSlots[8], "mon-createur");
    // Rebuilds the overrides from the launch table, so element 10 picks up the new slot 8.
    FillProgramOverrides();
    SelectLaunchCommand(10, "trimmaker");
    EXPECT_EQ(SlotBytes(Shell.LaunchCommand), QByteArray("mon-createur"));

    // The last command started reaches slots 9 and 10 of the file at close.
    WriteProgInf();
    const QByteArray file = qztest::readFile(home.file("prog.inf"));
    ASSERT_EQ(file.size(), 2872);
    // The write copies LaunchCommand into both slots 9 and 10.
    EXPECT_EQ(slotAt(file, 260 * 9), QByteArray("mon-createur"));
    EXPECT_EQ(slotAt(file, 260 * 10), QByteArray("mon-createur"));
}

TEST_F(StateRecords, SaveWindowLayoutWritesThePartsOffsets)
{
    FakeWindow w;
    // Panels 0, 2 and 4 are visible. Their lefts are stored at 60 + 4p and their tops at 140 + 4p.
    w.panels[0] = {true, 11, 21};
    w.panels[2] = {true, 13, 23};
    w.panels[4] = {true, 15, 25};
    w.collections = {"Utilisateur", "Automne 2024"};
    w.collectionIndex = 1;
    w.year = QStringLiteral("2024 (en cours)");
    w.tab = 2;
    w.modeMenuImages = true;
    w.formatRemembered = true;
    Canvas.DrawingWidth = 827;
    Canvas.DrawingHeight = 1170;
    Shell.PageFormatChoice = 3;
    // Positions saved at an earlier close, and a stray value at 169.
    for (int i = 0; i < 5; ++i) {
        Shell.WindowLayout.PanelLeft[i] = 100 + i;
        Shell.WindowLayout.PanelTop[i] = 200 + i;
    }
    // The save writes 0 to byte 169 whatever the record holds.
    Shell.WindowLayout.Unused169 = 7;
    // The record says menu mode, but the window does not. Byte 168 must follow the window, giving
    // 0.
    Shell.WindowLayout.ModeMenu = 1;

    SaveWindowLayout(w);
    const QByteArray f = qztest::readFile(home.file("stat7.fig"));
    ASSERT_EQ(f.size(), 460);
    // One visibility byte for each of panels 0 to 4.
    EXPECT_EQ(f.mid(1, 5), QByteArray("\1\0\1\0\1", 5));
    EXPECT_EQ(int32At(f, 60), 11);
    EXPECT_EQ(int32At(f, 64), 101);   // hidden: the earlier position stays
    EXPECT_EQ(int32At(f, 68), 13);
    EXPECT_EQ(int32At(f, 72), 103);
    EXPECT_EQ(int32At(f, 76), 15);
    EXPECT_EQ(int32At(f, 140), 21);
    EXPECT_EQ(int32At(f, 144), 201);
    EXPECT_EQ(int32At(f, 156), 25);
    EXPECT_EQ(f[168], 0);
    EXPECT_EQ(f[169], 0);
    EXPECT_EQ(f[170], 1);
    // The selected item's index, taken from the window.
    EXPECT_EQ(int32At(f, 172), 1);
    // The leading number of "2024 (en cours)".
    EXPECT_EQ(int32At(f, 176), 2024);
    EXPECT_EQ(int32At(f, 180), 2);
    EXPECT_EQ(slotAt(f, 184), QByteArray("Automne 2024"));
    EXPECT_EQ(f[444], 1);
    EXPECT_EQ(int32At(f, 448), 3);
    EXPECT_EQ(int32At(f, 452), 827);
    EXPECT_EQ(int32At(f, 456), 1170);
    // An item is already selected, so the save selects nothing.
    EXPECT_FALSE(w.calls.contains("select0"));

    // Both display modes, no year, no tab of the browser, no collection
    // selected (item 0 gets selected), format not remembered.
    w.modeMenu = true;
    w.year.clear();
    w.tab = -1;
    w.collectionIndex = -1;
    w.formatRemembered = false;
    // Panel 2 is hidden now, with a new left of 999. The save keeps 13 from the previous save and
    // ignores 999.
    w.panels[2].visible = false;
    w.panels[2].left = 999;
    SaveWindowLayout(w);
    const QByteArray g = qztest::readFile(home.file("stat7.fig"));
    EXPECT_EQ(g[3], 0);
    EXPECT_EQ(int32At(g, 68), 13);   // kept from the previous save
    EXPECT_EQ(g[168], 1);
    EXPECT_EQ(g[170], 1);
    // The index stored is the one seen before the save selects item 0.
    EXPECT_EQ(int32At(g, 172), -1);
    // An empty year text stores 0.
    EXPECT_EQ(int32At(g, 176), 0);
    // A tab of -1 leaves the stored tab of 2 in place.
    EXPECT_EQ(int32At(g, 180), 2);   // unchanged
    EXPECT_TRUE(w.calls.contains("select0"));
    EXPECT_EQ(w.collectionIndex, 0);
    // The name is that of item 0, which the save has just selected.
    EXPECT_EQ(slotAt(g, 184), QByteArray("Utilisateur"));
    // The page size is no longer marked as remembered.
    EXPECT_EQ(g[444], 0);
}

TEST_F(StateRecords, SaveWindowLayoutWithAnEmptyCollectionListStoresNoName)
{
    FakeWindow w;
    // An earlier name, which the save must replace.
    SetSlot(Shell.WindowLayout.CollectionName, "ancienne");
    SaveWindowLayout(w);
    const QByteArray f = qztest::readFile(home.file("stat7.fig"));
    ASSERT_EQ(f.size(), 460);
    // An empty list selects nothing, so an empty name is stored.
    EXPECT_EQ(slotAt(f, 184), QByteArray());
}

TEST_F(StateRecords, RestoreWindowLayoutAppliesModesPanelsAndPageSize)
{
    QByteArray f(460, '\0');
    // Both mode bytes are set. The calls show images mode applied first, then menu mode.
    f[170] = 1;
    f[168] = 1;
    // Only panel 1's visibility byte is set. Its left is at 64 and its top at 144.
    f[2] = 1;
    putInt32(f, 64, 321);
    putInt32(f, 144, 654);
    // Panel 0's position is stored, but its byte is 0, so it stays hidden.
    putInt32(f, 60, 777);   // flag 0: not applied
    f[444] = 1;
    putInt32(f, 448, 4);
    putInt32(f, 452, 1654);
    putInt32(f, 456, 2339);
    ASSERT_TRUE(qztest::writeFile(home.file("stat7.fig"), f));

    FakeWindow w;
    RestoreWindowLayout(w);
    // Exactly these calls, in this order, and no mannequin format.
    EXPECT_EQ(w.calls, (QStringList{"ModeMenuImages1Click", "ModeMenu1Click", "show1"}));
    EXPECT_TRUE(w.panels[1].visible);
    EXPECT_EQ(w.panels[1].left, 321);
    EXPECT_EQ(w.panels[1].top, 654);
    EXPECT_FALSE(w.panels[0].visible);
    EXPECT_TRUE(w.formatRemembered);
    EXPECT_EQ(Canvas.DrawingWidth, 1654);
    EXPECT_EQ(Canvas.DrawingHeight, 2339);
    EXPECT_FALSE(w.mannequinFormat);

    // Without the format flag: the mannequin format, CheckBox17 still checked.
    for (uint8_t flag : {uint8_t(0), uint8_t(2)}) {
        f = QByteArray(460, '\0');
        f[444] = char(flag);
        putInt32(f, 452, 1654);
        putInt32(f, 456, 2339);
        ASSERT_TRUE(qztest::writeFile(home.file("stat7.fig"), f));
        FakeWindow v;
        RestoreWindowLayout(v);
        EXPECT_EQ(v.calls, QStringList{"RadioButton10"});
        // Even without the flag, the restore marks the page size as remembered.
        EXPECT_TRUE(v.formatRemembered);
        EXPECT_EQ(Canvas.DrawingWidth, 470);
        EXPECT_EQ(Canvas.DrawingHeight, 650);
    }
}

TEST_F(StateRecords, LeadingNumberOfAYearText)
{
    // Leading spaces are skipped, and the digits stop at the first other character. A leading sign
    // counts. With no digits, or a number too large for 32 bits, the result is 0.
    const std::pair<const char*, int> cases[] = {
        {"2024", 2024}, {"2023 - en cours", 2023}, {"  1999", 1999}, {"", 0}, {"Année", 0}, {"-5x", -5},
        {"99999999999", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LeadingNumber(QString::fromUtf8(text)), value) << text;
}

TEST_F(StateRecords, CurrentFolderPathFillsTheBuffer)
{
    NameSlot buffer;
    // Fills the given buffer and returns that same buffer.
    EXPECT_EQ(GetCurrentFolderPath(buffer), buffer);
    EXPECT_EQ(SlotText(buffer), QDir::currentPath());
    EXPECT_EQ(StoreInstallFolderPath(Shell.InstallFolder), Shell.InstallFolder);
    // The install folder is read back with its own size, InstallFolderSize.
    EXPECT_EQ(SlotText(Shell.InstallFolder, InstallFolderSize), QDir::currentPath());
}

// Waits for a file that a started program writes.
QByteArray waitForFile(const QString& path)
{
    // Checks every 20 ms for up to ten seconds, then gives an empty array.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QFile f(path);
        if (f.exists() && f.size() > 0 && f.open(QIODevice::ReadOnly)) {
            const QByteArray content = f.readAll();
            // Only content that ends in a newline is returned.
            if (content.endsWith('\n'))
                return content;
        }
        QThread::msleep(20);
    }
    return {};
}

TEST_F(StateRecords, RunCommandLineStartsAProgramOfTheInstallationFolder)
{
    // A shell script that writes its working folder to the file named by its first argument, then
    // appends its second argument.
    const qztest::InstalledScript fabricmaker(home.file("install"), "fabricmaker",
                                              "#!/bin/sh\npwd -P > \"$1\"\necho \"$2\" >> \"$1\"\n");
    ASSERT_TRUE(fabricmaker.ok());

    // Started in the current folder; arguments reach it without a shell.
    const QString dataRoot = home.file("data");
    ASSERT_TRUE(QDir().mkpath(dataRoot));
    // The program must start in the current folder. pwd -P gives that folder's canonical path.
    ASSERT_TRUE(QDir::setCurrent(dataRoot));
    // The quoted argument holds a space and a semicolon. It must reach the script as one argument,
    // and the touch in it must never run.
    SetSlot(Shell.LaunchCommand, "fabricmaker.exe marker.txt 'a b;touch injected'");
    RunProgInfCommand();
    const QByteArray marker = waitForFile(dataRoot + "/marker.txt");
    EXPECT_EQ(marker, QDir(dataRoot).canonicalPath().toUtf8() + "\na b;touch injected\n");
    EXPECT_FALSE(QFile::exists(dataRoot + "/injected"));

    // A null command line starts nothing. The test only needs the call to return.
    RunCommandLine(nullptr);   // nothing to start
}

// ---------------------------------------------------------------------------
// Values out of range, unchanged records, failed writes

// One 32-bit value of a record file replaced.
struct BadValue {
    // Must equal a RecordCase name, or the case matches no record and checks nothing.
    const char* record;     // name of the record case
    int offset;
    int32_t stored;
    // The value the reader leaves in memory, which is also what the next write stores.
    int32_t expected;       // what the reader makes of it
};

TEST_F(StateRecords, ValuesOutOfRangeTakeTheirStartValueWhichTheNextWriteStores)
{
    // For example: a settings language of 7 or -1 reads as 0 while 4 is kept, and a ring index of
    // 15 or -3 reads as 0. A launch kind of 3 reads as 0. An exchange accessory type of 12 or -7
    // reads as -1, a kind of -2 reads as 0 while -1 is kept, and an index of -5 reads as 0. In the
    // window layout, a tab of 4 or a format choice of 6 reads as 0, and a collection index of -9
    // reads as -1.
    const BadValue cases[] = {
        {"settings", 0, 7, 0},            {"settings", 0, -1, 0},          {"settings", 0, 4, 4},
        {"settings", 424, 15, 0},         {"settings", 424, -3, 0},        {"settings", 428, 99, 0},
        {"settings", 428, 14, 14},        {"launch table", 2864, 3, 0},    {"launch table", 2864, -1, 0},
        {"exchange", 8, 12, -1},          {"exchange", 8, -7, -1},         {"exchange", 8, -1, -1},
        {"exchange", 4, -2, 0},           {"exchange", 4, -1, -1},         {"exchange", 0, -5, 0},
        {"window layout", 180, 4, 0},     {"window layout", 180, -1, 0},   {"window layout", 448, 6, 0},
        {"window layout", 448, -2, 0},    {"window layout", 172, -9, -1},  {"window layout", 172, 2, 2},
    };
    for (const BadValue& c : cases) {
        for (const RecordCase& rc : recordCases()) {
            // Only the record the case names is checked.
            if (QLatin1String(rc.name) != QLatin1String(c.record))
                continue;
            SCOPED_TRACE(std::string(c.record) + " @" + std::to_string(c.offset) + " = " + std::to_string(c.stored));
            // A fresh image for each case, so one case's value cannot carry into the next.
            QByteArray image = rc.image(rng);
            putInt32(image, c.offset, c.stored);
            ASSERT_TRUE(qztest::writeFile(rc.path(home), image));
            rc.read();
            EXPECT_EQ(int32At(rc.memory(), c.offset), c.expected);
            // The layout's tab and format choice are written from the window
            // and the program; the other records store what they hold.
            if (QLatin1String(c.record) != QLatin1String("window layout")) {
                rc.write();
                EXPECT_EQ(int32At(qztest::readFile(rc.path(home)), c.offset), c.expected);
            }
        }
    }
    // The language reaches the program corrected.
    QByteArray settings(28528, '\0');
    putInt32(settings, 0, 7);
    ASSERT_TRUE(qztest::writeFile(home.file("Documents/para_windows_2.bin"), settings));
    setInterfaceLanguage(Language::German);
    ReadSettings();
    EXPECT_EQ(Shell.LanguageId, Language::French);
}

TEST_F(StateRecords, APageSizeBeyondTheCapOrNotPositiveBecomesTheA4Page)
{
    const struct {
        int32_t width, height;
        int32_t expectWidth, expectHeight, expectChoice;
    } cases[] = {
        {20000, 20000, 827, 1170, 3}, {46341, 46341, 827, 1170, 3}, {0, 0, 827, 1170, 3},
        {-5, -5, 827, 1170, 3},       {827, -5, 827, 1170, 3},      {0, 1170, 827, 1170, 3},
        {40000, 100, 827, 1170, 3},   {8192, 8192, 8192, 8192, 5},  {1654, 2339, 1654, 2339, 5},
        {8193, 8192, 827, 1170, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        QByteArray f(460, '\0');
        // The format flag is set, so the stored size is the one applied.
        f[444] = 1;
        putInt32(f, 448, 5);
        putInt32(f, 452, c.width);
        putInt32(f, 456, c.height);
        ASSERT_TRUE(qztest::writeFile(home.file("stat7.fig"), f));
        FakeWindow w;
        RestoreWindowLayout(w);
        EXPECT_EQ(Canvas.DrawingWidth, c.expectWidth);
        EXPECT_EQ(Canvas.DrawingHeight, c.expectHeight);
        EXPECT_EQ(Shell.WindowLayout.PageFormatChoice, c.expectChoice);
        // Whatever the file held, the drawing size in use stays within the cap.
        EXPECT_TRUE(PageSizeWithinCap(Canvas.DrawingWidth, Canvas.DrawingHeight));
        // The close stores the page in use.
        Shell.PageFormatChoice = Shell.WindowLayout.PageFormatChoice;
        SaveWindowLayout(w);
        const QByteArray saved = qztest::readFile(home.file("stat7.fig"));
        EXPECT_EQ(int32At(saved, 452), c.expectWidth);
        EXPECT_EQ(int32At(saved, 456), c.expectHeight);
    }
}

TEST_F(StateRecords, AnUnchangedRecordIsNotWrittenAgain)
{
    // Turns the write failures off when the test ends, even when an ASSERT ends it early.
    struct Reset {
        ~Reset() { platform::setWriteFault(platform::WriteFault::None); }
    } reset;
    for (const RecordCase& rc : recordCases()) {
        SCOPED_TRACE(rc.name);
        ASSERT_TRUE(qztest::writeFile(rc.path(home), rc.image(rng)));
        // Memory now matches the file exactly, so the write has nothing to change.
        rc.read();
        // Every write would fail now: an unchanged record is left alone, so
        // nothing fails and nothing is said.
        platform::setWriteFault(platform::WriteFault::ShortWrite);
        qztest::ScriptedBoxes boxes;   // no box expected
        rc.write();
        platform::setWriteFault(platform::WriteFault::None);
        EXPECT_EQ(boxes.count(), 0u);
    }
}

TEST_F(StateRecords, AFailedWriteKeepsThePreviousFileAndIsToldByTheCloseInTheLanguage)
{
    struct Reset {
        ~Reset() { platform::setWriteFault(platform::WriteFault::None); }
    } reset;
    const struct {
        platform::WriteFault fault;
        Language language;
        const char* text;
        const char* title;
    } faults[] = {
        {platform::WriteFault::ShortWrite, Language::French,
         "Les réglages de Couturaline n'ont pas pu être enregistrés :\n%1: plus de place sur le disque",
         "Message de Couturaline"},
        {platform::WriteFault::FlushFails, Language::English, "The settings of Couturaline could not be saved:\n%1: No space left on device",
         "Message from Couturaline"},
        {platform::WriteFault::StopBeforeRename, Language::Italian,
         "Non è stato possibile salvare le impostazioni di Couturaline:\n%1: l'operazione è stata interrotta",
         "Messaggio di Couturaline"},
    };
    for (const auto& f : faults) {
        for (const RecordCase& rc : recordCases()) {
            SCOPED_TRACE(std::string(rc.name) + " fault " + std::to_string(int(f.fault)));
            const QByteArray previous = rc.image(rng);
            ASSERT_TRUE(qztest::writeFile(rc.path(home), previous));
            // Memory differs from the file, so the write is a real change and is not skipped.
            rc.setMemory(randomBytes(rng, rc.size));   // anything but the file's content
            setInterfaceLanguage(f.language);
            qztest::ScriptedBoxes boxes;
            boxes.answer(IDOK);
            platform::setWriteFault(f.fault);
            rc.write();
            platform::setWriteFault(platform::WriteFault::None);
            // Told by the close, not at once.
            EXPECT_EQ(boxes.count(), 0u);
            { RecordWriteBatch close; }
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().text,
                      QString::fromUtf8(f.text).arg(QFileInfo(rc.path(home)).fileName()));
            EXPECT_EQ(boxes.last().title, QString::fromUtf8(f.title));
            // The failed write leaves the earlier file unchanged.
            EXPECT_EQ(qztest::readFile(rc.path(home)), previous);
            // No file whose name holds "qzwrite" is left in the record's folder.
            EXPECT_EQ(QDir(QFileInfo(rc.path(home)).absolutePath())
                          .entryList(QDir::Files | QDir::Hidden)
                          .filter(QStringLiteral("qzwrite")),
                      QStringList());
        }
    }
}

TEST_F(StateRecords, FailuresWithinABatchAreToldInOneBox)
{
    struct Reset {
        ~Reset() { platform::setWriteFault(platform::WriteFault::None); }
    } reset;
    setInterfaceLanguage(Language::English);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    // Every write in the batches fails.
    platform::setWriteFault(platform::WriteFault::FlushFails);
    {
        // Only the outermost batch's end shows the box; inner batches only gather failures.
        RecordWriteBatch close;
        {
            RecordWriteBatch inner;
            WriteSettings();
            WriteProgInf();
        }
        EXPECT_EQ(boxes.count(), 0u);   // not before the outermost batch ends
        FakeWindow w;
        SaveWindowLayout(w);
        // Saving twice still names stat7.fig only once.
        SaveWindowLayout(w);            // the same file once
    }
    platform::setWriteFault(platform::WriteFault::None);
    ASSERT_EQ(boxes.count(), 1u);
    // One line per file, in the order the writes were first made.
    EXPECT_EQ(boxes.last().text, QStringLiteral("The settings of Couturaline could not be saved:\n"
                                                "para_windows_2.bin: No space left on device\n"
                                                "prog.inf: No space left on device\n"
                                                "stat7.fig: No space left on device"));
    // A failed write never leaves a file where none was.
    EXPECT_FALSE(QFile::exists(home.file("Documents/para_windows_2.bin")));
    EXPECT_FALSE(QFile::exists(home.file("stat7.fig")));
}

TEST_F(StateRecords, ANewSettingsFileIsReadableByItsOwnerOnly)
{
    // It carries the collection manager's connection passwords, whether the
    // reader or the writer creates it.
    const QString path = home.file("Documents/para_windows_2.bin");
    // Qt reports the user bits as well when the current user owns the file, so those bits are part
    // of the owner-only set.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // A read with no file creates an empty one, which must already have owner-only rights.
    ReadSettings();
    EXPECT_EQ(QFileInfo(path).permissions(), ownerOnly);
    WriteSettings();
    EXPECT_EQ(QFileInfo(path).size(), 28528);
    EXPECT_EQ(QFileInfo(path).permissions(), ownerOnly);
    ASSERT_TRUE(QFile::remove(path));
    // A write that creates the file gives it the same rights.
    WriteSettings();
    EXPECT_EQ(QFileInfo(path).permissions(), ownerOnly);
}

} // namespace

namespace {

TEST_F(StateRecords, AFileThatIsNotARecordIsRefusedAtOnceToldAndReplacedByTheNextWrite)
{
    for (const RecordCase& rc : recordCases()) {
        // Every kind of hostile file, such as a FIFO, at each record's path.
        for (const qztest::HostileFile kind : qztest::HostileFiles) {
            SCOPED_TRACE(std::string(rc.name) + ", " + qztest::hostileFileName(kind));
            ASSERT_TRUE(qztest::putHostileFile(rc.path(home), kind));
            const QByteArray memory = rc.image(rng);
            rc.setMemory(memory);
            // FIFOs are checked in French and the other kinds in English, so the reason is shown
            // to follow the interface language.
            const bool french = kind == qztest::HostileFile::Fifo;
            setInterfaceLanguage(french ? Language::French : Language::English);
            qztest::ScriptedBoxes boxes;
            boxes.answer(IDOK);
            // The read must refuse the file without heavy work, such as reading a huge sparse
            // file.
            qztest::expectCheap(qztest::measureWork(rc.read));

            // The record in memory stays as it was, and the file is named
            // with the reason, in the interface language.
            EXPECT_EQ(rc.memory(), memory);
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().icon, MB_ICONWARNING);
            const QString name = QFileInfo(rc.path(home)).fileName();
            const QString reason =
                kind == qztest::HostileFile::SparseHuge
                ? (french ? QStringLiteral("Impossible de lire \"%1\" : le fichier est trop volumineux (")
                          : QStringLiteral("Cannot read \"%1\": the file is too large ("))
                      .arg(name)
                : (french ? QStringLiteral("Impossible de lire \"%1\" : ce n'est pas un fichier ordinaire")
                          : QStringLiteral("Cannot read \"%1\": not a regular file"))
                      .arg(name);
            const QString lead = french
                                     ? QString::fromUtf8("Couturaline a laissé de côté ce qu'il n'a pas pu lire :\n")
                                     : QStringLiteral("Couturaline left out what it could not read:\n");
            EXPECT_TRUE(boxes.last().text.startsWith(lead + reason)) << boxes.last().text.toStdString();
            EXPECT_EQ(boxes.last().title, french ? QStringLiteral("Message de Couturaline")
                                                 : QStringLiteral("Message from Couturaline"));

            // The next write puts a record in its place (never into the
            // device a link points to).
            rc.write();
            const QFileInfo written(rc.path(home));
            EXPECT_TRUE(written.isFile() && !written.isSymLink());
            EXPECT_EQ(written.size(), rc.size);
        }
    }
}

TEST_F(StateRecords, ARecordFileAFewBytesLongerIsReadAndOneFarLongerIsRefused)
{
    for (const RecordCase& rc : recordCases()) {
        SCOPED_TRACE(rc.name);
        const QByteArray file = rc.image(rng);
        const QByteArray memory = rc.image(rng);
        // The file is exactly one record longer than a record, for example 57056 bytes for the
        // settings, and it is still read.
        ASSERT_TRUE(qztest::writeFile(rc.path(home), file + QByteArray(rc.size, 'x')));
        rc.setMemory(memory);
        {
            // No box is expected from this read.
            qztest::ScriptedBoxes none;
            rc.read();
        }
        EXPECT_EQ(rc.memory(), file);
        // One byte more is too long. The read refuses it, keeps memory and tells of it in one box.
        ASSERT_TRUE(qztest::writeFile(rc.path(home), file + QByteArray(rc.size + 1, 'x')));
        rc.setMemory(memory);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        rc.read();
        EXPECT_EQ(rc.memory(), memory);
        EXPECT_EQ(boxes.count(), 1u);
    }
}

TEST_F(StateRecords, TheSavedLanguageIsLookedAtWithoutBlockingOrTelling)
{
    // The value that SavedLanguage must give when the file cannot be read.
    Shell.Settings.LanguageId = translations::StoredLanguage(translations::Language::Italian);
    for (const qztest::HostileFile kind : qztest::HostileFiles) {
        SCOPED_TRACE(qztest::hostileFileName(kind));
        ASSERT_TRUE(qztest::putHostileFile(home.file("Documents/para_windows_2.bin"), kind));
        qztest::ScriptedBoxes none;
        std::optional<Language> language;
        // The language is looked at without blocking and without heavy work, whatever kind of file
        // is in place.
        qztest::expectCheap(qztest::measureWork([&] { language = SavedLanguage(); }));
        // With the file refused, the in-memory Italian is the result, and no box is shown.
        EXPECT_EQ(language, Language::Italian);
    }
}

} // namespace
