#pragma once
// Texts of the project commands' boxes and status line, one per interface
// language (French, English, Italian, German, Spanish), UTF-8.

#include "platform/message_box.h"
#include "projects/project_names.h"
#include "shell/Qz6.h"
#include "translations/interface_texts.h"

namespace project_texts {

struct Box {
    const char* text;
    const char* title;
};

// The interface language as an index of the tables (French for a language
// the program does not know).
inline int languageIndex()
{
    return translations::LanguageIndex(Shell.LanguageId);
}

// The mannequin label of a project without a mannequin.
inline constexpr const char* NoMannequinWords[] = {"Aucun", "None", "Nessuno", "Keine", "Ninguno"};

// Shows a box of the tables, information icon and OK unless told
// otherwise; the button pressed.
inline int showBox(const Box& box, unsigned flags = MB_OK | MB_ICONINFORMATION)
{
    return platform::messageBox(QString::fromUtf8(box.text), QString::fromUtf8(box.title), flags);
}

// The warning of a project file that could not be read or written: what
// failed, in French or else in English, then the system's reason.
inline void tellFileFailure(const char* frenchLead, const char* englishLead, const QString& error)
{
    const bool french = Shell.LanguageId == 0;
    platform::messageBox(QString::fromUtf8(french ? frenchLead : englishLead) + error,
                         french ? QStringLiteral("Message de Couturaline") : QStringLiteral("Message of Couturaline"),
                         MB_OK | MB_ICONWARNING);
}

// The reminder to lock the memos worth keeping, shown after a project's
// memos are loaded.
inline constexpr const char* LockReminder[] = {
    "Pensez à verrouiller les MEMO à conserver avant les prochaines modifications de ce projet !",
    "Think about to lock the MEMO to preserve before the next modifications of this project !",
    "Pensate a chiudere il Memo a conservare prima delle prossime modifiche di questo progetto !",
    "Denken Sie ungefähr, um die MITTEILUNG abzuschließen, um vor den nächsten Modifikationen dieses Projektes zu "
    "bewahren !",
    "Piense sobre cerrar con llave el MEMORÁNDUM para conservar antes de las próximas modificaciones de este "
    "proyecto !",
};

// The file line of the status bar.
inline constexpr const char* FileLinePrefixes[] = {"Fichier-> ", "File-> ", "Schedario-> ", "Akte-> ",
                                                   "El archivo -> "};
inline constexpr const char* OpenFileLinePrefixes[] = {"Fichier-> ", "File-> ", "Schedario-> ", "Akte->",
                                                       "Archivo ->"};
inline constexpr const char* LastProjectFileLinePrefixes[] = {"Fichier-> ", "File-> ", "Schedario-> ", "Akte-> ",
                                                              "Archivo -> "};

// The save question (titled with the project's file name).
inline constexpr const char* SaveQuestion[] = {
    "Voulez vous enregistrer la modification du projet ?",
    "Please be recorded the modification of the project?",
    "Volete registrarvi la modifica del progetto?",
    "Wollen Sie die Modifikation aufnehmen vom Projekt?",
    "Usted quiere grabar la modificación del proyecto ?",
};

// The name rules of the save-as.
inline constexpr Box UnderscoreBoxes[] = {
    {"Erreur sur le Nom du fichier\nL'underscore '_' est interdit dans un nom de fichier!\n",
     "Message de COUTURALINE"},
    {"Mistake on the Name of the file\nThe underscore '_' is forbidden in a name of file!\n",
     "Message of COUTURALINE"},
    {"Errore sul Nome dello schedario \n  L'underscore '_' è vietato in un nome di schedario! \n ",
     " Messaggio di COUTURALINE"},
    {"Irren Sie sich auf dem Namen der Akte \n  Der Unterstrich ' _' wird in einem Namen von Akte verboten! \n ",
     " Mitteilung von COUTURALINE"},
    {"Equivoque en el Nombre del archivo \n  El subraye ' _' se prohibe en un nombre de archivo! \n ",
     " Mensaje de COUTURALINE"},
};
inline constexpr Box HyphenBoxes[] = {
    {"Erreur sur le Nom du fichier\nLe '-' est interdit dans un nom de fichier!\n", "Message de COUTURALINE"},
    {"Mistake on the Name of the fichier\nThe '-' is forbidden in a name of fichier!\n", "Message of COUTURALINE"},
    {"Errore sul Nome dello schedario \n  Lo '-' è vietato in un nome di schedario! \n ",
     " Messaggio di COUTURALINE"},
    {"Irren Sie sich auf dem Namen der Akte \n  Der Unterstrich ' -' wird in einem Namen von Akte verboten! \n ",
     " Mitteilung von COUTURALINE"},
    {"Equivoque en el Nombre del archivo \n  El subraye ' -' se prohibe en un nombre de archivo! \n ",
     " Mensaje de COUTURALINE"},
};
inline constexpr Box FullStopBoxes[] = {
    {"Erreur sur le Nom du fichier\nLe '.' est interdit dans un nom de fichier!\n", "Message de COUTURALINE"},
    {"Mistake on the Name of the fichier\nThe '.' is forbidden in a name of fichier!\n", "Message of COUTURALINE"},
    {"Errore sul Nome dello schedario \n  Lo '.' è vietato in un nome di schedario! \n ",
     " Messaggio di COUTURALINE"},
    {"Irren Sie sich auf dem Namen der Akte \n  Der Unterstrich ' .' wird in einem Namen von Akte verboten! \n ",
     " Mitteilung von COUTURALINE"},
    {"Equivoque en el Nombre del archivo \n  El subraye ' .' se prohibe en un nombre de archivo! \n ",
     " Mensaje de COUTURALINE"},
};
inline constexpr Box LengthBoxes[] = {
    {"Erreur sur le Nom du fichier !\n8 caractères minimum (12 ou 13 réservé) pour le nom d'un fichier.\n",
     "Message de Couturaline"},
    {"Mistake on the Name of the file ! \n 8 characters minimum (12 or 13 reserved) for the name of a file.\n",
     "Message of Couturaline"},
    {"Errore sul Nome dello schedario! \n 8 caratteri minimo (12 ora 13 riservati) per il nome di un schedario. \n ",
     " Messaggio di Couturaline"},
    {"Irren Sie sich auf dem Namen der Akte! \n  8 Charaktere-Minimum (12 oder 13 reserviert) für den Namen einer "
     "Akte. \n ",
     " Mitteilung von Couturaline"},
    {"Equivoque en el Nombre del archivo! \n  8 mínimo de los carácteres (12 o 13 reservado) para el nombre de un "
     "archivo. \n ",
     " Mensaje de Couturaline"},
};

// The box of the first name rule that `fault` breaks, in the interface
// language.
inline const Box& NameRuleBox(projects::BaseNameFault fault)
{
    switch (fault) {
    case projects::BaseNameFault::Underscore: return UnderscoreBoxes[languageIndex()];
    case projects::BaseNameFault::Hyphen: return HyphenBoxes[languageIndex()];
    case projects::BaseNameFault::FullStop: return FullStopBoxes[languageIndex()];
    default: return LengthBoxes[languageIndex()];
    }
}

// The question of a save-as onto an existing drawing: Yes keeps it.
inline constexpr Box OverwriteQuestion[] = {
    {"Ce fichier éxiste déjà Voulez vous le conserve !", "Message de Couturaline"},
    {"This file exist already   Want to you it preserves !", "Message of Couturaline"},
    {"Questo schedario esiste già Vi volete la conserva!", " Messaggio di Couturaline"},
    {"Diese Datei existiert bereits. Möchten Sie sie behalten?", " Mitteilung von Couturaline"},
    {"Este archivo ya existe. ¿Quiere conservarlo?", " Mensaje de Couturaline"},
};

// A save-as into a project's own folder (or a folder inside it), refused:
// the folder's name follows.
inline constexpr Box InsideProjectFolderBoxes[] = {
    {"Ce dossier appartient à un projet :\n%1\nUn projet ne s'enregistre pas dans le dossier d'un autre projet, "
     "veuillez choisir un autre dossier.",
     "Message de Couturaline"},
    {"This folder belongs to a project:\n%1\nA project cannot be saved in another project's folder, please choose "
     "another folder.",
     "Message of Couturaline"},
    {"Questa cartella appartiene a un progetto:\n%1\nUn progetto non si salva nella cartella di un altro progetto, "
     "scegliete un'altra cartella.",
     "Messaggio di Couturaline"},
    {"Dieser Ordner gehört zu einem Projekt:\n%1\nEin Projekt wird nicht im Ordner eines anderen Projekts "
     "gespeichert, bitte wählen Sie einen anderen Ordner.",
     "Mitteilung von Couturaline"},
    {"Esta carpeta pertenece a un proyecto:\n%1\nUn proyecto no se guarda en la carpeta de otro proyecto, elija "
     "otra carpeta.",
     "Mensaje de Couturaline"},
};

// A save-as whose project folder would be a folder of another kind (a
// collection, or any folder holding files): the folder's path follows.
inline constexpr Box FolderInTheWayBoxes[] = {
    {"Un dossier de ce nom existe déjà et n'est pas celui d'un projet :\n%1\nVeuillez choisir un autre nom.",
     "Message de Couturaline"},
    {"A folder of this name already exists and is not a project's folder:\n%1\nPlease choose another name.",
     "Message of Couturaline"},
    {"Esiste già una cartella con questo nome che non è quella di un progetto:\n%1\nScegliete un altro nome.",
     "Messaggio di Couturaline"},
    {"Ein Ordner dieses Namens existiert bereits und ist nicht der Ordner eines Projekts:\n%1\nBitte wählen Sie "
     "einen anderen Namen.",
     "Mitteilung von Couturaline"},
    {"Ya existe una carpeta con este nombre que no es la de un proyecto:\n%1\nElija otro nombre.",
     "Mensaje de Couturaline"},
};

// A project whose drawing is gone (the last edited project, a recent
// project, a drawing of the browser): the drawing's path follows.
inline constexpr Box MissingDrawingBoxes[] = {
    {"Le dessin de ce projet est introuvable :\n%1", "Message de Couturaline"},
    {"The drawing of this project cannot be found:\n%1", "Message of Couturaline"},
    {"Il disegno di questo progetto è introvabile:\n%1", "Messaggio di Couturaline"},
    {"Die Zeichnung dieses Projekts wurde nicht gefunden:\n%1", "Mitteilung von Couturaline"},
    {"El dibujo de este proyecto no se encuentra:\n%1", "Mensaje de Couturaline"},
};

// Shows a box of the tables whose text takes `argument` for its %1.
inline int showBoxWith(const Box& box, const QString& argument, unsigned flags = MB_OK | MB_ICONINFORMATION)
{
    return platform::messageBox(QString::fromUtf8(box.text).arg(argument), QString::fromUtf8(box.title), flags);
}

// A collection folder holding more bitmaps than the list shows (French,
// then every other language).
inline constexpr Box TooManyBitmaps[] = {
    {"Ce dossier contient plus de 500 images.\nSeules 500 images peuvent être affichées.", "Information"},
    {"This folder holds more than 500 pictures.\nOnly 500 pictures can be shown.", "Information"},
};

} // namespace project_texts
