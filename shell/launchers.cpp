// Companion program launchers: the collection manager, the fabric, canvas and
// accessory makers and the dressing tool, started by command line without
// waiting; and the sending of a project to a correspondent.
#include "shell/TForm1.h"

#include "banks/bank_scan.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/Qz6.h"
#include "shell/state_records.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The close question of the launchers that ask first; true on Yes.
bool askToCloseForNextProgram(int languageId)
{
    struct Question {
        const char* text;
        const char* title;
    };
    static const Question questions[] = {
        {"Pour économiser les ressources système de ce poste,\nle programme appelant doit être fermé pour "
         "libérer\nses ressources, voulez vous quitter ce programme\npour accéder au suivant ?",
         "Message de Couturaline"},
        {"To save the resources system of this station,\nthe program calling must be closed to free\n his "
         "resources, want to leave you this program\n to reach the next one ?",
         " Message of Couturaline "},
        {"Per risparmiare le risorse di sistema di questo computer,\nil programma chiamante deve essere "
         "chiuso per liberare\nle sue risorse, volete lasciare questo programma\nper accedere al seguente ?",
         "Messaggio di Couturaline"},
        {"Um die Systemressourcen dieses Rechners zu sparen,\nmuss das aufrufende Programm geschlossen "
         "werden,\num seine Ressourcen freizugeben. Wollen Sie dieses Programm\nverlassen, um das nächste "
         "zu erreichen ?",
         "Nachricht von Couturaline"},
        {"Para ahorrar los recursos del sistema de este equipo,\nel programa que llama debe cerrarse para "
         "liberar\nsus recursos, ¿quiere salir de este programa\npara acceder al siguiente ?",
         "Mensaje de Couturaline"},
    };
    const Question& q = questions[languageId >= 0 && languageId <= 4 ? languageId : 0];
    return platform::messageBox(QString::fromUtf8(q.text), QString::fromUtf8(q.title),
                                MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Starts a command line in the current folder without waiting; returns
// the process id, or 0 when its program cannot be started (not installed,
// not executable), after telling the user so in the interface language.
qint64 startOrReport(const QString& commandLine, int languageId)
{
    if (const qint64 pid = platform::startProgram(commandLine))
        return pid;
    struct Report {
        const char* text;
        const char* title;
    };
    static const Report reports[] = {
        {"Programme introuvable : ", "Message de Couturaline"},
        {"Program not found: ", "Message of Couturaline"},
        {"Programma non trovato: ", "Messaggio di Couturaline"},
        {"Programm nicht gefunden: ", "Nachricht von Couturaline"},
        {"Programa no encontrado: ", "Mensaje de Couturaline"},
    };
    const Report& report = reports[languageId >= 0 && languageId <= 4 ? languageId : 0];
    const QString program = platform::splitCommandLine(commandLine).value(0, commandLine.trimmed());
    platform::messageBox(QString::fromUtf8(report.text) + program, QString::fromUtf8(report.title),
                         MB_OK | MB_ICONWARNING);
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
        const int language = Shell.LanguageId == 4 && !spanishQuestion ? 1 : Shell.LanguageId;
        closeAfter = askToCloseForNextProgram(language);
    }

    // A modified project gets the save question; its Cancel ends the
    // launcher here with the silent abort.
    if (Canvas.DrawingEdited != 0)
        Shell.ProjectModified = 1;
    if (Shell.ProjectModified != 0)
        SaveProjectIfModified();

    platform::setCurrentFolder(DataRootFolder());
    ReadProgInf();
    SelectLaunchCommand(element, defaultProgram);
    // In the data root; nothing waits. A program that cannot be started is
    // reported and the window stays open with its drawing.
    const bool started = startOrReport(SlotText(Shell.LaunchCommand), Shell.LanguageId) != 0;
    platform::setCurrentFolder(DataRootFolder());

    if (started && closeAfter) {
        // The save question of this launch has been answered: closing does
        // not ask it again.
        Shell.ProjectModified = 0;
        Canvas.DrawingEdited = 0;
        close();
    }
}

qint64 TForm1::StartCompanionOrReport(const QString& commandLine)
{
    return startOrReport(commandLine, Shell.LanguageId);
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
    if (Shell.CurrentProjectFile.contains(QLatin1Char('/')))
        return Shell.CurrentProjectFile;
    QString path = DataRootFolder() + QStringLiteral("/Images/");
    if (ComboBox5->currentIndex() > 0)
        path += ComboBox5->currentText() + QLatin1Char('/');
    return path + Shell.CurrentProjectFile;
}

void TForm1::Transmettreuncorrespondant1Click()
{
    if (Canvas.DrawingEdited != 0)
        Shell.ProjectModified = 1;
    if (Shell.ProjectModified != 0)
        SaveProjectIfModified(UnnamedDrawing::SaveAs);   // the project must have a name to be sent
    platform::setCurrentFolder(DataRootFolder());
    if (Shell.ProjectModified == 1)
        Sauver1Click();

    if (!Shell.CurrentProjectFile.contains(QLatin1Char('/'))) {
        Edit1->setText(ComboBox5->currentText());
        Shell.CurrentProjectFile = CorrespondentProjectPath();
    }
    // The path goes to the collection manager as one argument, whatever its
    // characters; it is not cut to a name slot. The launch table keeps the
    // last program started through it.
    const QString commandLine = QStringLiteral("lookbook ") + quotedArgument(Shell.CurrentProjectFile);
    startOrReport(commandLine, Shell.LanguageId);
    platform::setCurrentFolder(DataRootFolder());
}

void TForm1::ImportaPSDprojectPhotoshop1Click() { I2Click(); }

void TForm1::SpeedButton19Click() { Edit2->setText(QString()); }
