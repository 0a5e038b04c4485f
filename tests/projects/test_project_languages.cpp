// The project commands speak the interface language: after each language
// command, the boxes of the collections and of a failed save, and the texts
// the project reset sets, come out in that language, failures with their
// reasons in it too.

#include "projects/project_fixture.h"
#include "translations/language_test_support.h"

#include "platform/tspeedbutton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <functional>
#include <cerrno>
#include <cstring>

using namespace langtest;

namespace {

using ProjectLanguages = qztest::ProjectTest;

// A text for each interface language, French first.
using PerLanguage = std::array<const char*, 5>;

TEST_F(ProjectLanguages, TheBoxesAndTextsFollowTheInterfaceLanguage)
{
    // A few words of each text, in each language.
    const PerLanguage emptyName = {"Veuillez saisir un Nom valide", "Please seize a valid Name",
                                   "Volete afferrare un Nome valido", "Packen Sie bitte einen",
                                   "Por favor asga un Nombre"};
    const PerLanguage deleteNote = {"Pour supprimer un projet entier", "To delete an entire project",
                                    "Per eliminare un progetto intero", "Um ein ganzes Projekt zu löschen",
                                    "Para borrar un proyecto entero"};
    const PerLanguage notSaved = {"Le projet n'a pas pu être enregistré :\nImpossible d'écrire \"robe.jpg\" : "
                                  "plus de place sur le disque",
                                  "The project could not be saved:\nCannot write \"robe.jpg\": No space left on device",
                                  "Non è stato possibile salvare il progetto:\nImpossibile scrivere \"robe.jpg\": "
                                  "spazio esaurito sul disco",
                                  "Das Projekt konnte nicht gespeichert werden:\n\"robe.jpg\" kann nicht geschrieben "
                                  "werden: kein Speicherplatz mehr auf dem Gerät",
                                  "No se ha podido guardar el proyecto:\nNo se puede escribir \"robe.jpg\": no queda "
                                  "espacio en el dispositivo"};
    const PerLanguage noMannequin = {"Aucun", "None", "Nessuno", "Keine", "Ninguno"};
    const PerLanguage undoHint = {"Annulation de la dernière modification", "Undo the last change",
                                  "Annullamento dell'ultima modifica", "Löschen der letzten Änderung",
                                  "Deshacer la última modificación"};
    for (const Language language : translations::Languages) {
        SCOPED_TRACE(language);
        runLanguage(form, language);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK).answer(IDOK).answer(IDOK);

        form->Edit2->setText(QString());
        form->SpeedButton1810Click();
        form->Supprimerlacollection1Click();
        form->TellProjectWriteFailure(
            platform::FileFailure::system(ENOSPC, platform::FileAction::Write, QStringLiteral("/home/anne/robe.jpg")));
        ASSERT_EQ(boxes.count(), 3u);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QString::fromUtf8(emptyName[translations::LanguageIndex(language)])));
        EXPECT_TRUE(boxes.boxes()[1].text.startsWith(QString::fromUtf8(deleteNote[translations::LanguageIndex(language)])));
        EXPECT_EQ(boxes.boxes()[2].text, QString::fromUtf8(notSaved[translations::LanguageIndex(language)]));

        form->ResetProjectSession();
        EXPECT_EQ(form->Label100->text(), QString::fromUtf8(noMannequin[translations::LanguageIndex(language)]));
        EXPECT_EQ(form->SpeedButton50->toolTip(), QString::fromUtf8(undoHint[translations::LanguageIndex(language)]));
    }
}

// The saved-trace list speaks the interface language: a project opened in
// German lists its traces in German; an empty list shows the empty word of
// the language, and of the next one after a switch.
TEST_F(ProjectLanguages, TheSavedTraceListFollowsTheLanguage)
{
    Effects.SavedTraceCount = 2;
    saveAs(QStringLiteral("robedusoir.jpg"));
    Effects.SavedTraceCount = 0;
    Projects.ProjectModified = true;
    saveAs(QStringLiteral("robeunie.jpg"));
    const auto open = [&](const QString& name) {
        TImage* thumbnail = form->NewWorkImage(10, 10);
        form->ProjectBrowserFiles = {name};
        form->ProjectThumbnails = {thumbnail};
        form->OpenListedProject(thumbnail);
    };
    const auto items = [&] {
        QStringList shown;
        for (int i = 0; i < form->ComboBox10->count(); ++i)
            shown << form->ComboBox10->itemText(i);
        return shown;
    };

    runLanguage(form, German);
    open(QStringLiteral("robedusoir.jpg"));
    EXPECT_EQ(items(), (QStringList{translations::Message("effects.trace.item", German).arg(1),
                                    translations::Message("effects.trace.item", German).arg(2)}));
    runLanguage(form, French);
    EXPECT_EQ(items(), (QStringList{QString::fromUtf8("Mémo 1"), QString::fromUtf8("Mémo 2")}));

    open(QStringLiteral("robeunie.jpg"));
    ASSERT_EQ(form->ComboBox10->count(), 0);
    EXPECT_EQ(form->ComboBox10->currentText(), QString::fromUtf8("Sélection"));
    for (const Language language : {Spanish, English, Italian}) {
        runLanguage(form, language);
        EXPECT_EQ(form->ComboBox10->currentText(), translations::Message("memos.traces_empty", language)) << language;
    }
}

// The file dialogs' filters speak the interface language: the project's
// open dialog, its save-as and the picture dialogs.
TEST_F(ProjectLanguages, TheFileDialogsFiltersSpeakTheLanguage)
{
    const struct {
        Language language;
        const char* open;       // the first words of each dialog's filter
        const char* pictures;
        const char* drawings;
    } cases[] = {
        {French, "Tous les fichiers pris en charge (", "Tous (", "Tous ("},
        {English, "All Supported Files (", "All (", "All ("},
        {Italian, "Tutti i file supportati (", "Tutti (", "Tutti ("},
        {German, "Alle unterstützten Dateien (", "Alle (", "Alle ("},
        {Spanish, "Todos los archivos compatibles (", "Todos (", "Todos ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        runLanguage(form, c.language);
        // Nothing to save first.
        Canvas.DrawingEdited = false;
        clearProjectModified();
        qztest::ScriptedDialogs dialogs;
        for (int k = 0; k < 4; ++k)
            dialogs.file(QString());   // each cancelled
        // A cancelled dialog may end its command with the silent abort.
        for (void (TForm1::*command)() : {&TForm1::OpenProject, &TForm1::Parouverturedunfichier1Click,
                                          &TForm1::sSpeedButton98Click, &TForm1::SauverSous1Click}) {
            try {
                std::invoke(command, form);
            } catch (const platform::EAbort&) {
            }
        }
        ASSERT_EQ(dialogs.files().size(), 4u);
        EXPECT_TRUE(dialogs.files()[0].filter.startsWith(QString::fromUtf8(c.open))) << dialogs.files()[0].filter.toStdString();
        for (const int picture : {1, 2})
            EXPECT_TRUE(dialogs.files()[picture].filter.startsWith(QString::fromUtf8(c.pictures)))
                << dialogs.files()[picture].filter.toStdString();
        EXPECT_TRUE(dialogs.files()[3].filter.startsWith(QString::fromUtf8(c.drawings)))
            << dialogs.files()[3].filter.toStdString();
    }
}

} // namespace
