// The layered-file companion programs: the import, export and save tools
// get the current drawing's path through a hand-off file; the opener is
// watched until it ends and its answer opens the chosen file as the new
// project; the pattern maker is started from the installation folder.
#include "projects/layered_files.h"
#include "projects/project_state.h"

#include "shell/TForm1.h"

#include "banks/bank_scan.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"
#include "translations/failure_texts.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <cstring>

namespace {

// The bytes of a name slot: up to its terminator, or its first 259 bytes
// (never cutting a character) when it has none.
QByteArray boundedSlot(QByteArrayView slot)
{
    NameSlot bounded = {};
    const qsizetype end = slot.indexOf('\0');
    StoreInSlot(bounded, NameSlotSize, slot.data(), end >= 0 ? end : slot.size());
    return SlotBytes(bounded);
}

} // namespace

QByteArray LayeredProjectPath(const QString& dataRoot, const QString& workYear, const QString& collection,
                              const QString& currentProjectFile)
{
    const QString path = dataRoot + QStringLiteral("/Images/") + workYear + QLatin1Char('/')
                         + (collection.isEmpty() ? QString() : collection) + QLatin1Char('/') + currentProjectFile;
    const QByteArray bytes = path.toUtf8();
    return boundedSlot(QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), NameSlotSize)));
}

QByteArray InfosHandOff(QByteArrayView record, const QByteArray& path)
{
    QByteArray handOff(record.data(), record.size());
    const qsizetype length = qMin<qsizetype>(path.size(), qMin<qsizetype>(NameSlotSize - 1, handOff.size() - 1));
    if (length >= 0) {
        std::memcpy(handOff.data(), path.constData(), size_t(length));
        handOff[length] = '\0';
    }
    return handOff;
}

void PutPathInSaveBuffer(NameSlot& buffer, const QByteArray& path)
{
    StoreInSlot(buffer, NameSlotSize, path.constData(), path.size());
}

LayerOpenAnswer ReadLayerOpenAnswer(const QByteArray& fileBytes)
{
    LayerOpenAnswer answer;
    for (int i = 0; i < LayerOpenAnswerSlots; ++i) {
        const qsizetype start = qsizetype(i) * NameSlotSize;
        if (start >= fileBytes.size())
            break;
        const QByteArrayView slot = QByteArrayView(fileBytes).sliced(start, qMin<qsizetype>(NameSlotSize, fileBytes.size() - start));
        answer.names[i] = boundedSlot(slot);
        answer.present[i] = slot.contains('\0');
    }
    // Slot 0 must be there whole, terminator included: a file cut short or
    // a name without an end means nothing was chosen.
    if (answer.present[0] && !answer.names[0].isEmpty() && answer.names[0] != NothingChosen)
        answer.chosen = answer.names[0];
    return answer;
}

QString LayeredPictureName(const QByteArray& chosen, const QString& collectionFolder)
{
    if (chosen.isEmpty())
        return {};
    const QString chosenPath = QString::fromUtf8(chosen);
    const QFileInfo chosenFile(QDir(collectionFolder), chosenPath);
    // The picture is named as the chosen file up to the first full stop of
    // its name (a full stop in a folder name plays no part).
    QString name = chosenFile.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'), 1);
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return {};
    name += QStringLiteral(".jpg");
    const QString folder = QFileInfo(chosenFile.absolutePath()).canonicalFilePath();
    const QString collection = QFileInfo(collectionFolder).canonicalFilePath();
    if (folder.isEmpty() || folder != collection)
        return {};
    return name;
}

// ---- the commands

QByteArray TForm1::CurrentLayeredProjectPath()
{
    Edit1->setText(ComboBox5->currentText());
    const QString collection = ComboBox5->currentIndex() > 0 ? ComboBox5->currentText() : QString();
    return LayeredProjectPath(DataRootFolder(), Shell.WorkYear, collection, Projects.ProjectFile);
}

bool TForm1::WriteHandOffFile(const char* fileName, QByteArrayView bytes)
{
    const QString path = platform::findCaseInsensitive(DataRootFolder() + QLatin1Char('/') + QLatin1String(fileName));
    const platform::WriteResult written = platform::writeFileAtomically(path, bytes);
    if (written.ok())
        return true;
    platform::messageBox(translations::Failure(written.failure),
                         translations::Message("projects.title_from"), MB_OK | MB_ICONWARNING);
    return false;
}

QList<bool> TForm1::StopWorkTimers()
{
    QList<bool> running;
    for (QTimer* timer : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8, Timer9}) {
        running << timer->isActive();
        timer->stop();
    }
    return running;
}

void TForm1::RestoreWorkTimers(const QList<bool>& running)
{
    int k = 0;
    for (QTimer* timer : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8, Timer9})
        if (running.value(k++))
            timer->start();
}

// The import and the export hand the tool a copy of the project record whose
// first name slot holds the project path; the record in memory keeps its
// memo name 0.
void TForm1::I2Click()
{
    const QByteArray path = CurrentLayeredProjectPath();
    platform::setCurrentFolder(DataRootFolder());
    if (!WriteHandOffFile(InfosHandOffFileName, InfosHandOff({reinterpret_cast<const char*>(&ProjectInfos), ProjectInfosSize}, path)))
        return;
    const QList<bool> timers = StopWorkTimers();
    ReadProgInf();
    SetSlot(Shell.LaunchCommand, layer_tool::Import);
    CopySlot(Shell.ProgInf.ProgramSlots[9], Shell.LaunchCommand);
    StartCompanionOrReport(SlotText(Shell.LaunchCommand));
    RestoreWorkTimers(timers);
    platform::setCurrentFolder(DataRootFolder());
    SpeedButton1305Click();
}

void TForm1::E2Click()
{
    const QByteArray path = CurrentLayeredProjectPath();
    platform::setCurrentFolder(DataRootFolder());
    if (!WriteHandOffFile(InfosHandOffFileName, InfosHandOff({reinterpret_cast<const char*>(&ProjectInfos), ProjectInfosSize}, path)))
        return;
    ReadProgInf();
    SetSlot(Shell.LaunchCommand, layer_tool::Export);
    CopySlot(Shell.ProgInf.ProgramSlots[9], Shell.LaunchCommand);
    StartCompanionOrReport(SlotText(Shell.LaunchCommand));
}

void TForm1::S1Click()
{
    if (CheckListBox6->currentRow() >= 0)
        sUpDown1Click();
    Sauver1Click();   // Cancel ends the command with the silent abort
    const QByteArray path = CurrentLayeredProjectPath();
    PutPathInSaveBuffer(LayeredSaveBuffer, path);
    platform::setCurrentFolder(DataRootFolder());
    if (!WriteHandOffFile(InfosSaveHandOffFileName, QByteArrayView(LayeredSaveBuffer, NameSlotSize)))
        return;
    // The save tool starts in the installation folder.
    platform::setCurrentFolder(QString::fromUtf8(Shell.InstallFolder));
    SetSlot(Shell.LaunchCommand, layer_tool::Save);
    CopySlot(Shell.ProgInf.ProgramSlots[9], Shell.LaunchCommand);
    StartCompanionOrReport(SlotText(Shell.LaunchCommand));
    platform::setCurrentFolder(DataRootFolder());
}

void TForm1::O1Click()
{
    if (CheckListBox6->currentRow() >= 0)
        sUpDown1Click();
    SaveBeforeLeaving();   // Cancel ends the command with the silent abort
    SpeedButton23Click();
    const QList<bool> timers = StopWorkTimers();

    // The opener starts in the collection folder (the year folder for the
    // first item), where it answers.
    Edit1->setText(ComboBox5->currentText());
    QString folder = platform::findCaseInsensitive(DataRootFolder() + QStringLiteral("/Images/") + Shell.WorkYear);
    if (ComboBox5->currentIndex() > 0)
        folder = platform::findCaseInsensitive(folder + QLatin1Char('/') + ComboBox5->currentText());
    platform::setCurrentFolder(folder);
    LayerOpenFolder = platform::currentFolder();
    // An answer left by an earlier opener must not be taken for this one's.
    QFile::remove(platform::findCaseInsensitive(LayerOpenFolder + QLatin1Char('/')
                                                + QLatin1String(LayerOpenAnswerFileName)));

    SetSlot(Shell.LaunchCommand, layer_tool::Open);
    CopySlot(Shell.ProgInf.ProgramSlots[9], Shell.LaunchCommand);
    if (const qint64 pid = StartCompanionOrReport(SlotText(Shell.LaunchCommand))) {
        LayerOpenPids << pid;
        Timer10->start();
    }
    platform::setCurrentFolder(LayerOpenFolder);
    RestoreWorkTimers(timers);
}

// The watcher waits until every opener this program started has ended.
void TForm1::Timer10Timer()
{
    LayerOpenPids.removeIf([](qint64 pid) { return !platform::isProgramRunning(pid); });
    if (!LayerOpenPids.isEmpty())
        return;
    Timer10->stop();
    ReadLayerOpenResult();
}

void TForm1::ReadLayerOpenResult()
{
    const QString folder = LayerOpenFolder.isEmpty() ? platform::currentFolder() : LayerOpenFolder;
    // The answer is read from its start, up to a project record's size, when
    // it is a regular file no larger than a record can be.
    QByteArray bytes(ProjectInfosSize, Qt::Uninitialized);
    const platform::ReadResult read = platform::readFileStart(
        platform::findCaseInsensitive(folder + QLatin1Char('/') + QLatin1String(LayerOpenAnswerFileName)),
        RecordFileLimit(ProjectInfosSize), bytes.data(), bytes.size());
    bytes.truncate(read.ok() ? read.bytesRead : 0);

    // The answer lands in the record in memory as far as it goes; the names
    // of more than 3 characters become the memo names.
    const LayerOpenAnswer answer = ReadLayerOpenAnswer(bytes);
    std::memcpy(static_cast<void*>(&ProjectInfos), bytes.constData(), size_t(bytes.size()));
    for (int i = 0; i < LayerOpenAnswerSlots; ++i) {
        if (answer.present[i] && QString::fromUtf8(answer.names[i]).toUcs4().size() > 3) {
            char* name = Memos.MemoNameTable[i];
            StoreInSlot(name, NameSlotSize, answer.names[i].constData(), answer.names[i].size());
        }
    }

    const QString picture = LayeredPictureName(answer.chosen, folder);
    if (picture.isEmpty()) {
        Projects.OpeningLayeredFile = false;
        return;
    }
    Projects.OpeningLayeredFile = true;
    SpeedButton1305Click();
    platform::setCurrentFolder(folder);
    setProjectFile(picture);
    OpenListedProject();
    if (CheckListBox6->count() > 0)
        CheckListBox6->setCurrentRow(0);
    SpeedButton290Click();
    S1->setEnabled(true);
    Save->setEnabled(true);
    Projects.OpeningLayeredFile = false;
}

void TForm1::patternmaker2018Click()
{
    ReadProgInf();
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        SaveProjectIfModified();

    // Slot 6 of the installation folder's launch table, read for this start
    // only (and never created there); without that table, slot 6 of the
    // table held.
    const QString install = QString::fromUtf8(Shell.InstallFolder);
    platform::setCurrentFolder(install);
    ProgInfRecord installTable = Shell.ProgInf;
    platform::readFileStart(platform::findCaseInsensitive(install + QLatin1Char('/') + QLatin1String(ProgInfFileName)),
                            RecordFileLimit(qint64(sizeof installTable)), &installTable, qint64(sizeof installTable));
    if (SlotCharacterCount(installTable.ProgramSlots[6]) >= MinOverrideLength)
        CopySlot(Shell.LaunchCommand, installTable.ProgramSlots[6]);
    else
        SetSlot(Shell.LaunchCommand, layer_tool::PatternMaker);
    CopySlot(Shell.ProgInf.ProgramSlots[9], Shell.LaunchCommand);
    StartCompanionOrReport(SlotText(Shell.LaunchCommand));
    platform::setCurrentFolder(DataRootFolder());
}
