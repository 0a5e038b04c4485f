// Companion program launchers: the collection manager, the fabric, canvas and
// accessory makers and the dressing tool, started by command line without
// waiting; and the sending of a project to a correspondent.
#include "shell/TForm1.h"

#include "banks/bank_scan.h"
#include "memos/memo_files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "projects/project_state.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"
#include "translations/language_tables.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The close question of the launchers that ask first, in `languageId`;
// true on Yes.
bool askToCloseForNextProgram(translations::Language languageId)
{
    return platform::messageBox(translations::Message("launchers.close_question", languageId),
                                translations::Message("launchers.close_question.title", languageId),
                                MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Starts a command line without waiting, in `folder` (the current folder
// when empty) with `environment` added; returns the process id, or 0 when
// its program cannot be started (not installed, not executable), after
// telling the user so in the interface language.
qint64 startOrReport(const QString& commandLine, const QString& folder = {}, const QStringList& environment = {})
{
    if (const qint64 pid = platform::startProgram(commandLine, folder, environment))
        return pid;
    QString program = platform::splitCommandLine(commandLine).value(0, commandLine.trimmed());
    if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        program.chop(4);   // program names drop it here
    // A program file that is there but cannot run is not said to be missing.
    const bool there = !program.isEmpty() && !program.contains(QLatin1Char('/')) &&
                       QFileInfo(platform::findCaseInsensitive(platform::installFolder() + QLatin1Char('/') + program))
                           .isFile();
    const bool found = there || !platform::resolveProgram(program).isEmpty();
    platform::messageBox(translations::Message(found ? "launchers.cannot_start" : "launchers.not_found").arg(program),
                         translations::Message("launchers.title"), MB_OK | MB_ICONWARNING);
    return 0;
}

// One word of a command line, quoted so that the command-line splitting
// hands it over unchanged (blanks, quotes and backslashes included).
QString quotedArgument(const QString& word)
{
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

void TForm1::LaunchCompanion(int element, const char* defaultProgram, AfterLaunch after, bool spanishQuestion)
{
    bool closeAfter = after == AfterLaunch::Close;
    if (after == AfterLaunch::AskFirst) {
        const translations::Language language = Shell.LanguageId == translations::Language::Spanish && !spanishQuestion
                                                    ? translations::Language::English
                                                    : Shell.LanguageId;
        closeAfter = askToCloseForNextProgram(language);
    }

    // A modified project gets the save question; its Cancel ends the
    // launcher here with the silent abort.
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        SaveProjectIfModified();

    platform::setCurrentFolder(DataRootFolder());
    ReadProgInf();
    SelectLaunchCommand(element, defaultProgram);
    // In the data root; nothing waits. A program that cannot be started is
    // reported and the window stays open with its drawing.
    const bool started = startOrReport(SlotText(Shell.LaunchCommand)) != 0;
    platform::setCurrentFolder(DataRootFolder());

    if (started && closeAfter) {
        // The save question of this launch has been answered: closing does
        // not ask it again.
        clearProjectModified();
        Canvas.DrawingEdited = false;
        close();
    }
}

qint64 TForm1::StartCompanionOrReport(const QString& commandLine, const QString& folder,
                                      const QStringList& environment)
{
    return startOrReport(commandLine, folder, environment);
}

void TForm1::ArchivageDsarc1Click() { LaunchCompanion(0, "lookbook", AfterLaunch::Close); }
void TForm1::CrationdeTissu1Click() { LaunchCompanion(2, "fabricmaker", AfterLaunch::Stay); }
void TForm1::Cationdecanvas1Click() { LaunchCompanion(3, "canvasmaker", AfterLaunch::Stay); }
// This launcher asks in English when the language is Spanish.
void TForm1::Accsauscanner1Click() { LaunchCompanion(7, "scanview", AfterLaunch::AskFirst, false); }
void TForm1::C1Click() { LaunchCompanion(10, "trimmaker", AfterLaunch::AskFirst); }
void TForm1::Creationofaccessories1Click() { LaunchCompanion(10, "trimmaker", AfterLaunch::AskFirst); }

QString TForm1::CorrespondentProjectPath() const
{
    // The drawing's own file, where the save writes it: a bare name lies in
    // the selected collection's folder of the working year; without a
    // project, that folder itself.
    if (QDir::isAbsolutePath(Projects.ProjectFile))
        return Projects.ProjectFile;
    const QString folder = CollectionFolderPath(false);
    if (Projects.ProjectFile.isEmpty())
        return folder + QLatin1Char('/');
    return memo_files::entryPath(folder, Projects.ProjectFile);
}

void TForm1::Transmettreuncorrespondant1Click()
{
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        SaveProjectIfModified(UnnamedDrawing::SaveAs);   // the project must have a name to be sent
    platform::setCurrentFolder(DataRootFolder());
    if (Projects.ProjectModified)
        Sauver1Click();

    if (!QDir::isAbsolutePath(Projects.ProjectFile))
        Edit1->setText(ComboBox5->currentText());
    // The path goes to the collection manager as one argument, whatever its
    // characters; it is not cut to a name slot. The project keeps its own
    // file and name: the send hands a copy of the path only. The launch
    // table keeps the last program started through it.
    const QString commandLine = QStringLiteral("lookbook ") + quotedArgument(CorrespondentProjectPath());
    startOrReport(commandLine);
    platform::setCurrentFolder(DataRootFolder());
}

void TForm1::ImportaPSDprojectPhotoshop1Click() { I2Click(); }

void TForm1::SpeedButton19Click() { Edit2->setText(QString()); }
