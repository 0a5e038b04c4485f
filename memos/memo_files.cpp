// The memo model (the 21 picture slots, the memo list and its lock column,
// the counters) and the project folder's files: memo0.jpg .. memo20.jpg,
// their history copies, the project record and the removed memos.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "effects/effect_language.h"
#include "memos/memo_files.h"
#include "platform/cursors.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "shell/state_records.h"
#include "effects/effect_state.h"
#include "shell/shell_state.h"
#include "translations/language_tables.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <cstring>

namespace memo_files {

QString memoFileName(int slot)
{
    return QStringLiteral("memo%1.jpg").arg(slot);
}

QString removedMemoFileName(int n)
{
    return QStringLiteral("sauvegarde_MEMO_%1.JPG").arg(n);
}

QString existingEntry(const QString& folder, const QString& name)
{
    return platform::findExisting(folder + QLatin1Char('/') + name);
}

QString entryPath(const QString& folder, const QString& name)
{
    const QString existing = existingEntry(folder, name);
    return existing.isEmpty() ? folder + QLatin1Char('/') + name : existing;
}

QString entryPath(platform::FolderNames& folder, const QString& name)
{
    const QString existing = folder.existing(name);
    return existing.isEmpty() ? folder.folder() + QLatin1Char('/') + name : existing;
}

MadeFolders::~MadeFolders()
{
    for (auto it = made_.crbegin(); it != made_.crend(); ++it)
        QDir().rmdir(*it);
}

namespace {

// The folder `path` made when it is not one.
QString ensureFolderAt(const QString& path, MadeFolders* made)
{
    if (!QFileInfo(path).isDir() && QDir().mkdir(path) && made)
        made->add(path);
    return path;
}

} // namespace

QString ensureFolder(const QString& parent, const QString& name, MadeFolders* made)
{
    return ensureFolderAt(entryPath(parent, name), made);
}

QString ensureFolder(platform::FolderNames& parent, const QString& name, MadeFolders* made)
{
    return ensureFolderAt(entryPath(parent, name), made);
}

int firstFreeRemovedMemoNumber(const QString& oldFolder)
{
    int n = 1;
    while (!existingEntry(oldFolder, removedMemoFileName(n)).isEmpty())
        ++n;
    return n;
}

QStringList listOldMemoFiles(const QString& oldFolder)
{
    QStringList names;
    for (const QString& name : platform::listFolder(oldFolder, QStringLiteral("*.jpg"))) {
        if (names.size() >= OldMemoListCapacity)
            break;
        if (name != QLatin1String("prov.bmp"))
            names << name;
    }
    return names;
}

void appendMemoItem(QListWidget* list, const QString& caption)
{
    // Appending is no tick: the list's change signal stays quiet.
    const QSignalBlocker quiet(list);
    auto* item = new QListWidgetItem(caption, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void setLockText(char (&entry)[50], const char* text)
{
    std::fill(std::begin(entry), std::end(entry), 0);
    std::copy_n(text, std::min<std::size_t>(std::strlen(text), sizeof entry - 1), entry);
}

} // namespace memo_files

using namespace memo_files;

namespace {

// Texts of the memo list.
const QString FirstMemoCaption = QStringLiteral("Premier / First");

} // namespace

// ---------------------------------------------------------------------------
// The collection prologue

void TForm1::EnterCollectionFolder()
{
    Memos.CollectionFolderName.clear();
    if (QListWidgetItem* item = ListBox3->currentRow() >= 0 ? ListBox3->item(ListBox3->currentRow()) : nullptr) {
        Edit1->setText(item->text());
        Memos.CollectionFolderName = Edit1->text();
    }
    platform::setCurrentFolder(CollectionFolderPath(true));
}

// ---------------------------------------------------------------------------
// Memo stores

void TForm1::RefreshMemoImages(TImage* source)
{
    // The last-memo copy: the 1:1 page for the pages drawn at 1:1, the
    // source picture for the others (the pixels are shared, not copied).
    RecreateWorkImage(LastMemoImage, width(), height());
    const int kind = Canvas.PageFormatKind;
    const bool fullSize = kind == page_kind::ClipboardPicture || kind == 3 || kind == page_kind::OtherSize;
    LastMemoImage->setPicture(fullSize && FullSizeImage ? FullSizeImage->Picture() : source->Picture());

    MemoThumbImage->setPicture(kind == page_kind::Mannequin470x650 || !FullSizeImage ? Image1->Picture()
                                                                                     : FullSizeImage->Picture());
    if (kind == page_kind::Page458x430)
        MemoThumbImage->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Memos.MemoImageAvailable = true;
}

void TForm1::StoreBaseMemo()
{
    if (!MemoSlotImages[0])
        MemoSlotImages[0] = NewWorkImage(0, 0, false);
    MemoSlotImages[0]->setPicture(Image1->Picture());
    RefreshMemoImages(Image1);
}

void TForm1::SaveMemoImage()
{
    const auto tool = Canvas.ToolCode;
    if (tool != tool::Pencil && tool != tool::SolidFill && tool != tool::ZonePlacement) {
        selectTool(tool::None);
        Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    }
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    CommitAndRedrawText();
    PrepareMemorisation();

    const int slot = ++Memos.CurrentMemoSlot;
    ++Memos.MemoCounter;
    auto storeInSlot = [&](int k) {
        if (!MemoSlotImages[k])
            MemoSlotImages[k] = NewWorkImage(0, 0, false);
        MemoSlotImages[k]->setPicture(Image10->Picture());
    };
    if (slot == 0 && !Shell.ProjectRecalled)
        storeInSlot(0);
    if (Memos.MemoCounter < MemoSlotCount) {
        appendMemoItem(CheckListBox6, QStringLiteral("Memo N-%1").arg(slot));
        sListBox3->addItem(QStringLiteral("V"));
        if (slot >= 0 && slot < int(std::size(MemoStateTable)))
            setLockText(MemoStateTable[slot], "A");
    }
    ShowMemoIndex();
    if (Memos.MemoCounter > 0 && ListBox6->count() > 0) {
        const int last = ListBox6->count() - 1;
        ListBox6->setCurrentRow(last);
        UpDown6->setPosition(last);
        sLabel7->setText(QString::number(last));
    }
    if (slot >= 1 && slot < MemoSlotCount)
        storeInSlot(slot);
    CheckListBox6->setCurrentRow(slot);
    RefreshMemoImages(Image10);
}

void TForm1::ResetMemoLists(const char* lockText)
{
    Memos.CurrentMemoSlot = 0;
    Memos.MemoCounter = 0;
    Shell.ProjectRecalled = false;
    // The lists are set when their pages are built.
    whenFormWired(FormId::PageControl4, [this, lock = QString::fromLatin1(lockText)] {
        CheckListBox6->clear();
        appendMemoItem(CheckListBox6, FirstMemoCaption);
        sListBox3->clear();
        sListBox3->addItem(lock);
        sListBox3->update();
    });
    ShowMemoIndex();
    for (auto& entry : MemoStateTable)
        setLockText(entry, "");
    setLockText(MemoStateTable[0], lockText);
}

// ---------------------------------------------------------------------------
// Memo files

QString TForm1::ProjectParentFolder() const
{
    if (QDir::isAbsolutePath(Projects.ProjectFile))
        return QFileInfo(platform::findCaseInsensitive(Projects.ProjectFile)).absolutePath();
    return CollectionFolderPath(true);
}

QString TForm1::ProjectFolderName(const QString& name)
{
    // Only the file name's own extension goes: the full stops of the
    // folders above it ("coll.2026", "/home/jean.dupont") never count.
    return QFileInfo(name).completeBaseName();
}

bool TForm1::SaveMemos(const QString& name, platform::FileFailure* error, MadeFolders* made)
{
    EnterCollectionFolder();
    const QString folder = ensureFolder(ProjectParentFolder(), ProjectFolderName(name), made);
    if (!QFileInfo(folder).isDir()) {
        if (error)
            *error = platform::FileFailure::of(platform::FailureKind::FolderNotMade, platform::FileAction::Write, folder);
        return false;
    }
    platform::setCurrentFolder(folder);
    // One reading of the project folder and one of its history folder serve
    // every name looked up in them (the files written here take their names
    // only at the commit).
    platform::FolderNames entries(folder);
    const QString history = ensureFolder(entries, QStringLiteral("Historique"), made);
    platform::FolderNames historyEntries(history);
    const int count = std::clamp(CheckListBox6->count(), 0, MemoSlotCount);

    auto writeSlot = [&](int slot, const QString& target, int quality, bool historyCopy) {
        const TImage* picture = MemoSlotImages[slot];
        if (!picture || picture->Picture().Empty())
            return true;   // a slot never filled has no file
        // A memo unchanged since it was read goes back as it was read.
        if (const QByteArray* read = readMemoFileBytes(picture->Picture().image().cacheKey(), historyCopy))
            return platform::writePictureBytes(target, *read, error);
        return platform::saveJpeg(picture->Picture().image(), target, quality, error);
    };
    auto finish = [&](bool ok) {
        EnterCollectionFolder();
        return ok;
    };

    // The history copies are only ever replaced: copies of higher numbers
    // stay for the history view.
    for (int slot = 0; slot < count; ++slot)
        if (!writeSlot(slot, entryPath(historyEntries, memoFileName(slot)), HistoryJpegQuality, true))
            return finish(false);

    // The record, with the names of the list.
    const QString infos = ensureFolder(entries, QLatin1String(ProjectInfosFolderName), made);
    platform::setCurrentFolder(infos);
    for (int k = 0; k < count; ++k)
        SetSlot(Memos.MemoNameTable[k], CheckListBox6->item(k)->text());
    Memos.InfoSelectedMemo = CheckListBox6->currentRow();
    const platform::WriteResult record = WriteProjectInfos();
    platform::setCurrentFolder(folder);
    if (!record.ok()) {
        if (error)
            *error = record.failure.naming(infos + QLatin1Char('/') + QLatin1String(ProjectInfosFileName));
        return finish(false);
    }

    // The memo files: each replaced in one step; the files of the memos
    // that are gone gone only once the new ones are in place.
    for (int slot = 0; slot < count; ++slot)
        if (!writeSlot(slot, entryPath(entries, memoFileName(slot)), MemoJpegQuality, false))
            return finish(false);
    for (int slot = count; slot < MemoSlotCount; ++slot)
        if (const QString stale = entries.existing(memoFileName(slot)); !stale.isEmpty())
            platform::removeFileAfterWrites(stale);
    return finish(true);
}

void TForm1::LoadMemos(const QString& name)
{
    Q_UNUSED(name);   // the folder comes from the project file
    LoadMemosFrom(false);
}

void TForm1::LoadMemoHistory(const QString& name)
{
    Q_UNUSED(name);
    LoadMemosFrom(true);
}

void TForm1::LoadMemosFrom(bool history)
{
    EnterCollectionFolder();
    if (PageControl4->isHidden()) {
        PageControl4->setGeometry(1320, 50, 180, 600);
        PageControl4->show();
    }
    Image10->setPicture(TBitmap(Canvas.DrawingWidth, Canvas.DrawingHeight));
    Image10->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);

    // The project folder: the drawing's name without extension, beside the
    // drawing (a bare name lies in the collection folder).
    const QString stem = projects::withoutExtension(Projects.ProjectFile);
    const QString collection = platform::currentFolder();
    const QString folder = stem.isEmpty() ? QString()
        : platform::findCaseInsensitive(QDir::isAbsolutePath(stem) ? stem : collection + QLatin1Char('/') + stem);
    const bool folderExists = !folder.isEmpty() && QFileInfo(folder).isDir();

    int loaded = 0;
    QList<platform::FileFailure> unread;
    forgetReadMemoFiles();
    // One reading of the project folder (and of its history folder) serves
    // every name looked up in it.
    platform::FolderNames entries(folder);
    if (folderExists) {
        const QString source = history ? entryPath(entries, QStringLiteral("Historique")) : folder;
        platform::FolderNames historyEntries(source);
        platform::FolderNames& sourceEntries = history ? historyEntries : entries;
        // A folder that cannot be read lists no memo: it is named with the
        // memos left out (the project folder's own reason covers its
        // history folder).
        platform::FileFailure why = platform::folderReadFailure(folder);
        if (!why.failed() && history)
            why = platform::folderReadFailure(source);
        if (why.failed())
            unread << why;
        platform::setCurrentFolder(source);
        Memos.CurrentMemoSlot = -1;
        Memos.MemoCounter = -1;
        sListBox3->clear();
        sUpDown1->setPosition(0);
        for (int k = 0; k < MemoSlotCount; ++k) {
            const QString file = sourceEntries.existing(memoFileName(k));
            if (file.isEmpty())
                continue;
            platform::FileFailure why;
            QByteArray bytes;
            const QImage picture = platform::loadPictureKeepingBytes(file, bytes, &why);
            if (picture.isNull()) {
                // A memo file that cannot be read is left out like a missing
                // one, and named once the memos are loaded.
                unread << why;
                continue;
            }
            Image10->setPicture(picture);
            const qint64 read = Image10->Picture().image().cacheKey();
            SaveMemoImage();
            ++loaded;
            // The slot that took the picture as read keeps the file's bytes
            // for the next save.
            const int slot = Memos.CurrentMemoSlot;
            if (slot >= 0 && slot < MemoSlotCount && MemoSlotImages[slot]
                && MemoSlotImages[slot]->Picture().image().cacheKey() == read)
                keepReadMemoFile(read, std::move(bytes), history);
        }
        TellUnreadFiles(unread);
    }

    // The project record: from the project folder's Infos, or an empty one
    // (the previous project's names and traces never carry over).
    const QString infos = folderExists ? entries.existing(QLatin1String(ProjectInfosFolderName)) : QString();
    if (!infos.isEmpty() && QFileInfo(infos).isDir()) {
        platform::setCurrentFolder(infos);
        ReadProjectInfos();
    } else {
        ReadProjectInfosFile(QString(), ProjectInfos);
        CopyRecordToTables(ProjectInfos, RecordTables());
    }

    CheckListBox6->clear();
    for (int i = 0; i < std::min(loaded, MemoSlotCount); ++i) {
        const QString memoName = SlotText(Memos.MemoNameTable[i]);
        appendMemoItem(CheckListBox6, memoName.size() > RecordNameReadMinimum
                                          ? memoName
                                          : translations::Message("memos.invalid_name"));
    }
    ShowMemoIndex();

    // The traces saved for the volume effect.
    ComboBox10->clear();
    for (int n = 1; n <= Effects.SavedTraceCount; ++n)
        ComboBox10->addItem(SavedTraceItem(n));

    // The stored scenarios, each with its number of images.
    sPanel92->hide();
    ListBox10->clear();
    sUpDown9->setMax(0);
    for (const auto& row : Effects.ScenarioTable) {
        const auto images = std::count_if(std::begin(row), std::end(row), [](int32_t e) { return e > 0; });
        if (images == 0)
            continue;
        Label288->setText(translations::Message("memos.scenario_images").arg(images));
        ListBox10->addItem(Label288->text());
    }

    Label221->setText(QString::number(ComboBox10->count()));
    if (ComboBox10->count() == 0)
        ComboBox10->setEditText(translations::Message("memos.traces_empty"));

    // Zone groups.
    sPanel90->hide();
    const QString groupOne = QString::number(Effects.GroupTraceCounts[1]);
    for (QLabel* label : {Label227, Label268, Label269})
        label->setText(groupOne);
    sUpDown7->setEnabled(ProjectInfos.ZoneGroupCount > 0);
    Label266->setText(QString::number(Effects.ZoneGroupCount));
    sUpDown7->setMax(Effects.ZoneGroupCount);
    if (sUpDown7->Max() > 0)
        Label267->setText(QStringLiteral("1"));

    // The scenario being built.
    int highest = 0;
    for (int p = 0; p < ScenarioPositions; ++p)
        if (Effects.CurrentScenario[p] > 0)
            highest = p;
    sUpDown9->setMax(highest);
    if (highest > 0)
        Label277->setText(QString::number(highest));
    Label278->setText(QString::number(highest));
    sUpDown9->setPosition(0);
    Label285->setText(QString::number(highest));
    for (QWidget* button : {static_cast<QWidget*>(sSpeedButton129_visuel), static_cast<QWidget*>(sSpeedButton135),
                            static_cast<QWidget*>(sSpeedButton129_effacer)})
        button->setEnabled(highest > 0);
    if (history && highest > 0)
        Label283->setText(QStringLiteral("1"));

    // The traces of zone group 1.
    sUpDown5->setMax(Effects.GroupTraceCounts[1]);
    Label269->setText(QString::number(Effects.GroupTraceCounts[1]));
    sUpDown5->setEnabled(sUpDown5->Max() > 0);
    const bool groupZero = Effects.GroupTraceCounts[0] > 0;
    sUpDown5->setEnabled(groupZero);
    sSpeedButton129_2->setEnabled(groupZero);
    const int group = std::clamp(sUpDown7->Position(), 0, ZoneGroups - 1);
    for (int m = 0; m < std::min(Effects.GroupTraceCounts[0], GroupTraceSlots); ++m)
        Effects.GroupTraces[group][m] = ProjectInfos.GroupTraces[0][m];
    SpeedButton177_2->setEnabled(groupZero);
    if (groupZero)
        ComboBox10->setCurrentIndex(0);

    // The memo selected at the save.
    CheckListBox6->setCurrentRow(Memos.InfoSelectedMemo);
    sUpDown1->setPosition(Memos.InfoSelectedMemo);
    Label116->setText(QString::number(Memos.InfoSelectedMemo));
    Label267->setText(Label116->text());
    CheckListBox6->update();

    // A scenario being built (it has positions) takes its middle memo as the
    // memo selected; the page keeps the drawing as it was saved (a memo
    // comes onto the page only when the user steps to it).
    const bool scenarioPositions = sUpDown9->Max() > 0;
    if (scenarioPositions) {
        sUpDown8->setPosition(sUpDown8->Max() / 2);
        sUpDown1->setPosition(sUpDown8->Position());
        CheckListBox6->setCurrentRow(sUpDown8->Position());
    }
    sSpeedButton128_ajouer->setEnabled(scenarioPositions);
    sSpeedButton129_inserer->setEnabled(scenarioPositions);
}

void TForm1::BackupMemos()
{
    EnterCollectionFolder();
    Memos.MemoProjectName = ProjectFolderName(Memos.MemoProjectName);
    const QString folder = ensureFolder(ProjectParentFolder(), Memos.MemoProjectName);
    platform::setCurrentFolder(folder);
    // The trash folder is made when it is missing, so that the first memo a
    // project moves to the trash is kept like the later ones. Without a
    // project there is no trash (an OLD folder in the collection folder
    // would be taken for a collection).
    const QString old =
        Memos.MemoProjectName.isEmpty() ? QString() : ensureFolder(folder, QStringLiteral("OLD"));
    const QString name = removedMemoFileName(old.isEmpty() ? 1 : firstFreeRemovedMemoNumber(old));
    Projects.SavePageTarget = QStringLiteral("OLD/") + name;
    if (old.isEmpty() || !QFileInfo(old).isDir() || !RemovedMemoImage || RemovedMemoImage->Picture().Empty())
        return;
    platform::FileFailure error;
    if (!platform::saveJpeg(RemovedMemoImage->Picture().image(), old + QLatin1Char('/') + name, MemoJpegQuality,
                            &error))
        TellProjectWriteFailure(error);
}

void TForm1::ListOldMemos()
{
    EnterCollectionFolder();
    Memos.MemoProjectName = ProjectFolderName(Memos.MemoProjectName);
    // A picture without a project folder has no trash: listing makes none.
    const QString folder = existingEntry(ProjectParentFolder(), Memos.MemoProjectName);
    const QString old = folder.isEmpty() || Memos.MemoProjectName.isEmpty()
        ? QString() : ensureFolder(folder, QStringLiteral("OLD"));
    Memos.OldMemoNames = old.isEmpty() ? QStringList() : listOldMemoFiles(old);
    Memos.OldMemoCount = int(Memos.OldMemoNames.size());
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}
