// The data root and the state records at start-up and close, as an unlucky
// user meets them: no home folder, a read-only or blocked home, damaged
// records, a disk that fails every write.

#include "shell/main_window_fixture.h"

#include "platform/application.h"
#include "platform/paths.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "shell/data_root.h"
#include "shell/state_records.h"
#include "translations/language_tables.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRadioButton>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using qztest::MainWindowTest;
using qztest::ScriptedBoxes;
using translations::Language;

namespace {

// Every file and folder under `folder`, hidden ones included, with sizes.
QStringList tree(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << info.filePath().mid(folder.size()) + (info.isDir() ? QStringLiteral("/") : QString::number(info.size()));
    }
    entries.sort();
    return entries;
}

QStringList topLevel()
{
    return QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder nobody may write in, the superuser included where mounting is
// allowed: an empty read-only file system laid over it; otherwise (not the
// superuser) the folder's permissions.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path))
    {
        QDir().mkpath(path);
        if (::geteuid() == 0)
            mounted_ = ::mount("tmpfs", path_.constData(), "tmpfs", MS_RDONLY, "size=16k") == 0;
        else
            chmodded_ = ::chmod(path_.constData(), 0555) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
        if (chmodded_)
            ::chmod(path_.constData(), 0755);
    }
    bool ok() const { return mounted_ || chmodded_; }

private:
    QByteArray path_;
    bool mounted_ = false;
    bool chmodded_ = false;
};

QByteArray recordBytes(const void* record, std::size_t size)
{
    return QByteArray(static_cast<const char*>(record), qsizetype(size));
}

} // namespace

// ---------------------------------------------------------------------------
// No usable data root: one box, then the program stops having written
// nothing, neither in the installation folder nor at the top of the file
// system.

class DataRootStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        install = home.file("install");
        ASSERT_TRUE(QDir().mkpath(install));
        ASSERT_TRUE(QDir::setCurrent(install));   // the program starts in its installation folder
        Shell = ShellState{};
        Canvas = CanvasState{};
        Memos = MemoState{};
        Banks = BanksState{};
    }

    // Starts the program; it must stop after one box holding `named` (what
    // failed; empty: no home folder) and leave the file system as it found
    // it.
    void expectStopWithNothingWritten(const QString& named)
    {
        const QStringList homeBefore = tree(home.path());
        const QStringList rootBefore = topLevel();
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_THROW(delete TForm1::StartUp(), platform::EAbort);
        ASSERT_EQ(boxes.count(), 1u);
        const QString text = boxes.last().text;
        EXPECT_TRUE(text.contains(named.isEmpty() ? QStringLiteral("HOME") : named)) << text.toStdString();
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
        EXPECT_EQ(tree(home.path()), homeBefore);
        EXPECT_EQ(tree(install), QStringList());
        EXPECT_EQ(topLevel(), rootBefore);
        EXPECT_EQ(QDir::currentPath(), install);
    }

    qztest::TempHome home;
    QString install;
};

TEST_F(DataRootStart, NoHomeFolderSetStopsTheProgram)
{
    qunsetenv("HOME");
    qunsetenv("HOMEPATH");
    expectStopWithNothingWritten(QString());
    qputenv("HOMEPATH", "");   // an empty HOMEPATH is no home either
    expectStopWithNothingWritten(QString());
}

TEST_F(DataRootStart, AMissingOrBlockedHomeStopsTheProgram)
{
    // A relative home would be taken from the installation folder.
    qputenv("HOMEPATH", ".");
    expectStopWithNothingWritten(QStringLiteral("not an absolute path"));
    qunsetenv("HOMEPATH");

    // A home folder that does not exist is not created.
    qputenv("HOME", QFile::encodeName(home.file("nobody")));
    expectStopWithNothingWritten(home.file("nobody"));
    EXPECT_FALSE(QFileInfo::exists(home.file("nobody")));

    // A file where a folder should be.
    qputenv("HOME", QFile::encodeName(home.file("blocked")));
    ASSERT_TRUE(QDir().mkpath(home.file("blocked")));
    ASSERT_TRUE(qztest::writeFile(home.file("blocked/Documents"), "not a folder"));
    expectStopWithNothingWritten(home.file("blocked/Documents"));
    ASSERT_TRUE(QFile::remove(home.file("blocked/Documents")));
    ASSERT_TRUE(QDir().mkpath(home.file("blocked/Documents")));
    ASSERT_TRUE(qztest::writeFile(home.file("blocked/Documents/Couturaline"), "not a folder"));
    expectStopWithNothingWritten(home.file("blocked/Documents/Couturaline"));
}

TEST_F(DataRootStart, AReadOnlyHomeDocumentsOrDataRootStopsTheProgram)
{
    const struct {
        const char* home;
        const char* locked;
        const char* failed;
    } cases[] = {
        {"ro1", "ro1", "ro1/Documents"},
        {"ro2", "ro2/Documents", "ro2/Documents/Couturaline"},
        {"ro3", "ro3/Documents/Couturaline", "ro3/Documents/Couturaline"},
    };
    int checked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        qputenv("HOME", QFile::encodeName(home.file(c.home)));
        ReadOnlyFolder locked(home.file(c.locked));
        if (!locked.ok())
            continue;   // neither a mount nor permissions can lock a folder here
        ++checked;
        expectStopWithNothingWritten(home.file(c.failed));
    }
    if (checked == 0)
        GTEST_SKIP() << "no way to make a folder read-only here";
}

TEST_F(DataRootStart, TheBoxSpeaksTheSavedLanguage)
{
    // Documents holds the settings; the data root cannot be made.
    ASSERT_TRUE(qztest::writeFile(home.file("Documents/Couturaline"), "not a folder"));
    // The numbers the record stores for English, German and French, and one
    // that names no language.
    const std::pair<int32_t, Language> saved[] = {
        {1, Language::English}, {3, Language::German}, {0, Language::French}, {9, Language::French}};
    for (const auto& [stored, language] : saved) {
        SettingsRecord settings{};
        settings.LanguageId = stored;
        ASSERT_TRUE(qztest::writeFile(home.file("Documents/para_windows_2.bin"), recordBytes(&settings, sizeof settings)));
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_THROW(delete TForm1::StartUp(), platform::EAbort);
        ASSERT_EQ(boxes.count(), 1u);
        // Each language its own; a language out of range is French, as the
        // settings reader corrects it.
        const DataRootMessage expected =
            DataRootFailureMessage(language, home.file("Documents/Couturaline"),
                                   platform::FileFailure::system(ENOTDIR, platform::FileAction::Write,
                                                                 home.file("Documents/Couturaline")));
        EXPECT_EQ(boxes.last().text, expected.text) << stored;
        EXPECT_EQ(boxes.last().title, expected.title) << stored;
    }
    EXPECT_EQ(DataRootFailureMessage(Language::French, {}, {}).title, QStringLiteral("Message de Couturaline"));
    EXPECT_EQ(DataRootFailureMessage(Language::English, {}, {}).title, QStringLiteral("Message from Couturaline"));
    EXPECT_EQ(DataRootFailureMessage(Language::German, {}, {}).title, QStringLiteral("Mitteilung von Couturaline"));
    EXPECT_TRUE(DataRootFailureMessage(Language::German, {}, {}).text.startsWith(QStringLiteral("Couturaline 2024 kann")));
}

TEST_F(DataRootStart, AFirstStartMakesDocumentsAndTheDataRootInTheHomeFolder)
{
    const platform::DataRootCheck check = platform::prepareDataRoot();
    ASSERT_TRUE(check.ok()) << check.failure;
    EXPECT_EQ(check.path, home.file("Documents/Couturaline"));
    EXPECT_TRUE(QFileInfo(check.path).isDir());
    // An existing folder of another case is used as it is.
    qztest::TempHome other;
    ASSERT_TRUE(QDir().mkpath(other.file("documents/COUTURALINE")));
    EXPECT_EQ(platform::prepareDataRoot().path, other.file("documents/COUTURALINE"));
    EXPECT_EQ(tree(other.path()), (QStringList{"/documents/", "/documents/COUTURALINE/"}));
}

// ---------------------------------------------------------------------------
// Damaged records at start-up, failing writes at close

using DamagedRecords = MainWindowTest;

TEST_F(DamagedRecords, AnAbsurdSavedPageStartsOnTheA4PageAndTheCloseStoresIt)
{
    for (const auto& [width, height] : {std::pair{20000, 20000}, std::pair{46341, 46341}, std::pair{0, 0},
                                        std::pair{-5, -5}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        WindowLayoutRecord layout{};
        layout.UsePageFormat = 1;
        layout.PageFormatChoice = 5;
        layout.PageWidth = width;
        layout.PageHeight = height;
        ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("stat7.fig")), recordBytes(&layout, sizeof layout)));
        TForm1* form = build();
        EXPECT_EQ(Canvas.DrawingWidth, 827);
        EXPECT_EQ(Canvas.DrawingHeight, 1170);
        EXPECT_EQ(form->Image1->Picture().Width(), 827);
        EXPECT_EQ(form->Image1->Picture().Height(), 1170);
        EXPECT_TRUE(form->RadioButton7->isChecked());   // "A4"
        form->show();
        EXPECT_TRUE(form->close());
        const QByteArray saved = qztest::readFile(dataFile(QStringLiteral("stat7.fig")));
        ASSERT_EQ(saved.size(), 460);
        WindowLayoutRecord back{};
        std::memcpy(&back, saved.constData(), sizeof back);
        EXPECT_EQ(back.PageWidth, 827);
        EXPECT_EQ(back.PageHeight, 1170);
    }
}

TEST_F(DamagedRecords, ALanguageOutOfRangeStartsInFrenchAndAsksTheCollectionQuestion)
{
    SettingsRecord settings{};
    settings.LanguageId = 7;
    ASSERT_TRUE(qztest::writeFile(home_.file(QStringLiteral("Documents/para_windows_2.bin")),
                                  recordBytes(&settings, sizeof settings)));
    ScriptedBoxes boxes;
    boxes.answer(IDNO);
    TForm1* form = buildWith(boxes);
    EXPECT_EQ(Shell.LanguageId, Language::French);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline"));
    // The corrected language is what the settings file holds now.
    SettingsRecord stored{};
    const QByteArray file = qztest::readFile(home_.file(QStringLiteral("Documents/para_windows_2.bin")));
    ASSERT_EQ(file.size(), qsizetype(sizeof stored));
    std::memcpy(&stored, file.constData(), sizeof stored);
    EXPECT_EQ(stored.LanguageId, translations::StoredLanguage(Language::French));
    form->show();
    EXPECT_TRUE(form->close());
}

TEST_F(DamagedRecords, UnchangedRecordsAreNotRewrittenAndAFailingCloseSaysSoOnce)
{
    struct Reset {
        ~Reset() { platform::setWriteFault(platform::WriteFault::None); }
    } reset;
    // A first session leaves the records as the program writes them.
    {
        TForm1* form = build();
        form->show();
        EXPECT_TRUE(form->close());
        form_.reset();
    }
    const QString files[] = {home_.file(QStringLiteral("Documents/para_windows_2.bin")), dataFile("prog.inf"),
                             dataFile("stat7.fig")};
    QByteArray before[3];
    for (int k = 0; k < 3; ++k) {
        before[k] = qztest::readFile(files[k]);
        ASSERT_FALSE(before[k].isEmpty()) << files[k].toStdString();
    }

    // Every write fails from now on: the start, with its language switch,
    // has nothing new to write, so nothing fails.
    platform::setWriteFault(platform::WriteFault::ShortWrite);
    TForm1* form = build();
    form->show();
    // The close has something new (a recent project) and cannot write it:
    // one box, and every record file as it was.
    SetSlot(Shell.RecentProjectPaths[0], QStringLiteral("/home/ana/robe.jpg"));
    Shell.LaunchCommand[0] = 'x';
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_TRUE(form->close());
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("para_windows_2.bin: plus de place sur le disque")))
            << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("prog.inf: plus de place sur le disque")));
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(qztest::readFile(files[k]), before[k]) << files[k].toStdString();
}

TEST_F(DamagedRecords, ADataRootGoneBeforeTheCloseTakesNoRecordElsewhere)
{
    TForm1* form = build();
    form->show();
    const QString elsewhere = home_.file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    ASSERT_TRUE(QDir().rename(dataFile(QString()), home_.file(QStringLiteral("Documents/moved"))));
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    EXPECT_TRUE(form->close());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("prog.inf: ")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("stat7.fig: ")));
    EXPECT_EQ(tree(elsewhere), QStringList());
    EXPECT_FALSE(QFileInfo::exists(dataFile(QString())));
}

// ---------------------------------------------------------------------------
// Two programs on one data folder: seen in use, both drew and saved, and
// only the later drawing and the records of the later close remained. The
// second start says, in the saved language, that the folder is open
// already and stops having written nothing; the first goes on.

using OneProgramPerDataRoot = MainWindowTest;

TEST_F(OneProgramPerDataRoot, ASecondStartSaysTheFolderIsOpenAndWritesNothing)
{
    SettingsRecord settings{};
    settings.LanguageId = translations::StoredLanguage(Language::German);
    ASSERT_TRUE(qztest::writeFile(home_.file(QStringLiteral("Documents/para_windows_2.bin")),
                                  recordBytes(&settings, sizeof settings)));
    TForm1* first = build();
    first->show();
    const ShellState shellBefore = Shell;
    const QStringList before = tree(home_.path());
    const QString current = QDir::currentPath();
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_THROW(delete TForm1::StartUp(), platform::EAbort);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, translations::Message("shell.data_root_open", Language::German)
                                         .arg(QDir::toNativeSeparators(dataFile(QString()).chopped(1))));
        EXPECT_EQ(boxes.last().title, QStringLiteral("Mitteilung von Couturaline"));
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    }
    EXPECT_EQ(tree(home_.path()), before);
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(std::memcmp(&Shell.DataRootPath, &shellBefore.DataRootPath, sizeof Shell.DataRootPath), 0);
    EXPECT_EQ(Shell.LanguageId, Language::German);

    // The first program goes on to its close, which writes its records.
    EXPECT_TRUE(first->close());
    EXPECT_EQ(QFileInfo(dataFile(QStringLiteral("stat7.fig"))).size(), qint64(sizeof(WindowLayoutRecord)));

    // Once it is gone, the next start on the folder runs.
    form_.reset();
    ScriptedBoxes none;
    none.answer(IDNO).allowUnused();
    EXPECT_NE(buildWith(none), nullptr);
}
